/*
 * Keeps seven chemistry lists and the default mixtures in memory and stands between them, the
 * species file, and the editors and pickers. Construction picks the source: an existing file is
 * read through Serialize, a missing one is replaced by FillFromBases followed by a first write.
 * Both paths set m_enregistrable, which Save checks before overwriting the file, while many
 * editing methods raise m_modifie, which SaveIfModified checks. The mixtures come from a separate
 * collection, sit in five parallel vectors and are not written by Serialize. A global pointer
 * gives the rest of the program access to the installed instance.
 */
#include "core/species/SorvekDataBase.h"

#include "core/collectionfiles/MelangeRows.h"
#include "core/app/Databases.h"
#include "core/app/LogFile.h"
#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/app/UserMode.h"
#include "core/species/GrilleCellules.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

IMPLEMENT_SERIAL(CSorvekDataBase, CObject, 1)

namespace {

// Not an owning pointer: nothing here deletes through it, and the destructor of the installed base
// only resets it.
CSorvekDataBase* g_base = nullptr;

// Writing operations refused to students; the editors disable them too.
bool droitsProf() {
    // The mode is asked for at each call, not stored, so an operation follows the mode in force
    // when it runs.
    return GetUserMode() == kModeProf;
}

// The separator goes in front of a text once the result has content, so "a" and "b" give "a ; b",
// a single text stays bare and an empty vector gives an empty string.
std::string joindre(const std::vector<std::string>& textes) {
    std::string resultat;
    for (const auto& t : textes)
        resultat += (resultat.empty() ? "" : " ; ") + t;
    return resultat;
}

} // namespace

CSorvekDataBase* GetSorvekDataBase() {
    return g_base;
}

// The previous pointer is returned and not deleted, so a caller can install its own base for a
// while and then put the former one back.
CSorvekDataBase* SetSorvekDataBase(CSorvekDataBase* base) {
    return std::exchange(g_base, base);
}

// m_enregistrable keeps its initial false, so Save refuses and shows this reason. Save puts it
// after a colon and adds the full stop, which is why reasons start in lower case and have no final
// point.
CSorvekDataBase::CSorvekDataBase() : m_raisonNonEnregistrable("aucun fichier n'est associé à la base") {}

CSorvekDataBase::CSorvekDataBase(std::string fichier, CDaoDatabase* baseMolvaria,
                                 std::string collectionMelanges)
    : m_fichier(std::move(fichier)), m_collectionMelanges(std::move(collectionMelanges)) {
    // Works from m_fichier because the parameter has already been moved from.
    // "Bases/Base_solution.sv3" gives "Bases/Collection_mélanges_defaut".
    if (m_collectionMelanges.empty())
        m_collectionMelanges =
            (std::filesystem::path(m_fichier).parent_path() / kNomCollectionMelanges).generic_string();
    std::error_code ec;
    // The error_code overload does not throw on a file system error. Such an error counts as
    // "exists": charger then tries to read and reports a failure, whereas construire could write
    // over a file that is there but could not be examined.
    const bool existe = std::filesystem::exists(m_fichier, ec) || ec;
    if (existe)
        charger();
    else
        construire(baseMolvaria);
    LoadMelangesDefaut();
}

// Only the installed base clears the pointer. Destroying another instance, or one already replaced
// through SetSorvekDataBase, leaves the installed one in place.
CSorvekDataBase::~CSorvekDataBase() {
    if (g_base == this) g_base = nullptr;
}

// A CException raised by reading or decoding ends here as a message, so the constructor goes on to
// the mixtures. Since Serialize assigns the members last, such a failure leaves the lists as empty
// as they were constructed.
void CSorvekDataBase::charger() {
    try {
        CArchive ar(ReadFileBytes(m_fichier, kMaxOctetsFichier));
        ar.SetFileName(m_fichier);
        Serialize(ar);
        m_enregistrable = true;
    } catch (const CException& e) {
        // Saving these empty lists would destroy the user's species: the file stays as it is.
        m_enregistrable = false;
        // Kept for the rest of the run: Save repeats this reason each time it refuses.
        m_raisonNonEnregistrable = "le fichier « " + m_fichier + " » n'a pu être lu au démarrage";
        ShowMessage("Le fichier de la base de données des espèces « " + m_fichier + " » n'a pu être lu (" +
                        e.Message() +
                        "). Les listes d'espèces restent vides et ce fichier ne sera pas modifié.",
                    MessageKind::error);
    }
}

