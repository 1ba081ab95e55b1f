/*
 * Stores atoms as a label, a colour, a radius and a table of x, y, z rows, together with the list
 * that owns them. The list passes its indexed calls to the entry found by GetAt, so with a bad
 * entry index the setters do nothing and the getters give an empty or zero value. Positions must
 * be sized with SetNbPositions before SetPosition can fill them. Both Serialize methods read into
 * locals and assign the members only after the last read.
 */
#include "core/studies/crystal/Ajout.h"

#include "core/platform/Archive.h"
#include "core/species/ListeObjets.h"
#include "core/studies/crystal/Motif.h"

#include <algorithm>
#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CAjout, CObject, 1)
IMPLEMENT_SERIAL(CAjoutListe, CObject, 1)

CAjout::CAjout(const std::string& etiquette, COLORREF couleur, double rayon, const std::vector<double>& xyz)
    : m_etiquette(etiquette), m_couleur(couleur), m_rayon(rayon) {
    // The integer division drops an incomplete last triple: 7 numbers give 2 positions and the
    // seventh is ignored.
    SetNbPositions(static_cast<int>(xyz.size() / 3));
    for (int i = 0; i < m_nbPositions; ++i) {
        const auto k = static_cast<std::size_t>(3 * i);
        SetPosition(i, xyz[k], xyz[k + 1], xyz[k + 2]);
    }
}

void CAjout::Initialise() {
    m_etiquette.clear();
    m_couleur = RGB(255, 0, 0);
    m_rayon = 10.0;
    m_nbPositions = 0;
    m_positions = matrice(0, 3);
}

void CAjout::SetNbPositions(int n) {
    n = std::max(n, 0);
    if (n == m_nbPositions) return;
    matrice positions(n, 3);
    for (int i = 0; i < n && i < m_positions.GetNbLignes(); ++i)
        for (int j = 0; j < 3; ++j)
            positions.GetElement(i, j) = m_positions.GetElement(i, j);
    // The table and the count change together, because the position accessors test only
    // m_nbPositions before they index the table.
    m_positions = std::move(positions);
    m_nbPositions = n;
}

void CAjout::SetPosition(int i, double x, double y, double z) {
    if (i < 0 || i >= m_nbPositions) return;
    m_positions.GetElement(i, 0) = x;
    m_positions.GetElement(i, 1) = y;
    m_positions.GetElement(i, 2) = z;
}

void CAjout::GetPosition(int i, double& x, double& y, double& z) const {
    if (i < 0 || i >= m_nbPositions) return;
    x = m_positions.GetElement(i, 0);
    y = m_positions.GetElement(i, 1);
    z = m_positions.GetElement(i, 2);
}

void CAjout::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_etiquette << static_cast<std::int32_t>(m_couleur) << m_rayon
           << std::int32_t{m_nbPositions};
        m_positions.Serialize(ar);
        return;
    }
    std::int32_t version = 0, couleur = 0, n = 0;
    std::string etiquette;
    double rayon = 0;
    ar >> version >> etiquette >> couleur >> rayon >> n;
    matrice positions;
    positions.Serialize(ar);
    // The count is stored twice, on its own and as the rows of the matrix. They must agree, since
    // later bounds tests trust the count alone. The number of columns matters only when there are
    // rows.
    if (n < 0 || n > kMaxPositionsAjout || positions.GetNbLignes() != n ||
        (n > 0 && positions.GetNbColonnes() != 3))
        ar.Fail(CArchiveException::Cause::badLength);
    m_etiquette = std::move(etiquette);
    m_couleur = static_cast<COLORREF>(couleur);
    m_rayon = rayon;
    m_nbPositions = n;
    m_positions = std::move(positions);
}

// The entries are held by unique_ptr, which cannot be copied, so the copy gets objects of its own
// through CopieObjets.
CAjoutListe::CAjoutListe(const CAjoutListe& other) : CObject(other), m_ajouts(CopieObjets(other.m_ajouts)) {}

CAjoutListe& CAjoutListe::operator=(const CAjoutListe& other) {
    if (this != &other) m_ajouts = CopieObjets(other.m_ajouts);
    return *this;
}

const CAjout* CAjoutListe::GetAt(int k) const {
    return k >= 0 && k < GetSize() ? m_ajouts[static_cast<std::size_t>(k)].get() : nullptr;
}
CAjout* CAjoutListe::GetAt(int k) {
    return k >= 0 && k < GetSize() ? m_ajouts[static_cast<std::size_t>(k)].get() : nullptr;
}

void CAjoutListe::SetNbAjouts(int n) {
    n = std::max(n, 0);
    if (n == GetSize()) return;
    if (n < GetSize()) {
        // Shrinking destroys the last entries, so pointers to them obtained from GetAt become
        // invalid.
        m_ajouts.resize(static_cast<std::size_t>(n));
        return;
    }
    for (int i = GetSize(); i < n; ++i) {
        auto ajout = std::make_unique<CAjout>();
        // The colour follows the place in the list: growing from 2 to 4 entries uses the default
        // colours of 2 and 3.
        ajout->SetCouleur(CouleurParDefaut(i));
        // Replaces the radius of 10 that the constructor of CAjout sets.
        ajout->SetRayon(0.0);
        m_ajouts.push_back(std::move(ajout));
    }
}

void CAjoutListe::SetEtiquette(int k, const std::string& texte) {
    if (auto* a = GetAt(k)) a->SetEtiquette(texte);
}
std::string CAjoutListe::GetEtiquette(int k) const {
    const auto* a = GetAt(k);
    return a ? a->GetEtiquette() : std::string();
}
void CAjoutListe::SetCouleur(int k, COLORREF couleur) {
    if (auto* a = GetAt(k)) a->SetCouleur(couleur);
}
COLORREF CAjoutListe::GetCouleur(int k) const {
    const auto* a = GetAt(k);
    return a ? a->GetCouleur() : 0;
}
void CAjoutListe::SetRayon(int k, double r) {
    if (auto* a = GetAt(k)) a->SetRayon(r);
}
double CAjoutListe::GetRayon(int k) const {
    const auto* a = GetAt(k);
    return a ? a->GetRayon() : 0.0;
}
void CAjoutListe::SetNbPositions(int k, int n) {
    if (auto* a = GetAt(k)) a->SetNbPositions(n);
}
int CAjoutListe::GetNbPositions(int k) const {
    const auto* a = GetAt(k);
    return a ? a->GetNbPositions() : 0;
}
void CAjoutListe::SetPosition(int k, int i, double x, double y, double z) {
    if (auto* a = GetAt(k)) a->SetPosition(i, x, y, z);
}
// Zeros are given only for a bad k. With a valid k and a bad i, the outputs keep the values they
// had on entry.
void CAjoutListe::GetPosition(int k, int i, double& x, double& y, double& z) const {
    if (const auto* a = GetAt(k)) {
        a->GetPosition(i, x, y, z);
        return;
    }
    x = y = z = 0.0;
}

void CAjoutListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_ajouts);
        // The version comes after the entries, so the reading branch has to take them in that
        // order too.
        ar << std::int32_t{1};
        return;
    }
    auto ajouts = ReadObjets<CAjout>(ar, kMaxAjouts);
    std::int32_t version = 0;
    ar >> version;
    m_ajouts = std::move(ajouts);
}
