/*
 * Runs the spreadsheet page: it shows the document's sheet in a grid, carries out the row, column,
 * import, export, plot and format commands, and prints the sheet. The user edits the grid, not the
 * document, so the grid's content has to be stored back before the document is saved or plotted,
 * and loaded again whenever the document's sheet is replaced. A command that would overwrite a
 * sheet that is not empty asks first. A second, hidden grid receives the data to print, and the
 * pages are laid out from its texts.
 */
#include "gui/spreadsheet/FormExperience.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/spreadsheet/DLOGFormatColonne.h"
#include "gui/spreadsheet/DLOGImportation.h"
#include "gui/spreadsheet/Tableur.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"
#include "gui/ui/TexteTenu.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

const QColor kFondBande(255, 228, 204); // 0xCCE4FF
const QColor kFondPage(166, 202, 240);  // palette entry 9

// Makes a button that opens its menu at once when clicked. Each entry sends its command id to the
// page's OnCommand, the same way in as the plain buttons of the band, so a command behaves alike
// wherever it comes from.
QToolButton* boutonMenu(QWidget* parent, const QString& texte, const QString& bulle, int id,
                        const std::vector<std::pair<const char*, int>>& items, CPageView* page) {
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(QString::number(id));
    bouton->setText(texte);
    bouton->setToolTip(bulle);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setPopupMode(QToolButton::InstantPopup);
    bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(bouton);
    for (const auto& [libelle, commande] : items) {
        QAction* action = menu->addAction(QString::fromUtf8(libelle));
        action->setData(commande);
        // The page and the command are captured by value because the loop's variables are gone
        // when the entry is chosen. With the page as context object, Qt drops the connection when
        // the page is destroyed.
        QObject::connect(action, &QAction::triggered, page, [page, commande] {
            page->OnCommand(commande);
            page->update();
        });
    }
    bouton->setMenu(menu);
    return bouton;
}

} // namespace

CFormExperience::CFormExperience(CPageFrame* frame, QWidget* parent) : CPageView(kPageId, frame, parent) {
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, kFondPage);
    setPalette(fond);

    m_tableur = new CTableur(this);
    m_tableur->CreateTable(QRect(5, 5, 400, 300), this, 1234, 1, false);
    // Stays hidden: Imprime fills it and reads the laid-out texts from its sheet, so printing does
    // not disturb the selection or the state of the visible grid.
    m_impression = new CTableur(this);
    m_impression->CreateTable(QRect(5, 5, 400, 300), this, 1234, 0, true);
    m_impression->hide();

    m_bande = new QWidget(this);
    m_bande->setObjectName(QStringLiteral("1115"));
    m_bande->setAutoFillBackground(true);
    QPalette bande = m_bande->palette();
    bande.setColor(QPalette::Window, kFondBande);
    m_bande->setPalette(bande);
    // resizeEvent reads this height to place the band, so the height has to be fixed before the
    // first resize.
    m_bande->setFixedHeight(52);
    auto* ligne = new QHBoxLayout(m_bande);
    ligne->setContentsMargins(8, 6, 8, 6);
    auto* aide = new QPushButton(m_bande);
    aide->setObjectName(QStringLiteral("1086"));
    aide->setIcon(QIcon(QStringLiteral(":/images/353.svg")));
    aide->setIconSize(QSize(32, 32));
    CADDialog::StyleButton(aide, QStringLiteral("Aide sur ce module de simulation"));
    connect(aide, &QPushButton::clicked, this, [] { ShowHelp(kHelpContext); });
    auto* tracer = new QPushButton(QStringLiteral("Tracer"), m_bande);
    tracer->setObjectName(QStringLiteral("1705"));
    CADDialog::StyleButton(tracer, QStringLiteral("Tracer la simulation en cours et passer à la page du graphe"));
    connect(tracer, &QPushButton::clicked, this, [this] { OnCommand(ID_TABLEUR_TRACER); });
    auto* effacer = new QPushButton(QStringLiteral("Effacer"), m_bande);
    effacer->setObjectName(QStringLiteral("2055"));
    CADDialog::StyleButton(effacer, QStringLiteral("Effacer le contenu du tableur"));
    connect(effacer, &QPushButton::clicked, this, [this] { OnCommand(ID_TABLEUR_EFFACER_TOUT); });
    ligne->addWidget(aide);
    ligne->addWidget(tracer);
    ligne->addWidget(effacer);
    ligne->addWidget(boutonMenu(m_bande, QStringLiteral("Lignes"),
                                QStringLiteral("Que faire de la (des) ligne(s )sélectionnée(s) dans le tableur ?"), 1217,
                                {{"Effacer", ID_TABLEUR_EFFACER_LIGNE},
                                 {"Insérer une ligne", ID_TABLEUR_INSERER_LIGNE},
                                 {"Supprimer la ligne", ID_TABLEUR_SUPPRIMER_LIGNE},
                                 {"Ajouter une ligne", ID_TABLEUR_AJOUTER_LIGNE}},
                                this));
    ligne->addWidget(boutonMenu(m_bande, QStringLiteral("Colonnes"),
                                QStringLiteral("Que faire de la (des) colonne(s) sélectionnée(s) dans le tableur ?"),
                                1218,
                                {{"&Format de la colonne", ID_TABLEUR_FORMAT_COLONNE},
                                 {"Effacer la colonne", ID_TABLEUR_EFFACER_COLONNE},
                                 {"Insérer une colonne", ID_TABLEUR_INSERER_COLONNE},
                                 {"Supprimer la colonne", ID_TABLEUR_SUPPRIMER_COLONNE},
                                 {"Ajouter une colonne", ID_TABLEUR_AJOUTER_COLONNE}},
                                this));
    ligne->addWidget(boutonMenu(m_bande, QStringLiteral("Importer/Exporter..."),
                                QStringLiteral("Sauvegarder le contenu du tableur ou l'extraire d'un fichier particulier "),
                                1219,
                                {{"Importer...", ID_TABLEUR_IMPORTER}, {"Créer un fichier texte...", ID_TABLEUR_EXPORTER}},
                                this));
    ligne->addStretch();
    // Edits made in the grid itself arrive by this signal; the commands of the page call
    // marqueModifie on their own.
    connect(m_tableur, &CTableur::Modifiee, this, &CFormExperience::marqueModifie);
    connect(m_tableur, &CADTable::GridMessage, this, [this](int message, int, qint64 parametre) {
        // Here the format is asked for from the grid, which names the column; the menu command
        // passes -1 to mean the selected one.
        if (message == CADTable::kMsgFormatColonne) OnFormatColonne(static_cast<int>(parametre));
    });
}

