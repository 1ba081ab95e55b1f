#pragma once

#include "core/calculator/GrapheConsole.h"
#include "core/drawing/DocObserver.h"
#include "core/drawing/DrawDocument.h"
#include "core/document/Header.h"
#include "core/drawing/UndoManager.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/GrapheDocument.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/FileIO.h"
#include "core/platform/Geometry.h"
#include "core/platform/Object.h"
#include "core/simulation/SimulationArray.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CCristal;
class CDataTable;
class CDataTableur;
class CDrawGraphe;
class CDrawObj;
class CDrawView;
class Graphics;
class CSimulation;
class CVuesEleve;
class matrice;

// The study kinds that the document hands over to its graphs, in the order of the hand-over table.
enum class KindSimulation : int {
    dosage,
    repartition,
    diagrammeEpH,
    pile,
    cinRedox,
    cinetique,
    mecanisme,
    equilibre,
    equilibres,
    calorimetrie,
    ellingham,
    binaire,
    spectro,
};
constexpr int kNbKindsSimulation = 13;
// The graph index that stands for every graph of the list.
constexpr int kTousGraphes = 100;

// The slots of the current-simulation indexes: the index, in the current-simulation array, of the current
// simulation of each study kind and of the 3D page.
enum IndexSimulation : int {
    kIndexDosage,
    kIndexRepartition,
    kIndexPotentielPH,
    kIndexPile,
    kIndexCinRedox,
    kIndexCinetique,
    kIndexMecanisme,
    kIndexEquilibre,
    kIndexEquilibres,
    kIndexEllingham,
    kIndexBinaire,
    kIndexSpectro,
    kIndexCalorimetrie,
    kIndexSimulation3D,
    kNbIndexSimulation
};

// The single document: everything a user's work consists of. It lives for the whole run and is cleared by New
// and Open. It owns the drawing objects of every page, the graphs, the spreadsheet workbook, the crystal
// study, a text and two lists of texts, the three simulation arrays with the current-simulation indexes,
// the page settings, the object-id counter and the embedded items.
//
// Files. A saved document is a compound file whose stream "Contents" holds the archive written by
// Serialize; the automatic save copy is the same archive in a plain file. Both open with OnOpenDocument.
// Embedded items are kept as opaque bytes. In the archive (after the current page) they are a count, then
// for each item its storage name (a text) and an int32 place: 0 when its bytes are the stream "Contents"
// of the storage of that name in the compound file, 1 when an uint32 length and the bytes follow in the
// archive itself (the plain save copy).
//
// Reading is all or nothing: a file whose contents cannot be read leaves the open document as it was (its
// contents, name, modified flag and undo history), with the message "Erreur dans la lecture des données dans
// le fichier spécifié"; a file that cannot be opened at all (missing, unreadable) likewise, with the file's
// own message.
//
// Two programs on one file: the document remembers what its file was when it read or wrote it, and a save
// over a file that another program changed since asks first. With file locking on (the running application's
// document), it tells other programs that it holds its file and says so when another one holds it too.
// Clearing (hints 2026, 2027, 2028) deletes the drawing objects and graphs: views drop what they point to.
class CMolvariaDoc : public CObject, public CDrawDocument, public GrapheConsole {
    DECLARE_DYNAMIC(CMolvariaDoc)
public:
    // The default printer's page in millimetres, or nothing without a printer.
    using PrinterPageSource = std::function<std::optional<CSize>()>;

    static constexpr int kVersion = 3;
    static constexpr const char* kMarqueurFin = "Serial_end";
    static constexpr int kMaxObjectID = 1999999999;
    static constexpr int kProfondeurAnnulation = 25;
    static constexpr int kMaxPages = 100000;
    static constexpr int kMapModeAnisotrope = 8;
    static constexpr const char* kMessageLecture =
        "Erreur dans la lecture des données dans le fichier spécifié";
    static constexpr const char* kMessageEcriture =
        "Erreur dans l'écriture des données sur le fichier spécifié";
    // The text shown when a document or the recovery copy cannot be written: kMessageEcriture, then the
    // file error's own text naming the reason when there is one.
    static std::string MessageEcriture(const std::exception& e);
    static constexpr const char* kMessageInterpretation = "Problème d'interprétation du contenu du fichier";
    // The reading message followed by the file's name, so that the user knows which file failed.
    static std::string MessageLecture(const std::string& path);
    static constexpr const char* kTitreNouveau = "Simulation nouvelle";
    // The question before replacing a file changed on disk, and the notice on opening a file held elsewhere.
    static std::string QuestionModifieSurDisque(const std::string& fileName);
    static std::string MessageOuvertAilleurs(const std::string& fileName);

