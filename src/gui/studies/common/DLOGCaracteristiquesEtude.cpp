/*
 * Drives a study's set-up dialog as a cycle between its controls and a working copy. Going back,
 * starting anew or using the collection changes the copy, keeps a clone of it as the source of
 * hidden values, then writes the controls from it. Accepting goes the other way: the controls are
 * read into the copy and, in student mode, the hidden values are put back from the clone. The
 * study supplies these steps through virtual hooks.
 */
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/ui/DLOGMessageSimulation.h"
#include "gui/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGCaracteristiquesEtude::CDLOGCaracteristiquesEtude(int templateId, int codeEtude, QWidget* parent)
    : CADDialog(templateId, parent), m_codeEtude(codeEtude) {
    SetHelpContext(codeEtude * 1000 + 100);
    m_contenu = CreateLayoutWithBand();

    auto* nouvelle = CreerBouton(this, kNouvelle, QStringLiteral("Nouvelle simulation"),
                                 QStringLiteral("Effacer tout pour créer une nouvelle simulation"));
    auto* message = CreerBouton(this, kMessage, QStringLiteral("Informations..."),
                                QStringLiteral("Informations sur la simulation"));
    auto* base = CreerBouton(this, kBaseDonnees, QStringLiteral("Base de données..."),
                             QStringLiteral("Accés à la base de données de chimie des solutions"));
    auto* collection = CreerBouton(this, kCollection, QStringLiteral("Collection..."),
                                   QStringLiteral("Transfert d'une simulation vers ou depuis la collection "
                                                  "correspondante"));
    // A study without a collection keeps the button in its place, greyed.
    collection->setEnabled(CollectionDisponible(codeEtude));
    auto* cache = CreerBouton(this, kCache, QStringLiteral("Données cachées..."),
                              QStringLiteral("Données cachées en mode élève"));

    AddHelpButton();
    auto* revenir =
        CreerBouton(GetBand(), kRevenir, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));

    connect(nouvelle, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnNouvelleSimulation);
    connect(message, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnMessage);
    connect(base, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnBaseDeDonnees);
    connect(collection, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnCollection);
    connect(cache, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnCache);
    connect(revenir, &QPushButton::clicked, this, &CDLOGCaracteristiquesEtude::OnRevenir);
}

// The ID in decimal serves as object name, so 1080 is sought as "1080"; the result is null when no
// push button bears it.
QPushButton* CDLOGCaracteristiquesEtude::BoutonDe(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

// The row goes below whatever GetContenu already holds, so a study must call this first to have
// the name on top. The constructor made both buttons without placing them.
QLineEdit* CDLOGCaracteristiquesEtude::AjouterLigneNom() {
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    QLineEdit* nom = CreerChamp(this, 1683);
    haut->addWidget(nom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    GetContenu()->addLayout(haut);
    return nom;
}

void CDLOGCaracteristiquesEtude::EcrireControles() {
    SimulationVersControles();
    AfficherAlerteSimulation(Simulation(), this);
}

void CDLOGCaracteristiquesEtude::accept() {
    if (!ControlesVersSimulation()) return;
    // This must follow the reading of the controls, which may have overwritten hidden values in
    // the working copy. Before the first OnRevenir, new simulation or accepted collection there is
    // no clone, and the step is skipped.
    if (IsModeEleve() && m_source) GarderDonneesCachees(*m_source);
    CADDialog::accept();
}

// A separate clone is needed because later readings of the controls change the working copy.
void CDLOGCaracteristiquesEtude::retenirSource() {
    m_source = Simulation().Clone();
}

void CDLOGCaracteristiquesEtude::OnRevenir() {
    RestaurerInitiale();
    retenirSource();
    EcrireControles();
    ApresRevenir();
}

void CDLOGCaracteristiquesEtude::OnNouvelleSimulation() {
    Simulation().Reset();
    // Keeping the former clone would bring the old study's hidden values back into the empty one
    // on accept.
    retenirSource();
    EcrireControles();
    ApresNouvelle();
}

void CDLOGCaracteristiquesEtude::OnMessage() {
    EditerMessagesSimulation(Simulation(), this);
}

void CDLOGCaracteristiquesEtude::OnCache() {
    if (IsModeEleve()) {
        ShowMessage(kMessageCacheReserveProf, MessageKind::warning);
        return;
    }
    EditerCache();
}

// The buttons-only dialog leaves the code as it is, so nothing is read back from it and the result
// just tells how it was closed.
bool CDLOGCaracteristiquesEtude::EditerCache() {
    CDLOGCacheBoutons dlg(m_codeEtude, this);
    dlg.SetCache(IsModeEleve(), Simulation().GetCache());
    return ExecDialog(dlg) == QDialog::Accepted;
}

void CDLOGCaracteristiquesEtude::OnCollection() {
    if (!ControlesAvantCollection()) return;
    // Leaving here keeps the former clone, which still matches the study the hidden values came
    // from.
    if (!ExecDialogueCollection(this, m_codeEtude, Simulation())) return;
    retenirSource();
    EcrireControles();
}

void CDLOGCaracteristiquesEtude::OnBaseDeDonnees() {
    CDLOGDataBaseCompose dlg(this);
    ExecDialog(dlg);
}
