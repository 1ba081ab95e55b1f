// The hand-over of the studies' simulations to the document and its graphs.

#include "core/document/MolvariaDoc.h"
#include "core/app/UserMode.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Archive.h"
#include "core/simulation/Simulation.h"
#include "core/spreadsheet/DataTable.h"
#include "core/text/Couleurs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct KindInfo {
    int type;
    IndexSimulation slot;
    bool troisDFirst;   // Get gives the 3D page's simulation when it is of the kind
    bool plotted;       // the document plots it
    bool prepareRedraw; // the graph is opened for redrawing first
    bool setsReseau;    // the graph's family-of-curves flag follows the simulation
    bool modeEtude;     // the graph takes the study mode
    bool labels;        // the graph takes the study's label lists
};

// One row per kind, in the order of KindSimulation.
constexpr std::array<KindInfo, kNbKindsSimulation> kKinds = {{
    {kTypeDosage, kIndexDosage, true, true, true, true, true, true},
    {kTypeRepartition, kIndexRepartition, true, true, true, true, false, false},
    {kTypePotentielPH, kIndexPotentielPH, false, true, true, false, false, false},
    {kTypePile, kIndexPile, false, false, false, false, false, false},
    {kTypeCinRedox, kIndexCinRedox, false, true, true, true, false, false},
    {kTypeCinetique, kIndexCinetique, true, true, true, true, true, false},
    {kTypeMecanisme, kIndexMecanisme, true, true, true, true, false, true},
    {kTypeEquilibre, kIndexEquilibre, true, true, true, true, false, true},
    {kTypeEquilibres, kIndexEquilibres, false, false, false, false, false, false},
    {kTypeCalorimetrie, kIndexCalorimetrie, false, false, false, false, false, false},
    {kTypeEllingham, kIndexEllingham, false, true, false, true, false, false},
    {kTypeBinaire, kIndexBinaire, false, true, true, true, false, false},
    {kTypeSpectro, kIndexSpectro, false, true, true, true, false, false},
}};

const KindInfo& info(KindSimulation kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// The calorimetry model is an equilibrium and may carry the equilibrium's type code.
bool fits(KindSimulation kind, const CSimulation* simulation) {
    if (!simulation) return false;
    if (kind == KindSimulation::calorimetrie)
        return simulation->GetType() == kTypeCalorimetrie || simulation->GetType() == kTypeEquilibre;
    return simulation->GetType() == info(kind).type;
}

// Memorised calorimetry simulations are memorised equilibria.
int storedType(KindSimulation kind) {
    return kind == KindSimulation::calorimetrie ? kTypeEquilibre : info(kind).type;
}

// The array index of the n-th simulation of a type, or -1.
int indexOfNth(const CSimulationArray& array, int type, int n) {
    if (n < 0) return -1;
    for (int i = 0; i < array.GetSize(); ++i)
        if (array.GetAt(i)->GetType() == type && n-- == 0) return i;
    return -1;
}

} // namespace

int CMolvariaDoc::GetTypeOfKind(KindSimulation kind) {
    return info(kind).type;
}

CSimulation* CMolvariaDoc::GetSimulation(KindSimulation kind) const {
    const KindInfo& k = info(kind);
    if (k.troisDFirst && m_simulations3D.GetSize() > 0 && m_simulations3D.GetAt(0)->GetType() == k.type)
        return m_simulations3D.GetAt(0);
    CSimulation* current = m_simulations.GetAt(m_indexes.at(k.slot));
    return fits(kind, current) ? current : nullptr;
}

void CMolvariaDoc::SetSimulation(KindSimulation kind, const CSimulation& simulation) {
    if (simulation.GetIndexMemoire() >= 0) {
        // A calorimetry study standing for a memorised one is not stored.
        if (kind != KindSimulation::calorimetrie)
            ReplaceStoredSimulation(kind, simulation.GetIndexMemoire(), simulation);
        return;
    }
    storeActive(kind, simulation);
}

void CMolvariaDoc::storeActive(KindSimulation kind, const CSimulation& simulation) {
    const KindInfo& k = info(kind);
    int& index = m_indexes.at(k.slot);
    int place = -1;
    if (kind == KindSimulation::calorimetrie) {
        // Calorimetry keeps its own element: its type code may be the equilibrium's.
        if (index >= 0 && index < m_simulations.GetSize()) place = index;
    } else {
        const int calorimetrie = m_indexes.at(kIndexCalorimetrie);
        for (int i = 0; i < m_simulations.GetSize() && place < 0; ++i) {
            if (kind == KindSimulation::equilibre && i == calorimetrie) continue;
            if (m_simulations.GetAt(i)->GetType() == k.type) place = i;
        }
    }
    auto copie = simulation.Clone();
    // The calorimetry model is an equilibrium: its stored copy carries the calorimetry code.
    if (kind == KindSimulation::calorimetrie) copie->SetType(kTypeCalorimetrie);
    if (place >= 0) {
        m_simulations.ReplaceAt(place, std::move(copie));
        index = place;
    } else {
        m_simulations.Add(std::move(copie));
        index = m_simulations.GetSize() - 1;
    }
    suivreSimulation3D(kind, simulation, false);
}

