/*
 * Turns formula text into atom counts, masses and charges, and uses these to balance
 * half-equations and whole reactions. A formula loses its phase suffixes, then its charge, and
 * FormulaReader turns the rest into element counts by looking up symbols in a cache filled from
 * the main database. GetCompositionFormule lays those counts out by atomic number, and the
 * balancers work on such vectors. The charge is read separately from the end of the text, so a
 * suffix left after it hides it. BalanceReaction, FormatReaction and ParseReaction share one sign
 * convention: negative for reactants, positive for products.
 */
#include "core/species/FormulaHelpers.h"

#include "core/app/Databases.h"
#include "core/app/RecordElement.h"
#include "core/numeric/Matrice.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/DaoDatabase.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace {

// Element data are read from [Classification] once per installed main database: formulas are read
// symbol by symbol, often while a study computes.

struct ElementCache {
    // The address and the name together identify the database the elements came from. The address
    // alone would not do, since a new database object can be created where a deleted one stood.
    const CDaoDatabase* database = nullptr;
    std::string databaseName;
    bool loaded = false;
    // The transparent comparator lets find() take a string_view, so a look-up inside a formula
    // builds no temporary string.
    std::map<std::string, InfoElement, std::less<>> bySymbole;
};

// One cache serves the whole program and no lock guards it, so look-ups and ResetElementCache must
// not overlap on different threads.
ElementCache& elementCache() {
    static ElementCache cache;
    return cache;
}

// Returns a pointer into the cache, valid until the cache is cleared by a reload or by
// ResetElementCache. Callers use it at once and must not store it. Without an open main database
// it gives null, even for symbols still held in the cache.
const InfoElement* findElement(std::string_view symbole) {
    ElementCache& cache = elementCache();
    CDaoDatabase* database = GetMainDatabase();
    if (!database || !database->IsOpen()) return nullptr;
    // A failed load leaves loaded false, so this test sends the next look-up back to the table.
    // Rows changed in the same open database are not noticed here; that takes ResetElementCache.
    if (!cache.loaded || cache.database != database || cache.databaseName != database->GetName()) {
        cache.bySymbole.clear();
        cache.loaded = false;
        cache.database = database;
        cache.databaseName = database->GetName();
        try {
            CRecordElement rs(database);
            rs.Open();
            // The record set is one object whose fields change at each MoveNext, so the
            // InfoElement part is copied into the map. emplace keeps the first row when a symbol
            // occurs twice.
            for (; !rs.IsEOF(); rs.MoveNext())
                cache.bySymbole.emplace(rs.m_symbole, static_cast<const InfoElement&>(rs));
            // Set after the last row, so that a read broken off halfway is never taken as
            // complete.
            cache.loaded = true;
        } catch (const std::exception&) {
            // An unreadable table gives the default results; it is read again at the next look-up.
            cache.bySymbole.clear();
        }
    }
    const auto it = cache.bySymbole.find(symbole);
    return it == cache.bySymbole.end() ? nullptr : &it->second;
}

int atomicNumber(const InfoElement& element) {
    return static_cast<int>(element.m_z);
}

// Deeper nesting than any formula holds; it keeps a hostile text from exhausting the stack.
constexpr int kMaxGroupDepth = 16;
// Counts beyond this are taken as unreadable (no real formula comes near it).
constexpr long long kMaxCount = 1000000;

