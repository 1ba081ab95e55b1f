/*
 * Shows a sheet, m_feuille, in a grid and carries the user's edits back to it. The sheet holds the
 * data and calls back through CelluleModifiee and StructureModifiee, from which the grid redraws
 * one cell or rebuilds itself. Header rows get their items at once; a data row gets its own just
 * before it is painted or when an operation needs it, and m_lignesFaites records which rows are
 * made. Typed edits, pastes and box clicks go straight to the sheet, while deletes, cuts and other
 * base grid commands write to the items first and lireGrille then brings the differences back.
 * Such base commands therefore need faitTout before them and lireGrille after them.
 */
#include "gui/spreadsheet/Tableur.h"

#include "core/platform/Message.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "core/spreadsheet/ReferencesColonnes.h"
#include "gui/spreadsheet/CelluleLue.h"
#include "gui/ui/TexteTenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Indexed directly by row number in HeadingText, so there must be one entry for each row above
// kPremiereDonnee, in the order of those rows. The accents are UTF-8, hence fromUtf8 there.
const char* const kEntetes[] = {"Grandeur :", "Axe :", "Graphe :", "Fonction :", "Résultat :"};
const QColor kFondEntetes(0xD2, 0xD2, 0xD2);

// Any value other than centre or right, known or not, falls back to left.
Qt::Alignment alignementGrille(int alignement) {
    switch (alignement) {
    case CColonneTableur::kCentre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CColonneTableur::kDroite:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Each entry is followed by a newline, the last one too: {"a", "b"} gives "a\nb\n", and an empty
// list gives an empty string.
QString joint(const std::vector<std::string>& liste) {
    QString t;
    for (const std::string& s : liste)
        t += QString::fromStdString(s) + QLatin1Char('\n');
    return t;
}

// A data cell of the grid: its text and its column's alignment read in the sheet. The grid rebuilds its cells
// whenever rows or columns move, so the place it was made for stays its place.
class CelluleFeuille : public CCelluleLue {
public:
    // Holds a reference to the grid, so the item must not outlive it. The column comes first here
    // and the row second, the reverse of Qt's item and setItem.
    CelluleFeuille(const CTableur& grille, int colonne, int ligne)
        : m_grille(grille), m_colonne(colonne), m_ligne(ligne) {}

protected:
    // Returns a reference into the sheet, not a copy: it is good only as long as the sheet keeps
    // that cell's text in place.
    const std::string& TexteSource() const override { return m_grille.GetFeuille().GetTexte(m_colonne, m_ligne); }
    std::string TexteEditionSource() const override {
        return m_grille.GetFeuille().TexteEdition(m_colonne, m_ligne);
    }
    QVariant AlignementSource() const override {
        return static_cast<int>(alignementGrille(m_grille.GetFeuille().GetAlignement(m_colonne)));
    }

private:
    const CTableur& m_grille;
    int m_colonne;
    int m_ligne;
};

} // namespace

// From here on the sheet calls back into this object for each change it reports, whoever asked for
// the change.
CTableur::CTableur(QWidget* parent) : CADExcel(parent) {
    m_feuille.SetObservateur(this);
}

// The sheet is detached first, so that it cannot call back into a grid that is being destroyed.
CTableur::~CTableur() {
    m_feuille.SetObservateur(nullptr);
}

// The base setup runs first, so the settings below override those it made.
void CTableur::OnSetup() {
    CADExcel::OnSetup();
    SetSideHeadingWidth(70);
    horizontalHeader()->setDefaultSectionSize(100);
    // Goes with hauteurs, which hides header rows by giving them a height of 0.
    verticalHeader()->setMinimumSectionSize(0);
    // The sheet grows itself as the user types past its last rows or columns.
    m_growRows = false;
    m_growCols = false;
    // The steps by which OnEditContinue lengthens and widens the sheet when editing nears its
    // edge.
    m_rowsToAdd = 3;
    m_colsToAdd = 1;
    afficheTout();
}

// Columns take the sheet's own column names. Data rows are numbered from 1, so the row at
// kPremiereDonnee reads "1".
QString CTableur::HeadingText(Qt::Orientation orientation, int section) const {
    if (orientation == Qt::Horizontal) return QString::fromStdString(NomColonne(section));
    if (section >= 0 && section < CFeuilleTableur::kPremiereDonnee) return QString::fromUtf8(kEntetes[section]);
    return QString::number(section - CFeuilleTableur::kPremiereDonnee + 1);
}

// Brings one grid cell in line with the sheet. A plain data cell gets an item that reads the sheet
// by itself; header cells and check boxes get an ordinary item holding a copy of the text, which
// has to be rewritten here at each change. Cells outside the sheet or the grid are ignored.
void CTableur::afficheCellule(int colonne, int ligne) {
    if (m_affichage) return;
    const CFeuilleTableur::Cellule* cellule = m_feuille.GetCellule(colonne, ligne);
    if (!cellule || colonne >= columnCount() || ligne >= rowCount()) return;
    const bool entete = ligne < CFeuilleTableur::kPremiereDonnee;
    // A row not made yet can be skipped without losing the change: faitLigne will read the sheet's
    // current text when the row is needed.
    if (!ligneFaite(ligne)) return;
    QTableWidgetItem* it = item(ligne, colonne);
    if (!entete && cellule->type == CFeuilleTableur::kCelluleNormale) {
        // The item is kept, as it reads its text in the sheet. Nothing is written to it, so the
        // view has to be told of the change by hand.
        if (CCelluleLue* lue = CelluleLue(it)) {
            lue->Oublie();
            const QModelIndex index = model()->index(ligne, colonne);
            emit model()->dataChanged(index, index);
        } else if (it || !cellule->texte.empty()) {
            // Either another kind of item stood here, such as a check box turned back into a plain
            // cell, and setItem deletes it, or there was none and the cell now has text. An empty
            // cell without an item stays without one.
            setItem(ligne, colonne, new CelluleFeuille(*this, colonne, ligne));
        }
        return;
    }
    if (CelluleLue(it)) {
        // A data cell become a check box holds its own text and type.
        it = nullptr;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete takeItem(ligne, colonne);
    }
    const bool nouveau = !it;
    if (nouveau) {
        if (!entete && cellule->texte.empty() && cellule->type == CFeuilleTableur::kCelluleNormale) return;
        // Set up before it joins the grid: one insertion instead of a change per property.
        it = new QTableWidgetItem;
    }
    it->setText(QString::fromStdString(cellule->texte));
    int type = kTypeNormal;
    // On a white background the axis cell stays plain text; elsewhere it becomes a group of radio
    // buttons whose labels travel in kCellLabelRole.
    if (ligne == CFeuilleTableur::kLigneAxe && !IsFondBlanc()) {
        type = GetRadioCellType();
        it->setData(kCellLabelRole, QString::fromUtf8(kChoixAxe).chopped(1));
    } else if (!entete && cellule->type == CFeuilleTableur::kCelluleCase) {
        type = kTypeCaseACocher;
    }
    // A new plain item needs no type, but a reused one may still carry the type of what it showed
    // before, so it is always rewritten.
    if (type != kTypeNormal || !nouveau) it->setData(kCellTypeRole, type);
    if (entete && !IsFondBlanc()) it->setBackground(kFondEntetes);
    if (ligne == CFeuilleTableur::kLigneResultat)
        it->setData(Qt::TextAlignmentRole, static_cast<int>(Qt::AlignLeft | Qt::AlignTop));
    else if (!entete)
        it->setData(Qt::TextAlignmentRole, static_cast<int>(alignementGrille(m_feuille.GetAlignement(colonne))));
    else
        it->setData(Qt::TextAlignmentRole, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    // A reused item already belongs to the grid and must not be inserted again.
    if (nouveau) setItem(ligne, colonne, it);
}

// Rebuilds the grid from the sheet: sizes, header cells, widths and heights. Data rows are only
// marked as not made and are filled later by faitLigne, so the cost hardly depends on how many
// cells hold data.
void CTableur::afficheTout() {
    const bool actif = updatesEnabled();
    setUpdatesEnabled(false);
    clearContents();
    setColumnCount(m_feuille.GetNbColonnes());
    setRowCount(m_feuille.GetNbLignes());
    {
        // One notice for the whole grid at the end, not one per cell: an imported sheet has hundreds of
        // thousands of cells, and each notice costs more than the cell.
        const QSignalBlocker silence(model());
        // The vector must have one flag per sheet row, and header rows must be flagged before the
        // loop below, since afficheCellule does nothing in a row not made.
        m_lignesFaites.assign(static_cast<std::size_t>(m_feuille.GetNbLignes()), false);
        for (int r = 0; r < std::min(m_feuille.GetNbLignes(), static_cast<int>(CFeuilleTableur::kPremiereDonnee)); ++r)
            m_lignesFaites[static_cast<std::size_t>(r)] = true;
        for (int c = 0; c < m_feuille.GetNbColonnes(); ++c)
            for (int r = 0; r < CFeuilleTableur::kPremiereDonnee; ++r)
                afficheCellule(c, r);
    }
    // The notice that the blocked signals held back. An empty grid has no valid corner indexes, so
    // none is sent.
    if (rowCount() > 0 && columnCount() > 0)
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    for (int c = 0; c < m_feuille.GetNbColonnes(); ++c)
        elargit(c);
    hauteurs();
    // Restores the earlier state instead of forcing true, so a caller that had suspended updates
    // keeps them suspended.
    setUpdatesEnabled(actif);
    viewport()->update();
}

// Rows outside the vector count as made, so that callers leave them alone: with 10 flags, row 12
// answers true and faitLigne returns at once.
bool CTableur::ligneFaite(int ligne) const {
    return ligne < 0 || ligne >= static_cast<int>(m_lignesFaites.size()) || m_lignesFaites[static_cast<std::size_t>(ligne)];
}

void CTableur::faitLigne(int ligne) {
    if (ligneFaite(ligne)) return;
    // Set before the loop, because afficheCellule refuses a row that is not flagged.
    m_lignesFaites[static_cast<std::size_t>(ligne)] = true;
    for (int c = 0; c < std::min(m_feuille.GetNbColonnes(), columnCount()); ++c) {
        const CFeuilleTableur::Cellule* cellule = m_feuille.GetCellule(c, ligne);
        // A row not made has no item: a plain data cell needs no look for one to reuse.
        if (!cellule || ligne >= rowCount()) return;
        if (cellule->type != CFeuilleTableur::kCelluleNormale)
            afficheCellule(c, ligne);
        else if (!cellule->texte.empty())
            setItem(ligne, c, new CelluleFeuille(*this, c, ligne));
    }
}

// Makes the remaining rows, for base grid operations that work on items. Without it, lireGrille
// would pass over what they did in rows not made.
void CTableur::faitTout() {
    if (std::find(m_lignesFaites.begin(), m_lignesFaites.end(), false) == m_lignesFaites.end()) return;
    {
        const QSignalBlocker silence(model());
        for (int r = 0; r < static_cast<int>(m_lignesFaites.size()); ++r)
            faitLigne(r);
    }
    viewport()->update();
}

// Rows are made before the base class draws, or they would appear empty. Repainting a row already
// made costs one flag test.
void CTableur::paintEvent(QPaintEvent* event) {
    PourLignesVisibles(*this, [this](int r) { faitLigne(r); });
    CADExcel::paintEvent(event);
}

// A row not made has no items to read, so its text comes from the sheet.
std::string CTableur::GetCellText(int col, int row) const {
    if (!ligneFaite(row) && IsInside(col, row)) return m_feuille.GetTexte(col, row);
    return CADExcel::GetCellText(col, row);
}

// The row is made first; otherwise a later faitLigne could put the sheet's old text over the one
// written here, and lireGrille would skip the row.
void CTableur::SetCellText(int col, int row, const std::string& text) {
    faitLigne(row);
    CADExcel::SetCellText(col, row, text);
}

void CTableur::hauteurs() {
    if (rowCount() < CFeuilleTableur::kPremiereDonnee) return;
    const bool blanc = IsFondBlanc();
    setRowHeight(CFeuilleTableur::kLigneAxe, blanc ? 0 : 65);
    // m_graphes begins with "Non tracé", so a size below 3 means at most one graph and no choice
    // to offer: one graph gives 2 entries and a hidden row, two graphs give 3 and a height of 20.
    setRowHeight(CFeuilleTableur::kLigneGraphe, blanc || m_graphes.size() < 3 ? 0 : 20);
    setRowHeight(CFeuilleTableur::kLigneResultat, m_feuille.GetHauteurResultat());
}

// Called by the sheet for one changed cell. The result row can need another height, and titles and
// results can need a wider column.
void CTableur::CelluleModifiee(int colonne, int ligne) {
    afficheCellule(colonne, ligne);
    if (ligne == CFeuilleTableur::kLigneResultat) hauteurs();
    if (ligne == CFeuilleTableur::kLigneTitre || ligne == CFeuilleTableur::kLigneResultat) elargit(colonne);
}

void CTableur::elargit(int colonne) {
    if (colonne < 0 || colonne >= columnCount()) return;
    // A result ("pente = -6.014E+003") cut at the column's edge would read as another number. A title widens
    // the column up to a limit; beyond it the grid shows it whole on hover.
    constexpr int kLargeurTitreMax = 400;
    constexpr int kMarges = 8;
    const QFontMetrics metriques(font());
    const auto largeur = [&](int ligne) {
        return LargeurTexte(QString::fromStdString(m_feuille.GetTexte(colonne, ligne)), metriques) + kMarges;
    };
    // Only the title is capped. A title needing 508 pixels counts as 400; if the result needs 450,
    // the column gets 450. A column already wider is left as it is, so a width set by the user is
    // never reduced.
    const int besoin = std::max(std::min(largeur(CFeuilleTableur::kLigneTitre), kLargeurTitreMax),
                                largeur(CFeuilleTableur::kLigneResultat));
    if (columnWidth(colonne) < besoin) setColumnWidth(colonne, besoin);
}

// Data items keep the column and row they were made for, so moved rows or columns call for a full
// rebuild and fresh row flags.
void CTableur::StructureModifiee() {
    afficheTout();
}

void CTableur::SetDonnees(const CDataTableur& classeur) {
    m_feuille.SetDonnees(classeur);
}

std::unique_ptr<CDataTableur> CTableur::GetDonnees() const {
    return m_feuille.GetDonnees();
}

// "Non tracé" takes index 0, so the graph numbered k from zero sits at k + 1. CreateEditor and
// OnEditFinish both rely on this shift.
void CTableur::SetListeGraphes(const std::vector<std::string>& noms) {
    m_graphes = {"Non tracé"};
    m_graphes.insert(m_graphes.end(), noms.begin(), noms.end());
    MajEntetes();
}

// The result height is recomputed before hauteurs reads it. Data cells and column widths are left
// alone.
void CTableur::MajEntetes() {
    m_feuille.MajHauteurResultat();
    for (int c = 0; c < m_feuille.GetNbColonnes(); ++c)
        for (int r = 0; r < CFeuilleTableur::kPremiereDonnee; ++r)
            afficheCellule(c, r);
    hauteurs();
}

// Like the row and column calls below, this changes the sheet without emitting Modifiee; a caller
// acting for the user has to emit it, as OnMenuCommand does.
void CTableur::EffaceTout() {
    m_feuille.EffaceTout();
}

void CTableur::EffaceColonne(int colonne) {
    m_feuille.EffaceColonne(colonne);
}

void CTableur::EffaceLigne(int ligne) {
    m_feuille.EffaceLigne(ligne);
}

void CTableur::AjouteLignes(int n) {
    m_feuille.AjouteLignes(n);
}

void CTableur::InsereLignes(int ligne, int n) {
    m_feuille.InsereLignes(ligne, n);
}

void CTableur::SupprimeLignes(int ligne, int n) {
    m_feuille.SupprimeLignes(ligne, n);
}

void CTableur::AjouteColonnes(int n) {
    m_feuille.AjouteColonnes(n);
}

void CTableur::InsereColonnes(int colonne, int n) {
    m_feuille.InsereColonnes(colonne, n);
}

void CTableur::SupprimeColonnes(int colonne, int n) {
    m_feuille.SupprimeColonnes(colonne, n);
}

// Gives the top left cell of the selection, or the current cell if the selection has no bounds but
// is not empty. On false the output values must not be used, as they may have been partly written.
bool CTableur::GetCelluleSelectionnee(int& colonne, int& ligne, bool& protege) const {
    int c2 = 0, r2 = 0;
    if (!GetSelectionBounds(colonne, ligne, c2, r2)) {
        const QModelIndex courant = currentIndex();
        if (!courant.isValid() || selectedIndexes().isEmpty()) return false;
        colonne = courant.column();
        ligne = courant.row();
    }
    if (colonne < 0 || ligne < 0) return false;
    // The first data row is included, in step with OnMenuCommand, which neither deletes it nor
    // inserts a row before it.
    protege = ligne <= CFeuilleTableur::kPremiereDonnee;
    return true;
}

// The choices as one string, a newline after each; empty for rows that have no list.
std::string CTableur::GetListeChoix(int ligne) const {
    if (ligne == CFeuilleTableur::kLigneGraphe) return joint(m_graphes).toStdString();
    if (ligne == CFeuilleTableur::kLigneFonction) return joint(m_fonctions).toStdString();
    return {};
}

bool CTableur::OnEditStart(int col, int row) {
    // The editor starts from the cell's text.
    faitLigne(row);
    // The graph is chosen in its list, not typed.
    if (row == CFeuilleTableur::kLigneGraphe) return !IsFondBlanc() && col >= 0 && col < m_feuille.GetNbColonnes();
    return m_feuille.PeutEditer(col, row);
}

// Only the graph and function rows get a list; other rows return nullptr. The list belongs to the
// parent widget. Functions may be typed freely, graphs only picked.
QWidget* CTableur::CreateEditor(QWidget* parent, int col, int row) {
    faitLigne(row);
    if (row != CFeuilleTableur::kLigneGraphe && row != CFeuilleTableur::kLigneFonction) return nullptr;
    auto* liste = new QComboBox(parent);
    const bool fonction = row == CFeuilleTableur::kLigneFonction;
    for (const std::string& s : fonction ? m_fonctions : m_graphes)
        liste->addItem(QString::fromStdString(s));
    liste->setEditable(fonction);
    const QString texte = QString::fromStdString(m_feuille.GetTexte(col, row));
    if (fonction) {
        // Typing on the cell starts the formula with the key pressed.
        const QString premier = FirstCharacterPending();
        liste->setEditText(premier.isEmpty() ? texte : premier);
    } else {
        // "Graphe n° 2" and the graph's own name "Graphe n°2" are the same choice.
        const int graphe = CFeuilleTableur::LitGraphe(texte.toStdString());
        // LitGraphe counts from zero. With 3 entries, a result of 1 selects entry 2; -1 gives
        // entry 0, "Non tracé", and so does 2, because entry 3 does not exist.
        liste->setCurrentIndex(graphe + 1 >= 0 && graphe + 1 < liste->count() ? graphe + 1 : 0);
    }
    return liste;
}

// Writes the edited text to the sheet. kMsgEdition is sent after every edit, but Modifiee only if
// the text really changed, so that closing an editor untouched does not mark the document.
bool CTableur::OnEditFinish(int col, int row, const std::string& text, bool) {
    m_editCol = col;
    m_editRow = row;
    // Esc still writes the edited text, so it changes the document like any other edit.
    bool change = false;
    if (row == CFeuilleTableur::kLigneGraphe) {
        const int index = static_cast<int>(std::find(m_graphes.begin(), m_graphes.end(), text) - m_graphes.begin());
        // A name from the list is stored in the sheet's own wording: entry 2 becomes
        // TexteGraphe(1). "Non tracé" at index 0, or a text not in the list, is kept as given.
        const std::string graphe = index > 0 && index < static_cast<int>(m_graphes.size())
                                       ? CFeuilleTableur::TexteGraphe(index - 1)
                                       : text;
        change = graphe != m_feuille.GetTexte(col, row);
        if (change) m_feuille.SetTexte(col, row, graphe);
    } else {
        change = m_feuille.OnEditFinish(col, row, text);
    }
    Notify(kMsgEdition);
    if (change) emit Modifiee();
    return true;
}

// Growth comes before the base class picks the next cell, so that there is somewhere to move to.
// With 20 rows, leaving row 18 or 19 adds rows and leaving row 17 does not.
bool CTableur::OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) {
    if (oldRow >= rowCount() - 2) m_feuille.AjouteLignes(m_rowsToAdd);
    if (oldCol >= columnCount() - 2) m_feuille.AjouteColonnes(m_colsToAdd);
    return CADExcel::OnEditContinue(oldCol, oldRow, newCol, newRow);
}

void CTableur::OnDClicked(int, int) {
    EditInPlace();
}

// Anything other than "1", an empty text included, counts as unticked and becomes ticked. Modifiee
// is not emitted here, unlike for a mouse click.
void CTableur::BasculeCase(int colonne, int ligne) {
    if (m_feuille.GetTypeCellule(colonne, ligne) != CFeuilleTableur::kCelluleCase) return;
    m_feuille.OnCaseModifiee(colonne, ligne, m_feuille.GetTexte(colonne, ligne) != "1");
}

void CTableur::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click may turn a box: the cell's type and text are its item's.
    if (index.isValid()) faitLigne(index.row());
    // Read before the base class handles the click, which turns the box and may start other
    // changes.
    const bool caseACocher = event->button() == Qt::LeftButton && index.isValid() &&
                             GetCellType(index.column(), index.row()) == kTypeCaseACocher;
    CADExcel::mouseReleaseEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton) return;
    if (caseACocher) {
        // The grid has already turned the box; the sheet recomputes the regression.
        m_feuille.OnCaseModifiee(index.column(), index.row(), GetCellText(index.column(), index.row()) == "1");
        emit Modifiee();
    } else if (index.row() == CFeuilleTableur::kLigneAxe && !IsFondBlanc()) {
        const std::string choix = GetCellText(index.column(), index.row());
        // The radio buttons changed only the grid's text; if it still equals the sheet's, the
        // click chose nothing new and the document is not marked.
        if (choix == m_feuille.GetTexte(index.column(), index.row())) return;
        m_feuille.SetTexte(index.column(), index.row(), choix);
        emit Modifiee();
    }
}