void CFormExperience::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    const int h = m_bande->height();
    m_bande->setGeometry(0, height() - h, width(), h);
    // The grid takes what the band leaves, with 5 pixels around it. In a page of 800 by 600 with
    // the band at 52, the band starts at 548 and the grid measures 790 by 538. A page smaller than
    // the band gives a height of 0, not a negative one.
    const QRect grille(5, 5, std::max(0, width() - 10), std::max(0, height() - h - 10));
    m_tableur->setGeometry(grille);
    m_impression->setGeometry(grille);
}

// Document to grid. What the grid held is replaced, so edits that have not been stored are lost;
// without a document nothing changes.
void CFormExperience::remplir() {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (!doc) return;
    m_tableur->SetDonnees(doc->GetTableur());
    m_tableur->SetListeGraphes(doc->GetGrapheNames());
    m_impression->hide();
}

void CFormExperience::marqueModifie() {
    if (CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr) doc->SetModifiedFlag(true);
}

// Grid to document, the opposite of remplir. It has to run before anything reads the document's
// sheet, since edits stay in the grid until then.
void CFormExperience::stocke() {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (doc) doc->GetTableur() = std::move(*m_tableur->GetDonnees());
}

void CFormExperience::OnInitialUpdate() {
    m_initialise = true;
    remplir();
}

void CFormExperience::OnUpdate(int hint, const CObject*) {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    switch (hint) {
    // The last moment before the document is written: without this step the file would hold the
    // sheet as it was last stored, without the later edits.
    case kHintAvantSauvegarde:
        stocke();
        break;
    // Only the list of graph names is refreshed; a full reload here would throw away edits not
    // stored yet.
    case kHintGrapheAjoute:
    case kHintGrapheSupprime:
        if (doc) m_tableur->SetListeGraphes(doc->GetGrapheNames());
        break;
    // The document's content has been replaced, so the grid is loaded from it and nothing is
    // stored back, which would put the old sheet into the new document.
    case kHintOuverture:
    case kHintNouveau:
    case kHintEffacement:
        remplir();
        break;
    default:
        break;
    }
}

