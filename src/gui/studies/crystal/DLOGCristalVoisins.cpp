/*
 * Two modal dialogs about a crystal's atoms, and the object through which other code opens them.
 * The neighbour dialog keeps a working copy of the crystal and an untouched one: SetCristal stores
 * both, Revenir fills the table from them, and the table holds the user's edits until accept
 * copies them back. SetCristal and Revenir therefore have to run, in that order, before the dialog
 * is shown. The distance dialog only displays values its caller has worked out.
 */
#include "gui/studies/crystal/DLOGCristalVoisins.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/crystal/TableCristal.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGCristalVoisins::CDLOGCristalVoisins(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Options d'affichage du cristal"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_table = new CTableCristal(CTableCristal::kModeVoisins, this);
    m_table->setMinimumSize(560, 360);
    contenu->addWidget(m_table, 1);
    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QStringLiteral("3032"));
    StyleButton(revenir, QStringLiteral("Revenir aux données initiales"));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QStringLiteral("Fermer le dialogue et revenir aux données initiales"));
    AddOkButton()->setToolTip(QStringLiteral("Fermer cette boite de dialogue"));
    connect(revenir, &QPushButton::clicked, this, [this] {
        // A failed rebuild has already shown its message, so the dialog closes as cancelled and
        // AfficheVoisins leaves the caller's atoms alone.
        if (!Revenir()) reject();
    });
}

void CDLOGCristalVoisins::SetCristal(const CCristal& cristal, const std::string& titre, int choisi) {
    m_cristal = cristal;
    m_initial = cristal;
    m_choisi = choisi;
    setWindowTitle(QString::fromStdString(titre));
}

// Reads the table rather than m_cristal, so edits show up here even before accept has run.
const matrice& CDLOGCristalVoisins::GetAtomes() const {
    return m_table->GetAtomes();
}

bool CDLOGCristalVoisins::Revenir() {
    m_cristal = m_initial;
    const int n = m_cristal.GetNbAtomes();
    // One distance per atom, stored at the atom's own index; the chosen atom is in the list too,
    // measured against itself.
    std::vector<double> distances(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        distances[static_cast<std::size_t>(i)] = m_cristal.GetDistance(m_choisi, i);
    if (m_table->SetVoisins(m_cristal.GetEtiquettesAtomes(), m_cristal.GetAtomes(), distances, m_choisi)) return true;
    ShowMessage("Désolé mais des problèmes apparaissent dans la construction de la table des distances",
                MessageKind::warning);
    return false;
}

void CDLOGCristalVoisins::accept() {
    m_cristal.GetAtomes() = m_table->GetAtomes();
    CADDialog::accept();
}

CDLOGDistanceAtomes::CDLOGDistanceAtomes(const DistanceAtomes& d, QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Distance entre les atomes sélectionnés"));
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* g = new QGridLayout;
    int ligne = 0;
    // Adds a row of label, value and unit; the id becomes the value label's object name, which is
    // how Texte finds it again.
    const auto ajoute = [&](const char* libelle, int id, const std::string& texte, const char* unite) {
        g->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
        auto* valeur = new QLabel(QString::fromStdString(texte), this);
        valeur->setObjectName(QString::number(id));
        valeur->setFrameShape(QFrame::StyledPanel);
        valeur->setMinimumWidth(80);
        g->addWidget(valeur, ligne, 1);
        g->addWidget(new QLabel(QString::fromUtf8(unite), this), ligne, 2);
        ++ligne;
    };
    ajoute("Distance entre :", 1303, d.atome1, "");
    ajoute("et :", 1304, d.atome2, "");
    ajoute("", 1305, d.distance, "pm");
    const char* sommes[4] = {"- la somme des rayons atomiques vaut :", "- la somme des rayons covalents vaut :",
                             "- la somme des rayons ioniques vaut :",
                             "- la somme des rayons de Van der Waals vaut :"};
    // The sums take ids 1306 to 1309 in the order of their labels. A sum of exactly 0.0 appears as
    // dashes instead of a number.
    for (int i = 0; i < 4; ++i)
        ajoute(sommes[i], 1306 + i, d.sommes[i] == 0.0 ? std::string("---") : FormatNombreFixe1(d.sommes[i]), "pm");
    contenu->addLayout(g);
    AddOkButton(QStringLiteral("Fermer"))->setToolTip(QStringLiteral("Fermer la fenêtre"));
}

QString CDLOGDistanceAtomes::Texte(int id) const {
    const auto* l = findChild<QLabel*>(QString::number(id));
    return l ? l->text() : QString();
}

void CDialoguesCristalGui::AfficheDistance(const DistanceAtomes& distance) {
    CDLOGDistanceAtomes dlg(distance, QApplication::activeWindow());
    ExecDialog(dlg);
}

bool CDialoguesCristalGui::AfficheVoisins(const CCristal& cristal, const std::string& titre, int ligne,
                                          matrice& atomes) {
    CDLOGCristalVoisins dlg(QApplication::activeWindow());
    dlg.SetCristal(cristal, titre, ligne);
    // The table has to be filled before the dialog opens, and a failure here means it is not
    // opened. The caller's matrix is written only after an accepted dialog, so a cancel leaves it
    // as it was.
    if (!dlg.Revenir()) return false;
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    atomes = dlg.GetAtomes();
    return true;
}

void InstallerDialoguesCristal() {
    // Being static, the object outlives this call, so the registered pointer stays valid while the
    // program runs.
    static CDialoguesCristalGui dialogues;
    SetDialoguesCristal(&dialogues);
}
