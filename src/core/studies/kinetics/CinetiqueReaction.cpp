/*
 * Holds a reaction kinetics study: the balanced equation, a rate law typed as text, the measured
 * quantity, the operating conditions and a table of points, together with their saving and
 * loading. SetEquation builds the species list that sizes the per-species arrays, and
 * SetLoiVitesse then rewrites and codes the law against those names and the catalyst. The equation
 * and the catalyst therefore have to be set before the law, and the constants after it. Saving and
 * the fingerprint of the study share ecrireEtude, and PointsAJour compares fingerprints to tell
 * whether the points still belong to the current settings. m_loiPrete is lowered wherever a
 * previously prepared law can no longer be relied on.
 */
#include "core/studies/kinetics/CinetiqueReaction.h"

#include "core/app/Options.h"
#include "core/numeric/VecteurArchive.h"
#include "core/platform/Archive.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/EquationBilan.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

IMPLEMENT_SERIAL(CCinetiqueReaction, CSimulation, 1)

namespace {

// Title, symbol and unit shown for one measured quantity; the unit may be an empty string, as for
// absorbance.
struct Grandeur {
    const char* titre;
    const char* symbole;
    const char* unite;
};

// The place in this table is the code held in m_grandeur and written to files, so inserting or
// moving a row would change the meaning of saved studies. New rows go at the end, with the bound
// in grandeur() raised to match.
constexpr Grandeur kGrandeurs[] = {
    {"Etude de la concentration d'une espèce", "C", "mol/L"},
    {"Prélèvement et dosage d'une espèce", "Veq", "mL"},
    {"Etude du pH de la solution", "pH", "unité pH"},
    {"Etude du potentiel de la solution", "E", "V"},
    {"Etude de la conductivité de la solution", "Sigma", "S/m"},
    {"Etude de l'absorbance de la solution", "A", ""},
    {"Etude du pouvoir rotatoire de la solution", "alpha", "degré"},
    {"Etude de la pression du mélange gazeux", "P", "bar"},
    {"Etude du volume de gaz obtenu", "V", "L"},
    {"Etude température du système", "T", "K"},
    {"Etude de la variation de température", "Delta T", "°C"},
};

// Gives null for a code outside 0 to 10, including the -1 set by Reset, so callers have to test
// the pointer.
const Grandeur* grandeur(int code) {
    return code >= 0 && code <= 10 ? &kGrandeurs[code] : nullptr;
}

// An index outside the vector reads as 0.0, which lets the getters below take an index without
// checking it.
double lire(const std::vector<double>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0.0;
}

// A write outside the vector is dropped silently; the vector is not enlarged, so its size stays
// that of the species or constant list.
void ecrire(std::vector<double>& v, int i, double valeur) {
    if (i >= 0 && i < static_cast<int>(v.size())) v[static_cast<std::size_t>(i)] = valeur;
}

bool lettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Digits and underscores continue a name but cannot open one: k1 is one identifier, while 2A is
// the number 2 followed by A.
bool suiteIdentifiant(char c) {
    return lettre(c) || (c >= '0' && c <= '9') || c == '_';
}

// Trial values of the rate law: positive, non-integer, distinct, so that no product of constants and
// concentrations is 0 by chance.
constexpr double kEssais[3][3] = {{0.731, 1.37, 0.413}, {2.19, 0.587, 1.123}, {0.0917, 3.41, 0.263}};

// The species or catalyst named by the whole bracket that opens just before position p, when that name is
// more than the one letter at p: [H+] is the proton, not the shortcut H followed by "+". Empty otherwise.
std::string nomEntreParentheses(const std::string& texte, std::size_t p, const std::vector<std::string>& especes,
                                const std::string& catalyseur) {
    // Steps back over blanks so that "( H+ )" is recognised like "(H+)". Only round brackets are
    // looked for, because SetLoiVitesse has already turned the square ones into them.
    std::size_t avant = p;
    while (avant > 0 && texte[avant - 1] == ' ')
        --avant;
    const std::size_t ferme = texte.find(')', p);
    if (avant == 0 || texte[avant - 1] != '(' || ferme == std::string::npos) return {};
    std::string nom;
    // Blanks inside the brackets are left out before the comparison, so "(H +)" matches the
    // species H+.
    for (std::size_t i = p; i < ferme; ++i)
        if (texte[i] != ' ') nom += texte[i];
    // A single letter is left to the A to H shortcuts, even when a species bears that very letter
    // as its name.
    if (nom.size() < 2) return {};
    if (nom == catalyseur || std::find(especes.begin(), especes.end(), nom) != especes.end()) return nom;
    return {};
}

// One pass over the identifiers, blanks dropped: A to H become the species at those places ("?" past the
// last one), Cat and cat the catalyst. A single pass keeps a species named E from being read again as the
// shortcut E.
std::string remplacerIdentifiants(const std::string& texte, const std::vector<std::string>& especes,
                                  const std::string& catalyseur) {
    std::string resultat;
    for (std::size_t p = 0; p < texte.size();) {
        const char c = texte[p];
        if (c == ' ') {
            ++p;
            continue;
        }
        // Digits, operators and brackets pass through unchanged.
        if (!lettre(c)) {
            resultat += c;
            ++p;
            continue;
        }
        // The identifier is taken at its full length before being looked at, so the H of HO is not
        // replaced as a shortcut.
        std::size_t fin = p + 1;
        while (fin < texte.size() && suiteIdentifiant(texte[fin]))
            ++fin;
        const std::string nom = texte.substr(p, fin - p);
        if (const std::string entier = nom.size() == 1 ? nomEntreParentheses(texte, p, especes, catalyseur) : "";
            !entier.empty()) {
            resultat += entier;
            // Resumes on the closing bracket, which the next turn copies. The search cannot fail,
            // since a non-empty name was returned only after that bracket had been found.
            p = texte.find(')', p);
            continue;
        }
        if (nom.size() == 1 && nom[0] >= 'A' && nom[0] <= 'H') {
            // A gives place 0, B place 1 and H place 7; with three species, D gives 3 and falls
            // past the end.
            const auto i = static_cast<std::size_t>(nom[0] - 'A');
            resultat += i < especes.size() ? especes[i] : std::string("?");
        } else if (nom == "Cat" || nom == "cat") {
            // With no catalyst set, the word is replaced by nothing.
            resultat += catalyseur;
        } else {
            resultat += nom;
        }
        p = fin;
    }
    return resultat;
}

} // namespace

