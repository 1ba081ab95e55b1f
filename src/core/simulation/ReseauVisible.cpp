/*
 * Translates a family between the whole parameter list and the shorter one that leaves out hidden
 * parameters, and writes captions that withhold hidden values. Going down, values, table columns,
 * column names and the varied position are all filtered by the same flags; going back up, the
 * edited columns return to their full positions and the others are filled from the stored family
 * or the study. Captions of tables pass through the reduced family, so the ordinary caption code
 * receives shown columns only. With no flag set, each path returns its input or the ordinary
 * caption.
 */
#include "core/simulation/ReseauVisible.h"

#include "core/numeric/Matrice.h"
#include "core/simulation/LegendeReseau.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace {

bool cache(const std::vector<bool>& caches, int k) {
    return k >= 0 && k < static_cast<int>(caches.size()) && caches[static_cast<std::size_t>(k)];
}

// Also true for an empty list.
bool aucunCache(const std::vector<bool>& caches) {
    return std::none_of(caches.begin(), caches.end(), [](bool c) { return c; });
}

std::string legendeNumero(int i) {
    return "Courbe " + FormatEntier(i + 1);
}

} // namespace

CDataReseau ReseauVisible(const CDataReseau& reseau, const std::vector<bool>& caches) {
    CDataReseau visible = reseau;
    if (aucunCache(caches)) return visible;

    std::vector<double> valeurs;
    for (int k = 0; k < reseau.GetNbValeurs(); ++k)
        if (!cache(caches, k)) valeurs.push_back(reseau.GetValeurAt(k));
    visible.SetValeurs(valeurs);

    // The table is reduced in either mode, so a family that varies a single parameter does not
    // carry hidden columns along either.
    const matrice& tableau = reseau.GetTableau();
    std::vector<int> colonnes;
    for (int c = 0; c < tableau.GetNbColonnes(); ++c)
        if (!cache(caches, c)) colonnes.push_back(c);
    matrice reduit(tableau.GetNbLignes(), static_cast<int>(colonnes.size()));
    for (int l = 0; l < tableau.GetNbLignes(); ++l)
        for (std::size_t c = 0; c < colonnes.size(); ++c)
            reduit.GetElement(l, static_cast<int>(c)) = tableau.GetElement(l, colonnes[c]);
    visible.SetTableau(reduit);

    if (reseau.GetMode() == CDataReseau::kModeTableau) {
        // The names go with their columns; names that do not match the columns may name a hidden one.
        const std::vector<std::string> noms = ColonnesNomReseau(reseau.GetNomParametre());
        std::vector<std::string> montres;
        // When the counts differ, `montres` stays empty and the columns get the general name
        // "Param.".
        if (static_cast<int>(noms.size()) == tableau.GetNbColonnes())
            for (const int c : colonnes)
                montres.push_back(noms[static_cast<std::size_t>(c)]);
        visible.SetParametreTableau(NomColonnesReseau(montres), reduit);
    } else {
        const int id = reseau.GetIdParametre();
        // The new place counts the shown parameters before it: with flags {false, true, false},
        // position 2 becomes 1. A hidden or unset parameter keeps -1.
        int place = -1;
        if (id >= 0 && !cache(caches, id)) {
            place = 0;
            for (int k = 0; k < id; ++k)
                if (!cache(caches, k)) ++place;
        }
        visible.SetIdParametre(place);
    }
    return visible;
}

int ParametreCacheVarie(const CDataReseau& reseau, const std::vector<bool>& caches) {
    if (reseau.GetMode() == CDataReseau::kModeTableau) return -1;
    const int id = reseau.GetIdParametre();
    return cache(caches, id) ? id : -1;
}