void CSorvekDataBase::construire(CDaoDatabase* baseMolvaria) {
    if (!baseMolvaria) baseMolvaria = GetMainDatabase();
    // On failure, the lists that could be filled stay in memory for this session; only the writing
    // is blocked, through m_enregistrable.
    if (!FillFromBases(baseMolvaria)) {
        m_enregistrable = false;
        m_raisonNonEnregistrable = "elle n'a pu être construite entièrement au démarrage";
        ShowMessage("La base de données des espèces n'a pu être construite à partir de la base Molvaria (" +
                        joindre(m_erreursConstruction) + "). Le fichier « " + m_fichier +
                        " » n'est pas créé : il le sera au prochain démarrage.",
                    MessageKind::error);
        return;
    }
    // Set before the write because the lists are whole at this point. If creating the file fails,
    // a later Save may still try again.
    m_enregistrable = true;
    std::string erreur;
    if (!ecrire(erreur))
        ShowMessage("Le fichier de la base de données des espèces « " + m_fichier +
                        " » n'a pu être créé : " + erreur,
                    MessageKind::error);
}

// Carries on after a failed table so that m_erreursConstruction collects every reason for a single
// report. The result is true only if that vector is still empty at the end.
bool CSorvekDataBase::FillFromBases(CDaoDatabase* baseMolvaria) {
    m_erreursConstruction.clear();
    std::string erreur;
    // The argument is evaluated before the body runs, so the FillFromBase call has already written
    // its reason into erreur when the lambda copies it. The shared string can therefore serve each
    // table in turn.
    const auto noter = [&](bool lu) {
        if (!lu) m_erreursConstruction.push_back(erreur);
    };
    noter(m_especes.FillFromBase(baseMolvaria, &erreur));
    // Must come after the species, since the default compounds are built from m_especes.
    m_composes.FillDefault(m_especes);
    noter(m_cplx.FillFromBase(baseMolvaria, &erreur));
    m_electrodes.FillDefault();
    m_indicateurs.FillDefault();
    noter(m_equations.FillFromBase(baseMolvaria, &erreur));
    m_systemes.FillDefault();
    return m_erreursConstruction.empty();
}

std::vector<std::uint8_t> CSorvekDataBase::GetOctetsFichier() const {
    CArchive ar;
    ar.SetFileName(m_fichier);
    const_cast<CSorvekDataBase*>(this)->Serialize(ar); // storing never changes the database
    return ar.TakeBuffer();
}

