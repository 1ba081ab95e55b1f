#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveArrays.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Archive.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CDiagrammeEllingham, CSimulation, 1)

CDiagrammeEllingham::CDiagrammeEllingham() { CDiagrammeEllingham::Reset(); }

CDiagrammeEllingham::CDiagrammeEllingham(const CDiagrammeEllingham& source) : CSimulation(source) {
    *this = source;
}

CDiagrammeEllingham& CDiagrammeEllingham::operator=(const CDiagrammeEllingham& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    m_elements = source.m_elements;
    m_tracerPressions = source.m_tracerPressions;
    m_pressions = source.m_pressions;
    m_indicateurDismutation = source.m_indicateurDismutation;
    SetType(kTypeEllingham);
    return *this;
}

void CDiagrammeEllingham::Reset() {
    CSimulation::Reset();
    m_elements.Init();
    m_tracerPressions = 0;
    m_pressions.clear();
    m_indicateurDismutation = 0;
    SetType(kTypeEllingham);
}

void CDiagrammeEllingham::MettreAJourDismutation() {
    m_indicateurDismutation = 0;
    for (int i = 0; i < m_elements.GetSize(); ++i)
        m_indicateurDismutation += m_elements.GetAt(i)->m_indicateurDismutation;
}

void CDiagrammeEllingham::GetContenuCollection(std::string& type, std::string& contenu) const {
    type = m_elements.m_type == 1 ? "Cl2" : "O2";
    contenu.clear();
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (i > 0) contenu += "#";
        contenu += m_elements.GetAt(i)->m_symbole;
    }
}

bool CDiagrammeEllingham::SetContenuCollection(const std::string& type, const std::string& contenu) {
    const int t = type == "Cl2" ? 1 : 0;
    if (contenu.empty()) return true;
    const int n = CountFields(contenu, "#");
    for (int i = 0; i < n; ++i) {
        auto element = std::make_unique<CEllingham>();
        int indicateur = 0;
        element->SetFromSymbole(t, ExtractField(contenu, "#", i), m_elements.m_tmin, m_elements.m_tmax, indicateur);
        m_elements.Add(std::move(element));
    }
    m_elements.SetType(false, t);
    MettreAJourDismutation();
    return true;
}

int CDiagrammeEllingham::GetModeTrace() const {
    if (GetUserMode() != kModeProf && IsCache3Bit2() && m_indicateurDismutation > 0) return 1;
    return GetOptionEtude();
}

bool CDiagrammeEllingham::MasqueGrapheEleve() const {
    return GetUserMode() != kModeProf && (IsCache3Bit0() || (IsCache3Bit2() && m_indicateurDismutation > 0));
}

