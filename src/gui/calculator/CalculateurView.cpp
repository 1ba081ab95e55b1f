/*
 * Runs a calculator console whose lines are commands. Enter passes through the event filter to
 * OnEntree, which has ExecuteLigne run the line against the document, writes the answer below it
 * and stores the console's text. Bulleted blocks are input and unbulleted ones answers, and this
 * difference steers both Enter and the placing of answers. Opening, creating or clearing a
 * document rebuilds the console and replays the stored lines; the hint before a save stores what
 * was typed since. Beside the console, a table of constants and a tree of functions are filled
 * from collection files.
 */
#include "gui/calculator/CalculateurView.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/simulation/Simulation.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageFrame.h"
#include "gui/calculator/DLOGConstantesHP.h"
#include "gui/calculator/DLOGFonctionsHP.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/AutoRichEditCtrl.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Blue is for input lines, red for answers.
const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);

std::string chemin(int code) {
    CPageApplication* app = CPageApplication::Get();
    // Without an application there is no base folder to resolve against, so the name is used as it
    // comes.
    if (!app) return NomCollectionCalculateur(code, {});
    return app->GetBasesPath(NomCollectionCalculateur(code, app->GetChemin(code)));
}

QPushButton* bouton(QWidget* parent, const QString& texte, int id, const QString& bulle) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::number(id));
    CADDialog::StyleButton(b, bulle);
    return b;
}

} // namespace

