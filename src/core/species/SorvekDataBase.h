#pragma once

#include "core/platform/Object.h"
#include "core/species/DataCompose.h"
#include "core/species/DataCplx.h"
#include "core/species/DataElectrode.h"
#include "core/species/DataEquationRedox.h"
#include "core/species/DataEspece.h"
#include "core/species/DataIndicateur.h"
#include "core/species/SystemeRedox.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDaoDatabase;
class CGrilleCellules;

// The application's database of aqueous-solution chemistry: species, compounds, complexes, electrodes,
// coloured indicators, redox half-equations and redox systems, plus the default mixtures of solutions. It
// lives in the species file "Bases/Base_solution.sv3"; on the first run it is built from the main
// database and from built-in tables, and the file is created.
//
// The file is written only from lists that are whole: a file that exists but cannot be read is reported
// and never replaced during the run, and a building that fails is reported and creates no file (the next
// start tries again). Every failure to write is reported, and leaves the modified flag set.
//
// Operations marked "modified" below set the modified flag; Save clears it. Deletions ask first.
class CSorvekDataBase : public CObject {
    DECLARE_SERIAL(CSorvekDataBase)
public:
    // Empty lists and no file: saving is refused.
    CSorvekDataBase();
    // Loads the species file, or builds the lists from the main database and creates the file when it
    // does not exist (from the application's main database when none is given); then reads the default
    // mixtures. An empty mixture collection path takes "Collection_mélanges_defaut" beside the species file.
    explicit CSorvekDataBase(std::string fichier, CDaoDatabase* baseMolvaria = nullptr,
                             std::string collectionMelanges = {});
    CSorvekDataBase(const CSorvekDataBase&) = delete;
    CSorvekDataBase& operator=(const CSorvekDataBase&) = delete;
    // Asks nothing: the owner calls SaveIfModified first.
    ~CSorvekDataBase() override;

    // Builds every list from its source; false when a table of the main database cannot be read (the
    // reasons are kept for the report).
    bool FillFromBases(CDaoDatabase* baseMolvaria);
    // Writes the species file; false (reported, modified flag kept) when it cannot be written or when the
    // lists must not replace it.
    bool Save();
    // Asks "Des modifications ... Voulez-vous les sauvegarder ?" when modified, and saves on Yes. False
    // only when the saving failed.
    bool SaveIfModified();
    bool IsModified() const { return m_modifie; }
    // For the editors that change the lists directly.
    void SetModified(bool modifie = true) { m_modifie = modifie; }
    // False after a file that could not be read or a building that failed.
    bool IsEnregistrable() const { return m_enregistrable; }
    const std::string& GetFichier() const { return m_fichier; }

    // Pickers: the grid cell is filled.
    bool IsCelluleRemplie(const CGrilleCellules& grille, int colonne, int ligne) const;
    // Types 0 to 5 the compounds of that family, 6 every indicator in list order, 7 the electrodes, 8 the
    // default mixtures; any other type does nothing.
    void FillTable(CGrilleCellules& grille, int type) const;
    // Type 8: the id of the default mixture of that row, 6 of the indicator, 7 of the electrode (column 0
    // only); else the id of the compound of family type at that cell. -1 when the cell holds none.
    int GetIdCellule(int type, int ligne, int colonne) const;

    // Writing operations refuse in student mode, except on the compounds of the generic families and the
    // modification of an indicator.
    bool PeutModifierFamille(int famille) const;
    void InsertCompose(CDataCompose& compose, int famille, int ligne, int colonne);  // modified
    void AppendCompose(CDataCompose& compose, int famille, int ignore, int colonne); // modified
    // The compound at that cell takes the given one's data.
    void ReplaceCompose(const CDataCompose& compose, int famille, int ligne, int colonne); // modified
    void DeleteCompose(int famille, int ligne, int colonne, bool demander); // modified unless declined
    // Writes the place into the given compound (which may be the list's own), then puts it in place of
    // the compound of its id. Does not set the modified flag.
    void MoveCompose(CDataCompose& compose, int famille, int ligne, int colonne);
    CDataCompose* GetComposeCellule(int famille, int ligne, int colonne);
    CDataCompose* GetComposeById(int id);
    // Empty text, 0 for an unknown id.
    std::string GetNomCompose(int id) const;
    double GetMasseCompose(int id) const;

