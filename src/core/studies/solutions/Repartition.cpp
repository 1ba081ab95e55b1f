/*
 * Computes and plots how a total concentration splits between the forms of a species (acid-base,
 * complexes, precipitate), or the resulting solubility, along pH or p(X). Each study keeps a list
 * of database ids and a matrix with one row per id: the total in column 0, then the constants.
 * PlotGraphe checks that the ids still exist, prepares the graph, creates one curve per form and
 * passes the row to one of the calcul... methods, which sample 201 abscissas through
 * echantillonner. Column positions and curve order are shared conventions: the calculations,
 * PlotGraphe, GetAbsents and the collection text all rely on them.
 */
#include "core/studies/solutions/Repartition.h"

#include "core/platform/ArchiveArrays.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/Archive.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/EspecesAbsentes.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/JoinFields.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CRepartition, CSimulation, 1)

namespace {

// Number of intervals, not of points: a curve over a real range has at most 201 points.
constexpr int kNbPas = 200;
// Caption that replaces a formula in hidden mode. PlotGraphe writes it and GetAbsents compares
// captions with it, so both must use this one constant.
constexpr const char* kCache = "Caché";

// Column j of a row, 0 past its end (rows written by older dialogs may be shorter).
double colonne(const std::vector<double>& ligne, int j) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return j >= 0 && j < static_cast<int>(ligne.size()) ? ligne[static_cast<std::size_t>(j)] : 0.0;
}

// beta_j from log beta_j in columns debut .. debut + 5; a complex with log beta <= 0 does not exist.
std::array<double, 7> betas(const std::vector<double>& ligne, int debut) {
    std::array<double, 7> b{};
    b[0] = 1.0;
    for (int j = 1; j <= 6; ++j) {
        const double logBeta = colonne(ligne, debut + j - 1);
        // A log beta of 2 gives 100, while 0 gives 0. A column missing from a short row reads as 0
        // and so also means "no such complex". b[0] = 1 is the weight of the free form, which lets
        // sums start at j = 0.
        b[static_cast<std::size_t>(j)] = logBeta > 0.0 ? std::pow(10.0, logBeta) : 0.0;
    }
    return b;
}

// x_i = xmin + i * dx, i = 0 .. 200, the last one exactly xmax: equal bounds give one point, reversed or
// non-finite bounds none. valeurs(x, y, presents) fills the value of each form it can give; non-finite values
// are left out rather than drawn.
template <std::size_t N, typename F>
void echantillonner(const std::array<CDataCourbe*, N>& courbes, double xmin, double xmax, F&& valeurs) {
    // The segment of each requested curve is fetched before the bounds are checked, so the call is
    // made even when no point follows. Null slots are forms nobody asked for and stay null.
    std::array<CCourbe*, N> segments{};
    for (std::size_t f = 0; f < N; ++f)
        if (courbes[f]) segments[f] = &courbes[f]->GetCourbe(0);
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || xmin > xmax) return;
    const double dx = (xmax - xmin) * CRepartition::kFacteurPas;
    const int n = xmin == xmax ? 0 : kNbPas;
    for (int i = 0; i <= n; ++i) {
        // The last abscissa is assigned rather than computed, so rounding cannot miss xmax. With
        // equal bounds n is 0, and the single pass takes this branch too.
        const double x = i == n ? xmax : xmin + i * dx;
        std::array<double, N> y{};
        std::array<bool, N> presents{};
        valeurs(x, y, presents);
        for (std::size_t f = 0; f < N; ++f)
            if (segments[f] && presents[f] && std::isfinite(y[f])) segments[f]->AddPoint(x, y[f]);
    }
}

// The shares 100 beta_P h^P / sum(beta_j h^j) of every form, computed on logarithms so that large constants
// do not overflow. logTermes[j] is log10(beta_j h^j), or -inf for a missing form (share 0).
std::array<double, 7> pourcentages(const std::array<double, 7>& logTermes) {
    double maximum = -std::numeric_limits<double>::infinity();
    for (const double t : logTermes)
        maximum = std::max(maximum, t);
    std::array<double, 7> termes{};
    double somme = 0.0;
    for (std::size_t j = 0; j < termes.size(); ++j) {
        if (!std::isfinite(logTermes[j])) continue;
        // Dividing by the largest term makes that term 1, so the sum lies between 1 and 7 whatever
        // the constants. Logs of 300 and 298 become 1 and 0.01, giving shares of 99.01 % and 0.99
        // %.
        termes[j] = std::pow(10.0, logTermes[j] - maximum);
        somme += termes[j];
    }
    std::array<double, 7> parts{};
    // When every form is missing the sum is 0, but each share then takes the 0 branch and nothing
    // is divided by it.
    for (std::size_t j = 0; j < parts.size(); ++j)
        parts[j] = std::isfinite(logTermes[j]) ? 100.0 * termes[j] / somme : 0.0;
    return parts;
}

