/*
 * Translates between what the kinetics dialogs show or receive as text and what the studies hold:
 * mechanism steps, initial concentrations, species selections, and the curve, axis and surface
 * choices. Mechanism steps make a round trip: the grid rows are built from the step list, edited,
 * then read back to rebuild that list, with hidden data taken from the held steps instead of the
 * rows. List choices are positions in small tables of transformation codes, so labels, titles and
 * codes must keep the same order. The functions keep no state between calls. Refusals mostly go
 * back to the caller as French text, and an empty result means accepted.
 */
#include "core/studies/kinetics/EditionCinetique.h"

#include "core/platform/Message.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/FormulePerso.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/graph2d/DataAxe.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/text/NombreChamp.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

// Takes out each "c" or "C", wherever it stands, and reads what is left as the number: "0.1C"
// gives 0.1 with constante true. The flag is set even when the number cannot be read, so the
// return value must be tested first.
bool LireCelluleConcentration(const std::string& texte, double& valeur, bool& constante) {
    std::string nombre;
    constante = false;
    for (const char c : texte) {
        if (c == 'c' || c == 'C')
            constante = true;
        else
            nombre += c;
    }
    return LireNombreSaisi(nombre, valeur);
}

// Writes the form LireCelluleConcentration reads, the "C" suffix marking a concentration held
// constant. The number is shortened for display, so reading the cell back can lose digits.
std::string TexteCelluleConcentration(double valeur, bool constante) {
    return FormatNombreChamp(valeur, 0, 3) + (constante ? "C" : "");
}

namespace {

bool estVide(const std::string& texte) {
    return texte.find_first_not_of(" \t") == std::string::npos;
}

// Why a row of the grid makes no step, a message naming it; "" when it makes one.
std::string refusLigne(const std::string& texte, bool lu, double k) {
    // The step text is judged before the constant, so a row wrong on both counts is reported for
    // its text.
    if (std::string refus = CCinetiqueFormelleListe::RefusEtape(texte); !refus.empty()) return refus;
    const std::string refus = "L'étape « " + texte + " » est refusée : ";
    // "->" alone (or " -> + ") would be a step that changes no concentration.
    CCinetiqueFormelleListe essai;
    // The step is tried in a throwaway list with the dummy constant "1", which leaves the
    // mechanism untouched and keeps a bad constant from being mistaken for a bad step.
    if (essai.AddEtape(texte, "1") != CCinetiqueFormelleListe::kEtapeAjoutee ||
        essai.GetEtape(0)->GetNbTermes() < 1)
        return refus + "elle ne nomme aucune espèce.";
    // Written as !(k > 0.0) so that NaN is refused along with zero and negative values.
    if (!lu || !(k > 0.0)) return refus + "sa constante de vitesse n'est pas un nombre positif.";
    return {};
}

} // namespace

