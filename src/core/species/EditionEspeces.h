#pragma once

#include "core/text/NumberFormat.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDataThermo;
class CQuantite;
class CSorvekDataBase;

// What the editors of the species database and of the thermodynamic table show and store, without their
// windows: the dialogs move texts and flags between these functions and their controls.

// Typed numbers are read with LireNombreSaisi of the number helpers.
// "La valeur « X » du champ « Nom » n'est pas un nombre."
std::string MessageNombreInvalide(const std::string& champ, const std::string& texte);

// Nature code of a species <-> the description dialog's nature radio (0 neutral, 1 Lewis acid, 2 base) and
// its acid-base and complexation boxes.
struct ControlesNature {
    int radio = -1;
    bool acideBase = false;
    bool complexation = false;
};
// False, controls untouched, for a nature outside 1 to 5.
bool GetControlesNature(int nature, ControlesNature& controles);
int GetNatureControles(const ControlesNature& controles);
// Physical state <-> the state radio (0 alone in its phase, 1 gas, 2 in solution); -1 for an unknown code.
int GetRadioEtat(int etat);
// The state to store: no radio keeps etatCharge, and the radio that still shows the loaded state keeps
// it, so that a liquid stays a liquid.
int GetEtatRadio(int radio, int etatCharge);

// Tabs of the species pickers: 0 Brønsted acids and bases (nature 3), 1 Lewis acids (4), 2 Lewis bases (2),
// 3 metals and others (1). -1 outside.
int GetNatureOngletEspeces(int onglet);
int GetOngletNatureEspece(int nature);
// Tabs of the compound manager: "Miné[1]", "Miné[2]", "Métaux/ions", "Orga.", "Génériques".
int GetFamilleOngletComposes(int onglet);
int GetOngletFamilleComposes(int famille);

// Units of the salt (cation)a(ligand)b that carry no net charge, in lowest terms: Fe3+ with SO4 2- gives
// 2 and 3. False, coefficients untouched, when either species is uncharged.
bool GetCoefficientsPrecipite(int chargeCation, int chargeLigand, int& coeffCation, int& coeffLigand);

// The redox editor's J0 field holds the exchange current density in A/cm2; records keep its decimal
// logarithm, as the current law reads it (0 when the current is not positive).
double StockerJ0(double j0);
double AfficherJ0(double log10J0);

// Molar mass of a compound: 18 g/mol per water molecule plus count x mass of each species in its form; a
// species id that is not positive, or unknown, weighs nothing.
double CalculMasseCompose(const CSorvekDataBase& base, int nbEspeces, const std::array<int, 4>& ids,
                          const std::array<int, 4>& formes, const std::array<int, 4>& nombres, int nbEau);

// Quantity dialog: the ways of giving the amount (list index 0 to 3) and the amount type of each.
int GetTypeIndexQuantite(int index);
int GetIndexTypeQuantite(int type);
struct TextesQuantite {
    int index = -1;
    std::string valeur;
    std::string concentration;
    // The numbers the two texts show rounded.
    double nombreValeur = 0.0;
    double nombreConcentration = 0.0;
    std::string unite;
    std::string unite2 = "mol/L";
    bool concentrationVisible = false;
};
// What the dialog shows for its quantity in that way. ouverture: the dialog opens on the quantity, so a
// volume shows its own volume; else the way was just chosen and the volume shows the default 10 mL.
TextesQuantite GetTextesQuantite(const CQuantite& quantite, int index, bool ouverture);
// Stores the texts into the quantity by way; false, quantity untouched, with the message, when a text holds
// no number. Another index stores only the mark (1 when cache is set, else -1).
bool LireTextesQuantite(CQuantite& quantite, int index, const std::string& valeur,
                        const std::string& concentration, bool cache, std::string& erreur);

// Thermodynamic table editor. Rows of the property grid (without the "Nom" row of a new record).
inline constexpr int kNbLignesThermo = 21;
const char* GetTitreLigneThermo(int ligne);
// Captions and values of the rows, with the "Nom" row "???" first for a new record.
std::vector<std::pair<std::string, std::string>> GetLignesEditeurThermo(const CDataThermo& donnees,
                                                                        bool nouveau);
// The same rows' values as texts that read back as the stored numbers, for the rows the user leaves alone.
std::vector<std::string> GetTextesExactsEditeurThermo(const CDataThermo& donnees);
// State bits from the values of a table row (kJ, °C): 2 solid, 4 liquid, 8 gas, 1 dissolved; a record
// without any value keeps precedents.
int GetEtatsThermo(const std::array<double, 20>& valeurs, int precedents);
// Reads the 21 value texts into a record with the given place; false with a message when an energy,
// entropy or heat capacity text holds no number (an empty one reads 0). A temperature holding "--" or no
// number is never reached.
bool LireLignesEditeurThermo(const std::vector<std::string>& textes, const std::string& formule, int id,
                             int bac, int ligne, int colonne, int etatsPrecedents, CDataThermo& resultat,
                             std::string& erreur);
// Why "Ajouter" cannot take that formula (empty when it can).
std::string MessageRefusFormuleThermo(const std::string& formule, bool dejaPresente);

// Enabled (and shown) controls of the editors by mode; eleve is student mode.
struct ControlesEditeurThermo {
    bool fermer = false, ajouter = false, supprimer = false, modifier = false, annuler = false;
    bool categories = false, proprietes = false;
};
ControlesEditeurThermo GetControlesEditeurThermo(int etat, bool eleve);

struct ControlesGestionComposes {
    bool zoneEdition = false, onglets = false, grille = false, fermer = false;
    bool ajouter = false, inserer = false, supprimer = false, insererLigne = false;
    bool valider = false, annulerVisible = false, texte1196 = false;
    std::string texteValider;
    std::string texteGroupe;
    std::array<bool, 4> proprietes{};
    bool enregistrer = false;
};
// celluleVide: a cell is selected and holds no compound.
ControlesGestionComposes GetControlesGestionComposes(int mode, bool lectureSeule, bool celluleVide,
                                                     const std::array<int, 4>& ids, bool enregistrementAuto,
                                                     bool modifie);
// Compounds of families 4 and 5 stay editable in student mode.
bool IsFamilleLectureSeule(int famille, bool eleve);

struct ControlesEditeurIndicateurs {
    bool zoneEdition = false, onglets = false, grille = false, fermer = false;
    bool nouveau = false, supprimer = false, valider = false;
    std::string texteValider;
};
ControlesEditeurIndicateurs GetControlesEditeurIndicateurs(int mode, bool eleve);

struct ControlesEditeurRedox {
    bool demiCouple = false, valider = false, grille = false;
    bool boutonsEdition = false, nouveau = false, supprimer = false, especes = false;
    std::string texteValiderEdition, texteAnnulerEdition;
};
ControlesEditeurRedox GetControlesEditeurRedox(int mode, bool eleve);

struct ControlesEditeurCplx {
    bool valeurs = false, boutonsEdition = false, valider = false, grille = false;
};
ControlesEditeurCplx GetControlesEditeurCplx(int mode, bool eleve);
