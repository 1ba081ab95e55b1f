#pragma once

#include <functional>
#include <string>

class QWidget;

// The file commands that every collection dialog offers for its kind: choose a file, make a new one from
// the kind's template, save the current one under another name, and remember the file in use.
// A copy never overwrites: an existing target is refused with the "Erreur" box and left untouched.
// In student mode the teacher kinds refuse new files and copies, and a chosen file is used but not
// remembered.
class CFichiersCollection {
public:
    // Makes a path the dialog's current collection; false when it cannot be listed (the listing said why).
    using Ouvrir = std::function<bool(const std::string& chemin)>;

    // baseDirectory: the folder holding "Bases"; empty takes the running application's.
    CFichiersCollection(QWidget* parent, int kind, const std::string& baseDirectory = {});

    const std::string& GetBaseDirectory() const { return m_baseDirectory; }
    // The remembered file of the kind as a full path; empty when none is remembered.
    std::string CheminMemorise() const;
    // A file of "Bases" is remembered by its name, any other by its full path.
    void Memoriser(const std::string& chemin) const;

    // "Choisir une collection...": true when a file was chosen and opened.
    bool Choisir(const Ouvrir& ouvrir) const;
    // "Nouvelle collection...": the template copied to a new file, remembered, then opened.
    bool Nouvelle(const Ouvrir& ouvrir) const;
    // "Enregistrer sous...": the current file copied to a new one, remembered, then opened.
    bool EnregistrerSous(const std::string& courant, const Ouvrir& ouvrir) const;
    // False, with the "Erreur" box, when the copy fails or the destination exists.
    bool Copier(const std::string& source, const std::string& destination) const;

private:
    bool refuseEleve() const;
    bool memorisable() const;
    std::string demanderNouveauFichier() const;

    QWidget* m_parent;
    int m_kind;
    std::string m_baseDirectory;
};

inline constexpr const char* kFiltreCollection = "Fichier collection (*.mdb)";
inline constexpr const char* kMessageCollectionReserveProf =
    "Les collections ne peuvent être modifiées qu'en mode professeur : l'opération est refusée.";