void CMolvariaDoc::suivreSimulation3D(KindSimulation kind, const CSimulation& simulation, bool garderIndexMemoire) {
    // Get gives the 3D page's copy first for these kinds, and an opened document hands it to the page: left as
    // the surface run made it, it would bring back the study as it was then (and under the id that a memorised
    // copy of it keeps). It follows the study, keeping the look that the 3D page's options gave its surface.
    const KindInfo& k = info(kind);
    CSimulation* actuel = m_simulations3D.GetSize() > 0 ? m_simulations3D.GetAt(0) : nullptr;
    if (!k.troisDFirst || !actuel || actuel == &simulation || actuel->GetType() != k.type) return;
    auto copie = simulation.Clone();
    copie->GetReseau3D().GetDataGraphe3D() = actuel->GetReseau3D().GetDataGraphe3D();
    if (garderIndexMemoire) copie->SetIndexMemoire(actuel->GetIndexMemoire());
    m_simulations3D.ReplaceAt(0, std::move(copie));
}

void CMolvariaDoc::suivreSimulations3D() {
    for (int i = 0; i < kNbKindsSimulation; ++i) {
        const auto kind = static_cast<KindSimulation>(i);
        const KindInfo& k = info(kind);
        const int index = m_indexes.at(k.slot);
        const CSimulation* courante = index >= 0 && index < m_simulations.GetSize() ? m_simulations.GetAt(index) : nullptr;
        if (fits(kind, courante)) suivreSimulation3D(kind, *courante, true);
    }
}

CSimulation* CMolvariaDoc::GetStoredSimulation(KindSimulation kind, int n) const {
    return m_simulationsMemorisees.GetAt(indexOfNth(m_simulationsMemorisees, storedType(kind), n));
}

void CMolvariaDoc::ReplaceStoredSimulation(KindSimulation kind, int n, const CSimulation& simulation) {
    const int index = indexOfNth(m_simulationsMemorisees, storedType(kind), n);
    // The run keeps its own hiding: a memorised run is a study of its own.
    if (index >= 0) m_simulationsMemorisees.ReplaceAt(index, simulation.Clone());
}

namespace {

// One graph filled with the study; the document, when given, drops the drawing objects made from the graph's
// point labels where the plot starts the graph anew.
void remplirGraphe(const KindInfo& k, CSimulation& simulation, CDataGraphe& g, bool variante,
                   CGrapheDocument* document) {
    const bool reseau = simulation.GetReseau().GetEtat() > 0;
    if (k.prepareRedraw) g.PrepareRedraw(true, simulation.GetTrace() <= 0, -1);
    g.SetTypeSimulation(k.type);
    if (k.modeEtude) g.SetModeEtude(simulation.GetModeEtudeGraphe());
    // Every study's fill takes the whole graph: another study left attached (a memorised copy keeps the id
    // the graph knew) would be drawn over this one at the next drawing, with this one's legends.
    const int id = simulation.GetID();
    std::erase_if(g.m_simulations, [id](int s) { return s != id; });
    std::erase_if(g.m_aTracer, [id](int s) { return s != id; });
    g.AddSimulation(id);
    g.SetModeTrace(k.type, variante, k.setsReseau && reseau, document);
    // After the mode: a plot that starts the graph anew clears its flags.
    if (k.setsReseau) g.m_reseau = reseau ? 1 : 0;
    if (k.labels) {
        const auto listes = simulation.GetListesLabelsGraphe();
        for (std::size_t l = 0; l < listes.size() && l < g.m_listesLabels.size(); ++l)
            g.m_listesLabels[l] = listes[l];
    }
    simulation.PlotGraphe(g);
    simulation.SetTrace(1);
    g.EndPlot();
}

// What the studies' plot puts on a graph: the curves' points and labels, a family's captions, the family flag,
// the study attached and what its axis dialogs offer. A curve's style and legend are settled again at each
// drawing, but a family names its curves by the values that drew them; the scales and the constructions are the
// user's own.
std::vector<std::uint8_t> courbesMontrees(CDataGraphe& g) {
    CArchive ar;
    for (int c = 0; c < g.m_courbes.GetSize(); ++c) {
        CDataCourbe* courbe = g.m_courbes.GetAt(c);
        ar << std::int32_t{courbe->m_axeVertical} << std::int32_t{courbe->m_proprietaire};
        if (g.m_reseau > 0) ar << courbe->GetLegende().GetNom();
        courbe->m_segments.Serialize(ar);
        courbe->m_labels.Serialize(ar);
    }
    ar << std::int32_t{g.m_reseau} << std::int32_t{g.m_typeSimulation} << std::int32_t{g.m_modeEtude};
    for (const int id : g.m_simulations)
        ar << std::int32_t{id};
    for (const auto& liste : g.m_listesLabels)
        for (const std::string& label : liste)
            ar << label;
    return ar.TakeBuffer();
}

} // namespace