// Rebuilds the mechanism's steps from the grid rows and returns the texts of the refused ones; the
// accepted rows are kept even when others fail. With both the steps and the constants hidden there
// is nothing to read, and the mechanism is left exactly as it was. When messages is given, it
// receives one entry per refused row, in the same order as the returned list.
std::vector<std::string> LireEtapesMecanisme(CMecanisme& mecanisme, const std::vector<LigneEtape>& lignes,
                                             bool mecanismeCache, bool constantesCache,
                                             std::vector<std::string>* messages) {
    std::vector<std::string> rejetees;
    if (mecanismeCache && constantesCache) return rejetees;
    CCinetiqueFormelleListe& etapes = mecanisme.GetEtapes();
    std::vector<std::string> textes;
    std::vector<double> constantes;
    // Steps are copied by value, not kept as pointers, because the list they belong to is reset
    // before they are used again.
    std::vector<CCinetiqueFormelle> tenues;
    for (int i = 0; i < etapes.GetNbEtapes(); ++i) {
        textes.push_back(etapes.GetTexteEtape(i));
        constantes.push_back(etapes.GetConstante(i));
        tenues.push_back(*etapes.GetEtape(i));
    }
    // Concentrations are remembered by species name, since adding, removing or reordering steps
    // can change a species' index.
    std::map<std::string, std::pair<double, bool>> anciennes;
    for (int i = 0; i < etapes.GetNbEspeces(); ++i)
        anciennes[etapes.GetNomEspece(i)] = {etapes.GetConcentrationInitiale(i), etapes.IsConcentrationConstante(i)};

    etapes.Reset();
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // Rows and held steps are matched by position: row i stands for held step i. A row past
        // the held steps has no hidden text or constant to fall back on.
        const bool noteeExiste = i < textes.size();
        const std::string texte = mecanismeCache ? (noteeExiste ? textes[i] : "") : lignes[i].texte;
        double k = 0.0;
        bool lu = false;
        // A hidden constant comes from the held step whatever the cell says. Otherwise the row's
        // exact number, when present, wins over its text, so a constant shown with three digits is
        // not rounded by passing through the grid.
        if (constantesCache) {
            lu = noteeExiste;
            k = noteeExiste ? constantes[i] : 0.0;
        } else if (lignes[i].valeur) {
            lu = true;
            k = *lignes[i].valeur;
        } else {
            lu = LireNombreSaisi(lignes[i].constante, k);
        }
        // A wholly blank row is skipped silently; it is not a refusal.
        if (estVide(texte) && estVide(lignes[i].constante)) continue;
        // A hidden step is kept as held, not read again: a text that older rules let in stays the step it was.
        if (mecanismeCache && noteeExiste && lu && k > 0.0) {
            // Copies the held step, then sets k, which may be newly typed when the steps are
            // hidden but the constants are not.
            auto etape = std::make_unique<CCinetiqueFormelle>(tenues[i]);
            etape->SetConstante(k);
            etapes.AddEtapeObjet(std::move(etape));
            continue;
        }
        const std::string refus = estVide(texte) ? "La ligne " + std::to_string(i + 1) +
                                                       " a une constante de vitesse mais pas d'étape."
                                                 : refusLigne(texte, lu, k);
        if (!refus.empty() || etapes.AddEtape(texte, "1") != CCinetiqueFormelleListe::kEtapeAjoutee) {
            // The placeholder keeps a refusal from revealing the text of a hidden step.
            rejetees.push_back(mecanismeCache ? "(réaction cachée)" : texte);
            if (messages)
                messages->push_back(mecanismeCache ? "Une réaction cachée est refusée (ligne " +
                                                         std::to_string(i + 1) + ")."
                                                   : refus);
            continue;
        }
        // Kept as typed or as held, not as a three-digit text.
        etapes.SetConstante(etapes.GetNbEtapes() - 1, k);
    }
    // The species list must be rebuilt from the new steps before the old concentrations are put
    // back by name. A species that was not there before keeps what UpdateEspeces gave it.
    etapes.UpdateEspeces();
    for (int i = 0; i < etapes.GetNbEspeces(); ++i) {
        const auto it = anciennes.find(etapes.GetNomEspece(i));
        if (it != anciennes.end()) etapes.SetConcentrationInitiale(i, it->second.first, it->second.second);
    }
    mecanisme.SetDefini(1);
    return rejetees;
}

// Builds the grid rows that LireEtapesMecanisme reads back. The exact constant travels beside its
// three-digit text, except when constants are hidden: the row then carries no value at all. With
// everything hidden, a single notice row is returned, which the reader never parses because it
// leaves at once in that case.
std::vector<LigneEtape> LignesEtapesMecanisme(const CMecanisme& mecanisme, bool mecanismeCache,
                                              bool constantesCache) {
    if (mecanismeCache && constantesCache) return {{"Mécanisme caché !", "Cachée"}};
    const CCinetiqueFormelleListe& etapes = mecanisme.GetEtapes();
    std::vector<LigneEtape> lignes;
    for (int i = 0; i < etapes.GetNbEtapes(); ++i) {
        const double k = etapes.GetConstante(i);
        lignes.push_back({mecanismeCache ? "Réaction cachée" : etapes.GetTexteEtape(i),
                          constantesCache ? "Cachée" : FormatNombreChamp(k, 0, 3),
                          constantesCache ? std::nullopt : std::optional<double>(k)});
    }
    return lignes;
}

// Gives order 1 to each reactant, a species with a negative coefficient, whatever the size of that
// coefficient: 2 A + B -> C gives "k[A][B]". Without reactants the law is just "k".
std::string LoiVitesseParDefaut(const CCinetiqueReaction& reaction) {
    std::string loi = "k";
    for (int i = 0; i < reaction.GetNbEspeces(); ++i)
        if (reaction.GetCoefficient(i) < 0.0) loi += "[" + reaction.GetNomEspece(i) + "]";
    return loi;
}

