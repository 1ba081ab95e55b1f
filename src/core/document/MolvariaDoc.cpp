/*
 * Holds a document's objects, graphs, tables and studies, and carries them between memory, the
 * file and the views. Reading fills a separate Contenu, which adopt moves into the members once
 * the archive has been read; saving runs through store, a compound file and an atomic write. Undo
 * actions are cleared before the objects they refer to are freed, and the objects leave the
 * selection before that too. The recovery copy uses the same Serialize, but is written as a bare
 * archive and never bound as the document's own file.
 */
#include "core/document/MolvariaDoc.h"

#include "core/app/AppState.h"
#include "core/app/RecoverySlot.h"
#include "core/document/VuesEleve.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"
#include "core/simulation/Simulation.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/titration/DernierTraceDosage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <map>

IMPLEMENT_DYNAMIC(CMolvariaDoc, CObject)

namespace {

// Before the objects go all at once (new, open, the document's end): no view may keep one selected while they
// are freed, since every hint has the main frame read the page's selection.
void deselectionne(const std::vector<CDocObserver*>& observers,
                   const std::vector<std::unique_ptr<CDrawObj>>& objects) {
    const auto copie = observers;
    for (CDocObserver* observer : copie)
        for (const auto& object : objects)
            observer->RemoveFromSelection(*object);
}

constexpr const char* kUtil = "util";
constexpr int kLargeurSansImprimante = 850; // a letter page in 1/100 inch
constexpr int kHauteurSansImprimante = 1100;

// The file keeps the current-simulation indexes in another order than the document.
constexpr std::array<IndexSimulation, kNbIndexSimulation> kOrdreArchive = {
    kIndexDosage,    kIndexRepartition,  kIndexPotentielPH, kIndexPile,       kIndexCinRedox,
    kIndexCinetique, kIndexMecanisme,    kIndexEquilibre,   kIndexEquilibres, kIndexCalorimetrie,
    kIndexEllingham, kIndexSimulation3D, kIndexBinaire,     kIndexSpectro};

// After the end marker: what the studies' pages hold beyond the studies' own layouts. Readers that stop at the
// end marker never see it.
constexpr const char* kMarqueurSuites = "Suite_pages";

// One record per study with such a part: its array (current, memorised, 3D page), its index there, its type
// code, then the part's bytes.
void ecrireSuites(CArchive& ar, std::initializer_list<const CSimulationArray*> tableaux) {
    // Each part is first written to an archive of its own, because its length has to stand before
    // its bytes: the reader can then step over a record that it cannot place.
    struct Suite {
        std::int32_t tableau, index, type;
        std::vector<std::uint8_t> octets;
    };
    std::vector<Suite> suites;
    std::int32_t t = 0;
    for (const CSimulationArray* tableau : tableaux) {
        for (int i = 0; i < tableau->GetSize(); ++i)
            if (CSimulation* s = tableau->GetAt(i); s && !s->GetTextesPage().empty()) {
                CArchive partie;
                s->SerializeTextesPage(partie);
                suites.push_back({t, i, s->GetType(), partie.TakeBuffer()});
            }
        ++t;
    }
    // With no page text, nothing at all follows the end marker.
    if (suites.empty()) return;
    ar << kMarqueurSuites;
    ar.WriteCount(suites.size());
    for (const Suite& s : suites) {
        ar << s.tableau << s.index << s.type << static_cast<std::uint32_t>(s.octets.size());
        ar.Write(s.octets.data(), s.octets.size());
    }
}

// False when the records are damaged: the studies, read before the end marker, are kept whole; the page texts
// past the damage are left out, and so is a text naming a row its page does not have.
bool lireSuites(CArchive& ar, std::initializer_list<CSimulationArray*> tableaux) {
    // Bytes after the end marker that are not these records are left alone, as before they existed.
    if (ar.BytesLeft() == 0) return true;
    // The marker is compared in its written form, made by the same archive operator, so the
    // comparison includes whatever the archive puts around a string.
    std::vector<std::uint8_t> marqueur;
    {
        CArchive ecrit;
        ecrit << kMarqueurSuites;
        marqueur = ecrit.TakeBuffer();
    }
    // At most the marker's length is read. Bytes that differ are not these records and count as no
    // damage; bytes that agree but stop early are a truncated marker.
    std::vector<std::uint8_t> debut(std::min<std::size_t>(ar.BytesLeft(), marqueur.size()));
    ar.Read(debut.data(), debut.size());
    if (!std::equal(debut.begin(), debut.end(), marqueur.begin())) return true;
    // The marker itself cut short.
    if (debut.size() < marqueur.size()) return false;
    bool bornes = true;
    try {
        // 16 bytes is the least a record can take: its array, index, type and size, four bytes
        // each.
        const std::uint32_t n = ar.ReadCount(16);
        for (std::uint32_t k = 0; k < n; ++k) {
            std::int32_t t = 0, index = 0, type = 0;
            std::uint32_t taille = 0;
            ar >> t >> index >> type >> taille;
            // Tested before the vector is allocated, so a damaged size cannot ask for more memory
            // than the file has bytes.
            if (taille > ar.BytesLeft()) return false;
            std::vector<std::uint8_t> octets(taille);
            ar.Read(octets.data(), taille);
            // The part's bytes have been consumed by now, so skipping a record leaves the archive
            // at the start of the next one.
            if (t < 0 || t >= static_cast<std::int32_t>(tableaux.size())) continue;
            CSimulation* s = tableaux.begin()[t]->GetAt(index);
            if (!s || s->GetType() != type) continue;
            CArchive partie(std::move(octets));
            partie.SetFileName(ar.GetFileName());
            s->SerializeTextesPage(partie);
            // The call stands left of && so that it runs for each study, even after an earlier one
            // returned false.
            bornes = s->BorneTextesPage() && bornes;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return bornes;
}

// An older version left studies without an id (-1), their graphs naming them by -1: any study without an id then
// answers to the graph, and once a page gives its study an id the graph has lost it and another study fills it.
// Each study a graph names by -1 (of the graph's type, current or memorised) gets an id at reading, and the graph
// names it by that id.
void identifierEtudesAnciennes(CDispatchGraphe& graphes, CSimulationArray& courantes, CSimulationArray& memorisees) {
    // One id per type, shared by the graphs and studies of that type. If a current and a memorised
    // study both lack an id and NewID gives 12, both become 12 and so does the graph's -1. A
    // second graph of the type finds no study left without an id, but still gets 12 from this map.
    std::map<int, int> idsParType;
    for (int g = 0; g < graphes.GetSize(); ++g) {
        CDataGraphe& graphe = *graphes.GetAt(g);
        const auto sansId = std::find(graphe.m_simulations.begin(), graphe.m_simulations.end(), -1);
        if (sansId == graphe.m_simulations.end()) continue;
        const int type = graphe.m_typeSimulation;
        for (CSimulationArray* tableau : {&courantes, &memorisees})
            for (int i = 0; i < tableau->GetSize(); ++i) {
                CSimulation& s = *tableau->GetAt(i);
                if (s.GetType() != type || s.GetID() >= 0) continue;
                if (!idsParType.count(type)) idsParType[type] = courantes.NewID();
                s.SetID(idsParType[type]);
            }
        // No entry means that no study of the type lacked an id: the graph keeps its -1.
        if (const auto it = idsParType.find(type); it != idsParType.end()) *sansId = it->second;
    }
}

// These values are written in the file after each embedded item's name: 0 when the bytes are in a
// storage of the compound file, 1 when they follow in the archive itself.
enum : std::int32_t { kItemDansStockage = 0, kItemDansArchive = 1 };
constexpr std::size_t kMaxNomItem = 31;

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c) {
    // The product is formed in 64 bits, so it cannot overflow. Half of c is added to the absolute
    // value and the sign put back afterwards: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3. c must be
    // positive.
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) + c / 2) / c;
    return static_cast<int>(p < 0 ? -q : q);
}