bool CSorvekDataBase::ecrire(std::string& erreur) const {
    try {
        // The whole content is produced in memory before the disk is touched, so an exception
        // while storing leaves the existing file as it was.
        const std::vector<std::uint8_t> octets = GetOctetsFichier();
        WriteFileAtomic(m_fichier, octets);
        return true;
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
}

// Three barriers in order: the species ids, the right to replace the file, then the write itself.
// Each one reports its own failure and returns before m_modifie is cleared, so the changes still
// count as unsaved.
bool CSorvekDataBase::Save() {
    // The loader refuses such a file as damaged: the good copy on disk is kept.
    if (!m_especes.IdsValides()) {
        ShowMessage("La base de données des espèces n'est pas enregistrée : deux espèces portent le même "
                    "numéro, ou un numéro d'espèce est négatif ou atteint 1000.",
                    MessageKind::error);
        return false;
    }
    if (!m_enregistrable) {
        ShowMessage("La base de données des espèces n'est pas enregistrée : " + m_raisonNonEnregistrable +
                        ".",
                    MessageKind::error);
        return false;
    }
    std::string erreur;
    if (!ecrire(erreur)) {
        ShowMessage("La base de données des espèces n'a pu être enregistrée dans « " + m_fichier +
                        " » : " + erreur,
                    MessageKind::error);
        return false;
    }
    m_modifie = false;
    return true;
}

bool CSorvekDataBase::SaveIfModified() {
    if (!m_modifie) return true;
    // Any answer other than yes counts as success and writes nothing. The flag stays set, so a
    // later call asks again.
    if (ShowMessage(kQuestionSauverEspeces, MessageKind::question) != MessageAnswer::yes) return true;
    return Save();
}

bool CSorvekDataBase::demander(const char* question) const {
    return ShowMessage(question, MessageKind::questionWarning) == MessageAnswer::yes;
}

// The order of the seven lists is the file format. The reading branch must follow the same order
// as the storing branch, and a list added or moved in one has to be added or moved in the other.
void CSorvekDataBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The explicit 32-bit type fixes the size of the leading number, whatever the platform's
        // int.
        ar << std::int32_t{1};
        m_especes.Serialize(ar);
        m_composes.Serialize(ar);
        m_cplx.Serialize(ar);
        m_electrodes.Serialize(ar);
        m_indicateurs.Serialize(ar);
        m_equations.Serialize(ar);
        m_systemes.Serialize(ar);
        return;
    }
    std::int32_t numero = 0;
    ar >> numero;
    // Reading goes into local lists because a later one can still throw; the members are then
    // untouched and the locals are simply destroyed.
    CDataEspeceListe especes;
    CDataComposeListe composes;
    CDataCplxListe cplx;
    CDataElectrodeListe electrodes;
    CDataIndicateurListe indicateurs;
    CDataEquationRedoxListe equations;
    CSystemeRedoxListe systemes;
    especes.Serialize(ar);
    // Complexes and half-equations name species by ids below 1000, each id one species.
    if (!especes.IdsValides()) ar.Fail(CArchiveException::Cause::badIndex, "numéros d'espèces");
    composes.Serialize(ar);
    cplx.Serialize(ar);
    electrodes.Serialize(ar);
    indicateurs.Serialize(ar);
    equations.Serialize(ar);
    systemes.Serialize(ar);
    // The members are assigned in place, so list addresses handed out by GetEspeceListe and its
    // siblings stay valid. Pointers to single entries taken before a reload should not be kept
    // across it.
    m_especes = std::move(especes);
    m_composes = std::move(composes);
    m_cplx = std::move(cplx);
    m_electrodes = std::move(electrodes);
    m_indicateurs = std::move(indicateurs);
    m_equations = std::move(equations);
    m_systemes = std::move(systemes);
}

// Negative coordinates are refused before the grid is asked. The column comes first here, unlike
// in GetIdCellule and the compound methods, which take the row first.
bool CSorvekDataBase::IsCelluleRemplie(const CGrilleCellules& grille, int colonne, int ligne) const {
    return colonne >= 0 && ligne >= 0 && !grille.GetCellText(colonne, ligne).empty();
}

void CSorvekDataBase::FillTable(CGrilleCellules& grille, int type) const {
    if (type >= 0 && type <= 5)
        m_composes.FillTable(grille, type);
    else if (type == 6) {
        // Row r shows the entry at list index r. GetIdCellule relies on this when it turns a row
        // of type 6 back into an id, so the two must change together.
        const int n = m_indicateurs.GetSize();
        grille.SetNumberCols(1);
        grille.SetNumberRows(n);
        for (int row = 0; row < n; ++row)
            grille.SetCellText(0, row, m_indicateurs.GetAt(row)->m_info.nom);
    } else if (type == 7)
        m_electrodes.FillTable(grille);
    else if (type == 8)
        FillTableMelanges(grille);
}

