/*
 * Keeps the drawings a user adds to a graph (lines, tangents, reference points, abaques,
 * parallels, moments, labels) as parallel arrays with one counter for each kind. Element i has its
 * coordinates at index i, 2i or 3i, and its style packed in a single '#'-separated string. Adding
 * appends to the arrays and then raises the counter; removing erases at one index and lowers it,
 * so an index held by a caller shifts after a removal. Readers and setters check the index against
 * the counter and mostly against the array sizes too. Serialize writes and reads everything in one
 * fixed order, then checks the counters on loading.
 */
#include "core/graph2d/Construction.h"

#include "core/graph2d/StatistiquesGraphe.h"
#include "core/platform/ArchiveArrays.h"
#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

// The schema number given here is separate from the version integer that Serialize puts at the
// head of its own data.
IMPLEMENT_SERIAL(CConstruction, CObject, 1)

void CConstruction::Reset() {
    *this = CConstruction();
}

namespace {
// One call serves both directions, so the order of the fields is written once in Serialize and
// cannot differ between saving and loading. On loading, the previous contents are replaced, not
// extended.
void serializeDoubles(CArchive& ar, std::vector<double>& values) {
    if (ar.IsStoring())
        WriteDoubleArray(ar, values);
    else
        values = ReadDoubleArray(ar);
}

void serializeTexts(CArchive& ar, std::vector<std::string>& texts) {
    if (ar.IsStoring())
        ar.WriteStringList(texts);
    else
        texts = ar.ReadStringList();
}

// Goes through a 32-bit type in both directions, so the stored size doesn't depend on the
// platform's int.
void serializeInt(CArchive& ar, int& value) {
    if (ar.IsStoring()) {
        ar << std::int32_t{value};
    } else {
        std::int32_t read = 0;
        ar >> read;
        value = read;
    }
}
} // namespace

// The sequence of calls is the file format: no name or tag is stored with the arrays here, so
// swapping two lines, or inserting one in the middle, would load existing data into the wrong
// members. The version comes first, then the seven counters, then the arrays.
void CConstruction::Serialize(CArchive& ar) {
    int version = 1;
    serializeInt(ar, version);
    // The order inside this list is part of the format as well: each counter is recognised by its
    // position alone.
    for (int* counter : {&m_nbTangentes, &m_nbDroites, &m_nbRappels, &m_nbAbaques, &m_nbParalleles,
                         &m_nbMoments, &m_nbLabels})
        serializeInt(ar, *counter);
    serializeDoubles(ar, m_labelX);
    serializeDoubles(ar, m_labelY);
    serializeTexts(ar, m_labelTextes);
    serializeDoubles(ar, m_droiteX);
    serializeDoubles(ar, m_droiteY);
    serializeDoubles(ar, m_tangenteX);
    serializeDoubles(ar, m_tangenteY);
    serializeTexts(ar, m_tangenteProprietes);
    serializeDoubles(ar, m_droitePentes[0]);
    serializeDoubles(ar, m_droitePentes[1]);
    serializeDoubles(ar, m_droiteOrdonnees[0]);
    serializeDoubles(ar, m_droiteOrdonnees[1]);
    serializeTexts(ar, m_droiteProprietes);
    serializeDoubles(ar, m_tangenteReserve[0]);
    serializeDoubles(ar, m_tangenteReserve[1]);
    serializeDoubles(ar, m_rappelX);
    serializeDoubles(ar, m_rappelY);
    serializeTexts(ar, m_rappelProprietes);
    serializeDoubles(ar, m_abaqueX);
    serializeDoubles(ar, m_abaqueY);
    serializeTexts(ar, m_abaqueProprietes);
    serializeDoubles(ar, m_paralleleDistance);
    serializeTexts(ar, m_paralleleProprietes);
    serializeDoubles(ar, m_momentX);
    serializeDoubles(ar, m_momentY);
    serializeTexts(ar, m_momentProprietes);
    serializeDoubles(ar, m_momentBornes[0]);
    serializeDoubles(ar, m_momentBornes[1]);
    // Comes last because it compares the counters with the arrays just read. Until this point the
    // members may hold inconsistent values, and nothing should walk them.
    if (ar.IsLoading() && !CompteursCoherents()) ar.Fail(CArchiveException::Cause::badLength, "construction");
}