bool isOpening(char c) {
    return c == '(' || c == '[' || c == '{';
}
bool isClosing(char c) {
    return c == ')' || c == ']' || c == '}';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Removes the part wherever it stands in the text, not just at the end.
void removeAll(std::string& text, std::string_view part) {
    FindReplace(text, part, "", true);
}

// The text that the mass and the composition read: phase suffixes and "dia" (as in "C(dia)") removed.
std::string withoutPhases(std::string formula) {
    for (std::string_view suffix : {"(s)", "(l)", "(g)", "(aq)", "dia"})
        removeAll(formula, suffix);
    // Comes after the suffixes because removing "dia" is what leaves the empty brackets: "C(dia)"
    // becomes "C()", then "C".
    removeAll(formula, "()");
    return formula;
}

// Elements in order of atomic number, so that sums over a formula run in the same order every time.
struct ByAtomicNumber {
    // The symbol breaks ties, so two entries with the same atomic number stay separate keys
    // instead of merging their counts.
    bool operator()(const InfoElement* a, const InfoElement* b) const {
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_symbole < b->m_symbole;
    }
};
using Atoms = std::map<const InfoElement*, long long, ByAtomicNumber>;

// Element -> number of atoms of a text without charge; nothing when any part of it cannot be read.
class FormulaReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader. The position is never reset, so
    // one reader serves for one Read.
    explicit FormulaReader(std::string_view text) : m_text(text) {}

    std::optional<Atoms> Read() {
        Atoms atoms;
        // The last test refuses text left over after the sequence; an empty text is refused too,
        // so callers that give it a meaning must handle it first.
        if (m_text.empty() || !readSequence(atoms, 1, 0) || m_pos != m_text.size()) return std::nullopt;
        return atoms;
    }

private:
    // Reads the digits at the current position. Without any the count is 1 and nothing is
    // consumed, so "H2O" gives H 2 and O 1.
    bool readCount(long long& count) {
        if (m_pos >= m_text.size() || !isDigit(m_text[m_pos])) {
            count = 1;
            return true;
        }
        count = 0;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos])) {
            count = count * 10 + (m_text[m_pos] - '0');
            // Tested after each digit, so the count never exceeds 1000000 * 10 + 9 before the
            // refusal and cannot overflow, however many digits follow.
            if (count > kMaxCount) return false;
            ++m_pos;
        }
        return true;
    }

    // Reads symbols and groups until the text ends or a closing bracket is met. That bracket is
    // left for the caller to consume, which is how the caller tells a closed group from a text
    // that ran out. In "Ca(OH)2" the inner call gathers O 1 and H 1, then the outer one reads the
    // 2 and adds O 2 and H 2.
    bool readSequence(Atoms& atoms, long long factor, int depth) {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // At depth 0 no group is open, so a closing bracket here makes the formula unreadable.
            if (isClosing(c)) return depth > 0;
            if (isOpening(c)) {
                if (depth + 1 > kMaxGroupDepth) return false;
                ++m_pos;
                // The group is gathered apart because its multiplier comes after the closing
                // bracket and is not yet known.
                Atoms inner;
                if (!readSequence(inner, 1, depth + 1)) return false;
                if (m_pos >= m_text.size() || !isClosing(m_text[m_pos])) return false;
                ++m_pos;
                long long count = 1;
                if (!readCount(count)) return false;
                for (const auto& [element, n] : inner) {
                    // Inner counts and the multiplier are each at most 1000000, so the product
                    // fits in long long before the limit is tested.
                    atoms[element] += n * count * factor;
                    if (atoms[element] > kMaxCount) return false;
                }
                continue;
            }
            std::size_t length = 1;
            // A lower-case letter always belongs to the symbol before it: "Co" is read as one
            // symbol, "CO" as two. When the two-letter symbol is unknown, the one-letter one is
            // not tried.
            if (m_pos + 1 < m_text.size() && isLower(m_text[m_pos + 1])) length = 2;
            const InfoElement* element = findElement(m_text.substr(m_pos, length));
            if (!element) return false;
            m_pos += length;
            long long count = 1;
            if (!readCount(count)) return false;
            atoms[element] += count * factor;
            if (atoms[element] > kMaxCount) return false;
        }
        // Reaching the end of the text inside a group means its bracket was never closed.
        return depth == 0;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::optional<Atoms> readAtoms(const std::string& formula) {
    std::string text = withoutPhases(formula);
    // Works on the local copy, so the caller's formula keeps its charge.
    RemoveChargeFormule(text);
    return FormulaReader(text).Read();
}

// Composition over the 103 elements; all zero for an unreadable formula.
vecteur compositionOf(const std::string& formula) {
    vecteur composition(kNbElements);
    GetCompositionFormule(formula, composition);
    return composition;
}

// Working state of one half-equation. coeffOx and coeffRed belong to fixed sides, while
// coeffAutre, coeffH and coeffH2O carry their side in their sign: negative with the oxidant,
// positive with the reductant. The starting values are what a caller gets back when balancing
// stops before setRatio.
struct DemiEquation {
    int coeffOx = 1;
    int coeffRed = 1;
    int coeffAutre = 0;
    int electrons = 0;
    int coeffH = 0;
    int coeffH2O = 0;
};

void removePhases(std::string& formula, bool withAqueous) {
    for (std::string_view suffix : {"(s)", "(l)", "(g)"})
        removeAll(formula, suffix);
    if (withAqueous) removeAll(formula, "(aq)");
}

// The atomic number of the one element common to the symbol, the oxidant and the reductant, or an error.
int commonElement(const vecteur& symbole, const vecteur& ox, const vecteur& red, int& z) {
    int found = 0;
    for (int i = 0; i < kNbElements; ++i) {
        if (symbole.GetElement(i) > 0 && ox.GetElement(i) > 0 && red.GetElement(i) > 0) {
            ++found;
            // This is the index in the composition vector, the atomic number minus 1 (24 for
            // manganese), and atomsOf takes it as it is. With several matches it holds the last
            // one, so it must not be used unless the result is 0.
            z = i;
        }
    }
    if (found == 0) return kDemiEquationAucunElement;
    if (found > 1) return kDemiEquationPlusieursElements;
    return 0;
}

// Oxidant and reductant coefficients in the ratio of the element's atoms, and the electrons that the
// change of degree of all the element's atoms on the oxidant's side takes.
void setRatio(DemiEquation& eq, int nOx, int nRed, int degreOx, int degreRed) {
    if (nOx == nRed) {
        eq.coeffOx = 1;
        eq.coeffRed = 1;
    } else {
        // Crossing the counts equalises the atoms: (Cr2O7)2- with 2 Cr and Cr3+ with 1 give
        // coefficients 1 and 2, so 2 Cr on each side. From degree 6 to 3 the electrons are then (6
        // - 3) * 1 * 2 = 6.
        eq.coeffOx = nRed;
        eq.coeffRed = nOx;
    }
    eq.electrons = (degreOx - degreRed) * eq.coeffOx * nOx;
}