// The point table starts with no rows and two columns. The call to Reset is qualified because a
// constructor does not dispatch to a derived class anyway.
CCinetiqueReaction::CCinetiqueReaction() : m_tablePoints(0, 2), m_concentrationsPoints(0, 0), m_concentrationsTransformees(0, 0) {
    CCinetiqueReaction::Reset();
}

// The matrices are first built empty, then everything goes through operator=, which keeps a single
// list of copied fields. A new study field has to be added to that list by hand.
CCinetiqueReaction::CCinetiqueReaction(const CCinetiqueReaction& source)
    : CSimulation(source), m_tablePoints(0, 2), m_concentrationsPoints(0, 0), m_concentrationsTransformees(0, 0) {
    *this = source;
}

CCinetiqueReaction& CCinetiqueReaction::operator=(const CCinetiqueReaction& source) {
    if (this == &source) return *this;
    CSimulation::operator=(source);
    m_equation = source.m_equation;
    m_nbEspeces = source.m_nbEspeces;
    m_noms = source.m_noms;
    m_labels = source.m_labels;
    m_coefficients = source.m_coefficients;
    m_typePhase = source.m_typePhase;
    m_phases = source.m_phases;
    m_catalyseur = source.m_catalyseur;
    m_loi = source.m_loi;
    m_loiCodee = source.m_loiCodee;
    m_nomsConstantes = source.m_nomsConstantes;
    m_constantes = source.m_constantes;
    m_energies = source.m_energies;
    m_uniteReference = source.m_uniteReference;
    m_temperatureReference = source.m_temperatureReference;
    m_grandeur = source.m_grandeur;
    m_grandeursMolaires = source.m_grandeursMolaires;
    m_especeDosee = source.m_especeDosee;
    m_concentrationDosante = source.m_concentrationDosante;
    m_volumePrelevement = source.m_volumePrelevement;
    m_reactionDosage = source.m_reactionDosage;
    m_especeDosante = source.m_especeDosante;
    m_rapportStoechiometrie = source.m_rapportStoechiometrie;
    m_enthalpie = source.m_enthalpie;
    m_capacite = source.m_capacite;
    m_uniteTemps = source.m_uniteTemps;
    m_tmax = source.m_tmax;
    m_temperature = source.m_temperature;
    m_pressionGaz = source.m_pressionGaz;
    m_volumeReacteur = source.m_volumeReacteur;
    m_modeValeursInitiales = source.m_modeValeursInitiales;
    m_concentrationsInitiales = source.m_concentrationsInitiales;
    m_concentrationCatalyseur = source.m_concentrationCatalyseur;
    m_reversible = source.m_reversible;
    m_formeLoi = source.m_formeLoi;
    m_statut = source.m_statut;
    m_tablePoints = source.m_tablePoints;
    // The fingerprint travels with the points it describes, so the copy can judge them against its
    // own settings.
    m_empreintePoints = source.m_empreintePoints;
    copierTravail(source);
    SetType(kTypeCinetique);
    return *this;
}