// Every operation loops up to a counter: a counter that does not match the arrays it counts would make a
// paint or a removal walk far past the items actually stored.
bool CConstruction::CompteursCoherents() const {
    // The test n >= 0 must come before the conversion: a negative counter turned into size_t would
    // become a huge number. parItem is the number of values held for one element: 3 lines need 6
    // abscissas (2 ends each), 3 tangents need 9 (3 points each).
    const auto egal = [](const auto& v, int n, std::size_t parItem = 1) {
        return n >= 0 && v.size() == std::size_t(n) * parItem;
    };
    // Slopes, intercepts and ends are appended beside the points by the tools: fewer is tolerated.
    const auto auPlus = [](const auto& v, int n, std::size_t parItem = 1) {
        // Here the sign test matters even more: -1 converted to size_t exceeds any real array
        // size, so the comparison alone would accept it.
        return n >= 0 && v.size() <= std::size_t(n) * parItem;
    };
    // Points and properties must match exactly, since they are appended together with the counter.
    // An array tested with auPlus may be short, which is why the methods that read slopes,
    // intercepts or moment bounds test those sizes again before indexing.
    return egal(m_droiteX, m_nbDroites, 2) && egal(m_droiteY, m_nbDroites, 2) &&
           egal(m_droiteProprietes, m_nbDroites) && auPlus(m_droitePentes[0], m_nbDroites) &&
           auPlus(m_droitePentes[1], m_nbDroites) && auPlus(m_droiteOrdonnees[0], m_nbDroites) &&
           auPlus(m_droiteOrdonnees[1], m_nbDroites) && egal(m_tangenteX, m_nbTangentes, 3) &&
           egal(m_tangenteY, m_nbTangentes, 3) && egal(m_tangenteProprietes, m_nbTangentes) &&
           auPlus(m_tangenteReserve[0], m_nbTangentes, 3) && auPlus(m_tangenteReserve[1], m_nbTangentes, 3) &&
           egal(m_rappelX, m_nbRappels) && egal(m_rappelY, m_nbRappels) &&
           egal(m_rappelProprietes, m_nbRappels) && egal(m_abaqueX, m_nbAbaques) &&
           egal(m_abaqueY, m_nbAbaques) && egal(m_abaqueProprietes, m_nbAbaques) &&
           egal(m_paralleleDistance, m_nbParalleles) && egal(m_paralleleProprietes, m_nbParalleles) &&
           egal(m_momentX, m_nbMoments) && egal(m_momentY, m_nbMoments) &&
           egal(m_momentProprietes, m_nbMoments) && auPlus(m_momentBornes[0], m_nbMoments) &&
           auPlus(m_momentBornes[1], m_nbMoments) && egal(m_labelX, m_nbLabels) &&
           egal(m_labelY, m_nbLabels) && egal(m_labelTextes, m_nbLabels);
}

namespace {

// Puts '#' between fields and none at the ends, so {"0", "1"} gives "0#1" and an empty field still
// keeps its place: {"a", "", "b"} gives "a##b".
std::string Joindre(std::initializer_list<std::string> champs) {
    std::string r;
    bool premier = true;
    for (const std::string& champ : champs) {
        if (!premier) r += '#';
        r += champ;
        premier = false;
    }
    return r;
}

// n counts from 0: the colour is field 0 and the first name is field 4.
std::string Champ(const std::string& texte, int n) {
    return ExtractField(texte, "#", n);
}

// An empty field reads as its default.
int ChampEntier(const std::string& texte, int n, int defaut) {
    const std::string champ = Champ(texte, n);
    // strtol stops at the first character that isn't part of a number, so text without leading
    // digits reads as 0, not as the default; the default serves only for an empty field.
    return champ.empty() ? defaut : static_cast<int>(std::strtol(champ.c_str(), nullptr, 10));
}

// The upper bound is the counter, not an array size; callers that index an array compare its size
// as well.
bool Valide(int i, int nb) {
    return i >= 0 && i < nb;
}

template <class T> void Erase(std::vector<T>& v, std::size_t i, std::size_t n = 1) {
    // Does nothing when the range runs past the end. Removals rely on this for the optional
    // arrays: a line without stored coefficients can be removed without touching the coefficient
    // arrays.
    if (i + n <= v.size())
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(i + n));
}

// colour#width#display#text id#name[#name]
struct Proprietes {
    // These initial values repeat the defaults used when reading: black, width 1, and text id -1
    // for an element with no text on the page.
    COLORREF couleur = 0;
    int epaisseur = 1;
    int affichage = 1;
    int texteId = -1;
    std::string nom1;
    std::string nom2;
};

// The display default depends on the kind of element: lines, abaques and moments pass 1, while
// parallels, tangents and reference points pass 0. For example "255#2#3#12#x#y" gives colour 255,
// width 2, display 3, text id 12 and the names x and y.
Proprietes Lire(const std::string& texte, int affichageDefaut) {
    Proprietes p;
    p.couleur = static_cast<COLORREF>(ChampEntier(texte, 0, 0));
    p.epaisseur = ChampEntier(texte, 1, 1);
    p.affichage = ChampEntier(texte, 2, affichageDefaut);
    p.texteId = ChampEntier(texte, 3, -1);
    p.nom1 = Champ(texte, 4);
    p.nom2 = Champ(texte, 5);
    return p;
}

std::string Ecrire(COLORREF couleur, int epaisseur, int affichage, int texteId, const std::string& nom1,
                   const std::string& nom2) {
    // The field order must stay the one Lire expects. The names go through SansDiese because a '#'
    // inside the first would push the second out of its position.
    return Joindre({FormatEntier(static_cast<int>(couleur)), FormatEntier(epaisseur), FormatEntier(affichage),
                    FormatEntier(texteId), SansDiese(nom1), SansDiese(nom2)});
}

// Stands for the quotient y / x when x is 0: only the sign of y decides, and a y that isn't above
// 0 gives the negative form.
std::string Infini(double y) {
    return y > 0 ? "-> infini" : "-> - infini";
}