// Cases that break have changed the sheet and reach the Modifiee at the end; cases that return
// have either done nothing or leave the notice to the method they called.
void CTableur::OnMenuCommand(int col, int row, int section, int item) {
    switch (item) {
    case kMenuSupprimerColonne:
        SupprimeColonnes(col, 1);
        break;
    case kMenuInsererColonneAvant:
        InsereColonnes(col, 1);
        break;
    case kMenuInsererColonneApres:
        InsereColonnes(col + 1, 1);
        break;
    case kMenuSupprimerLigne:
        if (row <= CFeuilleTableur::kPremiereDonnee) return;
        SupprimeLignes(row, 1);
        break;
    case kMenuInsererLigneAvant:
        if (row <= CFeuilleTableur::kPremiereDonnee) return;
        InsereLignes(row, 1);
        break;
    case kMenuInsererLigneApres:
        // Inserting after the first data row is allowed, though inserting before it is not, hence
        // < here and <= above.
        if (row < CFeuilleTableur::kPremiereDonnee) return;
        InsereLignes(row + 1, 1);
        break;
    case kMenuFormat:
        CADExcel::OnMenuCommand(col, row, section, item);
        return;
    case kMenuColler:
        colle();
        return;
    default:
        // The base command works on the items, so they must all exist first; lireGrille then
        // passes its effects to the sheet and emits Modifiee itself if there were any.
        faitTout();
        CADExcel::OnMenuCommand(col, row, section, item);
        lireGrille();
        return;
    }
    emit Modifiee();
}

