/*
 * Translates between stored chemistry data and what the editing dialogs show: radio buttons, tabs,
 * texts, and the flags that enable controls. Most translations come in pairs, where the reverse
 * function searches the forward one so that a single table serves both. The thermodynamic rows are
 * written and read through kLignesThermo, which fixes their order in both directions. Reading
 * functions parse and check the texts before touching their target, and report a refusal through a
 * message in French. The last functions work only from a mode and a few flags, and hold no state.
 */
#include "core/species/EditionEspeces.h"

#include "core/species/DataCompose.h"
#include "core/species/DataEspece.h"
#include "core/species/DataThermo.h"
#include "core/species/Quantite.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// Indexed by the quantity choice 0 to 3, in the same order as GetTypeIndexQuantite;
// LireTextesQuantite uses the caption to name the field it refuses.
constexpr const char* kNomsQuantite[4] = {"Concentration :", "Nombre de mole :", "Volume :", "Masse :"};

} // namespace

std::string MessageNombreInvalide(const std::string& champ, const std::string& texte) {
    return "La valeur « " + texte + " » du champ « " + champ + " » n'est pas un nombre.";
}

// The three values are the radio choice, the acid-base box and the complexation box. For an
// unknown nature the function returns false and leaves c as it was.
bool GetControlesNature(int nature, ControlesNature& c) {
    switch (nature) {
    case kNatureNeutre: c = {0, false, false}; return true;
    case kNatureBase: c = {2, false, true}; return true;
    case kNatureBaseAcide: c = {2, true, true}; return true;
    case kNatureAcideLewis: c = {1, false, true}; return true;
    case kNatureAcideLewisAcide: c = {1, true, true}; return true;
    default: return false;
    }
}

// The acid-base box is tested first because the two natures that set it also set complexation; in
// the other order they would never be found. Radio 0, or a radio with neither box ticked, gives
// the neutral nature.
int GetNatureControles(const ControlesNature& c) {
    if (c.radio == 1) {
        if (c.acideBase) return kNatureAcideLewisAcide;
        if (c.complexation) return kNatureAcideLewis;
    } else if (c.radio == 2) {
        if (c.acideBase) return kNatureBaseAcide;
        if (c.complexation) return kNatureBase;
    }
    return kNatureNeutre;
}

int GetRadioEtat(int etat) {
    switch (etat) {
    case kEtatSolution: return 2;
    case kEtatSolide:
    // Solid and liquid share one button, so the radio alone cannot give the state back;
    // GetEtatRadio also needs the state that was loaded.
    case kEtatLiquide: return 0;
    case kEtatGaz: return 1;
    default: return -1;
    }
}

int GetEtatRadio(int radio, int etatCharge) {
    // An untouched radio returns the loaded state, which keeps a liquid from becoming a solid:
    // liquid with radio 0 stays liquid, while a gas moved to radio 0 becomes solid. A radio
    // outside 0 to 2 changes nothing either.
    if (radio < 0 || radio > 2 || radio == GetRadioEtat(etatCharge)) return etatCharge;
    return radio == 0 ? kEtatSolide : radio == 1 ? kEtatGaz : kEtatSolution;
}

int GetNatureOngletEspeces(int onglet) {
    constexpr int natures[4] = {kNatureBaseAcide, kNatureAcideLewis, kNatureBase, kNatureNeutre};
    return onglet >= 0 && onglet < 4 ? natures[onglet] : -1;
}

// Searches the table of the forward function, so a change there is enough for both.
// kNatureAcideLewisAcide is in none of the four tabs and gives -1.
int GetOngletNatureEspece(int nature) {
    for (int onglet = 0; onglet < 4; ++onglet)
        if (GetNatureOngletEspeces(onglet) == nature) return onglet;
    return -1;
}

int GetFamilleOngletComposes(int onglet) {
    constexpr int familles[5] = {kFamilleMinerale1, kFamilleMinerale2, kFamilleMetaux, kFamilleOrganique,
                                 kFamilleGenerique};
    return onglet >= 0 && onglet < 5 ? familles[onglet] : -1;
}

// The inverse of GetFamilleOngletComposes by search; a family without a tab gives -1.
int GetOngletFamilleComposes(int famille) {
    for (int onglet = 0; onglet < 5; ++onglet)
        if (GetFamilleOngletComposes(onglet) == famille) return onglet;
    return -1;
}

