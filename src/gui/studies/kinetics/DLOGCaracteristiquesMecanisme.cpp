/*
 * Runs the set-up dialog of a reaction mechanism, a grid with one elementary step and its rate
 * constant per row. Adding, inserting, deleting and moving rows change the grid only; the steps
 * reach m_mecanisme when LireTableau reads the rows, except that clearing everything empties the
 * copy at once. m_ligne, the row last clicked or moved, is what the row buttons act on and is -1
 * when there is none. When steps or constants are hidden from a student the rows are frozen,
 * because steps and constants are matched by row.
 */
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"

#include "core/app/TypesEtude.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/kinetics/DLOGCacheMecanisme.h"
#include "gui/studies/kinetics/SaisieCinetique.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

CDLOGCaracteristiquesMecanisme::CDLOGCaracteristiquesMecanisme(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeMecanisme, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();

    m_champNom = AjouterLigneNom();

    auto* groupe = new QGroupBox(QStringLiteral("Etapes élémentaires :"), this);
    groupe->setObjectName(QStringLiteral("1008"));
    auto* g = new QVBoxLayout(groupe);
    m_grille = new CTableVariables(groupe);
    m_grille->CreateTable(QRect(0, 0, 50, 50), groupe, 1234, 1, false);
    m_grille->SetNumberCols(2);
    m_grille->SetColHeadings({"Réaction", "k (unité arbitraire)"});
    m_grille->m_growRows = true;
    m_grille->m_rowsToAdd = 1;
    // A step, then its constant, then the next step.
    m_grille->m_editingOrder = 1;
    m_grille->SetSideHeadingWidth(0);
    m_grille->setMinimumSize(520, 260);
    g->addWidget(m_grille, 1);
    auto* lignes = new QHBoxLayout;
    const struct {
        int id;
        const char* texte;
        const char* bulle;
        int image;
    } boutons[] = {
        {kEffacerTout, "Effacer tout", "Effacer toutes les étapes", 0},
        {kAjouter, "Ajouter une ligne", "Ajouter une ligne d'édition", 1101},
        {kInserer, "Insérer une ligne", "Insérer une ligne d'édition", 696},
        {kSupprimer, "Supprimer la réaction", "Supprimer la ligne d'édition", 372},
        {kMonter, "Monter", "Décaler la ligne d'édition vers le haut", 615},
        {kDescendre, "Descendre", "Décaler la ligne d'édition vers le bas", 939},
    };
    // An image number of 0 means a button without an icon. The ids become the names by which the
    // buttons are looked up below, so the connections have to come after this loop.
    for (const auto& b : boutons) {
        QPushButton* bouton = CreerBouton(groupe, b.id, QString::fromUtf8(b.texte), QString::fromUtf8(b.bulle));
        if (b.image > 0) {
            bouton->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(b.image)));
            bouton->setIconSize(QSize(16, 16));
        }
        lignes->addWidget(bouton);
    }
    ImageInformations(BoutonDe(kMessage));
    lignes->addStretch(1);
    g->addLayout(lignes);
    contenu->addWidget(groupe, 1);

    auto* bas = new QHBoxLayout;
    bas->addWidget(BoutonDe(kCollection));
    bas->addWidget(BoutonDe(kCache));
    BoutonDe(kBaseDonnees)->hide();
    bas->addStretch(1);
    contenu->addLayout(bas);

    const auto relier = [this](int id, void (CDLOGCaracteristiquesMecanisme::*slot)()) {
        connect(findChild<QPushButton*>(QString::number(id)), &QPushButton::clicked, this, slot);
    };
    relier(kEffacerTout, &CDLOGCaracteristiquesMecanisme::OnEffacerTout);
    relier(kAjouter, &CDLOGCaracteristiquesMecanisme::OnAjouter);
    relier(kInserer, &CDLOGCaracteristiquesMecanisme::OnInserer);
    relier(kSupprimer, &CDLOGCaracteristiquesMecanisme::OnSupprimer);
    relier(kMonter, &CDLOGCaracteristiquesMecanisme::OnMonter);
    relier(kDescendre, &CDLOGCaracteristiquesMecanisme::OnDescendre);
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnLigneChoisie(m_grille->m_clickRow);
    });
    resize(640, 480);
}

// m_mecanisme takes the edits and m_mecanismeInitial keeps the state received; both must be set
// before OnRevenir refills the dialog.
void CDLOGCaracteristiquesMecanisme::SetSimulation(const CMecanisme& mecanisme) {
    m_mecanisme = mecanisme;
    m_mecanismeInitial = mecanisme;
    OnRevenir();
}

