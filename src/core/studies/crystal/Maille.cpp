#include "core/studies/crystal/Maille.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

IMPLEMENT_SERIAL(CMaille, CSystemeCristallin, 1)

namespace {
struct Point {
    double x, y, z;
};

matrice tableDe(std::initializer_list<Point> points) {
    matrice m(static_cast<int>(points.size()), 3);
    int i = 0;
    for (const Point& p : points) {
        m.GetElement(i, 0) = p.x;
        m.GetElement(i, 1) = p.y;
        m.GetElement(i, 2) = p.z;
        ++i;
    }
    return m;
}
} // namespace

void CMaille::Initialise() {
    CSystemeCristallin::Initialise();
    m_mode = kModeP;
    m_nbNoeuds = 0;
    m_noeuds = matrice(1, 3);
    m_nbSitesCubiques = 0;
    m_couleurSitesCubiques = RGB(0, 255, 0);
    m_rayonSitesCubiques = 0.0;
    m_sitesCubiques = matrice(1, 3);
    m_nbSitesOctaedriques = 0;
    m_couleurSitesOctaedriques = RGB(0, 255, 255);
    m_rayonSitesOctaedriques = 0.0;
    m_sitesOctaedriques = matrice(1, 3);
    m_nbSitesTetraedriques = 0;
    m_couleurSitesTetraedriques = RGB(125, 0, 125);
    m_rayonSitesTetraedriques = 0.0;
    m_sitesTetraedriques = matrice(1, 3);
}

void CMaille::SetMode(int mode) {
    m_mode = mode;
    // The decimals are the lattice's own (0.33 and 0.333 are not thirds): scenes and stored cells rely on them.
    switch (mode) {
    case kModeP:
        m_noeuds = matrice(1, 3);
        break;
    case kModeI:
        m_noeuds = tableDe({{0.5, 0.5, 0.5}});
        break;
    case kModeC:
        m_noeuds = tableDe({{0.5, 0.5, 0}});
        break;
    case kModeF:
        m_noeuds = tableDe({{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}});
        break;
    case kModeHexagonalCompact:
        m_noeuds = tableDe({{0.33, 0.33, 0.5}});
        break;
    case kModePrismeHexagonal:
        m_noeuds = tableDe({{0.33, 0.33, 0.5},
                            {0, 2, 0},
                            {-1, 1, 0},
                            {-1, 2, 0},
                            {0, 2, 1},
                            {-1, 1, 1},
                            {-1, 2, 1},
                            {0.33, 1.33, 0.5},
                            {-0.66, 1.33, 0.5}});
        break;
    case kModeDiamant:
        m_noeuds = tableDe({{0.5, 0.5, 0},
                            {0.5, 0, 0.5},
                            {0, 0.5, 0.5},
                            {0.25, 0.25, 0.25},
                            {0.75, 0.75, 0.25},
                            {0.25, 0.75, 0.75},
                            {0.75, 0.25, 0.75}});
        break;
    case kModeGraphite:
        m_noeuds = tableDe({{0, 0, 0.5}, {0.333, 0.333, 0}, {0.6667, 0.6667, 0.5}});
        break;
    case kModeNaCl:
        m_noeuds = tableDe({{0.5, 0.5, 0},
                            {0.5, 0, 0.5},
                            {0, 0.5, 0.5},
                            {0.5, 0, 0},
                            {0, 0.5, 0},
                            {0, 0, 0.5},
                            {0.5, 0.5, 0.5}});
        break;
    default:
        return;
    }
    m_nbNoeuds = mode == kModeP ? 0 : m_noeuds.GetNbLignes();
}

int CMaille::GetNbNoeudsParMaille() const {
    switch (m_mode) {
    case kModeI:
    case kModeC:
    case kModeHexagonalCompact:
        return 2;
    case kModeF:
    case kModeGraphite:
        return 4;
    case kModeDiamant:
    case kModeNaCl:
        return 8;
    default:
        return 1;
    }
}

void CMaille::SetNbNoeuds(int n) {
    if (n <= 0 || n <= GetNbNoeudsParMaille() || n > kMaxNoeuds + 1) return;
    matrice noeuds(n - 1, 3);
    for (int i = 0; i < n - 1 && i < m_noeuds.GetNbLignes(); ++i)
        for (int j = 0; j < 3; ++j)
            noeuds.GetElement(i, j) = m_noeuds.GetElement(i, j);
    m_noeuds = std::move(noeuds);
    m_nbNoeuds = n - 1;
}

void CMaille::SetNoeud(int i, double x, double y, double z) {
    if (i < 0 || i >= m_noeuds.GetNbLignes()) return;
    m_noeuds.GetElement(i, 0) = x;
    m_noeuds.GetElement(i, 1) = y;
    m_noeuds.GetElement(i, 2) = z;
}

