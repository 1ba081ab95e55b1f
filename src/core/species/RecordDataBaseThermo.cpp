/*
 * Moves thermodynamic data between the database table and CDataThermo objects, and offers the
 * searches, additions, changes and deletions built on that. Bulk loads go through chargerListe,
 * which reads the statement directly, while single-row work uses a recordset bound by
 * DoFieldExchange; both fill a CRecordDataBaseThermo that SetDataThermoFromRecord turns into an
 * object. Writing takes the opposite path through SetRecordFromDataThermo. The formula is the key
 * for finding, changing and deleting a row, so additions and renamings first check that it is not
 * taken. Database exceptions caught here become an empty result, -1 or false, and the three
 * writing operations also require the kModeProf user mode.
 */
#include "core/species/RecordDataBaseThermo.h"

#include "core/app/UserMode.h"
#include "core/platform/Exceptions.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"

#include "core/platform/DaoStatement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

// The 28 columns in binding order: 6 keys and texts, 20 numbers, 2 texts.
constexpr const char* kColonnes[CRecordDataBaseThermo::kNbColonnes] = {
    "[ID]",          "[Formule]",     "[Bac]",         "[ligne]",       "[colonne]",    "[tabulation]",
    "[DeltaFH0_s]",  "[DeltaFG0_s]",  "[S0_s]",        "[Cp0_s]",       "[DeltaFH0_l]", "[DeltaFG0_l]",
    "[S0_l]",        "[Cp0_l]",       "[DeltaFH0_g]",  "[DeltaFG0_g]",  "[S0_g]",       "[Cp0_g]",
    "[DeltaFH0_sol]", "[DeltaFG0_sol]", "[S0_sol]",    "[ro]",          "[Tfus]",       "[Tvap]",
    "[Lfus]",        "[Lvap]",        "[Ellingham_O2]", "[Ellingham_Cl2]"};

using Reel = double CRecordDataBaseThermo::*;
// Entry i belongs to column kColonnes[6 + i] and to position i of the array in
// SetDataThermoFromRecord: entry 15, m_ro, goes with column 21, [ro]. A change of order in one of
// the three must be made in the others, or values would silently land in the wrong field.
constexpr Reel kReels[20] = {
    &CRecordDataBaseThermo::m_deltaFH0S,   &CRecordDataBaseThermo::m_deltaFG0S,
    &CRecordDataBaseThermo::m_s0S,         &CRecordDataBaseThermo::m_cp0S,
    &CRecordDataBaseThermo::m_deltaFH0L,   &CRecordDataBaseThermo::m_deltaFG0L,
    &CRecordDataBaseThermo::m_s0L,         &CRecordDataBaseThermo::m_cp0L,
    &CRecordDataBaseThermo::m_deltaFH0G,   &CRecordDataBaseThermo::m_deltaFG0G,
    &CRecordDataBaseThermo::m_s0G,         &CRecordDataBaseThermo::m_cp0G,
    &CRecordDataBaseThermo::m_deltaFH0Sol, &CRecordDataBaseThermo::m_deltaFG0Sol,
    &CRecordDataBaseThermo::m_s0Sol,       &CRecordDataBaseThermo::m_ro,
    &CRecordDataBaseThermo::m_tfus,        &CRecordDataBaseThermo::m_tvap,
    &CRecordDataBaseThermo::m_lfus,        &CRecordDataBaseThermo::m_lvap};

} // namespace

// Binds the recordset's members to the columns in kColonnes order. chargerListe fills the same
// members by hand, so a column added here has to be added there too.
void CRecordDataBaseThermo::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Long(fx, kColonnes[0], m_id);
    DFX_Text(fx, kColonnes[1], m_formule);
    DFX_Text(fx, kColonnes[2], m_bac);
    DFX_Long(fx, kColonnes[3], m_ligne);
    DFX_Long(fx, kColonnes[4], m_colonne);
    DFX_Text(fx, kColonnes[5], m_tabulation);
    for (int i = 0; i < 20; ++i)
        DFX_Double(fx, kColonnes[6 + i], this->*kReels[i]);
    DFX_Text(fx, kColonnes[26], m_ellinghamO2);
    DFX_Text(fx, kColonnes[27], m_ellinghamCl2);
}