// Passing both ends makes names of different lengths unequal, so a prefix does not match. The
// casts are needed because tolower is undefined for negative char values, which UTF-8 bytes can
// be.
bool egauxSansCasse(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Counts the bytes that start a character: "été" takes five bytes but counts as three.
std::size_t nbCaracteres(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The rules of storage names in a compound file, where "Contents" is the document's own stream.
bool nomItemValide(const std::string& nom, const std::vector<CompoundItem>& autres) {
    const std::size_t n = nbCaracteres(nom);
    if (n == 0 || n > kMaxNomItem) return false;
    if (nom.find_first_of("/\\:!") != std::string::npos) return false;
    if (std::any_of(nom.begin(), nom.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    if (egauxSansCasse(nom, "Contents")) return false;
    // Case is ignored here because loadItems and RemoveEmbeddedItem also look names up without
    // case: two names differing only by case could not be told apart.
    return std::none_of(autres.begin(), autres.end(),
                        [&](const CompoundItem& item) { return egauxSansCasse(item.name, nom); });
}

// Serves as test and cast in one: null means that the object is not a graph frame. The object
// itself must not be null.
CDrawGraphe* asFrame(const std::unique_ptr<CDrawObj>& object) {
    return object->IsKindOf(RUNTIME_CLASS(CDrawGraphe)) ? static_cast<CDrawGraphe*>(object.get()) : nullptr;
}

CRect normalised(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

} // namespace

// What a file holds while it is being read; if reading throws, it is dropped and the document has
// not been touched. The defaults are what a file older than version 2 ends up with: one page, no
// embedded items, and no warning about an end marker that it never had.
struct CMolvariaDoc::Contenu {
    std::int32_t objectID = 0, studyCode = 0;
    COLORREF papier = 0;
    ObjectList objects;
    CDispatchGraphe graphes;
    CDataTableur tableur{0};
    std::string texte;
    std::vector<std::string> liste1, liste2;
    std::array<int, kNbIndexSimulation> indexes{};
    CSimulationArray simulations, memorisees, simulations3D;
    CCristal cristal;
    std::int32_t pageCount = 1, currentPage = 1;
    std::vector<CompoundItem> items;
    bool marqueurReconnu = true;
};

CMolvariaDoc::CMolvariaDoc(PrinterPageSource printer)
    : m_printer(std::move(printer)), m_cristal(std::make_unique<CCristal>()),
      m_vuesEleve(std::make_unique<CVuesEleve>()), m_tableur(std::make_unique<CDataTableur>(1)) {
    m_indexes.fill(-1);
    SetPageSizeFromPrinter();
    GetProfile().WriteInt(kUtil, "page", 0);
}

CDataGraphe* CMolvariaDoc::GetGrapheAffiche(int index) {
    return m_vuesEleve->GrapheAffiche(*this, index);
}

const std::string* CMolvariaDoc::GetTexteAffiche(const CDrawObj& objet) const {
    return m_vuesEleve->TexteLabel(*this, objet);
}

CDataTable* CMolvariaDoc::GetTable() {
    return m_tableur->GetAt(0);
}

const CDataTable* CMolvariaDoc::GetTable() const {
    return m_tableur->GetAt(0);
}

CMolvariaDoc::~CMolvariaDoc() {
    // The objects must still exist while the observers are asked to let go of them.
    deselectionne(m_observers, m_objects);
    // OnGrapheFrameDestroyed returns at once while this is set, so emptying the list neither
    // removes graphs one by one nor sends hints to the views.
    m_clearing = true;
    m_objects.clear();
    OublieIdentiteCollage(*this);
    // The handler given to the manager by registerUndo captures this document, so it must not stay
    // registered after the document is gone.
    if (CUndoManager* manager = GetUndoManager(); manager && manager->IsRegistered(GetUndoTarget()))
        manager->UnregisterTarget(GetUndoTarget());
}

void CMolvariaDoc::AddDrawView(CDrawView* view) {
    if (view && std::find(m_drawViews.begin(), m_drawViews.end(), view) == m_drawViews.end())
        m_drawViews.push_back(view);
}

void CMolvariaDoc::RemoveDrawView(CDrawView* view) {
    std::erase(m_drawViews, view);
}

// A null or already registered observer is ignored, so none is told twice of the same change.
void CMolvariaDoc::AddObserver(CDocObserver* observer) {
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CMolvariaDoc::RemoveObserver(CDocObserver* observer) {
    std::erase(m_observers, observer);
}

void CMolvariaDoc::UpdateAllViews(int hint, const CObject* hintObject) {
    // A view may register or unregister views while it reacts.
    const auto observers = m_observers;
    for (CDocObserver* observer : observers)
        observer->OnUpdate(hint, hintObject);
}

void CMolvariaDoc::beep() {
    if (m_frame) m_frame->WarningBeep();
}

// Registers the document as an undo target, with a handler that passes the manager's modified
// state to SetModifiedFlag, then drops the actions recorded so far. Without a manager it does
// nothing.
void CMolvariaDoc::registerUndo() {
    CUndoManager* manager = GetUndoManager();
    if (!manager) return;
    manager->RegisterTarget(GetUndoTarget(), kProfondeurAnnulation,
                            [this](UndoTarget, const CUndoNotification& notification) {
                                SetModifiedFlag(notification.modified);
                                return 0;
                            });
    manager->ClearActions(GetUndoTarget());
}

bool CMolvariaDoc::OnNewDocument() {
    // The actions go first: they refer to objects of the contents about to be deleted.
    registerUndo();
    DeleteContents();
    unbindFile();
    SetModifiedFlag(false);
    UpdateAllViews(kHintNouveau);
    return true;
}

bool CMolvariaDoc::OnOpenDocument(const std::string& path) {
    return openDocument(path, true);
}

// Returns false without changing the open document when the file cannot be read. With announce
// false, as for the recovery copy, the file is bound without taking the in-use lock.
bool CMolvariaDoc::openDocument(const std::string& path, bool announce) {
    // Taken before the bytes are read: a change made while they are read shows at the next save.
    const std::string signature = FileSignature(path);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const CFileException& e) {
        ShowMessage(e.Message(), MessageKind::error);
        return false;
    }
    if (!loadBytes(bytes, path)) return false;
    // "/travaux/essai" gives the folder "/travaux"; a bare file name gives an empty folder.
    const auto slash = path.find_last_of('/');
    m_folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const bool heldElsewhere = bindToFile(path, signature, bytes, announce);
    // loadBytes leaves the flag set; a document just read from its file counts as unmodified.
    SetModifiedFlag(false);
    UpdateAllViews(kHintOuverture);
    // Outside start-up the file's study page is shown once every page holds the study read: shown while reading,
    // the change of page had the pages store the previous document's studies into this one.
    if (GetProfile().GetInt(kUtil, "ininit", 1) == 0 && m_frame) m_frame->ShowStudyPage(m_studyCode);
    if (heldElsewhere) ShowMessage(MessageOuvertAilleurs(GetTitle()), MessageKind::warning);
    return true;
}

std::string CMolvariaDoc::MessageLecture(const std::string& path) {
    return path.empty() ? std::string(kMessageLecture) : std::string(kMessageLecture) + " « " + path + " »";
}

std::string CMolvariaDoc::QuestionModifieSurDisque(const std::string& fileName) {
    return "Le fichier « " + fileName +
           " » a été modifié sur le disque depuis que ce document l'a ouvert ou enregistré, peut-être par un "
           "autre programme.\nLe remplacer par ce document ? Ce qui y a été enregistré entre-temps sera perdu.";
}

std::string CMolvariaDoc::MessageOuvertAilleurs(const std::string& fileName) {
    return "Le fichier « " + fileName +
           " » est déjà ouvert dans un autre programme.\nSi les deux l'enregistrent, le dernier enregistrement "
           "remplace l'autre : Molvaria demandera avant de remplacer le fichier s'il a été modifié entre-temps.";
}

bool CMolvariaDoc::loadBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
    // Without the library that reads compound files nothing of the file can be read: the open document
    // stays as it is, and the message says why.
    if (IsCompoundFile(bytes)) {
        try {
            LoadCompoundFileLibrary(path);
        } catch (const CFileException& e) {
            ShowMessage(MessageLecture(path) + "\n" + e.Message(), MessageKind::error);
            return false;
        }
    }
    // Read whole before anything of the open document changes: a file that cannot be read leaves it as it was.
    std::unique_ptr<Contenu> contenu;
    try {
        const DocumentFileContents contents = ParseDocumentFile(bytes, path);
        CArchive ar(std::span<const std::uint8_t>(contents.archive));
        ar.SetFileName(path);
        // Points into contents, which ends with this try block, hence the reset below on success
        // and on failure alike. It is null for a bare archive, where loadItems then refuses an
        // item said to be in a storage.
        m_storagesIn = contents.compound ? &contents.items : nullptr;
        contenu = readContents(ar);
    } catch (const std::exception&) {
        contenu.reset();
    }
    m_storagesIn = nullptr;
    if (!contenu) {
        ShowMessage(MessageLecture(path), MessageKind::error);
        return false;
    }
    registerUndo();
    DeleteContents();
    SetModifiedFlag(true);
    adopt(*contenu);
    return true;
}

namespace {

// FNV-1a: tells whether a file's bytes are still those the document read or wrote.
std::uint64_t digest(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Different spellings of a path, or links, can lead to one file, which equivalent recognises. A
// path that does not exist yet gives an error and so counts as another file.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

// Remembers the state of the file that HasChangedOnDisk compares with later. The caller supplies
// the signature because the right moment to take it differs: before reading when opening, after
// writing when saving. The result is true only when the lock finds the file open elsewhere.
bool CMolvariaDoc::bindToFile(const std::string& path, const std::string& signature,
                              std::span<const std::uint8_t> bytes, bool announce) {
    setPathName(path);
    m_diskSignature = signature;
    m_diskDigest = digest(bytes);
    if (!m_fileLocking || !announce) {
        m_fileLock.Release();
        return false;
    }
    return m_fileLock.Take(path) == FileInUseLock::State::openElsewhere;
}

// With name and signature empty, HasChangedOnDisk answers false and GetTitle gives the title of a
// new document.
void CMolvariaDoc::unbindFile() {
    setPathName({});
    m_diskSignature.clear();
    m_diskDigest = 0;
    m_fileLock.Release();
}

void CMolvariaDoc::SetFileLocking(bool on) {
    m_fileLocking = on;
    if (!on) m_fileLock.Release();
}

bool CMolvariaDoc::HasChangedOnDisk() const {
    if (m_pathName.empty() || m_diskSignature.empty()) return false;
    const std::string now = FileSignature(m_pathName);
    // A file removed since is no one's work lost; one merely touched or copied back holds the same bytes.
    if (now.empty() || now == m_diskSignature) return false;
    try {
        // The file is read and digested only when its signature differs, which spares the reading
        // in the usual case.
        return digest(ReadFileBytes(m_pathName)) != m_diskDigest;
    } catch (const std::exception&) {
        // A file that is there but cannot be read counts as changed, so that the user is asked
        // before it is replaced.
        return true;
    }
}

bool CMolvariaDoc::OnSaveDocument(const std::string& path) {
    // Asked before anything changes: "Annuler" keeps the undo history as well as the file.
    if (sameFile(path, m_pathName) && HasChangedOnDisk() &&
        ShowMessage(QuestionModifieSurDisque(GetTitle()), MessageKind::questionReplace) != MessageAnswer::yes)
        return false;
    // Sent before Serialize, so that whatever the observers put into the document in response is
    // still saved.
    UpdateAllViews(kHintAvantSauvegarde);
    if (CUndoManager* manager = GetUndoManager()) manager->ClearActions(GetUndoTarget());
    std::vector<std::uint8_t> bytes;
    try {
        std::vector<CompoundItem> storages;
        CArchive ar;
        ar.SetFileName(path);
        // While this is set, storeItems sends the items' bytes to the list and writes just their
        // names to the archive. The list is local to this block, so the pointer is cleared on the
        // normal path and in the handler.
        m_storagesOut = &storages;
        Serialize(ar);
        m_storagesOut = nullptr;
        // An error raised while building the file is given the path here, then rethrown as the
        // same object for the outer handler to report.
        try {
            bytes = BuildCompoundFile(ar.Buffer(), storages);
        } catch (CFileException& e) {
            e.m_fileName = path;
            throw;
        }
        WriteFileAtomic(path, bytes);
    } catch (const std::exception& e) {
        m_storagesOut = nullptr;
        ShowMessage(MessageEcriture(e), MessageKind::error);
        return false;
    }
    // Signature and digest now describe what was just written, so the next save does not mistake
    // this one for another program's change.
    bindToFile(path, FileSignature(path), bytes, true);
    SetModifiedFlag(false);
    return true;
}

std::string CMolvariaDoc::MessageEcriture(const std::exception& e) {
    // A file error carries its reason (disk full, access refused…); anything else has only the general text.
    if (const auto* fileError = dynamic_cast<const CFileException*>(&e))
        return std::string(kMessageEcriture) + "\n" + fileError->Message();
    return kMessageEcriture;
}

void CMolvariaDoc::setPathName(const std::string& path) {
    m_pathName = path;
    if (m_frame) m_frame->UpdateFrameTitle();
}

std::string CMolvariaDoc::GetTitle() const {
    if (m_pathName.empty()) return kTitreNouveau;
    // For a name without a slash, npos + 1 wraps to 0 and the whole name is returned.
    return m_pathName.substr(m_pathName.find_last_of('/') + 1);
}

// Empties the contents but leaves the file binding, the undo actions and the modified flag alone;
// OnNewDocument and loadBytes deal with those around this call.
void CMolvariaDoc::DeleteContents() {
    m_mapMode = kMapModeAnisotrope;
    m_couleurPapier = RGB(255, 255, 255);
    SetPageSizeFromPrinter();
    deselectionne(m_observers, m_objects);
    m_clearing = true;
    m_objects.clear();
    m_clearing = false;
    // What the clipboard holds from the former contents comes from another document now.
    RenouvelleIdentiteCollage(*this);
    m_vuesEleve->Vider();
    m_graphes.Reset();
    m_tableur->Reset(1);
    m_texte.clear();
    m_listeTextes1.clear();
    m_listeTextes2.clear();
    m_simulations.RemoveAll(true);
    m_simulationsMemorisees.RemoveAll(true);
    m_simulations3D.RemoveAll(true);
    // -1 means that a kind has no current simulation.
    m_indexes.fill(-1);
    *m_cristal = CCristal();
    m_studyCode = 0;
    m_items.clear();
    OublierDernierTraceDosage();
    GetProfile().WriteInt(kUtil, "page", 0);
    // Sent last, when the views can read the emptied contents without meeting half of the old
    // ones.
    UpdateAllViews(kHintEffacement);
}

int CMolvariaDoc::SetCurrentStudyCode(int code) {
    const int previous = m_studyCode;
    m_studyCode = code;
    UpdateAllViews(kHintEtude);
    return previous;
}

// When reading, an exception from readContents leaves before adopt is entered, so the members keep
// their values.
void CMolvariaDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        store(ar);
    else
        adopt(*readContents(ar));
}

// The order of these writes is the file's layout: readContents must read the same items in the
// same order, and a change here needs its counterpart there.
void CMolvariaDoc::store(CArchive& ar) {
    m_header.Serialize(ar);
    ar << std::int32_t{kVersion} << std::int32_t{m_objectID} << std::int32_t{m_studyCode} << m_couleurPapier;
    ar.WriteCount(m_objects.size());
    for (const auto& object : m_objects)
        ar.WriteObject(object.get());
    m_graphes.Serialize(ar);
    m_tableur->Serialize(ar);
    ar << m_texte;
    ar.WriteStringList(m_listeTextes1);
    ar.WriteStringList(m_listeTextes2);
    for (IndexSimulation slot : kOrdreArchive)
        ar << std::int32_t{m_indexes[slot]};
    m_simulations.Serialize(ar);
    m_simulationsMemorisees.Serialize(ar);
    m_simulations3D.Serialize(ar);
    m_cristal->Serialize(ar);
    ar << std::int32_t{m_pageCount} << std::int32_t{m_currentPage};
    storeItems(ar);
    ar << kMarqueurFin;
    // The place in this list is the array number stored in each record (0 current, 1 memorised, 2
    // 3D page), so the list given to lireSuites must have the same order.
    ecrireSuites(ar, {&m_simulations, &m_simulationsMemorisees, &m_simulations3D});
}

// Everything is read into new objects, taken over only once the whole archive has been read.
std::unique_ptr<CMolvariaDoc::Contenu> CMolvariaDoc::readContents(CArchive& ar) const {
    auto c = std::make_unique<Contenu>();
    CHeader header;
    header.Serialize(ar);
    std::int32_t version = 0;
    ar >> version >> c->objectID >> c->studyCode >> c->papier;
    // A file with a higher version number is read by the layout known here; if that goes astray
    // without throwing, the end marker does not match and adopt shows a warning.
    version = std::min<std::int32_t>(version, kVersion);

    const std::uint32_t nbObjects = ar.ReadCount(2); // an object reference takes at least its tag
    c->objects.reserve(nbObjects);
    // An empty reference is left out, so the list may end up shorter than the count, but it holds
    // no null pointers, which the loops over the objects rely on.
    for (std::uint32_t i = 0; i < nbObjects; ++i)
        if (auto object = ar.ReadObjectAs<CDrawObj>()) c->objects.push_back(std::move(object));

    c->graphes.Serialize(ar);
    c->tableur.Serialize(ar);
    ar >> c->texte;
    c->liste1 = ar.ReadStringList();
    c->liste2 = ar.ReadStringList();
    for (IndexSimulation slot : kOrdreArchive) {
        std::int32_t index = 0;
        ar >> index;
        c->indexes[slot] = index;
    }
    c->simulations.Serialize(ar);
    c->memorisees.Serialize(ar);
    c->simulations3D.Serialize(ar);
    c->cristal.Serialize(ar);

    // Needs the graphs and both arrays complete, and runs before the document takes them over.
    identifierEtudesAnciennes(c->graphes, c->simulations, c->memorisees);

    if (version >= 2) {
        ar >> c->pageCount >> c->currentPage;
        // Too many pages reject the file, while low or inconsistent values are repaired: a count
        // of 0 becomes 1, and current page 7 of 3 becomes 3. The count is raised first because
        // clamp requires its lower bound not to exceed its upper one.
        if (c->pageCount > kMaxPages) ar.Fail(CArchiveException::Cause::badLength, "nombre de pages");
        c->pageCount = std::max(c->pageCount, 1);
        c->currentPage = std::clamp(c->currentPage, 1, c->pageCount);
        c->items = loadItems(ar);
        // A wrong marker does not reject the file: the page texts are not looked for, and the
        // warning is left to adopt.
        c->marqueurReconnu = ar.ReadString() == kMarqueurFin;
        if (c->marqueurReconnu)
            c->marqueurReconnu = lireSuites(ar, {&c->simulations, &c->memorisees, &c->simulations3D});
    }
    return c;
}

// Moves the parts out of c, which must not be used as a document's contents afterwards.
void CMolvariaDoc::adopt(Contenu& c) {
    m_objectID = c.objectID;
    m_studyCode = c.studyCode;
    m_couleurPapier = c.papier;
    deselectionne(m_observers, m_objects);
    // The assignment below frees the former objects, so the same guard is needed as when the list
    // is cleared.
    m_clearing = true;
    m_objects = std::move(c.objects);
    m_clearing = false;
    // Objects read from an archive have not passed through AddObject, so their link to the
    // document is set here; their page stays the one they were read with.
    for (const auto& object : m_objects)
        object->m_document = this;
    m_graphes.m_graphes = std::move(c.graphes.m_graphes);
    m_graphes.m_modifie = 1;
    *m_tableur = std::move(c.tableur);
    // GetTable reads position 0, so a file without any table is given one.
    if (m_tableur->GetSize() == 0) m_tableur->Reset(1);
    m_texte = std::move(c.texte);
    m_listeTextes1 = std::move(c.liste1);
    m_listeTextes2 = std::move(c.liste2);
    m_indexes = c.indexes;
    m_simulations = std::move(c.simulations);
    m_simulationsMemorisees = std::move(c.memorisees);
    m_simulations3D = std::move(c.simulations3D);
    // Reads the indexes, the current simulations and the 3D page's copy, so it has to come after
    // all three have been taken over.
    suivreSimulations3D();
    *m_cristal = c.cristal;
    m_pageCount = c.pageCount;
    m_currentPage = c.currentPage;
    m_items = std::move(c.items);

    if (!c.marqueurReconnu) ShowMessage(kMessageInterpretation, MessageKind::warning);
    Profile& profile = GetProfile();
    profile.WriteInt(kUtil, "page", m_studyCode);
}

// The form depends on the target: for a compound file the archive gets the name and a 0, and the
// bytes go to the storages; for the recovery copy it gets the name, a 1, the size and the bytes.
void CMolvariaDoc::storeItems(CArchive& ar) const {
    ar.WriteCount(m_items.size());
    for (const auto& item : m_items) {
        ar << item.name;
        if (m_storagesOut) {
            ar << std::int32_t{kItemDansStockage};
            m_storagesOut->push_back(item);
        } else {
            ar << std::int32_t{kItemDansArchive} << static_cast<std::uint32_t>(item.bytes.size());
            ar.Write(item.bytes.data(), item.bytes.size());
        }
    }
}

std::vector<CompoundItem> CMolvariaDoc::loadItems(CArchive& ar) const {
    const std::uint32_t count = ar.ReadCount(5); // a name of one byte at least and the place
    std::vector<CompoundItem> items;
    for (std::uint32_t i = 0; i < count; ++i) {
        CompoundItem item;
        ar >> item.name;
        // Checked against the items read so far, so a name repeated within the file is refused as
        // well.
        if (!nomItemValide(item.name, items)) ar.Fail(CArchiveException::Cause::generic, "élément incorporé");
        std::int32_t place = 0;
        ar >> place;
        if (place == kItemDansArchive) {
            std::uint32_t size = 0;
            ar >> size;
            if (size > ar.BytesLeft()) ar.Fail(CArchiveException::Cause::endOfFile);
            item.bytes.resize(size);
            ar.Read(item.bytes.data(), size);
        } else if (place == kItemDansStockage && m_storagesIn) {
            // The storage is found by name without regard to case; if it is absent, the whole
            // reading fails instead of giving an empty item.
            const auto it =
                std::find_if(m_storagesIn->begin(), m_storagesIn->end(),
                             [&](const CompoundItem& s) { return egauxSansCasse(s.name, item.name); });
            if (it == m_storagesIn->end()) ar.Fail(CArchiveException::Cause::badIndex, item.name);
            item.bytes = it->bytes;
        } else {
            ar.Fail(CArchiveException::Cause::badIndex, item.name);
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool CMolvariaDoc::HasRecoveryFile() const {
    std::error_code ec;
    return !m_recoveryPath.empty() && std::filesystem::is_regular_file(m_recoveryPath, ec);
}

// Forgetting the last bytes and signature makes the next SaveRecoveryFile write the file, even if
// the document has not changed.
void CMolvariaDoc::SetRecoveryPath(const std::string& path) {
    m_recoveryPath = path;
    m_recoveryBytes.clear();
    m_recoverySignature.clear();
}

bool CMolvariaDoc::SaveRecoveryFile() {
    if (m_recoveryPath.empty()) return false;
    UpdateAllViews(kHintAvantSauvegarde);
    try {
        CArchive ar;
        ar.SetFileName(m_recoveryPath);
        Serialize(ar);
        // Writing is skipped only when the contents equal the last copy and the file still has the
        // signature taken after that copy was written; a copy removed or replaced meanwhile is
        // therefore written again.
        if (!m_recoverySignature.empty() && ar.Buffer() == m_recoveryBytes &&
            FileSignature(m_recoveryPath) == m_recoverySignature) {
            // The same work may belong to a document saved under another name since.
            RecordRecoveryDocument(m_recoveryPath, m_pathName.empty() ? GetTitle() : m_pathName);
            return true;
        }
        // Cleared before writing: if the write fails, no signature is left and the next call
        // cannot take the skip above.
        m_recoverySignature.clear();
        WriteFileAtomic(m_recoveryPath, ar.Buffer());
        m_recoveryBytes = ar.TakeBuffer();
        m_recoverySignature = FileSignature(m_recoveryPath);
    } catch (const std::exception& e) {
        ShowMessage(MessageEcriture(e), MessageKind::error);
        return false;
    }
    // Whose work the copy holds, for a start that finds it left behind by a run that did not end.
    RecordRecoveryDocument(m_recoveryPath, m_pathName.empty() ? GetTitle() : m_pathName);
    return true;
}

bool CMolvariaDoc::OpenRecoveryFile() {
    if (m_recoveryPath.empty() || !openDocument(m_recoveryPath, false)) return false;
    // The recovered work belongs to no file yet: saving it asks for a name, and the next automatic copy
    // cannot overwrite what the user keeps.
    unbindFile();
    // openDocument cleared the flag, but the recovered work is not yet saved in any file of the
    // user's.
    SetModifiedFlag(true);
    return true;
}

// The list takes ownership and the returned pointer is for use only. The object goes to the
// current page and on top of the others; while the application is loading, this does not mark the
// document as modified.
CDrawObj* CMolvariaDoc::AddObject(std::unique_ptr<CDrawObj> object) {
    if (!object) return nullptr;
    object->m_document = this;
    object->m_page = m_currentPage;
    m_objects.push_back(std::move(object));
    if (!IsAppLoading()) SetModifiedFlag();
    return m_objects.back().get();
}

// Ownership passes to the caller, and ignoring the result destroys the object. The observers are
// told while removed still holds it, so the reference they receive is valid.
std::unique_ptr<CDrawObj> CMolvariaDoc::RemoveObject(CDrawObj* object) {
    std::unique_ptr<CDrawObj> removed;
    const auto it =
        std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o.get() == object; });
    if (it != m_objects.end()) {
        removed = std::move(*it);
        m_objects.erase(it);
    }
    SetModifiedFlag();
    if (object) {
        const auto observers = m_observers;
        for (CDocObserver* observer : observers)
            observer->RemoveFromSelection(*object);
    }
    return removed;
}

// Unlike AddObject, this keeps the object's own page. An index past the end appends: 9 in a list
// of four becomes 4.
CDrawObj* CMolvariaDoc::InsertObject(std::size_t index, std::unique_ptr<CDrawObj> object) {
    if (!object) return nullptr;
    object->m_document = this;
    index = std::min(index, m_objects.size());
    CDrawObj* const inserted = object.get();
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    SetModifiedFlag();
    return inserted;
}

void CMolvariaDoc::MoveObjectBefore(const CDrawObj* object, const CDrawObj* before) {
    if (object == before) return;
    const auto find = [&](const CDrawObj* o) {
        return std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& p) { return p.get() == o; });
    };
    const auto it = find(object);
    if (it == m_objects.end()) return;
    std::unique_ptr<CDrawObj> moved = std::move(*it);
    m_objects.erase(it);
    // The target is looked up after the erase, which invalidates earlier iterators. A null or
    // unknown target gives the end of the list, which is the top of the drawing.
    m_objects.insert(before ? find(before) : m_objects.end(), std::move(moved));
    SetModifiedFlag();
}

// Searched from the end because later objects are drawn over earlier ones: the topmost object of
// the current page wins.
CDrawObj* CMolvariaDoc::ObjectAt(CPoint point) const {
    const CRect pixel(point.x, point.y, point.x + 1, point.y + 1);
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->m_page == m_currentPage && (*it)->Intersects(pixel)) return it->get();
    return nullptr;
}

CDrawObj* CMolvariaDoc::GetNextObject(const CDrawObj* object) const {
    const int position = FindPositionInList(m_objects, object);
    // The position is taken as counted from 1, with 0 for an object not in the list; used directly
    // as an index it therefore designates the following object.
    if (position == 0 || position >= static_cast<int>(m_objects.size())) return nullptr;
    return m_objects[static_cast<std::size_t>(position)].get();
}

void CMolvariaDoc::RemoveObjectsOfOwner(int linkId) {
    // -1 marks an object without a link, so a negative id must not be allowed to match.
    if (linkId < 0) return;
    // Going backwards, a removal shifts only objects already visited.
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        CDrawObj* object = m_objects[i].get();
        if (object->m_linkId != linkId) continue;
        object->m_linkId = -1;
        RemoveObject(object);
    }
}

CDrawObj* CMolvariaDoc::FindObjectByOwner(int linkId) const {
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->m_linkId == linkId) return it->get();
    return nullptr;
}

