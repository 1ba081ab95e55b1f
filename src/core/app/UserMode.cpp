/*
 * Keeps the mode in one variable, teacher until SetUserMode is called.
 */
#include "core/app/UserMode.h"

namespace {
int g_userMode = kModeProf;
}

int GetUserMode() {
    return g_userMode;
}
void SetUserMode(int mode) {
    g_userMode = mode;
}
