/*
 * Asks for the name and symbol of a new redox system and lets the user pick its reference species
 * from a grid spread over tabs. The species lists are read from the database once, in the
 * constructor; after that a tab change only selects which list fills the grid. A click turns the
 * grid row into a species id, and ActualiserOk opens the OK button once that id and both texts are
 * present. OnRevenir puts everything back to the starting state and also serves as the first fill.
 */
#include "gui/species/DLOGNouveauSystemeRedox.h"

#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

CDLOGNouveauSystemeRedox::CDLOGNouveauSystemeRedox(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Nouveau système rédox"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* champs = new QGridLayout;
    champs->addWidget(CreerLibelle(this, 1055, QStringLiteral("Nom du système rédox (ex : Fer) : ")), 0, 0);
    m_nom = CreerChamp(this, 1683);
    champs->addWidget(m_nom, 0, 1);
    champs->addWidget(CreerLibelle(this, 1056, QStringLiteral("Symbole du système rédox (ex Fe) :")), 1, 0);
    m_symbole = CreerChamp(this, 1684);
    champs->addWidget(m_symbole, 1, 1);
    champs->addWidget(CreerLibelle(this, 1057, QStringLiteral("Espèce de référence (ex Fe) :")), 2, 0);
    m_reference = CreerChamp(this, 1685, true);
    champs->addWidget(m_reference, 2, 1);
    contenu->addLayout(champs);
    auto* aide = new QLabel(QStringLiteral("Choisir cette espèce dans la table des espèces en sélectionnant, si possible, "
                                           "une espèce au degré d'oxydation nul."),
                            this);
    aide->setWordWrap(true);
    contenu->addWidget(aide);
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1518"));
    for (const char* titre : kOngletsEspeces)
        m_onglets->addTab(QString::fromUtf8(titre));
    contenu->addWidget(m_onglets);
    m_grille = CreerGrille(this, 0);
    contenu->addWidget(m_grille, 1);
    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    m_ok = AddOkButton(QStringLiteral("Choisir l'espèce sélectionnée"));
    m_ok->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    AddCancelButton()->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));

    const CSorvekDataBase* base = GetSorvekDataBase();
    // One list per tab, with the tab number as index, so tab numbers must stay within 0 to 3.
    // Without a database the lists stay empty and no reference can be chosen.
    for (int onglet = 0; onglet < 4; ++onglet)
        if (base)
            m_listes[static_cast<std::size_t>(onglet)] =
                base->GetEspeceListe()->GetByNature(GetNatureOngletEspeces(onglet), false);
    // Connected after the tabs are added: the first addTab emits currentChanged, which would reach
    // OnOnglet before the grid exists.
    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGNouveauSystemeRedox::OnOnglet);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    connect(revenir, &QPushButton::clicked, this, &CDLOGNouveauSystemeRedox::OnRevenir);
    connect(m_nom, &QLineEdit::textChanged, this, &CDLOGNouveauSystemeRedox::ActualiserOk);
    connect(m_symbole, &QLineEdit::textChanged, this, &CDLOGNouveauSystemeRedox::ActualiserOk);
    resize(600, 480);
    // Has to come last, since it writes to the fields, the tabs, the grid and the OK button.
    OnRevenir();
}

void CDLOGNouveauSystemeRedox::OnRevenir() {
    m_nom->setText(QStringLiteral("???"));
    m_symbole->setText(QStringLiteral("???"));
    m_reference->setText(QStringLiteral("???"));
    m_idReference = -1;
    m_onglet = 0;
    {
        // Moving back from another tab would otherwise run OnOnglet and fill the grid twice. When
        // tab 0 is already current no signal comes at all, hence the explicit fill below.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    RemplirGrilleEspeces(*m_grille, m_listes[0], 0);
    ActualiserOk();
}

// The chosen reference is left alone, so it survives a look at the other tabs.
void CDLOGNouveauSystemeRedox::OnOnglet(int onglet) {
    m_onglet = onglet;
    RemplirGrilleEspeces(*m_grille, m_listes[static_cast<std::size_t>(onglet)], onglet);
}

// Relies on grid row n showing entry n of the current tab's list. A click on an empty cell or
// below the last entry cancels the earlier choice.
void CDLOGNouveauSystemeRedox::OnClicCellule(int col, int row) {
    const CDataEspeceListe& liste = m_listes[static_cast<std::size_t>(m_onglet)];
    const std::string texte = m_grille->GetCellText(col, row);
    if (!texte.empty() && row < liste.GetSize()) {
        m_idReference = liste.GetIdAt(row);
        m_reference->setText(Q(texte));
    } else {
        m_idReference = -1;
        m_reference->setText(QStringLiteral("???"));
    }
    ActualiserOk();
}

void CDLOGNouveauSystemeRedox::ActualiserOk() {
    m_ok->setEnabled(m_idReference >= 0 && !m_nom->text().trimmed().isEmpty() &&
                     !m_symbole->text().trimmed().isEmpty());
}

// Gives the text as typed; only the test in ActualiserOk trims it.
QString CDLOGNouveauSystemeRedox::GetNom() const {
    return m_nom->text();
}

QString CDLOGNouveauSystemeRedox::GetSymbole() const {
    return m_symbole->text();
}