void CMolvariaDoc::MoveObjectsOfOwner(CDrawView* view, int ownerGraphId, CPoint offset) {
    // -1 marks the free objects, which no frame carries.
    if (ownerGraphId < 0) return;
    for (const auto& object : m_objects) {
        if (object->m_ownerGraphId != ownerGraphId) continue;
        // A copy is shifted and handed to MoveTo, so the object still has its old position when
        // the move begins.
        CRect position = object->m_position;
        position.OffsetRect(offset.x, offset.y);
        object->MoveTo(position, view);
    }
}

// The counter is stored in the file, so numbering continues after reopening; past kMaxObjectID it
// starts again at 0.
int CMolvariaDoc::NewObjectID() {
    if (m_objectID >= kMaxObjectID)
        m_objectID = 0;
    else
        ++m_objectID;
    return m_objectID;
}

void CMolvariaDoc::DrawCurrentPage(Graphics& graphics, CDrawView* view, int flag, bool printing) {
    DrawPageObjects(graphics, view, flag, m_currentPage, printing);
}

// List order is drawing order, from back to front. Selection marks appear only in the active view,
// and not in print.
void CMolvariaDoc::DrawPageObjects(Graphics& graphics, CDrawView* view, int flag, int page, bool printing) {
    for (const auto& object : m_objects) {
        if (object->m_page != page) continue;
        if (CDrawGraphe* frame = asFrame(object))
            frame->DrawGraphe(graphics, view, flag);
        else
            object->Draw(graphics);
        if (view && !printing && view->IsActiveView() && view->IsSelected(*object))
            object->DrawTracker(graphics, 1);
    }
}

