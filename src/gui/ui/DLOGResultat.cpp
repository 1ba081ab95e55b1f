#include "gui/ui/DLOGResultat.h"

#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/text/StringHelpers.h"
#include "core/text/TexteResultats.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace {

QPushButton* addBandButton(CADDialog* dialog, int id, const QString& text, const QString& tip) {
    auto* button = new QPushButton(text, dialog->GetBand());
    button->setObjectName(QString::number(id));
    CADDialog::StyleButton(button, tip);
    button->setAutoDefault(false);
    dialog->GetBandLayout()->addWidget(button);
    return button;
}

} // namespace

CDLOGResultatBase::CDLOGResultatBase(int templateId, int helpContext, CADTable* table, int notificationId,
                                     QWidget* parent)
    : CADDialog(templateId, parent), m_table(table) {
    setWindowTitle(QStringLiteral("Résultats de la simulation"));
    SetHelpContext(helpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    // The grid is read-only and does not grow; several cells can be selected for a copy.
    table->CreateTable(QRect(0, 0, 50, 50), this, kTableId, notificationId, true);
    table->m_growRows = false;
    table->m_rowsToAdd = 3;
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    content->addWidget(table, 1);
    AddHelpButton();
    m_boutonTransfert = addBandButton(this, 1166, QStringLiteral("Transférer dans le tableur"),
                                      QStringLiteral("Transfert du tableau dans le tableur"));
    QPushButton* fichier = addBandButton(this, 1167, QStringLiteral("Créer un fichier texte..."),
                                         QStringLiteral("Création d'un fichier texte avec le contenu du tableau"));
    QPushButton* copier = addBandButton(this, 1168, QStringLiteral("Copier"),
                                        QStringLiteral("Copier le contenu du tableau dans le presse papier"));
    AddOkButton(QStringLiteral("Fermer"));
    connect(m_boutonTransfert, &QPushButton::clicked, this, &CDLOGResultatBase::OnTransfert);
    connect(fichier, &QPushButton::clicked, this, &CDLOGResultatBase::OnFichierTexte);
    connect(copier, &QPushButton::clicked, this, &CDLOGResultatBase::OnCopier);
    resize(640, 440);
}

std::vector<int> CDLOGResultatBase::BesoinsColonnes(int& ligneSeule) const {
    // The cells draw their text 2 pixels in from each side, before the right border line; the headings within
    // the style's margins.
    constexpr int kMargeCellule = 2 * 2 + 2;
    const QFontMetrics cellules(m_table->font());
    const QFontMetrics entetes(m_table->horizontalHeader()->font());
    const int margeEntete = 2 * m_table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_table) + 2;
    const bool avecEntetes = !m_table->horizontalHeader()->isHidden();
    std::vector<int> besoins(static_cast<std::size_t>(m_table->columnCount()), 0);
    ligneSeule = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        int& besoin = besoins[static_cast<std::size_t>(c)];
        if (avecEntetes)
            besoin = entetes.horizontalAdvance(m_table->HeadingText(Qt::Horizontal, c)) + margeEntete;
        for (int r = 0; r < m_table->rowCount(); ++r) {
            const QTableWidgetItem* item = m_table->item(r, c);
            if (!item || item->text().isEmpty()) continue;
            const int largeur = cellules.horizontalAdvance(item->text()) + kMargeCellule;
            if (m_table->columnSpan(r, c) > 1)
                ligneSeule = std::max(ligneSeule, largeur);
            else
                besoin = std::max(besoin, largeur);
        }
    }
    return besoins;
}

void CDLOGResultatBase::ElargirPour(int largeurColonnes) {
    if (layout()) layout()->activate();
    const int cotes = 2 * m_table->frameWidth() + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      (m_table->verticalHeader()->isHidden() ? 0 : m_table->verticalHeader()->width());
    const int manque = largeurColonnes + cotes - m_table->width();
    if (manque <= 0) return;
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int maximum = ecran ? ecran->availableGeometry().width() - 40 : width() + manque;
    resize(std::max(width(), std::min(width() + manque, maximum)), height());
}