// A share as the ordinate asked: the percentage itself, or that share of the total c.
bool ordonneePart(int typeOrdonnee, double part, double c, double& y) {
    // Returns false and leaves y alone for any other ordinate code, and echantillonner then adds
    // no point. A share of 25 % of a total of 0.2 gives 25 for code 4 and 0.05 for codes 5 and 8.
    if (typeOrdonnee == 4) {
        y = part;
        return true;
    }
    if (typeOrdonnee == 5 || typeOrdonnee == 8) {
        y = part * c * 0.01;
        return true;
    }
    return false;
}

// Free ligand of the balance ctot = L + M * sum(j beta_j L^j) on [0, ctot]; 0 without ligand.
double ligandLibre(double M, double ctot, const std::array<double, 7>& b) {
    // Written as a negated comparison so that a NaN total is also answered with 0.
    if (!(ctot > 0.0)) return 0.0;
    double L = 0.0;
    // Same order as the parameters of BilanLigand: the unknown L first, then M, the total and the
    // six constants.
    const std::array<double, 9> p{0.0, M, ctot, b[1], b[2], b[3], b[4], b[5], b[6]};
    // The balance equals ctot at L = 0, is at most 0 at L = ctot and decreases in between, because
    // M and the constants are not negative. The interval therefore holds exactly one root. The
    // tolerance scales with ctot, so dilute solutions keep the same relative accuracy.
    SolveByDichotomie(BilanLigand, p, 0.0, 0.0, ctot, ctot * CRepartition::kToleranceRelative, L);
    return L;
}

bool estConcentration(int typeOrdonnee) {
    return typeOrdonnee == 5 || typeOrdonnee == 8;
}

// The solubility ordinates 22, 23, 24 of s.
bool solubilite(int typeOrdonnee, double s, double& y) {
    // For s = 0.01 the three codes give 0.01, 2 and -2. A zero s makes the logarithms infinite,
    // and echantillonner drops such points.
    switch (typeOrdonnee) {
    case 22: y = s; return true;
    case 23: y = -std::log10(s); return true;
    case 24: y = std::log10(s); return true;
    default: return false;
    }
}

// Must accept the same codes as solubilite. PlotGraphe also relies on this range when it indexes
// its three caption prefixes with the code minus 22.
bool estSolubilite(int typeOrdonnee) {
    return typeOrdonnee >= 22 && typeOrdonnee <= 24;
}

// The collection's real numbers are read as the C library's atof does: "." only, a "," ends the number.
double lireReel(const std::string& texte) {
    // "3,5" is read as 3. Without a comma, find returns npos and substr keeps the whole text.
    return ParseNombre(texte.substr(0, texte.find(',')));
}

std::vector<double> ligneMatrice(const matrice& m, int i) {
    std::vector<double> ligne(static_cast<std::size_t>(m.GetNbColonnes()));
    for (int j = 0; j < m.GetNbColonnes(); ++j)
        ligne[static_cast<std::size_t>(j)] = m.GetElement(i, j);
    return ligne;
}

} // namespace

// Residual of the ligand balance, positive while L is too small. Complex j holds j ligands, hence
// the weight j, and the power of L is built up by one multiplication per turn. With M = 1, ctot =
// 3, b1 = 1 and the other constants 0, L = 1 leaves 3 - 1 - 1 = 1.
double BilanLigand(double L, double M, double ctot, double b1, double b2, double b3, double b4, double b5,
                   double b6) {
    const std::array<double, 6> b{b1, b2, b3, b4, b5, b6};
    double somme = 0.0;
    double puissance = 1.0;
    for (int j = 1; j <= 6; ++j) {
        puissance *= L;
        somme += j * b[static_cast<std::size_t>(j - 1)] * puissance;
    }
    return ctot - L - M * somme;
}

CRepartition::CRepartition() {
    // The qualified name states that this class's own Reset runs, as it would in a constructor
    // anyway, whatever a derived class overrides.
    CRepartition::Reset();
}

CRepartition::CRepartition(const CRepartition& source) : CSimulation(source) {
    copyOwn(source);
}

CRepartition& CRepartition::operator=(const CRepartition& source) {
    if (this != &source) {
        CSimulation::operator=(source);
        copyOwn(source);
    }
    return *this;
}

// Shared by the copy constructor and the assignment, both of which copy the base part first. A new
// field has to be added here as well as in Reset and Serialize.
void CRepartition::copyOwn(const CRepartition& source) {
    m_typeRepartition = source.m_typeRepartition;
    m_pID = source.m_pID;
    m_typeOrdonnee = source.m_typeOrdonnee;
    m_listeID = source.m_listeID;
    m_matrice.Assign(source.m_matrice);
    // The type belongs to the class, so it is set again rather than taken from the source.
    SetType(kTypeRepartition);
    m_min = source.m_min;
    m_max = source.m_max;
}

void CRepartition::Reset() {
    CSimulation::Reset();
    SetType(kTypeRepartition);
    // The defaults describe an acid-base study in percent (ordinate 4) over pH 0 to 14.
    m_typeRepartition = 10;
    m_pID = 1;
    m_typeOrdonnee = 4;
    m_listeID.clear();
    m_matrice = matrice(0, 0);
    m_min = 0.0;
    m_max = 14.0;
}

