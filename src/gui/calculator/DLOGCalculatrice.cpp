/*
 * Builds a calculator face in code and evaluates the formula typed or assembled on it. The keys of
 * the two tables and the letter keys append their text to one formula field through Insere, while
 * ten fields hold the values of the letters and of x. Enter reads those fields with litValeurs,
 * hands them to a new parser and writes the result or the error in the output label. Saving reads
 * the same fields first, so one that is not a number stops either operation. m_precedente carries
 * the formula from the editing keys to Undo, and m_fichier the path of the last successful save or
 * load.
 */
#include "gui/calculator/DLOGCalculatrice.h"

#include "core/calculator/FichierFormule.h"
#include "core/calculator/FormulaParser.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/DialogRunner.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The id becomes the button's object name, libelle is its label and texte what it appends to the
// formula. The last two differ where the label shows a whole operation: x^2 appends only ^2, so
// pressing it after 3 gives 3^2.
struct Touche {
    int id;
    const char* libelle;
    const char* texte;
};

// The function keys, four to a row as on the calculator's face.
const Touche kFonctions[] = {
    {106, "sin", "sin("},   {107, "arcsin", "arcsin("}, {108, "sinh", "sinh("}, {109, "arsinh", "arsinh("},
    {110, "cos", "cos("},   {111, "arccos", "arccos("}, {112, "cosh", "cosh("}, {113, "arcosh", "arcosh("},
    {114, "tan", "tan("},   {115, "arctan", "arctan("}, {116, "tanh", "tanh("}, {117, "artanh", "artanh("},
    {118, "exp", "exp("},   {119, "ln", "ln("},         {120, "int", "int("},   {121, "abs", "abs("},
    {122, "10^x", "10^"},   {123, "log", "log("},       {124, "rad", "rad("},   {125, "deg", "deg("},
    {126, "x^2", "^2"},     {127, "sqr", "sqr("},       {130, "&x", "x"},       {160, "x", "X"},
};
// The keypad: digits, point and operators, four to a row, then the brackets.
const Touche kPave[] = {
    {507, "7", "7"}, {508, "8", "8"}, {509, "9", "9"}, {133, "/", "/"}, {504, "4", "4"}, {505, "5", "5"},
    {506, "6", "6"}, {134, "*", "*"}, {501, "1", "1"}, {502, "2", "2"}, {503, "3", "3"}, {138, "-", "-"},
    {500, "0", "0"}, {147, ".", "."}, {148, "^", "^"}, {142, "+", "+"}, {131, "(", "("}, {132, ")", ")"},
};
const char* const kLettres[] = {"B", "F", "G", "H", "J", "K", "M", "N", "U"};
// Parallel to kLettres: entry i of both belongs to the same key. The ids skip 138 and 142, which
// kPave gives to minus and plus; a repeated id would give two buttons the same object name.
const int kIdsLettres[] = {136, 137, 139, 140, 141, 143, 144, 145, 146};
// In the order of kLettres, with x as the tenth: N starts at 3.14159265358979, x at 0 and the
// other letters at 1.
const double kDepart[] = {1, 1, 1, 1, 1, 1, 1, 3.14159265358979, 1, 0};

QString fixe6(double v) {
    return QString::fromStdString(FormatNombreFixe(v, 6));
}

} // namespace

