/*
 * Shows a crystal's atoms in a grid whose cells are worked out on demand from a private copy of
 * the atoms table. The model keeps no data: it asks the view for rows, labels, distances and
 * values, and the view turns a grid row into an atom index with AtomeDeLigne before touching the
 * table. Data comes in through SetDonnees or SetVoisins. Ticks reach the copy through the model's
 * setData and colours through a click. Each such change resets the model in remplir, then emits
 * AtomesModifies so that the owner can fetch the copy.
 */
#include "gui/studies/crystal/TableCristal.h"

#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/EditionCristal.h"
#include "core/studies/crystal/VoisinsCristal.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/PickerPainting.h"

#include <QHeaderView>

#include <algorithm>

CModeleTableCristal::CModeleTableCristal(CTableCristal* table) : QAbstractTableModel(table), m_table(table) {}

// The table is flat, so a valid parent has no rows or columns under it.
int CModeleTableCristal::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table->GetNbLignes();
}

int CModeleTableCristal::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table->Titres().size());
}

QVariant CModeleTableCristal::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const QStringList titres = m_table->Titres();
    return section >= 0 && section < titres.size() ? QVariant(titres[section]) : QVariant();
}

QVariant CModeleTableCristal::data(const QModelIndex& index, int role) const {
    // The row is not the atom index in neighbours mode. AtomeDeLigne gives -1 for a row out of
    // range, and the index is also checked against the table because the neighbours' order comes
    // from a separate list.
    const int j = m_table->AtomeDeLigne(index.row());
    const matrice& a = m_table->GetAtomes();
    if (j < 0 || j >= a.GetNbLignes()) return {};
    int col = index.column();
    const bool voisins = m_table->GetMode() == CTableCristal::kModeVoisins;
    if (voisins) {
        if (col == 0) {
            if (role != Qt::DisplayRole) return {};
            const auto& d = m_table->Distances();
            return QString::fromStdString(
                FormatNombreFixe1(j < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(j)] : 0.0));
        }
        // With the distance column dealt with, the other columns take the numbering of the other
        // modes: grid column 5 becomes 4, the colour.
        --col;
    }
    switch (col) {
    case 0:
        if (role != Qt::DisplayRole) return {};
        return j < static_cast<int>(m_table->Etiquettes().size())
                   ? QString::fromStdString(m_table->Etiquettes()[static_cast<std::size_t>(j)])
                   : QString();
    case 1:
    case 2:
    case 3:
        if (role != Qt::DisplayRole) return {};
        // Grid columns 1 to 3 read table columns 0 to 2.
        return QString::fromStdString(EditionCristal::Fraction(a.GetElement(j, col - 1)));
    case 4:
        // The colour is shown as the cell's background, without any text.
        if (role == Qt::BackgroundRole)
            return ColourFromColorRef(static_cast<COLORREF>(a.GetElement(j, CCristal::kColCouleur)));
        return {};
    case 5:
        if (role == Qt::CheckStateRole)
            return a.GetElement(j, CCristal::kColAffiche) > 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    // Reached only in options mode: the page stops at column 5, and so do the neighbours after the
    // shift above.
    case 6:
        if (role == Qt::CheckStateRole)
            return a.GetElement(j, CCristal::kColSelection) > 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CModeleTableCristal::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // ColonneSelection is -1 outside options mode, which no valid index's column equals.
    if (index.column() == m_table->ColonneVisible() || index.column() == m_table->ColonneSelection())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool CModeleTableCristal::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Ticks still arrive here although the view has no edit triggers, because Qt's delegate
    // handles check boxes itself. No dataChanged is emitted: SetVisible and SetSelection reset the
    // whole model instead.
    if (role != Qt::CheckStateRole) return false;
    const bool coche = value.toInt() == Qt::Checked;
    if (index.column() == m_table->ColonneVisible())
        m_table->SetVisible(index.row(), coche);
    else if (index.column() == m_table->ColonneSelection())
        m_table->SetSelection(index.row(), coche);
    else
        return false;
    return true;
}

CTableCristal::CTableCristal(int mode, QWidget* parent) : QTableView(parent), m_mode(mode) {
    setObjectName(QString::number(mode == kModePage ? 3035 : 3035));
    m_modele = new CModeleTableCristal(this);
    setModel(m_modele);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The colour cell has no check box or editor, so a plain click opens its dialog.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == ColonneCouleur()) ChoisirCouleur(index.row());
    });
}

