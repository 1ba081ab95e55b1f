#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

// One row of the table [DataEspeceListe] of the main database, as its columns are bound: 16-bit and 32-bit
// integers, texts, and the single-precision columns as doubles (narrowed to float when the row becomes a
// species).
struct LigneDataEspece {
    std::int32_t m_id = 0;
    std::string m_formuleBase;
    std::int16_t m_nature = 0;
    std::int16_t m_charge = 0;
    double m_masse = 0.0;
    double m_gamma0 = 0.0;
    std::int32_t m_etat = 0;
    std::int16_t m_propRedox = 0;
    std::int16_t m_cache = 0;
    std::int16_t m_nbHMax = 0;
    std::string m_formule[4]; // [formule1] to [formule4]
    double m_pKa[4] = {};
    double m_gamma[4] = {}; // [gamma1] to [gamma4]
    double m_typeProbleme = 0.0;
    double m_henry = 0.0;
    std::int16_t m_idGaz = 0;
    std::int16_t m_autoAcide = 0;
    double m_degre = 0.0;
    std::int16_t m_refRedox = 0;
};

// The recordset of [DataEspeceListe], read once, when the species database is first built.
class CRecordDataEspece3 : public CDaoRecordset, public LigneDataEspece {
public:
    explicit CRecordDataEspece3(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[DataEspeceListe]";

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};
