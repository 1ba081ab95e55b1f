/*
 * Keeps the state of one graph: three lists of curves, the axes, the constructions, and the ids of
 * its simulations with those still to be plotted. AddSimulation enters an id in both id lists;
 * PrepareRedraw either starts a pass, refilling the pending list and emptying the curves, or marks
 * one id as done. GetRange and GetRangeYY reduce the three curve lists to one extent and settle it
 * with the scales of the axes, so they can change the graph.
 */
#include "core/graph2d/DataGraphe.h"

#include "core/platform/ArchiveArrays.h"
#include "core/graph2d/GrapheDocument.h"
#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>

IMPLEMENT_SERIAL(CDataGraphe, CObject, 1)

CDataGraphe::CDataGraphe(int numero) : m_numero(numero) {
    ResetAll();
    ResetPlotPass();
}

CDataGraphe& CDataGraphe::operator=(const CDataGraphe& other) {
    if (this == &other) return *this;
    // The target keeps its own m_texteEtude across an assignment: the text is moved into the copy
    // before the copy replaces the rest. Making the copy first also leaves the target unchanged if
    // copying throws.
    CDataGraphe copie(other);
    copie.m_texteEtude = std::move(m_texteEtude);
    return *this = std::move(copie);
}

void CDataGraphe::Reset(bool ids, bool points, bool axes, bool courbes, bool courbesTableur,
                        bool courbesCalculatrice) {
    if (courbes) {
        m_courbes.RemoveAll();
        m_stylesUtilisateur = 0;
        m_edition = 0;
    }
    if (points) {
        // The curves stay in the list with their legends and labels, so a replot finds the same
        // styles. The other two curve lists are not touched by this flag.
        for (auto& courbe : m_courbes)
            courbe->ClearSegments();
    }
    // This flag reaches well beyond the axes: the constructions, zones, label lists and graph
    // title go too, so a redraw that asks for new axes loses them.
    if (axes) {
        m_proprietaireAxes = -1;
        m_reseau = 0;
        resetAxes();
        m_infoGraphe.Reset();
        m_titre = kTitreDefaut;
        for (auto& liste : m_listesLabels)
            liste.clear();
        m_derniereSimulation = 1;
        m_construction.Reset();
        m_zones.RemoveAll();
        m_stylesUtilisateur = 0;
    }
    if (ids) {
        m_simulations.clear();
        m_aTracer.clear();
    }
    if (courbesTableur) m_courbesTableur.RemoveAll();
    if (courbesCalculatrice) m_courbesCalculatrice.RemoveAll();
}

void CDataGraphe::resetAxes() {
    m_axes.RemoveAll();
    ensureAxes();
}

void CDataGraphe::ensureAxes() {
    static constexpr const char* titres[] = {"x", "y", "yy"};
    // Starting at the current size leaves existing axes as they are: with one axis present, only
    // "y" and "yy" are added. Code that indexes m_axes directly relies on this having run.
    for (int i = m_axes.GetSize(); i < 3; ++i) {
        auto axe = std::make_unique<CDataAxe>();
        axe->m_index = i;
        // The ordinary priority lets the first study title replace this default.
        axe->SetTitre(CDataAxe::kPrioriteEtude, titres[i]);
        m_axes.Add(std::move(axe));
    }
}

void CDataGraphe::RemoveCourbesSimulation(int id, bool keep) {
    // Going backwards, a removal shifts only items already visited. Going forwards, the item after
    // a removed one would be skipped.
    for (int i = m_courbes.GetSize() - 1; i >= 0; --i) {
        if (m_courbes[i].m_proprietaire != id) continue;
        if (keep)
            m_courbes[i].ClearSegments();
        else
            m_courbes.RemoveAt(i);
    }
}

void CDataGraphe::SetTypeSimulation(int type) {
    // Setting the current type again must return here, since the steps below discard the graph's
    // contents.
    if (type == m_typeSimulation) return;
    ResetAll();
    m_typeSimulation = type;
    m_modeEtude = -1;
    PrepareRedraw(true, true, -1);
}

void CDataGraphe::AddSimulation(int id) {
    // An id already known is not made pending again; keeping ids unique also means that
    // PrepareRedraw has a single entry to mark.
    if (HasSimulation(id)) return;
    m_simulations.push_back(id);
    m_aTracer.push_back(id);
}