// The widths are set here because the grid has its real size only once it is laid out. Integer
// division keeps the sum within the view: 500 pixels give 333 and 166.
void CDLOGCaracteristiquesMecanisme::showEvent(QShowEvent* event) {
    CDLOGCaracteristiquesEtude::showEvent(event);
    // Two thirds for the step, one third for its constant.
    const int w = m_grille->viewport()->width();
    m_grille->SetColWidth(0, 2 * w / 3);
    m_grille->SetColWidth(1, w / 3);
}

// Both flags are false outside student mode. They must be set before the grid is filled, since
// AfficherTableau passes them on to choose what each row shows.
void CDLOGCaracteristiquesMecanisme::appliquerDonneesCachees() {
    m_mecanismeCache = IsModeEleve() && m_mecanisme.TestCache1();
    m_constantesCache = IsModeEleve() && m_mecanisme.TestCache2();
    m_grille->SetColumnKind(0, m_mecanismeCache ? CADTable::kColonneLectureSeule : 0);
    m_grille->SetColumnKind(1, m_constantesCache ? CADTable::kColonneLectureSeule : 0);
    // The steps are read back by row: moving, inserting or removing rows under hidden steps or hidden
    // constants would give steps each other's constants, and a new row could have no constant.
    for (int id : std::initializer_list<int>{kMonter, kDescendre, kAjouter, kInserer, kSupprimer, kEffacerTout})
        if (QPushButton* b = findChild<QPushButton*>(QString::number(id))) b->setEnabled(!lignesFigees());
    if (QPushButton* b = BoutonDe(kNouvelle)) b->setEnabled(!m_mecanismeCache);
}

void CDLOGCaracteristiquesMecanisme::SimulationVersControles() {
    appliquerDonneesCachees();
    m_champNom->setText(Q(m_mecanisme.GetNom()));
    AfficherTableau();
}

// Rebuilds the grid from m_mecanisme, so rows typed but not yet read are lost. One blank row is
// left for typing, unless both columns are hidden: three steps give four rows, or three in that
// case.
void CDLOGCaracteristiquesMecanisme::AfficherTableau() {
    const std::vector<LigneEtape> lignes = LignesEtapesMecanisme(m_mecanisme, m_mecanismeCache, m_constantesCache);
    const bool seule = m_mecanismeCache && m_constantesCache;
    m_grille->FillAll("");
    m_grille->SetNumberRows(static_cast<int>(lignes.size()) + (seule ? 0 : 1));
    // The second pass also blanks the rows that SetNumberRows has just added.
    m_grille->FillAll("");
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        m_grille->SetCellText(0, static_cast<int>(i), lignes[i].texte);
        // When the constant has a numeric value, it goes into the cell along with its text, so
        // that lignesGrille can get the number back without parsing what is displayed.
        if (lignes[i].valeur)
            m_grille->SetCellNumber(1, static_cast<int>(i), *lignes[i].valeur, lignes[i].constante);
        else
            m_grille->SetCellText(1, static_cast<int>(i), lignes[i].constante);
    }
    m_grille->RedrawAll();
    // The rows have been rewritten, so an earlier choice may no longer point to the same step.
    m_ligne = -1;
    mettreAJourBoutons();
}

// With frozen rows it returns at once, leaving the buttons disabled by appliquerDonneesCachees.
// Otherwise the ends of the grid set the limits: with four rows, row 0 can only go down and row 3
// only up.
void CDLOGCaracteristiquesMecanisme::mettreAJourBoutons() {
    if (lignesFigees()) return;
    const int n = m_grille->GetNumberRows();
    findChild<QPushButton*>(QString::number(kMonter))->setEnabled(m_ligne > 0);
    findChild<QPushButton*>(QString::number(kDescendre))->setEnabled(m_ligne >= 0 && m_ligne < n - 1);
    findChild<QPushButton*>(QString::number(kSupprimer))->setEnabled(m_ligne >= 0);
}

void CDLOGCaracteristiquesMecanisme::OnLigneChoisie(int ligne) {
    m_ligne = ligne;
    mettreAJourBoutons();
}

// Takes the grid as it stands, blank rows included. The number is added only where the cell can
// give one; elsewhere valeur stays empty and the text alone describes the constant.
std::vector<LigneEtape> CDLOGCaracteristiquesMecanisme::lignesGrille() const {
    std::vector<LigneEtape> lignes;
    for (int r = 0; r < m_grille->GetNumberRows(); ++r) {
        LigneEtape ligne{m_grille->GetCellText(0, r), m_grille->GetCellText(1, r)};
        double k = 0.0;
        if (m_grille->GetCellNumber(1, r, k)) ligne.valeur = k;
        lignes.push_back(ligne);
    }
    return lignes;
}