void CMolvariaDoc::SetPageCount(int count) {
    if (count < 1) return;
    m_pageCount = count;
    // Keeps the current page in range: on page 5, a reduction to 3 pages leads to page 3.
    m_currentPage = std::min(m_currentPage, m_pageCount);
}

void CMolvariaDoc::NextPage() {
    if (m_currentPage < m_pageCount) {
        ++m_currentPage;
        UpdateAllViews(kHintPage);
    } else {
        beep();
    }
}

void CMolvariaDoc::PreviousPage() {
    if (m_currentPage > 1) {
        --m_currentPage;
        UpdateAllViews(kHintPage);
    } else {
        beep();
    }
}

// A page out of range is ignored silently, whereas NextPage and PreviousPage beep at the ends.
void CMolvariaDoc::GoToPage(int page) {
    if (page < 1 || page > m_pageCount) return;
    m_currentPage = page;
    UpdateAllViews(kHintPage);
}

void CMolvariaDoc::SetPrinterPageSource(PrinterPageSource printer) {
    m_printer = std::move(printer);
    SetPageSizeFromPrinter();
}

// Falls back to the letter size when there is no source, no answer or a size that is not positive.
// A page of 210 by 297 mm becomes 827 by 1169, since 1000/254 is the number of hundredths of an
// inch in a millimetre.
CSize CMolvariaDoc::printerPageSize() const {
    CSize size(kLargeurSansImprimante, kHauteurSansImprimante);
    if (m_printer) {
        // Sizes in millimetres become 1/100 inch.
        if (const std::optional<CSize> mm = m_printer(); mm && mm->cx > 0 && mm->cy > 0)
            size = CSize(mulDiv(mm->cx, 1000, 254), mulDiv(mm->cy, 1000, 254));
    }
    return size;
}