void CRepartition::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        // The leading 2 is the layout version. Fields are read back in exactly this order, so a
        // new one must go at the end, with a higher version and a matching test on reading.
        ar << std::int32_t{2} << std::int32_t{m_typeRepartition} << std::int32_t{m_pID}
           << std::int32_t{m_typeOrdonnee};
        WriteIntArray(ar, m_listeID);
        m_matrice.Serialize(ar);
        ar << m_min << m_max;
        return;
    }
    std::int32_t version = 0;
    std::int32_t type = 0;
    std::int32_t pID = 0;
    std::int32_t ordonnee = 0;
    ar >> version >> type >> pID >> ordonnee;
    std::vector<int> liste = ReadIntArray(ar);
    matrice valeurs(0, 0);
    valeurs.Serialize(ar);
    // Data of a version below 2 holds no bounds and gets 0 to 14.
    double xmin = 0.0;
    double xmax = 14.0;
    if (version >= 2) ar >> xmin >> xmax;
    // The members are assigned only once everything has been read into locals, so an exception in
    // the middle leaves this class's own fields as they were. The base part has already been read
    // by then.
    m_typeRepartition = type;
    m_pID = pID;
    m_typeOrdonnee = ordonnee;
    m_listeID = std::move(liste);
    m_matrice = std::move(valeurs);
    m_min = xmin;
    m_max = xmax;
}

// With copieMatrice false the previous matrix is kept, even if the new list has another length;
// PlotGraphe gives an entry without a row an empty one. The abscissa bounds are not touched.
void CRepartition::SetDonnees(int typeRepartition, int pID, int typeOrdonnee, const std::vector<int>& listeID,
                              const matrice& valeurs, bool copieMatrice) {
    m_typeRepartition = typeRepartition;
    m_pID = pID;
    m_typeOrdonnee = typeOrdonnee;
    m_listeID = listeID;
    if (copieMatrice) m_matrice.Assign(valeurs);
}

void CRepartition::GetDonnees(int& typeRepartition, int& pID, int& typeOrdonnee, std::vector<int>& listeID,
                              matrice& valeurs) const {
    typeRepartition = m_typeRepartition;
    pID = m_pID;
    typeOrdonnee = m_typeOrdonnee;
    listeID = m_listeID;
    valeurs.Assign(m_matrice);
}

std::string CRepartition::GetNomAbscisse() const {
    switch (m_typeRepartition) {
    case 10:
    case 32: return "pH";
    case 20:
    case 21:
    case 30:
    case 31: {
        const CSorvekDataBase* base = GetSorvekDataBase();
        const CDataEspece* espece = base ? base->GetEspeceById(m_pID) : nullptr;
        return "p(" + (espece ? espece->GetFormuleBase() : std::string("???")) + ")";
    }
    case 40: return "E";
    default: return {};
    }
}

// The cases must be grouped as in GetNomAbscisse, because PlotGraphe stores this code on the axis
// next to that name. An unknown type gives -1.
int CRepartition::GetCodeAbscisse() const {
    switch (m_typeRepartition) {
    case 10:
    case 32: return 2;
    case 20:
    case 21:
    case 30:
    case 31: return 6;
    case 40: return 21;
    default: return -1;
    }
}

std::string CRepartition::GetNomOrdonnee() const {
    switch (m_typeOrdonnee) {
    case 4: return "%";
    case 5: return "C";
    case 6: return "- log C";
    case 7: return "log C";
    case 8: return "n";
    case 22: return "s";
    case 23: return "- log s";
    case 24: return "log s";
    default: return {};
    }
}

// Converts the study to the collection's narrower fields: codes become 16-bit integers and bounds
// become floats, so a bound may lose digits. Ids are joined with "#", and so are matrix rows,
// whose cells are joined with "$": a 2 by 2 matrix takes the shape a$b#c$d.
bool CRepartition::GetContenuCollection(CContenuRepartition& contenu) const {
    contenu.typeRepartition = static_cast<std::int16_t>(m_typeRepartition);
    contenu.pID = static_cast<std::int16_t>(m_pID);
    contenu.typeOrdonnee = static_cast<std::int16_t>(m_typeOrdonnee);
    contenu.min = static_cast<float>(m_min);
    contenu.max = static_cast<float>(m_max);
    std::vector<std::string> ids;
    for (const int id : m_listeID)
        ids.push_back(FormatEntier(id));
    contenu.listeID = JoinFields(ids, "#");
    std::vector<std::string> lignes;
    // The reader takes its number of rows from the ids, so without ids no row is written.
    if (!m_listeID.empty()) {
        for (int i = 0; i < m_matrice.GetNbLignes(); ++i) {
            std::vector<std::string> valeurs;
            for (int j = 0; j < m_matrice.GetNbColonnes(); ++j)
                valeurs.push_back(FormatNombreCollection(m_matrice.GetElement(i, j)));
            lignes.push_back(JoinFields(valeurs, "$"));
        }
    }
    contenu.matrice = JoinFields(lignes, "#");
    return true;
}

