#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataGraphe;
class CDrawObj;
class CLegende;
class CMolvariaDoc;

// What a student is shown of the document's graphs. A graph keeps what was plotted on it, a teacher's plot
// included, and is stored as it is. In student mode a graph showing a study whose hidden-data code changes its
// graph (CSimulation::MasqueGrapheEleve) is drawn from a copy: the study's curves as the study draws them for
// a student (its families and memorised runs included), its title without what the code hides, its
// constructions as the study lets a student read them, and the graph's point labels (text boxes of the page)
// named as the study names them for a student, or blank. Whatever the graph page shows or copies of a graph,
// its drawing, dialogs, tools and copies, it reads from that copy. The copies are made by the page's
// preparation, before a paint, or by a command that reads a graph, from the graph and its studies, and made
// again when either changed; they touch neither the document's contents nor its modified flag, and teacher
// mode drops them.
class CVuesEleve {
public:
    CVuesEleve();
    ~CVuesEleve();
    CVuesEleve(const CVuesEleve&) = delete;
    CVuesEleve& operator=(const CVuesEleve&) = delete;

    // A copy is missing, or copies are left from student mode: the preparation has work.
    bool AFaire(const CMolvariaDoc& document) const;
    // The copies the mode and the graphs call for; true when what a paint shows changed.
    bool MettreAJour(CMolvariaDoc& document);
    // The graph at that index as drawn: itself, its copy, or null while the copy is still to be made.
    CDataGraphe* GrapheAffiche(CMolvariaDoc& document, int index);
    // The graph numbered so as the graph page's readers read it: its copy in student mode (made now when
    // missing), else itself; null outside the list. A command may call it, never a paint.
    CDataGraphe* GrapheLu(CMolvariaDoc& document, int numero);
    // The legend of the graph's curve that the curve at indexLu of the graph as read stands for (the studies'
    // curves, then the spreadsheet's, then the calculator's); null when the copy draws a curve of its own there.
    CLegende* LegendeStockee(CMolvariaDoc& document, int numero, int indexLu);
    // The text a point label shows for a student (blank while its graph's copy is to be made); null for its own.
    const std::string* TexteLabel(const CMolvariaDoc& document, const CDrawObj& objet) const;
    // Every copy dropped (the document's contents go).
    void Vider();

private:
    struct Vue {
        int numero = 0;
        std::vector<std::uint8_t> source; // the graph and its studies as the copy was made from them
        std::unique_ptr<CDataGraphe> graphe;
        std::vector<int> courbesStockees; // per study curve of the copy, the graph's curve it stands for, or -1
        std::vector<std::string> labels;  // the point labels a student's plot names, in order
    };
    std::vector<Vue> m_vues;
    std::map<const CDrawObj*, std::string> m_textes;
};
