/*
 * Converts experimental kinetics studies and reaction mechanisms to and from their collection
 * rows. Choices held as integer codes are stored as words taken from fixed tables, and series of
 * numbers as one text with separators, so writer and reader must share the same table and
 * separator for each column. Reading follows a strict order: the equation or the reactions come
 * first, because the values after them are matched by position to species, constants or steps. The
 * last function registers both kinds with their row functions.
 */
#include "core/collections/CollectionCinetique.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/DescripteurEtude.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/text/NumberFormat.h"

#include <array>
#include <algorithm>

namespace {

// In these tables the index is the code the study holds and the text is what the file contains.
// Reordering entries would change what codes mean, and respelling one would leave rows already
// stored unmatched.
constexpr std::array<const char*, 4> kPhases = {"solution", "solide", "liquide", "gaz"};
constexpr std::array<const char*, 5> kUnites = {"seconde", "minute", "heure", "jour", "an"};
constexpr std::array<const char*, 3> kTypesPhase = {"homogène en solution", "homogène phase gaz", "hétérogène"};
constexpr std::array<const char*, 11> kGrandeurs = {
    "Concentration", "Dosage", "pH", "Potentiel", "Conductivité", "Absorbance", "Pouvoir rotatoire",
    "Pression totale", "Volume gazeux", "Température", "Variation de température"};
constexpr std::size_t kLongueurColonne = 255;

// The comparison is exact, accents and case included. An unknown text gives -1, which callers here
// turn into code 0.
template <std::size_t N> int code(const std::array<const char*, N>& noms, const std::string& texte) {
    for (std::size_t i = 0; i < N; ++i)
        if (texte == noms[i]) return static_cast<int>(i);
    return -1;
}

template <std::size_t N> void ecrireNom(CDaoRecordset& r, const char* colonne, const std::array<const char*, N>& noms,
                                        int c) {
    // A code outside the table leaves the column as it was.
    if (c >= 0 && c < static_cast<int>(N)) r.SetFieldValue(colonne, CDaoValue(std::string(noms[static_cast<std::size_t>(c)])));
}

// List B: each number followed by ";".
std::string listeB(const std::vector<double>& valeurs) {
    std::string texte;
    for (const double v : valeurs)
        texte += FormatNombreCollection(v) + ";";
    return texte;
}

// Cuts a text at the separator and parses each field, empty ones between two separators included.
// With ';', "1;2;" gives two values because the empty end is dropped; with '#', "1#2" gives two
// but "1#" gives two as well, the last from an empty field. An empty text gives no value with
// either separator.
std::vector<double> lireListe(const std::string& texte, char separateur) {
    std::vector<double> valeurs;
    std::string champ;
    // Closes the current field and clears it, so the next one starts empty.
    const auto fin = [&] {
        valeurs.push_back(ParseNombre(champ));
        champ.clear();
    };
    for (const char c : texte) {
        if (c == separateur)
            fin();
        else
            champ += c;
    }
    // Nothing follows list B's final ";"; list C has no final separator.
    if (!champ.empty() || (separateur == '#' && !texte.empty())) fin();
    return valeurs;
}

// The separator goes before each value except the first, so a single value carries none and an
// empty series gives an empty text.
std::string listeC(const std::vector<double>& valeurs) {
    std::string texte;
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        texte += (i ? "#" : "") + FormatNombreCollection(valeurs[i]);
    return texte;
}

} // namespace

