/*
 * Carries out the file work behind a collection dialog: asking for a path, copying a template or
 * an existing collection to it, and remembering the file in use in the program's options under its
 * kind. The dialog passes a callback that lists a path, and the commands end by calling it.
 * Choisir opens first and remembers only what could be listed, while Nouvelle and EnregistrerSous
 * remember a file as soon as they have made it. The student-mode checks run before a file is asked
 * for or written.
 */
#include "gui/collections/FichiersCollection.h"

#include "core/collections/Collection.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/app/BaseDirectory.h"
#include "core/app/Options.h"
#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "gui/app/PageFrame.h"
#include "gui/ui/DialogRunner.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void montrerErreur(const std::string& texte) {
    ShowMessage("Erreur : " + texte, MessageKind::information);
}

} // namespace

CFichiersCollection::CFichiersCollection(QWidget* parent, int kind, const std::string& baseDirectory)
    : m_parent(parent), m_kind(kind), m_baseDirectory(baseDirectory) {
    if (m_baseDirectory.empty())
        if (const CPageApplication* app = CPageApplication::Get()) m_baseDirectory = app->GetBaseDirectory();
}

std::string CFichiersCollection::CheminMemorise() const {
    const std::string nom = GetOptionChemin(m_kind);
    return nom.empty() ? std::string() : GetBasesPath(m_baseDirectory, nom);
}

void CFichiersCollection::Memoriser(const std::string& chemin) const {
    const fs::path p(chemin);
    std::error_code ec;
    // Compares the folders as they are on disk, not as text, so another spelling of the same
    // folder still counts as "Bases". An error, such as a folder that does not exist, gives false
    // and the full path is stored.
    const bool dansBases = fs::equivalent(p.parent_path(), fs::path(GetBasesPath(m_baseDirectory, "")), ec);
    SetOptionChemin(m_kind, dansBases ? p.filename().string() : chemin);
}

bool CFichiersCollection::refuseEleve() const {
    const CollectionKind* kind = GetCollectionKind(m_kind);
    if (!kind || !kind->reserveProf || GetUserMode() != kModeEleve) return false;
    ShowMessage(kMessageCollectionReserveProf, MessageKind::warning);
    return true;
}

// A student may look into another file, but the class's file stays the one the teacher chose.
bool CFichiersCollection::memorisable() const {
    const CollectionKind* kind = GetCollectionKind(m_kind);
    return !(kind && kind->reserveProf && GetUserMode() == kModeEleve);
}

bool CFichiersCollection::Choisir(const Ouvrir& ouvrir) const {
    const QString chemin = GetOpenFileName(m_parent, QStringLiteral("Choisir une collection"),
                                           QString::fromStdString(GetBasesPath(m_baseDirectory, "")),
                                           QString::fromUtf8(kFiltreCollection));
    if (chemin.isEmpty()) return false;
    const std::string choisi = chemin.toStdString();
    // A refusal was already explained by the listing, so nothing more is said and the file
    // remembered before stays remembered.
    if (!ouvrir(choisi)) return false;
    if (memorisable()) Memoriser(choisi);
    return true;
}

std::string CFichiersCollection::demanderNouveauFichier() const {
    const CollectionKind* kind = GetCollectionKind(m_kind);
    const std::string proposition = kind && kind->modele ? kind->modele : "Collection_";
    const QString chemin = GetSaveFileName(m_parent, QStringLiteral("Nouvelle collection"),
                                           QString::fromStdString(GetBasesPath(m_baseDirectory, proposition)),
                                           QString::fromUtf8(kFiltreCollection));
    if (chemin.isEmpty()) return {};
    std::string resultat = chemin.toStdString();
    // A bare name gets the extension, so "Acides" becomes "Acides.mdb"; a name typed with an
    // extension of its own keeps it.
    if (fs::path(resultat).extension().empty()) resultat += ".mdb";
    return resultat;
}

bool CFichiersCollection::Nouvelle(const Ouvrir& ouvrir) const {
    if (refuseEleve()) return false;
    const std::string modeles = GetBasesPath(m_baseDirectory, "Modèles");
    std::string erreur;
    // A kind without a template is refused before any file name is asked.
    if (GetCollectionTemplateName(m_kind).empty()) {
        // Called with an empty destination for the text it leaves in erreur; the command is
        // refused whatever it returns.
        CopyCollectionTemplate(m_kind, modeles, {}, erreur);
        montrerErreur(erreur);
        return false;
    }
    const std::string destination = demanderNouveauFichier();
    if (destination.empty()) return false;
    if (!CopyCollectionTemplate(m_kind, modeles, destination, erreur)) {
        montrerErreur(erreur);
        return false;
    }
    Memoriser(destination);
    // The file exists by now, so the command reports success whatever the callback answers.
    ouvrir(destination);
    return true;
}

bool CFichiersCollection::EnregistrerSous(const std::string& courant, const Ouvrir& ouvrir) const {
    if (refuseEleve()) return false;
    const std::string destination = demanderNouveauFichier();
    if (destination.empty()) return false;
    if (!Copier(courant, destination)) return false;
    Memoriser(destination);
    ouvrir(destination);
    return true;
}

bool CFichiersCollection::Copier(const std::string& source, const std::string& destination) const {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing. A status that cannot be read is also refused, since only a definite "not found"
    // lets the copy go on.
    if (fs::symlink_status(destination, ec).type() != fs::file_type::not_found) {
        montrerErreur("Le fichier existe.");
        return false;
    }
    // copy_file without overwrite also fails when the file appears in between.
    if (fs::copy_file(source, destination, fs::copy_options::none, ec)) return true;
    montrerErreur(ec == std::errc::file_exists ? std::string("Le fichier existe.")
                                               : "Impossible de copier le fichier : " + ec.message());
    return false;
}