std::string TitreGrandeurSuivie(const CCinetiqueReaction& reaction) {
    if (reaction.m_grandeur == CCinetiqueReaction::kConcentration) {
        const int i = reaction.GetEspeceSuivie();
        return "Etude de la concentration en " + (i >= 0 ? reaction.GetNomEspece(i) : std::string("???"));
    }
    if (reaction.m_grandeur == CCinetiqueReaction::kDosage) {
        int espece = 0;
        std::string dosante, texte;
        double rapport = 0.0, c = 0.0, v = 0.0;
        reaction.GetDosage(espece, dosante, texte, rapport, c, v);
        return "Volume équivalent du dosage de " + reaction.GetNomEspece(espece);
    }
    return reaction.GetTitreEtude();
}

// True for water with a coefficient of 1 on either side of the equation; with 2 H2O it is false.
// The tolerance absorbs rounding in the stored coefficient.
bool IsEspeceEnExces(const CCinetiqueReaction& reaction, int i) {
    return reaction.GetNomEspece(i) == "H2O" && std::fabs(std::fabs(reaction.GetCoefficient(i)) - 1.0) < 1e-12;
}

namespace {
// The index is the choice's position in the dialog's list. The mechanism table has no 1800, so
// choice 4 means 1800 for a reaction but 1700 for a mechanism.
constexpr int kTransformationsCinetique[] = {1000, 1500, 1300, 1100, 1800, 1700};
constexpr int kTransformationsMecanisme[] = {1000, 1500, 1300, 1100, 1700};
} // namespace

int TransformationReseau(bool mecanisme, int choix) {
    if (mecanisme) return choix >= 0 && choix < 5 ? kTransformationsMecanisme[choix] : 1000;
    return choix >= 0 && choix < 6 ? kTransformationsCinetique[choix] : 1000;
}

// Inverse of TransformationReseau: -1 also reads as choice 0, and an unknown code gives -1. The
// loop stops at each table's own length, as a position past the end would answer 1000.
int ChoixReseau(bool mecanisme, int transformation) {
    if (transformation == -1) return 0;
    const int n = mecanisme ? 5 : 6;
    for (int i = 0; i < n; ++i)
        if (TransformationReseau(mecanisme, i) == transformation) return i;
    return -1;
}

std::string GroupeReseauCinetique(const std::string& g) {
    return "Grandeur étudiée : " + g + ". Tracer la courbe simulée :";
}

// The order must follow kTransformationsCinetique and the cases of EcrireAxeReseauCinetique.
std::vector<std::string> LibellesReseauCinetique(const std::string& g) {
    return {g + " en fonction de t",
            "ln(" + g + ") en fonction de t",
            "1/" + g + " en fonction de t",
            "d(" + g + ")/dt en fonction de t",
            g + "(t + delta t)" + " en fonction de " + g + "(t)",
            "fonction personnelle en fonction de t"};
}

// Stores the code and the title of the chosen curve on the axis. m_fonction carries the time shift
// as text for choice 4 and the formula for choice 5; the other choices leave it as it was.
void EcrireAxeReseauCinetique(CDataAxe& axeY, int choix, const std::string& g, double deltaT,
                              const std::string& fonction) {
    axeY.m_transformation = TransformationReseau(false, choix);
    std::string titre;
    switch (choix) {
    case 1:
        titre = "ln(" + g + ")";
        break;
    case 2:
        titre = "1/" + g;
        break;
    case 3:
        titre = "d(" + g + ")/dt";
        break;
    case 4:
        axeY.m_fonction = FormatNombre(deltaT, 0, 3);
        titre = g + "(t + delta t) = f(" + g + "(t)" + ")";
        break;
    case 5:
        axeY.m_fonction = fonction;
        // Each letter G is replaced, including the one in G0 or Gfin: with g = "P", "G/G0" is
        // titled "P/P0".
        for (const char c : fonction)
            titre += c == 'G' ? g : std::string(1, c);
        break;
    default:
        titre = g;
        break;
    }
    axeY.SetTitre(0, titre);
}

void EcrireAxeTempsReseau(CDataAxe& axeX) {
    axeX.m_grandeur = 27;
    axeX.m_transformation = -1;
    axeX.m_fonction.clear();
    axeX.SetTitre(0, "t");
}

