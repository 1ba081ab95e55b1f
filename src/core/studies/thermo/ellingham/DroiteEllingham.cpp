#include "core/studies/thermo/ellingham/DroiteEllingham.h"

#include "core/graph2d/Construction.h"
#include "core/graph2d/DataCourbe.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CDroiteEllingham, CObject, 1)
IMPLEMENT_SERIAL(CDroiteEllinghamListe, CObject, 1)
IMPLEMENT_SERIAL(CEspeceEllingham, CDataThermo, 1)

namespace {
constexpr double kEcart = 0.001;
// Far above the segments of any line (a few phase changes per couple).
constexpr std::size_t kMaxSegments = 1000;

bool proches(double x, double y) { return std::fabs(x - y) < kEcart; }

std::unique_ptr<CDroiteEllinghamListe> copie(const std::unique_ptr<CDroiteEllinghamListe>& source, int type) {
    return source ? std::make_unique<CDroiteEllinghamListe>(*source) : std::make_unique<CDroiteEllinghamListe>(type);
}
} // namespace

void CDroiteEllingham::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_tmin << m_tmax << m_a << m_b;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_tmin >> m_tmax >> m_a >> m_b;
}

CDroiteEllinghamListe::CDroiteEllinghamListe(const CDroiteEllinghamListe& source) : CObject(source) {
    *this = source;
}

CDroiteEllinghamListe& CDroiteEllinghamListe::operator=(const CDroiteEllinghamListe& source) {
    if (this == &source) return *this;
    m_type = source.m_type;
    m_formuleOx = source.m_formuleOx;
    m_formuleRed = source.m_formuleRed;
    m_coefOx = source.m_coefOx;
    m_coefRed = source.m_coefRed;
    m_texteCoefOx = source.m_texteCoefOx;
    m_texteCoefRed = source.m_texteCoefRed;
    m_segments = CopieObjets(source.m_segments);
    return *this;
}

std::string CDroiteEllinghamListe::GetEquation() const {
    std::string texte;
    if (m_texteCoefRed != "1") texte += m_texteCoefRed + " ";
    texte += m_formuleRed;
    texte += m_type == 1 ? " + Cl2 == " : " + O2 == ";
    if (m_texteCoefOx != "1") texte += m_texteCoefOx + " ";
    return texte + m_formuleOx;
}

double CDroiteEllinghamListe::GetDeltaRG(double t, int& index) const {
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i]->IsDansIntervalle(t)) {
            index = static_cast<int>(i);
            return m_segments[i]->GetDeltaRG(t);
        }
    index = -1;
    return 0.0;
}

void CDroiteEllinghamListe::SetCoefficients(double coefRed, double coefOx) {
    m_coefRed = coefRed;
    m_coefOx = coefOx;
    m_texteCoefOx = FormatFraction(coefOx, false, 1e-6, 20);
    m_texteCoefRed = FormatFraction(std::fabs(coefRed), false, 1e-6, 20);
}

int CDroiteEllinghamListe::AddToCourbe(int mode, CDataCourbe& courbe, int& k, bool labels,
                                       CConstruction* construction, bool nouveauGraphe, int couleur, int idSimulation,
                                       std::vector<std::string>* traces) const {
    for (const auto& s : m_segments) {
        if (!(s->m_tmin < s->m_tmax)) continue;
        if (traces) {
            std::string ligne = GetLigneResultat(*s);
            if (std::find(traces->begin(), traces->end(), ligne) != traces->end()) continue;
            traces->push_back(std::move(ligne));
        }
        const double y1 = 0.001 * s->GetDeltaRG(s->m_tmin);
        const double y2 = 0.001 * s->GetDeltaRG(s->m_tmax);
        courbe.AddPoint(k, s->m_tmin, y1);
        courbe.AddPoint(k, s->m_tmax, y2);
        ++k;
        if (labels && nouveauGraphe && construction) {
            const double milieu = 0.5 * (y1 + y2);
            const char code = static_cast<char>(idSimulation & 0xFF);
            const bool separes = mode == 1;
            construction->AddLabel((2 * s->m_tmax + 3 * s->m_tmin) * 0.2, milieu + 40, m_formuleOx, separes, couleur,
                                   code);
            construction->AddLabel((3 * s->m_tmax + 2 * s->m_tmin) * 0.2, milieu - 60, m_formuleRed, separes, couleur,
                                   code);
        }
    }
    return 0;
}

std::string CDroiteEllinghamListe::GetLigneResultat(const CDroiteEllingham& s) const {
    return m_formuleOx + "/" + m_formuleRed + "#" + FormatNombreFixe0(s.m_tmin) + " < T < " +
           FormatNombreFixe0(s.m_tmax) + "#" + "DrG° = " + FormatNombreFixe2(0.001 * s.m_a) +
           (s.m_b > 0.0 ? " - " : " + ") + FormatNombreFixe3(std::fabs(0.001 * s.m_b)) + " T (kJ/mol)";
}