// The properties text of element i of a list holding n, or null past either end.
template <class Liste> auto ProprietesAt(Liste& liste, int n, int i) -> decltype(&liste[0]) {
    // The test on i comes first, so a negative index is never converted to size_t. The pointer
    // leads into the vector itself: writing through it changes the stored properties, and adding
    // or removing an element may invalidate it.
    return Valide(i, n) && std::size_t(i) < liste.size() ? &liste[std::size_t(i)] : nullptr;
}

// The six fields of lines, abaques and moments (display 1 when the field is empty).
bool LireSixChamps(const std::string* texte, COLORREF& couleur, int& epaisseur, int& affichage, int& texteId,
                   std::string& nom1, std::string& nom2) {
    // On a null pointer the outputs are left untouched, so callers that ignore the result keep the
    // values they initialised.
    if (!texte) return false;
    const Proprietes p = Lire(*texte, 1);
    couleur = p.couleur;
    epaisseur = p.epaisseur;
    affichage = p.affichage;
    texteId = p.texteId;
    nom1 = p.nom1;
    nom2 = p.nom2;
    return true;
}

} // namespace

// Stores both ends side by side: line i has its first end at 2i and its second at 2i + 1. Slopes
// and intercepts aren't computed here; they come from AddCoefficientsDroite. A new line is black,
// width 1, display 1, with no text.
void CConstruction::AddDroite(double x1, double y1, double x2, double y2) {
    m_droiteX.insert(m_droiteX.end(), {x1, x2});
    m_droiteY.insert(m_droiteY.end(), {y1, y2});
    m_droiteProprietes.push_back(Ecrire(0, 1, 1, -1, "x", "y"));
    ++m_nbDroites;
}

// A line can carry two sets of coefficients, chosen by ligne (0 or 1); any other value is ignored.
// Values are appended without an index, so they belong to the right line only if this is called
// once per line and per set, in the order of the AddDroite calls.
void CConstruction::AddCoefficientsDroite(int ligne, double pente, double ordonnee) {
    if (ligne < 0 || ligne > 1) return;
    m_droitePentes[static_cast<std::size_t>(ligne)].push_back(pente);
    m_droiteOrdonnees[static_cast<std::size_t>(ligne)].push_back(ordonnee);
}

// Moves the ends only. The equation text is built from the stored coefficients, so it keeps the
// former slope until SetCoefficientsDroite is called too.
void CConstruction::SetPointsDroite(int i, double x1, double y1, double x2, double y2) {
    if (!Valide(i, m_nbDroites) || m_droiteX.size() < 2 * std::size_t(i) + 2) return;
    m_droiteX[2 * std::size_t(i)] = x1;
    m_droiteX[2 * std::size_t(i) + 1] = x2;
    m_droiteY[2 * std::size_t(i)] = y1;
    m_droiteY[2 * std::size_t(i) + 1] = y2;
}

// Replaces a pair that already exists and never appends: for a line whose coefficients were not
// stored, the call has no effect.
void CConstruction::SetCoefficientsDroite(int i, int ligne, double pente, double ordonnee) {
    if (!Valide(i, m_nbDroites) || ligne < 0 || ligne > 1) return;
    auto& p = m_droitePentes[std::size_t(ligne)];
    auto& o = m_droiteOrdonnees[std::size_t(ligne)];
    if (std::size_t(i) >= p.size() || std::size_t(i) >= o.size()) return;
    p[std::size_t(i)] = pente;
    o[std::size_t(i)] = ordonnee;
}

// False also when the line exists but this set of coefficients was never stored for it; pente and
// ordonnee are then unchanged.
bool CConstruction::GetCoefficientsDroite(int i, int ligne, double& pente, double& ordonnee) const {
    if (!Valide(i, m_nbDroites) || ligne < 0 || ligne > 1) return false;
    const auto& p = m_droitePentes[std::size_t(ligne)];
    const auto& o = m_droiteOrdonnees[std::size_t(ligne)];
    if (std::size_t(i) >= p.size() || std::size_t(i) >= o.size()) return false;
    pente = p[std::size_t(i)];
    ordonnee = o[std::size_t(i)];
    return true;
}

bool CConstruction::GetDroite(int i, double& x1, double& y1, double& x2, double& y2) const {
    if (!Valide(i, m_nbDroites) || m_droiteX.size() < 2 * std::size_t(i) + 2 ||
        m_droiteY.size() < 2 * std::size_t(i) + 2)
        return false;
    x1 = m_droiteX[2 * std::size_t(i)];
    x2 = m_droiteX[2 * std::size_t(i) + 1];
    y1 = m_droiteY[2 * std::size_t(i)];
    y2 = m_droiteY[2 * std::size_t(i) + 1];
    return true;
}

void CConstruction::SetProprietesDroite(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                                        const std::string& nomX, const std::string& nomY) {
    if (std::string* texte = ProprietesAt(m_droiteProprietes, m_nbDroites, i))
        *texte = Ecrire(couleur, epaisseur, affichage, texteId, nomX, nomY);
}

bool CConstruction::GetProprietesDroite(int i, COLORREF& couleur, int& epaisseur, int& affichage,
                                        int& texteId, std::string& nomX, std::string& nomY) const {
    return LireSixChamps(ProprietesAt(m_droiteProprietes, m_nbDroites, i), couleur, epaisseur, affichage,
                         texteId, nomX, nomY);
}