int atomsOf(const vecteur& v, int z) {
    return static_cast<int>(v.GetElement(z));
}

// Counts that the balancers take: their products stay far within the range of int.
bool countsInRange(std::initializer_list<const vecteur*> compositions) {
    // Must run before the int products of setRatio and balanceWater: the reader accepts counts up
    // to 1000000, and two of those multiplied would overflow an int.
    for (const vecteur* v : compositions)
        for (int i = 0; i < v->GetSize(); ++i)
            if (v->GetElement(i) > 1000) return false;
    return true;
}

// True when every element balances (H2O, H+ and the third species taken with their signed coefficients).
bool elementsBalance(const DemiEquation& eq, const vecteur& ox, const vecteur& red, const vecteur& autre) {
    constexpr int kH = 0, kO = 7;
    for (int i = 0; i < kNbElements; ++i) {
        // Oxidant side minus reductant side. Signed coefficients are subtracted whichever side
        // they stand on, because a negative one then adds to the oxidant's side.
        long long balance = static_cast<long long>(eq.coeffOx) * atomsOf(ox, i) -
                            static_cast<long long>(eq.coeffRed) * atomsOf(red, i) -
                            static_cast<long long>(eq.coeffAutre) * atomsOf(autre, i);
        if (i == kH) balance -= 2LL * eq.coeffH2O + eq.coeffH;
        if (i == kO) balance -= eq.coeffH2O;
        if (balance != 0) return false;
    }
    return true;
}

// Water and H+ that balance oxygen and hydrogen.
void balanceWater(DemiEquation& eq, const vecteur& ox, const vecteur& red, const vecteur& autre) {
    constexpr int kH = 0, kO = 7;
    // Oxygen is settled first, since each water molecule brings two hydrogens that H+ must then
    // make up for. For (MnO4)- to Mn2+: oOx = 4 and oRed = 0 give coeffH2O = 4, and coeffH = -2 *
    // 4 - 0 + 0 = -8, which means 8 H+ on the oxidant's side.
    const int oRed = eq.coeffRed * atomsOf(red, kO) + eq.coeffAutre * atomsOf(autre, kO);
    const int hRed = eq.coeffRed * atomsOf(red, kH) + eq.coeffAutre * atomsOf(autre, kH);
    const int oOx = eq.coeffOx * atomsOf(ox, kO);
    const int hOx = eq.coeffOx * atomsOf(ox, kH);
    eq.coeffH2O = oOx - oRed;
    eq.coeffH = -2 * eq.coeffH2O - hRed + hOx;
}

bool chargesBalance(const DemiEquation& eq, const std::string& ox, const std::string& red,
                    const std::string& autre) {
    // Each electron counts -1 on the oxidant's side, hence + electrons once everything is moved to
    // the reductant's side. For (MnO4)- to Mn2+ with 5 electrons and coeffH = -8: 0 + 2 + 5 - 8 -
    // (-1) = 0. The formulas must end with their charge, as GetChargeFormule looks at the end of
    // the text.
    return GetChargeFormule(autre) * eq.coeffAutre + GetChargeFormule(red) * eq.coeffRed + eq.electrons +
               eq.coeffH - GetChargeFormule(ox) * eq.coeffOx ==
           0;
}

std::string coefficientText(int c) {
    return c > 1 ? FormatEntier(c) : std::string();
}

// " + 8 H+", " +  H2O" (the count 1 is not written, its blank stays).
std::string sideTerm(int c, std::string_view formula) {
    return " + " + coefficientText(c) + " " + std::string(formula);
}

std::string equationText(const DemiEquation& eq, const std::string& ox, const std::string& red,
                         const std::string& autre, bool withWater) {
    const std::pair<int, std::string_view> water[] = {{eq.coeffH, "H+"}, {eq.coeffH2O, "H2O"}};
    // Terms with a negative coefficient are written before "==" with their sign dropped, positive
    // ones after it, and zeros nowhere. The permanganate case gives "(MnO4)- + 8 H+ + 5 e- == Mn2+
    // + 4 H2O".
    std::string text = coefficientText(eq.coeffOx) + ox;
    if (withWater) {
        for (const auto& [c, formula] : water)
            if (c < 0) text += sideTerm(-c, formula);
    }
    if (eq.coeffAutre < 0) text += sideTerm(-eq.coeffAutre, autre);
    text += " + " + coefficientText(eq.electrons) + " e- == " + coefficientText(eq.coeffRed) + red;
    if (withWater) {
        for (const auto& [c, formula] : water)
            if (c > 0) text += sideTerm(c, formula);
    }
    if (eq.coeffAutre > 0) text += sideTerm(eq.coeffAutre, autre);
    return text;
}