// Smallest whole coefficients that make the precipitate neutral. Charges 3 and -2 have gcd 1 and
// give 2 cations for 3 ligands (+6 and -6); charges 2 and -2 have gcd 2 and give 1 and 1.
bool GetCoefficientsPrecipite(int chargeCation, int chargeLigand, int& coeffCation, int& coeffLigand) {
    const int zc = std::abs(chargeCation);
    const int za = std::abs(chargeLigand);
    // A neutral partner cannot balance a charge; the coefficients are then left unchanged. Past
    // this test the gcd is at least 1, so the divisions are defined.
    if (zc == 0 || za == 0) return false;
    const int g = std::gcd(zc, za);
    coeffCation = za / g;
    coeffLigand = zc / g;
    return true;
}

// Stored as a decimal logarithm: 0.001 becomes -3. Zero and negative values have no logarithm and
// are stored as 0, which AfficherJ0 shows as 1.
double StockerJ0(double j0) {
    return j0 > 0.0 ? std::log10(j0) : 0.0;
}

double AfficherJ0(double log10J0) {
    return std::pow(10.0, log10J0);
}

double CalculMasseCompose(const CSorvekDataBase& base, int nbEspeces, const std::array<int, 4>& ids,
                          const std::array<int, 4>& formes, const std::array<int, 4>& nombres, int nbEau) {
    // Each water molecule counts 18, so nbEau = 5 starts the sum at 90.
    double masse = 18.0 * nbEau;
    // At most four species are read, whatever nbEspeces says, and a slot whose id is not positive
    // adds nothing.
    for (std::size_t k = 0; k < 4 && static_cast<int>(k) < nbEspeces; ++k)
        if (ids[k] > 0) masse += nombres[k] * base.GetMasseEspece(ids[k], formes[k]);
    return masse;
}

int GetTypeIndexQuantite(int index) {
    // The stored types skip 1, so GetIndexTypeQuantite(1) finds no index and returns -1.
    constexpr int types[4] = {0, 2, 3, 4};
    return index >= 0 && index < 4 ? types[index] : -1;
}

int GetIndexTypeQuantite(int type) {
    for (int index = 0; index < 4; ++index)
        if (GetTypeIndexQuantite(index) == type) return index;
    return -1;
}

// Gives the value, unit and concentration to show for one choice of quantity. The flag ouverture
// tells the first display of a stored quantity from a later change of choice, and matters only for
// the volume.
TextesQuantite GetTextesQuantite(const CQuantite& q, int index, bool ouverture) {
    const auto nombre = [](double x) { return FormatNombre(x, 0, 3); };
    TextesQuantite t;
    t.index = index;
    switch (index) {
    case 0:
        t.nombreValeur = q.GetConcentration(1.0);
        t.unite = "mol/L";
        break;
    case 1:
        t.nombreValeur = q.GetNbMoles(1.0);
        t.unite = "mole";
        break;
    case 2:
        // For type 3 the volume is in m_valeur2 and the concentration in m_valeur. The stored
        // volume is shown only at opening; in other cases the proposal is 10 mL.
        t.nombreValeur = ouverture && q.m_type == 3 ? q.m_valeur2 : 10.0;
        t.nombreConcentration = q.m_valeur;
        t.concentration = nombre(t.nombreConcentration);
        t.unite = "mL à ";
        t.concentrationVisible = true;
        break;
    case 3:
        t.nombreValeur = q.GetMasse();
        t.unite = "grammes";
        break;
    default:
        t.index = -1;
        break;
    }
    // The text "10" goes with the proposed volume of 10.0 set above, without passing through the
    // formatter. An index outside 0 to 3 has become -1 and leaves the text empty.
    if (t.index >= 0) t.valeur = index == 2 && !(ouverture && q.m_type == 3) ? "10" : nombre(t.nombreValeur);
    return t;
}

bool LireTextesQuantite(CQuantite& q, int index, const std::string& valeur, const std::string& concentration,
                        bool cache, std::string& erreur) {
    double a = 0.0;
    double b = 0.0;
    // Everything is parsed before the quantity is touched, so a refusal leaves q unchanged. The
    // concentration is read only for the volume choice; in the other cases its text may hold
    // anything.
    if (index >= 0 && index < 4) {
        if (!LireNombreSaisi(valeur, a)) {
            erreur = MessageNombreInvalide(kNomsQuantite[index], valeur);
            return false;
        }
        if (index == 2 && !LireNombreSaisi(concentration, b)) {
            erreur = MessageNombreInvalide("Concentration de la solution", concentration);
            return false;
        }
    }
    switch (index) {
    case 0: q.SetConcentration(a); break;
    case 1: q.SetNbMoles(a); break;
    case 2: q.SetVolumeConcentration(a, b); break;
    case 3: q.SetMasse(a); break;
    default: break;
    }
    // Stored as 1 or -1, not as 1 or 0. It is set even when the index matches no quantity, where
    // the function still succeeds.
    q.m_cache = cache ? 1 : -1;
    return true;
}

