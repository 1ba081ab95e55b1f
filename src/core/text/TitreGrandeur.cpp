/*
 * Composes axis titles by text substitution. The quantity code gives a base label, which a given
 * name replaces, and the kind code picks a template where "$" marks the place of that label. The
 * substitution comes last, once both are settled.
 */
#include "core/text/TitreGrandeur.h"

namespace {

// The search resumes after the inserted text, so turning "mol" into "mmol" does not find its own
// result again and loop forever. An empty pattern would match at every position, hence the early
// return.
void ReplaceAll(std::string& t, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t pos = 0; (pos = t.find(from, pos)) != std::string::npos; pos += to.size())
        t.replace(pos, from.size(), to);
}

// Gives the label of a quantity code, or an empty text for an unknown one. For code 2 the label
// also depends on k, which is set to -1 when the label is already a derivative: the caller's
// switch then takes its default and does not wrap it in "d$/d" again.
std::string Base(int q, int& k) {
    switch (q) {
    case 0: return "V (mL)";
    case 1:
    case 49: return "x";
    case 2:
        switch (k) {
        case 3:
        case 11:
        case 32: return "sigma (S/m)";
        case 4: return "%";
        case 5: return "C";
        case 6: return "pC";
        case 7: return "log C";
        case 8: return "n (mol)";
        case 1100: k = -1; return "dpH/dV";
        case 1200: k = -1; return "d2pH/dV2";
        default: return "pH";
        }
    case 3:
    case 11: return "sigma (S/m)";
    case 4: return "%";
    case 5: return "C (mol/L)";
    case 6: return "pC";
    case 7: return "log C";
    case 8: return "n (mol)";
    case 9: return "dpH/dV";
    case 10: return "d2pH/dV2";
    case 21: return "E (V)";
    case 22: return "s";
    case 23: return "ps";
    case 24: return "log s";
    case 25: return "i";
    case 26: return "j";
    case 27: return "t";
    case 28: return "alpha (°)";
    case 29:
    case 50: return "p (bar)";
    case 31: return "t1/2";
    case 40: return "T (K)";
    case 41: return "delta T";
    case 42: return "DrG°";
    case 43: return "PI";
    case 44: return "k";
    case 45: return "K°";
    case 46: return "ksi (mol)";
    case 47: return "DrG";
    case 48:
    case 81: return "A";
    case 51: return "rendement";
    case 80: return "lambda";
    default: return (q >= 12 && q <= 18) ? "gran" : "";
    }
}

} // namespace

std::string GetTitreGrandeur(int q, int k, const std::string& modele, const std::string& nomDonne,
                             const std::string& variable) {
    // The derivative kinds of pH name their own quantity: the title is then the base alone.
    std::string base = Base(q, k);
    if (!nomDonne.empty()) base = nomDonne;
    const std::string v = variable.empty() ? "V" : variable;
    std::string t;
    switch (k) {
    case 1001:
        // A label with its unit is converted in place, "C (mol/L)" to "C (mmol/L)"; one without
        // "mol" gets the unit appended.
        if (base.find("mol") != std::string::npos) {
            ReplaceAll(base, "mol", "mmol");
            t = "$";
        } else {
            t = "$ (mmole)";
        }
        break;
    case 1011: t = "$ (initial)"; break;
    case 1012: t = "$ (final)"; break;
    case 1100: t = "d$/d" + v; break;
    case 1101: t = "|d$/d" + v + "|"; break;
    case 1102: t = "ln|d$/d" + v + "|"; break;
    case 1200: t = "d2$/d" + v + "2"; break;
    case 1300: t = "1/$"; break;
    case 1400: t = "1/($)^2"; break;
    case 1500: t = "ln($)"; break;
    case 1600: t = "log10($)"; break;
    case 1610: t = "- log10($)"; break;
    case 1700:
        t = modele;
        // The user's X becomes "$" before the label goes in, so an X inside the label itself is
        // not replaced.
        ReplaceAll(t, "X", "$");
        break;
    default: t = "$"; break;
    }
    ReplaceAll(t, "$", base);
    return t;
}

std::string GetTitreInverse(const std::string& symbole, const std::string& unite) {
    const std::string titre = "1/" + symbole;
    if (unite.empty()) return titre;
    // Swapping the two halves works for a unit with exactly one slash; otherwise the whole unit
    // goes under "1/".
    const std::size_t barre = unite.find('/');
    std::string inverse;
    if (barre == std::string::npos)
        inverse = "1/" + unite;
    else if (unite.find('/', barre + 1) == std::string::npos)
        inverse = unite.substr(barre + 1) + "/" + unite.substr(0, barre);
    else
        inverse = "1/(" + unite + ")";
    return titre + " (" + inverse + ")";
}