    void InsertEspece(const CDataEspece& espece, int index); // modified
    // The given species takes the next id and a copy is appended; returns the id, -1 when refused.
    int NewEspece(CDataEspece& espece); // modified
    // The species at index takes the given one's data (the list's own species changes nothing).
    void SetEspeceAt(const CDataEspece& espece, int index); // modified
    void SetEspeceAt(std::unique_ptr<CDataEspece> espece, int index);
    // False (nothing changed) for an unknown id, reported, or in student mode.
    bool ModifyEspece(const CDataEspece& espece, int id); // modified
    void DeleteEspece(int index); // modified on Yes
    CDataEspece* GetEspeceAt(int index);
    const CDataEspece* GetEspeceAt(int index) const;
    CDataEspece* GetEspeceById(int id);
    const CDataEspece* GetEspeceById(int id) const;
    // "???" without such a species (GetFormuleById and GetFormuleEspece also for an id <= 0).
    std::string GetFormuleAt(int index, int i) const;
    std::string GetFormuleById(int id, int i) const;
    std::string GetFormuleEspece(int id) const;
    // Molar mass plus 1 g/mol for each of n added protons; 0 for an unknown id.
    double GetMasseEspece(int id, int n) const;
    // The first species whose base formula is formule1, or formule2 when that is not empty.
    const CDataEspece* GetEspeceByFormuleBase(const std::string& formule1, const std::string& formule2) const;

    int GetIdIndicateur(int position) const;
    void InsertIndicateurInfo(const InfoIndicateur& info, int index);
    void InsertIndicateur(const CDataIndicateur& indicateur, int index);
    void AppendIndicateurInfo(const InfoIndicateur& info);
    void AppendIndicateur(const CDataIndicateur& indicateur);
    void ModifyIndicateurInfo(const InfoIndicateur& info, int position);
    void ModifyIndicateur(const CDataIndicateur& indicateur, int position);
    void DeleteIndicateur(int index); // modified on Yes
    void MoveIndicateur(const CDataIndicateur& indicateur, int position);
    // A new object that the caller owns, or null.
    std::unique_ptr<CDataIndicateur> GetIndicateur(int position) const;
    std::string GetNomIndicateur(int position) const;
    std::unique_ptr<CDataIndicateur> GetIndicateurById(int id) const;
    std::string GetNomIndicateurById(int id) const;
    void FillTableIndicateurs(CGrilleCellules& grille, int type) const;
    bool GetIndicateurDeType(int type, int rang, InfoIndicateur& info) const;
    void NewIndicateur(const InfoIndicateur& info);    // modified
    void UpdateIndicateur(const InfoIndicateur& info); // modified

    // The record of that pair, appended or put in place of the one with its id. Modified.
    bool StoreCplx(const CDataCplx& cplx);
    // Refused, with a message, when a half-couple has its id already. Modified.
    bool AddEquationRedox(const CDataEquationRedox& equation);
    bool ReplaceEquationRedox(const CDataEquationRedox& equation, int id); // modified
    bool RemoveEquationRedox(int id);                                      // modified
    // The new system's id; -1 in student mode. Modified.
    int AddSystemeRedox(const std::string& nom, const std::string& symbole, int idReference);
    void DeleteIndicateurDeType(int type, int rang); // asked only for a rank that exists; modified when removed

    int GetIdElectrode(int position) const;
    void InsertElectrodeInfo(const InfoElectrode& info, int index);
    void InsertElectrode(const CDataElectrode& electrode, int index);
    void AppendElectrodeInfo(const InfoElectrode& info);
    void AppendElectrode(const CDataElectrode& electrode);
    void ModifyElectrodeInfo(const InfoElectrode& info, int position);
    void ModifyElectrode(const CDataElectrode& electrode, int position);
    void DeleteElectrode(int index); // modified on Yes
    void MoveElectrode(const CDataElectrode& electrode, int position);
    std::unique_ptr<CDataElectrode> GetElectrode(int position) const;
    std::string GetNomElectrode(int position) const;
    std::unique_ptr<CDataElectrode> GetElectrodeById(int id) const;
    std::string GetNomElectrodeById(int id) const;