void CRepartition::SetContenuCollection(const CContenuRepartition& contenu) {
    m_typeRepartition = contenu.typeRepartition;
    m_pID = contenu.pID;
    m_typeOrdonnee = contenu.typeOrdonnee;
    m_min = contenu.min;
    m_max = contenu.max;
    // The empty text is tested apart so that it means no entry at all rather than one empty field.
    const int n = contenu.listeID.empty() ? 0 : CountFields(contenu.listeID, "#");
    m_listeID.clear();
    m_matrice = matrice(n, 8);
    // An acid-base row has five columns, the total and up to four pKa. The others may need eight:
    // the total, the pKs and six log beta for a precipitate, or the total and six log beta for
    // complexes alone.
    const int colonnes = m_typeRepartition == 10 ? 5 : 8;
    for (int i = 0; i < n; ++i) {
        m_listeID.push_back(ParseEntier(ExtractField(contenu.listeID, "#", i)));
        const std::string ligne = ExtractField(contenu.matrice, "#", i);
        for (int j = 0; j < colonnes; ++j)
            m_matrice.GetElement(i, j) = lireReel(ExtractField(ligne, "$", j));
    }
}

void CRepartition::GetBornes(double& xmin, double& xmax, double& ymin, double& ymax) const {
    xmin = m_min;
    xmax = m_max;
    double cmax = 0.0;
    // Column 0 holds each entry's total, and the largest one sets the scale so that the
    // concentration curves of all entries fit.
    for (int i = 0; i < m_matrice.GetNbLignes(); ++i)
        if (m_matrice.GetNbColonnes() > 0) cmax = std::max(cmax, m_matrice.GetElement(i, 0));
    // Without a positive total the logarithmic ranges would be infinite.
    if (!(cmax > 0.0)) cmax = 1.0;
    switch (m_typeOrdonnee) {
    case 4: ymin = 0.0; ymax = 100.0; break;
    // The total bounds the concentration from above, so it bounds -log from below, with one decade
    // of margin. A total of 0.01 gives 1 to 14 here, and -14 to -1 for the log ordinates below.
    case 6:
    case 23: ymin = -(std::log10(cmax) + 1.0); ymax = 14.0; break;
    case 7:
    case 24: ymin = -14.0; ymax = std::log10(cmax) + 1.0; break;
    default: ymin = 0.0; ymax = cmax; break;
    }
}

// Draws a single form by filling one slot and running the same calculation as PlotGraphe. A P
// outside the slots leaves them all null, so the curve gets no point.
int CRepartition::CalculAcideBase(CDataCourbe& courbe, int P, int n, double xmin, double xmax,
                                  int typeOrdonnee, const std::vector<double>& ligne) const {
    CourbesFormes courbes{};
    if (P >= 0 && P < static_cast<int>(courbes.size())) courbes[static_cast<std::size_t>(P)] = &courbe;
    else courbe.GetCourbe(0);
    calculAcideBase(courbes, n, xmin, xmax, typeOrdonnee, ligne);
    return 0;
}

int CRepartition::CalculComplexation(CDataCourbe& courbe, int P, double xmin, double xmax, int typeOrdonnee,
                                     const std::vector<double>& ligne) const {
    CourbesFormes courbes{};
    if (P >= 0 && P <= 6) courbes[static_cast<std::size_t>(P)] = &courbe;
    else courbe.GetCourbe(0);
    calculComplexation(courbes, xmin, xmax, typeOrdonnee, ligne);
    return 0;
}

int CRepartition::CalculPrecipitation(CDataCourbe& courbe, int m, int n, int forme, double xmin, double xmax,
                                      int typeOrdonnee, const std::vector<double>& ligne) const {
    CourbesFormes courbes{};
    // Slots are shifted by one because the precipitate comes before form 0.
    if (forme >= kFormePrecipite && forme <= 6) courbes[static_cast<std::size_t>(forme + 1)] = &courbe;
    else courbe.GetCourbe(0);
    calculPrecipitation(courbes, m, n, xmin, xmax, typeOrdonnee, ligne);
    return 0;
}

void CRepartition::calculAcideBase(const CourbesFormes& courbes, int n, double xmin, double xmax, int typeOrdonnee,
                                   const std::vector<double>& ligne) const {
    // Cumulative protonation constants from the last acidity: log beta_j = pKa_n + ... + pKa_(n-j+1).
    std::array<double, 5> logBeta{};
    // logBeta[0] stays 0 for the form without protons. With n = 2 and pKa 4.8 and 9.2, the values
    // are 0, 9.2 and 14.0. At pH 7 the terms become 0, 2.2 and 0, so the middle form holds about
    // 98.8 %. Forms beyond n get -inf and a share of 0.
    for (int j = 1; j <= 4; ++j)
        logBeta[static_cast<std::size_t>(j)] =
            j <= n ? logBeta[static_cast<std::size_t>(j - 1)] + colonne(ligne, n - j + 1)
                   : -std::numeric_limits<double>::infinity();
    const double c = colonne(ligne, 0);
    echantillonner(courbes, xmin, xmax, [&](double x, auto& y, auto& presents) {
        std::array<double, 7> termes;
        // Slots 5 and 6 keep -inf, so the shared seven-term sum ignores them.
        termes.fill(-std::numeric_limits<double>::infinity());
        for (int j = 0; j <= 4; ++j)
            termes[static_cast<std::size_t>(j)] = logBeta[static_cast<std::size_t>(j)] - j * x;
        const std::array<double, 7> parts = pourcentages(termes);
        // Forms past 4 are not acid forms: 0 %, as the share of a missing form.
        for (std::size_t P = 0; P < y.size(); ++P)
            presents[P] = ordonneePart(typeOrdonnee, P < parts.size() ? parts[P] : 0.0, c, y[P]);
    });
}

