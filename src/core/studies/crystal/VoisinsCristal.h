#pragma once

#include <string>
#include <vector>

// The order of the atoms of a scene by distance from a chosen one: the chosen atom first, then the others
// nearest first; distances within 0.01 pm of a group's first make one group, kept in table order, so atoms
// lying on the chosen one (shown sites, for instance) come first. False, with an empty order, when the chosen
// index or a distance is not valid (outside the table, negative, not finite).
bool OrdreParDistance(const std::vector<double>& distances, int choisi, std::vector<int>& ordre);

class CCristal;

// The angle (degrees) at the vertex row between the two others, from the Cartesian positions; -1 when a row
// is outside the scene or lies on the vertex.
double GetAngle(const CCristal& cristal, int ligne1, int sommet, int ligne2);
// The French text of the angle command: with a row and two other selected ones, the angle at that row; with
// no row and three selected, the three angles by vertex; one decimal. Empty in any other case.
std::string TexteAngles(const CCristal& cristal, int ligne);