// The column count is the size of this list: 6 for the page, 7 for the other two modes. The order
// must agree with ColonneCouleur, ColonneVisible, ColonneSelection and the switch in data, so a
// new column means changing them all.
QStringList CTableCristal::Titres() const {
    QStringList t;
    if (m_mode == kModeVoisins) t << QStringLiteral("Distance (pm)");
    t << QStringLiteral("Atome (ion)") << QStringLiteral("x") << QStringLiteral("y") << QStringLiteral("z")
      << QStringLiteral("Couleur") << QStringLiteral("Visible");
    if (m_mode == kModeOptions) t << QStringLiteral("Selection");
    return t;
}

int CTableCristal::GetNbLignes() const {
    if (!m_rempli) return 0;
    // The first entry of m_ordre gets no row, so 5 entries give 4 rows; the max keeps an empty
    // order at 0 instead of -1.
    if (m_mode == kModeVoisins) return std::max(0, static_cast<int>(m_ordre.size()) - 1);
    return m_atomes.GetNbLignes();
}

int CTableCristal::AtomeDeLigne(int ligne) const {
    if (ligne < 0 || ligne >= GetNbLignes()) return -1;
    // Skips that same first entry: row 0 shows m_ordre[1].
    if (m_mode == kModeVoisins) return m_ordre[static_cast<std::size_t>(ligne) + 1];
    return ligne;
}

void CTableCristal::SetDonnees(const std::vector<std::string>& etiquettes, const matrice& atomes,
                               bool garderEtiquettes) {
    if (!garderEtiquettes) m_etiquettes = etiquettes;
    m_atomes = atomes;
    // A table of four columns or fewer counts as unfilled, and GetNbLignes then reports no rows.
    m_rempli = atomes.GetNbColonnes() > 4;
    remplir();
}

bool CTableCristal::SetVoisins(const std::vector<std::string>& etiquettes, const matrice& atomes,
                               const std::vector<double>& distances, int choisi) {
    m_etiquettes = etiquettes;
    m_distances = distances;
    m_choisi = choisi;
    m_atomes = atomes;
    std::vector<int> ordre;
    // On failure the labels, distances and atoms have already been replaced; only the order is
    // dropped, so GetAtomes returns the new table while the grid shows nothing.
    if (!OrdreParDistance(distances, choisi, ordre)) {
        m_rempli = false;
        m_ordre.clear();
        remplir();
        return false;
    }
    m_ordre = std::move(ordre);
    m_rempli = atomes.GetNbColonnes() > 4;
    remplir();
    return true;
}

// The full reset is how the view learns of a new row count or changed values, so any new method
// that alters the copy must end here too.
void CTableCristal::remplir() {
    m_modele->Recharger();
    largeurs();
    viewport()->update();
}

void CTableCristal::largeurs() {
    const int n = m_modele->columnCount();
    if (n <= 0) return;
    // Whole-pixel shares: 610 pixels over 6 columns give 101 each and leave 4 unused on the right.
    const int w = viewport()->width() / n;
    for (int c = 0; c < n; ++c)
        setColumnWidth(c, w);
}

void CTableCristal::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    largeurs();
}

void CTableCristal::ChoisirCouleur(int ligne) {
    const int j = AtomeDeLigne(ligne);
    if (j < 0) return;
    const auto couleur = RunColourDialog(static_cast<COLORREF>(m_atomes.GetElement(j, CCristal::kColCouleur)), this);
    // A cancelled dialog leaves the copy untouched and sends no signal.
    if (!couleur) return;
    // A double holds any 32-bit colour value exactly, so the round trip through the table loses
    // nothing.
    m_atomes.GetElement(j, CCristal::kColCouleur) = static_cast<double>(*couleur);
    remplir();
    emit AtomesModifies();
}

void CTableCristal::SetVisible(int ligne, bool visible) {
    const int j = AtomeDeLigne(ligne);
    if (j < 0) return;
    m_atomes.GetElement(j, CCristal::kColAffiche) = visible ? 1.0 : 0.0;
    remplir();
    // Emitted last, so a slot that reads GetAtomes finds the new value and a refreshed grid.
    emit AtomesModifies();
}

void CTableCristal::SetSelection(int ligne, bool selection) {
    const int j = AtomeDeLigne(ligne);
    // Only options mode has this column; elsewhere the call changes nothing and sends no signal.
    if (j < 0 || m_mode != kModeOptions) return;
    m_atomes.GetElement(j, CCristal::kColSelection) = selection ? 1.0 : 0.0;
    remplir();
    emit AtomesModifies();
}
