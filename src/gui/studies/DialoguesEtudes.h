#pragma once

// The studies' dialogs that models and graphs open without knowing them (axes, results, the crystal's
// choices): each study registers its own, once the program starts, and they are taken back when it ends.
void InstallerDialoguesEtudes();
void RetirerDialoguesEtudes();