    explicit CMolvariaDoc(PrinterPageSource printer = {});
    ~CMolvariaDoc() override;
    CMolvariaDoc(const CMolvariaDoc&) = delete;
    CMolvariaDoc& operator=(const CMolvariaDoc&) = delete;

    // Views and frame. Observers are not owned and must unregister before they die.
    void AddObserver(CDocObserver* observer);
    void RemoveObserver(CDocObserver* observer);
    void SetFrame(CDocFrame* frame) { m_frame = frame; }
    // Graph pages register too: texts are measured on the first when no view is given.
    void AddDrawView(CDrawView* view);
    void RemoveDrawView(CDrawView* view);
    CDrawView* GetFirstDrawView() const override { return m_drawViews.empty() ? nullptr : m_drawViews.front(); }
    void UpdateAllViews(int hint, const CObject* hintObject = nullptr) override;

    // Lifetime. New and Open register the document with the application's undo manager (depth 25; its
    // callback sets the modified flag) and empty its stacks. Open and Save report their failures themselves
    // and return false.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    // Writes a compound file atomically; on failure the file on disk and the modified flag stay as they were.
    // Over the document's own file changed on disk since, asks first (Oui / Annuler); Annuler writes nothing.
    bool OnSaveDocument(const std::string& path);
    // The document's file was changed on disk (another program's save) since the document read or wrote it.
    bool HasChangedOnDisk() const;
    // Off by default: documents read or written for a moment do not announce their files.
    void SetFileLocking(bool on);
    // Everything back to a new document's contents, except the page count, the current page and the
    // object-id counter; hint 2028.
    void DeleteContents();
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) override { m_modified = modified; }
    // The file the document is bound to; empty for a new document or after a failed open.
    const std::string& GetPathName() const { return m_pathName; }
    // The name shown in the window's title: the file's name, or "Simulation nouvelle" for an unnamed one.
    std::string GetTitle() const;
    // The folder of the file last opened.
    const std::string& GetFolder() const { return m_folder; }
    UndoTarget GetUndoTarget() const { return this; }

    // Stores the study code of the study page shown, sends hint 2024 and returns the previous code.
    virtual int SetCurrentStudyCode(int code);
    int GetCurrentStudyCode() const { return m_studyCode; }

    // The document archive. Reading sets "util"/"page" to the study code read and, outside start-up
    // ("util"/"ininit" 0), has the frame show that study page.
    void Serialize(CArchive& ar) override;

    // The automatic save copy, a plain archive at the path the application gives (its "Temp/Temp.mvr").
    void SetRecoveryPath(const std::string& path);
    const std::string& GetRecoveryPath() const { return m_recoveryPath; }
    bool HasRecoveryFile() const;
    // Hint 2025, then the copy replaces the old one atomically; a failure is reported and keeps the old one. A
    // copy that this document wrote with the same bytes, and that is still on disk as written, is left as it
    // stands: each plot asks for the copy, and a rewrite waits for the disk.
    bool SaveRecoveryFile();
    // Opens the automatic copy as an unnamed, modified document.
    bool OpenRecoveryFile();

    // Drawing objects, bottom first.
    const std::vector<std::unique_ptr<CDrawObj>>& GetObjects() const override { return m_objects; }
    // Puts the object on top, on the current page; marks the document modified unless the application is
    // loading. Returns the object (null for null).
    CDrawObj* AddObject(std::unique_ptr<CDrawObj> object) override;
    // Takes the object out of the list and hands it back (null when it was not there); in both cases the
    // document is marked modified and the graph-page views drop it from their selections.
    std::unique_ptr<CDrawObj> RemoveObject(CDrawObj* object) override;
    // Puts the object at that place of the list (0 the bottom; a place past the end appends), keeping its
    // page; marks the document modified. Returns the object.
    CDrawObj* InsertObject(std::size_t index, std::unique_ptr<CDrawObj> object) override;
    // Moves an object of the list just under another (to the top for null), without taking it out of the
    // views' selections; marks the document modified.
    void MoveObjectBefore(const CDrawObj* object, const CDrawObj* before) override;
    // The topmost object of the current page under the point, or null.
    CDrawObj* ObjectAt(CPoint point) const;
    // The object after the given one, or null.
    CDrawObj* GetNextObject(const CDrawObj* object) const;
    // Removes and deletes every object of that link id (none for a negative id).
    void RemoveObjectsOfOwner(int linkId) override;
    // The topmost object of that link id, or null.
    CDrawObj* FindObjectByOwner(int linkId) const;
    // Moves every object carried by the frame of that graph by the offset.
    void MoveObjectsOfOwner(CDrawView* view, int ownerGraphId, CPoint offset);
    // The next object id; after 1999999999 the counter starts again at 0.
    int NewObjectID();
    int GetObjectIDCounter() const { return m_objectID; }
    // Draws the objects of a page in list order, graph frames through their graph, then the trackers of
    // the selected objects when the view is active and the drawing is not for a printer.
    void DrawCurrentPage(Graphics& graphics, CDrawView* view, int flag, bool printing = false);
    void DrawPageObjects(Graphics& graphics, CDrawView* view, int flag, int page, bool printing = false);

    // Drawing pages, numbered from 1.
    int GetPageCount() const override { return m_pageCount; }
    // A count below 1 is ignored; the current page stays within the pages.
    void SetPageCount(int count) override;
    int GetCurrentPage() const override { return m_currentPage; }
    // Hint 0, or the frame's warning beep when there is no such page.
    void NextPage();
    void PreviousPage();
    // A page outside the document is ignored.
    void GoToPage(int page) override;
    // 850 x 1100 (1/100 inch) without a printer, else the printer's page; the graph-page views are told when
    // the size changes. Until the size is first read the printer is not asked: at start-up it may still be
    // looking for itself.
    void SetPageSizeFromPrinter();
    void SetPrinterPageSource(PrinterPageSource printer);
    int GetPageWidth() const;
    int GetPageHeight() const;
    int GetMapMode() const { return m_mapMode; }
    COLORREF GetCouleurPapier() const { return m_couleurPapier; }
    void SetCouleurPapier(COLORREF couleur) { m_couleurPapier = couleur; }

    // Graph frames (in list order) and graphs.
    int CountGrapheFrames() const;
    // Removes the graph frames after the first n and, for each, the graph at index n when there is one.
    void TruncateGrapheFrames(int n);
    void MoveGrapheFrame(int n, const CRect& position);
    // The graph of the last frame whose rectangle holds the point strictly inside; -1 when none.
    int GetGrapheIdAt(CPoint point) const;
    // The first frame showing that graph, or null.
    CDrawGraphe* FindGraphe(int grapheNumber) const;
    void SetGrapheActive(int grapheNumber, bool actif);
    int GetGrapheCount() const { return m_graphes.GetSize(); }
    // -1 without graphs.
    int GetMaxGrapheNumber() const;
    const std::vector<std::string>& GetGrapheNames();
    CDataGraphe& AddGraphe(int number);
    // The first graph of that number, handed back (null when none); hint 3025 in both cases.
    std::unique_ptr<CDataGraphe> RemoveGraphe(int number);
    void EnsureGraphe();
    // A frame is being destroyed: its graph goes with it unless another frame of the document shows the same
    // number, or the whole document is being cleared.
    void OnGrapheFrameDestroyed(const CDrawGraphe& frame) override;
    CDispatchGraphe& GetDispatchGraphe() override { return m_graphes; }
    const CDispatchGraphe& GetDispatchGraphe() const { return m_graphes; }

    // Hand-over of the studies' simulations. The document keeps its own copies: a page never shares an
    // object with it. Get gives the current simulation of a kind (for some kinds the 3D page's first),
    // checked against the kind's type code, or null; the caller copies it.
    CSimulation* GetSimulation(KindSimulation kind) const;
    // Stores a copy as the current simulation of its kind, or, for a memorised one (memory index ≥ 0), in
    // place of the memorised simulation it stands for.
    void SetSimulation(KindSimulation kind, const CSimulation& simulation);
    CSimulation* GetStoredSimulation(KindSimulation kind, int n) const;
    // Nothing happens beyond the memorised simulations of the kind.
    void ReplaceStoredSimulation(KindSimulation kind, int n, const CSimulation& simulation);
    // Stores the simulation, fills the graph of that index (or every graph for 100) with it and writes the
    // automatic save copy once; the fill and the plotted flag apply to the object given. False for a kind
    // that is not plotted by the document.
    bool PlotSimulation(KindSimulation kind, CSimulation& simulation, int graphe, bool variante);
    // True when plotting that study on every graph (its graphs cleared first with effacer) would show on each
    // what it shows now.
    bool MontreDeja(KindSimulation kind, const CSimulation& simulation, bool variante, bool effacer) const;
    // The study type code of a kind.
    static int GetTypeOfKind(KindSimulation kind);
    // The same studies as their own class, for callers that read or change the model: null when there is
    // none or when the element is of another class.
    template <class Study> Study* GetStudy(KindSimulation kind) const {
        return dynamic_cast<Study*>(GetSimulation(kind));
    }
    template <class Study> Study* GetStoredStudy(KindSimulation kind, int n) const {
        return dynamic_cast<Study*>(GetStoredSimulation(kind, n));
    }

    // The operations named after each study, as its page calls them; they take the study's base class until
    // the study's own model class exists.
