/*
 * Holds the curves of a computed experiment as parallel series of numbers and derives further
 * curves from them. A CResultatListe owns several CResultat, each of which owns its CSerie
 * objects, and index i stands for one point across the series of a result. Init lays out the
 * series, AddPoint lengthens them together, then the Calcul methods append conductivity,
 * derivatives, percentages and solubility. The matrix m_especes links a species id to its series
 * numbers, while the properties of each series carry the code, ids and factors by which curves are
 * found and summed.
 */
#include "core/species/Resultat.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

// The 1 given here is separate from the literal 1 that each Serialize writes among its own data.
IMPLEMENT_SERIAL(CSerie, CObject, 1)
IMPLEMENT_SERIAL(CResultat, CObject, 1)
IMPLEMENT_SERIAL(CResultatListe, CObject, 1)

namespace {

// Start values for the searches of extremes. They come back unchanged when no value was examined,
// so an empty series gives -1e50 as maximum and 1e50 as minimum.
constexpr double kDebutMax = -1e50;
constexpr double kDebutMin = 1e50;

// Without a positive concentration there is no logarithm: the axis takes 0.
double log10Positif(double x) {
    return x > 0.0 ? std::log10(x) : 0.0;
}

} // namespace

void CSerie::Reset() {
    SetDefaut();
    m_valeurs.clear();
}

// An index outside the series appends instead of leaving a gap: with 3 values, SetValeur(10, x)
// puts x at index 3. A negative index appends too.
void CSerie::SetValeur(int i, double x) {
    if (i >= 0 && i < GetSize())
        m_valeurs[static_cast<std::size_t>(i)] = x;
    else
        m_valeurs.push_back(x);
}

double CSerie::GetValeur(int i) const {
    return i >= 0 && i < GetSize() ? m_valeurs[static_cast<std::size_t>(i)] : 0.0;
}

// A positive extremites leaves out the first and last values, which a derived curve does not have:
// with 5 values, indices 1 to 3 are searched. The strict comparison keeps the first of equal
// maxima, and index is left untouched when nothing is found, so the caller must initialise it.
double CSerie::GetMax(int& index) const {
    const int a = m_proprietes.extremites > 0 ? 1 : 0;
    double max = kDebutMax;
    for (int i = a; i <= GetSize() - 1 - a; ++i)
        if (m_valeurs[static_cast<std::size_t>(i)] > max) {
            max = m_valeurs[static_cast<std::size_t>(i)];
            index = i;
        }
    return max;
}

// Mirror of GetMax, with the same treatment of the ends, of equal values and of index.
double CSerie::GetMin(int& index) const {
    const int a = m_proprietes.extremites > 0 ? 1 : 0;
    double min = kDebutMin;
    for (int i = a; i <= GetSize() - 1 - a; ++i)
        if (m_valeurs[static_cast<std::size_t>(i)] < min) {
            min = m_valeurs[static_cast<std::size_t>(i)];
            index = i;
        }
    return min;
}

// Weights the value by the factor of the species asked for. idA is tested first, so its factor
// wins if both ids are equal; a series unrelated to the species contributes 0 to the sums.
double CSerie::GetValeurFacteur(int id, int i) const {
    if (id == m_proprietes.idA) return GetValeur(i) * m_proprietes.facteurA;
    if (id == m_proprietes.idB) return GetValeur(i) * m_proprietes.facteurB;
    return 0.0;
}

// The former values do not survive a change of size, because Reset runs first. A negative n gives
// an empty series.
void CSerie::SetSize(int n) {
    Reset();
    m_valeurs.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0.0);
}

