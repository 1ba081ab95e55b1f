#include "gui/ui/DLOGOptPrecision.h"

#include "core/app/Options.h"
#include "core/platform/Message.h"
#include "gui/ui/Help.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

CDLOGOptPrecision::CDLOGOptPrecision(const Textes& textes, QWidget* parent)
    : CADDialog(textes.templateId, parent), m_codeEtude(textes.codeEtude), m_helpContext(textes.helpContext),
      m_sliderHelpContext(textes.sliderHelpContext) {
    setWindowTitle(QString::fromUtf8(textes.caption));
    SetHelpContext(m_helpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    content->addWidget(new QLabel(QString::fromUtf8(textes.label), this));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QString::number(kSliderId));
    m_slider->setRange(1, 10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setPageStep(1);
    content->addWidget(m_slider);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Faible"), this));
    labels->addStretch(1);
    labels->addWidget(new QLabel(QStringLiteral("Moyenne"), this));
    labels->addStretch(1);
    labels->addWidget(new QLabel(QStringLiteral("Forte"), this));
    content->addLayout(labels);
    content->addStretch(1);

    AddHelpButton();
    m_boutonDefaut = new QToolButton(GetBand());
    m_boutonDefaut->setObjectName(QStringLiteral("3031"));
    m_boutonDefaut->setText(QStringLiteral("Valeurs par défaut"));
    m_boutonDefaut->setPopupMode(QToolButton::InstantPopup);
    StyleButton(m_boutonDefaut, QStringLiteral("Revenir aux données par défaut, ou définir les données en cours "
                                               "comme données par défaut."));
    m_menu = new QMenu(QStringLiteral("Bouton défaut"), m_boutonDefaut);
    m_menu->addAction(QStringLiteral("Utiliser les valeurs par défaut"))->setData(kMenuUtiliserDefaut);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Définir comme valeur par défaut"))->setData(kMenuDefinirDefaut);
    m_menu->addAction(QStringLiteral("Revenir aux valeurs d'origine"))->setData(kMenuRevenirOrigine);
    m_boutonDefaut->setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) { OnMenuDefaut(action->data().toInt()); });
    GetBandLayout()->addWidget(m_boutonDefaut);
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QStringLiteral("3032"));
    StyleButton(revenir, QString::fromUtf8(kTipRevenir));
    revenir->setAutoDefault(false);
    connect(revenir, &QPushButton::clicked, this, &CDLOGOptPrecision::OnRevenir);
    GetBandLayout()->addWidget(revenir);
    AddOkButton();
    AddCancelButton();
    connect(m_slider, &QSlider::sliderReleased, this, &CDLOGOptPrecision::ReadControls);
    resize(480, 170);
}

void CDLOGOptPrecision::SetPrecision(int value) {
    // A stored or given precision outside the slider's range is brought into it.
    m_precision = m_origine = std::clamp(value, 1, 10);
    ShowMembers();
}

void CDLOGOptPrecision::ReadControls() {
    m_precision = m_slider->value();
}

void CDLOGOptPrecision::ShowMembers() {
    m_slider->setValue(std::clamp(m_precision, 1, 10));
}

void CDLOGOptPrecision::OnRevenir() {
    m_precision = m_origine;
    ShowMembers();
}

void CDLOGOptPrecision::OnMenuDefaut(int item) {
    ReadControls();
    bool ok = true;
    switch (item) {
    case kMenuUtiliserDefaut:
        m_precision = std::clamp(GetOptionPrecision(m_codeEtude, kProfilDefaut), 1, 10);
        break;
    case kMenuDefinirDefaut:
        ok = SetOptionPrecision(m_codeEtude, static_cast<std::int16_t>(m_precision), kProfilDefaut);
        break;
    case kMenuRevenirOrigine:
        ok = SetOptionPrecision(m_codeEtude, kPrecisionParDefaut, kProfilDefaut);
        m_precision = kPrecisionParDefaut;
        break;
    default:
        return;
    }
    if (!ok)
        ShowMessage("Impossible d'enregistrer la précision par défaut dans la base des options.", MessageKind::error);
    ShowMembers();
}

void CDLOGOptPrecision::accept() {
    ReadControls();
    CADDialog::accept();
}

void CDLOGOptPrecision::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && focusWidget() == m_slider) {
        ShowHelp(m_sliderHelpContext);
        event->accept();
        return;
    }
    CADDialog::keyPressEvent(event);
}

CDLOGOptCinetique::CDLOGOptCinetique(QWidget* parent)
    : CDLOGOptPrecision({356, "Options de calcul en cinétique", "Précision souhaitée pour les calculs en cinétique :",
                         20, kHelpContext, kSliderHelpContext},
                        parent) {}

CDLOGOptDosage::CDLOGOptDosage(QWidget* parent)
    : CDLOGOptPrecision({430, "Options de calcul pour les dosages", "Précision souhaitée pour les calculs :", 10,
                         kHelpContext, kSliderHelpContext},
                        parent) {}