bool CDataGraphe::HasSimulation(int id) const {
    return std::find(m_simulations.begin(), m_simulations.end(), id) != m_simulations.end();
}

bool CDataGraphe::IsSimulationPending(int id) const {
    return std::find(m_aTracer.begin(), m_aTracer.end(), id) != m_aTracer.end();
}

void CDataGraphe::PrepareRedraw(bool start, bool resetAxes, int id) {
    if (start) {
        m_aTracer = m_simulations;
        Reset(false, true, resetAxes, false, false, false);
        return;
    }
    // The entry is overwritten, not erased, so the list keeps its length and order: {4, 7, 9}
    // becomes {4, -1, 9} once 7 is done, and IsSimulationPending(7) is then false. An id that is
    // not in the list changes nothing.
    if (const auto it = std::find(m_aTracer.begin(), m_aTracer.end(), id); it != m_aTracer.end()) *it = -1;
}

void CDataGraphe::SetModeTrace(int type, bool variante, bool reseau, CGrapheDocument* document) {
    // The comparison needs the type of the previous pass, so m_typeTrace is updated only
    // afterwards. The simulation ids and the other two curve lists survive this reset.
    if (type != m_typeTrace || variante) {
        Reset(false, true, true, true, false, false);
        if (document) document->RemoveObjectsOfOwner(CGrapheDocument::kLienLabels);
    }
    m_typeTrace = type;
    m_variante = variante;
    m_reseauPasse = reseau;
    m_marqueurTrace = 1;
}

void CDataGraphe::EndPlot() {
    m_variante = false;
    m_marqueurTrace = -1;
}

void CDataGraphe::ResetPlotPass() {
    // With this flag set, SetModeTrace sees a changed type unless it is given -1, as m_typeTrace
    // is put to -1 as well.
    m_variante = true;
    m_typeTrace = -1;
    m_reseauPasse = false;
    m_marqueurTrace = -1;
}

void CDataGraphe::SetLastSimulation(bool set) {
    // The test for an empty list must come before back(), which is undefined on an empty vector;
    // -1 stands for no simulation.
    m_derniereSimulation = set && !m_simulations.empty() ? m_simulations.back() : -1;
}

std::string CDataGraphe::GetNom() const {
    // The number comes from the file unchecked: the one added is done in a wider type.
    return "Graphe n°" + std::to_string(std::int64_t{m_numero} + 1);
}

void CDataGraphe::SetTitreAxe(int priorite, int axe, const std::string& titre) {
    if (CDataAxe* a = m_axes.GetAt(axe)) a->SetTitre(priorite, titre);
}

std::string CDataGraphe::GetTitreAxe(int axe) const {
    const CDataAxe* a = m_axes.GetAt(axe);
    return a ? a->GetTitre() : std::string();
}

void CDataGraphe::widenRange(const COwnedArray<CDataCourbe>& courbes, int axeVertical, bool& xTrouve,
                             double& xmin, double& xmax, bool& yTrouve, double& ymin, double& ymax) const {
    for (const auto& courbe : courbes) {
        double cxmin = 0, cxmax = 0, cymin = 0, cymax = 0;
        // A curve with no point takes no part: its start values would clip real data beyond them.
        if (!courbe->GetMinMax(cxmin, cxmax, cymin, cymax)) continue;
        xmin = xTrouve ? std::min(xmin, cxmin) : cxmin;
        xmax = xTrouve ? std::max(xmax, cxmax) : cxmax;
        xTrouve = true;
        // The abscissa is shared, so a curve of the other ordinate has already widened x by now;
        // only y is restricted to the requested ordinate.
        if (courbe->m_axeVertical != axeVertical) continue;
        ymin = yTrouve ? std::min(ymin, cymin) : cymin;
        ymax = yTrouve ? std::max(ymax, cymax) : cymax;
        yTrouve = true;
    }
}

namespace {
// Data flows one way or the other according to the mode: an imposed scale overwrites the computed
// bounds, while any other mode stores them in the scale. With data from 2 to 8 and an imposed 0 to
// 10, the caller gets 0 and 10.
void settle(CEchelle& echelle, double& minimum, double& maximum) {
    if (echelle.m_mode == CEchelle::kImposee) {
        minimum = echelle.m_minimum;
        maximum = echelle.m_maximum;
    } else {
        echelle.m_minimum = minimum;
        echelle.m_maximum = maximum;
    }
}
} // namespace