// The order is the format: count, raw block of doubles, version number, then the properties.
// Reading must follow exactly the same order and widths as writing.
void CSerie::Serialize(CArchive& ar) {
    ProprietesSerie& p = m_proprietes;
    if (ar.IsStoring()) {
        ar.WriteCount(m_valeurs.size());
        ar.Write(m_valeurs.data(), m_valeurs.size() * sizeof(double));
        ar << std::int32_t{1} << p.nom << std::int32_t{p.code} << std::int32_t{p.solide} << std::int32_t{p.affiche}
           << std::int32_t{p.premiere} << std::int32_t{p.extremites} << std::int32_t{p.idA} << std::int32_t{p.idB}
           << std::int32_t{p.facteurA} << std::int32_t{p.facteurB} << p.coefficient0 << p.coefficient1
           << std::int32_t{p.reserve};
        return;
    }
    const std::uint32_t n = ar.ReadCount(sizeof(double));
    std::vector<double> valeurs(n);
    ar.Read(valeurs.data(), valeurs.size() * sizeof(double));
    std::int32_t version = 0;
    ar >> version >> p.nom >> p.code >> p.solide >> p.affiche >> p.premiere >> p.extremites >> p.idA >> p.idB >>
        p.facteurA >> p.facteurB >> p.coefficient0 >> p.coefficient1 >> p.reserve;
    // The values replace the old ones only now, after the whole record has been read.
    m_valeurs = std::move(valeurs);
}

// Two series exist from the start because SetType names series 0 and 1. A type outside 0 to 5
// leaves them without the names and codes of the table.
CResultat::CResultat(int type) : m_especes(1, 1) {
    m_series.push_back(std::make_unique<CSerie>());
    m_series.push_back(std::make_unique<CSerie>());
    SetType(type);
}

// The series are held by unique pointers, so they go through CopieObjets and the members are
// listed by hand. A new member has to be added here, otherwise copies would get its default value.
CResultat::CResultat(const CResultat& other)
    : CObject(other), m_type(other.m_type), m_origine(other.m_origine), m_nbC(other.m_nbC),
      m_nbEspeces(other.m_nbEspeces), m_nbCplxA(other.m_nbCplxA), m_nbCplxB(other.m_nbCplxB),
      m_nbPcpt(other.m_nbPcpt), m_nbPoints(other.m_nbPoints), m_reserve(other.m_reserve), m_v0(other.m_v0),
      m_indexConductivite(other.m_indexConductivite), m_indexDpH(other.m_indexDpH),
      m_indexD2pH(other.m_indexD2pH), m_indexReserve1(other.m_indexReserve1),
      m_indexReserve2(other.m_indexReserve2), m_indexPotentiel(other.m_indexPotentiel),
      m_indexPH(other.m_indexPH), m_especes(other.m_especes), m_series(CopieObjets(other.m_series)) {}

CResultat& CResultat::operator=(const CResultat& other) {
    if (this != &other) {
        // The copy is completed before this object is touched, so an exception while copying
        // leaves it as it was.
        CResultat copie(other);
        *this = std::move(copie);
    }
    return *this;
}

// Starts a new layout: series 0 to 2 are general, and the concentrations begin at series 3. The
// later computations rely on this order from 3 on: species, then complexes A, then complexes B.
// m_type and the indices of pH and potential are not changed here.
void CResultat::Init(int origine, int nC, int nEspeces, int nCplxA, int nCplxB, int nPcpt, double v0) {
    m_origine = origine;
    m_nbC = nC;
    m_nbEspeces = nEspeces;
    m_nbCplxA = nCplxA;
    m_nbCplxB = nCplxB;
    m_nbPcpt = nPcpt;
    m_v0 = v0;
    m_reserve = -1.0;
    m_nbPoints = 0;
    // One row per species. The columns read or written in this code are 0 the id, 1 the rank of
    // its own series counted from 1, 2 the number of further forms, 3 the offset of those forms, 6
    // and 7 the number and first index of the percentage series, 8 the solubility series.
    m_especes = matrice(nEspeces, 9);
    // An index below 1 tells the Calcul methods that the series does not exist yet and must be
    // added.
    m_indexConductivite = m_indexDpH = m_indexD2pH = m_indexReserve1 = m_indexReserve2 = -1;
    // The names and codes given by SetType disappear with the old series; calling SetType again
    // after Init restores them.
    m_series.clear();
    for (int s = 0; s < 3; ++s)
        m_series.push_back(std::make_unique<CSerie>());
    for (int s = 0; s < nC; ++s)
        AddSerie("C", 5, 0);
}