// Steps common to the balancers with water: the element, the ratio, water and H+, the checks.
int balanceWithWater(const std::string& ox, const std::string& red, const std::string& autre,
                     const std::string& symbole, int degreOx, int degreRed, DemiEquation& eq,
                     std::string& texte) {
    const vecteur cOx = compositionOf(ox);
    const vecteur cRed = compositionOf(red);
    const vecteur cAutre = autre.empty() ? vecteur(kNbElements) : compositionOf(autre);
    const vecteur cSymbole = compositionOf(symbole);
    // A provisional value that callers receive when an error stops the work before setRatio
    // computes the real number.
    eq.electrons = degreOx - degreRed;
    int z = -1;
    // Comes before setRatio, which needs z to be a valid index.
    if (const int error = commonElement(cSymbole, cOx, cRed, z)) return error;
    if (!countsInRange({&cOx, &cRed, &cAutre})) return kDemiEquationElementsNonEquilibres;
    setRatio(eq, atomsOf(cOx, z), atomsOf(cRed, z), degreOx, degreRed);

    if (!autre.empty()) {
        // The third species takes the imbalance of the heaviest element it holds, imbalance / atoms.
        bool found = false;
        for (int i = 0; i < kNbElements; ++i) {
            const int atoms = atomsOf(cAutre, i);
            if (atoms <= 0) continue;
            // What the oxidant's side has in excess of the reductant's. A positive value puts the
            // third species with the reductant, a negative one with the oxidant.
            const int u = eq.coeffOx * atomsOf(cOx, i) - eq.coeffRed * atomsOf(cRed, i);
            // Holds for each element of the third species, hydrogen and oxygen included, and is
            // tested before any water is added.
            if (u == 0) {
                eq.coeffAutre = 0;
                return kDemiEquationAutreEquilibre;
            }
            // Each pass overwrites the one before, so the highest atomic number decides. The
            // division drops any remainder: 3 atoms shared out by 2 give 1, and elementsBalance
            // refuses the atom left over unless it is an oxygen or hydrogen that water and H+ take
            // up.
            eq.coeffAutre = u / atoms;
            found = true;
        }
        if (!found) eq.coeffAutre = 0;
    }
    // Needs the final coeffAutre, whose oxygen and hydrogen count in the water balance.
    balanceWater(eq, cOx, cRed, cAutre);
    // Oxygen and hydrogen balance by construction after balanceWater, so this test finds the other
    // elements that the ratio and the third species left unequal.
    if (!elementsBalance(eq, cOx, cRed, cAutre)) return kDemiEquationElementsNonEquilibres;
    if (!chargesBalance(eq, ox, red, autre)) return kDemiEquationCharges;
    texte = equationText(eq, ox, red, autre, true);
    return 0;
}

// The balancers with water, their outputs written whether the equation balances or not.
int balanceAvecEau(const std::string& ox, const std::string& red, const std::string& autre,
                   const std::string& symbole, int degreOx, int degreRed, int& coeffOx, int& coeffRed,
                   int& coeffAutre, int& nbElectrons, int& coeffH, int& coeffH2, int& coeffO2, int& coeffH2O,
                   std::string& texte) {
    // The text is emptied at once, while the coefficients are copied out at the end even after an
    // error, so callers must look at the result before using them.
    texte.clear();
    DemiEquation eq;
    const int result = balanceWithWater(ox, red, autre, symbole, degreOx, degreRed, eq, texte);
    if (result != 0) texte.clear();
    coeffOx = eq.coeffOx;
    coeffRed = eq.coeffRed;
    coeffAutre = eq.coeffAutre;
    nbElectrons = eq.electrons;
    coeffH = eq.coeffH;
    coeffH2O = eq.coeffH2O;
    coeffH2 = 0;
    coeffO2 = 0;
    return result;
}

// A plain decimal number, read whole ("2", "0,5", "-1.5").
bool readDecimal(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::string normalised = text;
    // Comma and point become the same character, so a text with both, such as "1,234.5", has two
    // points and is refused.
    FindReplace(normalised, ",", ".", true);
    std::size_t digits = 0;
    bool point = false;
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        const char c = normalised[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!((c == '-' || c == '+') && i == 0)) {
            return false;
        }
    }
    // Refuses a lone sign or point, which passes the loop without holding a number.
    if (digits == 0) return false;
    value = ParseNombre(normalised);
    return std::isfinite(value);
}

// A number or a fraction, read whole ("2", "0,5", "3/2").
bool readNumber(const std::string& text, double& value) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return readDecimal(text, value);
    double numerator = 0.0, denominator = 0.0;
    // Each part must be a plain decimal, so "3/2/1" is refused: its second part "2/1" still holds
    // a slash. "3/2" gives 1.5.
    if (!readDecimal(text.substr(0, slash), numerator) || !readDecimal(text.substr(slash + 1), denominator) ||
        denominator == 0.0)
        return false;
    value = numerator / denominator;
    return true;
}

// Strips blanks only, not tabs; a text of blanks gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

ReactionEvaluator& reactionEvaluator() {
    static ReactionEvaluator evaluator;
    return evaluator;
}

bool evaluateCoefficient(const std::string& text, double& value) {
    // An installed evaluator has the last word: a text it refuses is not tried again as a plain
    // number.
    if (const ReactionEvaluator& evaluator = reactionEvaluator()) return evaluator(text, value);
    return readNumber(text, value);
}

