/*
 * Ties the spectra and samples kept in m_data to a simulation: copying, storing and plotting them,
 * and carrying work over when a study's spectra change. ReprendMesures is called on the study
 * holding the new spectra and takes the mixtures, samples or page texts of the former study,
 * provided both are of the same kind. PlotGraphe draws one curve of samples when m_tracePH or
 * m_etalonnage is set, and otherwise one curve per spectrum. It plots the values m_data already
 * holds, so the samples have to be computed beforehand.
 */
#include "core/studies/spectro/Spectro.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CSpectro, CSimulation, 1)

CSpectro::CSpectro() {
    Reset();
}

// The members are copied by the assignment alone, so a new member has to be added there, as well
// as in Reset and Serialize.
CSpectro::CSpectro(const CSpectro& source) : CSimulation(source) {
    *this = source;
}

CSpectro& CSpectro::operator=(const CSpectro& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    m_data = source.m_data;
    m_etalonnage = source.m_etalonnage;
    m_tracePH = source.m_tracePH;
    SetType(kTypeSpectro);
    return *this;
}

void CSpectro::Reset() {
    CSimulation::Reset();
    m_data.Reset();
    SetType(kTypeSpectro);
    m_etalonnage = 0;
    m_tracePH = 0;
}

std::vector<CSimulation::LignesPage> CSpectro::GetLignesPage() const {
    return {{kCleConcentration, kMaxEchantillons}, {kCleDilution, kMaxEchantillons}};
}

// Only the two ends of spectrum 0 are compared, in either order, so its wavelengths must be sorted
// one way or the other. The tolerance keeps an end point that rounding has moved slightly: from
// 400 to 700 nm, 700 is accepted and 700.1 refused.
bool CSpectro::DansSpectres(double lambda) const {
    const CSpectre* s0 = m_data.GetAt(0);
    if (!s0 || s0->GetNbPoints() == 0 || !std::isfinite(lambda)) return false;
    const double a = s0->GetLongueurOnde(0), b = s0->GetLongueurOnde(s0->GetNbPoints() - 1);
    constexpr double kTolerance = 1e-9;
    return lambda >= std::min(a, b) - kTolerance && lambda <= std::max(a, b) + kTolerance;
}

namespace {

std::string messageLambdaAbandonnee(double lambda, const CSpectre& s0) {
    const double a = s0.GetLongueurOnde(0), b = s0.GetLongueurOnde(std::max(s0.GetNbPoints() - 1, 0));
    return "La longueur d'onde choisie de " + FormatNombreGeneral(lambda, 15) +
           " nm n'est plus dans les spectres (de " + FormatNombreGeneral(std::min(a, b), 15) + " à " +
           FormatNombreGeneral(std::max(a, b), 15) + " nm) : elle est abandonnée.";
}

} // namespace