// The type decides what series 0 and 1 represent. A type outside 0 to 5 is stored, but series,
// indices and coefficient stay as they were.
void CResultat::SetType(int type) {
    m_type = type;
    if (type < 0 || type > 5) return;
    m_indexPotentiel = 0;
    m_indexPH = 0;
    struct Disposition {
        const char* nom0;
        int code0;
        const char* nom1;
        int code1;
    };
    // The position in the table is the type, so its order and its six entries must agree with the
    // range tested above.
    static const Disposition kDispositions[] = {
        {"V", 0, "pH", 2}, {"V", 0, "E", 21}, {"pC", 6, "C", 5}, {"pC", 6, "%", 4}, {"pC", 6, "s", 22}, {"V", 0, "perso", 19},
    };
    const Disposition& d = kDispositions[type];
    while (GetNbSeries() < 2)
        m_series.push_back(std::make_unique<CSerie>());
    SetNomSerie(0, d.nom0);
    SetCodeSerie(0, d.code0);
    SetNomSerie(1, d.nom1);
    SetCodeSerie(1, d.code1);
    // Only these two types place pH or potential in series 1; the other types leave both indices
    // at 0.
    if (type == 0) m_indexPH = 1;
    if (type == 1) m_indexPotentiel = 1;
    // With volume on the axis, a coefficient of 1 makes the bound for code 1 equal to that for
    // code 0 until another coefficient is set.
    if (type == 0 || type == 1 || type == 5) SetCoefficient(0, 0, 1.0);
}

// The returned index is the only link to the new series. Once points exist, n should be m_nbPoints
// so that the new series lines up with the others.
int CResultat::AddSerie(const std::string& nom, int code, int n) {
    auto serie = std::make_unique<CSerie>(n);
    serie->m_proprietes.nom = nom;
    serie->m_proprietes.code = code;
    m_series.push_back(std::move(serie));
    return GetNbSeries() - 1;
}

int CResultat::AddSerie(const ProprietesSerie& proprietes, int n) {
    auto serie = std::make_unique<CSerie>(n);
    serie->m_proprietes = proprietes;
    m_series.push_back(std::move(serie));
    return GetNbSeries() - 1;
}

int CResultat::AddSerie(int n) {
    m_series.push_back(std::make_unique<CSerie>(n));
    return GetNbSeries() - 1;
}

// Null for an index that is not valid. The setters below then do nothing and the getters return a
// neutral value, so callers may pass the index of a curve that was not computed.
CSerie* CResultat::GetSerie(int s) {
    return valide(s) ? m_series[static_cast<std::size_t>(s)].get() : nullptr;
}

const CSerie* CResultat::GetSerie(int s) const {
    return valide(s) ? m_series[static_cast<std::size_t>(s)].get() : nullptr;
}

void CResultat::ResetSerie(int s) {
    if (CSerie* serie = GetSerie(s)) serie->Reset();
}

void CResultat::SetProprietesSerie(int s, const ProprietesSerie& p) {
    if (CSerie* serie = GetSerie(s)) serie->SetProprietes(p);
}

void CResultat::SetNomSerie(int s, const std::string& nom) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.nom = nom;
}

void CResultat::SetCodeSerie(int s, int code) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.code = code;
}

void CResultat::SetSolide(int s, int v) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.solide = v;
}

void CResultat::SetAffiche(int s, int v) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.affiche = v;
}

void CResultat::SetPremiere(int s, int v) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.premiere = v;
}