void WriteCinetiqueRow(const CCinetiqueReaction& r, CDaoRecordset& record) {
    WriteCommonRow(r, record);
    record.SetFieldValue("[Equation bilan]", CDaoValue(r.GetEquationBilan()));
    ecrireNom(record, "[Type phase]", kTypesPhase, r.GetTypePhase());
    // One word per species, in species order, such as "solution;gaz;": the reader assigns them
    // back by position.
    std::string phases;
    for (int i = 0; i < r.GetNbEspeces(); ++i) {
        const int p = r.GetPhaseEspece(i);
        if (p >= 0 && p < 4) phases += std::string(kPhases[static_cast<std::size_t>(p)]) + ";";
    }
    record.SetFieldValue("[Phases]", CDaoValue(phases));
    record.SetFieldValue("[Catalyseur]", CDaoValue(r.GetCatalyseur()));
    record.SetFieldValue("[Loi de vitesse]", CDaoValue(r.GetLoiVitesse(false)));
    ecrireNom(record, "[Unité référence]", kUnites, r.m_uniteReference);
    std::vector<double> k, ea, g, c0;
    for (int i = 0; i < r.GetNbConstantes(); ++i) {
        k.push_back(r.GetConstanteVitesse(i));
        ea.push_back(r.GetEnergieActivation(i));
    }
    for (int i = 0; i < r.GetNbEspeces(); ++i) {
        g.push_back(r.GetGrandeurMolaire(i));
        c0.push_back(r.GetConcentrationInitiale(i));
    }
    record.SetFieldValue("[Constante vitesse]", CDaoValue(listeB(k)));
    record.SetFieldValue("[Energie activation]", CDaoValue(listeB(ea)));
    ecrireNom(record, "[Grandeur]", kGrandeurs, r.m_grandeur);
    record.SetFieldValue("[Grandeur molaire]", CDaoValue(listeB(g)));
    int espece = 0;
    std::string dosante, reaction;
    double rapport = 1.0, concentration = 0.1, volume = 10.0;
    r.GetDosage(espece, dosante, reaction, rapport, concentration, volume);
    // Titration data are stored only when the followed quantity is a titration. Otherwise the same
    // columns receive empty texts and the fixed values 0.1, 10 and 1, so a rewritten row keeps
    // nothing from an earlier titration.
    const bool dosage = r.m_grandeur == CCinetiqueReaction::kDosage;
    record.SetFieldValue("[Réaction dosage]", CDaoValue(dosage ? reaction : std::string()));
    record.SetFieldValue("[Espèce dosée]", CDaoValue(dosage ? r.GetNomEspece(espece) : std::string()));
    record.SetFieldValue("[Espèce dosante]", CDaoValue(dosage ? dosante : std::string()));
    record.SetFieldValue("[Concentration dosante]", CDaoValue(dosage ? concentration : 0.1));
    record.SetFieldValue("[Volume prélèvement]", CDaoValue(dosage ? volume : 10.0));
    record.SetFieldValue("[Rapport stoechiométrie]", CDaoValue(dosage ? rapport : 1.0));
    const bool thermique =
        r.m_grandeur == CCinetiqueReaction::kTemperature || r.m_grandeur == CCinetiqueReaction::kVariationTemperature;
    double enthalpieKJ = 0.0, capacite = 0.0;
    r.GetDonneesThermiques(enthalpieKJ, capacite);
    // The study gives the enthalpy in kJ and the column holds J: 50 becomes 50000. The reader
    // multiplies by 0.001 to come back, so the two factors must change together.
    record.SetFieldValue("[DeltaRH0]", CDaoValue(thermique ? enthalpieKJ * 1000.0 : 0.0));
    record.SetFieldValue("[Capacité calorifique]", CDaoValue(thermique ? capacite : 0.0));
    record.SetFieldValue("[TMax]", CDaoValue(r.m_tmax));
    ecrireNom(record, "[Unité temps]", kUnites, r.m_uniteTemps);
    // Without a catalyst the column gets 0, a value the reader ignores.
    record.SetFieldValue("[CCat]", CDaoValue(r.GetCatalyseur().empty() ? 0.0 : r.m_concentrationCatalyseur));
    record.SetFieldValue("[Concentrations]", CDaoValue(listeC(c0)));
}