// Delays asking the printer until a size is first needed. From then on m_pageSizeRead makes
// SetPageSizeFromPrinter read at once and tell the observers.
void CMolvariaDoc::assurePageSize() const {
    m_pageSizeRead = true;
    if (!m_pageSizePending) return;
    m_pageSizePending = false;
    // Nobody has been given a size yet: there is no view to tell.
    const CSize size = printerPageSize();
    m_pageWidth = size.cx;
    m_pageHeight = size.cy;
}

int CMolvariaDoc::GetPageWidth() const {
    assurePageSize();
    return m_pageWidth;
}

int CMolvariaDoc::GetPageHeight() const {
    assurePageSize();
    return m_pageHeight;
}

void CMolvariaDoc::SetPageSizeFromPrinter() {
    // As long as no size has been requested, the reading is only noted as pending.
    if (!m_pageSizeRead) {
        m_pageSizePending = true;
        return;
    }
    const CSize size = printerPageSize();
    // An unchanged size is not announced, which spares the observers a needless update.
    if (size.cx == m_pageWidth && size.cy == m_pageHeight) return;
    m_pageWidth = size.cx;
    m_pageHeight = size.cy;
    const auto observers = m_observers;
    for (CDocObserver* observer : observers)
        observer->SetTaillePage(size.cx, size.cy);
}