// k = 0 selects coefficient0, and any other k selects coefficient1.
void CResultat::SetCoefficient(int s, int k, double x) {
    if (CSerie* serie = GetSerie(s)) (k == 0 ? serie->m_proprietes.coefficient0 : serie->m_proprietes.coefficient1) = x;
}

// A series can belong to two species, as a complex does. The factors say how much one unit of the
// series counts for each of them in percentages and solubility.
void CResultat::SetEspeces(int s, int idA, int idB, int facteurA, int facteurB) {
    if (CSerie* serie = GetSerie(s)) {
        serie->m_proprietes.idA = idA;
        serie->m_proprietes.idB = idB;
        serie->m_proprietes.facteurA = facteurA;
        serie->m_proprietes.facteurB = facteurB;
    }
}

void CResultat::SetExtremites(int s, int v) {
    if (CSerie* serie = GetSerie(s)) serie->m_proprietes.extremites = v;
}

ProprietesSerie CResultat::GetProprietesSerie(int s) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->GetProprietes() : ProprietesSerie();
}

std::string CResultat::GetNomSerie(int s) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->m_proprietes.nom : std::string();
}

int CResultat::GetExtremites(int s) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->m_proprietes.extremites : 0;
}

int CResultat::GetCodeSerie(int s) const {
    const CSerie* serie = GetSerie(s);
    // An absent series gives -1 and not 0, because 0 is the code of the volume axis.
    return serie ? serie->m_proprietes.code : -1;
}

// Every series grows by one value, derived ones included, which keeps the indices aligned.
void CResultat::AddPoint() {
    ++m_nbPoints;
    for (auto& serie : m_series)
        serie->AddValeur(0.0);
}

// Series beyond the n supplied values receive 0: with 5 series and n = 3, series 3 and 4 get 0.
// Values in excess of the number of series are ignored.
void CResultat::AddPoint(const double* valeurs, int n) {
    ++m_nbPoints;
    int s = 0;
    for (auto& serie : m_series) {
        serie->AddValeur(s < n ? valeurs[s] : 0.0);
        ++s;
    }
}

// Changes only the capacity, not m_nbPoints, and only for series that exist already; it is
// therefore useful after Init and before the points are added.
void CResultat::Reserve(int points) {
    for (auto& serie : m_series)
        serie->m_valeurs.reserve(static_cast<std::size_t>(points > 0 ? points : 0));
}

void CResultat::SetValue(int s, int i, double x) {
    if (CSerie* serie = GetSerie(s)) serie->SetValeur(i, x);
}

double CResultat::GetValue(int s, int i) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->GetValeur(i) : 0.0;
}

double CResultat::GetValeurCoefficient(int s, int i, int k) const {
    const CSerie* serie = GetSerie(s);
    if (!serie) return 0.0;
    return serie->GetValeur(i) * (k == 0 ? serie->m_proprietes.coefficient0 : serie->m_proprietes.coefficient1);
}

int CResultat::GetLigneEspece(int id) const {
    // Before Init the matrix has a single cell that is no species row, so the search is skipped
    // while there are no species.
    if (m_nbEspeces <= 0) return -1;
    for (int r = 0; r < m_especes.GetNbLignes(); ++r)
        if (m_especes.GetElement(r, 0) == id) return r;
    return -1;
}

int CResultat::GetNbFormes(int id) const {
    const int r = GetLigneEspece(id);
    return r < 0 ? 0 : static_cast<int>(m_especes.GetElement(r, 2));
}

// b = 0 is the species itself, b = 1 and above its further forms, stored after all the species.
// With 4 species, column 1 at 2 gives series 3 + 2 - 1 = 4; column 3 at 0 with b = 1 gives series
// 3 + 4 + 0 - 1 + 1 = 7.
double CResultat::GetValeurForme(int id, int b, int i) const {
    const int r = GetLigneEspece(id);
    if (r < 0) return 0.0;
    if (b <= 0) return GetValue(3 + static_cast<int>(m_especes.GetElement(r, 1)) - 1, i);
    return GetValue(3 + m_nbEspeces + static_cast<int>(m_especes.GetElement(r, 3)) - 1 + b, i);
}