// The inverse of FillTable. A row means a list index for indicators, a position for electrodes and
// an index into the parallel vectors for mixtures; these three have one column, so any other
// column gives -1. Remaining types are passed to the compound list as a family.
int CSorvekDataBase::GetIdCellule(int type, int ligne, int colonne) const {
    if (type == 8)
        return colonne == 0 && ligne >= 0 && ligne < static_cast<int>(m_idsMelanges.size())
                   ? m_idsMelanges[static_cast<std::size_t>(ligne)]
                   : -1;
    if (type == 6) {
        const CDataIndicateur* indicateur = colonne == 0 ? m_indicateurs.GetAt(ligne) : nullptr;
        return indicateur ? indicateur->m_info.id : -1;
    }
    if (type == 7) return colonne == 0 ? GetIdElectrode(ligne) : -1;
    const CDataCompose* compose = m_composes.GetByCellule(ligne, colonne, type);
    return compose ? compose->m_id : -1;
}

void CSorvekDataBase::InsertCompose(CDataCompose& compose, int famille, int ligne, int colonne) {
    if (!PeutModifierFamille(famille)) return;
    m_composes.InsertCompose(compose, ligne, colonne, famille);
    m_modifie = true;
}

void CSorvekDataBase::AppendCompose(CDataCompose& compose, int famille, int, int colonne) {
    // The caller's row is dropped and -1 passed instead. The rights check and the modified flag
    // come from InsertCompose.
    InsertCompose(compose, famille, -1, colonne);
}

void CSorvekDataBase::ReplaceCompose(const CDataCompose& compose, int famille, int ligne, int colonne) {
    if (!PeutModifierFamille(famille)) return;
    // The cell is first turned into an id, -1 when it is empty, and the compound is replaced by
    // that id. The flag rises only if the list reports an index.
    if (m_composes.ReplaceById(compose, GetIdCellule(famille, ligne, colonne)) >= 0) m_modifie = true;
}

void CSorvekDataBase::DeleteCompose(int famille, int ligne, int colonne, bool demande) {
    // Rights are tested before the question, so a student is not asked to confirm a deletion that
    // would then be refused. Passing demande as false skips the question but not this test.
    if (!PeutModifierFamille(famille)) return;
    if (demande && !demander(kQuestionSupprimerCompose)) return;
    m_composes.RemoveByCellule(ligne, colonne, famille);
    m_modifie = true;
}

// The entry is found by its id and not by its former cell, which is why the three place fields can
// be overwritten first.
void CSorvekDataBase::MoveCompose(CDataCompose& compose, int famille, int ligne, int colonne) {
    compose.m_famille = famille;
    compose.m_ligne = ligne;
    compose.m_colonne = colonne;
    m_composes.ReplaceById(compose, compose.m_id);
}

CDataCompose* CSorvekDataBase::GetComposeCellule(int famille, int ligne, int colonne) {
    return m_composes.GetByCellule(ligne, colonne, famille);
}

CDataCompose* CSorvekDataBase::GetComposeById(int id) {
    return m_composes.GetById(id);
}

std::string CSorvekDataBase::GetNomCompose(int id) const {
    const CDataCompose* compose = m_composes.GetById(id);
    return compose ? compose->m_nom : std::string();
}

double CSorvekDataBase::GetMasseCompose(int id) const {
    const CDataCompose* compose = m_composes.GetById(id);
    return compose ? compose->m_masse : 0.0;
}

void CSorvekDataBase::InsertEspece(const CDataEspece& espece, int index) {
    if (!droitsProf()) return;
    // Receives the id from the list and is dropped here; NewEspece is the variant that returns it.
    int id = -1;
    if (m_especes.InsertAt(espece, index, id)) m_modifie = true;
}

int CSorvekDataBase::NewEspece(CDataEspece& espece) {
    int id = -1;
    if (!droitsProf()) return -1;
    if (!m_especes.Add(espece, id, true)) return -1;
    m_modifie = true;
    return id;
}

void CSorvekDataBase::SetEspeceAt(const CDataEspece& espece, int index) {
    CDataEspece* cible = m_especes.GetAt(index);
    if (!cible) return;
    // An editor may have changed the list's own species through the pointer from GetEspeceAt and
    // then pass it back. There is nothing to copy in that case, but the flag is still raised.
    if (cible != &espece) *cible = espece;
    m_modifie = true;
}