void CMaille::getRow(const matrice& m, int i, double& x, double& y, double& z) {
    if (i < 0 || i >= m.GetNbLignes() || m.GetNbColonnes() < 3) {
        x = y = z = 0.0;
        return;
    }
    x = m.GetElement(i, 0);
    y = m.GetElement(i, 1);
    z = m.GetElement(i, 2);
}

void CMaille::GetNoeud(int i, double& x, double& y, double& z) const {
    getRow(m_noeuds, i, x, y, z);
}
void CMaille::GetSiteCubique(int i, double& x, double& y, double& z) const {
    getRow(m_sitesCubiques, i, x, y, z);
}
void CMaille::GetSiteOctaedrique(int i, double& x, double& y, double& z) const {
    getRow(m_sitesOctaedriques, i, x, y, z);
}
void CMaille::GetSiteTetraedrique(int i, double& x, double& y, double& z) const {
    getRow(m_sitesTetraedriques, i, x, y, z);
}

void CMaille::CubiqueP(double a) {
    Initialise();
    SetMode(kModeP);
    SetCubique(a);
    m_sitesCubiques = tableDe({{0.5, 0.5, 0.5}});
    m_nbSitesCubiques = 1;
    m_rayonSitesCubiques = 0.366 * a;
}

void CMaille::CubiqueI(double a) {
    Initialise();
    SetMode(kModeI);
    SetCubique(a);
}

void CMaille::CubiqueF(double a) {
    Initialise();
    SetMode(kModeF);
    SetCubique(a);
    m_sitesOctaedriques = tableDe({{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0.5, 0.5}});
    m_nbSitesOctaedriques = 4;
    m_rayonSitesOctaedriques = 0.146 * a;
    m_sitesTetraedriques = tableDe({{0.25, 0.25, 0.25},
                                    {0.75, 0.25, 0.25},
                                    {0.25, 0.75, 0.25},
                                    {0.25, 0.25, 0.75},
                                    {0.25, 0.75, 0.75},
                                    {0.75, 0.25, 0.75},
                                    {0.75, 0.75, 0.25},
                                    {0.75, 0.75, 0.75}});
    m_nbSitesTetraedriques = 8;
    m_rayonSitesTetraedriques = 0.079 * a;
}

void CMaille::HexagonaleP(double a, double c) {
    Initialise();
    SetMode(kModeP);
    SetHexagonal(a, c);
}

void CMaille::HexagonaleCompacte(bool prisme, double a, double c) {
    Initialise();
    SetMode(prisme ? kModePrismeHexagonal : kModeHexagonalCompact);
    SetHexagonal(a, c == 0.0 ? a * std::sqrt(8.0 / 3.0) : c);
    if (prisme) {
        m_sitesOctaedriques = tableDe({{0.6667, 0.6667, 0.25},
                                       {0.6667, 0.6667, 0.75},
                                       {-0.333, 1.667, 0.25},
                                       {-0.333, 1.667, 0.75},
                                       {-0.333, 0.667, 0.25},
                                       {-0.333, 0.667, 0.75}});
        m_sitesTetraedriques = tableDe({{0, 0, 0.375},      {0, 0, 0.625},      {0, 1, 0.375},
                                        {0, 1, 0.625},      {1, 0, 0.375},      {1, 0, 0.625},
                                        {1, 1, 0.375},      {1, 1, 0.625},      {0, 2, 0.375},
                                        {0, 2, 0.625},      {-1, 1, 0.375},     {-1, 1, 0.625},
                                        {-1, 2, 0.375},     {-1, 2, 0.625},     {0.33, 0.33, 0.125},
                                        {0.33, 0.33, 0.875}, {0.33, 1.33, 0.125}, {0.33, 1.33, 0.875},
                                        {-0.66, 1.33, 0.125}, {-0.66, 1.33, 0.875}});
    } else {
        m_sitesOctaedriques = tableDe({{0.6667, 0.6667, 0.25}, {0.6667, 0.6667, 0.75}});
        m_sitesTetraedriques =
            tableDe({{0, 0, 0.375}, {0, 0, 0.625}, {0.3333, 0.3333, 0.125}, {0.3333, 0.3333, 0.875}});
    }
    m_nbSitesOctaedriques = m_sitesOctaedriques.GetNbLignes();
    m_nbSitesTetraedriques = m_sitesTetraedriques.GetNbLignes();
    m_rayonSitesOctaedriques = (std::sqrt(2.0) - 1.0) * a * 0.5;
    m_rayonSitesTetraedriques = 0.11 * a;
}

void CMaille::QuadratiqueP(double a, double c) {
    Initialise();
    SetMode(kModeP);
    SetQuadratique(a, c);
}

