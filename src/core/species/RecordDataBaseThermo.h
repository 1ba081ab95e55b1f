#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataThermo;
class CDataThermoListe;

// One row of the table [DataBase_thermo]: energies in kJ/mol, temperatures in degrees Celsius.
class CRecordDataBaseThermo : public CDaoRecordset {
public:
    explicit CRecordDataBaseThermo(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[DataBase_thermo]";
    static constexpr int kNbColonnes = 28;

    std::int32_t m_id = 0;
    std::string m_formule;
    std::string m_bac;
    std::int32_t m_ligne = 0;
    std::int32_t m_colonne = 0;
    std::string m_tabulation;
    // Solid, liquid, gas: DeltaFH0, DeltaFG0, S0, Cp0 each; then the dissolved DeltaFH0, DeltaFG0, S0.
    double m_deltaFH0S = 0.0, m_deltaFG0S = 0.0, m_s0S = 0.0, m_cp0S = 0.0;
    double m_deltaFH0L = 0.0, m_deltaFG0L = 0.0, m_s0L = 0.0, m_cp0L = 0.0;
    double m_deltaFH0G = 0.0, m_deltaFG0G = 0.0, m_s0G = 0.0, m_cp0G = 0.0;
    double m_deltaFH0Sol = 0.0, m_deltaFG0Sol = 0.0, m_s0Sol = 0.0;
    double m_ro = 0.0;
    double m_tfus = 0.0;
    double m_tvap = 0.0;
    double m_lfus = 0.0;
    double m_lvap = 0.0;
    std::string m_ellinghamO2;
    std::string m_ellinghamCl2;

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};

// The named queries of the table; those with a parameter take one text.
inline constexpr const char* kQueryThermoByFormule = "GetDataThermoByFormule";
inline constexpr const char* kQueryThermoByBac = "GetDataThermoByBac";
inline constexpr const char* kQueryEllinghamO2BySymbole = "GetEllinghamO2BySymbole";
inline constexpr const char* kQueryEllinghamCl2BySymbole = "GetEllinghamCl2BySymbole";
inline constexpr const char* kQueryListeEllinghamO2 = "GetListeEllinghamO2";
inline constexpr const char* kQueryListeEllinghamCl2 = "GetListeEllinghamCl2";

// Access to the thermodynamic table of the main database. A database error while reading gives the empty
// result (the default record, an empty list); the writing functions then change nothing, and they refuse
// in student mode.

// The row whose formula is exactly the text (letter case included); otherwise the default record, id -1.
std::unique_ptr<CDataThermo> LoadDataThermoByFormule(const std::string& formule,
                                                     CDaoDatabase* database = GetMainDatabase());
std::unique_ptr<CDataThermoListe> LoadDataThermoByBac(const std::string& bac,
                                                      CDaoDatabase* database = GetMainDatabase());
// Kind 0: the element and its oxides; 1: the element and its chlorides; any other kind: empty.
std::unique_ptr<CDataThermoListe> LoadEllinghamBySymbole(int kind, const std::string& symbole,
                                                         CDaoDatabase* database = GetMainDatabase());
// The elements that have Ellingham data of that kind: captions ("Fer et ses oxydes"), and their symbols
// in symboles, in the same order.
std::vector<std::string> LoadListeEllingham(int kind, std::vector<std::string>& symboles,
                                            CDaoDatabase* database = GetMainDatabase());
std::unique_ptr<CDataThermoListe> LoadAllDataThermo(CDaoDatabase* database = GetMainDatabase());
// 1 + the largest id, 1 for an empty table.
int GetNextIdDataThermo(CDaoDatabase* database = GetMainDatabase());
// Appends a row with the next id (given to the record); -1 when nothing was written: student mode, an
// empty formula, "???", a formula already present, or a database that cannot be written.
int AddDataThermo(CDataThermo& donnees, CDaoDatabase* database = GetMainDatabase());
// The row of that exact formula; false when nothing was written. The row keeps its density.
bool UpdateDataThermo(const std::string& formule, const CDataThermo& donnees,
                      CDaoDatabase* database = GetMainDatabase());
bool DeleteDataThermo(const std::string& formule, CDaoDatabase* database = GetMainDatabase());
void SetDataThermoFromRecord(const CRecordDataBaseThermo& record, CDataThermo& donnees);
void SetRecordFromDataThermo(const CDataThermo& donnees, CRecordDataBaseThermo& record);
