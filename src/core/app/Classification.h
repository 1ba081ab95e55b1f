#pragma once

#include "core/app/RecordElement.h"

#include <array>
#include <string>
#include <vector>

// The periodic table as the page and the dialog lay it out, and the rows of an element's sheet.
namespace Classification {

inline constexpr int kNbElements = 103;
// Button id of an element: 1712 + Z.
inline constexpr int kIdPremierBouton = 1712;

// "La*" and "Ac*" for 57 and 89, else the element's symbol; empty outside 1 … 103.
std::string Symbole(int z);

struct Place {
    int x = 0; // dialog units
    int y = 0;
};
// The top-left corner of an element's button on the page (dialog = false) or the dialog.
Place PlaceElement(int z, bool dialogue);
// The group (1 … 18) and the period (1 … 7) of the element; the lanthanides Ce … Lu and actinides Th … Lr
// give period 8 and 9 with the groups 4 … 17 of their rows below the table.
void GroupePeriode(int z, int& groupe, int& periode);

struct LigneFiche {
    std::string libelle;
    std::string valeur;
    std::string unite;
};
// The 21 rows of the element's sheet: "--" for a stored 0, radii in pm.
std::vector<LigneFiche> LignesFiche(const InfoElement& element);

} // namespace Classification
