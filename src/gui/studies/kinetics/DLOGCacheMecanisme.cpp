/*
 * Two dialogs of check boxes that choose what is hidden in student mode, one for a mechanism and
 * one for a kinetics study. SetSimulation keeps two copies of the study, a working one and an
 * initial one, then calls OnRevenir. Revenir reloads the working copy and the boxes from the
 * initial one, while Appliquer writes the boxes into the working copy, which GetSimulation hands
 * out.
 */
#include "gui/studies/kinetics/DLOGCacheMecanisme.h"

#include "core/app/TypesEtude.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
// The numeric id becomes the object name, so a box can be found by its number. The parent owns the
// box.
QCheckBox* caseCache(QWidget* parent, int id, const char* texte) {
    auto* c = new QCheckBox(QString::fromUtf8(texte), parent);
    c->setObjectName(QString::number(id));
    return c;
}
} // namespace

CDLOGCacheMecanisme::CDLOGCacheMecanisme(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypeMecanisme, parent) {
    m_caseMecanisme = caseCache(this, 1167, "Mécanisme caché en mode élève");
    m_caseConstantes = caseCache(this, 1090, "Constante(s) de vitesse cachée(s) en mode élève");
    GetContenu()->addWidget(m_caseMecanisme);
    GetContenu()->addWidget(m_caseConstantes);
    GetContenu()->addStretch(1);
    AjouterOption(m_caseMecanisme);
    AjouterOption(m_caseConstantes);
    resize(420, 150);
}

void CDLOGCacheMecanisme::SetSimulation(const CMecanisme& mecanisme) {
    m_mecanisme = mecanisme;
    m_mecanismeInitial = mecanisme;
    OnRevenir();
}

void CDLOGCacheMecanisme::Revenir() {
    m_mecanisme = m_mecanismeInitial;
    m_caseMecanisme->setChecked(m_mecanisme.TestCache1());
    m_caseConstantes->setChecked(m_mecanisme.TestCache2());
}

// The initial copy is left alone, so Revenir can still go back to the loaded flags after this.
void CDLOGCacheMecanisme::Appliquer() {
    m_mecanisme.SetCache1(m_caseMecanisme->isChecked());
    m_mecanisme.SetCache2(m_caseConstantes->isChecked());
}

CDLOGCacheCinetique::CDLOGCacheCinetique(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypeCinetique, parent) {
    m_caseLoi = caseCache(this, 1089, "Loi de vitesse cachée en mode élève");
    m_caseConstantes = caseCache(this, 1090, "Constante(s) de vitesse cachée(s) en mode élève");
    m_caseEnergies = caseCache(this, 1091, "Energie(s) d'activation cachée(s) en mode élève");
    GetContenu()->addWidget(m_caseLoi);
    GetContenu()->addWidget(m_caseConstantes);
    GetContenu()->addWidget(m_caseEnergies);
    GetContenu()->addStretch(1);
    AjouterOption(m_caseLoi);
    AjouterOption(m_caseConstantes);
    AjouterOption(m_caseEnergies);
    resize(420, 190);
}

void CDLOGCacheCinetique::SetSimulation(const CCinetiqueReaction& reaction) {
    m_reaction = reaction;
    m_reactionInitiale = reaction;
    OnRevenir();
}

void CDLOGCacheCinetique::Revenir() {
    m_reaction = m_reactionInitiale;
    m_caseLoi->setChecked(m_reaction.IsCache3Bit0());
    m_caseConstantes->setChecked(m_reaction.IsCache3Bit1());
    m_caseEnergies->setChecked(m_reaction.IsCache3Bit2());
    // The box is hidden when the study has no activation energy, but Appliquer still reads it;
    // that is why its state is loaded from the study in either case.
    m_caseEnergies->setVisible(m_reaction.HasEnergieActivation());
}

void CDLOGCacheCinetique::Appliquer() {
    m_reaction.SetLoiVitesseCache(m_caseLoi->isChecked());
    m_reaction.SetConstantesVitesseCache(m_caseConstantes->isChecked());
    m_reaction.SetEnergiesActivationCache(m_caseEnergies->isChecked());
}
