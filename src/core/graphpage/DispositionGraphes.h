#pragma once

#include "core/drawing/Action.h"
#include "core/platform/Geometry.h"

#include <memory>
#include <vector>

class CDataGraphe;
class CDrawObj;
class CMolvariaDoc;

// The arrangement of the graph frames of a page: so many across and so many down.
struct DispositionGraphes {
    int across = 1;
    int down = 1;
    friend bool operator==(const DispositionGraphes&, const DispositionGraphes&) = default;
};

// The frame a new document gets for graph 0, at the top of the page (page units, y up).
inline constexpr CRect kCadreInitial{-350, 550, 250, 150};

// The arrangement a count of frames stands for: 1, 2 across, 2 × 2, else one column.
DispositionGraphes DispositionCourante(int nbCadres);

// Lays the document's graph frames out as 1, 2 (across or down) or 4 graphs: the frames beyond the new count
// leave the page with their own graphs, the kept ones move to their places and missing ones are made for the
// next graph numbers (added to the graph list when it lacks them). An arrangement equal to the current one
// changes nothing; other counts only drop the extra frames. True when something changed.
bool AppliqueDisposition(CMolvariaDoc& document, DispositionGraphes disposition);

inline constexpr const char* kQuestionRetirerCadres =
    "Les graphes retirés de la page portent des courbes ou des constructions, qui seront supprimées avec eux.\n"
    "Changer le nombre de graphes ?";

// True when the arrangement would take off the page a frame whose graph holds curves or constructions.
bool DispositionRetireDuContenu(const CMolvariaDoc& document, DispositionGraphes disposition);

// The arrangement as an undoable page command: undo brings back the frames it took off, with their graphs as
// they were and at their places in the list and on the page, and takes away the frames it made; redo does it
// again. New frames go just after the last frame of the list, under the drawings made since.
class CDispositionAction : public CMAction {
public:
    CDispositionAction(CActionVue* vue, int texteId, CMolvariaDoc& document, DispositionGraphes disposition);
    ~CDispositionAction() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    // Whether Do changed the page.
    bool IsChange() const { return m_change; }

private:
    // An object out of the document while the action holds it, and its index in the document's objects.
    struct Objet {
        CDrawObj* objet = nullptr;
        int place = 0;
        std::unique_ptr<CDrawObj> possede;
    };
    // A frame out of the document while the action holds it, with its graph, the objects it carries (the texts
    // of its constructions) and their places.
    struct Cadre {
        CDrawObj* cadre = nullptr;
        int place = 0;        // index in the document's objects
        int indexGraphe = -1; // index in the graph list; -1 when the frame took no graph
        std::unique_ptr<CDrawObj> possede;
        std::unique_ptr<CDataGraphe> graphe;
        std::vector<Objet> portes; // in the order they were taken out (last place first)
    };
    void retire(Cadre& c);
    void remet(Cadre& c);
    void place(const std::vector<CRect>& positions);
    CDataGraphe* grapheDe(const CDrawObj* cadre) const;
    void signale();

    CMolvariaDoc& m_document;
    DispositionGraphes m_disposition;
    bool m_change = false;
    std::vector<CDrawObj*> m_gardes;
    std::vector<CRect> m_avant;
    std::vector<int> m_editionAvant; // the kept graphs' edit flags, which a move sets
    std::vector<CRect> m_apres;
    std::vector<Cadre> m_retires; // in the order they were taken off (last frame first)
    std::vector<Cadre> m_ajoutes; // in the order they were made
};

// A graph frame for graph 0 when the document has none, and graph 0 when the list is empty. True when a frame
// was made.
bool AssureCadreInitial(CMolvariaDoc& document);
