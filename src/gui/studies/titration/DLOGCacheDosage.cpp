#include "gui/studies/titration/DLOGCacheDosage.h"

#include "gui/species/SpeciesDialogUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGCacheDosage::CDLOGCacheDosage(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Données à cacher en mode élève"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_caseConstantes = new QCheckBox(QStringLiteral("Constante(s) d'équilibre cachée(s) en mode élève"), this);
    m_caseConstantes->setObjectName(QStringLiteral("1090"));
    m_caseConcentrations =
        new QCheckBox(QStringLiteral("Concentration(s) des espèces cachée(s) en mode élève"), this);
    m_caseConcentrations->setObjectName(QStringLiteral("1215"));
    auto* note = new QLabel(QStringLiteral("(Pour cacher certaines concentrations uniquement, faîtes un click droit "
                                           "sur l'espèce souhaitée et utilisez la boite de dialogue)"),
                            this);
    note->setWordWrap(true);
    contenu->addWidget(m_caseConstantes);
    contenu->addWidget(m_caseConcentrations);
    contenu->addWidget(note);
    contenu->addStretch(1);

    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));
    connect(revenir, &QPushButton::clicked, this, &CDLOGCacheDosage::OnRevenir);
    resize(420, 190);
}

void CDLOGCacheDosage::SetSimulation(const CDosage& dosage) {
    m_dosage = dosage;
    m_dosageInitial = dosage;
    OnRevenir();
}

void CDLOGCacheDosage::GetSimulation(CDosage& dosage) const {
    dosage = m_dosage;
}

void CDLOGCacheDosage::OnRevenir() {
    m_dosage = m_dosageInitial;
    m_constantesCachees = m_dosage.TestCache1() ? 1 : 0;
    m_concentrationsCachees = m_dosage.TestCache2() ? 1 : 0;
    m_caseConstantes->setChecked(m_constantesCachees != 0);
    m_caseConcentrations->setChecked(m_concentrationsCachees != 0);
    const bool prof = !IsModeEleve();
    m_caseConstantes->setEnabled(prof);
    m_caseConcentrations->setEnabled(prof);
}

void CDLOGCacheDosage::accept() {
    if (!IsModeEleve()) {
        m_constantesCachees = m_caseConstantes->isChecked() ? 1 : 0;
        m_concentrationsCachees = m_caseConcentrations->isChecked() ? 1 : 0;
        // Flag B first: it rebuilds the code from flag A's test, which the second setter then replaces.
        m_dosage.SetConcentrationsCache(m_concentrationsCachees != 0);
        m_dosage.SetCache1(m_constantesCachees != 0);
    }
    CADDialog::accept();
}