void CRepartition::calculComplexation(const CourbesFormes& courbes, double xmin, double xmax, int typeOrdonnee,
                                      const std::vector<double>& ligne) const {
    const std::array<double, 7> b = betas(ligne, 1);
    const double c = colonne(ligne, 0);
    // In type 21 the abscissa fixes M, and the free ligand has to be solved from the ligand total
    // at each point. Otherwise the abscissa fixes the free ligand, and the shares follow directly
    // from the constants.
    if (m_typeRepartition == 21) {
        echantillonner(courbes, xmin, xmax, [&](double x, auto& y, auto& presents) {
            const double M = std::pow(10.0, -x);
            const double L = ligandLibre(M, c, b);
            for (int P = 0; P <= 6; ++P) {
                const auto f = static_cast<std::size_t>(P);
                if (!courbes[f]) continue;
                const double forme = P == 0 ? L : b[f] * M * std::pow(L, P);
                if (typeOrdonnee == 4) {
                    // The percentage is a share of the ligand total, so complex P counts P times
                    // and the free ligand once. With c = 0.1, a complex ML2 at 0.02 holds 2 * 0.02
                    // / 0.1 = 40 %.
                    y[f] = c > 0.0 ? 100.0 * (P == 0 ? 1 : P) * forme / c : 0.0;
                    presents[f] = true;
                } else if (estConcentration(typeOrdonnee)) {
                    y[f] = forme;
                    presents[f] = true;
                }
            }
        });
        return;
    }
    // The logarithms are taken once, outside the sampling. If log beta_1 = 2 is the only constant,
    // both terms are 0 at x = 2 and each form holds 50 %.
    std::array<double, 7> logB{};
    for (std::size_t j = 0; j < logB.size(); ++j)
        logB[j] = b[j] > 0.0 ? std::log10(b[j]) : -std::numeric_limits<double>::infinity();
    echantillonner(courbes, xmin, xmax, [&](double x, auto& y, auto& presents) {
        std::array<double, 7> termes;
        for (int j = 0; j <= 6; ++j)
            termes[static_cast<std::size_t>(j)] = b[static_cast<std::size_t>(j)] > 0.0
                                                      ? logB[static_cast<std::size_t>(j)] - j * x
                                                      : -std::numeric_limits<double>::infinity();
        const std::array<double, 7> parts = pourcentages(termes);
        for (std::size_t P = 0; P < parts.size(); ++P)
            presents[P] = ordonneePart(typeOrdonnee, parts[P], c, y[P]);
    });
}