void CCinetiqueReaction::copierTravail(const CCinetiqueReaction& source) {
    m_c0 = source.m_c0;
    m_catalyseurTravail = source.m_catalyseurTravail;
    m_temperatureCourante = source.m_temperatureCourante;
    m_constantesEffectives = source.m_constantesEffectives;
    m_concentrationsPoints = source.m_concentrationsPoints;
    m_valeurs = source.m_valeurs;
    m_concentrationsTransformees = source.m_concentrationsTransformees;
    m_ordonneeTransformee = source.m_ordonneeTransformee;
    m_abscisseTransformee = source.m_abscisseTransformee;
    m_temps = source.m_temps;
    m_g0 = source.m_g0;
    m_gfin = source.m_gfin;
    // The flag is not copied: the copy must prepare its law again instead of taking the source's
    // state as its own.
    m_loiPrete = false;
}

void CCinetiqueReaction::Reset() {
    // The base class is reset first so that the precision and the type set here are not
    // overwritten by it.
    CSimulation::Reset();
    SetPrecision(GetOptionPrecision(kTypeCinetique, kProfilDefaut));
    m_equation.clear();
    m_nbEspeces = 0;
    m_noms.clear();
    m_labels.clear();
    m_coefficients.clear();
    m_typePhase = 0;
    m_phases.clear();
    m_catalyseur.clear();
    m_loi.clear();
    m_loiCodee.clear();
    m_nomsConstantes.clear();
    m_constantes.clear();
    m_energies.clear();
    m_uniteReference = 0;
    m_temperatureReference = 298.0;
    // No quantity chosen yet: grandeur() returns null for -1, and the title, unit and symbol come
    // out empty.
    m_grandeur = -1;
    m_grandeursMolaires.clear();
    m_especeDosee = 1;
    m_concentrationDosante = 0.1;
    m_volumePrelevement = 10.0;
    m_reactionDosage.clear();
    m_especeDosante.clear();
    m_rapportStoechiometrie = 1.0;
    m_enthalpie = 100.0;
    m_capacite = 500.0;
    // Reads m_uniteReference, just as m_temperature below reads m_temperatureReference, so both
    // references must be set earlier. After a reset the study runs at its reference temperature,
    // 298.0.
    m_uniteTemps = m_uniteReference;
    m_tmax = 10.0;
    m_temperature = m_temperatureReference;
    m_pressionGaz = 1.0;
    m_volumeReacteur = 1.0;
    m_modeValeursInitiales = 0;
    m_concentrationsInitiales.clear();
    m_concentrationCatalyseur = 0.1;
    m_reversible = 0;
    m_formeLoi = 2;
    m_statut = 0;
    m_tablePoints = matrice(0, 2);
    // An empty fingerprint means there is nothing to compare, which PointsAJour answers with true.
    m_empreintePoints.clear();
    m_loiPrete = false;
    SetType(kTypeCinetique);
}

// The order of these writes is the file format, and the loading half of Serialize reads the fields
// back in the same order. A field added, removed or moved here must be changed there too. The name
// is a parameter so that the fingerprint can leave it blank.
void CCinetiqueReaction::ecrireEtude(CArchive& ar, const std::string& nom) const {
    // The leading 1 is the format version. Integers are written as 32 bits, so the layout does not
    // depend on the size of int.
    ar << std::int32_t{1} << nom << m_equation << static_cast<std::int32_t>(m_nbEspeces)
       << static_cast<std::int32_t>(m_typePhase) << m_catalyseur;
    ar.WriteStringList(m_noms);
    WriteVecteur(ar, m_labels);
    WriteVecteur(ar, m_coefficients);
    WriteVecteur(ar, m_phases);
    ar << m_loi << m_loiCodee;
    ar.WriteStringList(m_nomsConstantes);
    WriteVecteur(ar, m_constantes);
    WriteVecteur(ar, m_energies);
    ar << static_cast<std::int32_t>(m_uniteReference) << m_temperatureReference
       << static_cast<std::int32_t>(m_grandeur) << static_cast<std::int32_t>(m_especeDosee)
       << m_concentrationDosante << m_volumePrelevement << m_reactionDosage << m_especeDosante
       << m_rapportStoechiometrie << m_enthalpie << m_capacite;
    WriteVecteur(ar, m_grandeursMolaires);
    ar << static_cast<std::int32_t>(m_uniteTemps) << m_tmax << m_temperature << m_pressionGaz << m_volumeReacteur
       << static_cast<std::int32_t>(m_modeValeursInitiales) << m_concentrationCatalyseur;
    WriteVecteur(ar, m_concentrationsInitiales);
    ar << static_cast<std::int32_t>(m_reversible) << static_cast<std::int32_t>(m_formeLoi)
       << static_cast<std::int32_t>(m_statut);
}