// Sets whether a command is available, under the same conditions as OnCommand checks when it runs:
// a selection for the column commands, and for the row commands a selection outside the protected
// rows. The result tells whether the command belongs to this page, not whether it is enabled.
bool CFormExperience::OnUpdateCommand(CCmdUI& cmdUI) {
    int c = -1, r = -1;
    bool protege = false;
    const bool selection = m_tableur->GetCelluleSelectionnee(c, r, protege);
    switch (cmdUI.GetID()) {
    case ID_TABLEUR_INSERER_COLONNE:
    case ID_TABLEUR_SUPPRIMER_COLONNE:
    case ID_TABLEUR_EFFACER_COLONNE:
        cmdUI.Enable(selection);
        return true;
    case ID_TABLEUR_INSERER_LIGNE:
    case ID_TABLEUR_SUPPRIMER_LIGNE:
    case ID_TABLEUR_EFFACER_LIGNE:
        cmdUI.Enable(selection && !protege);
        return true;
    case ID_TABLEUR_EFFACER_TOUT:
    case ID_TABLEUR_AJOUTER_COLONNE:
    case ID_TABLEUR_AJOUTER_LIGNE:
    case ID_TABLEUR_TRACER:
    case ID_TABLEUR_IMPORTER:
    case ID_TABLEUR_EXPORTER:
    case ID_TABLEUR_FORMAT_COLONNE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        cmdUI.Enable(true);
        return true;
    default:
        return false;
    }
}

namespace {

// The paper, orientation and margins of the print set-up; the sheet is laid out at this printer's own resolution.
void miseEnPage(QPrinter& printer) {
    // Declared before the reference below so that a printer it may come to own lives until the
    // page layout has been copied.
    std::unique_ptr<QPrinter> propre;
    QPrinter& reglage = CPageApplication::Imprimante(propre);
    if (&reglage != &printer) printer.setPageLayout(reglage.pageLayout());
}

} // namespace

// Runs a command and returns whether the id is one of the page's. A command that cannot act, for
// lack of a selection or because the user refused, still returns true: it has been dealt with. The
// conditions are tested again here because a button of the band calls this directly.
bool CFormExperience::OnCommand(int id) {
    int c = -1, r = -1;
    bool protege = false;
    const bool selection = m_tableur->GetCelluleSelectionnee(c, r, protege);
    // Row commands never touch the header rows and the first data row.
    const bool ligneLibre = selection && !protege;
    // The sheet's own commands: each changes the document when it acts.
    const auto agit = [this](bool possible, auto&& commande) {
        // Nothing was changed, so the document is not marked as modified.
        if (!possible) return true;
        commande();
        marqueModifie();
        return true;
    };
    switch (id) {
    case ID_TABLEUR_EFFACER_TOUT:
        // The question is asked while the arguments are evaluated, so a refusal reaches agit as
        // false and nothing is erased.
        return agit(remplacementAccepte(kQuestionEffacer), [this] { effaceTout(); });
    case ID_TABLEUR_AJOUTER_COLONNE:
        return agit(true, [this] { m_tableur->AjouteColonnes(1); });
    case ID_TABLEUR_INSERER_COLONNE:
        return agit(selection, [&] { m_tableur->InsereColonnes(c, 1); });
    case ID_TABLEUR_SUPPRIMER_COLONNE:
        return agit(selection, [&] { m_tableur->SupprimeColonnes(c, 1); });
    case ID_TABLEUR_EFFACER_COLONNE:
        return agit(selection, [&] { m_tableur->EffaceColonne(c); });
    case ID_TABLEUR_AJOUTER_LIGNE:
        return agit(true, [this] { m_tableur->AjouteLignes(1); });
    case ID_TABLEUR_INSERER_LIGNE:
        return agit(ligneLibre, [&] { m_tableur->InsereLignes(r, 1); });
    case ID_TABLEUR_SUPPRIMER_LIGNE:
        return agit(ligneLibre, [&] { m_tableur->SupprimeLignes(r, 1); });
    case ID_TABLEUR_EFFACER_LIGNE:
        return agit(ligneLibre, [&] { m_tableur->EffaceLigne(r); });
    case ID_TABLEUR_TRACER:
        // Plotting, importing and formatting do not go through agit: they may be abandoned halfway
        // and mark the document themselves once they have changed something.
        tracer();
        return true;
    case ID_TABLEUR_IMPORTER:
        importer();
        return true;
    case ID_TABLEUR_EXPORTER:
        exporter();
        return true;
    case ID_TABLEUR_FORMAT_COLONNE:
        OnFormatColonne(-1);
        return true;
    case ID_FILE_PRINT: {
        QPrinter printer(QPrinter::HighResolution);
        miseEnPage(printer);
        QPrintDialog dialog(&printer, this);
        if (ExecDialog(dialog) == QDialog::Accepted) Imprime(printer);
        return true;
    }
    case ID_FILE_PRINT_PREVIEW: {
        QPrinter printer(QPrinter::HighResolution);
        miseEnPage(printer);
        QPrintPreviewDialog dialog(&printer, this);
        // The preview may ask for its pages several times, for instance after a change of
        // orientation. Each time Imprime lays out the sheet again for the printer it is given.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
        ExecDialog(dialog);
        return true;
    }
    default:
        return false;
    }
}

