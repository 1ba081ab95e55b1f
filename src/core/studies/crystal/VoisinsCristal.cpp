#include "core/studies/crystal/VoisinsCristal.h"

#include "core/studies/crystal/Cristal.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

bool OrdreParDistance(const std::vector<double>& distances, int choisi, std::vector<int>& ordre) {
    ordre.clear();
    const int n = static_cast<int>(distances.size());
    if (choisi < 0 || choisi >= n) return false;
    std::vector<int> autres;
    autres.reserve(distances.size());
    for (int i = 0; i < n; ++i) {
        if (i == choisi) continue;
        const double d = distances[static_cast<std::size_t>(i)];
        if (!std::isfinite(d) || d < 0.0) return false;
        autres.push_back(i);
    }
    const auto d = [&](int i) { return distances[static_cast<std::size_t>(i)]; };
    std::stable_sort(autres.begin(), autres.end(), [&](int a, int b) { return d(a) < d(b); });
    ordre.reserve(distances.size());
    ordre.push_back(choisi);
    for (std::size_t i = 0; i < autres.size();) {
        const double niveau = d(autres[i]);
        std::size_t j = i;
        while (j < autres.size() && d(autres[j]) - niveau <= 0.01)
            ++j;
        std::sort(autres.begin() + static_cast<std::ptrdiff_t>(i), autres.begin() + static_cast<std::ptrdiff_t>(j));
        ordre.insert(ordre.end(), autres.begin() + static_cast<std::ptrdiff_t>(i),
                     autres.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return true;
}

double GetAngle(const CCristal& cristal, int ligne1, int sommet, int ligne2) {
    const int n = cristal.GetNbAtomes();
    const auto valide = [n](int j) { return j >= 0 && j < n; };
    if (!valide(ligne1) || !valide(sommet) || !valide(ligne2)) return -1.0;
    const matrice& p = cristal.GetPositionsAtomes();
    double u[3], v[3], nu = 0, nv = 0, uv = 0;
    for (int k = 0; k < 3; ++k) {
        u[k] = p.GetElement(ligne1, k) - p.GetElement(sommet, k);
        v[k] = p.GetElement(ligne2, k) - p.GetElement(sommet, k);
        nu += u[k] * u[k];
        nv += v[k] * v[k];
        uv += u[k] * v[k];
    }
    if (!(nu > 0.0) || !(nv > 0.0)) return -1.0;
    const double c = std::clamp(uv / std::sqrt(nu * nv), -1.0, 1.0);
    return std::acos(c) * 180.0 / 3.14159265358979323846;
}

std::string TexteAngles(const CCristal& cristal, int ligne) {
    const int n = cristal.GetNbAtomes();
    const bool valide = ligne >= 0 && ligne < n;
    std::vector<int> selection;
    for (int j = 0; j < n; ++j)
        if (cristal.GetAtomes().GetElement(j, CCristal::kColSelection) > 0 && j != ligne) selection.push_back(j);
    const auto angle = [&cristal](int a, int sommet, int b) {
        std::string texte;
        int coordination = 0;
        cristal.GetInfoAtome(sommet, texte, coordination, false);
        const double v = GetAngle(cristal, a, sommet, b);
        return "Angle au sommet " + texte + " : " + (v < 0 ? std::string("---") : FormatNombreFixe1(v)) + "°";
    };
    if (valide && selection.size() == 2) return angle(selection[0], ligne, selection[1]);
    if (!valide && selection.size() == 3)
        return angle(selection[1], selection[0], selection[2]) + "\n" + angle(selection[0], selection[1], selection[2]) +
               "\n" + angle(selection[0], selection[2], selection[1]);
    return {};
}
