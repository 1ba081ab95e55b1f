/*
 * Builds a two-box dialog that edits the hiding flags of a titration on a private copy.
 * SetSimulation stores the study twice, once to edit and once to go back to. Revenir reads the
 * boxes from the flags, Appliquer writes the flags from the boxes, and GetSimulation hands the
 * edited copy out.
 */
#include "gui/studies/titration/DLOGCacheDosage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CDLOGCacheDosage::CDLOGCacheDosage(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypeDosage, parent) {
    m_caseConstantes = new QCheckBox(QStringLiteral("Constante(s) d'équilibre cachée(s) en mode élève"), this);
    m_caseConstantes->setObjectName(QStringLiteral("1090"));
    m_caseConcentrations =
        new QCheckBox(QStringLiteral("Concentration(s) des espèces cachée(s) en mode élève"), this);
    m_caseConcentrations->setObjectName(QStringLiteral("1215"));
    auto* note = new QLabel(QStringLiteral("(Pour cacher certaines concentrations uniquement, faîtes un click droit "
                                           "sur l'espèce souhaitée et utilisez la boite de dialogue)"),
                            this);
    note->setWordWrap(true);
    GetContenu()->addWidget(m_caseConstantes);
    GetContenu()->addWidget(m_caseConcentrations);
    GetContenu()->addWidget(note);
    GetContenu()->addStretch(1);
    AjouterOption(m_caseConstantes);
    AjouterOption(m_caseConcentrations);
    resize(420, 190);
}

void CDLOGCacheDosage::SetSimulation(const CDosage& dosage) {
    m_dosage = dosage;
    m_dosageInitial = dosage;
    OnRevenir();
}

// Gives out the working copy as it stands: ticks made since the last Appliquer are not in it.
void CDLOGCacheDosage::GetSimulation(CDosage& dosage) const {
    dosage = m_dosage;
}

// Restores the whole study first and then reads the flags from it, so flags set by an earlier
// Appliquer are dropped too.
void CDLOGCacheDosage::Revenir() {
    m_dosage = m_dosageInitial;
    m_caseConstantes->setChecked(m_dosage.TestCache1());
    m_caseConcentrations->setChecked(m_dosage.TestCache2());
}

void CDLOGCacheDosage::Appliquer() {
    // Flag B first: it rebuilds the code from flag A's test, which the second setter then replaces.
    m_dosage.SetConcentrationsCache(m_caseConcentrations->isChecked());
    m_dosage.SetCache1(m_caseConstantes->isChecked());
}
