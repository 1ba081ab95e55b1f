#include "gui/studies/solutions/DLOGCaracteristiquesPile.h"

#include "core/simulation/Simulation.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/solutions/DLOGCacheCinRedox.h"
#include "gui/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGCaracteristiquesPile::CDLOGCaracteristiquesPile(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypePile, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    m_nom = CreerChamp(this, 1683);
    m_nom->setMinimumWidth(300);
    // The name is all there is to type: the keys go to it from the start, so that a space typed in the
    // name is not a press of the button that has the focus.
    m_nom->setFocus();
    haut->addWidget(m_nom, 1);
    contenu->addLayout(haut);
    auto* boutons = new QHBoxLayout;
    for (int id : {kNouvelle, kMessage, kCollection, kCache})
        boutons->addWidget(BoutonDe(id));
    boutons->addStretch(1);
    contenu->addLayout(boutons);
    contenu->addStretch(1);
    // A cell has no species to pick.
    BoutonDe(kBaseDonnees)->setVisible(false);
    resize(560, 180);
}

void CDLOGCaracteristiquesPile::SetPile(const CPile& pile) {
    m_pile = pile;
    m_initiale = pile;
    OnRevenir();
}

void CDLOGCaracteristiquesPile::SimulationVersControles() {
    m_nom->setText(Q(m_pile.GetNom()));
}

bool CDLOGCaracteristiquesPile::ControlesVersSimulation() {
    m_pile.SetNom(S(m_nom->text()));
    m_pile.SetDefini(1);
    return true;
}

bool CDLOGCaracteristiquesPile::EditerCache() {
    CDLOGCachePile dlg(this);
    dlg.SetCache(IsModeEleve(), Simulation().GetCache());
    return ExecDialog(dlg) == QDialog::Accepted;
}