// Stores the name and the rows, then redraws the grid from the result. The rows must be read
// before AfficherTableau wipes them. Whatever the mechanism did not keep disappears from the grid
// and is returned to the caller.
std::vector<std::string> CDLOGCaracteristiquesMecanisme::LireTableau() {
    m_mecanisme.SetNom(S(m_champNom->text()));
    std::vector<std::string> rejetees =
        LireEtapesMecanisme(m_mecanisme, lignesGrille(), m_mecanismeCache, m_constantesCache);
    AfficherTableau();
    return rejetees;
}

bool CDLOGCaracteristiquesMecanisme::ControlesVersSimulation() {
    // Read on a copy first: a user who goes back to correct the rows finds them as typed.
    CMecanisme essai = m_mecanisme;
    std::vector<std::string> messages;
    // This trial reading serves to collect the messages. If the user declines to close, neither
    // m_mecanisme nor the grid has changed; only after agreement does LireTableau do the real
    // reading.
    LireEtapesMecanisme(essai, lignesGrille(), m_mecanismeCache, m_constantesCache, &messages);
    if (!messages.empty()) {
        std::string texte = "Ces lignes ne sont pas gardées :\n";
        for (const std::string& m : messages)
            texte += "\n  " + m;
        texte += "\n\nFermer quand même ?";
        if (ShowMessage(texte, MessageKind::question) != MessageAnswer::yes) return false;
    }
    LireTableau();
    return true;
}

bool CDLOGCaracteristiquesMecanisme::EditerCache() {
    CDLOGCacheMecanisme dlg(this);
    dlg.SetSimulation(m_mecanisme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_mecanisme);
    return true;
}

// Unlike the other row buttons this one changes the working copy immediately. The steps first
// received are still in m_mecanismeInitial.
void CDLOGCaracteristiquesMecanisme::OnEffacerTout() {
    if (lignesFigees()) return;
    m_mecanisme.GetEtapes().Reset();
    AfficherTableau();
}

void CDLOGCaracteristiquesMecanisme::OnAjouter() {
    if (lignesFigees()) return;
    m_grille->SetNumberRows(m_grille->GetNumberRows() + 1);
    // A chosen row that was the last one no longer is, so it may now move down.
    mettreAJourBoutons();
}

void CDLOGCaracteristiquesMecanisme::OnInserer() {
    if (lignesFigees() || m_ligne < 0) return;
    m_grille->InsertRowAt(m_ligne);
    mettreAJourBoutons();
}

void CDLOGCaracteristiquesMecanisme::OnSupprimer() {
    if (lignesFigees() || m_ligne < 0 || m_ligne >= m_grille->GetNumberRows()) return;
    m_grille->DeleteRowAt(m_ligne);
    // A blank row is added at the end to make up for the deleted one: five rows become four, then
    // five again.
    m_grille->SetNumberRows(m_grille->GetNumberRows() + 1);
    // The choice is dropped so that a second click does not delete the row that has moved up into
    // this place.
    m_ligne = -1;
    mettreAJourBoutons();
}

// The choice follows the moved row to b, so repeated clicks carry the same step further. The
// callers check that both rows exist.
void CDLOGCaracteristiquesMecanisme::echangerLignes(int a, int b) {
    m_grille->SwapRows(a, b);
    m_grille->RedrawAll();
    m_ligne = b;
    m_grille->SelectRange(0, b, 1, b);
    mettreAJourBoutons();
}

void CDLOGCaracteristiquesMecanisme::OnMonter() {
    if (lignesFigees() || m_ligne <= 0 || m_ligne >= m_grille->GetNumberRows()) return;
    echangerLignes(m_ligne, m_ligne - 1);
}

// The last row has nothing below it: with four rows, row 2 can move down but row 3 cannot.
void CDLOGCaracteristiquesMecanisme::OnDescendre() {
    if (lignesFigees() || m_ligne < 0 || m_ligne >= m_grille->GetNumberRows() - 1) return;
    echangerLignes(m_ligne, m_ligne + 1);
}

// Works on the dialog's own copy, so the caller's mechanism stays untouched unless the user
// validates.
bool EditeCaracteristiquesMecanisme(QWidget* parent, CMecanisme& mecanisme) {
    CDLOGCaracteristiquesMecanisme dlg(parent);
    dlg.SetSimulation(mecanisme);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    mecanisme = dlg.GetSimulation();
    return true;
}