void CDLOGResultatBase::OnTransfert() {
    m_transfert = 1;
    accept();
}

std::string CDLOGResultatBase::TexteFichier() const {
    std::vector<std::vector<std::string>> lignes;
    lignes.reserve(static_cast<std::size_t>(m_table->rowCount()) + 1);
    for (int r = -1; r < m_table->rowCount(); ++r) {
        std::vector<std::string> ligne;
        for (int c = 0; c < m_table->columnCount(); ++c)
            ligne.push_back(r < 0 ? m_table->HeadingText(Qt::Horizontal, c).toStdString() : m_table->GetCellText(c, r));
        lignes.push_back(std::move(ligne));
    }
    return TexteTabule(lignes);
}

QString CDLOGResultatBase::TexteCopie() const {
    m_table->clearSelection();
    m_table->SelectRange(0, 0, m_table->columnCount() - 1, m_table->rowCount() - 1);
    QStringList headings;
    for (int c = 0; c < m_table->columnCount(); ++c)
        headings << m_table->HeadingText(Qt::Horizontal, c);
    // Each row ends with its line feed, the titles' too, as the grid copies its cells.
    return headings.join(QLatin1Char('\t')) + QLatin1Char('\n') + m_table->CopySelectionText();
}

void CDLOGResultatBase::OnCopier() {
    QApplication::clipboard()->setText(TexteCopie());
}