void CRepartition::calculPrecipitation(const CourbesFormes& courbes, int m, int n, double xmin, double xmax,
                                       int typeOrdonnee, const std::vector<double>& ligne) const {
    // m and n divide the exponents below, so a precipitate without positive coefficients gets
    // curves without points.
    if (m <= 0 || n <= 0) {
        for (CDataCourbe* courbe : courbes)
            if (courbe) courbe->GetCourbe(0);
        return;
    }
    double c = colonne(ligne, 0);
    // A missing total becomes 1, as in GetBornes, which keeps the logarithm and the division by c
    // finite.
    if (!(c > 0.0)) c = 1.0;
    // Column 1 holds pKs, so its sign is changed. This shifts the log beta to columns 2 to 7, one
    // further than in a complexation row.
    const double logKs = -colonne(ligne, 1);
    const std::array<double, 7> b = betas(ligne, 2);
    const bool pourcent = typeOrdonnee == 4;
    // Type 31 follows the ligand total at an imposed M. Types 30 and 32 follow the metal total at
    // an imposed L.
    const bool parMetal = m_typeRepartition != 31;
    echantillonner(courbes, xmin, xmax, [&](double x, auto& y, auto& presents) {
        double S = c;
        double M = 0.0;
        double L = 0.0;
        bool precipite = false;
        if (parMetal) {
            // In type 32 the abscissa is pH and the ligand is hydroxide: pH 9 gives 10^(9 - 14) =
            // 1e-5.
            L = m_typeRepartition == 32 ? std::pow(10.0, x - 14.0) : std::pow(10.0, -x);
            double D = 1.0;
            for (int j = 1; j <= 6; ++j)
                D += b[static_cast<std::size_t>(j)] * std::pow(L, j);
            // D is the dissolved metal per free metal, so c / D is the free metal if everything
            // stays dissolved. The solid forms only when that assumed solution exceeds Ks. S keeps
            // its starting value c otherwise.
            precipite = n * std::log10(L) + m * std::log10(c / D) > logKs;
            M = c / D;
            if (precipite) {
                // With the solid present, Ks fixes M. For m = 1, n = 2, pKs = 10, L = 1e-3, c =
                // 0.1 and no complexes, the test gives -6 - 1 = -7 > -10, then M = 10^(-10 + 6) =
                // 1e-4. S is also 1e-4 and the solid holds 0.0999.
                M = std::pow(10.0, (logKs - n * std::log10(L)) / m);
                S = M * D;
            }
        } else {
            M = std::pow(10.0, -x);
            // The free ligand is first solved as if nothing precipitated. If that solution exceeds
            // Ks, L is recomputed from Ks, and S adds up the dissolved ligand with j ligands per
            // complex j.
            L = ligandLibre(M, c, b);
            precipite = m * std::log10(M) + n * std::log10(L) > logKs;
            if (precipite) {
                L = std::pow(10.0, (logKs - m * std::log10(M)) / n);
                S = L;
                for (int j = 1; j <= 6; ++j)
                    S += j * b[static_cast<std::size_t>(j)] * M * std::pow(L, j);
            }
        }
        for (int forme = kFormePrecipite; forme <= 6; ++forme) {
            const auto f = static_cast<std::size_t>(forme + 1);
            if (!courbes[f]) continue;
            double valeur = 0.0; // the form's concentration
            // The precipitate's value is the amount of the followed species that left the
            // solution, not a count of formula units.
            if (forme == kFormePrecipite)
                valeur = precipite ? c - S : 0.0;
            else if (forme == 0)
                valeur = parMetal ? M : L;
            else
                valeur = b[static_cast<std::size_t>(forme)] * M * std::pow(L, forme);
            // Solubility is tested first because S is the same for whichever form's slot carries
            // the curve.
            if (solubilite(typeOrdonnee, S, y[f])) {
                presents[f] = true;
            } else if (pourcent) {
                // Only the ligand balance weights complex j by j. In the metal balance each
                // complex holds one metal, and the free form and the solid already count as such
                // amounts.
                y[f] = 100.0 * (!parMetal && forme >= 1 ? forme : 1) * valeur / c;
                presents[f] = true;
            } else if (estConcentration(typeOrdonnee)) {
                y[f] = valeur;
                presents[f] = true;
            }
        }
    });
}

namespace {
constexpr const char* kRefusRepartition = "La répartition ne peut pas être calculée";
} // namespace

// Lists the saved ids that the database no longer knows, as texts ready for a message. The result
// is also empty when there is no database or the type is neither acid-base nor complexes, so empty
// does not prove that the ids were found. The graph is optional and serves only to recover the
// names of lost acid-base species from captions.
std::vector<std::string> CRepartition::GetAbsents(const CDataGraphe* graphe) const {
    std::vector<std::string> absents;
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return absents;
    const bool acideBase = m_typeRepartition == 10;
    const bool complexes = m_typeRepartition >= 20 && m_typeRepartition <= 32;
    if (!acideBase && !complexes) return absents;
    // The curves of each acid-base entry: one per form; a lost species counts its forms on its row's pKa.
    std::vector<int> debuts;
    std::vector<int> nbFormes;
    int total = 0;
    for (std::size_t i = 0; acideBase && i < m_listeID.size(); ++i) {
        int n = 0;
        if (const CDataEspece* e = base->GetEspeceById(m_listeID[i])) {
            // Same limits as in PlotGraphe, so that the count matches the curves drawn for this
            // species.
            n = std::clamp(e->m_nbHMax, 0, 4);
        } else if (static_cast<int>(i) < m_matrice.GetNbLignes()) {
            // The last non-zero pKa gives the number of acidities: a row 0.1, 4.8, 9.2, 0, 0 gives
            // n = 2 and so three curves.
            const std::vector<double> ligne = ligneMatrice(m_matrice, static_cast<int>(i));
            for (int j = 1; j <= 4; ++j)
                if (colonne(ligne, j) != 0.0) n = j;
        }
        // Entries with 3 and 2 forms start at captions 0 and 3, for a total of 5. This works
        // because PlotGraphe adds the curves entry by entry, in form order.
        debuts.push_back(total);
        nbFormes.push_back(n + 1);
        total += n + 1;
    }
    std::vector<std::string> legendes;
    for (int c = 0; graphe && c < graphe->m_courbes.GetSize(); ++c)
        if (graphe->m_courbes[c].m_proprietaire == GetID())
            legendes.push_back(graphe->m_courbes[c].GetLegende().GetNom());
    // Only a graph holding exactly this study's curves tells which captions are whose.
    const bool parLegendes = acideBase && total > 0 && static_cast<int>(legendes.size()) == total;
    for (std::size_t i = 0; i < m_listeID.size(); ++i) {
        const int id = m_listeID[i];
        if (complexes) {
            if (!base->GetCplxListe()->GetById(id))
                AjouterAbsent(absents, "le système de complexes n° " + FormatEntier(id));
            continue;
        }
        if (base->GetEspeceById(id)) continue;
        std::string nom;
        for (int P = 0; parLegendes && P < nbFormes[i]; ++P) {
            // The captions of one entry are joined with "/", and a single empty or hidden one
            // discards the whole name, leaving only the number in the message.
            const std::string& legende = legendes[static_cast<std::size_t>(debuts[i] + P)];
            // Captions hidden from a student stay hidden.
            if (legende.empty() || legende == kCache) {
                nom.clear();
                break;
            }
            nom += (P == 0 ? "" : "/") + legende;
        }
        AjouterAbsent(absents, nom.empty() ? "l'espèce n° " + FormatEntier(id)
                                           : "l'espèce « " + nom + " » (n° " + FormatEntier(id) + ")");
    }
    return absents;
}