bool CFormExperience::remplacementAccepte(const char* question) const {
    // A teacher's measurements are not lost to one click: there is no undo for a whole sheet.
    return m_tableur->GetFeuille().EstVide() ||
           ShowMessage(question, MessageKind::questionReplace) == MessageAnswer::yes;
}

// The caller has already asked the question. The document's sheet is reset too and then shown, so
// that grid and document start again from the same empty workbook.
void CFormExperience::effaceTout() {
    m_tableur->EffaceTout();
    if (CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr) {
        doc->GetTableur().Reset(1);
        m_tableur->SetDonnees(doc->GetTableur());
    }
}

void CFormExperience::tracer() {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (!doc) return;
    // The recovery file is written before the graphs change. The sheet is then stored, because
    // PlotTableur works on the document and would otherwise plot it without the latest edits. The
    // change to the graph page comes last, when the curves exist.
    doc->SaveRecoveryFile();
    stocke();
    doc->PlotTableur(1);
    // The graphs now hold the sheet's curves.
    marqueModifie();
    GetFrame()->OnModuleGraphe();
}

void CFormExperience::importer() {
    if (CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr) doc->SaveRecoveryFile();
    std::vector<std::string> titres, valeurs, kinds;
    {
        // The preview's cells are freed before the sheet's are made: a large file is not held three times.
        CDLOGImportation dialog(this);
        // Leaving here changes nothing in the sheet. HasDonnees is tested as well as the answer,
        // so a dialog closed as accepted without a file cannot empty the sheet.
        if (ExecDialog(dialog) != QDialog::Accepted || !dialog.HasDonnees()) return;
        dialog.GetDonnees(titres, valeurs, kinds);
    }
    // The question about replacing the sheet comes inside this call, after the file has been
    // chosen, so a user who cancels the dialog is not asked.
    if (!ImportDonnees(titres, valeurs, kinds)) return;
    marqueModifie();
    update();
}

// Replaces the sheet by the columns given, after asking if it is not empty; false means refused
// and unchanged. It does not mark the document as modified: importer does so on success, and
// another caller has to do the same.
bool CFormExperience::ImportDonnees(const std::vector<std::string>& titres, const std::vector<std::string>& valeurs,
                                    const std::vector<std::string>& kinds) {
    if (!remplacementAccepte(kQuestionImporter)) return false;
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    auto classeur = ClasseurDonnees(titres, valeurs, kinds);
    if (doc) {
        // Written once the user has agreed and before the old sheet is overwritten, so the
        // recovery file is made while the document still has it.
        doc->SaveRecoveryFile();
        doc->GetTableur() = std::move(*classeur);
        // The grid is loaded from the document and not from classeur, whose content has just been
        // moved away.
        m_tableur->SetDonnees(doc->GetTableur());
    } else {
        m_tableur->SetDonnees(*classeur);
    }
    return true;
}

// Same course as ImportDonnees, but for computed values in a matrix, and this one marks the
// document itself, so its caller need not.
bool CFormExperience::ImportResultats(const std::vector<std::string>& titres, const matrice& valeurs,
                                      const std::vector<std::string>& kinds) {
    // Refused, nothing changes, the document included.
    if (!remplacementAccepte(kQuestionRemplacer)) return false;
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    auto classeur = ClasseurResultats(titres, valeurs, kinds);
    if (doc) {
        doc->SaveRecoveryFile();
        doc->GetTableur() = std::move(*classeur);
        m_tableur->SetDonnees(doc->GetTableur());
        doc->SetModifiedFlag(true);
    } else {
        m_tableur->SetDonnees(*classeur);
    }
    return true;
}

void CFormExperience::exporter() {
    if (CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr) doc->SaveRecoveryFile();
    QString chemin = GetSaveFileName(this, QStringLiteral("Créer un fichier texte"), QStringLiteral("*.txt"),
                                     QStringLiteral("Fichier texte (*.txt)"));
    if (chemin.isEmpty()) return;
    if (!chemin.contains(QLatin1Char('.'))) chemin += QStringLiteral(".txt");
    ExporteTexte(chemin.toStdString());
}