bool ReadCinetiqueRow(CCinetiqueReaction& r, const CDaoRecordset& record) {
    ReadCommonRow(r, record);
    // An equation that does not read would leave the other columns applied to another reaction; a study
    // stored before its equation was given keeps loading.
    const std::string equation = record.GetText("[Equation bilan]");
    // SetEquation stands first in the test so that it is called for an empty text too; its failure
    // is then tolerated.
    if (r.SetEquation(equation) != 0 && !equation.empty()) return RefuserLigne();
    const std::string type = record.GetText("[Type phase]");
    if (type == kTypesPhase[0]) {
        r.SetTypePhase(0);
    } else if (type == kTypesPhase[1]) {
        r.SetTypePhase(1);
    } else {
        // Any text other than the two homogeneous names lands here, an empty or unknown one
        // included. Only this branch reads a phase for each species.
        r.SetTypePhase(2);
        const std::string phases = record.GetText("[Phases]");
        std::size_t debut = 0;
        for (int i = 0; i < r.GetNbEspeces(); ++i) {
            // With "solution;gaz;" and three species, the first cut ends at 8 and gives code 0,
            // the second runs from 9 to 12 and gives code 3, then the start reaches 13, the text's
            // length, and the loop stops. The third species keeps the phase it had.
            const std::size_t fin = phases.find(';', debut);
            if (debut >= phases.size()) break;
            const int p = code(kPhases, phases.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
            // An unknown word gives -1 and is taken as 0, "solution".
            r.SetPhaseEspece(i, p > 0 ? p : 0);
            if (fin == std::string::npos) break;
            debut = fin + 1;
        }
    }
    r.SetCatalyseur(record.GetText("[Catalyseur]"));
    r.SetLoiVitesse(record.GetText("[Loi de vitesse]"));
    const int unite = std::max(0, code(kUnites, record.GetText("[Unité référence]")));
    r.m_uniteReference = unite;
    // The time unit follows the reference unit while the constants and quantities are being set;
    // its own column replaces it further down.
    r.m_uniteTemps = unite;
    const std::vector<double> k = lireListe(record.GetText("[Constante vitesse]"), ';');
    const std::vector<double> ea = lireListe(record.GetText("[Energie activation]"), ';');
    // Constants are matched by position as far as each list goes: with three constants and "1;2;",
    // the third keeps its value, and surplus numbers are ignored.
    for (int i = 0; i < r.GetNbConstantes(); ++i) {
        if (static_cast<std::size_t>(i) < k.size()) r.SetConstanteVitesse(i, k[static_cast<std::size_t>(i)]);
        if (static_cast<std::size_t>(i) < ea.size()) r.SetEnergieActivation(i, ea[static_cast<std::size_t>(i)]);
    }
    // An unknown or empty text falls back to code 0, "Concentration".
    r.m_grandeur = std::max(0, code(kGrandeurs, record.GetText("[Grandeur]")));
    const std::vector<double> g = lireListe(record.GetText("[Grandeur molaire]"), ';');
    for (int i = 0; i < r.GetNbEspeces() && static_cast<std::size_t>(i) < g.size(); ++i)
        r.SetGrandeurMolaire(i, g[static_cast<std::size_t>(i)]);
    if (r.m_grandeur == CCinetiqueReaction::kDosage) {
        const std::string dosee = record.GetText("[Espèce dosée]");
        int espece = -1;
        // The condition on espece stops the search at the first match, so of two species with the
        // same name the first is taken.
        for (int i = 0; i < r.GetNbEspeces() && espece < 0; ++i)
            if (r.GetNomEspece(i) == dosee) espece = i;
        // No species of that name: -1, which the study reads as no species.
        r.SetDosage(espece, record.GetText("[Espèce dosante]"), record.GetText("[Réaction dosage]"),
                    record.GetDouble("[Rapport stoechiométrie]"), record.GetDouble("[Concentration dosante]"),
                    record.GetDouble("[Volume prélèvement]"));
    }
    if (r.m_grandeur == CCinetiqueReaction::kTemperature || r.m_grandeur == CCinetiqueReaction::kVariationTemperature)
        r.SetDonneesThermiques(record.GetDouble("[DeltaRH0]") * 0.001, record.GetDouble("[Capacité calorifique]"));
    const double cat = record.GetDouble("[CCat]");
    // Zero, negative or missing-catalyst cases leave the study's present concentration in place;
    // the duration below is guarded in the same way.
    if (!r.GetCatalyseur().empty() && cat > 0.0) r.m_concentrationCatalyseur = cat;
    const double tmax = record.GetDouble("[TMax]");
    if (tmax > 0.0) r.m_tmax = tmax;
    r.m_uniteTemps = std::max(0, code(kUnites, record.GetText("[Unité temps]")));
    const std::string concentrations = record.GetText("[Concentrations]");
    // Initial concentrations are applied all together or not at all: two values for three species
    // change nothing, unlike the molar quantities above, which are applied as far as they go.
    const std::vector<double> c0 = lireListe(concentrations, '#');
    if (!concentrations.empty() && static_cast<int>(c0.size()) == r.GetNbEspeces())
        for (int i = 0; i < r.GetNbEspeces(); ++i)
            r.SetConcentrationInitiale(i, c0[static_cast<std::size_t>(i)]);
    return true;
}

void WriteMecanismeRow(const CMecanisme& m, CDaoRecordset& record) {
    WriteCommonRow(m, record);
    const std::string texte = m.GetReactions();
    // The whole text: the second column holds whatever passes the first one's 255 characters.
    record.SetFieldValue("[Réactions]", CDaoValue(texte.substr(0, std::min(texte.size(), kLongueurColonne))));
    // A text of 255 characters or fewer writes an empty second column, which clears the tail of a
    // longer mechanism stored there before.
    record.SetFieldValue("[Réactions_2]",
                         CDaoValue(texte.size() > kLongueurColonne ? texte.substr(kLongueurColonne) : std::string()));
    record.SetFieldValue("[Concentrations]", CDaoValue(m.GetConcentrations()));
    record.SetFieldValue("[TMax]", CDaoValue(m.GetTMax()));
    record.SetFieldValue("[Constantes]", CDaoValue(m.GetConstantes()));
}

bool ReadMecanismeRow(CMecanisme& m, const CDaoRecordset& record) {
    ReadCommonRow(m, record);
    // The two columns are joined before parsing because the cut at 255 characters can fall in the
    // middle of a step.
    const std::vector<std::string> refus =
        m.SetReactions(record.GetText("[Réactions]") + record.GetText("[Réactions_2]"));
    if (!refus.empty()) {
        // A step left out would hand the next steps' constants to the wrong steps: the row is not loaded.
        std::string texte = "Ce mécanisme de la collection n'est pas chargé :";
        for (const std::string& r : refus)
            texte += "\n  " + r;
        // All refused steps go into one message, one per line. The common columns have already
        // been read into the study by then, but its concentrations, duration and constants have
        // not been touched.
        GetCollectionReporter().Message(texte);
        return false;
    }
    m.SetConcentrations(record.GetText("[Concentrations]"));
    m.SetTMax(record.GetDouble("[TMax]"));
    m.SetConstantes(record.GetText("[Constantes]"));
    return true;
}

void RegisterCollectionsCinetique() {
    // The row functions are passed as they are, so each template argument must be the class that
    // its two functions take.
    RegisterCollectionEtude(descripteur<CCinetiqueReaction>(
        kTypeCinetique, "Collection de données pour l'étude expérimentale d'une cinétique", WriteCinetiqueRow,
        ReadCinetiqueRow));
    RegisterCollectionEtude(descripteur<CMecanisme>(
        kTypeMecanisme, "Collection de données pour l'étude d'un mécanisme réactionnel", WriteMecanismeRow,
        ReadMecanismeRow));
}