bool CTableur::OnKeyDown(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        colle();
        return true;
    }
    // Delete pressed inside an open editor belongs to that editor and leaves the other rows alone.
    // Copying does not need the rows made here either.
    if ((event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) ||
        event->matches(QKeySequence::Cut))
        faitTout();
    if (!CADExcel::OnKeyDown(event)) return false;
    // Delete and cut changed the grid's cells; copying changed none and reads nothing back.
    lireGrille();
    return true;
}

// The paste goes straight into the sheet, not through the items, so lireGrille is not needed after
// it.
void CTableur::colle() {
    const QByteArray texte = QApplication::clipboard()->text().toUtf8();
    // With no current cell Qt answers -1, and the paste then starts at column 0, row 0.
    const int colonne = std::max(currentColumn(), 0);
    const int ligne = std::max(currentRow(), 0);
    const CFeuilleTableur::Collage collage = m_feuille.Colle(
        colonne, ligne, LitTexteColle(std::string_view(texte.constData(), static_cast<std::size_t>(texte.size()))));
    // The grid made anew for the rows and columns the paste added, or took away again, keeps its place.
    if (ligne < rowCount() && colonne < columnCount()) setCurrentCell(ligne, colonne);
    viewport()->update();
    if (collage.change) {
        Notify(kMsgEdition);
        emit Modifiee();
    }
    // A message can come with or without a change. An interrupted paste is shown as an error,
    // anything else as a warning.
    if (const std::string message = collage.Message(); !message.empty())
        ShowMessage(message, collage.interruption.empty() ? MessageKind::warning : MessageKind::error);
}