// Writes the first table of the grid's workbook, with the edits not yet stored in the document. On
// failure the message shows the path and the reason, and the result is false.
bool CFormExperience::ExporteTexte(const std::string& chemin) {
    auto classeur = m_tableur->GetDonnees();
    std::string erreur;
    // The leading :: reaches the free function; without it the name would find this method, which
    // takes a single argument.
    if (::ExporteTexte(chemin, *classeur->GetAt(0), erreur)) return true;
    ShowMessage("Le fichier texte " + chemin + " n'a pas pu être créé.\n" + erreur, MessageKind::error);
    return false;
}

// Edits the alignment and format of a column on the workbook taken from the grid, then puts that
// workbook back into the document and the grid. A negative column means the selected one.
void CFormExperience::OnFormatColonne(int colonne) {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (doc) doc->SaveRecoveryFile();
    auto classeur = m_tableur->GetDonnees();
    // With no selection the column stays at -1: the dialog still opens, and the test before
    // marqueModifie keeps the document from being marked.
    if (colonne < 0) {
        int r = -1;
        bool protege = false;
        if (!m_tableur->GetCelluleSelectionnee(colonne, r, protege)) colonne = -1;
    }
    CDataTable& table = *classeur->GetAt(0);
    CDLOGFormatColonne dialog(this);
    dialog.SetFormat(table.GetAlignement(colonne), table.GetFormatColonne(colonne));
    if (ExecDialog(dialog) == QDialog::Accepted) {
        int alignement = 0;
        std::string format;
        dialog.GetFormat(alignement, format);
        // Confirmed as shown, the column keeps what it held: quitting has nothing to ask.
        const bool change =
            alignement != table.GetAlignement(colonne) || format != table.GetFormatColonne(colonne);
        // The comparison above has to come before these two calls, after which the table holds the
        // new values and would match the dialog.
        table.SetAlignement(colonne, alignement);
        table.SetFormatColonne(colonne, format);
        // Marked only for a real change to a column that the table has: 0 to GetNbColonnes() - 1.
        if (change && colonne >= 0 && colonne < table.GetNbColonnes()) marqueModifie();
    }
    // Reached after a cancel too: the workbook then goes back with the column's format unchanged.
    if (doc) {
        doc->GetTableur() = std::move(*classeur);
        m_tableur->SetDonnees(doc->GetTableur());
    } else {
        m_tableur->SetDonnees(*classeur);
    }
}

