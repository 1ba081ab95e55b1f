#pragma once

#include <span>
#include <string>

// The quantities an equilibrium study plots and the parameters it varies, with their titles, units and the
// range a dialog proposes when the user picks one. The family, surface and axis dialogs read them here.
struct GrandeurEquilibre {
    int code;
    const char* titre;
    const char* unite;
    double minimum;
    double maximum;
    bool parEspece; // one curve per species, chosen in a species grid
};

// Ordinates, in the order of the surface's quantity index (the one CalculLigneSurface takes).
inline constexpr GrandeurEquilibre kOrdonneesEquilibre[] = {
    {46, "Avancement à l'équilibre", "mol", 0.0, 1.0, false},
    {51, "Rendement", "", 0.0, 1.0, false},
    {45, "K°", "", 0.0, 10.0, false},
    {43, "Produit réactionnel", "", 0.0, 10.0, false},
    {48, "Affinité chimique", "kJ/mol", -50.0, 50.0, false},
    {47, "Enthalpie libre de réaction", "kJ/mol", -50.0, 50.0, false},
    {29, "Pression à l'équilibre", "bar", 0.0, 10.0, false},
    {8, "Quantité de matière", "mol", 0.0, 2.0, true},
    {49, "Fraction molaire", "", 0.0, 1.0, true},
};

// Parameters by the id SetParametre takes: 0 T, 1 P, 2 V; from 3 one initial amount per species, then the
// inert gas. The abscissa of a curve is one of these kinds or the extent.
inline constexpr GrandeurEquilibre kParametresEquilibre[] = {
    {40, "Température", "K", 300.0, 500.0, false},
    {29, "Pression", "bar", 1.0, 10.0, false},
    {0, "Volume", "L", 1.0, 10.0, false},
    {8, "Quantité initiale", "mol", 0.0, 1.0, true},
};
// The extent as an abscissa, after the initial amounts.
inline constexpr GrandeurEquilibre kAvancementEquilibre = {46, "Avancement", "mol", 0.0, 1.0, false};

// The transformations an axis offers, by radio: the quantity itself, ln, its inverse, the user's function.
inline constexpr int kTransformationsEquilibre[] = {1000, 1500, 1300, 1700};
// The radio of a stored transformation: any code but these three shows the quantity itself.
inline int RadioTransformation(int code) {
    return code == 1500 ? 1 : code == 1300 ? 2 : code == 1700 ? 3 : 0;
}

// The entry of a code in a table, null when absent.
inline const GrandeurEquilibre* TrouveGrandeur(std::span<const GrandeurEquilibre> table, int code) {
    for (const auto& g : table)
        if (g.code == code) return &g;
    return nullptr;
}
// The parameter entry of an id of SetParametre (every amount, the inert gas included, is "Quantité initiale").
inline const GrandeurEquilibre& ParametreEquilibre(int id) {
    return kParametresEquilibre[id < 0 ? 0 : (id > 3 ? 3 : id)];
}
// The unit and default range of an abscissa or parameter code; null for a code that has none.
inline const GrandeurEquilibre* AbscisseEquilibre(int code) {
    if (code == kAvancementEquilibre.code) return &kAvancementEquilibre;
    return TrouveGrandeur(kParametresEquilibre, code);
}

// The quotient, the affinity and the reaction's Gibbs energy are taken at a given extent: drawn against T, P,
// V or an amount they would mean nothing, so they are drawn only against the extent itself.
inline bool ExigeAvancement(int code) {
    return code == 43 || code == 47 || code == 48;
}
// The refusal of such a quantity against another abscissa, naming the quantity.
inline std::string MessageExigeAvancement(int code) {
    const GrandeurEquilibre* g = TrouveGrandeur(kOrdonneesEquilibre, code);
    return std::string("La grandeur « ") + (g ? g->titre : "???") +
           " » se calcule à un avancement donné : elle ne peut être représentée qu'avec « " +
           kAvancementEquilibre.titre + " » en abscisse.";
}