bool CDLOGResultatBase::EcrireFichierTexte(const QString& path) {
    const std::string texte = TexteFichier();
    try {
        WriteFileAtomic(path.toStdString(),
                        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
    } catch (const CFileException&) {
        ShowMessage("Impossible d'écrire le fichier texte « " + path.toStdString() +
                        " ». Vérifiez que le dossier existe, qu'il est accessible en écriture et que le disque n'est pas plein.",
                    MessageKind::error);
        return false;
    }
    return true;
}

void CDLOGResultatBase::OnFichierTexte() {
    QString path = GetSaveFileName(this, QStringLiteral("Créer un fichier texte"), QStringLiteral("*.txt"),
                                   QStringLiteral("Fichier texte (*.txt)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    EcrireFichierTexte(path);
}

// --- numbers ----------------------------------------------------------------------------------------------
CDLOGResultat::CDLOGResultat(QWidget* parent)
    : CDLOGResultatBase(kTemplateId, kHelpContext, new CTableVariables, -1, parent),
      m_tableVariables(static_cast<CTableVariables*>(GetTable())) {}

void CDLOGResultat::SetResultats(const std::vector<std::string>& titres, const matrice& valeurs) {
    CopyStringArray(titres, m_titres);
    m_valeurs = valeurs;
    Remplir();
}

void CDLOGResultat::Remplir() {
    CTableVariables* table = m_tableVariables;
    table->setUpdatesEnabled(false);
    const int colonnes = static_cast<int>(m_titres.size());
    table->setRowCount(0);
    table->SetCols(colonnes, false);
    table->SetColHeadings(m_titres);
    for (int c = 0; c < colonnes; ++c)
        table->SetColumnKind(c, CADTable::kColonneLectureSeule);
    const int lignes = m_valeurs.GetNbLignes();
    table->setRowCount(lignes);
    // Titles and matrix of different widths: only the columns both have.
    const int n = std::min(colonnes, m_valeurs.GetNbColonnes());
    std::vector<double> premiere;
    if (n > 0)
        for (int j = 0; j < lignes; ++j)
            premiere.push_back(m_valeurs.GetElement(j, 0));
    const int decimales0 = DecimalesPremiereColonne(premiere);
    for (int j = 0; j < lignes; ++j)
        for (int i = 0; i < n; ++i)
            table->setItem(j, i,
                           new QTableWidgetItem(QString::fromStdString(TexteValeurResultat(
                               m_valeurs.GetElement(j, i), i, m_titres[static_cast<std::size_t>(i)], decimales0))));
    int ligneSeule = 0;
    const std::vector<int> besoins = BesoinsColonnes(ligneSeule);
    int total = 0;
    for (int c = 0; c < colonnes; ++c) {
        const int largeur =
            std::max(table->horizontalHeader()->defaultSectionSize(), besoins[static_cast<std::size_t>(c)]);
        table->setColumnWidth(c, largeur);
        total += largeur;
    }
    table->setUpdatesEnabled(true);
    ElargirPour(total);
}

// --- ready-made lines ----------------------------------------------------------------------------------------
CDLOGResultatGeneral::CDLOGResultatGeneral(QWidget* parent)
    : CDLOGResultatBase(kTemplateId, kHelpContext, new CADTable, 1, parent) {
    m_boutonTransfert->hide();
    GetTable()->SetTopHeadingHeight(0);
    GetTable()->SetSideHeadingWidth(0);
}

void CDLOGResultatGeneral::SetLignes(const std::vector<std::string>& lignes) {
    CopyStringArray(lignes, m_lignes);
    Remplir();
}

void CDLOGResultatGeneral::Remplir() {
    CADTable* table = GetTable();
    table->setUpdatesEnabled(false);
    table->clearSpans();
    table->setRowCount(0);
    table->SetCols(3, false);
    table->setRowCount(static_cast<int>(m_lignes.size()));
    std::vector<int> lignesSeules;
    for (int i = 0; i < static_cast<int>(m_lignes.size()); ++i) {
        const std::string& ligne = m_lignes[static_cast<std::size_t>(i)];
        const int champs = CountFields(ligne, "#");
        if (champs > table->columnCount()) table->SetCols(champs, false);
        if (champs == 1) lignesSeules.push_back(i);
        for (int j = 0; j < champs; ++j) {
            const CelluleResultat cellule = ParseCelluleResultat(ExtractField(ligne, "#", j));
            table->SetCellText(j, i, cellule.texte);
            if (cellule.aCouleur) table->SetCellTextColour(j, i, cellule.couleur);
        }
    }
    // A line of one cell (a system's title, a separator) runs across the row instead of being cut at the
    // first column's edge.
    if (table->columnCount() > 1)
        for (int i : lignesSeules)
            table->setSpan(i, 0, 1, table->columnCount());
    for (int c = 0; c < table->columnCount(); ++c)
        table->SetColumnKind(c, CADTable::kColonneLectureSeule);
    const int besoin = AppliquerLargeurs();
    table->setUpdatesEnabled(true);
    ElargirPour(besoin);
}

int CDLOGResultatGeneral::AppliquerLargeurs() {
    CADTable* table = GetTable();
    const int w = table->width() - 2 * table->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int ligneSeule = 0;
    const std::vector<int> besoins = BesoinsColonnes(ligneSeule);
    std::vector<int> largeurs =
        LargeursColonnesAjustees(LargeursColonnesResultat(table->columnCount(), w), besoins, w);
    int total = 0;
    for (int besoin : besoins)
        total += besoin;
    // A line across the row (a system's title) longer than the columns together widens the last one.
    if (!largeurs.empty()) {
        int somme = 0;
        for (int l : largeurs)
            somme += l;
        largeurs.back() += std::max(0, ligneSeule - somme);
        total += std::max(0, ligneSeule - total);
    }
    for (int c = 0; c < table->columnCount() && c < static_cast<int>(largeurs.size()); ++c)
        table->setColumnWidth(c, largeurs[static_cast<std::size_t>(c)]);
    return total;
}

void CDLOGResultatGeneral::resizeEvent(QResizeEvent* event) {
    CDLOGResultatBase::resizeEvent(event);
    AppliquerLargeurs();
}

void CDLOGResultatGeneral::showEvent(QShowEvent* event) {
    CDLOGResultatBase::showEvent(event);
    AppliquerLargeurs();
}