void CDataGraphe::GetRange(double& xmin, double& xmax, double& ymin, double& ymax) {
    ensureAxes();
    xmin = ymin = CCourbe::kMinVide;
    xmax = ymax = CCourbe::kMaxVide;
    bool xTrouve = false, yTrouve = false;
    for (const auto* courbes : {&m_courbes, &m_courbesTableur, &m_courbesCalculatrice})
        widenRange(*courbes, 1, xTrouve, xmin, xmax, yTrouve, ymin, ymax);
    settle(m_axes[kAxeX].m_echelle, xmin, xmax);
    settle(m_axes[kAxeY].m_echelle, ymin, ymax);
}

void CDataGraphe::GetRangeYY(int axe, double& ymin, double& ymax) {
    ensureAxes();
    // widenRange needs these abscissa bounds as outputs, but they are dropped afterwards and the x
    // scale is left alone.
    double xmin = CCourbe::kMinVide, xmax = CCourbe::kMaxVide;
    ymin = CCourbe::kMinVide;
    ymax = CCourbe::kMaxVide;
    bool xTrouve = false, yTrouve = false;
    for (const auto* courbes : {&m_courbes, &m_courbesTableur, &m_courbesCalculatrice})
        widenRange(*courbes, axe, xTrouve, xmin, xmax, yTrouve, ymin, ymax);
    settle(m_axes[kAxeYY].m_echelle, ymin, ymax);
}

void CDataGraphe::Serialize(CArchive& ar) {
    // The curves come before the version number, so that number cannot be used to choose how they
    // are read.
    m_courbes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{2} << std::int32_t{m_proprietaireAxes} << std::int32_t{m_reseau}
           << std::int32_t{m_numero} << m_titre << std::int32_t{m_typeSimulation} << std::int32_t{m_modeEtude}
           << std::int32_t{m_derniereSimulation} << std::int32_t{m_stylesUtilisateur};
        m_infoGraphe.Serialize(ar);
        m_axes.Serialize(ar);
        for (const auto& liste : m_listesLabels)
            ar.WriteStringList(liste);
        WriteIntArray(ar, m_simulations);
        WriteIntArray(ar, m_aTracer);
        m_construction.Serialize(ar);
        m_courbesTableur.Serialize(ar);
        m_courbesCalculatrice.Serialize(ar);
        m_zones.Serialize(ar);
        ar << m_texteEtude;
    } else {
        std::int32_t version = 0, proprietaire = 0, reseau = 0, numero = 0, type = 0, mode = 0, derniere = 0,
                     styles = 0;
        ar >> version >> proprietaire >> reseau >> numero >> m_titre >> type >> mode >> derniere >> styles;
        m_proprietaireAxes = proprietaire;
        m_reseau = reseau;
        m_numero = numero;
        m_typeSimulation = type;
        m_modeEtude = mode;
        m_derniereSimulation = derniere;
        m_stylesUtilisateur = styles;
        m_infoGraphe.Serialize(ar);
        m_axes.Serialize(ar);
        // Data holding fewer than three axes is completed at once, with the axes just read left as
        // they are.
        ensureAxes();
        for (auto& liste : m_listesLabels)
            liste = ar.ReadStringList();
        m_simulations = ReadIntArray(ar);
        m_aTracer = ReadIntArray(ar);
        m_construction.Serialize(ar);
        m_courbesTableur.Serialize(ar);
        m_courbesCalculatrice.Serialize(ar);
        m_zones.Serialize(ar);
        // Version 1 data has no study text, and trying to read one would consume whatever follows.
        // Clearing it keeps an object that is being reloaded from retaining its earlier text.
        if (version >= 2)
            ar >> m_texteEtude;
        else
            m_texteEtude.clear();
    }
}

void CDataGraphe::SetTitreAxeAuto(int priorite, int axe, const std::string& nomDonne, const std::string& variable) {
    // An index outside the array is ignored, as in SetTitreAxe.
    if (!m_axes.IsValidIndex(axe)) return;
    m_axes[axe].SetTitreAuto(priorite, nomDonne, variable);
}