// Changes the display, text and names while keeping colour and width. As the properties are one
// string, it has to be read in full and rewritten; the old display, id and names read into a, t, x
// and y are dropped.
void CConstruction::SetAffichageDroite(int i, int affichage, int texteId, const std::string& nomX,
                                       const std::string& nomY) {
    COLORREF couleur = 0;
    int epaisseur = 1, a = 0, t = 0;
    std::string x, y;
    if (!GetProprietesDroite(i, couleur, epaisseur, a, t, x, y)) return;
    SetProprietesDroite(i, couleur, epaisseur, affichage, texteId, nomX, nomY);
}

// Returns the id whatever the display mode, unlike RemoveDroite, which reports it only for mode 3.
int CConstruction::GetTexteIdDroite(int i) const {
    const std::string* texte = ProprietesAt(m_droiteProprietes, m_nbDroites, i);
    return texte ? Lire(*texte, 1).texteId : -1;
}

std::string CConstruction::GetEquationDroite(int i) const {
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 1, texteId = -1;
    std::string nomX, nomY;
    double pente = 0, ordonnee = 0;
    // The results of both reads are ignored: with a bad index or no stored coefficients, the
    // values set above go into the text. Only set 0 of the coefficients appears in the equation.
    GetProprietesDroite(i, couleur, epaisseur, affichage, texteId, nomX, nomY);
    GetCoefficientsDroite(i, 0, pente, ordonnee);
    // A vertical line has no slope: its coefficients are a stand-in slope and its abscissa.
    if (std::fabs(pente) >= kPenteDroiteVerticale) return nomX + " = " + FormatNombre(ordonnee, 0, 2);
    // The sign is written apart and the intercept's absolute value follows it, so slope 2 with
    // intercept -3 reads as 2 * x - 3 and not 2 * x + -3.
    return nomY + " = " + FormatNombre(pente, 0, 2) + " * " + nomX + (ordonnee > 0 ? " + " : " - ") +
           FormatNombre(std::abs(ordonnee), 0, 2);
}

// Returns the id of the text the caller has to take off the page, or -1 when there is none to
// remove: bad index, or a display mode other than 3.
int CConstruction::RemoveDroite(int i) {
    if (!Valide(i, m_nbDroites)) return -1;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string x, y;
    // Must run before the erasures below: afterwards index i would designate the next line.
    GetProprietesDroite(i, couleur, epaisseur, affichage, texteId, x, y);
    const std::size_t k = std::size_t(i);
    Erase(m_droiteX, 2 * k, 2);
    Erase(m_droiteY, 2 * k, 2);
    for (std::size_t ligne = 0; ligne < 2; ++ligne) {
        Erase(m_droitePentes[ligne], k);
        Erase(m_droiteOrdonnees[ligne], k);
    }
    Erase(m_droiteProprietes, k);
    --m_nbDroites;
    return affichage == 3 ? texteId : -1;
}

// Gives back the ids of all the lines' texts so that the caller can remove them from the page. The
// list received is emptied first: a caller clearing several kinds in turn must save each result
// before passing the same vector again.
void CConstruction::ClearDroites(std::vector<int>& texteIds) {
    texteIds.clear();
    // The ids live in the properties strings, so they are gathered before the arrays are emptied
    // and while the counter still holds.
    for (int i = 0; i < m_nbDroites; ++i)
        if (const int id = GetTexteIdDroite(i); id >= 0) texteIds.push_back(id);
    m_droiteX.clear();
    m_droiteY.clear();
    for (std::size_t ligne = 0; ligne < 2; ++ligne) {
        m_droitePentes[ligne].clear();
        m_droiteOrdonnees[ligne].clear();
    }
    m_droiteProprietes.clear();
    m_nbDroites = 0;
}

// Three points per tangent, at 3i, 3i + 1 and 3i + 2. The properties have two fields only, colour
// and width, because a tangent has no text or names.
void CConstruction::AddTangente(double x1, double y1, double x2, double y2, double x3, double y3) {
    m_tangenteX.insert(m_tangenteX.end(), {x1, x2, x3});
    m_tangenteY.insert(m_tangenteY.end(), {y1, y2, y3});
    m_tangenteProprietes.push_back(Joindre({"0", "1"}));
    ++m_nbTangentes;
}

void CConstruction::SetTangente(int i, double x1, double y1, double x2, double y2, double x3, double y3) {
    // Computed before i is checked: for a negative i the unsigned result wraps to a meaningless
    // value, but Valide then rejects the call before k is used.
    const std::size_t k = 3 * std::size_t(i);
    if (!Valide(i, m_nbTangentes) || m_tangenteX.size() < k + 3 || m_tangenteY.size() < k + 3) return;
    m_tangenteX[k] = x1;
    m_tangenteX[k + 1] = x2;
    m_tangenteX[k + 2] = x3;
    m_tangenteY[k] = y1;
    m_tangenteY[k + 1] = y2;
    m_tangenteY[k + 2] = y3;
}

bool CConstruction::GetTangente(int i, double& x1, double& y1, double& x2, double& y2, double& x3,
                                double& y3) const {
    const std::size_t k = 3 * std::size_t(i);
    if (!Valide(i, m_nbTangentes) || m_tangenteX.size() < k + 3 || m_tangenteY.size() < k + 3) return false;
    x1 = m_tangenteX[k];
    x2 = m_tangenteX[k + 1];
    x3 = m_tangenteX[k + 2];
    y1 = m_tangenteY[k];
    y2 = m_tangenteY[k + 1];
    y3 = m_tangenteY[k + 2];
    return true;
}

