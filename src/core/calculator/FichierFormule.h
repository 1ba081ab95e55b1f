#pragma once

#include <array>
#include <string>

// The formula calculator's files (.FKT): text lines in sections, the formula under "[FORMEL]" and the
// values of the nine constant letters and x under "[CONSTANTS]".
struct FichierFormule {
    static constexpr const char* kLettres = "BFGHJKMNU";
    std::string formule;
    // B, F, G, H, J, K, M, N, U, then x.
    std::array<double, 10> valeurs{1, 1, 1, 1, 1, 1, 1, 3.14159265358979, 1, 0};
};

// The 25 lines, each ended by CR LF; the values with six decimals and a decimal point.
std::string EcritFichierFormule(const FichierFormule& fichier);
// The formula of a file's text: the whole line after the line "[FORMEL]", either line end accepted; empty
// when the file has no such line. False for an empty text (nothing to read: the formula stays as it was).
bool LitFormule(const std::string& texte, std::string& formule);
// Writes the file through a temporary file renamed over the target; false with the reason in erreur.
bool EnregistreFichierFormule(const std::string& chemin, const FichierFormule& fichier, std::string& erreur);
// False with the reason in erreur when the file cannot be read; true with the formula left alone for an
// empty file.
bool ChargeFichierFormule(const std::string& chemin, std::string& formule, std::string& erreur);
