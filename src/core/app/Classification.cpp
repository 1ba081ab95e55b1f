/*
 * Turns an atomic number into a symbol, a cell of the periodic table and a pixel position, and an
 * element's data into the text rows of its sheet. PlaceElement relies on GroupePeriode, whose
 * group 0 marks a number outside the table. The functions keep no state between calls.
 */
#include "core/app/Classification.h"

#include "core/text/NumberFormat.h"

namespace Classification {

namespace {

// Indexed by z - 1, so the order is the data. The star of "La*" and "Ac*" is part of the text
// Symbole returns.
const char* const kSymboles[kNbElements] = {
    "H",  "He", "Li", "Be", "B",   "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",   "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb",  "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
    "Cs", "Ba", "La*", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir",  "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac*", "Th",
    "Pa", "U",  "Np", "Pu", "Am",  "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};

std::string fixe(double x, int decimales) {
    // Exactly zero stands for an unknown value.
    if (x == 0.0) return "--";
    return FormatNombreFixe(x, decimales);
}

std::string texte(const std::string& s) {
    return s;
}

} // namespace

std::string Symbole(int z) {
    return z >= 1 && z <= kNbElements ? kSymboles[z - 1] : std::string();
}

// Gives column 1 to 18 and display row 1 to 9, or 0 and 0 out of range. Rows 8 and 9 are the two
// detached series, not real periods.
void GroupePeriode(int z, int& groupe, int& periode) {
    groupe = periode = 0;
    if (z < 1 || z > kNbElements) return;
    if (z == 1) {
        groupe = periode = 1;
    } else if (z == 2) {
        groupe = 18;
        periode = 1;
    } else if (z <= 18) {
        const int debut = z <= 10 ? 3 : 11;
        periode = z <= 10 ? 2 : 3;
        const int i = z - debut;
        // Skips the ten empty columns after the second: z = 5 gives i = 2, column 13.
        groupe = i < 2 ? i + 1 : i + 11;
    } else if (z <= 54) {
        const int debut = z <= 36 ? 19 : 37;
        periode = z <= 36 ? 4 : 5;
        groupe = z - debut + 1;
    } else if (z <= 57 || (z >= 72 && z <= 86)) {
        periode = 6;
        // Column 4 resumes at z = 72, since 58 to 71 go to row 8.
        groupe = z <= 57 ? z - 54 : z - 68;
    } else if (z <= 71) {
        periode = 8;
        groupe = z - 54;
    } else if (z <= 89) {
        periode = 7;
        groupe = z - 86;
    } else {
        periode = 9;
        groupe = z - 86;
    }
}

Place PlaceElement(int z, bool dialogue) {
    int groupe = 0, periode = 0;
    GroupePeriode(z, groupe, periode);
    if (groupe == 0) return {};
    // Page rows are unevenly spaced, hence a table. Iron (z = 26, column 8, row 4) lands at 165,
    // 100 on the page and 145, 85 in the dialogue.
    static const int yPage[9] = {25, 50, 76, 100, 126, 150, 175, 201, 225};
    static const int yDialogue[9] = {10, 35, 60, 85, 110, 135, 160, 185, 210};
    return {(dialogue ? 5 : 25) + 20 * (groupe - 1), (dialogue ? yDialogue : yPage)[periode - 1]};
}

std::vector<LigneFiche> LignesFiche(const InfoElement& e) {
    std::string ae = e.m_ae;
    // "12;34" reads "12 puis 34".
    for (std::size_t p = ae.find(';'); p != std::string::npos; p = ae.find(';', p + 7))
        ae.replace(p, 1, " puis ");
    std::vector<LigneFiche> lignes = {
        {"En anglais :", texte(e.m_name), ""},
        {"Découvert en :", fixe(e.m_decouverte, 0), ""},
        {"Volume molaire :", fixe(e.m_vMolaire, 2), "cm3/mol"},
        {"Densité :", fixe(e.m_densite, 2), ""},
        {"Potentiel ionisation :", fixe(e.m_pi1, 1), "eV"},
        {"Affinité électronique :", ae, "kJ/mol"},
        {"Electronégativité :", fixe(e.m_electronegativite, 1), "(Pauling)"},
        {"Etat :", texte(e.m_etat), "à 298 K 1bar"},
        {"Temp. fusion:", fixe(e.m_tfus, 1), "K"},
        {"Temp. ébullition:", fixe(e.m_teb, 1), "K"},
        {"Rayon atomique:", fixe(e.m_rAtomique * 1000.0, 0), "pm"},
        {"Rayon covalent:", fixe(e.m_rCovalent * 1000.0, 0), "pm"},
        {"Rayon Van der Waals :", fixe(e.m_rVanDerWaals * 1000.0, 0), "pm"},
    };
    const char* const charges[8] = {"-IV", "-III", "-II", "-I", "I", "II", "III", "IV"};
    // The labels follow the order of m_rIonique: index 0 is -IV, index 4 is I. Radii are
    // multiplied by 1000 for pm, so 0.077 shows as 77.
    for (int i = 0; i < 8; ++i)
        lignes.push_back({std::string("Rayon ionique (") + charges[i] + ") :",
                          fixe(e.m_rIonique[static_cast<std::size_t>(i)] * 1000.0, 0), "pm"});
    return lignes;
}

} // namespace Classification