#define MOLVARIA_STUDY_HANDOVER(Name, kind)                                                                   \
    CSimulation* Get##Name() const { return GetSimulation(KindSimulation::kind); }                          \
    void Set##Name(const CSimulation& simulation) { SetSimulation(KindSimulation::kind, simulation); }
#define MOLVARIA_STUDY_STORED(Name, kind)                                                                     \
    CSimulation* GetStored##Name(int n) const { return GetStoredSimulation(KindSimulation::kind, n); }      \
    void ReplaceStored##Name(int n, const CSimulation& simulation) {                                          \
        ReplaceStoredSimulation(KindSimulation::kind, n, simulation);                                         \
    }
#define MOLVARIA_STUDY_PLOT(Name, kind)                                                                       \
    bool Plot##Name(CSimulation& simulation, int graphe = kTousGraphes, bool variante = false) {             \
        return PlotSimulation(KindSimulation::kind, simulation, graphe, variante);                           \
    }
    MOLVARIA_STUDY_HANDOVER(Dosage, dosage)
    MOLVARIA_STUDY_STORED(Dosage, dosage)
    MOLVARIA_STUDY_PLOT(Dosage, dosage)
    MOLVARIA_STUDY_HANDOVER(Repartition, repartition)
    MOLVARIA_STUDY_STORED(Repartition, repartition)
    MOLVARIA_STUDY_PLOT(Repartition, repartition)
    MOLVARIA_STUDY_HANDOVER(DiagrammeEpH, diagrammeEpH)
    MOLVARIA_STUDY_STORED(DiagrammeEpH, diagrammeEpH)
    MOLVARIA_STUDY_PLOT(DiagrammeEpH, diagrammeEpH)
    MOLVARIA_STUDY_HANDOVER(Pile, pile)
    MOLVARIA_STUDY_STORED(Pile, pile)
    MOLVARIA_STUDY_HANDOVER(CinRedox, cinRedox)
    MOLVARIA_STUDY_STORED(CinRedox, cinRedox)
    MOLVARIA_STUDY_PLOT(CinRedox, cinRedox)
    MOLVARIA_STUDY_HANDOVER(Cinetique, cinetique)
    MOLVARIA_STUDY_STORED(Cinetique, cinetique)
    MOLVARIA_STUDY_PLOT(Cinetique, cinetique)
    MOLVARIA_STUDY_HANDOVER(Mecanisme, mecanisme)
    MOLVARIA_STUDY_STORED(Mecanisme, mecanisme)
    MOLVARIA_STUDY_PLOT(Mecanisme, mecanisme)
    // Calorimetry has no stored operations of its own: it shares those of the equilibrium.
    MOLVARIA_STUDY_HANDOVER(Equilibre, equilibre)
    MOLVARIA_STUDY_STORED(Equilibre, equilibre)
    MOLVARIA_STUDY_PLOT(Equilibre, equilibre)
    MOLVARIA_STUDY_HANDOVER(Equilibres, equilibres)
    MOLVARIA_STUDY_STORED(Equilibres, equilibres)
    MOLVARIA_STUDY_HANDOVER(Calorimetrie, calorimetrie)
    MOLVARIA_STUDY_HANDOVER(Ellingham, ellingham)
    MOLVARIA_STUDY_STORED(Ellingham, ellingham)
    MOLVARIA_STUDY_PLOT(Ellingham, ellingham)
    MOLVARIA_STUDY_HANDOVER(Binaire, binaire)
    MOLVARIA_STUDY_STORED(Binaire, binaire)
    MOLVARIA_STUDY_PLOT(Binaire, binaire)
    MOLVARIA_STUDY_HANDOVER(Spectro, spectro)
    MOLVARIA_STUDY_STORED(Spectro, spectro)
    MOLVARIA_STUDY_PLOT(Spectro, spectro)