// Only builds the widgets and works out the default paths; the lists and the console are filled by
// OnInitialUpdate. Object names are numeric ids in text form, by which a widget can be found.
CCalculateurView::CCalculateurView(CPageFrame* frame, QWidget* parent)
    : CPageView(kPageId, frame, parent), m_cheminConstantes(chemin(kTypeConstantes)),
      m_cheminFonctions(chemin(kTypeFonctions)) {
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, CADDialog::kFaceColour);
    setPalette(fond);
    auto* grille = new QGridLayout(this);

    auto* gauche = new QGroupBox(this);
    gauche->setObjectName(QStringLiteral("1008"));
    auto* colonneGauche = new QVBoxLayout(gauche);
    m_console = new CAutoRichEditCtrl(gauche);
    m_console->setObjectName(QStringLiteral("1235"));
    // The filter sees each key before the console does, which lets Enter run a line instead of
    // breaking it.
    m_console->installEventFilter(this);
    // The clipboard commands follow the console's selection, its undo history and the clipboard.
    const auto majCommandes = [this] {
        if (GetFrame()) GetFrame()->UpdateCommandUI();
    };
    connect(m_console, &QTextEdit::copyAvailable, this, majCommandes);
    connect(m_console, &QTextEdit::undoAvailable, this, majCommandes);
    // The clipboard outlives this page; naming the page as context makes Qt drop the connection
    // when the page is destroyed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, majCommandes);
    colonneGauche->addWidget(m_console, 1);
    auto* boutonsGauche = new QHBoxLayout;
    auto* aide = bouton(gauche, QString(), 1086, QStringLiteral("Aide sur ce module de simulation"));
    aide->setIcon(QIcon(QStringLiteral(":/images/353.svg")));
    connect(aide, &QPushButton::clicked, this, [] { ShowHelp(kHelpContext); });
    auto* effacer = bouton(gauche, QStringLiteral("Effacer"), 2055, QStringLiteral("Effacer la zone d'édition"));
    connect(effacer, &QPushButton::clicked, this, &CCalculateurView::OnEffacer);
    boutonsGauche->addWidget(aide);
    boutonsGauche->addWidget(effacer);
    boutonsGauche->addStretch();
    colonneGauche->addLayout(boutonsGauche);
    grille->addWidget(gauche, 0, 0, 2, 1);

    auto* constantes = new QGroupBox(QStringLiteral("Constantes"), this);
    auto* colonneC = new QVBoxLayout(constantes);
    m_constantes = new CADTable(constantes);
    m_constantes->CreateTable(QRect(0, 0, 200, 150), constantes, 1234, 1, false);
    m_constantes->SetNumberCols(2);
    m_constantes->SetNumberRows(0);
    // The column comes first, then the row. Row -1 is the heading and the data start at row 0.
    m_constantes->SetCellText(0, -1, "Nom");
    m_constantes->SetCellText(1, -1, "Valeur");
    // Both columns are read-only: constants are changed through the dialog that OnConstantes
    // opens.
    m_constantes->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_constantes->SetColumnKind(1, CADTable::kColonneLectureSeule);
    m_constantes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    colonneC->addWidget(m_constantes, 1);
    auto* gererC = bouton(constantes, QStringLiteral("Ajout / Suppression / Modification..."), 1551,
                          QStringLiteral("Gestion de la liste des constantes"));
    connect(gererC, &QPushButton::clicked, this, &CCalculateurView::OnConstantes);
    colonneC->addWidget(gererC);
    grille->addWidget(constantes, 0, 1);

    auto* fonctions = new QGroupBox(QStringLiteral("Fonctions"), this);
    auto* colonneF = new QVBoxLayout(fonctions);
    m_arbre = new QTreeWidget(fonctions);
    m_arbre->setObjectName(QStringLiteral("1140"));
    m_arbre->setHeaderHidden(true);
    connect(m_arbre, &QTreeWidget::currentItemChanged, this, &CCalculateurView::OnSelchangedArbre);
    colonneF->addWidget(m_arbre, 1);
    m_syntaxe = new QLineEdit(fonctions);
    m_syntaxe->setObjectName(QStringLiteral("1009"));
    m_syntaxe->setReadOnly(true);
    colonneF->addWidget(m_syntaxe);
    m_description = new QTextEdit(fonctions);
    m_description->setObjectName(QStringLiteral("1010"));
    m_description->setReadOnly(true);
    m_description->setMaximumHeight(70);
    colonneF->addWidget(m_description);
    auto* boutonsF = new QHBoxLayout;
    auto* aideF = bouton(fonctions, QString(), 1087, QStringLiteral("Aide sur la fonction sélectionnée"));
    aideF->setIcon(QIcon(QStringLiteral(":/images/353.svg")));
    connect(aideF, &QPushButton::clicked, this, [this] {
        // The help entry is text holding a page number. While no function is selected the index is
        // -1 and the button does nothing.
        if (m_fonction >= 0) ShowHelp(ParseEntier(m_aides[static_cast<std::size_t>(m_fonction)]));
    });
    auto* inserer = bouton(fonctions, QStringLiteral("Insérer"), 1141,
                           QStringLiteral("Insérer la fonction sélectionnée dans la zone d'édition"));
    connect(inserer, &QPushButton::clicked, this, &CCalculateurView::OnInserer);
    auto* gererF = bouton(fonctions, QStringLiteral("Ajout / Suppression / Modification..."), 1552,
                          QStringLiteral("Gestion de la liste des fonctions"));
    connect(gererF, &QPushButton::clicked, this, &CCalculateurView::OnFonctions);
    boutonsF->addWidget(aideF);
    boutonsF->addWidget(inserer);
    boutonsF->addWidget(gererF);
    colonneF->addLayout(boutonsF);
    grille->addWidget(fonctions, 1, 1);
    // Extra width is shared 3 to 2: out of 500 spare pixels the console column takes 300 and the
    // lists 200.
    grille->setColumnStretch(0, 3);
    grille->setColumnStretch(1, 2);
}

// Replaces the paths without reading anything. The new files show at the next UpdateListes, so a
// call before OnInitialUpdate is enough for the first display.
void CCalculateurView::SetChemins(const std::string& constantes, const std::string& fonctions) {
    m_cheminConstantes = constantes;
    m_cheminFonctions = fonctions;
}

void CCalculateurView::OnInitialUpdate() {
    restaure();
}

// The first three hints mean the document's content was replaced, so the console is rebuilt from
// it. The last one comes before a save, the moment to hand over text typed but never run.
void CCalculateurView::OnUpdate(int hint, const CObject*) {
    if (hint == kHintOuverture || hint == kHintNouveau || hint == kHintEffacement) restaure();
    else if (hint == kHintAvantSauvegarde) stocke(false);
}

