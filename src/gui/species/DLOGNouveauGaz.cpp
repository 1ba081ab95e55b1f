/*
 * Builds the form for a new gas and works out its molar mass from the formula. Typing in the
 * formula field and clicking the button both end in OnCalculMasse, which rewrites the mass field.
 * The getters read the widgets directly, so no value is kept apart from them.
 */
#include "gui/species/DLOGNouveauGaz.h"

#include "core/species/FormulaHelpers.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDLOGNouveauGaz::CDLOGNouveauGaz(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Nouvelle espèce gazeuse"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* grille = new QGridLayout;
    grille->addWidget(CreerLibelle(this, 1055, QStringLiteral("Formule :")), 0, 0);
    m_formule = CreerChamp(this, 1524);
    grille->addWidget(m_formule, 0, 1);
    auto* calcul = CreerBouton(this, 1646, QStringLiteral("Masse moléculaire :"),
                               QStringLiteral("Calcul de la masse molaire du composé"));
    grille->addWidget(calcul, 1, 0);
    m_masse = CreerChamp(this, 1529);
    grille->addWidget(m_masse, 1, 1);
    grille->addWidget(CreerLibelle(this, 1056, QStringLiteral("g/mol")), 1, 2);
    m_acide = new QCheckBox(QStringLiteral("Le gaz a des propriétés acides"), this);
    m_acide->setObjectName(QStringLiteral("1588"));
    grille->addWidget(m_acide, 2, 0, 1, 3);
    contenu->addLayout(grille);
    AddHelpButton();
    AddOkButton()->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    AddCancelButton()->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));
    // textEdited fires for typing only: a formula set by code through GetChampFormule leaves the
    // mass as it is until the user edits the text or clicks the button.
    connect(m_formule, &QLineEdit::textEdited, this, &CDLOGNouveauGaz::OnCalculMasse);
    connect(calcul, &QPushButton::clicked, this, &CDLOGNouveauGaz::OnCalculMasse);
    resize(380, 160);
}

void CDLOGNouveauGaz::OnCalculMasse() {
    m_masse->setText(Q(FormatNombreFixe(CalculMasseMolaire(S(m_formule->text())), 1)));
}

QString CDLOGNouveauGaz::GetFormule() const {
    return m_formule->text();
}

// Gives the text of the field, so the caller gets the figure as formatted by OnCalculMasse, not
// the full result of the calculation.
QString CDLOGNouveauGaz::GetMasse() const {
    return m_masse->text();
}

bool CDLOGNouveauGaz::IsAcide() const {
    return m_acide->isChecked();
}
