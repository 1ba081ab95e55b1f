/*
 * Runs the dialogs that set which data a study hides from students. The base makes the buttons,
 * calls the study's Revenir to load its working copy and Appliquer to store the options. The
 * buttons-only class has no options and hands its code back unchanged.
 */
#include "gui/studies/common/DLOGCacheEtude.h"

#include "core/platform/Message.h"
#include "gui/species/SpeciesDialogUi.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGCacheEtude::CDLOGCacheEtude(int templateId, int codeEtude, QWidget* parent)
    : CADDialog(templateId, parent), m_codeEtude(codeEtude) {
    setWindowTitle(QStringLiteral("Données à cacher en mode élève"));
    SetHelpContext(codeEtude * 1000 + 400);
    m_contenu = CreateLayoutWithBand();
    AddHelpButton();
    auto* revenir =
        CreerBouton(GetBand(), kRevenirId, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));
    connect(revenir, &QPushButton::clicked, this, &CDLOGCacheEtude::OnRevenir);
}

void CDLOGCacheEtude::AjouterOption(QAbstractButton* option) {
    m_options.push_back(option);
    option->setEnabled(!IsModeEleve());
}

void CDLOGCacheEtude::OnRevenir() {
    // The study's part runs first and the enabled states come after, so the mode has the last word
    // whatever Revenir did to the options.
    Revenir();
    const bool prof = !IsModeEleve();
    for (QAbstractButton* option : m_options)
        option->setEnabled(prof);
}

void CDLOGCacheEtude::accept() {
    // A student's "Valider" changes nothing of what the teacher chose.
    if (!IsModeEleve()) Appliquer();
    CADDialog::accept();
}

int CDLOGCacheBoutons::TemplateOf(int codeEtude) {
    switch (codeEtude) {
    case 30:
        return 410;
    case 31:
        return 411;
    case 12:
        return 414;
    case 40:
        return 416;
    case 13:
        return 417;
    case 50:
        return 418;
    default:
        return 408;
    }
}

CDLOGCacheBoutons::CDLOGCacheBoutons(int codeEtude, QWidget* parent)
    : CDLOGCacheEtude(TemplateOf(codeEtude), codeEtude, parent) {
    GetContenu()->addStretch(1);
    resize(420, 150);
}

void CDLOGCacheBoutons::SetCache(bool modeEleve, int code) {
    // The initial code must be stored before OnRevenir, which copies it into the working code that
    // GetCode returns.
    m_codeInitial = code;
    m_modeProf = !modeEleve;
    OnRevenir();
}