void CConstruction::RemoveTangente(int i) {
    if (!Valide(i, m_nbTangentes)) return;
    // Takes the three points together: for i = 1, indexes 3, 4 and 5. Removing fewer would shift
    // the points of all the tangents after it.
    Erase(m_tangenteX, 3 * std::size_t(i), 3);
    Erase(m_tangenteY, 3 * std::size_t(i), 3);
    Erase(m_tangenteProprietes, std::size_t(i));
    --m_nbTangentes;
}

void CConstruction::ClearTangentes() {
    m_tangenteX.clear();
    m_tangenteY.clear();
    // The reserve arrays have to be emptied with the points: once the counter is 0,
    // CompteursCoherents accepts no value left in them.
    m_tangenteReserve[0].clear();
    m_tangenteReserve[1].clear();
    m_tangenteProprietes.clear();
    m_nbTangentes = 0;
}

void CConstruction::SetProprietesTangente(int i, COLORREF couleur, int epaisseur) {
    if (!Valide(i, m_nbTangentes) || std::size_t(i) >= m_tangenteProprietes.size()) return;
    m_tangenteProprietes[std::size_t(i)] = Joindre({FormatEntier(int(couleur)), FormatEntier(epaisseur)});
}

bool CConstruction::GetProprietesTangente(int i, COLORREF& couleur, int& epaisseur) const {
    if (!Valide(i, m_nbTangentes) || std::size_t(i) >= m_tangenteProprietes.size()) return false;
    // The string holds two fields; only the colour and width of the result are used here, so the
    // display default passed has no effect.
    const Proprietes p = Lire(m_tangenteProprietes[std::size_t(i)], 0);
    couleur = p.couleur;
    epaisseur = p.epaisseur;
    return true;
}

// One point per element, so every array is indexed by i directly. As for tangents, the properties
// are limited to colour and width.
void CConstruction::AddRappel(double x, double y) {
    m_rappelX.push_back(x);
    m_rappelY.push_back(y);
    m_rappelProprietes.push_back(Joindre({"0", "1"}));
    ++m_nbRappels;
}

void CConstruction::SetRappel(int i, double x, double y) {
    if (!Valide(i, m_nbRappels) || std::size_t(i) >= m_rappelX.size() || std::size_t(i) >= m_rappelY.size())
        return;
    m_rappelX[std::size_t(i)] = x;
    m_rappelY[std::size_t(i)] = y;
}

bool CConstruction::GetRappel(int i, double& x, double& y) const {
    if (!Valide(i, m_nbRappels) || std::size_t(i) >= m_rappelX.size() || std::size_t(i) >= m_rappelY.size())
        return false;
    x = m_rappelX[std::size_t(i)];
    y = m_rappelY[std::size_t(i)];
    return true;
}

void CConstruction::RemoveRappel(int i) {
    if (!Valide(i, m_nbRappels)) return;
    Erase(m_rappelX, std::size_t(i));
    Erase(m_rappelY, std::size_t(i));
    Erase(m_rappelProprietes, std::size_t(i));
    --m_nbRappels;
}

void CConstruction::ClearRappels() {
    m_rappelX.clear();
    m_rappelY.clear();
    m_rappelProprietes.clear();
    m_nbRappels = 0;
}

// Rewrites the whole string, which loses nothing since a reference point stores no other field.
void CConstruction::SetProprietesRappel(int i, COLORREF couleur, int epaisseur) {
    if (!Valide(i, m_nbRappels) || std::size_t(i) >= m_rappelProprietes.size()) return;
    m_rappelProprietes[std::size_t(i)] = Joindre({FormatEntier(int(couleur)), FormatEntier(epaisseur)});
}

bool CConstruction::GetProprietesRappel(int i, COLORREF& couleur, int& epaisseur) const {
    if (!Valide(i, m_nbRappels) || std::size_t(i) >= m_rappelProprietes.size()) return false;
    const Proprietes p = Lire(m_rappelProprietes[std::size_t(i)], 0);
    couleur = p.couleur;
    epaisseur = p.epaisseur;
    return true;
}

// A new abaque starts in display 2 with no abscissa name and "pente" as the name of its slope.
// GetTexteAbaque then writes the slope alone, until SetProprietesAbaque gives an abscissa name.
void CConstruction::AddAbaque(double x, double y) {
    m_abaqueX.push_back(x);
    m_abaqueY.push_back(y);
    m_abaqueProprietes.push_back(Ecrire(0, 1, 2, -1, "", "pente"));
    ++m_nbAbaques;
}

void CConstruction::SetAbaque(int i, double x, double y) {
    if (!Valide(i, m_nbAbaques) || std::size_t(i) >= m_abaqueX.size() || std::size_t(i) >= m_abaqueY.size())
        return;
    m_abaqueX[std::size_t(i)] = x;
    m_abaqueY[std::size_t(i)] = y;
}

bool CConstruction::GetAbaque(int i, double& x, double& y) const {
    if (!Valide(i, m_nbAbaques) || std::size_t(i) >= m_abaqueX.size() || std::size_t(i) >= m_abaqueY.size())
        return false;
    x = m_abaqueX[std::size_t(i)];
    y = m_abaqueY[std::size_t(i)];
    return true;
}