// Share of one form in the plain sum of the forms, without the factors used by CalculPourcentages.
// Values 1, 1 and 2 give 50 for b = 2; a zero sum gives 0 instead of a division by zero.
double CResultat::GetPourcentageForme(int id, int b, int i) const {
    double somme = 0.0;
    for (int f = 0; f <= GetNbFormes(id); ++f)
        somme += GetValeurForme(id, f, i);
    return somme != 0.0 ? GetValeurForme(id, b, i) * 100.0 / somme : 0.0;
}

// Column 8 is filled by CalculSolubilite, which has to run first for this species.
double CResultat::GetValeurSolubilite(int id, int i) const {
    const int r = GetLigneEspece(id);
    return r < 0 ? 0.0 : GetValue(static_cast<int>(m_especes.GetElement(r, 8)), i);
}

// Compensates dilution by multiplying by the total volume. With a conductivity of 2, 5 added and
// v0 = 20, the result is 2 * 25 = 50, or 2.5 when divided by v0. A zero v0 skips the division.
double CResultat::GetConductiviteCorrigee(int i, bool diviser) const {
    const double valeur = GetValue(m_indexConductivite, i) * (GetValue(0, i) + m_v0);
    return diviser && m_v0 != 0.0 ? valeur / m_v0 : valeur;
}

bool CResultat::IsSerieEspece(int s, int id) const {
    const CSerie* serie = GetSerie(s);
    return serie && serie->RelieEspece(id);
}

double CResultat::GetValeurFacteur(int s, int id, int i) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->GetValeurFacteur(id, i) : 0.0;
}

// Returns the first point whose abscissa lies within the tolerance, bounds included. The search
// starts at 1, so point 0 is never returned.
int CResultat::FindPoint(double v, double tolerance) const {
    for (int i = 1; i < m_nbPoints; ++i) {
        const double vi = GetValue(0, i);
        if (vi >= v - tolerance && vi <= v + tolerance) return i;
    }
    return -1;
}

double CResultat::GetMaxSerie(int s, int& index) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->GetMax(index) : kDebutMax;
}

double CResultat::GetMinSerie(int s, int& index) const {
    const CSerie* serie = GetSerie(s);
    return serie ? serie->GetMin(index) : kDebutMin;
}

// Compares the maxima of all series with this code, or only of the displayed ones. index receives
// the position of the point within the winning series, not the number of that series.
double CResultat::GetMaxCode(int code, int& index, bool affichees) const {
    double max = kDebutMax;
    for (const auto& serie : m_series) {
        if (serie->m_proprietes.code != code || (affichees && serie->m_proprietes.affiche == 0)) continue;
        int i = -1;
        const double m = serie->GetMax(i);
        if (m > max) {
            max = m;
            index = i;
        }
    }
    return max;
}

double CResultat::GetMinCode(int code, int& index, bool affichees) const {
    double min = kDebutMin;
    for (const auto& serie : m_series) {
        if (serie->m_proprietes.code != code || (affichees && serie->m_proprietes.affiche == 0)) continue;
        int i = -1;
        const double m = serie->GetMin(i);
        if (m < min) {
            min = m;
            index = i;
        }
    }
    return min;
}