CDLOGCalculatrice::CDLOGCalculatrice(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculatrice"));
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, CADDialog::kFaceColour);
    fond.setColor(QPalette::Base, CADDialog::kEditColour);
    fond.setColor(QPalette::Text, CADDialog::kEditTextColour);
    setPalette(fond);
    // Sizes in the dialog units of the original face (390 x 250), converted through the font.
    const QFontMetrics metriques(font());
    // The product comes before the integer division so that little is lost: with an average
    // character width of 6 pixels, 34 units give 34 * 6 / 4 = 51 pixels.
    const auto largeur = [&](int du) { return du * metriques.averageCharWidth() / 4; };
    const auto hauteur = [&](int du) { return du * metriques.height() / 8; };
    const QSize toucheFonction(largeur(34), hauteur(15));
    const QSize touchePave(largeur(20), hauteur(15));
    const QSize toucheLettre(largeur(18), hauteur(14));

    auto* contenu = new QVBoxLayout(this);
    contenu->setSpacing(hauteur(4));
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(QStringLiteral("f(x)="), this));
    m_formule = new QLineEdit(this);
    m_formule->setObjectName(QStringLiteral("1001"));
    ligne->addWidget(m_formule, 1);
    contenu->addLayout(ligne);
    auto* sortie = new QGroupBox(QStringLiteral("Output"), this);
    auto* sortieLigne = new QVBoxLayout(sortie);
    m_message = new QLabel(sortie);
    m_message->setObjectName(QStringLiteral("1002"));
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setMinimumHeight(hauteur(10));
    sortieLigne->addWidget(m_message);
    sortie->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    contenu->addWidget(sortie);

    // Shared by the three groups of keys. The click handler keeps its own copy of texte, because
    // the reference is gone by the time the user clicks.
    const auto touche = [this](QWidget* groupe, int id, const QString& libelle, const QString& texte, QSize taille) {
        auto* b = new QPushButton(libelle, groupe);
        b->setObjectName(QString::number(id));
        // Push buttons in a dialog are auto-default, so a key that has the focus would otherwise
        // take Return and append its text instead of leaving Return to the Enter button.
        b->setAutoDefault(false);
        b->setFixedSize(taille);
        connect(b, &QPushButton::clicked, this, [this, texte] { Insere(texte); });
        return b;
    };
    auto* faces = new QHBoxLayout;
    auto* fonctions = new QGroupBox(this);
    auto* grilleFonctions = new QGridLayout(fonctions);
    // The running count gives the cell: arccos is entry 5, so it lands in row 5 / 4 = 1, column 5
    // % 4 = 1. Reordering a table therefore moves its keys.
    int n = 0;
    for (const Touche& t : kFonctions) {
        grilleFonctions->addWidget(
            touche(fonctions, t.id, QString::fromUtf8(t.libelle), QString::fromUtf8(t.texte), toucheFonction), n / 4,
            n % 4);
        ++n;
    }
    faces->addWidget(fonctions);

    auto* pave = new QGroupBox(this);
    auto* grillePave = new QGridLayout(pave);
    n = 0;
    for (const Touche& t : kPave) {
        grillePave->addWidget(touche(pave, t.id, QString::fromUtf8(t.libelle), QString::fromUtf8(t.texte), touchePave),
                              n / 4, n % 4);
        ++n;
    }
    faces->addWidget(pave);

    // Each constant's key beside its value, then x.
    auto* constantes = new QGroupBox(this);
    auto* grilleConstantes = new QGridLayout(constantes);
    for (int i = 0; i < 10; ++i) {
        // Evaluation reads the value back from this text, so digits dropped here would be lost to
        // it; 15 significant digits keep the whole starting value of N.
        auto* champ = new QLineEdit(QString::number(kDepart[i], 'g', 15), constantes);
        champ->setObjectName(QString::number(i < 9 ? 150 + i : 1687));
        champ->setFixedWidth(largeur(64));
        // A long value shows its first digits, not its last.
        champ->setCursorPosition(0);
        m_constantes[static_cast<std::size_t>(i)] = champ;
        // Five rows, then a second pair of columns: N, with i = 7, has its key in row 2, column 2
        // and its field in column 3.
        const int rangee = i % 5;
        const int colonne = 2 * (i / 5);
        if (i < 9) {
            const QString lettre = QString::fromLatin1(kLettres[i]);
            grilleConstantes->addWidget(
                touche(constantes, kIdsLettres[i], QStringLiteral("&") + lettre, lettre, toucheLettre), rangee, colonne);
        } else {
            auto* etiquette = new QLabel(QStringLiteral("x ="), constantes);
            etiquette->setAlignment(Qt::AlignCenter);
            grilleConstantes->addWidget(etiquette, rangee, colonne);
        }
        grilleConstantes->addWidget(champ, rangee, colonne + 1);
    }
    faces->addWidget(constantes, 1);
    contenu->addLayout(faces);

    auto* commandes = new QHBoxLayout;
    // The slot type is left open because the handlers are members of this class and, for Fermer,
    // of QDialog.
    const auto commande = [&](int id, const QString& texte, auto slot) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::number(id));
        b->setMinimumWidth(largeur(44));
        connect(b, &QPushButton::clicked, this, slot);
        commandes->addWidget(b);
        return b;
    };
    QPushButton* enter = commande(149, QStringLiteral("&Enter"), &CDLOGCalculatrice::OnEnter);
    // Return pressed in the formula or in a value field clicks the default button, so it
    // evaluates.
    enter->setDefault(true);
    commande(103, QStringLiteral("&Delete"), &CDLOGCalculatrice::OnDelete);
    commande(135, QStringLiteral("Undo"), &CDLOGCalculatrice::OnUndo);
    commande(104, QStringLiteral("&Save"), &CDLOGCalculatrice::onSave);
    commande(105, QStringLiteral("&Load"), &CDLOGCalculatrice::onLoad);
    commandes->addStretch(1);
    commande(1, QStringLiteral("Fermer"), &QDialog::accept);
    contenu->addLayout(commandes);
    resize(largeur(390), sizeHint().height());
}

