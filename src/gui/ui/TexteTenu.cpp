/*
 * Shortens texts to a pixel width without letting a cut number pass for another, and shows the
 * whole text on hover. TexteMontre finds a grid cell's or heading's text, font and available
 * width, then hands them to TexteTenu, which works line by line through ligneTenue. The hover
 * filter takes its widths from the same functions, so a tooltip comes up just where TexteMontre
 * would shorten. MontrerTextesCoupes connects that filter to the grid.
 */
#include "gui/ui/TexteTenu.h"

#include "gui/ui/ADTable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

namespace {

// Walks the line word by word, keeping in garde the longest run of whole words that still fits
// with "…" after it. The first word that does not fit decides the cut. With "Masse 12345 kg" and
// room for about eight letters, "Masse" is kept, "12345…" is too wide and holds digits, and the
// result is "Masse …", never "Masse 12…".
QString ligneTenue(const QString& ligne, const QFontMetrics& metriques, int largeur) {
    if (metriques.horizontalAdvance(ligne) <= largeur) return ligne;
    const QString points(QChar(0x2026));
    qsizetype debut = 0;
    QString garde;
    for (;;) {
        qsizetype fin = ligne.indexOf(QLatin1Char(' '), debut);
        if (fin < 0) fin = ligne.size();
        const QString jusque = ligne.left(fin);
        // The last word never passes this test: the whole line is already known to be too wide, so
        // the loop always ends in the cut below.
        if (fin < ligne.size() && metriques.horizontalAdvance(jusque + points) <= largeur) {
            garde = jusque;
            debut = fin + 1;
            continue;
        }
        // The first word that does not fit: a number goes whole, other text may be cut inside it.
        const QStringView mot = QStringView(ligne).mid(debut, fin - debut);
        // Without a digit in this word, Qt may cut the line inside it. The words before it fitted
        // whole, so no number among them is touched.
        if (std::none_of(mot.begin(), mot.end(), [](QChar c) { return c.isDigit(); })) {
            const QString coupe = metriques.elidedText(ligne, Qt::ElideRight, largeur);
            // Qt gives back an empty string when even "…" has no room; "…" is returned all the
            // same, so that the cut stays visible.
            return coupe.isEmpty() ? points : coupe;
        }
        if (garde.isEmpty()) return points;
        const QString espace = garde + QLatin1Char(' ') + points;
        // The space before "…" is given up first when it alone makes the text too wide; garde +
        // "…" was measured in the loop and fits.
        return metriques.horizontalAdvance(espace) <= largeur ? espace : garde + points;
    }
}

// Only these two cell types are measured as text; cells of other types get no tooltip from the
// filter.
bool estTexte(const CADTable& grille, int col, int row) {
    const int type = grille.GetCellType(col, row);
    return type == CADTable::kTypeNormal || type == grille.GetEllipsisCellType();
}

// A cell may carry its own font through the model. Measuring with the grid's font instead would
// give a wrong width for it.
QFontMetrics metriquesCellule(const CADTable& grille, int col, int row) {
    const QVariant police = grille.model()->index(row, col).data(Qt::FontRole);
    return QFontMetrics(police.isValid() ? police.value<QFont>() : grille.font());
}

// Shows whole, on hover, what the grid's cells and headings cut.
class BullesTextesCoupes : public QObject {
public:
    // The grid is the parent and destroys the filter with itself, so m_grille stays valid as long
    // as the filter lives.
    explicit BullesTextesCoupes(CADTable& grille) : QObject(&grille), m_grille(grille) {}

protected:
    // False lets the event go on to its usual handling; true, after showing the text, stops it
    // there.
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* aide = static_cast<QHelpEvent*>(event);
        auto* vue = qobject_cast<QWidget*>(objet);
        QString texte;
        bool coupe = false;
        if (vue == m_grille.viewport()) {
            const QModelIndex index = m_grille.indexAt(aide->pos());
            // A cell whose model gives a tooltip of its own keeps it.
            if (!index.isValid() || index.data(Qt::ToolTipRole).isValid() ||
                !estTexte(m_grille, index.column(), index.row()))
                return false;
            texte = index.data(Qt::DisplayRole).toString();
            coupe = LargeurTexte(texte, metriquesCellule(m_grille, index.column(), index.row())) >
                    LargeurTexteCellule(m_grille, index.column(), index.row());
        } else {
            // The event's position is relative to the viewport that received it, so each header
            // looks up its section only for its own viewport. For any other widget the text stays
            // empty and the event passes.
            for (QHeaderView* entete : {m_grille.horizontalHeader(), m_grille.verticalHeader()}) {
                if (vue != entete->viewport()) continue;
                const int section = entete->logicalIndexAt(aide->pos());
                if (section < 0) return false;
                texte = m_grille.HeadingText(entete->orientation(), section);
                coupe = LargeurTexte(texte, entete->fontMetrics()) > LargeurTexteEnTete(*entete, section);
            }
        }
        if (texte.isEmpty() || !coupe) return false;
        QToolTip::showText(aide->globalPos(), texte, vue);
        return true;
    }

private:
    CADTable& m_grille;
};

} // namespace

