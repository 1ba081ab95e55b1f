/*
 * Computes intensity-potential curves for a set of redox systems, and saves and restores that set
 * as an archive or as "#"-joined text. The curve readers go through points, which samples the
 * potential range, asks a Loi for the current density, converts it to the plotted unit and hands
 * each point within the current limits to a callback. Loi takes its values from the list when
 * built, so one is made per sweep and later edits need a new one. The sum flag decides whether a
 * sweep covers the whole list with water or a single system.
 */
#include "core/studies/solutions/DataCinRedoxListe.h"

#include "core/graph2d/DataCourbe.h"
#include "core/platform/Archive.h"
#include "core/studies/solutions/CourantCinRedox.h"
#include "core/text/NumberFormat.h"
#include "core/text/JoinFields.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

IMPLEMENT_SERIAL(CDataCinRedoxListe, CObject, 1)

namespace {

// Five ranges and pH, four integers, the surface and the system count make 11 leading fields,
// numbered 0 to 10, so the first system's text is field 11. Adding a field in GetTexte means
// changing this constant and the positions in SetTexte.
constexpr int kNbChampsListe = 11;
// Far above what any study holds; bounds what a damaged text or file can ask for.
constexpr int kMaxSystemes = 1000;

} // namespace

// The current of the list (sum flag) or of one system, prepared once for the potentials of a curve.
class CDataCinRedoxListe::Loi {
public:
    // With the sum flag, systeme is ignored. Without it, an index GetAt refuses leaves m_systemes
    // empty, which operator() turns into a zero current. The water laws then keep their default
    // state, which is harmless because operator() returns before reaching them.
    Loi(const CDataCinRedoxListe& liste, bool somme, int systeme) : m_somme(somme), m_eau(liste.m_eau) {
        if (m_somme) {
            m_systemes.reserve(liste.m_systemes.size());
            for (const auto& s : liste.m_systemes)
                m_systemes.emplace_back(*s);
            // Water follows the list's pH while each system carries its own, so the two agree only
            // if they are kept equal, as SetpH does.
            m_oxydationEau = LoiOxydationEau(liste.m_pH);
            m_reductionEau = LoiReductionEau(liste.m_pH);
        } else if (const CDataCinRedox* s = liste.GetAt(systeme)) {
            m_systemes.emplace_back(*s);
        }
    }

    double operator()(double E) const {
        if (!m_somme) return m_systemes.empty() ? 0.0 : m_systemes.front()(E);
        double j = 0.0;
        for (const CLoiSysteme& s : m_systemes)
            j += s(E);
        // Any value other than 1, 2 or 3 adds no water current.
        switch (m_eau) {
        case 1: j += m_oxydationEau(E); break;
        case 2: j += m_reductionEau(E); break;
        case 3: j += m_oxydationEau(E) + m_reductionEau(E); break;
        default: break;
        }
        return j;
    }

private:
    bool m_somme;
    int m_eau;
    std::vector<CLoiSysteme> m_systemes;
    LoiCinetique m_oxydationEau;
    LoiCinetique m_reductionEau;
};

// m_index has to be set before Reset runs, because Reset derives the sum and water flags from it.
CDataCinRedoxListe::CDataCinRedoxListe(int index) : m_index(index) {
    CDataCinRedoxListe::Reset();
}

CDataCinRedoxListe::CDataCinRedoxListe(const CDataCinRedoxListe& other)
    : CObject(other), m_Emin(other.m_Emin), m_Emax(other.m_Emax), m_imin(other.m_imin), m_imax(other.m_imax),
      m_pH(other.m_pH), m_sansSurface(other.m_sansSurface), m_somme(other.m_somme), m_eau(other.m_eau),
      m_surface(other.m_surface), m_systemes(CopieObjets(other.m_systemes)), m_index(other.m_index) {}

CDataCinRedoxListe& CDataCinRedoxListe::operator=(const CDataCinRedoxListe& other) {
    if (this == &other) return *this;
    // The systems are copied first: if that copy throws, no field of this list has changed yet.
    m_systemes = CopieObjets(other.m_systemes);
    m_Emin = other.m_Emin;
    m_Emax = other.m_Emax;
    m_imin = other.m_imin;
    m_imax = other.m_imax;
    m_pH = other.m_pH;
    m_sansSurface = other.m_sansSurface;
    m_somme = other.m_somme;
    m_eau = other.m_eau;
    m_surface = other.m_surface;
    m_index = other.m_index;
    return *this;
}

