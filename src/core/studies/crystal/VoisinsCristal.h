#pragma once

#include <string>
#include <vector>

// The order of the atoms of a scene by distance from a chosen one: the chosen atom first, then the others
// nearest first; distances within 0.01 pm of a group's first make one group, kept in table order, so atoms
// lying on the chosen one (shown sites, for instance) come first. False, with an empty order, when the chosen
// index or a distance is not valid (outside the table, negative, not finite).
bool OrdreParDistance(const std::vector<double>& distances, int choisi, std::vector<int>& ordre);

class CCristal;

// The nearest neighbours of the rows of a scene, found through a grid of cubic buckets over the Cartesian
// positions: a query looks at the buckets around its row, ring after ring, until no bucket left can hold a
// row within the nearest distance plus the tolerance. The answer is the one of a search over every row: the
// same distances, the rows within 1 pm of the nearest distance, in table order; site centres are never
// neighbours. Built once for a command that asks for many rows.
class CGrilleVoisins {
public:
    explicit CGrilleVoisins(const CCristal& cristal);
    // Empty for a row outside the scene or without any candidate.
    std::vector<int> Voisins(int ligne) const;

private:
    int case_(double valeur, double origine, int nb) const;
    std::vector<int> voisinsParTous(int ligne) const;

    int m_nbLignes = 0;
    std::vector<double> m_positions; // x, y, z of every row of the scene, in table order
    std::vector<char> m_candidat;
    // Candidate rows bucket by bucket (buckets x fastest), table order inside a bucket, with their positions.
    std::vector<int> m_debuts;
    std::vector<int> m_lignes;
    std::vector<double> m_xyz;
    double m_origine[3] = {0, 0, 0};
    double m_pas = 1.0;
    int m_nb[3] = {1, 1, 1};
    // A position that is not finite cannot be bucketed: every query then looks at every row.
    bool m_parTous = false;
};

// The angle (degrees) at the vertex row between the two others, from the Cartesian positions; -1 when a row
// is outside the scene or lies on the vertex.
double GetAngle(const CCristal& cristal, int ligne1, int sommet, int ligne2);
// The French text of the angle command: with a row and two other selected ones, the angle at that row; with
// no row and three selected, the three angles by vertex; one decimal. Empty in any other case.
std::string TexteAngles(const CCristal& cristal, int ligne);
