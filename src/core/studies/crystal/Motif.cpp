/*
 * Keeps the atoms that sit on the lattice nodes: groups hold parallel tables of labels, radii,
 * colours and offsets indexed by atom, and a motif owns the groups beside a table with one origin
 * row per group. Atom calls on the motif look the group up by index, then hand over to the group's
 * own accessors, so a bad index at either level is ignored or answered with a default. Changing a
 * count rebuilds the tables and carries over the rows both counts cover. Loading fills locals and
 * compares their sizes before the members are replaced.
 */
#include "core/studies/crystal/Motif.h"

#include "core/platform/Archive.h"
#include "core/species/ListeObjets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CElementMotif, CObject, 1)
IMPLEMENT_SERIAL(CMotif, CObject, 1)

COLORREF CouleurParDefaut(int i) {
    // The cast to eight bits wraps modulo 256 instead of clamping. For i = 6 the components 255 -
    // 300 = -45, 300 and 600 become 211, 44 and 88.
    const auto octet = [](int v) { return static_cast<int>(static_cast<std::uint8_t>(v)); };
    return RGB(octet(255 - 50 * i), octet(50 * i), octet(100 * i));
}

CElementMotif::CElementMotif(const std::string& etiquette, COLORREF couleur, double rayon) {
    // Sizes the four tables for one atom, so that row 0 exists when it is written below; the
    // offset keeps its reset value.
    Initialise();
    m_etiquettes[0] = etiquette;
    // Colours share the vecteur type of the radii. A double holds every 32-bit integer exactly, so
    // GetCouleur gets the same COLORREF back.
    m_couleurs.GetElement(0) = static_cast<double>(couleur);
    m_rayons.GetElement(0) = rayon;
}

CElementMotif::CElementMotif(int n, const std::vector<AtomeMotif>& atomes) {
    // Clamped before any use as a size: converted to size_t, -1 would ask for an enormous table.
    n = std::max(n, 0);
    // The count must be set before the loop, because SetPosition checks its index against it and
    // would drop the offsets of all atoms but the first.
    m_nbAtomes = n;
    m_etiquettes.assign(static_cast<std::size_t>(n), std::string());
    m_rayons = vecteur(n);
    m_couleurs = vecteur(n);
    m_positions = matrice(n, 3);
    // Stops at the shorter of the two lengths, so records beyond n are ignored.
    for (int i = 0; i < n && i < static_cast<int>(atomes.size()); ++i) {
        const AtomeMotif& a = atomes[static_cast<std::size_t>(i)];
        m_etiquettes[static_cast<std::size_t>(i)] = a.etiquette;
        m_rayons.GetElement(i) = a.rayon;
        m_couleurs.GetElement(i) = static_cast<double>(a.couleur);
        SetPosition(i, a.dx, a.dy, a.dz);
    }
}

void CElementMotif::Initialise() {
    m_nbAtomes = 1;
    m_etiquettes.assign(1, std::string());
    m_rayons = vecteur(1);
    m_rayons.GetElement(0) = 1.0;
    m_couleurs = vecteur(1);
    // 16711680 is 255 · 65536: a COLORREF keeps blue in its third byte, so this is RGB(0, 0, 255).
    m_couleurs.GetElement(0) = 16711680.0;
    m_positions = matrice(1, 3);
}

// Going from 2 atoms to 4 copies rows 0 and 1, then gives row 2 the colour RGB(155, 100, 200) and
// row 3 RGB(105, 150, 44), both with radius 10 and no label.
void CElementMotif::SetNombreAtomes(int n) {
    n = std::max(n, 0);
    if (n == m_nbAtomes) return;
    std::vector<std::string> etiquettes(static_cast<std::size_t>(n));
    vecteur rayons(n), couleurs(n);
    matrice positions(n, 3);
    for (int i = 0; i < n; ++i) {
        rayons.GetElement(i) = 10.0;
        couleurs.GetElement(i) = static_cast<double>(CouleurParDefaut(i));
        if (i < m_nbAtomes) {
            etiquettes[static_cast<std::size_t>(i)] = m_etiquettes[static_cast<std::size_t>(i)];
            rayons.GetElement(i) = m_rayons.GetElement(i);
            couleurs.GetElement(i) = m_couleurs.GetElement(i);
            for (int j = 0; j < 3; ++j)
                positions.GetElement(i, j) = m_positions.GetElement(i, j);
        }
    }
    // Nothing in the group changes before this point: the loop needs the old count to go with the
    // old tables, and an allocation that throws above leaves the group as it was.
    m_nbAtomes = n;
    m_etiquettes = std::move(etiquettes);
    m_rayons = std::move(rayons);
    m_couleurs = std::move(couleurs);
    m_positions = std::move(positions);
}