// Ownership passes to the list only if the index exists; otherwise the species is destroyed on
// return. Unlike the overload above, this exchanges the entry object itself, so a pointer to the
// former entry must not be used afterwards.
void CSorvekDataBase::SetEspeceAt(std::unique_ptr<CDataEspece> espece, int index) {
    if (!espece || !m_especes.GetAt(index)) return;
    m_especes.SetAt(index, std::move(espece));
    m_modifie = true;
}

bool CSorvekDataBase::ModifyEspece(const CDataEspece& espece, int id) {
    if (!droitsProf()) return false;
    if (!m_especes.Modify(espece, id)) return false;
    m_modifie = true;
    return true;
}

bool CSorvekDataBase::PeutModifierFamille(int famille) const {
    return droitsProf() || famille == kFamilleGenerique || famille == kFamilleAucune;
}

bool CSorvekDataBase::StoreCplx(const CDataCplx& cplx) {
    if (!droitsProf()) return false;
    // One record per pair: a record with all its constants at 0 is updated too.
    if (m_cplx.GetById(cplx.m_id))
        m_cplx.ReplaceById(cplx, cplx.m_id);
    else
        m_cplx.Append(std::make_unique<CDataCplx>(cplx));
    m_modifie = true;
    return true;
}

bool CSorvekDataBase::AddEquationRedox(const CDataEquationRedox& equation) {
    if (!droitsProf()) return false;
    if (m_equations.GetById(equation.m_id)) {
        ShowMessage(kMessageDemiCoupleExistant, MessageKind::warning);
        return false;
    }
    // The list receives its own heap copy, so the caller's object stays independent. The student
    // refusal above is silent; only the duplicate id is explained to the user.
    m_equations.Add(std::make_unique<CDataEquationRedox>(equation));
    m_modifie = true;
    return true;
}

bool CSorvekDataBase::ReplaceEquationRedox(const CDataEquationRedox& equation, int id) {
    // The order of the tests matters: in student mode the list is not called at all. A negative
    // index means that no entry has this id.
    if (!droitsProf() || m_equations.ReplaceById(equation, id) < 0) return false;
    m_modifie = true;
    return true;
}

bool CSorvekDataBase::RemoveEquationRedox(int id) {
    if (!droitsProf() || !m_equations.RemoveById(id)) return false;
    m_modifie = true;
    return true;
}

int CSorvekDataBase::AddSystemeRedox(const std::string& nom, const std::string& symbole, int idReference) {
    if (!droitsProf()) return -1;
    int id = -1;
    // The 0 given to the constructor is not the id returned to the caller, which comes back
    // through the id argument.
    m_systemes.AddSysteme(std::make_unique<CSystemeRedox>(0, nom, symbole, idReference), id, true);
    m_modifie = true;
    return id;
}

void CSorvekDataBase::DeleteEspece(int index) {
    // Existence is checked first so that the user is not asked about a species that is not there.
    // DeleteIndicateur and DeleteElectrode follow the same order.
    if (!m_especes.GetAt(index)) return;
    if (!demander(kQuestionSupprimerEspece)) return;
    m_especes.RemoveAt(index);
    m_modifie = true;
}

CDataEspece* CSorvekDataBase::GetEspeceAt(int index) {
    return m_especes.GetAt(index);
}

const CDataEspece* CSorvekDataBase::GetEspeceAt(int index) const {
    return m_especes.GetAt(index);
}

CDataEspece* CSorvekDataBase::GetEspeceById(int id) {
    return m_especes.GetById(id);
}

const CDataEspece* CSorvekDataBase::GetEspeceById(int id) const {
    return m_especes.GetById(id);
}

std::string CSorvekDataBase::GetFormuleAt(int index, int i) const {
    const CDataEspece* espece = m_especes.GetAt(index);
    return espece ? espece->GetFormuleAt(i) : "???";
}

std::string CSorvekDataBase::GetFormuleById(int id, int i) const {
    const CDataEspece* espece = id > 0 ? m_especes.GetById(id) : nullptr;
    return espece ? espece->GetFormuleAt(i) : "???";
}