// Hands the console's text to the document and marks it modified. ligneAjoutee forces this when a
// run changed the document's list of lines, even if the text looks the same as before.
void CCalculateurView::stocke(bool ligneAjoutee) {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (!doc) return;
    // What the console held when it was shown is no work of the user's; a line run or typed since is.
    std::string texte = m_console->GetRTF();
    if (!ligneAjoutee && texte == m_texteMontre) return;
    doc->SetTexte(texte);
    doc->SetModifiedFlag(true);
    // The text just stored becomes the new reference, so a second call without further typing
    // neither stores nor marks anything.
    m_texteMontre = std::move(texte);
}

// Rebuilds the page from the document: lists, console text, then the calculator's definitions. The
// console is emptied first, so without a document it is left blank and ready for input.
void CCalculateurView::restaure() {
    UpdateListes(true, true);
    OnEffacer();
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (!doc) return;
    const std::string texte = doc->GetTexte();
    // Text starting with the RTF signature is loaded with its formatting; other text is shown as
    // plain characters.
    if (texte.rfind("{\\rtf", 0) == 0) m_console->SetRTF(texte);
    else if (!texte.empty()) m_console->setPlainText(QString::fromStdString(texte));
    // The lines of the document define their variables and functions again, under one budget: they come
    // from a file.
    const std::vector<std::string> lignes = doc->GetListeTextes1();
    CCalculateur& calc = GetCalculateur();
    CCommandBudget budget(static_cast<int>(lignes.size()));
    // Lives until the function returns and is destroyed before the budget it refers to.
    const CCalculateur::CommandeEnCours commande(calc, budget);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // The first line runs without asking the budget; before each later one the budget may end
        // the replay, leaving the remaining lines undefined.
        if (i > 0 && !budget.Continue(static_cast<int>(i))) break;
        // Goes straight to the calculator and not through the view's ExecuteLigne, which would
        // append each line to the document a second time. The result is ignored, since the answers
        // are already in the restored text.
        calc.ExecuteLigne(lignes[i]);
    }
    // The next line is typed at the end, as an input line.
    QTextCursor fin = m_console->textCursor();
    fin.movePosition(QTextCursor::End);
    // An empty last block is reused; one with text gets a new block after it, so PrepareSaisie
    // does not turn a stored answer into an input line.
    if (!fin.block().text().isEmpty()) fin.insertBlock();
    m_console->setTextCursor(fin);
    PrepareSaisie();
    // Taken last, after the input line was added, so that this formatting does not count as the
    // user's work in stocke.
    m_texteMontre = m_console->GetRTF();
}

// Reads the chosen collections again and refills their widgets. The function lists run in
// parallel: one index gives the name, type, syntax, description and help of the same function.
void CCalculateurView::UpdateListes(bool constantes, bool fonctions) {
    if (fonctions) {
        ListFonctions(m_cheminFonctions, m_ids, m_noms, m_types, m_actions, m_syntaxes, m_descriptions, m_aides,
                      m_appels, m_definitions, m_auteurs);
        m_arbre->clear();
        // Categories keep the order in which they first appear: types A, B, A give two branches, A
        // then B, with the first and third functions under A.
        std::vector<std::string> categories;
        for (const std::string& t : m_types)
            if (std::find(categories.begin(), categories.end(), t) == categories.end()) categories.push_back(t);
        for (const std::string& categorie : categories) {
            auto* racine = new QTreeWidgetItem(m_arbre, {QString::fromStdString(categorie)});
            for (std::size_t i = 0; i < m_noms.size() && i < m_types.size(); ++i)
                if (m_types[i] == categorie) new QTreeWidgetItem(racine, {QString::fromStdString(m_noms[i])});
        }
        m_arbre->expandAll();
        // The old index pointed into lists that have just been replaced, so no function counts as
        // selected until the tree is clicked again.
        m_fonction = -1;
    }
    if (constantes) {
        std::vector<std::string> noms, valeurs;
        std::vector<int> ids;
        ListConstantes(m_cheminConstantes, noms, valeurs, ids);
        m_constantes->SetNumberRows(static_cast<int>(noms.size()));
        for (std::size_t i = 0; i < noms.size(); ++i) {
            m_constantes->SetCellText(0, static_cast<int>(i), noms[i]);
            m_constantes->SetCellText(1, static_cast<int>(i), valeurs[i]);
        }
        m_constantes->RedrawAll();
    }
}