// "(aq)" goes too: left after a charge it would hide it.
std::string withoutPhasesForReaction(std::string formula) {
    for (std::string_view suffix : {"(s)", "(l)", "(g)", "(aq)", "dia"})
        removeAll(formula, suffix);
    removeAll(formula, "()");
    return formula;
}

} // namespace

// Invalidates every InfoElement pointer handed out by findElement. Nothing is read here; the table
// is opened again at the next look-up.
void ResetElementCache() {
    ElementCache& cache = elementCache();
    cache.bySymbole.clear();
    cache.loaded = false;
    cache.database = nullptr;
    cache.databaseName.clear();
}

// On false the three outputs keep the values they had.
bool GetInfoElementBySymbole(const std::string& symbole, int& z, std::string& nom, double& masse) {
    const InfoElement* element = findElement(symbole);
    if (!element) return false;
    z = atomicNumber(*element);
    nom = element->m_nom;
    masse = element->m_masse;
    return true;
}

int GetZBySymbole(const std::string& symbole) {
    const InfoElement* element = findElement(symbole);
    return element ? atomicNumber(*element) : -1;
}

std::string GetNomElementBySymbole(const std::string& symbole) {
    const InfoElement* element = findElement(symbole);
    return element ? element->m_nom : std::string();
}

double GetMasseBySymbole(const std::string& symbole) {
    const InfoElement* element = findElement(symbole);
    return element ? element->m_masse : 0.0;
}

double GetRayonBySymbole(int kind, const std::string& formula) {
    // Taken from the formula as given, before the charge is removed from the copy used for the
    // look-up. Phase suffixes are not removed here, so the text must be a bare symbol with or
    // without a charge.
    const int charge = GetChargeFormule(formula);
    std::string symbole = formula;
    RemoveChargeFormule(symbole);
    // "Na+" has charge 1 and goes on as kind 3, "Cl" has none and goes on as kind 1.
    if (kind == 10) kind = charge != 0 ? 3 : 1;
    const InfoElement* element = findElement(symbole);
    if (!element) return 0.0;
    switch (kind) {
    case 0:
        return element->m_rAtomique;
    case 1:
        return element->m_rCovalent;
    case 2:
        return element->m_rVanDerWaals;
    case 3:
        // A charge within the range is answered with its own radius even when that is 0; the
        // search below serves the other charges.
        if (charge != 0 && charge >= -4 && charge <= 4) return element->RayonIonique(charge);
        for (int c : {2, -2, 3, 4, 1, -1, -3, -4})
            if (element->RayonIonique(c) > 0) return element->RayonIonique(c);
        return 0.0;
    default:
        return 0.0;
    }
}

int GetStructureBySymbole(const std::string&) {
    return -1;
}

double CalculMasseMolaire(const std::string& formula) {
    const auto atoms = readAtoms(formula);
    if (!atoms) return 0.0;
    double masse = 0.0;
    for (const auto& [element, count] : *atoms) {
        // One element without a mass makes the whole result 0, because a partial sum would look
        // like a real molar mass. Written with "!" so that a NaN is caught as well.
        if (!(element->m_masse > 0)) return 0.0;
        // The map runs in order of atomic number, so "CH3OH" and "CH4O" add the same terms in the
        // same order and give exactly the same mass.
        masse += static_cast<double>(count) * element->m_masse;
    }
    return masse;
}

std::string RemoveChargeFormule(std::string& formula) {
    std::string result;
    result.reserve(formula.size());
    // Brackets protect their digits, which are counts and not the magnitude of the final charge.
    int depth = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (isOpening(c)) {
            ++depth;
            result += c;
        } else if (isClosing(c)) {
            --depth;
            result += c;
        } else if (c == '+' || c == '-') {
            continue;
        } else if (isDigit(c)) {
            const bool last = i + 1 == formula.size();
            // Looks one character ahead: in "SO42-" the 4 is followed by 2 and stays, the 2 is
            // followed by "-" and goes, leaving "SO4". The test for the last character comes first
            // and keeps formula[i + 1] inside the text.
            if (depth > 0 || last || (formula[i + 1] != '+' && formula[i + 1] != '-')) result += c;
        } else {
            result += c;
        }
    }
    formula = result;
    return result;
}

int GetChargeFormule(const std::string& formula) {
    if (formula.empty()) return 0;
    const char last = formula.back();
    if (last != '+' && last != '-') return 0;
    const int sign = last == '+' ? 1 : -1;
    if (formula.size() >= 2) {
        const char before = formula[formula.size() - 2];
        // A 1 or a 0 before the sign is not read as a magnitude and falls through to a charge of
        // one.
        if (before >= '2' && before <= '9') return sign * (before - '0');
    }
    return sign;
}