// Upper bound of an axis according to its code: fixed for scales such as pH (14) or percentages
// (100), otherwise taken from the data. A curve not yet computed gives the start value -1e50.
double CResultat::GetMaxParCode(int code) const {
    int index = -1;
    const int dernier = m_nbPoints - 1;
    switch (code) {
    case 0:
        return GetValue(0, dernier);
    case 1:
        return GetValeurCoefficient(0, dernier, 0);
    case 2:
        return 14.0;
    case 3:
        return GetMaxSerie(m_indexConductivite, index);
    case 4:
        return 100.0;
    case 5:
        return GetMaxCode(5, index, false);
    case 6:
        return 10.0;
    case 7:
        // Code 7 is the logarithm of the concentrations of code 5: a largest value of 0.01 gives
        // -2.
        return log10Positif(GetMaxCode(5, index, false));
    case 8:
    case 11:
    case 19:
    case 20:
    case 22:
        return GetMaxCode(code, index, false);
    case 9:
        return GetMaxSerie(m_indexDpH, index);
    case 10:
        return GetMaxSerie(m_indexD2pH, index);
    case 21:
        return GetMaxSerie(m_indexPotentiel, index);
    case 23:
        return 10.0;
    case 24:
        return log10Positif(GetMaxCode(22, index, false));
    default:
        return 10.0;
    }
}

double CResultat::GetMinParCode(int code) const {
    int index = -1;
    const int dernier = m_nbPoints - 1;
    switch (code) {
    case 0:
        return GetValue(0, dernier);
    case 1:
        return GetValeurCoefficient(0, dernier, 0);
    case 2:
    case 4:
    case 5:
        return 0.0;
    case 3:
        return GetMinSerie(m_indexConductivite, index);
    case 6:
        // The smallest pC belongs to the largest concentration: 0.01 gives 2. Code 23 treats the
        // solubility of code 22 in the same way.
        return -log10Positif(GetMaxCode(5, index, false));
    case 7:
    case 24:
        return -10.0;
    case 8:
    case 11:
    case 19:
    case 20:
    case 22:
        return GetMinCode(code, index, false);
    case 9:
        return GetMinSerie(m_indexDpH, index);
    case 10:
        return GetMinSerie(m_indexD2pH, index);
    case 21:
        return GetMinSerie(m_indexPotentiel, index);
    case 23:
        return -log10Positif(GetMaxCode(22, index, false));
    default:
        return 0.0;
    }
}

// Sums concentration times coefficient0 over species and complexes, so these coefficients must be
// set beforehand. Concentrations 0.1 and 0.2 with coefficients 50 and 40 give 5 + 8 = 13. A second
// call overwrites the same series.
void CResultat::CalculConductivite() {
    if (m_indexConductivite < 1) m_indexConductivite = AddSerie("Sigma", 3, m_nbPoints);
    // Series after the complexes stay out of the sum, including those the precipitates occupy.
    const int fin = 3 + m_nbEspeces + m_nbCplxA + m_nbCplxB;
    for (int i = 0; i < m_nbPoints; ++i) {
        double somme = 0.0;
        for (int s = 3; s < fin; ++s)
            somme += GetValeurCoefficient(s, i, 0);
        SetValue(m_indexConductivite, i, somme);
    }
}

// Slope of series a against series b, written to d, from the two neighbours of each point.
// Abscissas 1, 2, 3 with ordinates 4, 5, 8 give (8 - 4) / (3 - 1) = 2 at the middle point.
void CResultat::deriver(int a, int b, int d) {
    const int n = m_nbPoints;
    const bool extremites = GetExtremites(a) > 0;
    // A source that is itself a derivative has no slope at its ends, so the range shrinks by one
    // on each side: with 6 points, 1 to 4 for the first derivative and 2 to 3 for the second.
    const int debut = extremites ? 2 : 1;
    const int fin = extremites ? n - 2 : n - 1;
    for (int k = debut; k < fin; ++k) {
        const double dx = GetValue(b, k + 1) - GetValue(b, k - 1);
        // Two equal abscissas give no slope: the point keeps its value.
        if (dx == 0.0) continue;
        SetValue(d, k, (GetValue(a, k + 1) - GetValue(a, k - 1)) / dx);
    }
    // Marks the ends of the result as not computed, so that GetMax and GetMin skip them and a
    // further derivation narrows its range.
    SetExtremites(d, 1);
}