std::string CSorvekDataBase::GetFormuleEspece(int id) const {
    const CDataEspece* espece = id > 0 ? m_especes.GetById(id) : nullptr;
    return espece ? espece->GetFormule() : "???";
}

double CSorvekDataBase::GetMasseEspece(int id, int n) const {
    const CDataEspece* espece = m_especes.GetById(id);
    // A stored mass of 94 with n = 2 gives 96; a negative n lowers the mass in the same way.
    return espece ? espece->m_masse + n : 0.0;
}

// A single pass in list order tests both formulas on each species, so formule1 has no priority: if
// a species matching formule2 stands earlier in the list, it is the one returned. The pointer
// belongs to the list.
const CDataEspece* CSorvekDataBase::GetEspeceByFormuleBase(const std::string& formule1,
                                                           const std::string& formule2) const {
    for (const auto& espece : m_especes) {
        const std::string base = espece->GetFormuleBase();
        // Without the test for an empty formule2, a species whose base formula is empty would
        // match a search that gave only one formula.
        if (base == formule1 || (!formule2.empty() && base == formule2)) return espece.get();
    }
    return nullptr;
}

// An indicator can be addressed by list index, by position or by id, and these are not
// interchangeable. This turns a position into an id, -1 when no indicator has it.
int CSorvekDataBase::GetIdIndicateur(int position) const {
    InfoIndicateur info;
    return m_indicateurs.GetInfoByPosition(position, info) ? info.id : -1;
}

// This method and the other Insert, Append, Modify and Move methods for indicators below leave
// both the user's rights and the modified flag to the caller.
void CSorvekDataBase::InsertIndicateurInfo(const InfoIndicateur& info, int index) {
    m_indicateurs.InsertAtIndex(info, index);
}

void CSorvekDataBase::InsertIndicateur(const CDataIndicateur& indicateur, int index) {
    InsertIndicateurInfo(indicateur.m_info, index);
}

void CSorvekDataBase::AppendIndicateurInfo(const InfoIndicateur& info) {
    m_indicateurs.InsertAtPosition(info, -1);
}

void CSorvekDataBase::AppendIndicateur(const CDataIndicateur& indicateur) {
    AppendIndicateurInfo(indicateur.m_info);
}

void CSorvekDataBase::ModifyIndicateurInfo(const InfoIndicateur& info, int position) {
    m_indicateurs.ReplaceById(info, GetIdIndicateur(position));
}

void CSorvekDataBase::ModifyIndicateur(const CDataIndicateur& indicateur, int position) {
    ModifyIndicateurInfo(indicateur.m_info, position);
}

void CSorvekDataBase::DeleteIndicateur(int index) {
    if (!m_indicateurs.GetAt(index)) return;
    if (!demander(kQuestionSupprimerIndicateur)) return;
    m_indicateurs.RemoveAt(index);
    m_modifie = true;
}

void CSorvekDataBase::MoveIndicateur(const CDataIndicateur& indicateur, int position) {
    // Works on a copy because the parameter is const. The id finds the entry, so the new position
    // can be set before the replacement.
    InfoIndicateur info = indicateur.m_info;
    info.position = position;
    m_indicateurs.ReplaceById(info, info.id);
}

// The object is built from copied data, so changing it does not touch the list; changes go back
// through a method such as ModifyIndicateur.
std::unique_ptr<CDataIndicateur> CSorvekDataBase::GetIndicateur(int position) const {
    InfoIndicateur info;
    if (!m_indicateurs.GetInfoByPosition(position, info)) return nullptr;
    return std::make_unique<CDataIndicateur>(info, info.id);
}

std::string CSorvekDataBase::GetNomIndicateur(int position) const {
    InfoIndicateur info;
    return m_indicateurs.GetInfoByPosition(position, info) ? info.nom : std::string();
}