namespace {

// Caption and slot of the 20 values of a table row; -1 and -2 are the two Ellingham texts.
struct LigneThermo {
    const char* titre;
    int valeur;
};
// The row order shown by lignesEditeurThermo and expected by LireLignesEditeurThermo. The numbers
// are positions in the array of SetDonnees and GetDonnees; 15, the density, has no row because the
// record does not keep it.
constexpr LigneThermo kLignesThermo[kNbLignesThermo] = {
    {"DfH°(s) (kJ/mol)", 0},  {"DfG°(s) (kJ/mol)", 1},  {"S°(s) (J/K.mol)", 2},   {"Cp°(s) (J/K.mol)", 3},
    {"DfH°(l) (kJ/mol)", 4},  {"DfG°(l) (kJ/mol)", 5},  {"S°(l) (J/K.mol)", 6},   {"Cp°(l) (J/K.mol)", 7},
    {"DfH°(g) (kJ/mol)", 8},  {"DfG°(g) (kJ/mol)", 9},  {"S°(g) (J/K.mol)", 10},  {"Cp°(g) (J/K.mol)", 11},
    {"DfH°(aq) (kJ/mol)", 12}, {"DfG°(aq) (kJ/mol)", 13}, {"S°(aq) (J/K.mol)", 14}, {"Tfus (°C)", 16},
    {"Tvap (°C)", 17},        {"Lfus (kJ/mol)", 18},    {"Lvap (kJ/mol)", 19},   {"Ellingham 02", -1},
    {"Ellingham Cl2", -2}};

bool estTemperature(int valeur) {
    return valeur == 16 || valeur == 17;
}

} // namespace

const char* GetTitreLigneThermo(int ligne) {
    return ligne >= 0 && ligne < kNbLignesThermo ? kLignesThermo[ligne].titre : "";
}

namespace {

// Builds the caption and text of each row, with the number format passed in so that the rounded
// display and the exact texts share the same rules.
std::vector<std::pair<std::string, std::string>> lignesEditeurThermo(const CDataThermo& donnees, bool nouveau,
                                                                     std::string (*nombre)(double)) {
    int id = 0, bac = 0, ligne = 0, colonne = 0, etats = 0;
    std::string formule, o2, cl2;
    std::array<double, 20> v{};
    // The two final arguments ask for kJ and degrees Celsius, the units of the captions.
    // LireLignesEditeurThermo must pass the same codes to SetDonnees.
    donnees.GetDonnees(id, bac, ligne, colonne, formule, etats, v, o2, cl2, 1, 1);
    std::vector<std::pair<std::string, std::string>> lignes;
    // This extra first row shifts the others by one, so the rows of a new species do not line up
    // with kLignesThermo until it is taken off.
    if (nouveau) lignes.emplace_back("Nom", "???");
    for (const auto& l : kLignesThermo) {
        std::string texte;
        if (l.valeur == -1)
            texte = o2;
        else if (l.valeur == -2)
            texte = cl2;
        else if (estTemperature(l.valeur)) {
            // The record's own temperature tells "never" (or the 0 K default) from a real 0 °C.
            const double tK = l.valeur == 16 ? donnees.m_tfus : donnees.m_tvap;
            const bool jamais = tK <= 0.0 || tK >= kTemperatureJamais;
            // Values of 10000 °C and more are also shown as "---", which the reader takes back as
            // "not given".
            texte = jamais || v[static_cast<std::size_t>(l.valeur)] >= 10000.0
                        ? "---"
                        : nombre(v[static_cast<std::size_t>(l.valeur)]);
        } else
            texte = nombre(v[static_cast<std::size_t>(l.valeur)]);
        lignes.emplace_back(l.titre, texte);
    }
    return lignes;
}

std::string uneDecimale(double x) {
    return FormatNombreFixe(x, 1);
}

} // namespace