void CConstruction::SetProprietesAbaque(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                                        const std::string& nomX, const std::string& nomPente) {
    if (std::string* texte = ProprietesAt(m_abaqueProprietes, m_nbAbaques, i))
        *texte = Ecrire(couleur, epaisseur, affichage, texteId, nomX, nomPente);
}

bool CConstruction::GetProprietesAbaque(int i, COLORREF& couleur, int& epaisseur, int& affichage,
                                        int& texteId, std::string& nomX, std::string& nomPente) const {
    return LireSixChamps(ProprietesAt(m_abaqueProprietes, m_nbAbaques, i), couleur, epaisseur, affichage,
                         texteId, nomX, nomPente);
}

int CConstruction::GetTexteIdAbaque(int i) const {
    const std::string* texte = ProprietesAt(m_abaqueProprietes, m_nbAbaques, i);
    return texte ? Lire(*texte, 1).texteId : -1;
}

// Builds the text from the abaque's single point (x, y) and its display mode. Modes 4 and 5 give
// p(O2) as an exponential; the other modes give the slope y / x, so the point (3, 6) yields the
// value 2.
std::string CConstruction::GetTexteAbaque(int i) const {
    double x = 0, y = 0;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 1, texteId = -1;
    std::string nomX, nomPente;
    GetAbaque(i, x, y);
    GetProprietesAbaque(i, couleur, epaisseur, affichage, texteId, nomX, nomPente);
    if (affichage == 4 || affichage == 5) {
        // x divides in both formulas, so 0 is handled first in each branch and gives a text with
        // an infinite limit in place of a number.
        if (x == 0) return "p(O2) " + Infini(y);
        // With x = 1000 and y = -8.314 the exponent is -8314 / 8314 = -1, so the value shown is
        // exp(-1), about 0.37.
        return "p(O2)  = " + FormatNombre(std::exp(1000 * y / (8.314 * x)), 0, 2);
    }
    if (x == 0) return nomPente + Infini(y);
    std::string t = nomPente + " = " + FormatNombre(y / x, 0, 2);
    // The factor is written only when the abscissa has a name; otherwise the text would end with a
    // lone multiplication sign.
    if (!nomX.empty()) t += " * " + nomX;
    return t;
}

int CConstruction::RemoveAbaque(int i) {
    if (!Valide(i, m_nbAbaques)) return -1;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string a, b;
    GetProprietesAbaque(i, couleur, epaisseur, affichage, texteId, a, b);
    Erase(m_abaqueX, std::size_t(i));
    Erase(m_abaqueY, std::size_t(i));
    Erase(m_abaqueProprietes, std::size_t(i));
    --m_nbAbaques;
    // Two modes report a text here, 3 for the slope form and 5 for the p(O2) form, whereas lines,
    // parallels and moments have only mode 3.
    return affichage == 3 || affichage == 5 ? texteId : -1;
}

// Collects every id that isn't negative, whatever the display mode, before the strings that hold
// them are cleared.
void CConstruction::ClearAbaques(std::vector<int>& texteIds) {
    texteIds.clear();
    for (int i = 0; i < m_nbAbaques; ++i)
        if (const int id = GetTexteIdAbaque(i); id >= 0) texteIds.push_back(id);
    m_abaqueX.clear();
    m_abaqueY.clear();
    m_abaqueProprietes.clear();
    m_nbAbaques = 0;
}

// A parallel is stored as one distance, with no point. It starts in display 0, the same value its
// readers use for an empty display field.
void CConstruction::AddParallele(double distance) {
    m_paralleleDistance.push_back(distance);
    m_paralleleProprietes.push_back(Ecrire(0, 1, 0, -1, "", ""));
    ++m_nbParalleles;
}

void CConstruction::SetParallele(int i, double distance) {
    if (!Valide(i, m_nbParalleles) || std::size_t(i) >= m_paralleleDistance.size()) return;
    m_paralleleDistance[std::size_t(i)] = distance;
}

bool CConstruction::GetParallele(int i, double& distance) const {
    if (!Valide(i, m_nbParalleles) || std::size_t(i) >= m_paralleleDistance.size()) return false;
    distance = m_paralleleDistance[std::size_t(i)];
    return true;
}

// Writes five fields, since a parallel has a single name; GetProprietesParallele takes it from
// field 4 and doesn't use the sixth field.
void CConstruction::SetProprietesParallele(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                                           const std::string& nom) {
    if (!Valide(i, m_nbParalleles) || std::size_t(i) >= m_paralleleProprietes.size()) return;
    m_paralleleProprietes[std::size_t(i)] =
        Joindre({FormatEntier(int(couleur)), FormatEntier(epaisseur), FormatEntier(affichage),
                 FormatEntier(texteId), SansDiese(nom)});
}

bool CConstruction::GetProprietesParallele(int i, COLORREF& couleur, int& epaisseur, int& affichage,
                                           int& texteId, std::string& nom) const {
    if (!Valide(i, m_nbParalleles) || std::size_t(i) >= m_paralleleProprietes.size()) return false;
    const Proprietes p = Lire(m_paralleleProprietes[std::size_t(i)], 0);
    couleur = p.couleur;
    epaisseur = p.epaisseur;
    affichage = p.affichage;
    texteId = p.texteId;
    nom = p.nom1;
    return true;
}

