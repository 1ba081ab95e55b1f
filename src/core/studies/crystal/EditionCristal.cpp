#include "core/studies/crystal/EditionCristal.h"

#include "core/calculator/Calculateur.h"
#include "core/numeric/NumericHelpers.h"
#include "core/species/FormulaHelpers.h"
#include "core/studies/crystal/Cristal.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace EditionCristal {

namespace {

const EntreeReseau kReseaux[] = {
    {"Cubique", 1},
    {"Cubique centré", 11},
    {"Cubique faces centrées", 13},
    {"Hexagonal", 2},
    {"Hexagonal compact", 25},
    {"Hexagonal compact (base hexagonale)", 27},
    {"Quadratique", 3},
    {"Quadratique centré", 31},
    {"Rhomboédrique", 4},
    {"Orthorhombique", 5},
    {"Orthorhombique centré", 51},
    {"Orthorhombique base centrée", 52},
    {"Orthorhombique faces centrées", 53},
    {"Monoclinique", 6},
    {"Monoclinique base centrée", 62},
    {"Triclinique", 7},
};

std::string derive(double x, bool entier = false) {
    if (x == 0.0 || !std::isfinite(x)) return "---";
    return entier ? FormatEntier(static_cast<int>(x)) : FormatNombreFixe1(x);
}

} // namespace

std::vector<EntreeReseau> ListeReseaux(int typeCristal) {
    std::vector<EntreeReseau> liste{{"???", 0}};
    switch (typeCristal) {
    case CCristal::kIonique:
        liste.insert(liste.end(), {{"Type CsCl", 100},
                                   {"Type NaCl", 101},
                                   {"Type blende", 102},
                                   {"Type würtzite", 103},
                                   {"Type fluorine", 104},
                                   {"Type pérovskite", 105},
                                   {"Type spinelle", 106},
                                   {"Type spinelle inverse", 107},
                                   {"???", 0}});
        break;
    case CCristal::kCovalent:
        liste.insert(liste.end(), {{"Type graphite", 200}, {"Type diamant", 201}, {"???", 0}});
        break;
    case CCristal::kMoleculaire:
        liste.insert(liste.end(),
                     {{"Type glace I", 300}, {"Type carboglace", 301}, {"Type diiode", 302}, {"???", 0}});
        break;
    default:
        break;
    }
    liste.insert(liste.end(), std::begin(kReseaux), std::end(kReseaux));
    return liste;
}

int IndexReseau(const std::vector<EntreeReseau>& liste, int code) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].code == code) return static_cast<int>(i);
    return 0;
}

ActivationMaille ActivationParSysteme(int systeme) {
    switch (systeme) {
    case CSystemeCristallin::kCubique:
        return {false, false, false, false, false};
    case CSystemeCristallin::kHexagonal:
    case CSystemeCristallin::kQuadratique:
        return {false, true, false, false, false};
    case CSystemeCristallin::kRhomboedrique:
        return {false, false, true, false, false};
    case CSystemeCristallin::kOrthorhombique:
        return {true, true, false, false, false};
    case CSystemeCristallin::kMonoclinique:
        return {true, true, false, true, false};
    default:
        return {};
    }
}

ValeursDerivees CalculeValeursDerivees(CCristal& cristal) {
    cristal.ConstruitScene();
    ValeursDerivees v;
    v.masseMolaire = derive(cristal.GetMasseMolaire());
    v.multiplicite = derive(cristal.GetNbMotifs(), true);
    v.volume = derive(cristal.GetMaille()->GetVolume() * 1e-6);
    v.masseVolumique = derive(cristal.GetMasseVolumique());
    const double compacite = cristal.GetCompacite() * 100.0;
    v.compacite = compacite >= 100.0 ? "---" : derive(compacite);
    return v;
}

int NbLignesNoeuds(const CMaille& maille) {
    return std::max(maille.GetNbNoeudsParMaille(), maille.GetNbNoeuds() + 1);
}

std::string Fraction(double x) {
    return FormatFraction(x, true, 1e-6, 20);
}

std::vector<std::array<std::string, 3>> LignesNoeuds(const CMaille& maille, int nbLignes) {
    std::vector<std::array<std::string, 3>> lignes;
    for (int i = 0; i < nbLignes; ++i) {
        double x = 0, y = 0, z = 0;
        if (i > 0) maille.GetNoeud(i - 1, x, y, z);
        lignes.push_back({Fraction(x), Fraction(y), Fraction(z)});
    }
    return lignes;
}

bool EvalueCoordonnee(const std::string& texte, double& valeur) {
    if (texte.find_first_not_of(" \t") == std::string::npos) return false;
    // A plain number first, so that "70,7" is 70.7 as in every other field.
    if (LireNombreSaisi(texte, valeur)) return true;
    bool ok = false;
    const double v = GetCalculateur().EvaluateExpression(texte, ok);
    if (!ok || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

double RayonPm(int kind, const std::string& etiquette) {
    const double r = GetRayonBySymbole(kind, etiquette) * 1000.0;
    return std::isfinite(r) && r > 0 ? r : 0.0;
}

std::string TexteMaille(double x) {
    return FormatNombreGeneral(x, 10);
}

void CopieLongueurs(int systeme, const std::string& a, std::string& b, std::string& c) {
    switch (systeme) {
    case CSystemeCristallin::kCubique:
    case CSystemeCristallin::kRhomboedrique:
        b = c = a;
        break;
    case CSystemeCristallin::kHexagonal:
    case CSystemeCristallin::kQuadratique:
        b = a;
        break;
    default:
        break;
    }
}

void CopieAngles(int systeme, const std::string& alpha, std::string& beta, std::string& gamma) {
    if (systeme == CSystemeCristallin::kRhomboedrique) beta = gamma = alpha;
}

} // namespace EditionCristal
