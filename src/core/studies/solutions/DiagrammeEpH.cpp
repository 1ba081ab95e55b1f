/*
 * Drives a potential-pH study: it checks its systems against the species base, recomputes them,
 * plots them and decides what a student may see. Recalculer first asks GetAbsents, through
 * MessageAbsents, whether anything is missing, and only then touches the systems. The hiding
 * options share one decimal code kept by the base class, read by chiffre and rewritten by
 * setChiffres. Plotting and title filtering combine those digits with the user mode, so in teacher
 * mode nothing is hidden.
 */
#include "core/studies/solutions/DiagrammeEpH.h"

#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"
#include "core/species/DataEspece.h"
#include "core/species/EspecesAbsentes.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/text/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CDiagrammeEpH, CSimulation, 1)

CDiagrammeEpH::CDiagrammeEpH() {
    CDiagrammeEpH::Reset();
}

CDiagrammeEpH::CDiagrammeEpH(const CDiagrammeEpH& source)
    : CSimulation(source), m_liste(source.m_liste), m_dismutationsTotal(source.m_dismutationsTotal) {
    SetType(kTypePotentielPH);
}

CDiagrammeEpH& CDiagrammeEpH::operator=(const CDiagrammeEpH& source) {
    if (this != &source) {
        CSimulation::operator=(source);
        m_liste = source.m_liste;
        m_dismutationsTotal = source.m_dismutationsTotal;
        SetType(kTypePotentielPH);
    }
    return *this;
}

void CDiagrammeEpH::Reset() {
    CSimulation::Reset();
    m_liste.Reset();
    SetType(kTypePotentielPH);
    m_dismutationsTotal = 0;
}

void CDiagrammeEpH::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{2};
        m_liste.Serialize(ar);
        ar << std::int32_t{m_dismutationsTotal};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    CPotpHListe liste;
    liste.Serialize(ar);
    std::int32_t total = 0;
    // Version 1 data has no total to read; it stays 0, and GetVarianteTracee then never forces the
    // diagram before dismutation.
    if (version >= 2) ar >> total;
    m_liste = std::move(liste);
    m_dismutationsTotal = total;
}

std::vector<std::string> CDiagrammeEpH::GetAbsents() const {
    std::vector<std::string> absents;
    const CSorvekDataBase* base = GetSorvekDataBase();
    // Without a species base nothing can be checked, and the list comes back empty just as when
    // nothing is missing.
    if (!base) return absents;
    for (int i = 0; i < m_liste.GetSize(); ++i) {
        const CPotpH& s = m_liste[i];
        const std::string systeme =
            s.m_nom.empty() ? "du système n° " + FormatEntier(s.m_idSysteme) : "du système « " + s.m_nom + " »";
        // The system gives the element whose atoms balance every half-equation.
        if (!base->GetSystemeRedoxListe()->GetById(s.m_idSysteme))
            AjouterAbsent(absents, s.m_nom.empty() ? "le système n° " + FormatEntier(s.m_idSysteme)
                                                   : "le système « " + s.m_nom + " »");
        for (const auto& espece : s.GetEspeces())
            if (espece && !base->GetEspeceById(espece->m_id))
                AjouterAbsent(absents, "l'espèce « " + espece->GetFormule() + " » " + systeme);
    }
    return absents;
}

std::string CDiagrammeEpH::MessageAbsents() const {
    return ::MessageAbsents("Le diagramme potentiel-pH ne peut pas être calculé", GetAbsents(),
                            ". Le diagramme déjà tracé reste tel quel ; retirez le système concerné ou "
                            "choisissez-le de nouveau avec « Simulation étudiée... ».",
                            ". Le diagramme déjà tracé reste tel quel ; retirez les systèmes concernés ou "
                            "choisissez-les de nouveau avec « Simulation étudiée... ».");
}

int CDiagrammeEpH::Recalculer(std::vector<std::string>* echecs) {
    if (const std::string absents = MessageAbsents(); !absents.empty()) {
        if (echecs) echecs->push_back(absents);
        // All systems count as failed, but echecs receives a single message and the existing
        // results are not cleared.
        return m_liste.GetSize();
    }
    int nbEchecs = 0;
    for (int i = 0; i < m_liste.GetSize(); ++i) {
        CPotpH& s = m_liste[i];
        // An unlinked pair of forms would give a diagram of some degrees only: the system is dropped whole.
        const auto paires = CPotpH::VerifierSelection(s.GetEspeces(), s.GetComplexes(), s.GetEquations(), s.m_masque,
                                                      s.m_idSysteme, m_liste.m_abscisse);
        // Calculer requires this output, but its value is dropped here: recomputing does not
        // change m_dismutationsTotal.
        int nb = 0;
        // The short-circuit keeps Calculer from running when a pair of forms is unlinked.
        const bool ok = paires.empty() &&
                        s.Calculer(s.GetEspeces(), s.GetComplexes(), s.GetEquations(), s.m_masque, s.m_C,
                                   m_liste.m_options.m_convention, m_liste.m_options.m_pente, s.m_idSysteme,
                                   m_liste.m_abscisse, nb);
        if (ok) continue;
        // Cleared whether or not echecs was given, so a failed system leaves no partial or earlier
        // diagram behind.
        s.ViderDegres();
        ++nbEchecs;
        if (!echecs) continue;
        std::string cause;
        // Two pairs give " (aucune demi-équation ne relie A et B, ni C et D)". If Calculer itself
        // failed there are no pairs and the message carries no cause.
        for (std::size_t k = 0; k < paires.size(); ++k)
            cause += (k == 0 ? " (aucune demi-équation ne relie " : ", ni ") + paires[k].reducteur + " et " +
                     paires[k].oxydant;
        if (!cause.empty()) cause += ")";
        echecs->push_back("Le système « " + s.m_nom + " » n'a pas pu être calculé" + cause + " : il n'est pas tracé.");
    }
    return nbEchecs;
}