// Finds where the items differ from the sheet and enters those texts into it. Differences are
// gathered first and applied afterwards, because applying them can rebuild the grid and delete the
// items being read.
void CTableur::lireGrille() {
    if (rowCount() > m_feuille.GetNbLignes()) m_feuille.AjouteLignes(rowCount() - m_feuille.GetNbLignes());
    if (columnCount() > m_feuille.GetNbColonnes()) m_feuille.AjouteColonnes(columnCount() - m_feuille.GetNbColonnes());
    // Row by row, so that a formula changed in the header is settled before the data below it.
    std::vector<CFeuilleTableur::Saisie> changements;
    for (int r = 0; r < rowCount(); ++r) {
        // Nothing can have been written in a row that has no items, and comparing it would make
        // its texts look erased.
        if (!ligneFaite(r)) continue;
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem* it = item(r, c);
            const CCelluleLue* lue = CelluleLue(it);
            // A cell reading the sheet differs from it only where the grid wrote.
            if (lue && !lue->Ecrite()) continue;
            // A missing item reads as empty text, so a cell whose item was removed while the sheet
            // still holds "12" is recorded as cleared.
            std::string texte = lue ? lue->Texte() : it ? it->text().toStdString() : std::string();
            if (texte != m_feuille.GetTexte(c, r)) changements.push_back({c, r, std::move(texte)});
        }
    }
    if (changements.empty()) return;
    // The grid shows the sheet again; each change comes back through the sheet as if typed there, so that
    // cells nobody may type into keep their text and the formulas that use a cell follow it.
    for (const CFeuilleTableur::Saisie& ch : changements)
        afficheCellule(ch.colonne, ch.ligne);
    const CFeuilleTableur::Collage saisie = m_feuille.Saisit(changements);
    viewport()->update();
    // An interruption takes precedence over refused formulas, so one message at most is shown.
    // Both are reported even if nothing changed in the end.
    if (!saisie.interruption.empty()) ShowMessage(saisie.interruption, MessageKind::error);
    else if (!saisie.formulesRefusees.empty()) ShowMessage(saisie.formulesRefusees, MessageKind::warning);
    if (!saisie.change) return;
    Notify(kMsgEdition);
    emit Modifiee();
}