// Reduces a selection to one species index: "2,4" gives 2, while a blank text, "tous" or a
// negative number gives the last species. There is no upper bound check, and with no species the
// default is -1, so callers must check the range.
int EspeceDeSelection(const std::string& selection, int nbEspeces) {
    std::string bas;
    for (const char c : selection)
        bas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t debut = bas.find_first_not_of(' ');
    if (debut == std::string::npos || bas.compare(debut, 4, "tous") == 0) return nbEspeces - 1;
    const int n = ParseEntier(selection.substr(0, selection.find(',')));
    return n < 0 ? nbEspeces - 1 : n;
}

// Names count from 1 while the vector counts from 0: especes[0] is C1.
std::string NoteEspecesMecanisme(const std::vector<std::string>& especes) {
    std::string note = "Notez C1 la concentration en " + (especes.empty() ? std::string() : especes[0]);
    for (std::size_t k = 1; k < especes.size(); ++k)
        note += ", C" + std::to_string(k + 1) + " celle en " + especes[k];
    return note + ".";
}

// A surface has no shifted-time curve, so choice 4 of a reaction becomes 0; TitreSurfaceCinetique
// accordingly gives it the plain name.
int TransformationSurface(bool mecanisme, int choix) {
    if (!mecanisme && choix == 4) return 0;
    return TransformationReseau(mecanisme, choix);
}

std::string TitreSurfaceCinetique(int choix, const std::string& n, const std::string& fonction) {
    switch (choix) {
    case 1:
        return "ln(" + n + ")";
    case 2:
        return "1/" + n;
    case 3:
        return "d(" + n + ")/dt";
    case 5: {
        std::string titre;
        for (const char c : fonction)
            titre += c == 'G' ? n : std::string(1, c);
        return titre;
    }
    default:
        return n;
    }
}

std::string TitreSurfaceMecanisme(int choix, const std::vector<std::string>& especes, int espece,
                                  const std::string& fonction) {
    if (espece < 0 || espece >= static_cast<int>(especes.size())) return {};
    const std::string c = "[" + especes[static_cast<std::size_t>(espece)] + "]";
    switch (choix) {
    case 1:
        return "ln(" + c + ")";
    case 2:
        return "1/" + c;
    case 3:
        return "d" + c + "/dt";
    case 4: {
        std::string titre = fonction;
        // Goes from the highest number down so that C12 is replaced before C1; the other way
        // round, C12 would become the first species' name followed by 2.
        for (std::size_t i = especes.size(); i >= 1; --i) {
            const std::string nom = "[" + especes[i - 1] + "]";
            for (const char* lettre : {"C", "c"}) {
                const std::string cle = lettre + std::to_string(i);
                for (std::size_t p; (p = titre.find(cle)) != std::string::npos;)
                    titre.replace(p, cle.size(), nom);
            }
        }
        return titre;
    }
    default:
        return c;
    }
}

// Gathers all the refusals instead of stopping at the first; an empty list means the surface can
// be computed.
std::vector<std::string> VerifierSurface(const std::string& debut, const std::string& fin, bool parNombre,
                                         const std::string& nombre, const std::string& pas) {
    std::vector<std::string> messages;
    double d = 0.0, f = 0.0;
    const bool debutLu = LireNombreSaisi(debut, d);
    const bool finLu = LireNombreSaisi(fin, f);
    if (!debutLu) messages.emplace_back("Valeur minimale du paramètre y non valide !");
    if (!finLu) messages.emplace_back("Valeur maximale du paramètre y non valide !");
    if (parNombre) {
        double n = 0.0;
        // The count is judged on its whole part: 2.7 passes as 2, 1.9 is refused.
        if (!LireNombreSaisi(nombre, n) || !(std::floor(n) > 1.0))
            messages.emplace_back("Le nombre de points sur y doit être supérieur à 1 !");
        else if (n > kMaxCourbesCinetique)
            messages.emplace_back("Le nombre de points sur y ne peut dépasser " + std::to_string(kMaxCourbesCinetique) +
                                  " !");
    } else {
        double p = 0.0;
        if (!LireNombreSaisi(pas, p) || !(p > 0.0))
            messages.emplace_back("L'incrément sur y doit être positif !");
        else if (debutLu && finLu && f > d && (f - d) / p + 1.0 > kMaxCourbesCinetique)
            messages.emplace_back("Le nombre de points sur y ne peut dépasser " + std::to_string(kMaxCourbesCinetique) +
                                  " !");
    }
    if (debutLu && finLu && !(f > d))
        messages.emplace_back("La valeur maximale de y n'est pas supérieure à la valeur minimale !");
    return messages;
}

