#pragma once

// The application-wide user mode: 0 teacher, 1 student. Start-up sets it from the options database and
// only the mode box of the status bar changes it afterwards; every subsystem reads it.
enum : int { kModeProf = 0, kModeEleve = 1 };

int GetUserMode();
void SetUserMode(int mode);
