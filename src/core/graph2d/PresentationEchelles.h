#pragma once

#include <array>
#include <string>

class CDataGraphe;

// What the scales dialog shows and gives back for the three axes x, y and yy.
struct CEchellesGraphe {
    int nbAxes = 2; // 3 when the secondary ordinate has its own range
    std::array<std::string, 3> titres;
    std::array<int, 3> modes{};     // 0 automatic, 2 imposed
    std::array<double, 3> minimums{};
    std::array<double, 3> maximums{};
    std::array<int, 3> decimales{}; // of each axis's tick labels, for writing the bounds
};

// The graph's axes with the label decimals of its last layout.
CEchellesGraphe ChargeEchelles(const CDataGraphe& graphe, const std::array<int, 3>& decimales);
// Each axis's scale takes the mode and bounds chosen (a minimum above its maximum is kept as typed); the
// graph is marked for a redraw after the scales dialog (plot marker 4).
void AppliqueEchelles(CDataGraphe& graphe, const CEchellesGraphe& echelles);

// The arrangements of the page-layout dialog: 0 one graph, 1 two on a row, 2 two in a column, 3 four,
// 4 any other count across × down.
int DispositionDepuisNombres(int nbLargeur, int nbHauteur);
// The counts across and down of an arrangement; arrangement 4 gives the typed counts.
void NombresDepuisDisposition(int disposition, int nbLargeurSaisi, int nbHauteurSaisi, int& nbLargeur,
                              int& nbHauteur);
