/*
 * Edits a list of reactions, each with its constant k, as the rows of a two-column grid. While the
 * dialog is open the grid holds the current data: typing and the row buttons change its cells
 * only, and ControlesVersSimulation moves them into m_equilibres once the rows have been checked.
 * UpdateGrille goes the other way and refills the grid from the study, so it drops whatever has
 * not been read back. m_ligne is the current row, or -1 for none, and decides which row buttons
 * are enabled.
 */
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/DLOGCacheEquilibre.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CDLOGCaracteristiquesEquilibres::CDLOGCaracteristiquesEquilibres(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, 31, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    // The several-equilibria study shares the help page of the set-up dialogs of the thermochemistry studies.
    SetHelpContext(30100);
    QVBoxLayout* contenu = GetContenu();
    auto* haut = new QHBoxLayout;
    haut->addWidget(CreerLibelle(this, 1076, QStringLiteral("Nom de la simulation :")));
    m_champNom = CreerChamp(this, kNom);
    haut->addWidget(m_champNom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    contenu->addLayout(haut);

    auto* groupe = new QGroupBox(QStringLiteral("Equilibres mis en jeu :"), this);
    auto* g = new QHBoxLayout(groupe);
    m_grille = new CTableVariables;
    // The rectangle is only a starting size, since the layout places the grid once it is added to
    // the group.
    m_grille->CreateTable(QRect(0, 0, 50, 50), groupe, 1234, 1, false);
    m_grille->setObjectName(QString::number(kGrille));
    m_grille->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255, 255, 200); color: black; }"));
    m_grille->m_growRows = true;
    m_grille->m_rowsToAdd = 3;
    m_grille->SetNumberCols(2);
    m_grille->SetCellText(0, -1, "Réaction");
    m_grille->SetCellText(1, -1, "k (unité arbitraire)");
    m_grille->verticalHeader()->hide();
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grille->setMinimumSize(480, 260);
    // The filter sees the grid's resize events, from which eventFilter shares the width between
    // the two columns.
    m_grille->installEventFilter(this);
    g->addWidget(m_grille, 1);
    auto* boutons = new QVBoxLayout;
    auto* effacer = new QPushButton(QStringLiteral("Effacer tout"), groupe);
    effacer->setObjectName(QString::number(kEffacerTout));
    // A push button in a dialog is otherwise auto-default, and Enter pressed while typing could
    // then clear the whole list.
    effacer->setAutoDefault(false);
    boutons->addWidget(effacer);
    struct B {
        int id;
        const char* texte;
        const char* bulle;
    };
    const B liste[] = {{kAjouterLigne, "Ajouter une ligne", "Ajouter une ligne d'édition"},
                       {kInsererLigne, "Insérer une ligne", "Insérer une ligne d'édition"},
                       {kSupprimerLigne, "Supprimer la réaction", "Supprimer la ligne d'édition"},
                       {kMonter, "Monter", "Décaler la ligne d'édition vers le haut"},
                       {kDescendre, "Descendre", "Décaler la ligne d'édition vers le bas"}};
    // These buttons must exist before the connections below, which find them by the same ids
    // through BoutonDe.
    for (const B& b : liste)
        boutons->addWidget(CreerBouton(groupe, b.id, QString::fromUtf8(b.texte), QString::fromUtf8(b.bulle)));
    boutons->addStretch(1);
    g->addLayout(boutons);
    contenu->addWidget(groupe, 1);

    auto* bas = new QHBoxLayout;
    for (QPushButton* b : {BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);
    // No database serves this study.
    BoutonDe(kBaseDonnees)->hide();

    connect(effacer, &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibres::OnEffacerTout);
    connect(BoutonDe(kAjouterLigne), &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibres::OnAjouterLigne);
    connect(BoutonDe(kInsererLigne), &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibres::OnInsererLigne);
    connect(BoutonDe(kSupprimerLigne), &QPushButton::clicked, this,
            &CDLOGCaracteristiquesEquilibres::OnSupprimerLigne);
    connect(BoutonDe(kMonter), &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibres::OnMonter);
    connect(BoutonDe(kDescendre), &QPushButton::clicked, this, &CDLOGCaracteristiquesEquilibres::OnDescendre);
    // A click moves the current row and an edit goes to onEdition. The position is read from the
    // grid's own members, not from the arguments of the signal.
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) SetLigneCourante(m_grille->m_clickRow);
        else if (message == CADTable::kMsgEdition) onEdition();
    });
    resize(760, 520);
}

void CDLOGCaracteristiquesEquilibres::SetSimulation(const CEquilibres& equilibres) {
    m_equilibres = equilibres;
    m_initial = equilibres;
    OnRevenir();
}

