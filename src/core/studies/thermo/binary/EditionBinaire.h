#pragma once

#include "core/studies/thermo/binary/Binaire.h"

#include <array>
#include <string>
#include <vector>

class CDataThermo;

// The rules of the binary set-up dialog, without widgets: which tab and kind radio a study shows, and the
// reading of the typed fields into the study with its checks. Tab 0 isobaric liquid-vapour, 1 isothermal
// liquid-vapour, 2 isobaric solid-liquid; kind choice 0 ideal, 1 non-ideal, 2 azeotrope, 3 partially
// miscible, 4 non-miscible, 5 defined compounds.
namespace EditionBinaire {

int GetOnglet(const CBinaire& binaire);
// The kind radio of a stored kind; -1 for a kind that selects none (5 to 9).
int GetChoixType(int typeBinaire);

// The dialog's texts as typed; on tab 1 tA and tB hold the saturation pressures in bar.
struct Saisie {
    int onglet = 0;
    int choix = 0;
    int unite = 0;
    std::string formuleA, masseA, tA, lA;
    std::string formuleB, masseB, tB, lB;
    std::string w;
    std::string xAzeotrope, tAzeotrope;
    std::string limiteGauche, limiteDroite, xMiscibilite, tMiscibilite;
    std::string xEutectique, tEutectique;
    // Rows of the compounds grid (formula, x, T °C, L kJ/mol) and of the eutectics grid (x, T °C).
    std::vector<std::array<std::string, 4>> composes;
    std::vector<std::array<std::string, 2>> eutectiques;
};

// The fields a study fills in the dialog, latent heats of 0 shown as 40 (liquid-vapour) or 30 (solid-liquid)
// kJ/mol at constant pressure. A temperature stored at 0 K or below (none known) shows empty.
Saisie GetSaisie(const CBinaire& binaire);

// A transition of the thermodynamic table as the look-up shows it: °C with one decimal, kJ/mol with one; empty
// where the table holds none (0 K, never reached) and for a heat of 0 or of an unknown transition.
std::string TexteTemperatureTable(double kelvin);
std::string TexteChaleurTable(double kelvin, double joules);

// A component's transition fields on an isobaric tab the user turns to, fusion on the solid-liquid tab and
// boiling on the liquid-vapour one: the table's transition and heat where the table holds the formula (empty
// where it holds none), else the study's own values when they are of that transition, else an empty
// temperature and the tab's default heat (30 or 40 kJ/mol). Each text with the value behind it (°C, kJ/mol).
struct ChampsTransition {
    std::string texteT, texteL;
    double t = 0.0, l = 0.0;
};
ChampsTransition GetChampsTransition(const CBinaire& binaire, bool a, bool fusion, bool fusionStockee,
                                     const CDataThermo* table);

// What the diagram of the study needs and lacks: a temperature stored at 0 K or below. Empty when nothing.
std::string MessageTemperatureInconnue(const CBinaire& binaire);

// The message of a failing check, 1 to 26 in the order they are made, 27 and 28 a saturation pressure of A or
// B that is not above 0 (isothermal tab).
std::string GetMessage(int check);
inline constexpr const char* kMessageComposeRequis = "Il faut au moins un composé défini !";
inline constexpr const char* kMessageNomCompose = "Un nom de composé défini ne peut contenir ni « ; » ni « # ».";

// Every value goes into the study, valid or not (an unreadable text as 0). The message is that of the last
// failing check; the validity flag becomes 1 when none failed, else 0.
bool StoreSimulation(CBinaire& binaire, const Saisie& saisie, std::string& message);

} // namespace EditionBinaire
