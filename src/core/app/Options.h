#pragma once

#include "core/app/Databases.h"

#include <cstdint>
#include <string>
#include <vector>

// One option each of the profile row of [General] in the options database (GetOptionsDatabase). No
// database error leaves these functions: a get that cannot read gives its default, a set that cannot write
// gives false and leaves the row unchanged; that failure is logged and shown (as a warning naming the
// reason) to whoever is there. The application only uses the profile "Défaut".
inline constexpr const char* kProfilDefaut = "Défaut";
inline constexpr const char* kMessageEcritureOptions =
    "Impossible d'enregistrer l'option dans la base des options";

// 0 teacher, 1 student; 0 when it cannot be read.
int GetOptionUtilisateur(const std::string& profil = kProfilDefaut);
bool SetOptionUtilisateur(std::int16_t mode, const std::string& profil = kProfilDefaut);

// The stored password value (a digest, an old plain value, or empty when none is configured); the
// installation's fallback value when the row cannot be read.
std::string GetOptionMotPasse(const std::string& profil = kProfilDefaut);
// Stores a digest made by HashMotPasse; an empty or plain value is refused (false).
bool SetOptionMotPasse(const std::string& digest, const std::string& profil = kProfilDefaut);

// The collection folder of a study or tool code (10-14, 19-21, 30-34, 40, 50, 60, 61); empty for another
// code. Setting another code on an existing row changes nothing and gives true.
std::string GetOptionChemin(int code, const std::string& profil = kProfilDefaut);
bool SetOptionChemin(int code, const std::string& chemin, const std::string& profil = kProfilDefaut);

// The calculation precision of a study code (10, 20, 21, 30, 31); 5 for another code. Setting another code
// on an existing row changes nothing and gives true.
int GetOptionPrecision(int code, const std::string& profil = kProfilDefaut);
bool SetOptionPrecision(int code, std::int16_t precision, const std::string& profil = kProfilDefaut);

// R.T.ln(10)/F of the Nernst law in volts; 0.06 when it cannot be read.
double GetOptionRTsuF(const std::string& profil = kProfilDefaut);
bool SetOptionRTsuF(double valeur, const std::string& profil = kProfilDefaut);

// Boundary convention of the potential-pH diagrams (0, 1 or 2); 0 when it cannot be read.
int GetOptionConventionPotPH(const std::string& profil = kProfilDefaut);
bool SetOptionConventionPotPH(std::int16_t valeur, const std::string& profil = kProfilDefaut);

// What start-up needs of the profile row, read at once: the user mode and the collection folders of the
// given codes, each as GetOptionUtilisateur and GetOptionChemin give it.
struct OptionsDemarrage {
    int utilisateur = 0;
    std::vector<std::string> chemins;
};
OptionsDemarrage GetOptionsDemarrage(const std::vector<int>& codes, const std::string& profil = kProfilDefaut);
