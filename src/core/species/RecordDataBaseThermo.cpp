#include "core/species/RecordDataBaseThermo.h"

#include "core/document/UserMode.h"
#include "core/platform/Exceptions.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"

#include <algorithm>
#include <array>

void CRecordDataBaseThermo::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Long(fx, "[ID]", m_id);
    DFX_Text(fx, "[Formule]", m_formule);
    DFX_Text(fx, "[Bac]", m_bac);
    DFX_Long(fx, "[ligne]", m_ligne);
    DFX_Long(fx, "[colonne]", m_colonne);
    DFX_Text(fx, "[tabulation]", m_tabulation);
    DFX_Double(fx, "[DeltaFH0_s]", m_deltaFH0S);
    DFX_Double(fx, "[DeltaFG0_s]", m_deltaFG0S);
    DFX_Double(fx, "[S0_s]", m_s0S);
    DFX_Double(fx, "[Cp0_s]", m_cp0S);
    DFX_Double(fx, "[DeltaFH0_l]", m_deltaFH0L);
    DFX_Double(fx, "[DeltaFG0_l]", m_deltaFG0L);
    DFX_Double(fx, "[S0_l]", m_s0L);
    DFX_Double(fx, "[Cp0_l]", m_cp0L);
    DFX_Double(fx, "[DeltaFH0_g]", m_deltaFH0G);
    DFX_Double(fx, "[DeltaFG0_g]", m_deltaFG0G);
    DFX_Double(fx, "[S0_g]", m_s0G);
    DFX_Double(fx, "[Cp0_g]", m_cp0G);
    DFX_Double(fx, "[DeltaFH0_sol]", m_deltaFH0Sol);
    DFX_Double(fx, "[DeltaFG0_sol]", m_deltaFG0Sol);
    DFX_Double(fx, "[S0_sol]", m_s0Sol);
    DFX_Double(fx, "[ro]", m_ro);
    DFX_Double(fx, "[Tfus]", m_tfus);
    DFX_Double(fx, "[Tvap]", m_tvap);
    DFX_Double(fx, "[Lfus]", m_lfus);
    DFX_Double(fx, "[Lvap]", m_lvap);
    DFX_Text(fx, "[Ellingham_O2]", m_ellinghamO2);
    DFX_Text(fx, "[Ellingham_Cl2]", m_ellinghamCl2);
}

void SetDataThermoFromRecord(const CRecordDataBaseThermo& r, CDataThermo& donnees) {
    const std::array<double, 20> valeurs = {
        r.m_deltaFH0S,   r.m_deltaFG0S,   r.m_s0S,   r.m_cp0S, r.m_deltaFH0L, r.m_deltaFG0L, r.m_s0L,
        r.m_cp0L,        r.m_deltaFH0G,   r.m_deltaFG0G, r.m_s0G, r.m_cp0G,   r.m_deltaFH0Sol,
        r.m_deltaFG0Sol, r.m_s0Sol,       r.m_ro,    r.m_tfus, r.m_tvap,    r.m_lfus,      r.m_lvap};
    donnees.SetDonnees(r.m_id, GetCodeBac(r.m_bac), r.m_ligne, r.m_colonne, r.m_formule,
                       GetCodeTabulation(r.m_tabulation), valeurs, r.m_ellinghamO2, r.m_ellinghamCl2, 1, 1);
}

void SetRecordFromDataThermo(const CDataThermo& d, CRecordDataBaseThermo& r) {
    r.m_id = d.m_id;
    r.m_bac = GetNomBac(d.m_bac);
    r.m_ligne = d.m_ligne;
    r.m_colonne = d.m_colonne;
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

std::unique_ptr<CDataThermoListe> chargerListe(CDaoDatabase* database, const char* requete,
                                               const CDaoParams& params) {
    auto liste = std::make_unique<CDataThermoListe>();
    if (!ouverte(database)) return liste;
    try {
        CRecordDataBaseThermo rs(database);
        if (requete)
            rs.OpenQuery(requete, params);
        else
            rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            auto donnees = std::make_unique<CDataThermo>();
            SetDataThermoFromRecord(rs, *donnees);
            liste->Append(std::move(donnees));
        }
    } catch (const CException&) {
        liste->RemoveAll();
    }
    return liste;
}

// Moves to the first row whose formula is exactly F; false when none.
bool allerA(CRecordDataBaseThermo& rs, const std::string& formule) {
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (rs.m_formule == formule) return true;
    return false;
}

bool formulePresente(CDaoDatabase* database, const std::string& formule) {
    CRecordDataBaseThermo rs(database);
    rs.OpenQuery(kQueryThermoByFormule, {CDaoParam(formule)});
    return allerA(rs, formule);
}

bool formuleAcceptable(const std::string& formule) {
    return !formule.empty() && formule != "???";
}

} // namespace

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
    if (kind != 0 && kind != 1) return std::make_unique<CDataThermoListe>();
    return chargerListe(database, kind == 0 ? kQueryEllinghamO2BySymbole : kQueryEllinghamCl2BySymbole,
                        {CDaoParam(symbole)});
}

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
        legendes.clear();
        symboles.clear();
    }
    return legendes;
}

std::unique_ptr<CDataThermoListe> LoadAllDataThermo(CDaoDatabase* database) {
    return chargerListe(database, nullptr, {});
}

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
        donnees.m_id = GetNextIdDataThermo(database);
        CRecordDataBaseThermo rs(database);
        rs.Open();
        if (!rs.CanUpdate()) return -1;
        rs.AddNew();
        SetRecordFromDataThermo(donnees, rs);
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
        if (!executer(rs, kQueryThermoByFormule, {CDaoParam(formule)})) return false;
        if (!allerA(rs, formule) || !rs.CanUpdate()) return false;
        rs.Edit();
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