void CDataCinRedoxListe::Reset() {
    m_systemes.clear();
    m_Emin = -1.0;
    m_Emax = 2.0;
    m_imin = -5.0;
    m_imax = 5.0;
    m_pH = 7.0;
    m_sansSurface = 0;
    // Index 0 starts with separate systems and no water; any other index starts with the summed
    // current and both water currents.
    m_somme = m_index != 0 ? 1 : 0;
    m_eau = m_index != 0 ? 3 : 0;
    m_surface = 1.0;
}

void CDataCinRedoxListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        WriteObjets(ar, m_systemes);
        ar << m_Emin << m_Emax << m_imin << m_imax << m_pH << std::int32_t{m_index} << std::int32_t{m_sansSurface}
           << std::int32_t{m_somme} << std::int32_t{m_eau} << m_surface;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Everything is read into locals and assigned only at the end, so an exception during reading
    // leaves the list as it was.
    ListeObjets<CDataCinRedox> systemes = ReadObjets<CDataCinRedox>(ar, kMaxSystemes);
    std::int32_t index = 0;
    std::int32_t sansSurface = 0;
    std::int32_t somme = 0;
    std::int32_t eau = 0;
    double limites[5] = {};
    // These five values are taken in the order they were stored: E min, E max, i min, i max, pH.
    for (double& v : limites)
        ar >> v;
    double surface = 1.0;
    ar >> index >> sansSurface >> somme >> eau >> surface;
    m_systemes = std::move(systemes);
    m_Emin = limites[0];
    m_Emax = limites[1];
    m_imin = limites[2];
    m_imax = limites[3];
    m_pH = limites[4];
    m_index = index;
    m_sansSurface = sansSurface;
    m_somme = somme;
    m_eau = eau;
    m_surface = surface;
}

void CDataCinRedoxListe::SetParametres(int sansSurface, int somme, int eau, double surface) {
    m_sansSurface = sansSurface;
    m_somme = somme;
    m_eau = eau;
    m_surface = surface;
}

std::string CDataCinRedoxListe::GetTitre() const {
    std::string titre = "Courbes intensité - potentiel";
    if (m_systemes.empty()) return titre;
    titre += m_systemes.size() == 1 ? " du système : " : " des systèmes : ";
    for (std::size_t i = 0; i < m_systemes.size(); ++i) {
        titre += m_systemes[i]->m_formuleOx + "/" + m_systemes[i]->m_formuleRed;
        titre += i + 1 < m_systemes.size() ? " ; " : ".";
    }
    return titre;
}

// The order of the fields is the format, since SetTexte finds them by position. Each system's text
// fills exactly one "#" field because its functions have had their "#" replaced.
std::string CDataCinRedoxListe::GetTexte() const {
    std::string texte;
    for (const double v : {m_Emin, m_Emax, m_imin, m_imax, m_pH})
        texte += FormatNombreCollection(v) + "#";
    for (const int v : {m_index, m_sansSurface, m_somme, m_eau})
        texte += FormatEntier(v) + "#";
    texte += FormatNombreCollection(m_surface) + "#";
    texte += FormatEntier(GetSize()) + "#";
    std::vector<std::string> systemes;
    for (const auto& s : m_systemes)
        systemes.push_back(s->GetTexte());
    return texte + JoinFields(systemes, "#");
}

void CDataCinRedoxListe::SetTexte(const std::string& texte) {
    auto champ = [&](int i) { return ExtractField(texte, "#", i); };
    m_Emin = ParseNombre(champ(0));
    m_Emax = ParseNombre(champ(1));
    m_imin = ParseNombre(champ(2));
    m_imax = ParseNombre(champ(3));
    m_pH = ParseNombre(champ(4));
    m_index = ParseEntier(champ(5));
    m_sansSurface = ParseEntier(champ(6));
    m_somme = ParseEntier(champ(7));
    m_eau = ParseEntier(champ(8));
    m_surface = ParseNombre(champ(9));
    const int annonces = ParseEntier(champ(10));
    const int presents = CountFields(texte, "#") - kNbChampsListe;
    // The smallest bound wins: 3 systems announced with 2 present gives 2. A negative result
    // simply skips the loop.
    const int n = std::min({annonces, presents, kMaxSystemes});
    for (int i = 0; i < n; ++i) {
        auto systeme = std::make_unique<CDataCinRedox>();
        systeme->SetTexte(champ(kNbChampsListe + i));
        m_systemes.push_back(std::move(systeme));
    }
}

// Updates the list and the systems it holds now; one added later keeps the pH it came with.
void CDataCinRedoxListe::SetpH(double pH) {
    m_pH = pH;
    for (auto& s : m_systemes)
        s->m_pH = pH;
}