// Draws the sheet on the printer and returns the number of pages, or 0 when painting cannot start.
// It measures the texts first, then cuts columns and rows into groups that fit the paper, and
// draws one page for each pair of groups.
int CFormExperience::Imprime(QPrinter& printer) {
    auto classeur = m_tableur->GetDonnees();
    m_impression->SetDonnees(*classeur);
    const CDataTable& table = *classeur->GetAt(0);
    int lignes = 0, colonnes = 0;
    table.GetTailleImpression(lignes, colonnes);
    // An empty sheet still prints one column, with its title and formula rows.
    colonnes = std::max(colonnes, 1);
    const CFeuilleTableur& f = m_impression->GetFeuille();
    // Titles, formulas, the results when there are some, then the used data rows.
    std::vector<int> rangees{CFeuilleTableur::kLigneTitre, CFeuilleTableur::kLigneFonction};
    if (f.GetHauteurResultat() > 0) rangees.push_back(CFeuilleTableur::kLigneResultat);
    for (int r = 0; r < lignes; ++r)
        rangees.push_back(CFeuilleTableur::kPremiereDonnee + r);

    QPainter painter(&printer);
    // The painter is not active when the printer could not be opened, for instance when the output
    // file cannot be written.
    if (!painter.isActive()) return 0;
    // Only the width and height are used: the painter's origin is already the corner of the
    // printable area.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Sizes are thought of at 96 dots per inch and scaled to the printer. At 600 dots per inch the
    // scale is 6.25, so the margin of 20 becomes 125 and the cell padding of 3 becomes 18.75.
    const double echelle = printer.resolution() / 96.0;
    const double marge = 20 * echelle;
    const double retrait = 3 * echelle;
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPointSizeF(9);
    painter.setFont(police);
    // Taken from the painter and not from the font alone, so that texts are measured at the
    // printer's resolution, in the units they are drawn in.
    const QFontMetrics metriques = painter.fontMetrics();
    const double hLigne = metriques.height() * 1.5;
    // At least 1, so that margins larger than the paper do not give a negative width to the cells.
    const double largeurUtile = std::max(1.0, page.width() - 2 * marge);
    const double hauteurUtile = std::max(1.0, page.height() - 2 * marge);
    const auto texte = [&f](int c, int rangee) { return QString::fromStdString(f.GetTexte(c, rangee)); };
    // A number cut at a column's edge would print as another: each column is as wide as its widest text (up to
    // the page), and the result row as tall as its lines.
    std::vector<double> largeurs(static_cast<std::size_t>(colonnes), 100 * echelle);
    qsizetype lignesResultat = 1;
    for (int c = 0; c < colonnes; ++c)
        for (int rangee : rangees) {
            const QString t = texte(c, rangee);
            double& l = largeurs[static_cast<std::size_t>(c)];
            // The width grows with the widest text plus padding on both sides, from a base of 100.
            // At scale 1, with 700 usable, a text of 40 leaves 100, one of 150 gives 156 and one
            // of 900 is held to 700.
            l = std::min(largeurUtile, std::max(l, LargeurTexte(t, metriques) + 2 * retrait));
            // Lines are line breaks plus one, and the largest count among the columns sets the
            // height of the whole result row.
            if (rangee == CFeuilleTableur::kLigneResultat) lignesResultat = std::max(lignesResultat, t.count(QLatin1Char('\n')) + 1);
        }
    // An ordinary row is 1.5 times the font height, and each further line of the result row adds
    // one font height: three lines give 1.5 + 2 = 3.5 times.
    const auto hauteur = [&](int rangee) {
        return rangee == CFeuilleTableur::kLigneResultat
                   ? hLigne + static_cast<double>(lignesResultat - 1) * metriques.height()
                   : hLigne;
    };
    // Pages: the columns that fit across, then the rows that fit down.
    const auto groupes = [](const std::vector<double>& tailles, double place) {
        // Cuts a list of sizes into consecutive groups, each a pair of first index and index past
        // the last. Sizes 300, 300, 300 in a space of 700 give (0, 2) and (2, 3). An empty list
        // gives no group.
        std::vector<std::pair<std::size_t, std::size_t>> g;
        for (std::size_t debut = 0; debut < tailles.size();) {
            // The first item is taken without a test, so one larger than the space gets a group of
            // its own and the loop moves on instead of running forever.
            std::size_t fin = debut + 1;
            double total = tailles[debut];
            while (fin < tailles.size() && total + tailles[fin] <= place)
                total += tailles[fin++];
            g.emplace_back(debut, fin);
            debut = fin;
        }
        return g;
    };
    std::vector<double> hauteurs;
    for (int rangee : rangees)
        hauteurs.push_back(hauteur(rangee));
    int pages = 0;
    // Columns lead: the rows of the first column group are printed to the end, then those of the
    // next. Two column groups and three row groups give 6 pages. The title row is in the first row
    // group alone, so it is not repeated on the following pages.
    for (const auto& [c0, c1] : groupes(largeurs, largeurUtile))
        for (const auto& [r0, r1] : groupes(hauteurs, hauteurUtile)) {
            // The painter opens on a first page, so a new one is asked for before each page except
            // that one; otherwise the print would start with a blank sheet.
            if (pages++ > 0) printer.newPage();
            // Each page starts again at the margin, whatever the index of its first row or column.
            double y = marge;
            for (std::size_t k = r0; k < r1; ++k) {
                double x = marge;
                for (std::size_t c = c0; c < c1; ++c) {
                    const QRectF cellule(x, y, largeurs[c], hauteurs[k]);
                    painter.setPen(QColor(160, 160, 160));
                    painter.drawRect(cellule);
                    painter.setPen(Qt::black);
                    // Takes off the same padding that was added when the column was measured, so
                    // the widest text fits exactly unless the column was held to the page width.
                    const QRectF dedans = cellule.adjusted(retrait, 0, -retrait, 0);
                    // The text goes through TexteTenu with the inner width, which matters for a
                    // column held to the page width, whose text is wider than its cell.
                    painter.drawText(dedans, Qt::AlignVCenter | Qt::AlignLeft,
                                     TexteTenu(texte(static_cast<int>(c), rangees[k]), metriques,
                                               static_cast<int>(dedans.width())));
                    x += largeurs[c];
                }
                y += hauteurs[k];
            }
        }
    return pages;
}