// Works in two ways. An indicator has its mixtures and log ratios rebuilt here from the new forms;
// a single species only has its page texts filtered, dropping those the new spectra contradict.
// The returned messages tell the user which wavelength was given up.
std::vector<std::string> CSpectro::ReprendMesures(const CSpectro& avant) {
    std::vector<std::string> messages;
    const CDataSpectro& ancien = avant.m_data;
    const CSpectre* s0 = m_data.GetAt(0);
    // Results of another kind of study, or without spectra to apply them to, mean nothing here:
    // they are cleared without a message.
    if (ancien.GetType() != m_data.GetType() || !s0) {
        m_data.EffaceResultats();
        SetTextesPage({});
        return messages;
    }
    if (m_data.GetType() == CDataSpectro::kIndicateur) {
        m_data.SupprimeMelanges();
        const std::vector<std::string>& textesPH = ancien.GetTextesPH();
        for (int j = 0; j < ancien.GetNbMelanges(); ++j) {
            const CSpectre& melange = *ancien.GetAt(2 + j);
            const std::string nom = melange.GetNom().empty() ? ancien.GetNomMelange(j) : melange.GetNom();
            // A mixture made for a sample is that sample's pH; one read from a collection, its composition.
            const bool parPH = std::size_t(j) < textesPH.size();
            // The share of the acid form is measured against the former study's own two forms,
            // then applied to the new ones. A mixture that was 30% acid form is thus made again as
            // 30% of the new acid form and 70% of the new basic form.
            const bool fait = parPH ? m_data.AddSpectreMelange(nom, ParseNombre(textesPH[std::size_t(j)]))
                                    : m_data.AddSpectreMelangeFraction(nom, ancien.GetFractionAcide(2 + j));
            // When no mixture can be made, a copy of the former one takes its place, so that the
            // following mixtures keep their rank: sample j is paired with spectrum 2 + j.
            if (!fait) m_data.Add(melange);
        }
        m_data.EffaceResultats();
        const bool echantillons = !ancien.GetTextesPH().empty() || !ancien.GetNomsMelanges().empty();
        double lambda = ancien.GetLambdaCalcul();
        // With samples, the lost wavelength gives way to the one proposed for the new forms. That
        // proposal is 0 when the forms never differ, and the samples are then kept as typed,
        // without log ratios.
        if (lambda > 0.0 && !DansSpectres(lambda)) {
            messages.push_back(messageLambdaAbandonnee(lambda, *s0));
            lambda = echantillons ? m_data.GetLambdaTravail() : 0.0;
        }
        // A wavelength chosen before any sample is the page's too: it stays while the spectra cover it.
        if (lambda > 0.0)
            m_data.Calcule(lambda, ancien.GetNomsMelanges(), ancien.GetTextesPH());
        else if (echantillons)
            m_data.SetEchantillons(ancien.GetNomsMelanges(), ancien.GetTextesPH());
        SetTextesPage({});
        return messages;
    }
    // The page computes the samples again from the texts it shows them by.
    const CSpectre* ancien0 = ancien.GetAt(0);
    // The initial concentration typed on the page survives only if spectrum 0 keeps both its
    // quantity kind and its exact value; otherwise its two texts are dropped below.
    const bool memeC0 = ancien0 && ancien0->GetQuantite().m_type == s0->GetQuantite().m_type &&
                        ancien0->GetQuantite().m_valeur == s0->GetQuantite().m_valeur;
    // For "a=5", find gives 1 and the value starts at 2: "5". Without "=", find gives npos, which
    // wraps to 0 when 1 is added, so the value is the whole text, as is the key.
    const auto valeur = [](const std::string& texte) { return texte.substr(std::min(texte.size(), texte.find('=') + 1)); };
    const auto cleDe = [](const std::string& texte) { return texte.substr(0, texte.find('=')); };
    bool lambdaHors = false;
    // A first pass settles whether the wavelength is lost, because the wavelength and its typed
    // text must go together whichever comes first in the list.
    for (const std::string& texte : avant.GetTextesPage()) {
        double lambda = 0.0;
        if (cleDe(texte) == kCleLambda && LireNombreSaisi(valeur(texte), lambda) && lambda > 0.0 &&
            !DansSpectres(lambda)) {
            lambdaHors = true;
            messages.push_back(messageLambdaAbandonnee(lambda, *s0));
        }
    }
    std::vector<std::string> textes;
    for (const std::string& texte : avant.GetTextesPage()) {
        const std::string cle = cleDe(texte);
        if (lambdaHors && (cle == kCleLambda || cle == kCleTexteLambda)) continue;
        if (!memeC0 && (cle == kCleC0 || cle == kCleTexteC0)) continue;
        textes.push_back(texte);
    }
    SetTextesPage(std::move(textes));
    return messages;
}

std::string CSpectro::GetTitreConcentration() const {
    // The unit follows spectrum 0: a quantity of 0.002 mol/L gives "C (mmol/L)".
    return "C (" + m_data.GetUniteConcentration() + ")";
}

namespace {

// A calibration line passes through the origin: with no negative value both axes start there, where an
// automatic range would start at the first sample.
void echellesEtalonnage(const CDataSpectro& data, CEchelle& x, CEchelle& y) {
    double maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < data.GetNbValeurs(); ++i) {
        const double cx = data.GetX(i), cy = data.GetY(i);
        // Written as a negated test so that NaN, which fails every comparison, also leaves both
        // axes on their automatic range.
        if (!(cx >= 0.0 && cy >= 0.0 && std::isfinite(cx) && std::isfinite(cy))) return;
        maxX = std::max(maxX, cx);
        maxY = std::max(maxY, cy);
    }
    // Samples that are all zero on one axis would give it a range of no length. Otherwise, samples
    // (2, 0.31) and (4, 0.62) give 0 to 4 across and 0 to 0.62 up.
    if (!(maxX > 0.0 && maxY > 0.0)) return;
    for (auto [e, haut] : {std::pair{&x, maxX}, std::pair{&y, maxY}}) {
        e->m_mode = CEchelle::kImposee;
        e->m_minimum = 0.0;
        e->m_maximum = haut;
        e->m_decade = CEchelle::Decade(haut);
    }
}

} // namespace