void GetCompositionFormule(const std::string& formula, vecteur& composition) {
    std::string text = withoutPhases(formula);
    RemoveChargeFormule(text);
    if (text.empty()) {
        for (int i = 0; i < composition.GetSize() && i < kNbElements; ++i)
            composition.GetElement(i) = 0.0;
        return;
    }
    const auto atoms = FormulaReader(text).Read();
    // The vector is left as it was, so what it held before stays. Since counts are added rather
    // than set, a caller wanting one formula alone must pass a zeroed vector, as compositionOf
    // does.
    if (!atoms) return;
    for (const auto& [element, count] : *atoms) {
        const int z = atomicNumber(*element);
        // All atomic numbers are checked before the first addition; checking them in the second
        // loop could leave half a formula in the vector.
        if (z < 1 || z > kNbElements) return;
    }
    for (const auto& [element, count] : *atoms) {
        const int index = atomicNumber(*element) - 1;
        if (index < composition.GetSize()) composition.GetElement(index) += static_cast<double>(count);
    }
}

int GetNbAtomesElement(const std::string& symbole, const std::string& formula) {
    const int z = GetZBySymbole(symbole);
    // An unknown symbol gives -1, and this test keeps z - 1 a valid index.
    if (z < 1 || z > kNbElements) return 0;
    return static_cast<int>(compositionOf(formula).GetElement(z - 1));
}

int BalanceDemiEquation(std::string oxydant, std::string reducteur, std::string autre,
                        const std::string& symbole, int degreOx, int degreRed, int& coeffOx, int& coeffRed,
                        int& coeffAutre, int& nbElectrons, int& coeffH, int& coeffH2, int& coeffO2,
                        int& coeffH2O, std::string& texte) {
    // The suffixes must go before the charges are read: "Mn2+(aq)" ends in a bracket and would
    // count as neutral.
    removePhases(oxydant, true);
    removePhases(reducteur, true);
    removePhases(autre, true);
    return balanceAvecEau(oxydant, reducteur, autre, symbole, degreOx, degreRed, coeffOx, coeffRed,
                          coeffAutre, nbElectrons, coeffH, coeffH2, coeffO2, coeffH2O, texte);
}

int BalanceDemiEquationTexte(const std::string& oxydant, const std::string& reducteur,
                             const std::string& symbole, int degreOx, int degreRed, int& coeffOx,
                             int& coeffRed, int& nbElectrons, int& coeffH, int& coeffH2, int& coeffO2,
                             int& coeffH2O, std::string& texte) {
    int coeffAutre = 0;
    // An empty third species skips the step that would set coeffAutre, so it stays 0 and is not
    // handed on to the caller.
    return balanceAvecEau(oxydant, reducteur, {}, symbole, degreOx, degreRed, coeffOx, coeffRed, coeffAutre,
                          nbElectrons, coeffH, coeffH2, coeffO2, coeffH2O, texte);
}

int BalanceDemiEquationSimple(std::string oxydant, std::string reducteur, const std::string& symbole,
                              const std::string& autre, int degreOx, int degreRed, int& coeffOx,
                              int& coeffRed, int& nbElectrons, int& coeffAutre, std::string& texte) {
    removeAll(oxydant, "(s)");
    removeAll(reducteur, "(s)");
    texte.clear();
    DemiEquation eq;
    // Returned as it is when no common element is found or a count is too large.
    eq.electrons = degreOx - degreRed;
    const vecteur cOx = compositionOf(oxydant);
    const vecteur cRed = compositionOf(reducteur);
    const vecteur cAutre = autre.empty() ? vecteur(kNbElements) : compositionOf(autre);
    int z = -1;
    int result = commonElement(compositionOf(symbole), cOx, cRed, z);
    if (result == 0 && !countsInRange({&cOx, &cRed, &cAutre})) result = kDemiEquationElementsNonEquilibres;
    if (result == 0) {
        setRatio(eq, atomsOf(cOx, z), atomsOf(cRed, z), degreOx, degreRed);
        // The smallest count, in the oxidant and in the reductant, of the elements of the third species.
        int a = 0, b = 0;
        for (int i = 0; i < kNbElements; ++i) {
            if (atomsOf(cAutre, i) <= 0) continue;
            // a and b start at 0, meaning not found yet, and stay 0 when the side holds no element
            // of the third species.
            if (atomsOf(cOx, i) > 0 && (a == 0 || atomsOf(cOx, i) < a)) a = atomsOf(cOx, i);
            if (atomsOf(cRed, i) > 0 && (b == 0 || atomsOf(cRed, i) < b)) b = atomsOf(cRed, i);
        }
        // For AgCl and Ag with Cl-: a = 1 and b = 0 give 1 * 1 - 1 * 0 = 1, one chloride on the
        // reductant's side. The charges then give -1 + 0 + 1 - 0 = 0.
        eq.coeffAutre = eq.coeffOx * a - eq.coeffRed * b;
        // The coefficient comes from smallest counts and is just a candidate until both checks
        // pass. coeffH and coeffH2O are still 0 here, so oxygen and hydrogen must balance without
        // water.
        if (!elementsBalance(eq, cOx, cRed, cAutre))
            result = kDemiEquationElementsNonEquilibres;
        else if (!chargesBalance(eq, oxydant, reducteur, autre))
            result = kDemiEquationCharges;
        else
            texte = equationText(eq, oxydant, reducteur, autre, false);
    }
    coeffOx = eq.coeffOx;
    coeffRed = eq.coeffRed;
    nbElectrons = eq.electrons;
    coeffAutre = eq.coeffAutre;
    return result;
}