// Writes the study to memory and uses the bytes as its fingerprint. The blank name means that
// renaming a study does not outdate its points. The precision is added in front because
// ecrireEtude does not write it, so changing it outdates them. The point table is left out, since
// it is what the fingerprint is there to judge.
std::vector<std::uint8_t> CCinetiqueReaction::empreinteEtude() const {
    return ArchiveBytes([this](CArchive& ar) {
        ar << std::int32_t{GetPrecision()};
        ecrireEtude(ar, std::string());
    });
}

bool CCinetiqueReaction::PointsAJour() const {
    return m_empreintePoints.empty() || m_empreintePoints == empreinteEtude();
}

void CCinetiqueReaction::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ecrireEtude(ar, GetNom());
        // Answers computed for another study are not saved as this one's: the rows keep their requests.
        matrice table = m_tablePoints;
        // Only the answer column is blanked, in the copy and not in the member. A row asked by
        // value keeps its value in column 1 and gets -1 in column 0; a row asked by time keeps
        // column 0 and gets NaN in column 1. The column test protects access to column 1.
        if (!PointsAJour() && table.GetNbColonnes() >= 2)
            for (int i = 0; i < table.GetNbLignes(); ++i) {
                const bool parValeur = EstPointParValeur(i);
                table.GetElement(i, parValeur ? 0 : 1) = parValeur ? -1.0 : std::numeric_limits<double>::quiet_NaN();
            }
        table.Serialize(ar);
        return;
    }
    std::int32_t version = 0, nb = 0, typePhase = 0;
    std::string nom;
    // The species count is read only to stay in step with the stream; m_nbEspeces is taken further
    // down from the length of the name list.
    ar >> version >> nom >> m_equation >> nb >> typePhase >> m_catalyseur;
    SetNom(nom);
    m_typePhase = typePhase;
    m_noms = ar.ReadStringList();
    m_labels = ReadVecteur(ar);
    m_coefficients = ReadVecteur(ar);
    m_phases = ReadVecteur(ar);
    ar >> m_loi >> m_loiCodee;
    m_nomsConstantes = ar.ReadStringList();
    m_constantes = ReadVecteur(ar);
    m_energies = ReadVecteur(ar);
    // Fields written as 32-bit integers are read into locals of the same width, then copied to the
    // int members once the stream has been read.
    std::int32_t uniteReference = 0, grandeur = 0, especeDosee = 0;
    ar >> uniteReference >> m_temperatureReference >> grandeur >> especeDosee >> m_concentrationDosante >>
        m_volumePrelevement >> m_reactionDosage >> m_especeDosante >> m_rapportStoechiometrie >> m_enthalpie >>
        m_capacite;
    m_grandeursMolaires = ReadVecteur(ar);
    std::int32_t uniteTemps = 0, mode = 0;
    ar >> uniteTemps >> m_tmax >> m_temperature >> m_pressionGaz >> m_volumeReacteur >> mode >>
        m_concentrationCatalyseur;
    m_concentrationsInitiales = ReadVecteur(ar);
    std::int32_t reversible = 0, forme = 0, statut = 0;
    ar >> reversible >> forme >> statut;
    m_tablePoints.Serialize(ar);
    m_uniteReference = uniteReference;
    m_grandeur = grandeur;
    m_especeDosee = especeDosee;
    m_uniteTemps = uniteTemps;
    m_modeValeursInitiales = mode;
    m_reversible = reversible;
    m_formeLoi = forme;
    m_statut = statut;
    // The per-species arrays follow the species list; a damaged file cannot make them disagree.
    m_nbEspeces = static_cast<int>(m_noms.size());
    // With three names and only two labels in the file, the third label becomes 0.0; with four
    // labels, the last is cut.
    for (std::vector<double>* v : {&m_labels, &m_coefficients, &m_phases, &m_grandeursMolaires, &m_concentrationsInitiales})
        v->resize(m_noms.size(), 0.0);
    // Constants and energies follow the list of constant names in the same way.
    m_constantes.resize(m_nomsConstantes.size(), 0.0);
    m_energies.resize(m_nomsConstantes.size(), 0.0);
    m_loiPrete = false;
    // Taken after the arrays have been resized, so that the study as it now stands is the
    // reference and the loaded points count as up to date. Taken earlier, a corrected length would
    // make them look outdated at once.
    m_empreintePoints = empreinteEtude();
    SetType(kTypeCinetique);
}