#undef MOLVARIA_STUDY_HANDOVER
#undef MOLVARIA_STUDY_STORED
#undef MOLVARIA_STUDY_PLOT

    // The 3D page's simulation: a copy replaces the 3D array's content; hint 3124, automatic save copy.
    bool SetSimulation3D(const CSimulation& simulation);
    int CountStoredSimulations(int type) const;
    // Appends a copy to the memorised simulations.
    void AddStoredSimulation(const CSimulation& simulation);
    // Removes (and deletes) the n-th memorised simulation of the type; gives the index it had, or the
    // array's size when there is none.
    int RemoveStoredSimulation(int type, int n);
    // The id of the first current simulation of the type attached to the graph at that index; -1 when none.
    int FindSimulationIdInGraphe(int type, int graphe) const;
    CSimulation* GetSimulationInGraphe(int type, int graphe) const;
    // Every graph showing the simulation is opened for redrawing (its axes too when resetAxes is set).
    void ResetGraphesOfSimulation(int id, bool resetAxes);
    // Every current and then every memorised simulation attached to the graph fills it again; the sum of
    // what they drew (0 when nothing was pending).
    int ReplotGraphe(CDataGraphe& graphe);
    int ReplotGraphe(int index) override;
    CDataGraphe* GetGrapheAt(int index) override { return m_graphes.GetAt(index); }
    // In student mode, what a student is shown of the graphs and of their point labels (CVuesEleve).
    CDataGraphe* GetGrapheAffiche(int index) override;
    const std::string* GetTexteAffiche(const CDrawObj& objet) const override;
    CVuesEleve& GetVuesEleve() { return *m_vuesEleve; }
    const CVuesEleve& GetVuesEleve() const { return *m_vuesEleve; }
    // The point labels of a graph become borderless text boxes of link id 999 on the current page.
    void AddLabelObject(const CRect& rect, int ownerGraphId, COLORREF couleur, const std::string& texte) override;
    // The spreadsheet's plot: mode 1 its curves, mode 2 back to the default titles.
    bool PlotTableur(int mode);
    void AddCourbesMatrice(int graphe, const matrice& points) override;
    void UpdateGraphe(int graphe, int code, const std::string& texte) override;

    // The workbook and its first sheet (which a document always has).
    CDataTableur& GetTableur() { return *m_tableur; }
    const CDataTableur& GetTableur() const { return *m_tableur; }
    CDataTable* GetTable();
    const CDataTable* GetTable() const;

    // Simulations. NewSimulationID gives the current-simulation array's counter, then passes it.
    CSimulationArray& GetSimulationsCourantes() { return m_simulations; }
    CSimulationArray& GetSimulationsMemorisees() { return m_simulationsMemorisees; }
    CSimulationArray& GetSimulations3D() { return m_simulations3D; }
    const CSimulationArray& GetSimulationsCourantes() const { return m_simulations; }
    const CSimulationArray& GetSimulationsMemorisees() const { return m_simulationsMemorisees; }
    const CSimulationArray& GetSimulations3D() const { return m_simulations3D; }
    int GetIndexSimulation(IndexSimulation slot) const { return m_indexes.at(slot); }
    void SetIndexSimulation(IndexSimulation slot, int index) { m_indexes.at(slot) = index; }
    int NewSimulationID() { return m_simulations.NewID(); }
    CCristal& GetCristal() { return *m_cristal; }
    const CCristal& GetCristal() const { return *m_cristal; }

    // The document's text and its two lists (the first filled by the calculator page).
    const std::string& GetTexte() const { return m_texte; }
    void SetTexte(const std::string& texte) { m_texte = texte; }
    std::vector<std::string>& GetListeTextes1() { return m_listeTextes1; }
    std::vector<std::string>& GetListeTextes2() { return m_listeTextes2; }
    const std::vector<std::string>& GetListeTextes1() const { return m_listeTextes1; }
    const std::vector<std::string>& GetListeTextes2() const { return m_listeTextes2; }

    // Embedded items: opaque bytes under a storage name.
    const std::vector<CompoundItem>& GetEmbeddedItems() const override { return m_items; }
    // False (nothing added) for a name that is not a valid storage name or is taken already.
    bool AddEmbeddedItem(CompoundItem item) override;
    // False when no item has that name.
    bool RemoveEmbeddedItem(const std::string& name) override;
    // True while the drawing objects are deleted wholesale (new, open, end of the document).
    bool IsClearing() const override { return m_clearing; }