int GetNbElectronsDemiEquation(const std::string& oxydant, const std::string& reducteur,
                               const std::string& symbole, int degreOx, int degreRed) {
    int coeffOx = 0, coeffRed = 0, electrons = 0, coeffH = 0, coeffH2 = 0, coeffO2 = 0, coeffH2O = 0;
    std::string texte;
    // 0 also stands for a balanced pair whose two degrees are equal, so it does not prove a
    // failure.
    if (BalanceDemiEquationTexte(oxydant, reducteur, symbole, degreOx, degreRed, coeffOx, coeffRed, electrons,
                                 coeffH, coeffH2, coeffO2, coeffH2O, texte) != 0)
        return 0;
    return electrons;
}

bool BalanceReaction(const std::vector<std::string>& formules, bool fixPremier, int indexFixe, double valeur,
                     std::string& texte, vecteur& coefficients) {
    texte.clear();
    const int n = static_cast<int>(formules.size());
    if (n < 2) return false;
    // The refusal and the zero coefficients are set first, so each later return false leaves them
    // in place without further work.
    texte = "Réaction non équilibrée";
    coefficients = vecteur(n);

    std::vector<vecteur> compositions;
    std::vector<int> charges;
    bool charged = false;
    for (const std::string& formule : formules) {
        const std::string text = withoutPhasesForReaction(formule);
        // Charge and composition come from the text without suffixes, while the formulas as given
        // are kept for the final text.
        compositions.push_back(compositionOf(text));
        charges.push_back(GetChargeFormule(text));
        charged = charged || charges.back() != 0;
    }
    // Elements present in at least one formula, in order of atomic number; the first ones become
    // rows of the system.
    std::vector<int> elements;
    for (int i = 0; i < kNbElements; ++i) {
        for (const vecteur& c : compositions) {
            if (c.GetElement(i) > 0) {
                elements.push_back(i);
                break;
            }
        }
    }

    // One unknown per formula. Row 0 fixes one coefficient, since a reaction is otherwise known
    // only up to a factor; row 1 is the charge when a formula has one; the rest are elements. For
    // H2, O2, H2O with the first at -1, hydrogen gives 2 * -1 + 2z = 0, so z = 1, and oxygen gives
    // 2y + 1 = 0, so y = -0.5.
    matrice m(n, n);
    vecteur r(n);
    if (fixPremier) {
        m.GetElement(0, 0) = 1.0;
        r.GetElement(0) = -1.0;
    } else {
        // indexFixe counts from 1, the matrix columns from 0.
        const int j = (indexFixe < 1 || indexFixe > n) ? 0 : indexFixe - 1;
        m.GetElement(0, j) = 1.0;
        r.GetElement(0) = valeur;
    }
    int k = 1;
    if (charged) {
        for (int j = 0; j < n; ++j)
            m.GetElement(1, j) = charges[static_cast<std::size_t>(j)];
        k = 2;
    }
    // With too few elements the matrix could not be filled and the coefficients would not be
    // determined.
    if (static_cast<int>(elements.size()) < n - k) return false;
    for (int row = k; row < n; ++row) {
        const int element = elements[static_cast<std::size_t>(row - k)];
        for (int j = 0; j < n; ++j)
            m.GetElement(row, j) = compositions[static_cast<std::size_t>(j)].GetElement(element);
    }
    double determinant = 0.0;
    const vecteur x = SolveLinearSystem(m, r, &determinant);
    // Dependent rows give no single solution, so x must not be read.
    if (determinant == 0.0) return false;

    // The square system holds only the first n - k elements: every element and the charge must balance.
    double scale = 0.0;
    for (int j = 0; j < n; ++j) {
        // An infinite coefficient would make the tolerance below infinite as well.
        if (!std::isfinite(x.GetElement(j))) return false;
        scale = std::max(scale, std::abs(x.GetElement(j)));
    }
    const double tolerance = 1e-9 * std::max(1.0, scale);
    // Sums coefficient * weight over the formulas and compares it with a tolerance that grows with
    // the size of the terms, so large coefficients are not refused for ordinary rounding.
    auto balances = [&](auto weight) {
        double sum = 0.0, magnitude = 0.0;
        for (int j = 0; j < n; ++j) {
            sum += x.GetElement(j) * weight(j);
            magnitude += std::abs(x.GetElement(j) * weight(j));
        }
        return std::abs(sum) <= tolerance * std::max(1.0, magnitude);
    };
    // Needed because some elements may not have had a row. For Fe2+ and Fe3+ the fixed coefficient
    // and the charge fill both rows and give -1 and 2/3; iron then sums to -1/3 and the reaction
    // is refused.
    for (int element : elements) {
        if (!balances([&](int j) { return compositions[static_cast<std::size_t>(j)].GetElement(element); }))
            return false;
    }
    if (!balances([&](int j) { return static_cast<double>(charges[static_cast<std::size_t>(j)]); }))
        return false;

    coefficients = x;
    texte = FormatReaction(formules, coefficients, fixPremier);
    return true;
}