// Codes replace the names of the tray and tabulation columns on the way in;
// SetRecordFromDataThermo turns them back into names. The numbers are passed on exactly as the
// table holds them.
void SetDataThermoFromRecord(const CRecordDataBaseThermo& r, CDataThermo& donnees) {
    const std::array<double, 20> valeurs = {
        r.m_deltaFH0S,   r.m_deltaFG0S,   r.m_s0S,   r.m_cp0S, r.m_deltaFH0L, r.m_deltaFG0L, r.m_s0L,
        r.m_cp0L,        r.m_deltaFH0G,   r.m_deltaFG0G, r.m_s0G, r.m_cp0G,   r.m_deltaFH0Sol,
        r.m_deltaFG0Sol, r.m_s0Sol,       r.m_ro,    r.m_tfus, r.m_tvap,    r.m_lfus,      r.m_lvap};
    donnees.SetDonnees(r.m_id, GetCodeBac(r.m_bac), r.m_ligne, r.m_colonne, r.m_formule,
                       GetCodeTabulation(r.m_tabulation), valeurs, r.m_ellinghamO2, r.m_ellinghamCl2, 1, 1);
}

// Fills every bound member except m_ro, for which nothing is taken from the object; callers have
// to settle that one themselves. The id is overwritten as well, which matters when the record
// stands on an existing row.
void SetRecordFromDataThermo(const CDataThermo& d, CRecordDataBaseThermo& r) {
    r.m_id = d.m_id;
    r.m_bac = GetNomBac(d.m_bac);
    r.m_ligne = d.m_ligne;
    r.m_colonne = d.m_colonne;
    // AddDataThermo and UpdateDataThermo make the same call for their checks, so the formula they
    // test is the one stored.
    r.m_formule = d.GetFormuleEtat(false, 298.0);
    r.m_tabulation = GetNomTabulation(d.m_etats);
    r.m_deltaFH0S = d.GetDeltaFH0(kEtatSolide, 1);
    r.m_deltaFG0S = d.GetDeltaFG0(kEtatSolide, 1);
    r.m_s0S = d.GetS0(kEtatSolide);
    r.m_cp0S = d.GetCp0(kEtatSolide);
    r.m_deltaFH0L = d.GetDeltaFH0(kEtatLiquide, 1);
    r.m_deltaFG0L = d.GetDeltaFG0(kEtatLiquide, 1);
    r.m_s0L = d.GetS0(kEtatLiquide);
    r.m_cp0L = d.GetCp0(kEtatLiquide);
    r.m_deltaFH0G = d.GetDeltaFH0(kEtatGaz, 1);
    r.m_deltaFG0G = d.GetDeltaFG0(kEtatGaz, 1);
    r.m_s0G = d.GetS0(kEtatGaz);
    r.m_cp0G = d.GetCp0(kEtatGaz);
    r.m_deltaFH0Sol = d.GetDeltaFH0(kEtatSolution, 1);
    r.m_deltaFG0Sol = d.GetDeltaFG0(kEtatSolution, 1);
    r.m_s0Sol = d.GetS0(kEtatSolution);
    // The table's temperatures are 273 below the object's: 373 is stored as 100. The latent heats
    // below are divided by 1000, so 6000 is stored as 6.
    r.m_tfus = d.m_tfus - 273.0;
    r.m_tvap = d.m_tvap - 273.0;
    r.m_lfus = d.m_lfus * 0.001;
    r.m_lvap = d.m_lvap * 0.001;
    r.m_ellinghamO2 = d.GetEllingham(0);
    r.m_ellinghamCl2 = d.GetEllingham(1);
}