// Replaces the species list and what depends on it. The rate law is not touched, but its coded
// form names species by their place in the list, so the law has to be set again after a different
// equation.
int CCinetiqueReaction::SetEquation(const std::string& texte) {
    std::vector<std::string> liste;
    std::vector<double> coefficients;
    // The parser fills locals, so an equation that cannot be read returns 1 and leaves the study
    // as it was.
    if (ParseEquationBilan(texte, liste, coefficients) != 0) return 1;
    const int n = static_cast<int>(coefficients.size());
    m_equation = texte;
    m_nbEspeces = n;
    m_noms.clear();
    // The species names sit at the even places of the parsed list from 2 on: species 0 is at 2,
    // species 1 at 4, species 2 at 6.
    for (int i = 0; i < n; ++i)
        m_noms.push_back(liste[static_cast<std::size_t>(2 + 2 * i)]);
    m_coefficients = coefficients;
    m_labels.assign(static_cast<std::size_t>(n), -1.0);
    m_phases.assign(static_cast<std::size_t>(n), m_typePhase == 1 ? 3.0 : 0.0);
    // Molar quantities already entered survive when the new equation has as many species as the
    // old one; otherwise they restart at 0.
    if (static_cast<int>(m_grandeursMolaires.size()) != n) m_grandeursMolaires.assign(static_cast<std::size_t>(n), 0.0);
    m_concentrationsInitiales.assign(static_cast<std::size_t>(n), 0.0);
    // A negative coefficient marks a consumed species, and the study starts from stoichiometric
    // proportions. For 2 A + B = C, with coefficients -2, -1 and 1, the initial concentrations are
    // 2, 1 and 0.
    for (int i = 0; i < n; ++i)
        if (coefficients[static_cast<std::size_t>(i)] < 0.0)
            m_concentrationsInitiales[static_cast<std::size_t>(i)] = -coefficients[static_cast<std::size_t>(i)];
    m_loiPrete = false;
    return 0;
}

std::string CCinetiqueReaction::GetNomEspece(int i) const {
    return i >= 0 && i < static_cast<int>(m_noms.size()) ? m_noms[static_cast<std::size_t>(i)] : std::string();
}

double CCinetiqueReaction::GetCoefficient(int i) const {
    return lire(m_coefficients, i);
}

void CCinetiqueReaction::SetTypePhase(int type) {
    m_typePhase = type;
    // Without an equation only the type is kept; SetEquation uses it later to fill the phases.
    if (m_nbEspeces < 1) return;
    // Type 0 gives 2 to H2O and 0 to the others, and type 1 gives 3 throughout. Another type
    // leaves the phases as they are, to be set by SetPhaseEspece.
    for (int i = 0; i < static_cast<int>(m_phases.size()); ++i) {
        if (type == 0)
            m_phases[static_cast<std::size_t>(i)] = GetNomEspece(i) == "H2O" ? 2.0 : 0.0;
        else if (type == 1)
            m_phases[static_cast<std::size_t>(i)] = 3.0;
    }
}

void CCinetiqueReaction::SetPhaseEspece(int i, int phase) {
    ecrire(m_phases, i, phase);
}

// Phases are stored as doubles, in a vector archived like the other per-species ones, and are
// turned back into integers here.
int CCinetiqueReaction::GetPhaseEspece(int i) const {
    return static_cast<int>(lire(m_phases, i));
}