bool CMolvariaDoc::PlotSimulation(KindSimulation kind, CSimulation& simulation, int graphe, bool variante) {
    const KindInfo& k = info(kind);
    if (!k.plotted) return false;
    SetSimulation(kind, simulation);
    EnsureGraphe();
    for (int i = 0; i < m_graphes.GetSize(); ++i)
        if (graphe == kTousGraphes || graphe == i) remplirGraphe(k, simulation, m_graphes.m_graphes[i], variante, this);
    m_graphes.m_modifie = 1;
    SaveRecoveryFile();
    return true;
}

bool CMolvariaDoc::MontreDeja(KindSimulation kind, const CSimulation& simulation, bool variante, bool effacer) const {
    const KindInfo& k = info(kind);
    if (!k.plotted || m_graphes.GetSize() == 0) return false;
    const auto essai = simulation.Clone();
    for (int i = 0; i < m_graphes.GetSize(); ++i) {
        // Serialising writes through the graph: both sides are copies.
        CDataGraphe avant = m_graphes.m_graphes[i];
        CDataGraphe copie = avant;
        if (effacer && copie.HasSimulation(essai->GetID())) copie.PrepareRedraw(true, true, -1);
        remplirGraphe(k, *essai, copie, variante, nullptr);
        if (courbesMontrees(copie) != courbesMontrees(avant)) return false;
    }
    return true;
}

bool CMolvariaDoc::SetSimulation3D(const CSimulation& simulation) {
    m_indexes.at(kIndexSimulation3D) = -1;
    m_simulations3D.RemoveAll(true);
    m_simulations3D.Add(simulation.Clone());
    UpdateAllViews(kHintSimulation3D);
    SaveRecoveryFile();
    return true;
}

int CMolvariaDoc::CountStoredSimulations(int type) const {
    return m_simulationsMemorisees.CountType(type);
}

void CMolvariaDoc::AddStoredSimulation(const CSimulation& simulation) {
    m_simulationsMemorisees.Add(simulation.Clone());
}

int CMolvariaDoc::RemoveStoredSimulation(int type, int n) {
    const int index = indexOfNth(m_simulationsMemorisees, type, n);
    if (index < 0) return m_simulationsMemorisees.GetSize();
    m_simulationsMemorisees.TakeAt(index);
    return index;
}

int CMolvariaDoc::FindSimulationIdInGraphe(int type, int graphe) const {
    const CDataGraphe* g = graphe < 0 ? nullptr : m_graphes.GetAt(graphe);
    if (!g) return -1;
    for (int i = 0; i < m_simulations.GetSize(); ++i) {
        const CSimulation* s = m_simulations.GetAt(i);
        if (s->GetType() == type && g->HasSimulation(s->GetID())) return s->GetID();
    }
    return -1;
}

CSimulation* CMolvariaDoc::GetSimulationInGraphe(int type, int graphe) const {
    const int id = FindSimulationIdInGraphe(type, graphe);
    if (id >= 0) return m_simulations.GetByID(id);
    // A memorised study plotted from its page is drawn on the graph as well, as ReplotGraphe knows.
    const CDataGraphe* g = graphe < 0 ? nullptr : m_graphes.GetAt(graphe);
    if (!g) return nullptr;
    for (int i = 0; i < m_simulationsMemorisees.GetSize(); ++i) {
        CSimulation* s = m_simulationsMemorisees.GetAt(i);
        if (s->GetType() == type && g->HasSimulation(s->GetID())) return s;
    }
    return nullptr;
}

void CMolvariaDoc::ResetGraphesOfSimulation(int id, bool resetAxes) {
    for (int i = 0; i < m_graphes.GetSize(); ++i) {
        CDataGraphe& g = m_graphes.m_graphes[i];
        if (g.HasSimulation(id)) g.PrepareRedraw(true, resetAxes, -1);
    }
}

int CMolvariaDoc::ReplotGraphe(CDataGraphe& graphe) {
    int total = 0;
    // A study that draws otherwise for a student redraws the graph in student mode only when its plot waits (his
    // own plot, a change of the axes' quantities): what a teacher plotted stays as stored through a replot of the
    // page (a family keeps its legends), and the student is shown his copy.
    const bool eleve = GetUserMode() != kModeProf;
    for (const CSimulationArray* array : {&m_simulations, &m_simulationsMemorisees})
        for (int i = 0; i < array->GetSize(); ++i) {
            CSimulation* s = array->GetAt(i);
            if (!graphe.HasSimulation(s->GetID())) continue;
            if (eleve && s->MasqueGrapheEleve() && !graphe.IsSimulationPending(s->GetID())) continue;
            total += s->PlotGraphe(graphe);
        }
    m_graphes.m_modifie = 0;
    return total;
}