std::unique_ptr<CDataIndicateur> CSorvekDataBase::GetIndicateurById(int id) const {
    InfoIndicateur info;
    if (!m_indicateurs.GetInfoById(info, id)) return nullptr;
    return std::make_unique<CDataIndicateur>(info, info.id);
}

std::string CSorvekDataBase::GetNomIndicateurById(int id) const {
    InfoIndicateur info;
    return m_indicateurs.GetInfoById(info, id) ? info.nom : std::string();
}

void CSorvekDataBase::FillTableIndicateurs(CGrilleCellules& grille, int type) const {
    m_indicateurs.FillTable(grille, type);
}

bool CSorvekDataBase::GetIndicateurDeType(int type, int rang, InfoIndicateur& info) const {
    return m_indicateurs.GetInfoByTypeAndRank(type, rang, info);
}

void CSorvekDataBase::NewIndicateur(const InfoIndicateur& info) {
    if (!droitsProf()) return;
    m_indicateurs.InsertAtPosition(info, -1);
    m_modifie = true;
}

void CSorvekDataBase::UpdateIndicateur(const InfoIndicateur& info) {
    // Checked first so that an unknown id leaves the flag alone.
    if (m_indicateurs.GetIndexById(info.id) < 0) return;
    m_indicateurs.ReplaceById(info, info.id);
    m_modifie = true;
}

void CSorvekDataBase::DeleteIndicateurDeType(int type, int rang) {
    if (!droitsProf()) return;
    // The rank first: a question about an indicator that is not there would be answered for nothing.
    int index = -1;
    // n counts only indicators of the wanted type, since n++ runs after the type test succeeds.
    // With types 1, 2, 1, 1 and a request for type 1, rank 1, entry 0 takes rank 0, entry 1 is
    // passed over and entry 2 matches, giving index 2 and ending the loop. A negative or too high
    // rank leaves index at -1.
    for (int i = 0, n = 0; i < m_indicateurs.GetSize() && index < 0; ++i)
        if (m_indicateurs.GetAt(i)->m_info.type == type && n++ == rang) index = i;
    if (index < 0 || !demander(kQuestionSupprimerIndicateur)) return;
    m_indicateurs.RemoveAt(index);
    m_modifie = true;
}

int CSorvekDataBase::GetIdElectrode(int position) const {
    InfoElectrode info;
    return m_electrodes.GetInfoByPosition(position, info) ? info.id : -1;
}

void CSorvekDataBase::InsertElectrodeInfo(const InfoElectrode& info, int index) {
    m_electrodes.InsertAtIndex(info, index);
}

void CSorvekDataBase::InsertElectrode(const CDataElectrode& electrode, int index) {
    InsertElectrodeInfo(electrode.m_info, index);
}

void CSorvekDataBase::AppendElectrodeInfo(const InfoElectrode& info) {
    m_electrodes.InsertAtPosition(info, -1);
}

void CSorvekDataBase::AppendElectrode(const CDataElectrode& electrode) {
    AppendElectrodeInfo(electrode.m_info);
}

void CSorvekDataBase::ModifyElectrodeInfo(const InfoElectrode& info, int position) {
    const int id = GetIdElectrode(position);
    // A position that no electrode has gives -1, and the list is then left alone.
    if (id >= 0) m_electrodes.ReplaceById(info, id);
}

void CSorvekDataBase::ModifyElectrode(const CDataElectrode& electrode, int position) {
    ModifyElectrodeInfo(electrode.m_info, position);
}

void CSorvekDataBase::DeleteElectrode(int index) {
    if (!m_electrodes.GetAt(index)) return;
    if (!demander(kQuestionSupprimerElectrode)) return;
    m_electrodes.RemoveAt(index);
    m_modifie = true;
}

void CSorvekDataBase::MoveElectrode(const CDataElectrode& electrode, int position) {
    InfoElectrode info = electrode.m_info;
    info.position = position;
    m_electrodes.ReplaceById(info, info.id);
}

std::unique_ptr<CDataElectrode> CSorvekDataBase::GetElectrode(int position) const {
    InfoElectrode info;
    if (!m_electrodes.GetInfoByPosition(position, info)) return nullptr;
    return std::make_unique<CDataElectrode>(info, info.id);
}

