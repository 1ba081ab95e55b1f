#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

// One row of the table [DataCplxListe] of the main database, as its columns are bound.
struct LigneDataCplx {
    std::int32_t m_cationId = 0;
    std::int32_t m_ligandId = 0;
    std::string m_formuleCation;
    std::string m_formuleLigand;
    std::int16_t m_coeffLigandPcpt = 0;
    std::int16_t m_coeffCationPcpt = 0;
    double m_pKs = 0.0;
    std::int16_t m_autoPcpt = 0;
    double m_logBeta[6] = {}; // single-precision columns
    std::int16_t m_autoCplx[6] = {};
};

// The recordset of [DataCplxListe], read once, when the species database is first built.
class CRecordDataCplx2 : public CDaoRecordset, public LigneDataCplx {
public:
    explicit CRecordDataCplx2(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[DataCplxListe]";

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};