int CMolvariaDoc::ReplotGraphe(int index) {
    CDataGraphe* graphe = m_graphes.GetAt(index);
    return graphe ? ReplotGraphe(*graphe) : 0;
}

void CMolvariaDoc::AddLabelObject(const CRect& rect, int ownerGraphId, COLORREF couleur, const std::string& texte) {
    // Bounded as a reader bounds it: a label placed beyond the page would move on its next reading.
    auto label = std::make_unique<CDrawText>(drawing::BorneRect(rect), ownerGraphId);
    label->m_linkId = kLienLabels;
    label->m_borderKind = CDrawText::borderNone;
    label->m_shapeKind = CDrawText::borderNone;
    label->m_fillColour = 0xFFFFFFFF;
    label->SetTextColour(couleur, false);
    label->m_texte = texte;
    AddObject(std::move(label));
}

bool CMolvariaDoc::PlotTableur(int mode) {
    EnsureGraphe();
    const CDataTable* table = GetTable();
    for (int i = 0; i < m_graphes.GetSize(); ++i) {
        CDataGraphe& g = m_graphes.m_graphes[i];
        g.Reset(false, false, false, false, true, false);
        const int count = mode == 1 && table ? table->GetNbCourbes(i) : 0;
        // The sheet's plot is a new plot of its graphs: a study shown there leaves with its title, axes,
        // scales and curves (its own page plots it again); the calculator's curves stay.
        if (count > 0 && (!g.m_simulations.empty() || g.m_proprietaireAxes == 0)) {
            g.Reset(true, true, true, true, false, false);
            // The study's labels, made into text boxes when the graph was drawn, leave with it.
            for (std::size_t k = m_objects.size(); k-- > 0;) {
                CDrawObj* objet = m_objects[k].get();
                if (objet->m_linkId != CGrapheDocument::kLienLabels || objet->m_ownerGraphId != g.m_numero) continue;
                objet->m_linkId = -1;
                RemoveObject(objet);
            }
            g.m_typeSimulation = 1;
            g.m_modeEtude = -1;
            g.ResetPlotPass();
        }
        // A study that set the axes keeps its titles.
        const bool titres = g.m_proprietaireAxes != 0;
        if (titres) g.m_proprietaireAxes = mode == 2 ? 2 : 1;
        if (mode == 1 && table) {
            if (count < 1) continue;
            if (titres) {
                g.SetTitreAxeX(0, table->GetTitreAbscisse(i));
                g.SetTitreAxeY(0, table->GetTitreOrdonnee(i));
                g.SetTitreAxeYY(0, table->GetTitreOrdonneeYY(i));
            }
            for (int j = 0; j < count; ++j) {
                if (table->CountColonnes(i, 2) > 0) g.GetInfoGraphe().m_modeYY = 2;
                g.m_courbesTableur.Add(table->CreateCourbe(i, j, GetCouleurCourbe(j)));
            }
        } else if (mode == 2 && titres) {
            g.SetTitreAxeX(0, "x");
            g.SetTitreAxeY(0, "y");
            g.SetTitreAxeYY(0, "yy");
        }
    }
    SaveRecoveryFile();
    return true;
}

void CMolvariaDoc::AddCourbesMatrice(int graphe, const matrice& points) {
    CDataGraphe* g = graphe < 0 ? nullptr : m_graphes.GetAt(graphe);
    if (!g || points.GetNbLignes() < 1) return;
    const auto row = [&](int i) {
        std::vector<double> values;
        const auto ligne = points.GetLigne(i);
        for (int j = 0; j < ligne.GetSize(); ++j)
            values.push_back(ligne.GetElement(j));
        return values;
    };
    const std::vector<double> x = row(0);
    for (int i = 1; i < points.GetNbLignes(); ++i)
        g->m_courbesCalculatrice.Add(std::make_unique<CDataCourbe>(x, row(i), 0));
}

void CMolvariaDoc::UpdateGraphe(int graphe, int code, const std::string& texte) {
    CDataGraphe* g = graphe < 0 ? nullptr : m_graphes.GetAt(graphe);
    if (!g) return;
    switch (code) {
    case 0:
        g->Reset(true, true, true, true, true, true);
        break;
    case 1:
        g->Reset(false, false, false, false, false, true);
        break;
    case 10:
        g->SetTitreAxeX(0, texte);
        break;
    case 11:
        g->SetTitreAxeY(0, texte);
        break;
    default:
        break;
    }
}