std::string CSorvekDataBase::GetNomElectrode(int position) const {
    InfoElectrode info;
    return m_electrodes.GetInfoByPosition(position, info) ? info.nom : std::string();
}

std::unique_ptr<CDataElectrode> CSorvekDataBase::GetElectrodeById(int id) const {
    InfoElectrode info;
    if (!m_electrodes.GetInfoById(info, id)) return nullptr;
    return std::make_unique<CDataElectrode>(info, info.id);
}

std::string CSorvekDataBase::GetNomElectrodeById(int id) const {
    InfoElectrode info;
    return m_electrodes.GetInfoById(info, id) ? info.nom : std::string();
}

// Fills five vectors in which the same index describes the same mixture; GetIdCellule,
// FillTableMelanges and the two lookups below depend on that. Calling it again replaces the
// earlier content.
int CSorvekDataBase::LoadMelangesDefaut() {
    std::vector<std::string> chemins;
    // Start-up copies the shipped file when the folder lacks it; a base built in a folder of its own (the
    // tests, a species file moved elsewhere) simply has no default mixture.
    std::error_code ec;
    // Here a file system error counts as "missing", the reverse of the choice made for the species
    // file in the constructor: nothing is written to the collection, so the only effect is an
    // empty list.
    if (!std::filesystem::exists(m_collectionMelanges, ec)) {
        // All five are emptied together so that a reload after the collection has gone does not
        // leave old mixtures, or vectors of different lengths.
        m_nomsMelanges.clear();
        m_infosMelanges.clear();
        m_contenusMelanges.clear();
        m_idsMelanges.clear();
        m_volumesMelanges.clear();
        // Goes to the log and not to a message box, because a folder without the collection is an
        // accepted case.
        AppLog("Impossible d'ouvrir la collection : " + m_collectionMelanges);
        return 0;
    }
    // The paths are filled because ListMelanges returns them too; they are discarded on return.
    ListMelanges(m_collectionMelanges, chemins, m_nomsMelanges, m_infosMelanges, m_contenusMelanges,
                 m_idsMelanges, m_volumesMelanges);
    return static_cast<int>(m_nomsMelanges.size());
}

void CSorvekDataBase::FillTableMelanges(CGrilleCellules& grille) const {
    const int n = static_cast<int>(m_nomsMelanges.size());
    grille.SetNumberCols(1);
    // The single column takes the width left beside the row headings: a grid 400 wide with
    // headings of 40 gets a column of 360.
    grille.SetColWidth(0, grille.GetWidth() - grille.GetSideHeadingWidth());
    grille.SetNumberRows(n);
    for (int i = 0; i < n; ++i)
        grille.SetCellText(0, i, m_nomsMelanges[static_cast<std::size_t>(i)]);
    grille.RedrawAll();
}

double CSorvekDataBase::GetVolumeMelangeDefaut(int id) const {
    // Bounded by both vectors, so an id without a matching volume falls through to the default
    // instead of reading past the end.
    for (std::size_t i = 0; i < m_idsMelanges.size() && i < m_volumesMelanges.size(); ++i)
        if (m_idsMelanges[i] == id) return m_volumesMelanges[i];
    return kVolumeReferenceDefaut;
}

bool CSorvekDataBase::GetMelangeDefaut(int id, std::string& nom, std::string& info,
                                       std::string& contenu) const {
    // The first entry with this id wins. Each text is checked against the length of its own
    // vector, so a missing one becomes empty while the mixture still counts as found.
    for (std::size_t i = 0; i < m_idsMelanges.size(); ++i) {
        if (m_idsMelanges[i] != id) continue;
        nom = i < m_nomsMelanges.size() ? m_nomsMelanges[i] : std::string();
        info = i < m_infosMelanges.size() ? m_infosMelanges[i] : std::string();
        contenu = i < m_contenusMelanges.size() ? m_contenusMelanges[i] : std::string();
        return true;
    }
    return false;
}