namespace {
constexpr int kTransformationsAxeMecanisme[] = {1000, 1500, 1300, 1100, 1101, 1102, 1700};
} // namespace

int TransformationAxeMecanisme(int choix) {
    return choix >= 0 && choix < 7 ? kTransformationsAxeMecanisme[choix] : 1000;
}

// Inverse of TransformationAxeMecanisme, with -1 read as choice 0 and an unknown code answered by
// -1.
int ChoixAxeMecanisme(int transformation) {
    if (transformation == -1) return 0;
    for (int i = 0; i < 7; ++i)
        if (kTransformationsAxeMecanisme[i] == transformation) return i;
    return -1;
}

// "tous" anywhere in the text ticks everything. Otherwise blank fields and indexes out of range
// are ignored: "0, 2, 9" with 4 species ticks the first and the third.
std::vector<bool> CochesDeSelection(const std::string& selection, int nbEspeces) {
    std::vector<bool> coches(static_cast<std::size_t>(std::max(nbEspeces, 0)), false);
    std::string bas;
    for (const char c : selection)
        bas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (bas.find("tous") != std::string::npos) {
        coches.assign(coches.size(), true);
        return coches;
    }
    std::size_t debut = 0;
    // The <= lets a trailing comma end on an empty field, which is skipped, after which the loop
    // breaks.
    while (debut <= selection.size()) {
        const std::size_t fin = selection.find(',', debut);
        const std::string champ = selection.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (champ.find_first_not_of(' ') != std::string::npos) {
            const int n = ParseEntier(champ);
            if (n >= 0 && n < nbEspeces) coches[static_cast<std::size_t>(n)] = true;
        }
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    return coches;
}

// Writes the text CochesDeSelection reads. No box ticked gives "", which EspeceDeSelection takes
// as the last species; an empty vector gives "tous", because all_of holds on an empty range.
std::string SelectionDeCoches(const std::vector<bool>& coches) {
    if (std::all_of(coches.begin(), coches.end(), [](bool c) { return c; })) return "tous";
    std::string texte;
    for (std::size_t i = 0; i < coches.size(); ++i)
        if (coches[i]) texte += (texte.empty() ? "" : ",") + FormatEntier(static_cast<int>(i));
    return texte;
}

// Tells the caller whether to draw the surface. Some missing values bring a warning but still
// allow it; false is returned only when values were omitted and none was computed.
bool TerminerSurface(const std::vector<std::string>& omises, const std::string& raison, bool calculee) {
    if (omises.empty()) return true;
    std::string liste;
    for (const std::string& o : omises)
        liste += (liste.empty() ? "" : ", ") + o;
    ShowMessage(calculee ? "Les valeurs suivantes n'ont pas pu être calculées ; elles restent à 0 sur la surface : " +
                               liste + ".\n\n" + raison
                         : "Aucune valeur de la surface n'a pu être calculée (" + liste +
                               ") : la surface n'est pas tracée.\n\n" + raison,
                MessageKind::warning);
    return calculee;
}

// G0 and Gfin stand before G: applied in this order, "G/G0" becomes "X/B", whereas replacing G
// first would leave X0.
std::vector<std::pair<std::string, std::string>> RemplacementsFonctionCinetique() {
    return {{"G0", "B"}, {"Gfin", "F"}, {"G", "X"}, {"t", "H"}};
}

std::string RefusFonctionCinetique(bool mecanisme, const std::string& formule, int nbEspeces) {
    if (formule.find_first_not_of(' ') == std::string::npos)
        return "Editez la fonction personnelle à tracer en fonction du temps.";
    bool lisible = false;
    if (mecanisme) {
        // A mechanism's formula may use t and one name per species, c1 to cN, numbered as in
        // NoteEspecesMecanisme; a reaction's formula goes through the letter replacements instead.
        std::vector<std::string> noms = {"t"};
        for (int j = 1; j <= nbEspeces; ++j)
            noms.push_back("c" + std::to_string(j));
        lisible = FormuleCourbeLisible(GetCalculateur(), formule, noms);
    } else {
        lisible = FormulePersoLisible(formule, RemplacementsFonctionCinetique());
    }
    return lisible ? std::string() : MessageFormuleIllisible(formule);
}