void CResultat::CalculDpHdV() {
    if (m_indexDpH < 1) m_indexDpH = AddSerie("dpH/dV", 9, m_nbPoints);
    deriver(m_indexPH, 0, m_indexDpH);
}

// The first derivative is computed only if it is missing. After a change in the pH values,
// CalculDpHdV must be called again before this method.
void CResultat::CalculD2pHdV2() {
    if (m_indexDpH < 1) CalculDpHdV();
    if (m_indexD2pH < 1) m_indexD2pH = AddSerie("d2pH/dV2", 10, m_nbPoints);
    deriver(m_indexDpH, 0, m_indexD2pH);
}

std::vector<int> CResultat::seriesEspece(int id) const {
    std::vector<int> series;
    // Percentage and solubility series copy the ids of their source. Stopping at the last complex
    // keeps them from being counted as concentrations in a later computation.
    const int fin = 3 + m_nbEspeces + m_nbCplxA + m_nbCplxB;
    for (int s = 3; s < fin && s < GetNbSeries(); ++s)
        if (IsSerieEspece(s, id)) series.push_back(s);
    return series;
}

// Adds one percentage series for each series related to the species. Each call appends a new
// group, and the matrix then points to the latest one.
void CResultat::CalculPourcentages(int id) {
    const std::vector<int> listees = seriesEspece(id);
    const int r = GetLigneEspece(id);
    // Taken before the additions: percentage k belongs to listees[k] and lands at premiere + k.
    const int premiere = GetNbSeries();
    if (r >= 0) {
        m_especes.GetElement(r, 6) = static_cast<double>(listees.size());
        m_especes.GetElement(r, 7) = premiere;
    }
    for (int s : listees) {
        // The copied properties keep ids and factors, so the new curve remains attached to its
        // species; only name and code change.
        ProprietesSerie p = GetProprietesSerie(s);
        p.nom = "%";
        p.code = 4;
        AddSerie(p, m_nbPoints);
    }
    for (int i = 0; i < m_nbPoints; ++i) {
        // The shares are weighted by the factors: 0.1 with factor 1 and 0.05 with factor 2 make a
        // total of 0.2, hence 50 each.
        double somme = 0.0;
        for (int s : listees)
            somme += GetValeurFacteur(s, id, i);
        for (std::size_t k = 0; k < listees.size(); ++k)
            SetValue(premiere + static_cast<int>(k), i,
                     somme != 0.0 ? 100.0 * GetValeurFacteur(listees[k], id, i) / somme : 0.0);
    }
}

// Solubility is the total of the species over its dissolved forms, weighted by the factors: 0.1 *
// 1 + 0.05 * 2 = 0.2. Each call adds a series, and column 8 keeps the latest.
void CResultat::CalculSolubilite(int id) {
    const std::vector<int> listees = seriesEspece(id);
    // The last related series lends its properties. Without one, the defaults are used, since
    // back() may not be called on an empty vector, and the curve is 0 throughout.
    ProprietesSerie p = listees.empty() ? ProprietesSerie() : GetProprietesSerie(listees.back());
    p.nom = "s";
    p.code = 22;
    const int s = AddSerie(p, m_nbPoints);
    const int r = GetLigneEspece(id);
    if (r >= 0) m_especes.GetElement(r, 8) = s;
    for (int i = 0; i < m_nbPoints; ++i) {
        double somme = 0.0;
        for (int l : listees)
            somme += GetValeurFacteur(l, id, i);
        SetValue(s, i, somme);
    }
}

