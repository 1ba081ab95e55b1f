#pragma once

#include "core/numeric/Matrice.h"

#include <string>

class CCristal;

// What the distance between two atoms shows: both atoms' descriptions, the distance as written for the user,
// and the sums of the two atoms' atomic, covalent, ionic and Van der Waals radii in pm (0 for a sum that
// could not be formed).
struct DistanceAtomes {
    std::string atome1;
    std::string atome2;
    std::string distance;
    double sommes[4] = {0, 0, 0, 0};
};

// The dialogs that the crystal's atom commands open. The gui installs its own; without one, or with this
// default, the commands show nothing and change nothing.
class CDialoguesCristal {
public:
    virtual ~CDialoguesCristal() = default;
    virtual void AfficheDistance(const DistanceAtomes& distance);
    // The neighbours of one row of a copy of the crystal; true when the user confirmed, atomes then holding
    // the edited atoms table.
    virtual bool AfficheVoisins(const CCristal& cristal, const std::string& titre, int ligne,
                                matrice& atomes);
};

// Null restores the default.
void SetDialoguesCristal(CDialoguesCristal* dialogues);
CDialoguesCristal& GetDialoguesCristal();