int CMolvariaDoc::CountGrapheFrames() const {
    return static_cast<int>(std::count_if(m_objects.begin(), m_objects.end(),
                                          [](const auto& o) { return asFrame(o) != nullptr; }));
}

// Keeps the first n frames in list order and removes the others, leaving the other kinds of
// objects in place; a negative n counts as 0. The index does not advance after a removal, because
// the next object has moved into the freed place.
void CMolvariaDoc::TruncateGrapheFrames(int n) {
    n = std::max(n, 0);
    int kept = 0;
    for (std::size_t i = 0; i < m_objects.size();) {
        CDrawGraphe* frame = asFrame(m_objects[i]);
        if (!frame || kept < n) {
            if (frame) ++kept;
            ++i;
            continue;
        }
        // The frame takes its own graph with it, once.
        RemoveObject(frame);
    }
}

// n counts frames only, from 0: in a list of text, frame, text, frame, n = 1 is the fourth object.
// A rank that does not exist moves nothing.
void CMolvariaDoc::MoveGrapheFrame(int n, const CRect& position) {
    int rank = 0;
    for (const auto& object : m_objects) {
        CDrawGraphe* frame = asFrame(object);
        if (!frame) continue;
        if (rank++ == n) {
            frame->MoveTo(position, nullptr);
            return;
        }
    }
}