std::string FormatReaction(const std::vector<std::string>& formules, const vecteur& coefficients,
                           bool entiers) {
    const int n = std::min(static_cast<int>(formules.size()), coefficients.GetSize());
    // Smallest factor that makes every coefficient whole (to the nearest integer, within 0.001).
    int factor = 50;
    // Takes the first factor that fits: 1, 0.5 and 1 fail with 1, since 0.5 is not whole, and pass
    // with 2, giving 2, 1 and 2.
    for (int m = 1; m <= 50; ++m) {
        bool whole = true;
        for (int j = 0; j < n && whole; ++j) {
            const double v = std::abs(m * coefficients.GetElement(j));
            whole = std::abs(v - std::round(v)) <= 0.001;
        }
        if (whole) {
            factor = m;
            break;
        }
    }
    // Rounding noise of a solved system is no coefficient.
    double largest = 0.0;
    for (int j = 0; j < n; ++j)
        largest = std::max(largest, std::abs(coefficients.GetElement(j)));
    // Relative to the largest coefficient, so the threshold suits tiny and huge coefficients
    // alike. Formulas within it appear on neither side.
    const double zero = 1e-12 * largest;
    // Two passes put all reactants before all products and keep the given order within each side.
    std::vector<int> order;
    for (int j = 0; j < n; ++j)
        if (coefficients.GetElement(j) < -zero) order.push_back(j);
    for (int j = 0; j < n; ++j)
        if (coefficients.GetElement(j) > zero) order.push_back(j);

    std::string text;
    double previous = 0.0;
    for (int j : order) {
        const double c = coefficients.GetElement(j);
        // As the negatives come first, the sign changes at most once, so " = " is written once, or
        // not at all when all terms are on one side.
        if (!text.empty()) text += (c < 0) == (previous < 0) ? " + " : " = ";
        previous = c;
        std::string number;
        if (entiers) {
            const double whole = std::round(std::abs(c) * factor);
            // Values that an int cannot hold are formatted as a double, because converting them
            // would be undefined.
            if (whole >= 2147483647.0)
                number = FormatNombre(whole, 0, 3) + " ";
            else if (whole != 1.0)
                number = FormatEntier(static_cast<int>(whole)) + " ";
        } else if (std::abs(std::abs(c) - 1.0) > 1e-9) {
            number = FormatFraction(std::abs(c), false, 1e-6, 20) + " ";
        }
        text += number + formules[static_cast<std::size_t>(j)];
    }
    return text;
}

bool ParseReaction(const std::string& texte, std::vector<std::string>& formules, vecteur& coefficients) {
    std::string text = texte;
    // The order matters: blanks are reduced first so that " = " is recognised, and both arrows
    // become "=" before the blanks around it are dropped.
    FindReplace(text, "  ", " ", true);
    FindReplace(text, "==", "=", true);
    FindReplace(text, "->", "=", true);
    FindReplace(text, " = ", "=", true);
    // The first "=" splits the text; whatever follows belongs to the products.
    const auto equal = text.find('=');
    if (equal == std::string::npos) return false;

    std::vector<std::string> formulas;
    std::vector<std::string> coefficientTexts;
    std::vector<bool> reactant;
    bool bothSides = true;
    for (int side = 0; side < 2; ++side) {
        const std::string part = side == 0 ? text.substr(0, equal) : text.substr(equal + 1);
        std::vector<std::string> terms;
        // The blanks around the plus separate terms from charges: "Na+ + Cl-" gives "Na+" and
        // "Cl-". A side without terms is noted but does not stop the reading.
        if (SplitString(part, " + ", terms) == 0) bothSides = false;
        for (const std::string& term : terms) {
            std::vector<std::string> fields;
            SplitString(trimmed(term), " ", fields);
            // A single field is a formula with coefficient 1. With two or more, the first is the
            // coefficient, the second the formula, and the others are ignored.
            if (fields.size() < 2) {
                formulas.push_back(fields.empty() ? std::string() : fields[0]);
                coefficientTexts.emplace_back("1");
            } else {
                formulas.push_back(fields[1]);
                coefficientTexts.push_back(fields[0]);
            }
            reactant.push_back(side == 0);
        }
    }
    vecteur values(static_cast<int>(formulas.size()));
    // When a side has no term the coefficients are not evaluated: they stay 0, and the function
    // still returns true with the formulas it found.
    if (bothSides) {
        for (std::size_t j = 0; j < formulas.size(); ++j) {
            double value = 0.0;
            if (!evaluateCoefficient(coefficientTexts[j], value)) return false;
            values.GetElement(static_cast<int>(j)) = reactant[j] ? -value : value;
        }
    }
    // The outputs are written last, so a false return leaves the caller's formulas and
    // coefficients untouched.
    formules = std::move(formulas);
    coefficients = std::move(values);
    return true;
}

// Replaces the evaluator for every later ParseReaction; passing an empty function brings back the
// plain reading of numbers and fractions.
void SetReactionEvaluator(ReactionEvaluator evaluator) {
    reactionEvaluator() = std::move(evaluator);
}