int CConstruction::GetTexteIdParallele(int i) const {
    if (!Valide(i, m_nbParalleles) || std::size_t(i) >= m_paralleleProprietes.size()) return -1;
    return Lire(m_paralleleProprietes[std::size_t(i)], 0).texteId;
}

// For a bad index both reads fail and leave the initial values, so the text is made from an empty
// name and a distance of 0.
std::string CConstruction::GetTexteParallele(int i) const {
    double d = 0;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string nom;
    GetParallele(i, d);
    GetProprietesParallele(i, couleur, epaisseur, affichage, texteId, nom);
    return nom + " = " + FormatNombre(d, 0, 2);
}

int CConstruction::RemoveParallele(int i) {
    if (!Valide(i, m_nbParalleles)) return -1;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string nom;
    // Read before erasing, as the display mode and the text id decide the value returned at the
    // end.
    GetProprietesParallele(i, couleur, epaisseur, affichage, texteId, nom);
    Erase(m_paralleleDistance, std::size_t(i));
    Erase(m_paralleleProprietes, std::size_t(i));
    --m_nbParalleles;
    return affichage == 3 ? texteId : -1;
}

void CConstruction::ClearParalleles(std::vector<int>& texteIds) {
    texteIds.clear();
    for (int i = 0; i < m_nbParalleles; ++i)
        if (const int id = GetTexteIdParallele(i); id >= 0) texteIds.push_back(id);
    m_paralleleDistance.clear();
    m_paralleleProprietes.clear();
    m_nbParalleles = 0;
}

// Stores a point and two bounds, x1 and x2, and appends to all five arrays at once so that index i
// means the same moment in each.
void CConstruction::AddMoment(double x, double y, double x1, double x2) {
    m_momentX.push_back(x);
    m_momentY.push_back(y);
    m_momentBornes[0].push_back(x1);
    m_momentBornes[1].push_back(x2);
    m_momentProprietes.push_back(Ecrire(0, 1, 2, -1, "", "pente"));
    ++m_nbMoments;
}

// Point and bounds change together or not at all: if one of the four arrays is too short for i,
// nothing is written.
void CConstruction::SetMoment(int i, double x, double y, double x1, double x2) {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbMoments) || k >= m_momentX.size() || k >= m_momentY.size() ||
        k >= m_momentBornes[0].size() || k >= m_momentBornes[1].size())
        return;
    m_momentX[k] = x;
    m_momentY[k] = y;
    m_momentBornes[0][k] = x1;
    m_momentBornes[1][k] = x2;
}

// Needs the point only, so it succeeds for a loaded moment whose bounds are absent, a case the
// counter check allows and where GetMoment returns false.
bool CConstruction::GetPointMoment(int i, double& x, double& y) const {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbMoments) || k >= m_momentX.size() || k >= m_momentY.size()) return false;
    x = m_momentX[k];
    y = m_momentY[k];
    return true;
}

bool CConstruction::GetMoment(int i, double& x, double& y, double& x1, double& x2) const {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbMoments) || k >= m_momentX.size() || k >= m_momentY.size() ||
        k >= m_momentBornes[0].size() || k >= m_momentBornes[1].size())
        return false;
    x = m_momentX[k];
    y = m_momentY[k];
    x1 = m_momentBornes[0][k];
    x2 = m_momentBornes[1][k];
    return true;
}

void CConstruction::SetProprietesMoment(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                                        const std::string& nomX, const std::string& nomPente) {
    if (std::string* texte = ProprietesAt(m_momentProprietes, m_nbMoments, i))
        *texte = Ecrire(couleur, epaisseur, affichage, texteId, nomX, nomPente);
}

bool CConstruction::GetProprietesMoment(int i, COLORREF& couleur, int& epaisseur, int& affichage,
                                        int& texteId, std::string& nomX, std::string& nomPente) const {
    return LireSixChamps(ProprietesAt(m_momentProprietes, m_nbMoments, i), couleur, epaisseur, affichage,
                         texteId, nomX, nomPente);
}

int CConstruction::GetTexteIdMoment(int i) const {
    const std::string* texte = ProprietesAt(m_momentProprietes, m_nbMoments, i);
    return texte ? Lire(*texte, 1).texteId : -1;
}

std::string CConstruction::GetTexteMoment(int) const {
    return "?";
}

int CConstruction::RemoveMoment(int i) {
    if (!Valide(i, m_nbMoments)) return -1;
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string a, b;
    GetProprietesMoment(i, couleur, epaisseur, affichage, texteId, a, b);
    const std::size_t k = std::size_t(i);
    Erase(m_momentX, k);
    Erase(m_momentY, k);
    // Bounds may be missing for the last moments after loading; Erase then leaves these two arrays
    // as they are.
    Erase(m_momentBornes[0], k);
    Erase(m_momentBornes[1], k);
    Erase(m_momentProprietes, k);
    --m_nbMoments;
    return affichage == 3 ? texteId : -1;
}

