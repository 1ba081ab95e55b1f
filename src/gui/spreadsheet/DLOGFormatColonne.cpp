/*
 * Lets the user choose a column's alignment and number format, starting from the values given by
 * SetFormat. The current pair and the initial pair are kept apart: "Revenir" copies the initial
 * one back into the current one and the controls, and accepting reads the controls into the
 * current one. SetFormat has to come before the dialog is shown, and GetFormat after it is
 * accepted.
 */
#include "gui/spreadsheet/DLOGFormatColonne.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGFormatColonne::CDLOGFormatColonne(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Format de la colonne du tableur"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* groupe = new QGroupBox(QStringLiteral("Alignement :"), this);
    auto* ligne = new QHBoxLayout(groupe);
    m_alignements = new QButtonGroup(this);
    const char* const textes[] = {"Gauche", "Centre", "Droite"};
    for (int i = 0; i < 3; ++i) {
        auto* bouton = new QPushButton(QString::fromUtf8(textes[i]), groupe);
        bouton->setCheckable(true);
        bouton->setObjectName(QString::number(1231 + i));
        // The button's id in the group is the alignment value itself: 0 for "Gauche", 1 for
        // "Centre", 2 for "Droite".
        m_alignements->addButton(bouton, i);
        ligne->addWidget(bouton);
    }
    contenu->addWidget(groupe);
    auto* format = new QHBoxLayout;
    format->addWidget(new QLabel(QStringLiteral("Format :"), this));
    m_formats = new QComboBox(this);
    m_formats->setObjectName(QStringLiteral("1234"));
    m_formats->setEditable(true);
    m_formats->addItems({QStringLiteral("Automatique"), QStringLiteral("0"), QStringLiteral("0.0"),
                         QStringLiteral("0.00"), QStringLiteral("0.###")});
    format->addWidget(m_formats, 1);
    contenu->addLayout(format);
    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), this);
    revenir->setObjectName(QStringLiteral("3032"));
    StyleButton(revenir, QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    connect(revenir, &QPushButton::clicked, this, &CDLOGFormatColonne::OnRevenir);
    AddOkButton();
    AddCancelButton();
    // Until SetFormat is called, this checks "Gauche" (0) and empties the format, in place of the
    // first entry of the list.
    OnRevenir();
}

void CDLOGFormatColonne::SetFormat(int alignement, const std::string& format) {
    m_alignementInitial = alignement;
    m_formatInitial = format;
    OnRevenir();
}

void CDLOGFormatColonne::GetFormat(int& alignement, std::string& format) const {
    alignement = m_alignement;
    format = m_format;
}

void CDLOGFormatColonne::OnRevenir() {
    m_alignement = m_alignementInitial;
    m_format = m_formatInitial;
    // An alignment other than 0, 1 or 2 has no button: the one checked before then stays checked.
    if (QAbstractButton* b = m_alignements->button(m_alignement)) b->setChecked(true);
    m_formats->setEditText(QString::fromStdString(m_format));
}

void CDLOGFormatColonne::accept() {
    // The choices reach the members only here, so after a cancel GetFormat still gives the values
    // the dialog started from.
    m_alignement = m_alignements->checkedId();
    m_format = m_formats->currentText().toStdString();
    CADDialog::accept();
}