int CMolvariaDoc::GetGrapheIdAt(CPoint point) const {
    int id = -1;
    for (const auto& object : m_objects) {
        const CDrawGraphe* frame = asFrame(object);
        if (!frame) continue;
        // Sides are put in order first, since the test below fails for a rectangle whose left
        // exceeds its right. Points on the border do not count as inside, and where frames overlap
        // the last one found wins.
        const CRect r = normalised(frame->m_position);
        if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom)
            id = frame->m_grapheNumber;
    }
    return id;
}

CDrawGraphe* CMolvariaDoc::FindGraphe(int grapheNumber) const {
    for (const auto& object : m_objects)
        if (CDrawGraphe* frame = asFrame(object); frame && frame->m_grapheNumber == grapheNumber)
            return frame;
    return nullptr;
}

// Goes through the whole list, because several frames may show the same graph.
void CMolvariaDoc::SetGrapheActive(int grapheNumber, bool actif) {
    for (const auto& object : m_objects)
        if (CDrawGraphe* frame = asFrame(object); frame && frame->m_grapheNumber == grapheNumber)
            frame->SetActif(actif);
}

int CMolvariaDoc::GetMaxGrapheNumber() const {
    // Starting from -1 makes the result plus one a free number even when there is no graph.
    int maximum = -1;
    for (const auto& graphe : m_graphes.m_graphes)
        maximum = std::max(maximum, graphe->m_numero);
    return maximum;
}

