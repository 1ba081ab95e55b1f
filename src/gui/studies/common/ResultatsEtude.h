#pragma once

#include "core/simulation/PresentateurResultats.h"

// The results table of every study shown in the results dialog, over the active window; true when the user
// asked for the spreadsheet. Installed at start-up and removed at exit.
PresentateurResultats PresentateurDialogueResultats();