CDataReseau ReseauComplet(const CDataReseau& stocke, const CDataReseau& visible, const std::vector<bool>& caches,
                          const std::vector<std::string>& noms, const std::vector<double>& valeurs) {
    CDataReseau complet = visible;
    if (aucunCache(caches)) return complet;

    const int n = static_cast<int>(caches.size());
    std::vector<int> montres; // full position of each shown parameter
    for (int k = 0; k < n; ++k)
        if (!caches[static_cast<std::size_t>(k)]) montres.push_back(k);
    // A parameter beyond the end of `valeurs` counts as 0.
    const auto valeur = [&](int k) {
        return k < static_cast<int>(valeurs.size()) ? valeurs[static_cast<std::size_t>(k)] : 0.0;
    };

    const matrice& reduit = visible.GetTableau();
    const matrice& avant = stocke.GetTableau();
    // Stored cells can be reused only if both families are tables and the stored one has exactly
    // one column per parameter; otherwise its columns could belong to other parameters.
    const bool gardeColonnes = stocke.GetMode() == CDataReseau::kModeTableau &&
                               visible.GetMode() == CDataReseau::kModeTableau && avant.GetNbColonnes() == n;
    matrice tableau(reduit.GetNbLignes(), n);
    for (int l = 0; l < reduit.GetNbLignes(); ++l) {
        // The whole row is filled first and the edited columns are then laid over it. In the other
        // order, the stored values would erase the edits.
        for (int k = 0; k < n; ++k)
            tableau.GetElement(l, k) = gardeColonnes && l < avant.GetNbLignes() ? avant.GetElement(l, k) : valeur(k);
        for (std::size_t c = 0; c < montres.size() && static_cast<int>(c) < reduit.GetNbColonnes(); ++c)
            tableau.GetElement(l, montres[c]) = reduit.GetElement(l, static_cast<int>(c));
    }
    complet.SetValeurs(valeurs);
    if (visible.GetMode() == CDataReseau::kModeTableau) {
        complet.SetParametreTableau(NomColonnesReseau(noms), tableau);
    } else {
        complet.SetTableau(tableau);
        const int id = visible.GetIdParametre();
        // `montres` turns a place among the shown parameters into a full position: with flags
        // {false, true, false} it holds {0, 2}, so place 1 gives 2. Any place outside it gives -1.
        complet.SetIdParametre(id >= 0 && id < static_cast<int>(montres.size()) ? montres[static_cast<std::size_t>(id)]
                                                                              : -1);
    }
    return complet;
}

std::string LegendeReseauVisible(const CDataReseau& reseau, int i, const std::vector<bool>& caches,
                                 const std::string& texteCache) {
    if (aucunCache(caches)) return LegendeReseau(reseau, i);
    const std::string numero = NumeroCourbe(i);
    if (reseau.GetMode() != CDataReseau::kModeTableau) {
        // A shown parameter needs no masking, even if others are hidden.
        if (!cache(caches, reseau.GetIdParametre())) return LegendeReseau(reseau, i);
        return reseau.GetNomParametre() + " = " + texteCache + numero;
    }
    // The hidden columns that vary from row to row (every column of a one-row table), named after the shown ones.
    const matrice& tableau = reseau.GetTableau();
    const std::vector<std::string> noms = ColonnesNomReseau(reseau.GetNomParametre());
    const auto varie = [&](int c) {
        if (tableau.GetNbLignes() < 2) return true;
        for (int l = 1; l < tableau.GetNbLignes(); ++l)
            if (tableau.GetElement(l, c) != tableau.GetElement(0, c)) return true;
        return false;
    };
    std::string nommes;
    // Tells whether some shown column varies, which decides below if the shown values can separate
    // the curves.
    bool montreVarie = false;
    for (int c = 0; c < tableau.GetNbColonnes(); ++c) {
        if (!varie(c)) continue;
        if (!cache(caches, c)) {
            // Without one name per column, a hidden column cannot be named and adds nothing to the
            // caption.
            montreVarie = true;
        } else if (static_cast<int>(noms.size()) == tableau.GetNbColonnes()) {
            nommes += (nommes.empty() ? "" : ", ") + noms[static_cast<std::size_t>(c)] + " = " + texteCache;
        }
    }
    // Each curve would read the same here, so its number is added; with no hidden column named,
    // the number stands alone as "Courbe 2".
    if (!montreVarie) return nommes.empty() ? legendeNumero(i) : nommes + numero;
    // Reducing the family removes columns but no rows, so i still designates the same curve.
    const std::string visible = LegendeReseau(ReseauVisible(reseau, caches), i);
    return nommes.empty() ? visible : visible + ", " + nommes;
}

std::vector<std::string> LegendesReseauVisibles(const CDataReseau& reseau, const std::vector<bool>& caches,
                                                const std::string& texteCache) {
    std::vector<std::string> legendes;
    for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i)
        legendes.push_back(LegendeReseauVisible(reseau, i, caches, texteCache));
    // Captions that already end with their number differ from one another, so none receives it
    // twice.
    return LegendesDistinctes(std::move(legendes));
}