int CDiagrammeEllingham::PlotGraphe(CDataGraphe& graphe) {
    const bool nouveau = graphe.m_proprietaireAxes < 0;
    double tmin = 0, tmax = 0, gmin = 0, gmax = 0;
    m_elements.GetLimites(tmin, tmax, gmin, gmax);
    const double x0 = m_tracerPressions > 0 ? 0.0 : tmin;
    if (m_tracerPressions > 0 && gmax < 0.0) gmax = 0.0;
    if (!nouveau && !graphe.IsSimulationPending(GetID())) return 0;
    graphe.PrepareRedraw(false, false, GetID());
    graphe.m_proprietaireAxes = 0;
    if (nouveau) {
        graphe.SetTitre(GetNom());
        auto& x = graphe.GetAxeX();
        x.SetTitre(CDataAxe::kPrioriteEtude, "T (K)");
        x.m_grandeur = 40;
        x.m_transformation = -1;
        x.SetFonction("");
        auto& y = graphe.GetAxeY();
        y.SetTitre(CDataAxe::kPrioriteEtude, "DrG° (kJ/mol)");
        y.m_grandeur = 42;
        y.m_transformation = -1;
        y.SetFonction("");
        graphe.GetInfoGraphe().m_modeYY = 0;
        x.m_echelle.m_mode = CEchelle::kImposee;
        x.m_echelle.m_minimum = x0;
        x.m_echelle.m_maximum = tmax;
        x.m_echelle.m_decade = CEchelle::Decade(tmax);
        y.m_echelle.m_mode = CEchelle::kImposee;
        y.m_echelle.m_minimum = gmin;
        y.m_echelle.m_maximum = gmax;
        y.m_echelle.m_decade = CEchelle::Decade(gmax);
        graphe.GetInfoGraphe().m_axeZero = 1;
    }
    std::vector<std::string> styles;
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        styles.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();
    if (nouveau) {
        graphe.GetConstruction().Reset();
        styles.clear();
        if (m_elements.GetSize() == 1 && m_tracerPressions <= 0) graphe.GetInfoGraphe().m_legendesAffichees = 0;
    }
    std::size_t rang = 0;
    const auto nouvelleCourbe = [&](int couleur, int style, const std::string& legende) {
        auto c = std::make_unique<CDataCourbe>();
        c->m_proprietaire = GetID();
        auto& l = c->GetLegende();
        if (!(rang < styles.size() && ParseLegende(l, styles[rang], "#"))) {
            l.m_couleurTrait = GetCouleurCourbe(couleur);
            l.m_natureTrait = style;
            l.m_epaisseurTrait = 1;
            l.SetNom(legende);
        }
        ++rang;
        return c;
    };
    const bool eleve = GetUserMode() != kModeProf;
    const bool labels = !(eleve && IsCache3Bit0());
    const int mode = GetModeTrace();
    CConstruction* construction = &graphe.GetConstruction();
    for (int k = 0; k < m_elements.GetSize(); ++k) {
        CEllingham& e = *m_elements.GetAt(k);
        const auto tracer = [&](int style, const std::string& legende, int modeLigne, bool avecLabels) {
            auto c = nouvelleCourbe(k, style, legende);
            e.AddToCourbe(modeLigne, *c, tmin, tmax, avecLabels, construction, nouveau,
                          static_cast<int>(c->GetLegende().m_couleurTrait), GetID());
            graphe.m_courbes.Add(std::move(c));
        };
        if (e.m_indicateurDismutation <= 0 || mode == 0) {
            tracer(0, e.m_nom, 0, labels);
        } else if (mode == 1) {
            tracer(1, e.m_nom, 1, labels);
        } else if (mode == 2) {
            tracer(0, e.m_nom + "(après)", 0, false);
            tracer(1, e.m_nom + "(avant)", 1, labels);
        }
    }
    // An element rebuilt for another interval may change its dismutation.
    MettreAJourDismutation();
    if (m_tracerPressions > 0) {
        const std::string prefixe = m_elements.m_type == 1 ? "p(Cl2) = " : "p(O2) = ";
        for (std::size_t s = 0; s < m_pressions.size(); ++s) {
            const double p = m_pressions[s];
            auto c = nouvelleCourbe(static_cast<int>(s) + m_elements.GetSize(), 0, prefixe + FormatNombre(p, 0, 3));
            c->AddPoint(0, 0.0, 0.0);
            c->AddPoint(0, tmax, p > 0.0 ? 0.008314 * tmax * std::log(p) : 0.0);
            graphe.m_courbes.Add(std::move(c));
        }
    }
    return 0;
}

std::vector<std::string> CDiagrammeEllingham::GetLignesResultats() const {
    std::vector<std::string> lignes;
    const bool masquerApres = GetUserMode() != kModeProf && IsCache3Bit2();
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (i > 0) lignes.push_back("-----#-----#-----");
        m_elements.GetAt(i)->GetLignesResultats(lignes, masquerApres);
    }
    return lignes;
}

void CDiagrammeEllingham::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{2};
        m_elements.Serialize(ar);
        ar << std::int32_t{m_tracerPressions};
        WriteDoubleArray(ar, m_pressions);
        ar << std::int32_t{m_indicateurDismutation};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    CEllinghamListe elements;
    elements.Serialize(ar);
    std::int32_t tracer = 0;
    ar >> tracer;
    auto pressions = ReadDoubleArray(ar);
    std::int32_t indicateur = 0;
    if (version >= 2) ar >> indicateur;
    m_elements = std::move(elements);
    m_tracerPressions = tracer;
    m_pressions = std::move(pressions);
    m_indicateurDismutation = indicateur;
}