// Finds the function by the name shown in the tree and keeps its index for the help button. With
// no current item, as when the tree is cleared, nothing changes.
void CCalculateurView::OnSelchangedArbre() {
    const QTreeWidgetItem* item = m_arbre->currentItem();
    if (!item) return;
    const std::string nom = item->text(0).toStdString();
    const auto it = std::find(m_noms.begin(), m_noms.end(), nom);
    // A category heading has no parent and is no function, even if it bears the name of one. The
    // previous function then stays selected, with its syntax still ready to insert.
    if (it == m_noms.end() || !item->parent()) return;
    m_fonction = static_cast<int>(it - m_noms.begin());
    m_syntaxe->setText(QString::fromStdString(m_syntaxes[static_cast<std::size_t>(m_fonction)]));
    m_description->setPlainText(QString::fromStdString(m_descriptions[static_cast<std::size_t>(m_fonction)]));
}

void CCalculateurView::OnInserer() {
    // Inserted at the caret, replacing any selected text. The focus goes back to the console so
    // that typing can go on there.
    m_console->textCursor().insertText(m_syntaxe->text());
    m_console->setFocus();
}

void CCalculateurView::OnConstantes() {
    CDLOGConstantesHP dialog(m_cheminConstantes, this);
    ExecDialog(dialog);
    // The list is read again however the dialog was closed; the functions are left alone, which
    // keeps the selection in the tree.
    UpdateListes(true, false);
}

void CCalculateurView::OnFonctions() {
    CDLOGFonctionsHP dialog(m_cheminFonctions, this);
    ExecDialog(dialog);
    UpdateListes(false, true);
}

// Empties only the console: the document's lines, the calculator and the last value used for '#'
// are not touched here.
void CCalculateurView::OnEffacer() {
    m_console->clear();
    PrepareSaisie();
}

// Turns the last block into an input line: left-aligned, bulleted, blue. The bullet is more than
// decoration, since OnEntree and ecritReponse tell input from answers by it.
void CCalculateurView::PrepareSaisie() {
    QTextCursor cursor = m_console->textCursor();
    // Moving to the end comes first, because the formats below apply to the block the cursor is
    // in, and the caret may be elsewhere.
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat bloc = cursor.blockFormat();
    bloc.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(bloc);
    // A line already in a list stays in it; createList would move it to a new one.
    if (!cursor.currentList()) cursor.createList(QTextListFormat::ListDisc);
    QTextCharFormat format;
    format.setForeground(kBleu);
    cursor.setCharFormat(format);
    m_console->setTextCursor(cursor);
    // The block may still be empty, so the colour is also given to the console for the characters
    // about to be typed.
    m_console->setCurrentCharFormat(format);
    m_console->setFocus();
}

// Runs one line against the document and returns the answer to show. A line that succeeds is added
// to the document's list, which restaure replays; one that fails only returns its message. Without
// a document nothing runs and the answer is empty.
std::string CCalculateurView::ExecuteLigne(const std::string& ligne) {
    std::string texte = ligne;
    // Each '#' stands for the last value: if that is written 4, "#+1" becomes "4+1". Before any
    // value is known, '#' reaches the calculator unchanged.
    if (m_aValeur) {
        const std::string valeur = CCalculateur::TexteValeur(m_valeur);
        std::string remplace;
        for (char c : texte) {
            if (c == '#') remplace += valeur;
            else remplace.push_back(c);
        }
        texte = std::move(remplace);
    }
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    if (!doc) return {};
    int code = 0;
    bool aValeur = false;
    double valeur = 0.0;
    std::string reponse = GetCalculateur().ExecuteCommande(*doc, texte, code, aValeur, valeur);
    if (code == kCalcOk) {
        // The line is kept with '#' already replaced, so a replay does not depend on the value of
        // an earlier answer.
        doc->GetListeTextes1().push_back(texte);
        // A command that yields no value, such as a definition, leaves the previous one available
        // for '#'.
        if (aValeur) {
            m_aValeur = true;
            m_valeur = valeur;
        }
    } else if (code == kCalcReset) {
        // The console is wiped along with the answer, so OnEntree finds it empty and writes
        // nothing below the line.
        reponse.clear();
        OnEffacer();
    }
    // The wording of the answer decides the move to the graph module, so changing "Tracé" in the
    // calculator's answers would stop it. The frame cannot be null here, since the document came
    // from it.
    if (reponse.find("Tracé") != std::string::npos) GetFrame()->OnModuleGraphe();
    return reponse;
}

