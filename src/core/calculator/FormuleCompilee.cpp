/*
 * Turns a formula into a flat list of instructions once, so that it can be evaluated many times
 * without reading the text again. The reader descends through one method per precedence level and
 * emits operands before their operator; Evaluer then runs that list on a stack of doubles. Each
 * factor leaves one value on the stack, even when nothing could be read, so an operator finds its
 * operands also in a faulty formula. The code list, the constants and the stack belong to the
 * object, and the constants survive a new compilation.
 */
#include "core/calculator/FormuleCompilee.h"

#include "core/calculator/FormulaParser.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <string_view>

namespace {

constexpr char kLettresConstantes[] = "BFGHJKMNU";
// Counts nested factors, through parentheses and function arguments alike. A number inside 255
// parentheses is factor 256 and is read; inside 256 parentheses it is refused, and the position
// reported is 257.
constexpr int kProfondeurMax = 256;

// Converts ASCII letters alone, whatever the locale; accented characters come back unchanged.
char majuscule(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool chiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The parser's descent, emitting instructions instead of values; positions follow the parser's (from 1,
// blanks skipped after every character read).
class CFormuleCompilee::Lecteur {
public:
    // Text, delimiters, binder and code are held by reference, so they must outlive the reader;
    // Compiler keeps them all alive around its one call of lire.
    Lecteur(const std::string& texte, const std::string& delimiteurs, const Binder& binder,
            std::vector<Instruction>& code)
        : m_texte(texte), m_delimiteurs(delimiteurs), m_binder(binder), m_code(code) {}

    // The first suivant moves from position 0 to the first character. A refused token takes
    // priority; otherwise text left over after the expression is the error, so "2)" gives 2.
    int lire() {
        suivant();
        expression();
        if (m_erreur > 0) return m_erreur;
        return fin() ? 0 : static_cast<int>(m_position);
    }

private:
    // Skips spaces but not tabs; a tab inside the formula stays as a character that no rule reads.
    void suivant() {
        do {
            ++m_position;
        } while (!fin() && m_texte[m_position - 1] == ' ');
    }
    bool fin() const { return m_position > m_texte.size(); }
    char courant() const { return fin() ? '\0' : m_texte[m_position - 1]; }
    void emettre(Op op, int index = 0, double valeur = 0.0) { m_code.push_back({op, index, valeur}); }

    // The operator is emitted after its right operand and inside the loop, which groups from the
    // left: 8-3-2 becomes 8, 3, moins, 2, moins and gives 3.
    void expression() {
        terme();
        while (!fin() && (courant() == '+' || courant() == '-')) {
            const Op op = courant() == '+' ? Op::plus : Op::moins;
            suivant();
            terme();
            emettre(op);
        }
    }
    void terme() {
        puissance();
        while (!fin() && (courant() == '*' || courant() == '/')) {
            const Op op = courant() == '*' ? Op::fois : Op::divise;
            suivant();
            puissance();
            emettre(op);
        }
    }
    void puissance() {
        facteurSigne();
        while (!fin() && courant() == '^') {
            suivant();
            facteurSigne();
            emettre(Op::puissance);
        }
    }
    // The sign is applied before puissance emits its operator, which is why it binds tighter than
    // ^. One minus is taken here, and the operand after it is a plain factor.
    void facteurSigne() {
        if (!fin() && courant() == '-') {
            suivant();
            facteur();
            emettre(Op::oppose);
            return;
        }
        facteur();
    }
    void facteur() {
        // A missing operand, as in "2+", counts as 0 and is no error. At the depth limit the text
        // is not consumed either, so lire finds it unread and reports its position.
        if (fin() || m_profondeur >= kProfondeurMax) {
            emettre(Op::nombre);
            return;
        }
        ++m_profondeur;
        facteurInterne();
        --m_profondeur;
    }
    void facteurInterne() {
        const char c = courant();
        if (chiffre(c) || c == '.') {
            // m_position counts from 1 and string indexes from 0, so m_position is also the index
            // of the next character. The run takes digits and points together and stops at a
            // space: in "1 5" the 5 is left unread at position 3.
            const std::size_t debut = m_position - 1;
            std::size_t finNombre = m_position;
            while (finNombre < m_texte.size() && (chiffre(m_texte[finNombre]) || m_texte[finNombre] == '.'))
                ++finNombre;
            m_position = finNombre;
            suivant();
            emettre(Op::nombre, 0, ParseNombre(std::string_view(m_texte).substr(debut, finNombre - debut)));
            return;
        }
        if (c == '(') {
            suivant();
            expression();
            if (!fin() && courant() == ')') suivant();
            return;
        }
        // Delimiters are tested before letters, so a character given as delimiter is no longer
        // read as X, a constant or the start of a function name.
        if (m_delimiteurs.find(c) != std::string::npos) {
            // For "%0%" at position 1 the name starts at index 1 and the closing delimiter is at
            // index 2. The binder receives "0", and m_position becomes 3, the closing delimiter,
            // before suivant steps past it.
            const std::size_t debut = m_position;
            const std::size_t ferme = m_texte.find(c, debut);
            const int slot = ferme == std::string::npos ? -1 : m_binder(c, m_texte.substr(debut, ferme - debut));
            if (slot < 0) {
                // Only the first refusal is kept. A missing closing delimiter is refused in the
                // same way, without calling the binder.
                if (m_erreur == 0) m_erreur = static_cast<int>(m_position);
                emettre(Op::nombre);
                return;
            }
            m_position = ferme + 1;
            suivant();
            emettre(Op::variable, slot);
            return;
        }
        const char u = majuscule(c);
        if (u == 'X') {
            suivant();
            emettre(Op::x);
            return;
        }
        for (int i = 0; i < 9; ++i)
            if (u == kLettresConstantes[i]) {
                suivant();
                emettre(Op::constante, i + 1);
                return;
            }
        // Names are tried after X and the constant letters. The first match in index order wins,
        // so a name that begins another one must come after it.
        const std::size_t debut = m_position - 1;
        for (int f = 1; f < NbFonctionsFormule(); ++f) {
            const std::string_view nom = NomFonctionFormule(f);
            if (debut + nom.size() > m_texte.size()) continue;
            bool egal = true;
            for (std::size_t k = 0; k < nom.size() && egal; ++k)
                egal = majuscule(m_texte[debut + k]) == nom[k];
            if (!egal) continue;
            m_position = debut + nom.size();
            suivant();
            // Calls facteur and not expression, so the function is emitted before a following
            // operator is read.
            facteur();
            emettre(Op::fonction, f);
            return;
        }
        // Unread: the parser's value 0, the position reported at the end.
        emettre(Op::nombre);
    }

    const std::string& m_texte;
    const std::string& m_delimiteurs;
    const Binder& m_binder;
    std::vector<Instruction>& m_code;
    std::size_t m_position = 0;
    int m_profondeur = 0;
    int m_erreur = 0;
};

// Blanks are trimmed first, so the position returned counts within the trimmed text. An empty
// formula compiles to the single value 0 and is valid. After an error the code list stays filled,
// so IsValide has to be asked before a result is used.
int CFormuleCompilee::Compiler(const std::string& texte, const std::string& delimiteurs, const Binder& binder) {
    m_code.clear();
    const std::size_t premier = texte.find_first_not_of(" \t\r\n");
    const std::string t =
        premier == std::string::npos ? std::string() : texte.substr(premier, texte.find_last_not_of(" \t\r\n") - premier + 1);
    Lecteur lecteur(t, delimiteurs, binder, m_code);
    const int erreur = lecteur.lire();
    m_valide = erreur == 0;
    // No instruction pushes more than one value, so the code's length bounds the stack.
    m_pile.reserve(m_code.size());
    return erreur;
}

void CFormuleCompilee::SetConstante(int index, double valeur) {
    if (index >= 1 && index <= 9) m_constantes[static_cast<std::size_t>(index)] = valeur;
}

// The stack is a member reused from call to call, so two threads must not evaluate the same object
// at once. Without any compilation the result is 0.
double CFormuleCompilee::Evaluer(const std::vector<double>& valeurs, double x) const {
    if (x == 0.0) x = 1e-99;
    std::vector<double>& pile = m_pile;
    pile.clear();
    for (const Instruction& i : m_code) {
        switch (i.op) {
        case Op::nombre:
            pile.push_back(i.valeur);
            break;
        case Op::variable:
            pile.push_back(static_cast<std::size_t>(i.index) < valeurs.size() ? valeurs[static_cast<std::size_t>(i.index)]
                                                                               : 0.0);
            break;
        case Op::x:
            pile.push_back(x);
            break;
        case Op::constante:
            pile.push_back(m_constantes[static_cast<std::size_t>(i.index)]);
            break;
        case Op::oppose:
            pile.back() = -pile.back();
            break;
        case Op::fonction: {
            bool refusee = false;
            // The refusal is not passed on: the argument stays on the stack as the function's
            // value.
            pile.back() = AppliquerFonctionFormule(i.index, pile.back(), refusee);
            break;
        }
        default: {
            // b is copied before the pop, while a refers to the new top, so the result replaces
            // the left operand in place.
            const double b = pile.back();
            pile.pop_back();
            double& a = pile.back();
            switch (i.op) {
            case Op::plus:
                a += b;
                break;
            case Op::moins:
                a -= b;
                break;
            case Op::fois:
                a *= b;
                break;
            case Op::divise:
                // As the parser: a division by zero is refused and leaves the left value.
                if (b != 0.0) a /= b;
                break;
            case Op::puissance: {
                // A negative base needs a whole exponent and a zero base a positive one; otherwise
                // the base stays, so (-8)^0.5 gives -8. The same holds when finite operands
                // overflow: 10^400 gives 10.
                const bool entier = std::isfinite(b) && std::trunc(b) == b;
                if (a > 0.0 || (a < 0.0 && entier) || (a == 0.0 && b > 0.0)) {
                    const double r = std::pow(a, b);
                    if (!(std::isinf(r) && std::isfinite(a) && std::isfinite(b))) a = r;
                }
                break;
            }
            default:
                break;
            }
        }
        }
    }
    return pile.empty() ? 0.0 : pile.back();
}