// The reference is to a member that the next call refills: a caller that keeps the names must copy
// them.
const std::vector<std::string>& CMolvariaDoc::GetGrapheNames() {
    m_nomsGraphes.clear();
    for (const auto& graphe : m_graphes.m_graphes)
        m_nomsGraphes.push_back(graphe->GetNom());
    return m_nomsGraphes;
}

CDataGraphe& CMolvariaDoc::AddGraphe(int number) {
    CDataGraphe& graphe = m_graphes.m_graphes.Add(std::make_unique<CDataGraphe>(number));
    m_graphes.m_modifie = 1;
    UpdateAllViews(kHintGrapheAjoute);
    return graphe;
}

// The graph is handed to the caller; ignoring the result, as OnGrapheFrameDestroyed does, destroys
// it.
std::unique_ptr<CDataGraphe> CMolvariaDoc::RemoveGraphe(int number) {
    std::unique_ptr<CDataGraphe> removed = m_graphes.m_graphes.Detach(m_graphes.FindGrapheIndex(number));
    m_graphes.m_modifie = 1;
    UpdateAllViews(kHintGrapheSupprime);
    return removed;
}

// A graph lives as long as one frame shows it: another frame with the same number keeps it.
void CMolvariaDoc::OnGrapheFrameDestroyed(const CDrawGraphe& frame) {
    if (m_clearing) return;
    for (const auto& object : m_objects)
        if (const CDrawGraphe* other = asFrame(object); other && other != &frame && other->m_grapheNumber == frame.m_grapheNumber)
            return;
    // The graph may already have been removed by itself; returning here avoids a second hint to
    // the views.
    if (m_graphes.FindGrapheIndex(frame.m_grapheNumber) < 0) return;
    RemoveGraphe(frame.m_grapheNumber);
}

// Gives the plotting methods at least graph 0 to fill; unlike AddGraphe, it sends no hint.
void CMolvariaDoc::EnsureGraphe() {
    if (m_graphes.GetSize() == 0) m_graphes.m_graphes.Add(std::make_unique<CDataGraphe>(0));
}

bool CMolvariaDoc::AddEmbeddedItem(CompoundItem item) {
    // The same rule is applied by loadItems, so a name accepted here does not make the saved file
    // unreadable.
    if (!nomItemValide(item.name, m_items)) return false;
    m_items.push_back(std::move(item));
    return true;
}

bool CMolvariaDoc::RemoveEmbeddedItem(const std::string& name) {
    return std::erase_if(m_items, [&](const CompoundItem& item) { return egauxSansCasse(item.name, name); }) > 0;
}
