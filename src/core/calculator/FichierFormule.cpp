/*
 * Writes and reads the calculator's formula files as plain text. Saving builds the whole text in
 * memory before touching the disk; loading takes back the formula alone, not the constants. Both
 * file functions turn a CException into false and a message.
 */
#include "core/calculator/FichierFormule.h"

#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <cstdio>
#include <cstdint>
#include <span>

namespace {

constexpr const char* kFinLigne = "\r\n";
// A formula file is a few hundred bytes; anything much larger is no formula file.
constexpr std::size_t kTailleMax = std::size_t{1} << 20;

std::string fixe6(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", x);
    return buffer;
}

} // namespace

std::string EcritFichierFormule(const FichierFormule& f) {
    std::string t;
    const auto ligne = [&](const std::string& s) { t += s + kFinLigne; };
    ligne("Numbrava Formulaparser");
    ligne("");
    ligne("");
    ligne("[COMMENT]");
    ligne("no comment");
    ligne("");
    ligne("[FORMEL]");
    ligne(f.formule);
    ligne("");
    ligne("[CONSTANTS]");
    // Matches the ten values written next; it must follow the size of valeurs if that changes.
    ligne("10");
    for (double v : f.valeurs)
        ligne(fixe6(v));
    ligne("");
    ligne("[COMMAND]");
    ligne("");
    ligne("[END]");
    return t;
}

// An empty text returns before formule is cleared, which is what leaves the caller's formula
// alone. A section line that ends the text gives an empty formula and still true.
bool LitFormule(const std::string& texte, std::string& formule) {
    if (texte.empty()) return false;
    std::size_t debut = 0;
    const auto ligneSuivante = [&](std::string& ligne) {
        if (debut >= texte.size()) return false;
        std::size_t fin = texte.find('\n', debut);
        // A last line without a line end is accepted; debut then lies past the end, and the next
        // call returns false.
        if (fin == std::string::npos) fin = texte.size();
        ligne = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        debut = fin + 1;
        return true;
    };
    std::string ligne;
    ligneSuivante(ligne); // the format's name, not checked
    formule.clear();
    while (ligneSuivante(ligne))
        if (ligne == "[FORMEL]") {
            if (ligneSuivante(ligne)) formule = ligne;
            break;
        }
    return true;
}

bool EnregistreFichierFormule(const std::string& chemin, const FichierFormule& fichier, std::string& erreur) {
    const std::string texte = EcritFichierFormule(fichier);
    try {
        // The span points into texte, which must outlive the call.
        WriteFileAtomic(chemin, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
        return true;
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
}

bool ChargeFichierFormule(const std::string& chemin, std::string& formule, std::string& erreur) {
    try {
        const std::vector<std::uint8_t> octets = ReadFileBytes(chemin, kTailleMax);
        // The result is not needed: false means an empty file, which counts as a successful load.
        LitFormule(std::string(octets.begin(), octets.end()), formule);
        return true;
    } catch (const CException& e) {
        erreur = e.Message();
        return false;
    }
}