void CElementMotif::SetEtiquette(int i, const std::string& texte) {
    if (valide(i)) m_etiquettes[static_cast<std::size_t>(i)] = texte;
}
void CElementMotif::SetRayon(int i, double r) {
    if (valide(i)) m_rayons.GetElement(i) = r;
}
void CElementMotif::SetCouleur(int i, COLORREF couleur) {
    if (valide(i)) m_couleurs.GetElement(i) = static_cast<double>(couleur);
}
void CElementMotif::SetPosition(int i, double x, double y, double z) {
    if (!valide(i)) return;
    m_positions.GetElement(i, 0) = x;
    m_positions.GetElement(i, 1) = y;
    m_positions.GetElement(i, 2) = z;
}

std::string CElementMotif::GetEtiquette(int i) const {
    return valide(i) ? m_etiquettes[static_cast<std::size_t>(i)] : std::string();
}
double CElementMotif::GetRayon(int i) const {
    return valide(i) ? m_rayons.GetElement(i) : 0.0;
}
COLORREF CElementMotif::GetCouleur(int i) const {
    if (!valide(i)) return 0;
    const double c = m_couleurs.GetElement(i);
    // The range is tested first because converting a double outside the target type's range is
    // undefined. A NaN fails both comparisons, so it also reads as 0, black.
    return c >= 0.0 && c <= 4294967295.0 ? static_cast<COLORREF>(c) : 0;
}
void CElementMotif::GetPosition(int i, double& x, double& y, double& z) const {
    if (!valide(i)) return;
    x = m_positions.GetElement(i, 0);
    y = m_positions.GetElement(i, 1);
    z = m_positions.GetElement(i, 2);
}
void CElementMotif::GetPosition(int i, vecteur& v) const {
    // The vector needs its three components before the call, which takes references to them; with
    // a bad index they stay as constructed.
    v = vecteur(3);
    GetPosition(i, v.GetElement(0), v.GetElement(1), v.GetElement(2));
}

void CElementMotif::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order is version, count, labels, radii, colours, offsets, and the reading branch
        // below has to follow it step by step.
        ar << std::int32_t{1} << std::int32_t{m_nbAtomes};
        ar.WriteStringList(m_etiquettes);
        m_rayons.Serialize(ar);
        m_couleurs.Serialize(ar);
        m_positions.Serialize(ar);
        return;
    }
    std::int32_t version = 0, n = 0;
    ar >> version >> n;
    if (n < 0 || n > kMaxAtomesParGroupe) ar.Fail(CArchiveException::Cause::badLength);
    std::vector<std::string> etiquettes = ar.ReadStringList();
    vecteur rayons, couleurs;
    matrice positions;
    rayons.Serialize(ar);
    couleurs.Serialize(ar);
    positions.Serialize(ar);
    // Every accessor indexes the four tables by the count: they must all hold it.
    if (static_cast<int>(etiquettes.size()) != n || rayons.GetSize() != n || couleurs.GetSize() != n ||
        positions.GetNbLignes() != n || (n > 0 && positions.GetNbColonnes() != 3))
        ar.Fail(CArchiveException::Cause::badLength);
    // The count and its four tables are replaced together, after the checks, because each accessor
    // tests the index against the count alone.
    m_nbAtomes = n;
    m_etiquettes = std::move(etiquettes);
    m_rayons = std::move(rayons);
    m_couleurs = std::move(couleurs);
    m_positions = std::move(positions);
}

// Groups are held by unique_ptr, which cannot be copied, so the copy receives group objects of its
// own and later edits to one motif do not reach the other.
CMotif::CMotif(const CMotif& other) : CObject(other), m_elements(CopieObjets(other.m_elements)),
                                      m_origines(other.m_origines) {}

CMotif& CMotif::operator=(const CMotif& other) {
    if (this != &other) {
        m_elements = CopieObjets(other.m_elements);
        m_origines = other.m_origines;
    }
    return *this;
}

void CMotif::Initialise() {
    m_elements.clear();
    m_elements.push_back(std::make_unique<CElementMotif>());
    m_origines = matrice(1, 3);
}

void CMotif::Vide() {
    m_elements.clear();
    // ajouteOrigine appends after the last row, so the table must drop to 0 rows along with the
    // groups. A row left over would pair each later origin with the wrong group.
    m_origines = matrice(0, 3);
}

// Copies the table into one with an extra row and fills that last row. Adding groups one at a time
// therefore costs time in proportion to the square of their number.
void CMotif::ajouteOrigine(double x, double y, double z) {
    const int n = m_origines.GetNbLignes();
    matrice origines(n + 1, 3);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j)
            origines.GetElement(i, j) = m_origines.GetElement(i, j);
    origines.GetElement(n, 0) = x;
    origines.GetElement(n, 1) = y;
    origines.GetElement(n, 2) = z;
    m_origines = std::move(origines);
}

void CMotif::AjouteElement(const std::string& etiquette, COLORREF couleur, double rayon, double x, double y,
                           double z) {
    // A group and its origin row are added as a pair, since index k must mean the same group in
    // both containers.
    m_elements.push_back(std::make_unique<CElementMotif>(etiquette, couleur, rayon));
    ajouteOrigine(x, y, z);
}