std::vector<std::pair<std::string, std::string>> GetLignesEditeurThermo(const CDataThermo& donnees,
                                                                        bool nouveau) {
    return lignesEditeurThermo(donnees, nouveau, uneDecimale);
}

// Same rows as the editor, in the order LireLignesEditeurThermo reads, without the name row and in
// the collection number format instead of one decimal.
std::vector<std::string> GetTextesExactsEditeurThermo(const CDataThermo& donnees) {
    std::vector<std::string> textes;
    for (auto& ligne : lignesEditeurThermo(donnees, false, FormatNombreCollection))
        textes.push_back(std::move(ligne.second));
    return textes;
}

int GetEtatsThermo(const std::array<double, 20>& v, int precedents) {
    const auto donnees = [&](std::size_t debut, std::size_t n) {
        for (std::size_t k = debut; k < debut + n; ++k)
            if (v[k] != 0.0) return true;
        return false;
    };
    int etats = 0;
    if (donnees(0, 4)) etats |= 2;
    if (donnees(4, 4)) etats |= 4;
    if (donnees(8, 4)) etats |= 8;
    // Three values and not four: position 15 is the density and must not make a species count as
    // dissolved.
    if (donnees(12, 3)) etats |= 1;
    // H+(aq) has only zeros by convention: it keeps its states.
    return etats != 0 ? etats : precedents;
}

// Rebuilds a record from the texts of the rows. The first refused number stops the reading with a
// message, and resultat is assigned only once every row has been accepted.
bool LireLignesEditeurThermo(const std::vector<std::string>& textes, const std::string& formule, int id,
                             int bac, int ligne, int colonne, int etatsPrecedents, CDataThermo& resultat,
                             std::string& erreur) {
    std::array<double, 20> v{};
    std::string o2, cl2;
    for (int i = 0; i < kNbLignesThermo; ++i) {
        // A list that is too short reads as empty texts, which are accepted for the missing rows.
        const std::string texte = static_cast<std::size_t>(i) < textes.size() ? textes[static_cast<std::size_t>(i)] : "";
        const LigneThermo& l = kLignesThermo[i];
        if (l.valeur == -1) {
            o2 = texte;
            continue;
        }
        if (l.valeur == -2) {
            cl2 = texte;
            continue;
        }
        double x = 0.0;
        const bool nombre = LireNombreSaisi(texte, x);
        // Temperatures never cause a refusal: a text that is not a number, or that contains "--",
        // means the temperature is not given.
        if (estTemperature(l.valeur)) {
            // 0 is the record's "not given" (never, or the default of its states); a typed 0 °C stays a
            // temperature.
            v[static_cast<std::size_t>(l.valeur)] =
                !nombre || texte.find("--") != std::string::npos ? 0.0 : (x == 0.0 ? 1e-9 : x);
            continue;
        }
        // An empty or blank cell is allowed to fail the number test; only a text with some content
        // is reported.
        const bool vide = texte.find_first_not_of(" \t") == std::string::npos;
        if (!nombre && !vide) {
            erreur = MessageNombreInvalide(l.titre, texte);
            return false;
        }
        v[static_cast<std::size_t>(l.valeur)] = x;
    }
    // This has to wait for the whole row, since the states depend on all the blocks, and
    // SetDonnees then needs them to choose the default temperatures.
    const int etats = GetEtatsThermo(v, etatsPrecedents);
    resultat = CDataThermo();
    resultat.SetDonnees(id, bac, ligne, colonne, formule, etats, v, o2, cl2, 1, 1);
    return true;
}

std::string MessageRefusFormuleThermo(const std::string& formule, bool dejaPresente) {
    if (formule.find_first_not_of(" \t") == std::string::npos || formule == "???")
        return "Vous devez donner la formule de la nouvelle espèce.";
    if (dejaPresente)
        return "L'espèce " + formule + " existe déjà dans la base de données thermodynamiques.";
    return {};
}

// The flags are given by position, so their order must match the structure. Where eleve appears it
// only switches a flag off, and the default case does not depend on it.
ControlesEditeurThermo GetControlesEditeurThermo(int etat, bool eleve) {
    ControlesEditeurThermo c;
    switch (etat) {
    case 1:
        c = {true, false, !eleve, false, true, true, true};
        break;
    case 2:
        c = {false, false, !eleve, !eleve, true, false, true};
        break;
    case 6:
        c = {true, !eleve, false, false, true, true, true};
        break;
    case 5:
        c = {false, !eleve, false, false, true, false, true};
        break;
    default:
        c = {true, false, false, false, false, true, false};
        break;
    }
    return c;
}