// Digits are peeled from the highest down. For 10021: 10021.1 / 10000 gives 1 and leaves 21, ranks
// 3 and 2 give 0, 21.1 / 10 gives 2, and the remaining 1 is the units digit. The 0.1 keeps a value
// just under a whole number from losing a unit. rang must be 0 to 4, otherwise at() throws.
int CDiagrammeEpH::chiffre(int rang) const {
    const double c = GetCache();
    std::array<int, 5> chiffres{};
    double reste = c;
    for (int k = 4; k >= 1; --k) {
        const double puissance = std::pow(10.0, k);
        chiffres[static_cast<std::size_t>(k)] = static_cast<int>(std::trunc((reste + 0.1) / puissance));
        reste -= puissance * chiffres[static_cast<std::size_t>(k)];
    }
    chiffres[0] = static_cast<int>(reste);
    return chiffres.at(static_cast<std::size_t>(rang));
}

// Rebuilds the code from its current digits with one replaced: 10021 with rank 2 set to 1 becomes
// 10121. Digits other than the label mode are reduced to 0 or 1 on the way. valeur must be a
// single digit, since a larger one would carry into the next rank.
bool CDiagrammeEpH::setChiffres(int rang, int valeur) {
    int code = 0;
    int puissance = 1;
    for (int k = 0; k < 5; ++k, puissance *= 10) {
        int v = 0;
        if (k == rang)
            v = valeur;
        else if (k == 1)
            v = chiffre(1);
        else
            v = chiffre(k) == 1 ? 1 : 0;
        code += puissance * v;
    }
    return SetCache(code);
}

bool CDiagrammeEpH::IsConstantesCacheEnModeEleve() const {
    return GetUserMode() != kModeProf && IsConstantesCache();
}

bool CDiagrammeEpH::IsEquationsCacheEnModeEleve() const {
    return GetUserMode() != kModeProf && IsEquationsCache();
}

bool CDiagrammeEpH::IsConcentrationsCacheEnModeEleve() const {
    return GetUserMode() != kModeProf && IsConcentrationsCache();
}

int CDiagrammeEpH::PlotGraphe(CDataGraphe& graphe) {
    // Read before the owner is set to 0 below, because Tracer needs to know whether the graph was
    // fresh. A graph that is neither fresh nor waiting for this study is left alone.
    const bool neuf = graphe.m_proprietaireAxes < 0;
    if (!neuf && !graphe.IsSimulationPending(GetID())) return 0;
    graphe.PrepareRedraw(false, false, GetID());
    graphe.m_proprietaireAxes = 0;
    const int resultat =
        m_liste.Tracer(GetVarianteTracee(), IsConcentrationsCacheEnModeEleve(), graphe, GetID(), neuf);
    const int mode = GetLibelleDomaines();
    // Mode 0 keeps the formulas, so nothing is renumbered; a teacher sees the formulas in every
    // mode.
    if (GetUserMode() != kModeProf && mode != 0) graphe.GetConstruction().NumberLabels(mode);
    return resultat;
}

int CDiagrammeEpH::GetVarianteTracee() const {
    // Hiding the diagram after dismutation matters only if some dismutation was found; with a
    // total of 0 the study option stands.
    if (GetUserMode() != kModeProf && IsDismutationCache() && m_dismutationsTotal > 0) return 1;
    return GetOptionEtude();
}

bool CDiagrammeEpH::MasqueGrapheEleve() const {
    if (GetUserMode() == kModeProf) return false;
    const int libelles = GetLibelleDomaines();
    return IsConcentrationsCache() || (libelles >= 1 && libelles <= 3) ||
           (IsDismutationCache() && m_dismutationsTotal > 0);
}

std::string CDiagrammeEpH::TitreGrapheEleve(const std::string& titre) const {
    if (!IsConcentrationsCacheEnModeEleve()) return titre;
    // The concentrations as the plot wrote them, wherever they stand (a teacher may have added to the title).
    std::string t = titre;
    for (int i = 0; i < m_liste.GetSize(); ++i) {
        // This must match the plotted text character for character, hence the shared
        // TexteConcentration; a differently formatted concentration would stay in the student's
        // title.
        const std::string c = " (C = " + CPotpH::TexteConcentration(m_liste[i].m_C) + " mol/L)";
        // Each search restarts from the beginning, and each erase shortens the title, so the loop
        // ends once no copy is left.
        for (std::size_t p; (p = t.find(c)) != std::string::npos;)
            t.erase(p, c.size());
    }
    return t;
}