// A row outside the grid becomes -1, so the methods that use m_ligne need only test its sign or
// its distance from the ends.
void CDLOGCaracteristiquesEquilibres::SetLigneCourante(int ligne) {
    m_ligne = ligne >= 0 && ligne < m_grille->GetNumberRows() ? ligne : -1;
    UpdateBoutons();
}

void CDLOGCaracteristiquesEquilibres::UpdateGrille() {
    const int n = static_cast<int>(m_equilibres.m_reactions.size());
    // One blank row follows the reactions, to type the next one. With three reactions and two
    // constants there are four rows: the third shows k as 0 and the fourth is empty.
    m_grille->SetNumberRows(n + 1);
    for (int i = 0; i <= n; ++i) {
        const bool ligne = i < n;
        const double k = ligne && i < static_cast<int>(m_equilibres.m_constantes.size())
                             ? m_equilibres.m_constantes[std::size_t(i)]
                             : 0.0;
        m_grille->SetCellText(0, i, ligne ? m_equilibres.m_reactions[std::size_t(i)] : std::string());
        // Read back at "Valider": the text must give the same k.
        m_grille->SetCellText(1, i, ligne ? FormatNombreCollection(k) : std::string());
    }
    m_grille->RedrawAll();
    // The rows have been rewritten, so the former current row may now hold another reaction, or
    // none.
    m_ligne = -1;
    UpdateBoutons();
}

// With four rows, row 0 cannot go up and row 3 cannot go down. When m_ligne is -1 all four buttons
// are disabled. Call this after a change of the current row or of the row count, since both enter
// the tests.
void CDLOGCaracteristiquesEquilibres::UpdateBoutons() {
    const int dernier = m_grille->GetNumberRows() - 1;
    BoutonDe(kMonter)->setEnabled(m_ligne > 0);
    BoutonDe(kDescendre)->setEnabled(m_ligne >= 0 && m_ligne < dernier);
    BoutonDe(kSupprimerLigne)->setEnabled(m_ligne >= 0);
    BoutonDe(kInsererLigne)->setEnabled(m_ligne >= 0);
}

void CDLOGCaracteristiquesEquilibres::onEdition() {
    const int ligne = m_grille->m_editRow;
    if (ligne < 0) return;
    // Only the reaction column is tested here; k is read when the dialog is validated.
    if (m_grille->m_editCol == 0 && !CEquilibres::IsTexteReactionValide(m_grille->GetCellText(0, ligne))) {
        ShowMessage(kMessageSeparateurReaction, MessageKind::warning);
        std::string texte = m_grille->GetCellText(0, ligne);
        // The two separators are removed and the rest of the typing is kept: "A#B" becomes "AB".
        std::erase_if(texte, [](char c) { return c == '#' || c == '|'; });
        m_grille->SetCellText(0, ligne, texte);
    }
    // An edit in the last row adds another below it: in a grid of five rows, editing row 4 sets
    // the count to 6. There is thus still a free row after the one just filled.
    if (ligne == m_grille->GetNumberRows() - 1) m_grille->SetNumberRows(ligne + 2);
}

void CDLOGCaracteristiquesEquilibres::OnAjouterLigne() {
    m_grille->SetNumberRows(m_grille->GetNumberRows() + 1);
    // The current row may have been the last one. It now has a row below it, so Descendre has to
    // be enabled.
    UpdateBoutons();
}

void CDLOGCaracteristiquesEquilibres::OnInsererLigne() {
    if (m_ligne < 0) return;
    m_grille->InsertRowAt(m_ligne);
    UpdateBoutons();
}

void CDLOGCaracteristiquesEquilibres::OnSupprimerLigne() {
    if (m_ligne < 0) return;
    m_grille->DeleteRowAt(m_ligne);
    // A row is added at the end to make up for the deleted one, so the grid does not shrink as
    // reactions are removed.
    m_grille->SetNumberRows(m_grille->GetNumberRows() + 1);
    // Keeps m_ligne within the grid before the buttons are set from it.
    if (m_ligne >= m_grille->GetNumberRows()) m_ligne = -1;
    UpdateBoutons();
}

// Both columns are exchanged, so that a constant stays with its reaction. The text of row a is
// copied first because the next call overwrites that cell. The caller must give two rows that
// exist.
void CDLOGCaracteristiquesEquilibres::echanger(int a, int b) {
    for (int c = 0; c < 2; ++c) {
        const std::string ta = m_grille->GetCellText(c, a);
        m_grille->SetCellText(c, a, m_grille->GetCellText(c, b));
        m_grille->SetCellText(c, b, ta);
    }
}