// Water counts as the solvent only if at least one other species has phase 0. Its own phase is not
// looked at: in a mixture where the other species have phase 3, H2O is an ordinary species.
bool CCinetiqueReaction::IsSolvant(int i) const {
    if (GetNomEspece(i) != "H2O") return false;
    for (int j = 0; j < static_cast<int>(m_phases.size()); ++j)
        if (j != i && m_phases[static_cast<std::size_t>(j)] == 0.0) return true;
    return false;
}

double CCinetiqueReaction::GetLabelEspece(int i) const {
    return lire(m_labels, i);
}

void CCinetiqueReaction::SetLabelEspece(int i, double label) {
    ecrire(m_labels, i, label);
}

// Builds two texts from the input: a readable law with the real species names, and a coded one
// where constants are %n%, species #n# and the catalyst #C#. The coded text is compiled and tried
// on sample values before it is accepted. Returns 0 on success, otherwise an error code.
int CCinetiqueReaction::SetLoiVitesse(const std::string& texte) {
    std::string loi = texte;
    // Square brackets must become round ones first, because the identifier pass and the species
    // coding below look for round ones.
    FindReplace(loi, "[", "(", true);
    FindReplace(loi, "]", ")", true);
    loi = remplacerIdentifiants(loi, m_noms, m_catalyseur);

    std::string code = loi;
    FindReplace(code, " ", "", true);
    // Species are coded as whole bracketed names first, the longest first, so that H2 inside H2O stays
    // whole; a name written without brackets is then coded where it stands.
    std::vector<int> ordre;
    for (int i = 0; i < m_nbEspeces; ++i)
        ordre.push_back(i);
    // The sort is stable, so names of equal length keep the order of the equation.
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return GetNomEspece(a).size() > GetNomEspece(b).size(); });
    for (const int i : ordre)
        if (!GetNomEspece(i).empty())
            FindReplace(code, "(" + GetNomEspece(i) + ")", "(#" + std::to_string(i) + "#)", true);
    if (!m_catalyseur.empty()) FindReplace(code, "(" + m_catalyseur + ")", "(#C#)", true);
    for (const int i : ordre)
        if (!GetNomEspece(i).empty()) FindReplace(code, GetNomEspece(i), "#" + std::to_string(i) + "#", true);
    if (!m_catalyseur.empty()) FindReplace(code, m_catalyseur, "#C#", true);

    // Constants: a name opened by k or K, ended by the first character that cannot continue it.
    std::vector<std::string> noms;
    std::string codee;
    bool dansToken = false;
    for (std::size_t p = 0; p < code.size();) {
        const char c = code[p];
        if (c == '#') dansToken = !dansToken;
        // Species are coded before this point, so the K of a species K+ is already inside a #n#
        // token and is not mistaken for a constant.
        if (!dansToken && (c == 'k' || c == 'K')) {
            std::size_t fin = p + 1;
            while (fin < code.size() && suiteIdentifiant(code[fin]))
                ++fin;
            codee += "%" + std::to_string(noms.size()) + "%";
            noms.push_back(code.substr(p, fin - p));
            p = fin;
            continue;
        }
        codee += c;
        ++p;
    }
    // Writes out the implied products. With species H2 and I2, k[A][B] arrives here as
    // %0%(#0#)(#1#) and leaves as %0%*(#0#)*(#1#). The second replacement only meets the closing %
    // of a constant, since the opening one is followed by a digit.
    FindReplace(codee, ")(", ")*(", true);
    FindReplace(codee, "%(", "%*(", true);

    const int nk = static_cast<int>(noms.size());
    CFormuleCompilee essai;
    // Gives each token its slot in the value vector: constants first, then species, then the
    // catalyst. With one constant and two species, %0% is slot 0, #0# and #1# are slots 1 and 2,
    // and #C# is slot 3. The vector filled below must keep this order.
    const int erreur = essai.Compiler(codee, "%#", [&](char d, const std::string& nom) {
        if (d == '#' && nom == "C") return nk + m_nbEspeces;
        // Only digits, and at most six of them, reach std::stoi, which would otherwise throw on
        // text or on a number too large for int.
        if (nom.empty() || nom.find_first_not_of("0123456789") != std::string::npos || nom.size() > 6) return -1;
        const int n = std::stoi(nom);
        if (d == '%') return n < nk ? n : -1;
        return n < m_nbEspeces ? nk + n : -1;
    });
    bool accepte = false;
    if (erreur == 0) {
        // One finite, non-zero result out of the three sets is enough, since a valid law may leave
        // its domain for some values. A law such as [A]-[A] gives 0 each time and is refused with
        // kLoiNulle.
        for (const auto& jeu : kEssais) {
            std::vector<double> valeurs(static_cast<std::size_t>(nk + m_nbEspeces + 1));
            // The growing factor keeps slots that share a base value apart: slot 0 gets 0.731 and
            // slot 3 gets 0.731 * 1.3 = 0.9503 in the first set. Without it, a difference between
            // those two slots would cancel out.
            for (std::size_t i = 0; i < valeurs.size(); ++i)
                valeurs[i] = jeu[i % 3] * (1.0 + 0.1 * static_cast<double>(i));
            // The last slot is the catalyst's; at 1 it leaves a product unchanged.
            valeurs.back() = 1.0;
            const double v = essai.Evaluer(valeurs);
            if (std::isfinite(v) && v != 0.0) accepte = true;
        }
    }
    // A refused law changes only the status bit; the previous law, its constants and its energies
    // stay in place.
    if (!accepte) {
        m_statut |= 2;
        return erreur != 0 ? (erreur & 0xFFFF) : kLoiNulle;
    }
    m_loi = loi;
    m_loiCodee = codee;
    m_nomsConstantes = noms;
    // A new law discards the former values: constants restart at 1 and activation energies at 0,
    // so both have to be entered after the law.
    m_constantes.assign(noms.size(), 1.0);
    m_energies.assign(noms.size(), 0.0);
    // Taken as reversible when there are at least two constants and a minus sign, as in
    // k1[A]-k2[B]. The coded text is searched because species names are gone from it, so the minus
    // of OH- does not count.
    m_reversible = nk > 1 && codee.find('-') != std::string::npos ? 1 : 0;
    m_formeLoi = 2;
    m_loiPrete = false;
    return 0;
}