namespace {

bool ouverte(CDaoDatabase* database) {
    return database && database->IsOpen();
}

// Runs a named query; false (nothing read) on a database error.
bool executer(CRecordDataBaseThermo& rs, const char* requete, const CDaoParams& params) {
    try {
        rs.OpenQuery(requete, params);
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Compares a column name with a bracketed name of kColonnes, ignoring case: "id" matches "[ID]".
// The bound name must have both brackets, since its first and last characters are dropped unseen.
bool memeNom(const std::string& colonne, const char* lie) {
    const std::string_view nom(lie + 1, std::strlen(lie) - 2); // without its brackets
    return colonne.size() == nom.size() &&
           std::equal(colonne.begin(), colonne.end(), nom.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The rows of a named query (or of the whole table) read straight from the statement, the columns found
// by name once: a whole category loads without the per-row binding of a recordset.
std::unique_ptr<CDataThermoListe> chargerListe(CDaoDatabase* database, const char* requete,
                                               const CDaoParams& params) {
    // The result is never null. A closed database, a failed query and a query without rows all
    // give an empty list.
    auto liste = std::make_unique<CDataThermoListe>();
    if (!ouverte(database)) return liste;
    try {
        // A null query name stands for the whole table, read by a statement built here and sorted
        // by id.
        const bool stockee = requete != nullptr;
        CDaoStatement st(*database,
                         stockee ? database->GetQuerySQL(requete)
                                 : std::string("SELECT * FROM ") + CRecordDataBaseThermo::kTable + " ORDER BY [ID]",
                         stockee ? CDaoStatement::Origin::stored : CDaoStatement::Origin::code);
        st.Bind(params);
        std::array<int, CRecordDataBaseThermo::kNbColonnes> index{};
        for (std::size_t k = 0; k < index.size(); ++k) {
            index[k] = -1;
            for (int i = 0; i < st.ColumnCount() && index[k] < 0; ++i)
                if (memeNom(st.ColumnName(i), kColonnes[k])) index[k] = i;
            // A missing column stops the load before any row is read; the exception is caught
            // below and the list comes back empty.
            if (index[k] < 0)
                throw CDaoException(-1, std::string("Champ introuvable dans la base de données : ") + kColonnes[k]);
        }
        const auto colonne = [&](std::size_t k) { return st.Column(index[k]); };
        const auto entier = [&](std::size_t k) {
            // Values beyond 32 bits are brought to the nearest limit instead of wrapping:
            // 3000000000 becomes 2147483647.
            return static_cast<std::int32_t>(std::clamp<long long>(colonne(k).AsInt(), INT32_MIN, INT32_MAX));
        };
        // One record serves as a buffer for all rows. Each pass assigns all 28 members, so nothing
        // carries over from the row before.
        CRecordDataBaseThermo r(database);
        while (st.Step()) {
            r.m_id = entier(0);
            r.m_formule = colonne(1).AsText();
            r.m_bac = colonne(2).AsText();
            r.m_ligne = entier(3);
            r.m_colonne = entier(4);
            r.m_tabulation = colonne(5).AsText();
            for (std::size_t i = 0; i < 20; ++i)
                r.*kReels[i] = colonne(6 + i).AsDouble();
            r.m_ellinghamO2 = colonne(26).AsText();
            r.m_ellinghamCl2 = colonne(27).AsText();
            auto donnees = std::make_unique<CDataThermo>();
            SetDataThermoFromRecord(r, *donnees);
            liste->Append(std::move(donnees));
        }
    } catch (const CException&) {
        // Rows read before the error are dropped, so callers never receive part of a category.
        liste->RemoveAll();
    }
    return liste;
}

// Moves to the first row whose formula is exactly F; false when none.
bool allerA(CRecordDataBaseThermo& rs, const std::string& formule) {
    // The comparison is exact, case included, so a row that the query returns on a looser match is
    // passed over. On success the recordset stays on the found row, ready for reading, Edit or
    // Delete.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (rs.m_formule == formule) return true;
    return false;
}

// Calls OpenQuery directly rather than through executer: a database error then reaches the
// caller's catch and refuses the write, instead of passing for a formula that is absent.
bool formulePresente(CDaoDatabase* database, const std::string& formule) {
    CRecordDataBaseThermo rs(database);
    rs.OpenQuery(kQueryThermoByFormule, {CDaoParam(formule)});
    return allerA(rs, formule);
}

bool formuleAcceptable(const std::string& formule) {
    return !formule.empty() && formule != "???";
}

} // namespace

// The caller always receives an object; when the formula is not found or the database fails, it is
// a default-constructed one.
std::unique_ptr<CDataThermo> LoadDataThermoByFormule(const std::string& formule, CDaoDatabase* database) {
    if (ouverte(database)) {
        try {
            CRecordDataBaseThermo rs(database);
            if (executer(rs, kQueryThermoByFormule, {CDaoParam(formule)}) && allerA(rs, formule)) {
                auto donnees = std::make_unique<CDataThermo>();
                SetDataThermoFromRecord(rs, *donnees);
                return donnees;
            }
        } catch (const CException&) {
        }
    }
    return std::make_unique<CDataThermo>();
}

std::unique_ptr<CDataThermoListe> LoadDataThermoByBac(const std::string& bac, CDaoDatabase* database) {
    return chargerListe(database, kQueryThermoByBac, {CDaoParam(bac)});
}

std::unique_ptr<CDataThermoListe> LoadEllinghamBySymbole(int kind, const std::string& symbole,
                                                         CDaoDatabase* database) {
    // Kind 0 selects the oxygen query and 1 the chlorine query; another kind gives an empty list
    // without touching the database.
    if (kind != 0 && kind != 1) return std::make_unique<CDataThermoListe>();
    return chargerListe(database, kind == 0 ? kQueryEllinghamO2BySymbole : kQueryEllinghamCl2BySymbole,
                        {CDaoParam(symbole)});
}

// Builds two parallel lists, the caption at index i describing the symbol at index i. These
// queries return the element's symbol in the formula column.
std::vector<std::string> LoadListeEllingham(int kind, std::vector<std::string>& symboles,
                                            CDaoDatabase* database) {
    symboles.clear();
    std::vector<std::string> legendes;
    if ((kind != 0 && kind != 1) || !ouverte(database)) return legendes;
    try {
        CRecordDataBaseThermo rs(database);
        rs.OpenQuery(kind == 0 ? kQueryListeEllinghamO2 : kQueryListeEllinghamCl2);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            legendes.push_back(GetNomElementBySymbole(rs.m_formule) +
                               (kind == 0 ? " et ses oxydes" : " et ses chlorures"));
            symboles.push_back(rs.m_formule);
        }
    } catch (const CException&) {
        // Both lists are emptied together, so that their indexes still correspond after an error.
        legendes.clear();
        symboles.clear();
    }
    return legendes;
}

std::unique_ptr<CDataThermoListe> LoadAllDataThermo(CDaoDatabase* database) {
    return chargerListe(database, nullptr, {});
}

// Loads the whole table to find the largest id. An empty list gives 1, and ids 3 and 7 give 8, so
// gaps are not filled.
int GetNextIdDataThermo(CDaoDatabase* database) {
    const auto tout = LoadAllDataThermo(database);
    int maximum = 0;
    for (const auto& donnees : *tout)
        maximum = std::max(maximum, donnees->m_id);
    return maximum + 1;
}

int AddDataThermo(CDataThermo& donnees, CDaoDatabase* database) {
    if (GetUserMode() != kModeProf || !ouverte(database)) return -1;
    const std::string formule = donnees.GetFormuleEtat(false, 298.0);
    if (!formuleAcceptable(formule)) return -1;
    try {
        if (formulePresente(database, formule)) return -1;
        // The id must be set before SetRecordFromDataThermo, which copies it into the new row. The
        // caller's object keeps it too.
        donnees.m_id = GetNextIdDataThermo(database);
        CRecordDataBaseThermo rs(database);
        rs.Open();
        if (!rs.CanUpdate()) return -1;
        rs.AddNew();
        SetRecordFromDataThermo(donnees, rs);
        // SetRecordFromDataThermo leaves m_ro alone, so a new row gets an explicit 0.
        rs.m_ro = 0.0;
        rs.Update();
        return donnees.m_id;
    } catch (const CException&) {
        return -1;
    }
}

bool UpdateDataThermo(const std::string& formule, const CDataThermo& donnees, CDaoDatabase* database) {
    if (GetUserMode() != kModeProf || !ouverte(database)) return false;
    const std::string nouvelle = donnees.GetFormuleEtat(false, 298.0);
    if (!formuleAcceptable(nouvelle)) return false;
    try {
        // A new formula must stay unique, or the formula-keyed operations would reach the wrong row.
        if (nouvelle != formule && formulePresente(database, nouvelle)) return false;
        CRecordDataBaseThermo rs(database);
        // The row is looked up by its old formula, since the new one may differ and is not in the
        // table yet.
        if (!executer(rs, kQueryThermoByFormule, {CDaoParam(formule)})) return false;
        if (!allerA(rs, formule) || !rs.CanUpdate()) return false;
        rs.Edit();
        // Both values are read from the current row before the record is filled, because the
        // filling replaces m_id.
        const double ro = rs.m_ro;
        const std::int32_t id = rs.m_id;
        SetRecordFromDataThermo(donnees, rs);
        rs.m_ro = ro;
        if (donnees.m_id < 1) rs.m_id = id; // a record that never had a row keeps the row's id
        rs.Update();
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Deletes the first row whose formula matches exactly and no other. False covers a refused user
// mode, an absent formula and a database error alike.
bool DeleteDataThermo(const std::string& formule, CDaoDatabase* database) {
    if (GetUserMode() != kModeProf || !ouverte(database)) return false;
    try {
        CRecordDataBaseThermo rs(database);
        if (!executer(rs, kQueryThermoByFormule, {CDaoParam(formule)})) return false;
        if (!allerA(rs, formule) || !rs.CanUpdate()) return false;
        rs.Delete();
        return true;
    } catch (const CException&) {
        return false;
    }
}