// The series come first, then the scalars, then the species matrix. Reading repeats this order,
// and a field added on one side must be added at the same place on the other.
void CResultat::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_series);
        ar << std::int32_t{1} << std::int32_t{m_type} << std::int32_t{m_origine} << std::int32_t{m_nbC}
           << std::int32_t{m_nbEspeces} << std::int32_t{m_nbCplxA} << std::int32_t{m_nbCplxB}
           << std::int32_t{m_nbPcpt} << std::int32_t{m_nbPoints} << m_reserve << m_v0
           << std::int32_t{m_indexConductivite} << std::int32_t{m_indexDpH} << std::int32_t{m_indexD2pH}
           << std::int32_t{m_indexReserve1} << std::int32_t{m_indexReserve2} << std::int32_t{m_indexPotentiel}
           << std::int32_t{m_indexPH};
        m_especes.Serialize(ar);
        return;
    }
    ListeObjets<CSerie> lues = ReadObjets<CSerie>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version >> m_type >> m_origine >> m_nbC >> m_nbEspeces >> m_nbCplxA >> m_nbCplxB >> m_nbPcpt >>
        m_nbPoints >> m_reserve >> m_v0 >> m_indexConductivite >> m_indexDpH >> m_indexD2pH >> m_indexReserve1 >>
        m_indexReserve2 >> m_indexPotentiel >> m_indexPH;
    m_especes.Serialize(ar);
    // The old series stay in place until the scalars and the matrix have been read.
    m_series = std::move(lues);
}

CResultatListe::CResultatListe(const CResultatListe& other)
    : CObject(other), m_membre(other.m_membre), m_resultats(CopieObjets(other.m_resultats)) {}

CResultatListe& CResultatListe::operator=(const CResultatListe& other) {
    if (this != &other) {
        m_membre = other.m_membre;
        m_resultats = CopieObjets(other.m_resultats);
    }
    return *this;
}

// The reference stays valid when the list grows, because the list moves only pointers. It ends
// when the list is assigned or read again.
CResultat& CResultatListe::AddNew() {
    m_resultats.push_back(std::make_unique<CResultat>(0));
    return *m_resultats.back();
}

CResultat* CResultatListe::GetAt(int i) {
    return i >= 0 && i < GetSize() ? m_resultats[static_cast<std::size_t>(i)].get() : nullptr;
}

const CResultat* CResultatListe::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_resultats[static_cast<std::size_t>(i)].get() : nullptr;
}

// The index is the position of a point within the result that holds the minimum; it does not tell
// which result that is.
double CResultatListe::GetMinCode(int code, int& index, bool affichees) const {
    double min = kDebutMin;
    for (const auto& r : m_resultats) {
        int i = -1;
        const double m = r->GetMinCode(code, i, affichees);
        if (m < min) {
            min = m;
            index = i;
        }
    }
    return min;
}

double CResultatListe::GetMaxCode(int code, int& index, bool affichees) const {
    double max = kDebutMax;
    for (const auto& r : m_resultats) {
        int i = -1;
        const double m = r->GetMaxCode(code, i, affichees);
        if (m > max) {
            max = m;
            index = i;
        }
    }
    return max;
}

void CResultatListe::CalculConductivite() {
    for (auto& r : m_resultats)
        r->CalculConductivite();
}

// As each result appends its series anew, a repeated call lengthens every result again; the same
// holds for CalculSolubilite.
void CResultatListe::CalculPourcentages(int id) {
    for (auto& r : m_resultats)
        r->CalculPourcentages(id);
}

void CResultatListe::CalculSolubilite(int id) {
    for (auto& r : m_resultats)
        r->CalculSolubilite(id);
}

void CResultatListe::CalculDpHdV() {
    for (auto& r : m_resultats)
        r->CalculDpHdV();
}

void CResultatListe::CalculD2pHdV2() {
    for (auto& r : m_resultats)
        r->CalculD2pHdV2();
}

// The results are written before m_membre and read back in that order; the list is replaced only
// once both have been read.
void CResultatListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_resultats);
        ar << std::int32_t{1} << std::int32_t{m_membre};
        return;
    }
    ListeObjets<CResultat> lus = ReadObjets<CResultat>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version >> m_membre;
    m_resultats = std::move(lus);
}