    // Reads the default mixtures again; returns their number.
    int LoadMelangesDefaut();
    void FillTableMelanges(CGrilleCellules& grille) const;
    // False, outputs untouched, when no default mixture has that id.
    bool GetMelangeDefaut(int id, std::string& nom, std::string& info, std::string& contenu) const;
    const std::vector<std::string>& GetNomsMelanges() const { return m_nomsMelanges; }
    const std::vector<int>& GetIdsMelanges() const { return m_idsMelanges; }
    // The reference volume (mL) of a default mixture, 1000 for an id the list lacks.
    double GetVolumeMelangeDefaut(int id) const;

    CDataEspeceListe* GetEspeceListe() { return &m_especes; }
    const CDataEspeceListe* GetEspeceListe() const { return &m_especes; }
    CDataComposeListe* GetComposeListe() { return &m_composes; }
    const CDataComposeListe* GetComposeListe() const { return &m_composes; }
    CDataCplxListe* GetCplxListe() { return &m_cplx; }
    const CDataCplxListe* GetCplxListe() const { return &m_cplx; }
    CDataElectrodeListe* GetElectrodeListe() { return &m_electrodes; }
    const CDataElectrodeListe* GetElectrodeListe() const { return &m_electrodes; }
    CDataIndicateurListe* GetIndicateurListe() { return &m_indicateurs; }
    const CDataIndicateurListe* GetIndicateurListe() const { return &m_indicateurs; }
    CDataEquationRedoxListe* GetEquationRedoxListe() { return &m_equations; }
    const CDataEquationRedoxListe* GetEquationRedoxListe() const { return &m_equations; }
    CSystemeRedoxListe* GetSystemeRedoxListe() { return &m_systemes; }
    const CSystemeRedoxListe* GetSystemeRedoxListe() const { return &m_systemes; }

    // Int 1, then the seven lists. Reading replaces the lists only once the whole file has been read; species
    // ids outside 0 to 999 or given twice make it a damaged file.
    void Serialize(CArchive& ar) override;
    // The whole species file.
    std::vector<std::uint8_t> GetOctetsFichier() const;

    // Species files are far below this size.
    static constexpr std::size_t kMaxOctetsFichier = std::size_t{64} * 1024 * 1024;

private:
    void charger();
    void construire(CDaoDatabase* baseMolvaria);
    bool ecrire(std::string& erreur) const;
    bool demander(const char* question) const;

    std::string m_fichier;
    std::string m_collectionMelanges;
    CDataEspeceListe m_especes;
    CDataComposeListe m_composes;
    CDataCplxListe m_cplx;
    CDataElectrodeListe m_electrodes;
    CDataIndicateurListe m_indicateurs;
    CDataEquationRedoxListe m_equations;
    CSystemeRedoxListe m_systemes;
    std::vector<std::string> m_nomsMelanges;
    std::vector<std::string> m_infosMelanges;
    std::vector<std::string> m_contenusMelanges;
    std::vector<int> m_idsMelanges;
    std::vector<double> m_volumesMelanges;
    bool m_modifie = false;
    bool m_enregistrable = false;
    std::string m_raisonNonEnregistrable;
    std::vector<std::string> m_erreursConstruction;
};

// The application's species database, or null before start-up; the application owns it. Tests install
// their own.
CSorvekDataBase* GetSorvekDataBase();
// Returns the one it replaces.
CSorvekDataBase* SetSorvekDataBase(CSorvekDataBase* base);

inline constexpr const char* kQuestionSauverEspeces =
    "Des modifications de la base de données ne sont pas enregistrées. Voulez-vous les sauvegarder ?";
inline constexpr const char* kQuestionSupprimerCompose =
    "Voulez-vous vraiment supprimer ce composé de la base de données ?";
inline constexpr const char* kQuestionSupprimerEspece =
    "Voulez-vous vraiment supprimer cette espèce de la base de données ?";
inline constexpr const char* kQuestionSupprimerIndicateur =
    "Voulez-vous vraiment supprimer cet indicateur de la base de données ?";
inline constexpr const char* kQuestionSupprimerElectrode =
    "Voulez-vous vraiment supprimer cette électrode de la base de données ?";
inline constexpr const char* kMessageDemiCoupleExistant =
    "Ce demi-couple rédox existe déjà dans la base de données : modifiez-le plutôt que de le créer à nouveau.";
inline constexpr const char* kNomFichierEspeces = "Base_solution.sv3";
inline constexpr const char* kNomCollectionMelanges = "Collection_mélanges_defaut";