void CDroiteEllinghamListe::GetLignesResultats(std::vector<std::string>& lignes, std::size_t debutSection) const {
    for (const auto& s : m_segments) {
        const std::string ligne = GetLigneResultat(*s);
        const auto debut = lignes.begin() + static_cast<std::ptrdiff_t>(std::min(debutSection, lignes.size()));
        if (std::find(debut, lignes.end(), ligne) == lignes.end()) lignes.push_back(ligne);
    }
}

void CDroiteEllinghamListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_type} << m_formuleOx << m_formuleRed << m_coefOx << m_coefRed
           << m_texteCoefOx << m_texteCoefRed;
        WriteObjets(ar, m_segments);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_type >> m_formuleOx >> m_formuleRed >> m_coefOx >> m_coefRed >> m_texteCoefOx >>
        m_texteCoefRed;
    m_segments = ReadObjets<CDroiteEllingham>(ar, kMaxSegments);
}

void FusionnerSegments(CDroiteEllinghamListe& liste) {
    const auto source = CopieObjets(liste.Segments());
    ListeObjets<CDroiteEllingham> gardes;
    for (const auto& n : source) {
        bool absorbe = false;
        for (auto& g : gardes) {
            if (!proches(g->m_a, n->m_a) || !proches(g->m_b, n->m_b)) continue;
            if (proches(g->m_tmin, n->m_tmin) && proches(g->m_tmax, n->m_tmax)) {
                absorbe = true;
            } else if (proches(g->m_tmin, n->m_tmax)) {
                g->m_tmin = n->m_tmin;
                absorbe = true;
            } else if (proches(g->m_tmax, n->m_tmin)) {
                g->m_tmax = n->m_tmax;
                absorbe = true;
            }
        }
        if (!absorbe) gardes.push_back(std::make_unique<CDroiteEllingham>(*n));
    }
    liste.Segments() = std::move(gardes);
}

CEspeceEllingham::CEspeceEllingham(const CDataThermo& donnees, int type)
    : CDataThermo(donnees), m_type(type), m_droiteHaut(std::make_unique<CDroiteEllinghamListe>(type)),
      m_droiteBas(std::make_unique<CDroiteEllinghamListe>(type)),
      m_droiteDismutationRed(std::make_unique<CDroiteEllinghamListe>(type)),
      m_droiteDismutationOx(std::make_unique<CDroiteEllinghamListe>(type)),
      m_droiteHautAvant(std::make_unique<CDroiteEllinghamListe>(type)),
      m_droiteBasAvant(std::make_unique<CDroiteEllinghamListe>(type)) {}

CEspeceEllingham::CEspeceEllingham(const CEspeceEllingham& source) : CDataThermo(source) { *this = source; }

CEspeceEllingham& CEspeceEllingham::operator=(const CEspeceEllingham& source) {
    if (this == &source) return *this;
    CDataThermo::operator=(source);
    m_type = source.m_type;
    m_nbAtomesElement = source.m_nbAtomesElement;
    m_nbAtomesX = source.m_nbAtomesX;
    m_tDismutation = source.m_tDismutation;
    m_sensDismutation = source.m_sensDismutation;
    m_droiteHaut = copie(source.m_droiteHaut, m_type);
    m_droiteBas = copie(source.m_droiteBas, m_type);
    m_droiteDismutationRed = copie(source.m_droiteDismutationRed, m_type);
    m_droiteDismutationOx = copie(source.m_droiteDismutationOx, m_type);
    m_droiteHautAvant = copie(source.m_droiteHautAvant, m_type);
    m_droiteBasAvant = copie(source.m_droiteBasAvant, m_type);
    return *this;
}

int CEspeceEllingham::GetNbTransitions() const { return (m_tfus != 0.0 ? 1 : 0) + (m_tvap != 0.0 ? 1 : 0); }

void CEspeceEllingham::FusionnerDroites() {
    for (auto* l : {&m_droiteBas, &m_droiteBasAvant, &m_droiteDismutationOx, &m_droiteHaut, &m_droiteHautAvant,
                    &m_droiteDismutationRed})
        FusionnerSegments(**l);
}

void CEspeceEllingham::Serialize(CArchive& ar) {
    auto listes = {&m_droiteHaut, &m_droiteBas, &m_droiteDismutationRed, &m_droiteDismutationOx,
                   &m_droiteHautAvant, &m_droiteBasAvant};
    if (ar.IsStoring()) {
        CDataThermo::Serialize(ar);
        ar << std::int32_t{2} << std::int32_t{m_type} << std::int32_t{m_nbAtomesElement}
           << std::int32_t{m_nbAtomesX} << m_tDismutation << std::int32_t{m_sensDismutation};
        for (auto* l : listes)
            ar.WriteObject(l->get());
        return;
    }
    CDataThermo::Serialize(ar);
    std::int32_t version = 0;
    ar >> version >> m_type >> m_nbAtomesElement >> m_nbAtomesX >> m_tDismutation >> m_sensDismutation;
    int i = 0;
    for (auto* l : listes) {
        std::unique_ptr<CDroiteEllinghamListe> lue;
        if (version >= 2 || i < 4) lue = ar.ReadObjectAs<CDroiteEllinghamListe>();
        *l = lue ? std::move(lue) : std::make_unique<CDroiteEllinghamListe>(m_type);
        ++i;
    }
}