std::string CRepartition::MessageAbsents(const CDataGraphe* graphe) const {
    // The leading :: reaches the free function, since the plain name would find this method. The
    // two endings are the singular and plural wordings.
    return ::MessageAbsents(kRefusRepartition, GetAbsents(graphe),
                            ". Les courbes déjà tracées restent telles quelles ; choisissez de nouveau l'espèce "
                            "avec « Simulation étudiée... ».",
                            ". Les courbes déjà tracées restent telles quelles ; choisissez de nouveau les "
                            "espèces avec « Simulation étudiée... ».");
}

int CRepartition::PlotGraphe(CDataGraphe& graphe) {
    // Checked before the graph is touched, so a refusal leaves the curves already drawn in place,
    // as the text of MessageAbsents promises.
    if (const std::size_t absents = GetAbsents().size(); absents > 0) return static_cast<int>(absents);
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    GetBornes(xmin, xmax, ymin, ymax);
    // A negative axis owner marks a graph whose axes are not set up yet. Only then are scales,
    // titles and axis codes written, so a later redraw keeps the user's axes.
    const bool neuf = graphe.m_proprietaireAxes < 0;
    if (neuf) {
        graphe.m_proprietaireAxes = 0;
        auto echelle = [](CEchelle& e, double a, double b) {
            e.m_mode = CEchelle::kImposee;
            e.m_decade = CEchelle::Decade(b);
            e.m_minimum = a;
            e.m_maximum = b;
        };
        echelle(graphe.GetAxeX().m_echelle, xmin, xmax);
        echelle(graphe.GetAxeY().m_echelle, ymin, ymax);
        graphe.PrepareRedraw(false, false, GetID());
        graphe.SetTitre(GetTitre());
        CDataAxe& axeX = graphe.GetAxeX();
        axeX.SetTitre(CDataAxe::kPrioriteEtude, GetNomAbscisse());
        axeX.m_grandeur = GetCodeAbscisse();
        axeX.m_transformation = -1;
        axeX.SetFonction({});
        CDataAxe& axeY = graphe.GetAxeY();
        axeY.SetTitre(CDataAxe::kPrioriteEtude, GetNomOrdonnee());
        axeY.m_grandeur = m_typeOrdonnee;
        axeY.m_transformation = -1;
        axeY.SetFonction({});
        graphe.GetInfoGraphe().m_modeYY = 0;
    } else if (!graphe.IsSimulationPending(GetID())) {
        // Nothing is pending for this study, so its curves are left alone; 0 here does not mean
        // that anything was redrawn.
        return 0;
    }

    // The captions are saved before the curves are removed, so a redraw gives the k-th new curve
    // the caption and style of the k-th old one. A graph being set up drops them and starts from
    // default names and colours.
    std::vector<std::string> legendes;
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        legendes.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();
    if (neuf) {
        graphe.GetConstruction().Reset();
        legendes.clear();
    }

    const CSorvekDataBase* base = GetSorvekDataBase();
    const bool cache = IsCache2EnModeEleve();
    const bool courbesSolubilite = estSolubilite(m_typeOrdonnee);
    int k = -1;
    int nonTraites = 0;
    // Creates a curve, gives it a caption and hands its ownership to the graph. Solubility curves
    // all reuse the first saved caption and do not advance k. Callers keep the returned address
    // while adding more curves, so the list must not move the curves it already holds.
    auto nouvelleCourbe = [&](const std::string& nom, bool solubiliteCourbe) -> CDataCourbe& {
        auto courbe = std::make_unique<CDataCourbe>(0);
        CLegende& legende = courbe->GetLegende();
        if (solubiliteCourbe) {
            if (!legendes.empty()) {
                ParseLegende(legende, legendes[0], "#");
            } else {
                legende.m_couleurTrait = GetCouleurCourbe(1);
                legende.SetNom(nom);
            }
        } else {
            ++k;
            if (k < static_cast<int>(legendes.size())) {
                ParseLegende(legende, legendes[static_cast<std::size_t>(k)], "#");
            } else {
                legende.m_couleurTrait = GetCouleurCourbe(k);
                legende.SetNom(nom);
            }
        }
        // GetAbsents recognises this study's curves by this owner.
        courbe->m_proprietaire = GetID();
        courbe->GetCourbe(0);
        return graphe.m_courbes.Add(std::move(courbe));
    };

    for (int i = 0; i < static_cast<int>(m_listeID.size()); ++i) {
        const int id = m_listeID[static_cast<std::size_t>(i)];
        const std::vector<double> ligne =
            i < m_matrice.GetNbLignes() ? ligneMatrice(m_matrice, i) : std::vector<double>{};
        switch (m_typeRepartition) {
        case 10: {
            const CDataEspece* espece = base ? base->GetEspeceById(id) : nullptr;
            // GetAbsents has already refused ids unknown to an existing database, so this counts
            // the entries met when there is no database.
            if (!espece) {
                ++nonTraites;
                break;
            }
            const int n = std::clamp(espece->m_nbHMax, 0, 4);
            CourbesFormes courbes{};
            for (int P = 0; P <= n; ++P)
                courbes[static_cast<std::size_t>(P)] = &nouvelleCourbe(cache ? kCache : espece->GetFormuleAt(P), false);
            calculAcideBase(courbes, n, xmin, xmax, m_typeOrdonnee, ligne);
            break;
        }
        case 20:
        case 21: {
            const CDataCplx* cplx = base ? base->GetCplxListe()->GetById(id) : nullptr;
            if (!cplx) {
                ++nonTraites;
                break;
            }
            CourbesFormes courbes{};
            for (int P = 0; P <= 6; ++P) {
                // Uses the same test as betas, so a complex without a constant gets no curve. Form
                // 0 has no constant and is kept.
                if (P > 0 && !(colonne(ligne, P) > 0.0)) continue;
                std::string nom = P > 0                     ? cplx->GetTexteCplx(P - 1)
                                  : m_typeRepartition == 20 ? cplx->m_formuleCation
                                                            : cplx->m_formuleLigand;
                courbes[static_cast<std::size_t>(P)] = &nouvelleCourbe(cache ? kCache : nom, false);
            }
            calculComplexation(courbes, xmin, xmax, m_typeOrdonnee, ligne);
            break;
        }
        case 30:
        case 31:
        case 32: {
            const CDataCplx* cplx = base ? base->GetCplxListe()->GetById(id) : nullptr;
            if (!cplx) {
                ++nonTraites;
                break;
            }
            const int m = cplx->m_coeffCationPcpt;
            const int n = cplx->m_coeffLigandPcpt;
            // The solubility does not depend on a form, so each entry gets one curve, carried by
            // the precipitate's slot.
            if (courbesSolubilite) {
                static constexpr const char* prefixes[] = {"s(", "-log s(", "log s("};
                const std::string nom = prefixes[m_typeOrdonnee - 22] + cplx->m_formuleCation + ")";
                CDataCourbe& courbe = nouvelleCourbe(nom, true);
                CalculPrecipitation(courbe, m, n, kFormePrecipite, xmin, xmax, m_typeOrdonnee, ligne);
                break;
            }
            CourbesFormes courbes{};
            for (int forme = kFormePrecipite; forme <= 6; ++forme) {
                // The solid has no curve for ordinate 5, but keeps one for ordinate 8, where it is
                // given as an amount.
                if (forme == kFormePrecipite && m_typeOrdonnee == 5) continue;
                // The column is forme + 1 because pKs sits in column 1, before the log beta.
                if (forme > 0 && !(colonne(ligne, forme + 1) > 0.0)) continue;
                std::string nom;
                if (forme == kFormePrecipite)
                    nom = cache ? kCache : cplx->GetTextePcpt();
                else if (forme == 0)
                    nom = m_typeRepartition == 31 ? cplx->m_formuleLigand : cplx->m_formuleCation;
                else
                    nom = cache ? kCache : cplx->GetTexteCplx(forme - 1);
                courbes[static_cast<std::size_t>(forme + 1)] = &nouvelleCourbe(nom, false);
            }
            calculPrecipitation(courbes, m, n, xmin, xmax, m_typeOrdonnee, ligne);
            break;
        }
        default: ++nonTraites; break;
        }
    }
    return nonTraites;
}