void CMaille::QuadratiqueI(double a, double c) {
    Initialise();
    SetMode(kModeI);
    SetQuadratique(a, c);
}

void CMaille::RhomboedriqueP(double a, double alpha) {
    Initialise();
    SetMode(kModeP);
    SetRhomboedrique(a, alpha);
}

void CMaille::OrthorhombiqueP(double a, double b, double c) {
    Initialise();
    SetMode(kModeP);
    SetOrthorhombique(a, b, c);
}

void CMaille::OrthorhombiqueI(double a, double b, double c) {
    Initialise();
    SetMode(kModeI);
    SetOrthorhombique(a, b, c);
}

void CMaille::OrthorhombiqueC(double a, double b, double c) {
    Initialise();
    SetMode(kModeC);
    SetOrthorhombique(a, b, c);
}

void CMaille::OrthorhombiqueF(double a, double b, double c) {
    Initialise();
    SetMode(kModeF);
    SetOrthorhombique(a, b, c);
}

void CMaille::MonocliniqueP(double a, double b, double c, double beta) {
    Initialise();
    SetMode(kModeP);
    SetMonoclinique(a, b, c, beta);
}

void CMaille::MonocliniqueC(double a, double b, double c, double beta) {
    Initialise();
    SetMode(kModeC);
    SetMonoclinique(a, b, c, beta);
}

void CMaille::TricliniqueP(double a, double b, double c, double alpha, double beta, double gamma) {
    Initialise();
    SetMode(kModeP);
    SetTriclinique(a, b, c, alpha, beta, gamma);
}

void CMaille::Diamant(double a) {
    Initialise();
    SetMode(kModeDiamant);
    SetCubique(a);
}

void CMaille::Graphite(double a, double c) {
    Initialise();
    SetMode(kModeGraphite);
    SetHexagonal(a, c);
}

void CMaille::Serialize(CArchive& ar) {
    CSystemeCristallin::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_mode} << std::int32_t{m_nbNoeuds}
           << std::int32_t{m_nbSitesCubiques} << static_cast<std::int32_t>(m_couleurSitesCubiques)
           << m_rayonSitesCubiques << std::int32_t{m_nbSitesOctaedriques}
           << static_cast<std::int32_t>(m_couleurSitesOctaedriques) << m_rayonSitesOctaedriques
           << std::int32_t{m_nbSitesTetraedriques} << static_cast<std::int32_t>(m_couleurSitesTetraedriques)
           << m_rayonSitesTetraedriques;
        m_noeuds.Serialize(ar);
        m_sitesCubiques.Serialize(ar);
        m_sitesOctaedriques.Serialize(ar);
        m_sitesTetraedriques.Serialize(ar);
        return;
    }
    std::int32_t version = 0, mode = 0, nbNoeuds = 0, nbCub = 0, nbOct = 0, nbTet = 0;
    std::int32_t coulCub = 0, coulOct = 0, coulTet = 0;
    double rayCub = 0, rayOct = 0, rayTet = 0;
    ar >> version >> mode >> nbNoeuds >> nbCub >> coulCub >> rayCub >> nbOct >> coulOct >> rayOct >> nbTet >>
        coulTet >> rayTet;
    matrice noeuds, cub, oct, tet;
    noeuds.Serialize(ar);
    cub.Serialize(ar);
    oct.Serialize(ar);
    tet.Serialize(ar);
    // A count names rows of its table: one beyond it can only come from a damaged file.
    const auto horsTable = [](std::int32_t n, const matrice& m) {
        return n < 0 || n > kMaxNoeuds || n > m.GetNbLignes() || (n > 0 && m.GetNbColonnes() < 3);
    };
    if (horsTable(nbNoeuds, noeuds) || horsTable(nbCub, cub) || horsTable(nbOct, oct) || horsTable(nbTet, tet))
        ar.Fail(CArchiveException::Cause::badLength);
    m_mode = mode;
    m_nbNoeuds = nbNoeuds;
    m_nbSitesCubiques = nbCub;
    m_couleurSitesCubiques = static_cast<COLORREF>(coulCub);
    m_rayonSitesCubiques = rayCub;
    m_nbSitesOctaedriques = nbOct;
    m_couleurSitesOctaedriques = static_cast<COLORREF>(coulOct);
    m_rayonSitesOctaedriques = rayOct;
    m_nbSitesTetraedriques = nbTet;
    m_couleurSitesTetraedriques = static_cast<COLORREF>(coulTet);
    m_rayonSitesTetraedriques = rayTet;
    m_noeuds = std::move(noeuds);
    m_sitesCubiques = std::move(cub);
    m_sitesOctaedriques = std::move(oct);
    m_sitesTetraedriques = std::move(tet);
}