// A negative axis owner marks a fresh graph, whose titles and axes are set here. A graph already
// set up keeps them and is redrawn only if this simulation is pending on it.
int CSpectro::PlotGraphe(CDataGraphe& graphe) {
    const bool frais = graphe.m_proprietaireAxes < 0;
    if (!frais && !graphe.IsSimulationPending(GetID())) return 0;
    graphe.PrepareRedraw(false, false, GetID());
    const bool echantillons = m_tracePH != 0 || m_etalonnage != 0;
    if (frais) {
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitre(GetNom());
        graphe.GetInfoGraphe().m_legendesAffichees = -1;
        CDataAxe& x = graphe.GetAxeX();
        CDataAxe& y = graphe.GetAxeY();
        // The pH plot takes precedence over the calibration when both flags are set.
        if (m_tracePH != 0) {
            x.m_grandeur = 2;
            x.SetTitre(CDataAxe::kPrioriteEtude, kTitrePH);
            y.m_grandeur = 19;
            y.SetTitre(CDataAxe::kPrioriteEtude, kTitreLogRapport);
            y.m_borneMin = 0.0;
            y.m_borneMax = 14.0;
        } else if (m_etalonnage != 0) {
            x.m_grandeur = 5;
            x.SetTitre(CDataAxe::kPrioriteEtude, GetTitreConcentration());
            y.m_grandeur = 81;
            y.SetTitre(CDataAxe::kPrioriteEtude, kTitreAbsorbance);
            echellesEtalonnage(m_data, x.m_echelle, y.m_echelle);
        } else {
            x.m_grandeur = 80;
            x.SetTitre(CDataAxe::kPrioriteEtude, kTitreLambda);
            y.m_grandeur = 81;
            y.SetTitre(CDataAxe::kPrioriteEtude, kTitreAbsorbance);
        }
        for (CDataAxe* a : {&x, &y}) {
            a->m_transformation = -1;
            a->SetFonction("");
        }
        graphe.GetInfoGraphe().m_modeYY = 0;
    }
    // The styles are saved as text before the curves are removed, then given back by position: new
    // curve i takes the style of old curve i.
    std::vector<std::string> legendes;
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        legendes.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();

    // In mode 2 the same curves are drawn again on the second vertical axis. The index runs on
    // from one pass to the next, so three spectra make curves 0 to 2 on axis 1 and 3 to 5 on axis
    // 2.
    const int passes = graphe.GetInfoGraphe().m_modeYY == 2 ? 2 : 1;
    int index = -1;
    const auto nouvelle = [&](int passe, COLORREF couleur, const std::string& nom, int naturePoint) {
        ++index;
        auto c = std::make_unique<CDataCourbe>(index);
        c->m_proprietaire = GetID();
        c->m_axeVertical = passe;
        CLegende& l = c->GetLegende();
        // Default style for a curve with no saved legend or one that cannot be parsed; a
        // naturePoint of -1 leaves the legend's own point style.
        if (!(index < static_cast<int>(legendes.size()) && ParseLegende(l, legendes[std::size_t(index)], "#"))) {
            l.m_couleurTrait = couleur;
            l.m_natureTrait = 0;
            l.m_epaisseurTrait = 1;
            if (naturePoint >= 0) l.m_naturePoint = naturePoint;
        }
        // A curve keeps the style the graph gave it, but is captioned by its spectrum as it is named now: a
        // mixture renamed on the page or a spectrum retitled in the set-up shows its new name.
        l.SetNom(nom);
        return c;
    };
    for (int passe = 1; passe <= passes; ++passe) {
        if (echantillons) {
            auto c = nouvelle(passe, GetCouleurCourbe(0), GetNom(), 10);
            for (int i = 0; i < m_data.GetNbValeurs(); ++i) {
                // A sample whose log ratio is undefined has no point.
                if (!m_data.IsYDefini(i)) continue;
                c->AddPoint(0, m_data.GetX(i), m_data.GetY(i));
            }
            graphe.m_courbes.Add(std::move(c));
        } else {
            for (int j = 0; j < m_data.GetSize(); ++j) {
                const CSpectre& s = *m_data.GetAt(j);
                auto c = nouvelle(passe, GetCouleurCourbe(j), s.GetNom(), -1);
                for (int i = 0; i < s.GetNbPoints(); ++i)
                    c->AddPoint(0, s.GetLongueurOnde(i), s.GetAbsorbancePoint(i));
                graphe.m_courbes.Add(std::move(c));
            }
        }
    }
    // Legends are drawn when the flag is positive: a fresh graph of several curves shows them.
    if (frais) graphe.GetInfoGraphe().m_legendesAffichees = graphe.m_courbes.GetSize() >= 2 ? 1 : 0;
    return 0;
}

void CSpectro::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_data.Serialize(ar);
        ar << std::int32_t{m_etalonnage} << std::int32_t{m_tracePH};
        return;
    }
    std::int32_t version = 0, etalonnage = 0, tracePH = 0;
    ar >> version;
    CDataSpectro data;
    data.Serialize(ar);
    ar >> etalonnage >> tracePH;
    // The data and both flags are replaced only once they have all been read; the base class part
    // is already loaded by then.
    m_data = data;
    m_etalonnage = etalonnage;
    m_tracePH = tracePH;
    SetType(kTypeSpectro);
}