void CDLOGCaracteristiquesEquilibres::OnMonter() {
    // The test repeats the condition that enables the button, so echanger is not given row -1 even
    // when the method is called directly.
    if (m_ligne > 0) echanger(m_ligne, m_ligne - 1);
    UpdateBoutons();
}

void CDLOGCaracteristiquesEquilibres::OnDescendre() {
    if (m_ligne >= 0 && m_ligne < m_grille->GetNumberRows() - 1) echanger(m_ligne, m_ligne + 1);
    UpdateBoutons();
}

// Unlike the other row buttons, this one acts on the working copy at once, then redraws from it.
// m_initial is not touched, and the name field keeps its text, which is read again at validation.
void CDLOGCaracteristiquesEquilibres::OnEffacerTout() {
    m_equilibres.Reset();
    UpdateGrille();
}

void CDLOGCaracteristiquesEquilibres::SimulationVersControles() {
    m_champNom->setText(Q(m_equilibres.GetNom()));
    UpdateGrille();
}

// The rows are gathered in local lists and stored only after the last one has passed. A refusal at
// row 4 therefore leaves the reactions, constants and name of m_equilibres unchanged, and the grid
// keeps what was typed.
bool CDLOGCaracteristiquesEquilibres::ControlesVersSimulation() {
    std::vector<std::string> reactions;
    std::vector<double> constantes;
    for (int i = 0; i < m_grille->GetNumberRows(); ++i) {
        std::string reaction = m_grille->GetCellText(0, i);
        const std::string texteK = m_grille->GetCellText(1, i);
        // Blank means empty or made of spaces only. A row is skipped at once when both of its
        // cells are blank, which covers the free rows at the end.
        const bool vide = reaction.find_first_not_of(' ') == std::string::npos;
        if (vide && texteK.find_first_not_of(' ') == std::string::npos) continue;
        if (!CEquilibres::IsTexteReactionValide(reaction)) {
            ShowMessage(kMessageSeparateurReaction, MessageKind::warning);
            return false;
        }
        double k = 0.0;
        // An empty k is accepted and stays 0. Any other text must read as a number, and the
        // message counts rows from 1 as the user does.
        if (!texteK.empty() && !LireNombreSaisi(texteK, k)) {
            ShowMessage(MessageNombreInvalide("k de la ligne " + std::to_string(i + 1), texteK),
                        MessageKind::warning);
            return false;
        }
        // A constant without a reaction is dropped, but only after its text has been checked: a
        // lone "5" is ignored, while a lone "abc" stops the validation.
        if (vide) continue;
        // The two lists grow together, so the same index gives a reaction and its constant, as
        // UpdateGrille expects.
        reactions.push_back(reaction);
        constantes.push_back(k);
    }
    m_equilibres.SetNom(S(m_champNom->text()));
    m_equilibres.m_reactions = std::move(reactions);
    m_equilibres.m_constantes = std::move(constantes);
    // A study with a name or a line is one the page hands to the document.
    if (!m_equilibres.GetNom().empty() || !m_equilibres.m_reactions.empty()) m_equilibres.SetDefini(1);
    return true;
}

bool CDLOGCaracteristiquesEquilibres::eventFilter(QObject* watched, QEvent* event) {
    // The reaction takes two thirds of the grid, its constant one third.
    if (watched == m_grille && event->type() == QEvent::Resize) {
        // Filtered before the grid resizes its viewport: the new size less the vertical scroll bar.
        const int largeur = std::max(60, static_cast<QResizeEvent*>(event)->size().width() -
                                             m_grille->verticalScrollBar()->sizeHint().width() - 4);
        // For a width of 500 and a scroll bar of 16, largeur is 480 and the columns get 320 and
        // 160. The floor of 60 keeps them at 40 and 20 in a very narrow grid.
        m_grille->SetColWidth(0, 2 * largeur / 3);
        m_grille->SetColWidth(1, largeur / 3);
    }
    // The event is passed on and not consumed here, because the grid still has to carry out its
    // own resize.
    return CDLOGCaracteristiquesEtude::eventFilter(watched, event);
}

bool CDLOGCaracteristiquesEquilibres::EditerCache() {
    CDLOGCacheEquilibres dlg(this);
    dlg.SetCache(IsModeEleve(), m_equilibres.GetCache());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // Stored in the working copy only, so cancelling the set-up dialog afterwards also discards
    // this code.
    m_equilibres.SetCache(dlg.GetCode());
    return true;
}

// The caller's study is assigned only on acceptance; a cancel returns false and leaves it as it
// was.
bool EditeCaracteristiquesEquilibres(QWidget* parent, CEquilibres& equilibres) {
    CDLOGCaracteristiquesEquilibres dlg(parent);
    dlg.SetSimulation(equilibres);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibres = dlg.GetSimulation();
    return true;
}