// Each line is shortened on its own: in a two-line heading whose second line is too wide, the
// first stays whole. The number of lines does not change.
QString TexteTenu(const QString& texte, const QFontMetrics& metriques, int largeur) {
    if (LargeurTexte(texte, metriques) <= largeur) return texte;
    QStringList lignes = texte.split(QLatin1Char('\n'));
    for (QString& ligne : lignes)
        ligne = ligneTenue(ligne, metriques, largeur);
    return lignes.join(QLatin1Char('\n'));
}

int LargeurTexte(const QString& texte, const QFontMetrics& metriques) {
    int largeur = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n')))
        largeur = std::max(largeur, metriques.horizontalAdvance(ligne));
    return largeur;
}

// For a column of 100 pixels and a row of 20, a normal cell leaves 96 and an ellipsis cell 96 - 22
// = 74. A very narrow column can give a negative width.
int LargeurTexteCellule(const CADTable& grille, int col, int row) {
    // As the grid's delegate draws: 2 pixels each side, and the "..." button of an ellipsis cell.
    int largeur = grille.columnWidth(col) - 4;
    if (grille.GetCellType(col, row) == grille.GetEllipsisCellType() && grille.GetEllipsisCellType() != 0)
        largeur -= grille.rowHeight(row) + 2;
    return largeur;
}

// With a section of 80 pixels and a style margin of 4, the text gets 80 - 8 - 2 = 70.
int LargeurTexteEnTete(const QHeaderView& entete, int section) {
    QStyleOptionHeader opt;
    opt.initFrom(&entete);
    // The style draws a heading inside a margin on each side.
    // A column heading has its section's width; the row headings share the header's.
    const int largeur = entete.orientation() == Qt::Horizontal ? entete.sectionSize(section) : entete.width();
    return largeur - 2 * entete.style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, &entete) - 2;
}

QString TexteMontre(const CADTable& grille, int col, int row) {
    if (row < 0) {
        const QHeaderView& entete = *grille.horizontalHeader();
        return TexteTenu(grille.HeadingText(Qt::Horizontal, col), entete.fontMetrics(), LargeurTexteEnTete(entete, col));
    }
    // A cell outside the grid gives an empty text.
    if (col < 0 || row >= grille.rowCount() || col >= grille.columnCount()) return {};
    return TexteTenu(grille.model()->index(row, col).data(Qt::DisplayRole).toString(),
                     metriquesCellule(grille, col, row), LargeurTexteCellule(grille, col, row));
}

// Tooltip events reach the viewports, not the grid or its headers, so the one filter watches all
// three. Each call adds a new filter.
void MontrerTextesCoupes(CADTable& grille) {
    auto* bulles = new BullesTextesCoupes(grille);
    grille.viewport()->installEventFilter(bulles);
    grille.horizontalHeader()->viewport()->installEventFilter(bulles);
    grille.verticalHeader()->viewport()->installEventFilter(bulles);
}
