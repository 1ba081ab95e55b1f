#pragma once

#include <array>
#include <string>
#include <vector>

class CCristal;
class CMaille;

// The rules of the crystal's set-up dialog that do not depend on the screen: the lattice lists, which cell
// values may be typed, the derived values as shown, the rows of the node grid.
namespace EditionCristal {

struct EntreeReseau {
    std::string texte;
    int code = 0;
};

// The lattice list of a crystal type (0 metallic … 3 molecular): "???" first, the type's own models, "???"
// again, then the sixteen lattices; the metallic list has no models and no second "???".
std::vector<EntreeReseau> ListeReseaux(int typeCristal);
// The first entry of that model code, else 0.
int IndexReseau(const std::vector<EntreeReseau>& liste, int code);

// Which of b, c, alpha, beta, gamma may be typed for a crystal system (a always may).
struct ActivationMaille {
    bool b = true, c = true, alpha = true, beta = true, gamma = true;
};
ActivationMaille ActivationParSysteme(int systeme);

// The five derived values as the dialog shows them, "---" for a value it cannot give. The scene is rebuilt.
struct ValeursDerivees {
    std::string masseMolaire;
    std::string multiplicite;
    std::string volume;
    std::string masseVolumique;
    std::string compacite;
};
ValeursDerivees CalculeValeursDerivees(CCristal& cristal);

// The node count the grid shows: the lattice's own nodes, or the origin and every listed node when more.
int NbLignesNoeuds(const CMaille& maille);
// The node grid's rows: the origin, then the listed nodes, as fractions.
std::vector<std::array<std::string, 3>> LignesNoeuds(const CMaille& maille, int nbLignes);
// A fractional coordinate as the grids write it (sign kept, denominators up to 20).
std::string Fraction(double x);

// A cell length or angle as its edit shows it: what was typed comes back (412.3 stays 412.3).
std::string TexteMaille(double x);

// A fraction or expression typed for a coordinate ("1/3"), through the application's evaluator.
bool EvalueCoordonnee(const std::string& texte, double& valeur);

// A radius of the element table in pm (the table holds nm); kind as GetRayonBySymbole, 0 when unknown.
double RayonPm(int kind, const std::string& etiquette);

// The first "???" entry of a list, where free nodes may be typed.
inline bool NoeudsLibres(int indexListe) { return indexListe == 0; }

// What a typed cell value becomes for the lengths and angles of each system: the values that follow a
// the system copies from it (b and c for cubic and rhombohedral, b for hexagonal and tetragonal; beta and
// gamma from alpha for rhombohedral).
void CopieLongueurs(int systeme, const std::string& a, std::string& b, std::string& c);
void CopieAngles(int systeme, const std::string& alpha, std::string& beta, std::string& gamma);

} // namespace EditionCristal