void CDataCinRedoxListe::GetLimites(double& Emin, double& Emax, double& imin, double& imax) const {
    Emin = m_Emin;
    Emax = m_Emax;
    imin = m_imin;
    imax = m_imax;
}

void CDataCinRedoxListe::SetLimites(double Emin, double Emax, double imin, double imax) {
    m_Emin = Emin;
    m_Emax = Emax;
    m_imin = imin;
    m_imax = imax;
}

// Sums whatever m_somme says, whereas the curve methods follow the flag.
double CDataCinRedoxListe::GetCourantTotal(double E) const {
    return Loi(*this, true, 0)(E);
}

double CDataCinRedoxListe::GetCourantSysteme(int index, double E) const {
    const CDataCinRedox* s = GetAt(index);
    return s ? s->GetCourant(E) : 0.0;
}

template <typename F> void CDataCinRedoxListe::points(int systeme, F&& ajouter) const {
    // Written as !(a > b) and preceded by the finite tests, this rejects empty, reversed and NaN
    // ranges, which then give no points at all.
    if (!std::isfinite(m_Emin) || !std::isfinite(m_Emax) || !(m_Emax > m_Emin)) return;
    const Loi courant(*this, m_somme > 0, systeme);
    // With the default range -1 to 2 the step is 0.006 and the last potential is -1 + 499 x 0.006
    // = 1.994; E max itself is not sampled.
    const double h = (m_Emax - m_Emin) / kNbPoints;
    for (int k = 0; k < kNbPoints; ++k) {
        const double E = m_Emin + k * h;
        // A/cm2 becomes mA/cm2, then mA when the surface counts: 0.002 A/cm2 on a surface of 2
        // gives 4, which the default limits of -5 and 5 keep.
        double i = courant(E) * 1000.0;
        if (m_sansSurface == 0) i *= m_surface;
        if (std::isfinite(i) && i >= m_imin && i <= m_imax) {
            // Chosen at compile time from the callback's return type, so callbacks returning
            // nothing need no dummy result.
            if constexpr (std::is_same_v<decltype(ajouter(E, i)), bool>) {
                if (!ajouter(E, i)) return;
            } else {
                ajouter(E, i);
            }
        }
    }
}

// Neighbours are successive points delivered by points, so two of them may lie on either side of a
// stretch left out by the current limits. lue is left untouched when the result is false.
bool CDataCinRedoxListe::LireValeurEncadree(bool parPotentiel, double valeur, double& lue) const {
    bool premier = true;
    double cherchePrecedent = 0.0;
    double luePrecedente = 0.0;
    bool trouve = false;
    points(0, [&](double E, double i) {
        const double cherche = parPotentiel ? E : i;
        const double lu = parPotentiel ? i : E;
        if (!premier && std::min(cherchePrecedent, cherche) <= valeur && valeur <= std::max(cherchePrecedent, cherche)) {
            // For valeur 2 between 1 and 3 both distances are 1, the strict comparison fails and
            // the second point is taken.
            lue = std::fabs(cherchePrecedent - valeur) < std::fabs(cherche - valeur) ? luePrecedente : lu;
            trouve = true;
            return false;
        }
        premier = false;
        cherchePrecedent = cherche;
        luePrecedente = lu;
        return true;
    });
    return trouve;
}

// Points are added to segment 0 without emptying it here. systeme matters only when the sum flag
// is off.
int CDataCinRedoxListe::RemplirCourbe(CDataCourbe& courbe, int systeme) const {
    CCourbe& segment = courbe.GetCourbe(0);
    points(systeme, [&](double E, double i) { segment.AddPoint(E, i); });
    return 0;
}

void CDataCinRedoxListe::GetPointsCourbe(std::vector<double>& potentiels, std::vector<double>& courants) const {
    potentiels.clear();
    courants.clear();
    points(0, [&](double E, double i) {
        potentiels.push_back(E);
        courants.push_back(i);
    });
}

void CDataCinRedoxListe::GetTextesCourbe(std::string& potentiels, std::string& courants) const {
    potentiels.clear();
    courants.clear();
    bool premier = true;
    // Both texts gain one field per point, so the nth potential always pairs with the nth current.
    points(0, [&](double E, double i) {
        if (!premier) {
            potentiels += ":";
            courants += ":";
        }
        premier = false;
        potentiels += FormatNombre(E, 0, 3);
        courants += FormatNombre(i, 0, 3);
    });
}