std::string CCinetiqueReaction::GetLoiVitesse(bool analyse) const {
    if (!analyse) return m_loi;
    // The law of the analysis is the first entry of the list; its token marks are stripped for
    // display.
    if (m_listeAnalyse.empty()) return {};
    std::string texte = m_listeAnalyse.front();
    FindReplace(texte, "#", "", true);
    FindReplace(texte, "%", "", true);
    return texte;
}

std::string CCinetiqueReaction::GetNomConstante(int i) const {
    return i >= 0 && i < GetNbConstantes() ? m_nomsConstantes[static_cast<std::size_t>(i)] : std::string();
}

double CCinetiqueReaction::GetConstanteVitesse(int i) const {
    return lire(m_constantes, i);
}

void CCinetiqueReaction::SetConstanteVitesse(int i, double k) {
    ecrire(m_constantes, i, k);
    // The law must be prepared again with the new constant.
    m_loiPrete = false;
}

double CCinetiqueReaction::GetEnergieActivation(int i) const {
    return lire(m_energies, i);
}

void CCinetiqueReaction::SetEnergieActivation(int i, double ea) {
    ecrire(m_energies, i, ea);
}

bool CCinetiqueReaction::HasEnergieActivation() const {
    // The exact comparison with 0 works because 0.0 is what SetLoiVitesse assigns to an energy not
    // yet entered.
    return std::any_of(m_energies.begin(), m_energies.end(), [](double e) { return e != 0.0; });
}

void CCinetiqueReaction::SetGrandeurMolaire(int i, double g) {
    ecrire(m_grandeursMolaires, i, g);
}

double CCinetiqueReaction::GetGrandeurMolaire(int i) const {
    return lire(m_grandeursMolaires, i);
}

// The six values are stored unchecked. They are part of the fingerprint, so changing one of them
// outdates points already computed.
void CCinetiqueReaction::SetDosage(int espece, const std::string& dosante, const std::string& reaction, double rapport,
                                   double concentration, double volume) {
    m_especeDosee = espece;
    m_especeDosante = dosante;
    m_reactionDosage = reaction;
    m_rapportStoechiometrie = rapport;
    m_concentrationDosante = concentration;
    m_volumePrelevement = volume;
}

void CCinetiqueReaction::GetDosage(int& espece, std::string& dosante, std::string& reaction, double& rapport,
                                   double& concentration, double& volume) const {
    espece = m_especeDosee;
    dosante = m_especeDosante;
    reaction = m_reactionDosage;
    rapport = m_rapportStoechiometrie;
    concentration = m_concentrationDosante;
    volume = m_volumePrelevement;
}