bool IsFamilleLectureSeule(int famille, bool eleve) {
    // The generic family and the absence of a family stay editable even when eleve is set.
    return eleve && famille != kFamilleGenerique && famille != kFamilleAucune;
}

ControlesGestionComposes GetControlesGestionComposes(int mode, bool lectureSeule, bool celluleVide,
                                                     const std::array<int, 4>& ids, bool enregistrementAuto,
                                                     bool modifie) {
    ControlesGestionComposes c;
    switch (mode) {
    case 0:
        c.onglets = c.grille = c.fermer = true;
        c.ajouter = !lectureSeule;
        // Inserting a compound needs an empty cell, whereas inserting a line below depends only on
        // the write permission.
        c.inserer = celluleVide && !lectureSeule;
        c.insererLigne = !lectureSeule;
        c.texteGroupe = "Composé de la base";
        break;
    case 1:
        c.zoneEdition = c.onglets = c.grille = c.fermer = true;
        c.ajouter = !lectureSeule;
        c.supprimer = !lectureSeule;
        // The button stays enabled on a read-only family because in this mode it reads "Annuler"
        // and changes nothing in the compound; in mode 4 it reads "Modifier" and follows
        // lectureSeule.
        c.valider = true;
        c.texteValider = "Annuler";
        c.texteGroupe = "Consultation d'un composé";
        break;
    case 2:
    // Adding and inserting enable the same controls and differ only in their texts. Tabs, grid and
    // closing are not switched on here, unlike in modes 0 and 1.
    case 3:
        c.zoneEdition = c.annulerVisible = c.valider = true;
        c.texteValider = mode == 2 ? "Ajouter" : "Inserer";
        c.texteGroupe = mode == 2 ? "Ajout d'un composé" : "Insertion d'un composé";
        break;
    case 4:
        c.zoneEdition = c.annulerVisible = true;
        c.valider = !lectureSeule;
        c.texteValider = "Modifier";
        c.texteGroupe = "Modification d'un composé";
        break;
    default:
        break;
    }
    // Done after the switch, so it holds for any mode: a property button needs a species in its
    // slot.
    for (std::size_t k = 0; k < 4; ++k)
        c.proprietes[k] = ids[k] > 0;
    // Saving by hand is offered only when automatic saving is off and there is a change to save.
    c.enregistrer = !enregistrementAuto && modifie;
    return c;
}

// Modes 2 and 4 share the same flags and differ only in the button text. The flag eleve acts in
// mode 1 and in the default case, where it switches flags off.
ControlesEditeurIndicateurs GetControlesEditeurIndicateurs(int mode, bool eleve) {
    ControlesEditeurIndicateurs c;
    switch (mode) {
    case 1:
        c = {true, true, true, true, !eleve, !eleve, false, ""};
        break;
    case 2:
        c = {true, false, false, false, false, false, true, "Ajouter"};
        break;
    case 4:
        c = {true, false, false, false, false, false, true, "Modifier"};
        break;
    default:
        c = {false, true, true, true, !eleve, false, false, ""};
        break;
    }
    return c;
}

// In modes 2 and 5 the last two texts label the confirm and cancel buttons; they are empty in the
// other modes. Mode 5 sets the same flags whether or not eleve is set.
ControlesEditeurRedox GetControlesEditeurRedox(int mode, bool eleve) {
    ControlesEditeurRedox c;
    switch (mode) {
    case 1:
        c = {true, true, true, false, !eleve, !eleve, false, "", ""};
        break;
    case 2:
        c = {true, false, false, !eleve, false, !eleve, false, "Valider modification", "Annuler modification"};
        break;
    case 5:
        c = {true, false, false, true, false, false, true, "Ajouter ce demi-couple", "Annuler création"};
        break;
    default:
        c = {false, true, true, false, !eleve, false, false, "", ""};
        break;
    }
    return c;
}

ControlesEditeurCplx GetControlesEditeurCplx(int mode, bool eleve) {
    ControlesEditeurCplx c;
    switch (mode) {
    case 1: c = {true, false, true, true}; break;
    case 2: c = {true, true, false, false}; break;
    default: c = {false, false, true, true}; break;
    }
    // Applied after the switch so that it overrides whatever the mode has chosen.
    if (eleve) c.boutonsEdition = false;
    return c;
}
