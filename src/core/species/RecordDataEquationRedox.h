#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

// One row of the table [EquationRedoxListe] of the main database, as its columns are bound.
struct LigneEquationRedox {
    std::int32_t m_id = 0; // not used: the equation's id is made from its two species
    std::int32_t m_redId = 0;
    std::int32_t m_oxId = 0;
    std::int32_t m_refRedoxId = 0;
    std::int32_t m_idAutre = 0;
    std::string m_formuleOx;
    std::string m_formuleRed;
    std::string m_formuleAutre;
    double m_E0 = 0.0;
    std::int16_t m_nNernst = 0;
    std::int16_t m_coeffOx = 0;
    std::int16_t m_coeffRed = 0;
    std::int16_t m_coeffH = 0;
    std::int16_t m_coeffH2O = 0;
    std::int16_t m_coeffH2 = 0;
    std::int16_t m_coeffO2 = 0;
    std::int16_t m_coeffAutre = 0;
    std::int16_t m_fAutoRedox = 0;
    std::int16_t m_fDataCinRedox = 0;
    double m_j0 = 0.0; // this and the following: single-precision columns
    double m_diffusionOx = 0.0;
    double m_diffusionRed = 0.0;
    double m_diffusionAutre = 0.0;
    double m_alpha = 0.0;
    double m_intensiteFlade = 0.0;
    double m_potentielFlade = 0.0;
};

// The recordset of [EquationRedoxListe], read once, when the species database is first built.
class CRecordDataEquationRedox : public CDaoRecordset, public LigneEquationRedox {
public:
    explicit CRecordDataEquationRedox(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[EquationRedoxListe]";

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};