private:
    using ObjectList = std::vector<std::unique_ptr<CDrawObj>>;
    // Everything an archive holds, read before any of it replaces the document's contents.
    struct Contenu;

    void registerUndo();
    bool openDocument(const std::string& path, bool announce);
    // The document now matches the file: its name, what the file was (signature taken before the bytes were
    // read or after they were written) and, when announced, the lock that tells other programs. True when
    // another program holds the file too.
    bool bindToFile(const std::string& path, const std::string& signature, std::span<const std::uint8_t> bytes,
                    bool announce);
    void unbindFile();
    // The frame shows the new title.
    void setPathName(const std::string& path);
    bool loadBytes(std::span<const std::uint8_t> bytes, const std::string& path);
    void store(CArchive& ar);
    std::unique_ptr<Contenu> readContents(CArchive& ar) const;
    void adopt(Contenu& contenu);
    void storeItems(CArchive& ar) const;
    std::vector<CompoundItem> loadItems(CArchive& ar) const;
    void beep();
    // The 3D page's copy of the kind's study becomes a copy of that study, with its surface's look kept, and
    // the memory index it carries when asked (an opened document's page shows the memorised study it names).
    void suivreSimulation3D(KindSimulation kind, const CSimulation& simulation, bool garderIndexMemoire);
    // After reading: the 3D page's copy takes the current study of its kind, which the page handed over last
    // when the document was saved.
    void suivreSimulations3D();
    // The active run of the kind becomes a copy of that one.
    void storeActive(KindSimulation kind, const CSimulation& simulation);

    CSize printerPageSize() const;
    void assurePageSize() const;

    std::vector<CDocObserver*> m_observers;
    std::vector<CDrawView*> m_drawViews;
    CDocFrame* m_frame = nullptr;
    PrinterPageSource m_printer;
    bool m_modified = false;
    std::string m_pathName;
    // The document's file as last read or written: its signature and a digest of its bytes.
    std::string m_diskSignature;
    std::uint64_t m_diskDigest = 0;
    bool m_fileLocking = false;
    FileInUseLock m_fileLock;
    std::string m_recoveryPath;
    // The last copy written: its bytes, and the file's signature just after (empty when none is known).
    std::vector<std::uint8_t> m_recoveryBytes;
    std::string m_recoverySignature;
    // Set while a compound file is written or read: the items go to or come from its storages.
    std::vector<CompoundItem>* m_storagesOut = nullptr;
    const std::vector<CompoundItem>* m_storagesIn = nullptr;

    ObjectList m_objects;
    // While the document clears its lists, frames that die leave the graphs alone.
    bool m_clearing = false;
    mutable int m_pageWidth = 0;
    mutable int m_pageHeight = 0;
    // The printer's page is asked for when the size is next read; once read, changes are applied at once.
    mutable bool m_pageSizePending = false;
    mutable bool m_pageSizeRead = false;
    int m_mapMode = kMapModeAnisotrope;
    COLORREF m_couleurPapier = RGB(255, 255, 255);
    std::string m_folder;
    int m_pageCount = 1;
    int m_currentPage = 1;
    int m_objectID = 0;
    CHeader m_header;
    CSimulationArray m_simulations;
    CSimulationArray m_simulationsMemorisees;
    CSimulationArray m_simulations3D;
    // Held apart so that the document's header needs neither the crystal study nor the workbook; both live
    // as long as the document and are reset in place, so references to them stay valid.
    std::unique_ptr<CCristal> m_cristal;
    int m_studyCode = 0;
    std::string m_texte;
    std::vector<std::string> m_listeTextes1;
    std::vector<std::string> m_listeTextes2;
    CDispatchGraphe m_graphes;
    // Not stored: made from the graphs for the mode in force.
    std::unique_ptr<CVuesEleve> m_vuesEleve;
    std::unique_ptr<CDataTableur> m_tableur;
    std::array<int, kNbIndexSimulation> m_indexes;
    std::vector<std::string> m_nomsGraphes;
    std::vector<CompoundItem> m_items;
};
