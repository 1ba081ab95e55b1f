#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

class CInfoGraphe3D;

// A row of the table [InfoGraphe3D] of the options database, always opened through a stored query.
class CRecordInfoGraphe3D : public CDaoRecordset {
public:
    explicit CRecordInfoGraphe3D(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[InfoGraphe3D]";
    // Crossed names: the row "Base" is reached by the first query, any other row name by the second.
    static constexpr const char* kQueryBase = "GetDefautInfoGraphe3D";
    static constexpr const char* kQueryDefaut = "GetBaseInfoGraphe3D";

    std::string m_identificateur;
    std::int16_t m_type = 0;
    std::int16_t m_axes = 1, m_boite = 1, m_cotes = 1, m_fond = 1;
    std::int16_t m_fondR = 0, m_fondG = 0, m_fondB = 0;
    std::int16_t m_texteR = 0, m_texteG = 0, m_texteB = 0;
    std::int16_t m_debutR = 0, m_debutG = 0, m_debutB = 0;
    std::int16_t m_finR = 0, m_finG = 0, m_finB = 0;
    std::int16_t m_nbCouleurs = 10;

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};

// The user's default appearance of 3D graphs in the options database.
class COptionsInfoGraphe3D {
public:
    virtual ~COptionsInfoGraphe3D() = default;
    // False (the appearance untouched) without a database, table, query or row.
    bool Load(CInfoGraphe3D& info, const std::string& nomLigne) const;
    // False when the row is missing or cannot be written.
    bool Save(const CInfoGraphe3D& info, const std::string& nomLigne) const;
    // The row "Base" copied over the row "Défaut".
    bool ResetDefault() const;
};

// New appearances take the row "Défaut", read once and again after each Save or ResetDefault, so that
// building a study does not query the database. The application installs it once the options database is
// open.
void InstalleChargeurInfoGraphe3D();