void CMotif::AjouteGroupe(double x, double y, double z, int n, const std::vector<AtomeMotif>& atomes) {
    m_elements.push_back(std::make_unique<CElementMotif>(n, atomes));
    ajouteOrigine(x, y, z);
}

void CMotif::SetNbElements(int n) {
    n = std::max(n, 0);
    if (n == GetNbElements()) return;
    // The rebuild works from a full copy because Vide destroys the groups to be kept. Going from 1
    // group to 3 keeps group 0 with its origin, then adds single atoms coloured RGB(205, 50, 100)
    // and RGB(155, 100, 200).
    CMotif ancien(*this);
    Vide();
    for (int i = 0; i < n; ++i) {
        if (i < ancien.GetNbElements()) {
            m_elements.push_back(std::make_unique<CElementMotif>(*ancien.m_elements[static_cast<std::size_t>(i)]));
            // GetOrigine leaves its outputs untouched when it finds no row, so they start at zero.
            double x = 0, y = 0, z = 0;
            ancien.GetOrigine(i, x, y, z);
            ajouteOrigine(x, y, z);
        } else {
            AjouteElement(std::string(), CouleurParDefaut(i), 10.0, 0.0, 0.0, 0.0);
        }
    }
}

void CMotif::SetOrigine(int k, double x, double y, double z) {
    if (k < 0 || k >= GetNbElements() || k >= m_origines.GetNbLignes()) return;
    m_origines.GetElement(k, 0) = x;
    m_origines.GetElement(k, 1) = y;
    m_origines.GetElement(k, 2) = z;
}

void CMotif::GetOrigine(int k, double& x, double& y, double& z) const {
    if (k < 0 || k >= GetNbElements() || k >= m_origines.GetNbLignes()) return;
    x = m_origines.GetElement(k, 0);
    y = m_origines.GetElement(k, 1);
    z = m_origines.GetElement(k, 2);
}

void CMotif::GetOrigine(int k, vecteur& v) const {
    v = vecteur(3);
    GetOrigine(k, v.GetElement(0), v.GetElement(1), v.GetElement(2));
}

void CMotif::SetNombreAtomes(int k, int n) {
    if (auto* e = element(k)) e->SetNombreAtomes(n);
}
void CMotif::SetEtiquette(int k, int i, const std::string& texte) {
    if (auto* e = element(k)) e->SetEtiquette(i, texte);
}
void CMotif::SetRayon(int k, int i, double r) {
    if (auto* e = element(k)) e->SetRayon(i, r);
}
void CMotif::SetCouleur(int k, int i, COLORREF couleur) {
    if (auto* e = element(k)) e->SetCouleur(i, couleur);
}
void CMotif::SetPosition(int k, int i, double x, double y, double z) {
    if (auto* e = element(k)) e->SetPosition(i, x, y, z);
}
// A result of 0 stands for an empty group as well as for an index out of range.
int CMotif::GetNombreAtomes(int k) const {
    const auto* e = GetElement(k);
    return e ? e->GetNombreAtomes() : 0;
}
std::string CMotif::GetEtiquette(int k, int i) const {
    const auto* e = GetElement(k);
    return e ? e->GetEtiquette(i) : std::string();
}
double CMotif::GetRayon(int k, int i) const {
    const auto* e = GetElement(k);
    return e ? e->GetRayon(i) : 0.0;
}
COLORREF CMotif::GetCouleur(int k, int i) const {
    const auto* e = GetElement(k);
    return e ? e->GetCouleur(i) : 0;
}
void CMotif::GetPosition(int k, int i, double& x, double& y, double& z) const {
    if (const auto* e = GetElement(k)) e->GetPosition(i, x, y, z);
}

// The motif keeps ownership: the pointer dangles once the groups are replaced, as Vide,
// Initialise, assignment, loading or a change of group count does.
const CElementMotif* CMotif::GetElement(int k) const {
    return k >= 0 && k < GetNbElements() ? m_elements[static_cast<std::size_t>(k)].get() : nullptr;
}

int CMotif::GetNbAtomesTotal() const {
    int n = 0;
    for (const auto& e : m_elements)
        n += e->GetNombreAtomes();
    return n;
}

void CMotif::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_elements);
        // The version number stands between the groups and the origins, not at the head of the
        // record.
        ar << std::int32_t{1};
        m_origines.Serialize(ar);
        return;
    }
    auto elements = ReadObjets<CElementMotif>(ar, kMaxElementsMotif);
    std::int32_t version = 0;
    ar >> version;
    matrice origines;
    origines.Serialize(ar);
    // One row per group is required. An empty motif passes with any column count, as no row of it
    // is ever indexed.
    if (origines.GetNbLignes() != static_cast<int>(elements.size()) ||
        (!elements.empty() && origines.GetNbColonnes() != 3))
        ar.Fail(CArchiveException::Cause::badLength);
    m_elements = std::move(elements);
    m_origines = std::move(origines);
}
