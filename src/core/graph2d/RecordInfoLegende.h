/*
 * Describes one row of the curve style table as typed members that DoFieldExchange binds to
 * columns. GetDefaultSQL names the whole table, which serves for counting, while kQueryById
 * selects a single row.
 */
#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

// One curve style of the table [InfoLegende] of the options database.
class CRecordInfoLegende : public CDaoRecordset {
public:
    explicit CRecordInfoLegende(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[InfoLegende]";
    static constexpr const char* kQueryById = "GetInfoLegendeByID"; // parameter "id"

    // Member widths must agree with the exchange calls: 32 bits for DFX_Long, 16 bits for
    // DFX_Short.
    std::int32_t m_identificateur = 0;
    std::string m_nom;
    std::int16_t m_natureTrait = 0;
    std::int32_t m_epaisseurTrait = 0;
    std::int16_t m_couleurTraitR = 0;
    std::int16_t m_couleurTraitG = 0;
    std::int16_t m_couleurTraitB = 0;
    std::int16_t m_naturePoint = 0;
    std::int32_t m_taillePoint = 0;
    std::int16_t m_couleurPointR = 0;
    std::int16_t m_couleurPointG = 0;
    std::int16_t m_couleurPointB = 0;

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};