// The text goes to the end wherever the caret stands. The formula is remembered first for Undo,
// and the focus returns to the field with the caret at its end so that typing can go on after a
// click.
void CDLOGCalculatrice::Insere(const QString& texte) {
    m_precedente = m_formule->text();
    m_formule->setText(m_formule->text() + texte);
    m_formule->setFocus();
    m_formule->setCursorPosition(static_cast<int>(m_formule->text().size()));
}

void CDLOGCalculatrice::OnDelete() {
    m_precedente = m_formule->text();
    m_formule->clear();
}

// Swaps the field with the remembered text, so a second Undo redoes what the first undid. After
// "sin(" is appended to "2+", Undo shows "2+" and the next one "2+sin(". Typing by hand is not
// remembered by itself.
void CDLOGCalculatrice::OnUndo() {
    const QString courante = m_formule->text();
    m_formule->setText(m_precedente);
    m_precedente = courante;
}

// Stops at the first field that does not read as a number, so the user is led to one error at a
// time. The entries before it are already overwritten by then, and callers must drop the array
// when this returns false.
bool CDLOGCalculatrice::litValeurs(std::array<double, 10>& valeurs) {
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (!CFeuilleTableur::LitNombre(m_constantes[i]->text().toStdString(), valeurs[i])) {
            ShowMessage("Entrez un nombre.", MessageKind::error);
            m_constantes[i]->setFocus();
            m_constantes[i]->selectAll();
            return false;
        }
    }
    return true;
}

void CDLOGCalculatrice::OnEnter() {
    std::array<double, 10> valeurs{};
    if (!litValeurs(valeurs)) return;
    CFormulaParser parser;
    // The parser numbers its constants from 1, so B goes in as 1 and U as 9. The tenth value is x
    // and is passed to Calculation instead.
    for (int i = 0; i < 9; ++i)
        parser.SetFunctConst(i + 1, valeurs[static_cast<std::size_t>(i)]);
    int position = 0;
    std::string erreur;
    const double resultat = parser.Calculation(m_formule->text().toStdString(), valeurs[9], position, erreur);
    m_formule->setFocus();
    // A position other than 0 is the place of the error counted from 1: position 3 selects the
    // character at index 2. With position 0 the text parsed, and a message left in erreur then
    // tells that the calculation failed.
    if (position != 0) {
        m_message->setText(QString::fromStdString(erreur));
        m_formule->setSelection(position - 1, 1);
    } else {
        m_message->setText(erreur.empty()
                               ? fixe6(resultat)
                               : QStringLiteral("Erreur de calcul : ") + QString::fromStdString(erreur));
        m_formule->setCursorPosition(static_cast<int>(m_formule->text().size()));
    }
}

// The values are checked before anything is written. The formula is saved as it stands, without a
// trial evaluation, so an unfinished one can be kept.
bool CDLOGCalculatrice::Enregistre(const std::string& chemin) {
    FichierFormule fichier;
    if (!litValeurs(fichier.valeurs)) return false;
    fichier.formule = m_formule->text().toStdString();
    std::string erreur;
    if (!EnregistreFichierFormule(chemin, fichier, erreur)) {
        ShowMessage("Impossible d'enregistrer le fichier " + chemin + "\n" + erreur, MessageKind::error);
        return false;
    }
    // The path and the title change only once the file is written; a failed save leaves both as
    // they were.
    m_fichier = chemin;
    setWindowTitle(QStringLiteral("Formulaparser - ") + QString::fromStdString(chemin));
    return true;
}

// The text is loaded into a local copy, so a failed load leaves the formula field and m_fichier
// untouched.
bool CDLOGCalculatrice::Charge(const std::string& chemin) {
    std::string formule = m_formule->text().toStdString();
    std::string erreur;
    if (!ChargeFichierFormule(chemin, formule, erreur)) {
        ShowMessage("Impossible d'ouvrir le fichier " + chemin + "\n" + erreur, MessageKind::error);
        return false;
    }
    m_fichier = chemin;
    m_formule->setText(QString::fromStdString(formule));
    return true;
}

void CDLOGCalculatrice::onSave() {
    const QString chemin = GetSaveFileName(this, QStringLiteral("&Save"), QString::fromStdString(m_fichier),
                                           QStringLiteral("Formulaparser (*.FKT *.fkt);;All Files (*)"));
    // An empty path means that no file was chosen, and nothing is saved.
    if (!chemin.isEmpty()) Enregistre(chemin.toStdString());
}

void CDLOGCalculatrice::onLoad() {
    const QString chemin = GetOpenFileName(this, QStringLiteral("&Load"), QString::fromStdString(m_fichier),
                                           QStringLiteral("Formulaparser (*.FKT *.fkt);;All Files (*)"));
    if (!chemin.isEmpty()) Charge(chemin.toStdString());
}