void CCinetiqueReaction::SetDonneesThermiques(double enthalpieKJ, double capacite) {
    // The interface speaks in kJ and the member holds J: 50 is stored as 50000, and
    // GetDonneesThermiques gives 50 back.
    m_enthalpie = enthalpieKJ * 1000.0;
    m_capacite = capacite;
}

void CCinetiqueReaction::GetDonneesThermiques(double& enthalpieKJ, double& capacite) const {
    enthalpieKJ = m_enthalpie * 0.001;
    capacite = m_capacite;
}

void CCinetiqueReaction::SetConcentrationInitiale(int i, double c) {
    ecrire(m_concentrationsInitiales, i, c);
}

double CCinetiqueReaction::GetConcentrationInitiale(int i) const {
    return lire(m_concentrationsInitiales, i);
}

bool CCinetiqueReaction::SetLoiVitesseCache(bool cache) {
    // SetCache takes the three flags as one number, so each of these setters rebuilds the two
    // flags it does not change. With the constants and energies already hidden, hiding the law
    // gives 1 + 2 + 4 = 7.
    return SetCache((cache ? 1 : 0) + (IsCache3Bit1() ? 2 : 0) + (IsCache3Bit2() ? 4 : 0));
}

bool CCinetiqueReaction::SetConstantesVitesseCache(bool cache) {
    // Here the middle flag, worth 2, is replaced: going from 7, showing the constants again gives
    // 1 + 0 + 4 = 5.
    return SetCache((IsCache3Bit0() ? 1 : 0) + (cache ? 2 : 0) + (IsCache3Bit2() ? 4 : 0));
}

bool CCinetiqueReaction::SetEnergiesActivationCache(bool cache) {
    return SetCache((IsCache3Bit0() ? 1 : 0) + (IsCache3Bit1() ? 2 : 0) + (cache ? 4 : 0));
}

std::string CCinetiqueReaction::GetTitreEtude() const {
    const Grandeur* g = grandeur(m_grandeur);
    return g ? g->titre : "";
}

std::string CCinetiqueReaction::GetUniteGrandeur() const {
    const Grandeur* g = grandeur(m_grandeur);
    return g ? g->unite : "";
}

std::string CCinetiqueReaction::GetSymboleGrandeur(bool unite) const {
    const Grandeur* g = grandeur(m_grandeur);
    if (!g) return {};
    std::string texte = g->symbole;
    if (unite) {
        texte += std::string(" (") + g->unite + ")";
        // A quantity without a unit would read "A ()"; removing the empty brackets and the blank
        // before them leaves "A".
        FindReplace(texte, " ()", "", true);
        FindReplace(texte, "()", "", true);
    }
    return texte;
}

std::string CCinetiqueReaction::GetNomUnite() const {
    return m_grandeur == kConcentration ? "mol/" : GetUniteGrandeur();
}

std::string CCinetiqueReaction::GetNomSymbole() const {
    // These two quantities use a lower-case spelling here, unlike the Sigma and Delta T of the
    // table; the others keep the table's symbol.
    if (m_grandeur == kConductivite) return "sigma";
    if (m_grandeur == kVariationTemperature) return "delta T";
    return GetSymboleGrandeur(false);
}

// The methods that read this list expect the law at place 0, followed by pairs made of a
// constant's name and its value.
int CCinetiqueReaction::SetListeAnalyse(const std::vector<std::string>& liste) {
    m_listeAnalyse = liste;
    return static_cast<int>(m_listeAnalyse.size());
}

int CCinetiqueReaction::GetListeAnalyse(std::vector<std::string>& liste) const {
    liste = m_listeAnalyse;
    return static_cast<int>(liste.size());
}

std::string CCinetiqueReaction::GetNomConstanteAnalyse(int i) const {
    // Constant 0 has its name at place 1 and constant 1 at place 3. A negative i makes a
    // meaningless n, but the test on i comes first and stops the list from being read.
    const auto n = static_cast<std::size_t>(2 * i + 1);
    return i >= 0 && i < GetNbConstantes() && n < m_listeAnalyse.size() ? m_listeAnalyse[n] : std::string();
}

double CCinetiqueReaction::GetValeurConstanteAnalyse(int i) const {
    // The value follows the name, at place 2 for constant 0 and 4 for constant 1. It is stored as
    // text and converted here; a missing entry gives 0.
    const auto n = static_cast<std::size_t>(2 * i + 2);
    return i >= 0 && i < GetNbConstantes() && n < m_listeAnalyse.size() ? LireNombreCourbe(m_listeAnalyse[n]) : 0.0;
}