void CConstruction::ClearMoments(std::vector<int>& texteIds) {
    texteIds.clear();
    for (int i = 0; i < m_nbMoments; ++i)
        if (const int id = GetTexteIdMoment(i); id >= 0) texteIds.push_back(id);
    m_momentX.clear();
    m_momentY.clear();
    m_momentBornes[0].clear();
    m_momentBornes[1].clear();
    m_momentProprietes.clear();
    m_nbMoments = 0;
}

// Unless keepSeparate is set, a label whose text already exists isn't added: the existing one
// moves halfway towards the new point and keeps its own numero and code. From (2, 4), adding (4,
// 8) gives (3, 6). Repeated calls don't give the mean of all points, as the latest always weighs
// one half.
void CConstruction::AddLabel(double x, double y, const std::string& texte, bool keepSeparate, int numero,
                             char code) {
    // Cleaned before the comparison as well as before storage, so that the text sought has the
    // same form as the stored ones.
    const std::string t = SansDiese(texte);
    if (!keepSeparate) {
        bool deplace = false;
        for (int i = 0; i < m_nbLabels && std::size_t(i) < m_labelTextes.size(); ++i) {
            // No stop at the first match: labels added with keepSeparate can share a text, and
            // each of them is moved.
            if (Champ(m_labelTextes[std::size_t(i)], 0) != t) continue;
            m_labelX[std::size_t(i)] = (m_labelX[std::size_t(i)] + x) / 2;
            m_labelY[std::size_t(i)] = (m_labelY[std::size_t(i)] + y) / 2;
            deplace = true;
        }
        if (deplace) return;
    }
    m_labelX.push_back(x);
    m_labelY.push_back(y);
    // The code is stored as a character and read back by GetLabel as a decimal number: '2' becomes
    // the integer 2, the form RemoveLabels compares.
    m_labelTextes.push_back(t + "#" + std::to_string(numero) + "#" + std::string(1, code));
    ++m_nbLabels;
}

// Replaces all the fields and never merges, even if another label has the same text.
void CConstruction::SetLabel(int i, double x, double y, const std::string& texte, int numero, char code) {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbLabels) || k >= m_labelX.size() || k >= m_labelY.size() || k >= m_labelTextes.size())
        return;
    m_labelX[k] = x;
    m_labelY[k] = y;
    m_labelTextes[k] = SansDiese(texte) + "#" + std::to_string(numero) + "#" + std::string(1, code);
}

bool CConstruction::GetLabel(int i, double& x, double& y, std::string& texte, int& numero, int& code) const {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbLabels) || k >= m_labelX.size() || k >= m_labelY.size() || k >= m_labelTextes.size())
        return false;
    x = m_labelX[k];
    y = m_labelY[k];
    const std::string& t = m_labelTextes[k];
    texte = Champ(t, 0);
    numero = static_cast<int>(std::strtol(Champ(t, 1).c_str(), nullptr, 10));
    // A stored character that isn't a digit reads as 0 here, because strtol finds no number in it.
    code = static_cast<int>(std::strtol(Champ(t, 2).c_str(), nullptr, 10));
    return true;
}

void CConstruction::SetLabelText(int i, const std::string& texte) {
    const std::size_t k = std::size_t(i);
    if (!Valide(i, m_nbLabels) || k >= m_labelTextes.size()) return;
    const std::string& t = m_labelTextes[k];
    // The new string is complete before it is assigned, so t, which refers to the same element,
    // still gives the old number and code while they are copied.
    m_labelTextes[k] = SansDiese(texte) + "#" + Champ(t, 1) + "#" + Champ(t, 2);
}

void CConstruction::RemoveLabels(int code) {
    // Goes from the end to the start: an erasure shifts only the labels after i, which have
    // already been examined. Going forward would skip the label that follows each one removed.
    for (int i = m_nbLabels - 1; i >= 0; --i) {
        double x = 0, y = 0;
        std::string t;
        int numero = 0, c = 0;
        if (!GetLabel(i, x, y, t, numero, c) || c != code) continue;
        Erase(m_labelX, std::size_t(i));
        Erase(m_labelY, std::size_t(i));
        Erase(m_labelTextes, std::size_t(i));
        --m_nbLabels;
    }
}

// Renames the labels by their position in the list: style 1 uses letters, style 2 numbers from 1,
// and style 3 leaves t empty, which clears the texts. Other styles change nothing. Number and code
// are kept by SetLabelText.
void CConstruction::NumberLabels(int style) {
    if (style < 1 || style > 3) return;
    for (int i = 0; i < m_nbLabels; ++i) {
        std::string t;
        if (style == 1) {
            // k is the rank of the leading letter, 0 meaning none, hence the - 1 below. Index 25
            // gives "Z"; 26 gives k = 1 and remainder 0, so "AA"; 27 gives "AB" and 52 gives "BA".
            const int k = (i / 26) % 26;
            if (k != 0) t += static_cast<char>('A' + k - 1);
            t += static_cast<char>('A' + i % 26);
        } else if (style == 2) {
            t = std::to_string(i + 1);
        }
        SetLabelText(i, t);
    }
}

// Returns no ids, unlike the clearing of lines or abaques: a label's string holds a text, a number
// and a code, but no id of a text on the page.
void CConstruction::ClearLabels() {
    m_labelX.clear();
    m_labelY.clear();
    m_labelTextes.clear();
    m_nbLabels = 0;
}