// Writes the answer below the input block of that number. With "2+3" in block 0, its answer in
// block 1 and input in block 2, Enter on block 0 rewrites block 1; Enter on block 2, the last,
// adds an answer block and then a new input line.
void CCalculateurView::ecritReponse(int bloc, const std::string& reponse) {
    QTextDocument* document = m_console->document();
    QTextBlock ligne = document->findBlockByNumber(bloc);
    QTextBlock suivant = ligne.next();
    QTextCursor cursor(document);
    QTextCharFormat format;
    format.setForeground(reponse.empty() ? kBleu : kRouge);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    // All changes up to endEditBlock, including those PrepareSaisie makes, undo in one step.
    cursor.beginEditBlock();
    if (suivant.isValid() && !suivant.textList()) {
        // The answer under an earlier line takes the place of the old one.
        cursor.setPosition(suivant.position());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromStdString(reponse), format);
    } else {
        cursor.setPosition(ligne.position());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(centre, format);
        // The answer must not belong to the list, or it would later be taken for input and run as
        // a command.
        if (QTextList* liste = cursor.currentList()) liste->remove(cursor.block());
        QTextBlockFormat sansPuce = cursor.blockFormat();
        // Leaving a list can leave its indent behind, which would push the centred answer to one
        // side.
        sansPuce.setIndent(0);
        sansPuce.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(sansPuce);
        cursor.insertText(QString::fromStdString(reponse), format);
    }
    // The cursor is in the answer block in both cases, so this asks whether any line follows the
    // answer.
    const bool derniere = !cursor.block().next().isValid();
    if (derniere) {
        cursor.insertBlock();
        m_console->setTextCursor(cursor);
        // The new block takes over the answer's centred format, which PrepareSaisie replaces with
        // that of an input line.
        PrepareSaisie();
    } else {
        // After an earlier line is run again, the caret rests at the end of its answer, and Enter
        // there runs the same line once more.
        cursor.movePosition(QTextCursor::EndOfBlock);
        m_console->setTextCursor(cursor);
    }
    cursor.endEditBlock();
}

void CCalculateurView::OnEntree() {
    const QTextCursor cursor = m_console->textCursor();
    const QTextBlock bloc = cursor.block();
    // An answer line is no input: Enter there runs the line above it.
    QTextBlock ligne = bloc;
    if (!ligne.textList() && ligne.previous().isValid() && ligne.previous().textList()) ligne = ligne.previous();
    const CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    // The count is compared after the run to learn whether the document's lines changed: 3 before
    // and 4 after means the line was accepted.
    const std::size_t lignes = doc ? doc->GetListeTextes1().size() : 0;
    const std::string reponse = ExecuteLigne(ligne.text().toStdString());
    // True after a reset, when the block read above is gone, and after Enter in an empty console:
    // neither needs an answer line.
    if (m_console->document()->isEmpty() && reponse.empty()) {
        PrepareSaisie();
    } else if (ligne.isValid() && ligne.document() == m_console->document() && ligne.blockNumber() < m_console->document()->blockCount()) {
        ecritReponse(ligne.blockNumber(), reponse);
    }
    // Comes after the answer is written, so that the stored text includes it.
    stocke(doc && doc->GetListeTextes1().size() != lignes);
}

bool CCalculateurView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_console && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries the keypad flag, which is no modifier the user holds.
        const Qt::KeyboardModifiers tenues = key->modifiers() & ~Qt::KeypadModifier;
        // With Shift or Ctrl held, Enter goes on to the console as an ordinary key.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && tenues == Qt::NoModifier) {
            OnEntree();
            // Marks the key as handled; otherwise the console would also break the line.
            return true;
        }
    }
    return CPageView::eventFilter(watched, event);
}
