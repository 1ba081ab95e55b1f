#pragma once

#include <string>
#include <vector>

// The texts of the point calculations of a titration, and the names of a titration graph's personal function.

// The answer's text of a point: V, then the values. A request by value keeps the asked value and writes its
// volume with three decimals, where a volume request's answer has two: that is how the row is known again as
// a request by value, at the next calculation or in a document read back.
// The last nbQuantites values are amounts of precipitates per litre of the mixture, which the table shows
// multiplied by the volume of the row as written plus v0: they are written to the last digit, per litre of
// that volume, so that the amount shown is the solution's and not that of a rounded concentration.
std::string TexteReponseDosage(const std::vector<double>& point, const std::string* valeurDemandee,
                               int nbQuantites = 0, double v0 = 0.0);

// Whether a point-calculation text is the answer to a request by value (see TexteReponseDosage).
bool EstReponseParValeur(const std::string& texte);

// The request a point-calculation text asks, answered or not: "V#" for a volume, "#Q" for a value of the second
// quantity; empty when it asks nothing.
std::string RequeteDosage(const std::string& texte);

// Whether a point-calculation text holds an answer (any field after the second quantity), not only a request.
bool EstReponseDosage(const std::string& texte);

// The names a personal function of a titration graph reads, in the order of its data: V, pH (E for a redox
// titration), G the conductivity, c1... the concentrations of the labels, n1... the amounts of the labels
// (and of the precipitates for the general kind), then V0.
std::vector<std::string> NomsFonctionDosage(bool redox, int nbConcentrations, int nbQuantites);