bool CRepartition::AfficherResultats(std::vector<std::string>& titres, matrice& valeurs) const {
    titres.clear();
    titres.push_back(GetNomAbscisse());
    CDataGraphe graphe;
    // PlotGraphe is not const, so a copy draws into a temporary graph; the table thus comes from
    // the same calculation as the curves, and neither this study nor its own graph changes.
    CRepartition copie(*this);
    copie.PlotGraphe(graphe);
    if (graphe.m_courbes.IsEmpty() || graphe.m_courbes[0].GetCourbe(0).GetCount() == 0) return false;
    const int lignes = graphe.m_courbes[0].GetCourbe(0).GetCount();
    // The first curve sets the number of rows and fills column 0 with its abscissas; curve i fills
    // column i + 1, in line with the titles. Points of a longer curve beyond that count are left
    // out.
    valeurs = matrice(lignes, graphe.m_courbes.GetSize() + 1);
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i) {
        CDataCourbe& courbe = graphe.m_courbes[i];
        titres.push_back(courbe.GetLegende().GetNom());
        const CCourbe& points = courbe.GetCourbe(0);
        for (int j = 0; j < points.GetCount() && j < lignes; ++j) {
            if (i == 0) valeurs.GetElement(j, 0) = points.m_points[j].m_x;
            valeurs.GetElement(j, i + 1) = points.m_points[j].m_y;
        }
    }
    return PresenterResultats(titres, valeurs);
}
