#include "gui/calculator/DLOGCalculatrice.h"

#include "core/calculator/FichierFormule.h"
#include "core/calculator/FormulaParser.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/DialogRunner.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

struct Touche {
    int id;
    const char* libelle;
    const char* texte;
};

const Touche kFonctions[] = {
    {106, "sin", "sin("},     {107, "arcsin", "arcsin("}, {108, "sinh", "sinh("}, {109, "arsinh", "arsinh("},
    {110, "cos", "cos("},     {111, "arccos", "arccos("}, {112, "cosh", "cosh("}, {113, "arcosh", "arcosh("},
    {114, "tan", "tan("},     {115, "arctan", "arctan("}, {116, "tanh", "tanh("}, {117, "artanh", "artanh("},
    {118, "exp", "exp("},     {119, "ln", "ln("},         {120, "int", "int("},   {121, "abs", "abs("},
    {122, "10^x", "10^"},     {123, "log", "log("},       {124, "rad", "rad("},   {125, "deg", "deg("},
    {126, "x^2", "^2"},       {127, "sqr", "sqr("},       {130, "&x", "x"},       {160, "x", "X"},
    {131, "(", "("},          {132, ")", ")"},            {133, "/", "/"},        {134, "*", "*"},
    {138, "-", "-"},          {142, "+", "+"},            {147, ".", "."},        {148, "^", "^"},
};
const char* const kLettres[] = {"B", "F", "G", "H", "J", "K", "M", "N", "U"};
const int kIdsLettres[] = {136, 137, 139, 140, 141, 143, 144, 145, 146};
const double kDepart[] = {1, 1, 1, 1, 1, 1, 1, 3.14159265358979, 1, 0};

QString fixe6(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return QString::fromLatin1(buffer);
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
    auto* contenu = new QVBoxLayout(this);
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
    sortieLigne->addWidget(m_message);
    contenu->addWidget(sortie);

    auto* touches = new QGridLayout;
    int n = 0;
    const auto ajoute = [&](int id, const QString& libelle, const QString& texte) {
        auto* b = new QPushButton(libelle, this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, texte] { Insere(texte); });
        touches->addWidget(b, n / 8, n % 8);
        ++n;
    };
    for (const Touche& t : kFonctions)
        ajoute(t.id, QString::fromUtf8(t.libelle), QString::fromUtf8(t.texte));
    for (int d = 0; d <= 9; ++d)
        ajoute(500 + d, QString::number(d), QString::number(d));
    for (int i = 0; i < 9; ++i)
        ajoute(kIdsLettres[i], QStringLiteral("&") + QString::fromLatin1(kLettres[i]), QString::fromLatin1(kLettres[i]));
    contenu->addLayout(touches);

    auto* valeurs = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* champ = new QLineEdit(QString::number(kDepart[i], 'g', 15), this);
        champ->setObjectName(QString::number(i < 9 ? 150 + i : 1687));
        m_constantes[static_cast<std::size_t>(i)] = champ;
        valeurs->addWidget(new QLabel(i < 9 ? QString::fromLatin1(kLettres[i]) : QStringLiteral("x"), this), i / 5,
                           2 * (i % 5));
        valeurs->addWidget(champ, i / 5, 2 * (i % 5) + 1);
    }
    contenu->addLayout(valeurs);

    auto* commandes = new QHBoxLayout;
    const auto commande = [&](int id, const QString& texte, auto slot) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::number(id));
        connect(b, &QPushButton::clicked, this, slot);
        commandes->addWidget(b);
        return b;
    };
    QPushButton* enter = commande(149, QStringLiteral("&Enter"), &CDLOGCalculatrice::OnEnter);
    enter->setDefault(true);
    commande(103, QStringLiteral("&Delete"), &CDLOGCalculatrice::OnDelete);
    commande(135, QStringLiteral("Undo"), &CDLOGCalculatrice::OnUndo);
    commande(104, QStringLiteral("&Save"), &CDLOGCalculatrice::onSave);
    commande(105, QStringLiteral("&Load"), &CDLOGCalculatrice::onLoad);
    commande(1, QStringLiteral("Fermer"), &QDialog::accept);
    contenu->addLayout(commandes);
}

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

void CDLOGCalculatrice::OnUndo() {
    const QString courante = m_formule->text();
    m_formule->setText(m_precedente);
    m_precedente = courante;
}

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
    for (int i = 0; i < 9; ++i)
        parser.SetFunctConst(i + 1, valeurs[static_cast<std::size_t>(i)]);
    int position = 0;
    std::string erreur;
    const double resultat = parser.Calculation(m_formule->text().toStdString(), valeurs[9], position, erreur);
    m_formule->setFocus();
    if (position != 0) {
        m_message->setText(QString::fromStdString(erreur));
        m_formule->setSelection(position - 1, 1);
    } else {
        m_message->setText(erreur.empty() ? fixe6(resultat)
                                          : QStringLiteral("BerechnungsError: ") + QString::fromStdString(erreur));
        m_formule->setCursorPosition(static_cast<int>(m_formule->text().size()));
    }
}

bool CDLOGCalculatrice::Enregistre(const std::string& chemin) {
    FichierFormule fichier;
    if (!litValeurs(fichier.valeurs)) return false;
    fichier.formule = m_formule->text().toStdString();
    std::string erreur;
    if (!EnregistreFichierFormule(chemin, fichier, erreur)) {
        ShowMessage("Can not save the file " + chemin + "\n" + erreur, MessageKind::error);
        return false;
    }
    m_fichier = chemin;
    setWindowTitle(QStringLiteral("Formulaparser - ") + QString::fromStdString(chemin));
    return true;
}

bool CDLOGCalculatrice::Charge(const std::string& chemin) {
    std::string formule = m_formule->text().toStdString();
    std::string erreur;
    if (!ChargeFichierFormule(chemin, formule, erreur)) {
        ShowMessage("Can not open the file " + chemin + "\n" + erreur, MessageKind::error);
        return false;
    }
    m_fichier = chemin;
    m_formule->setText(QString::fromStdString(formule));
    return true;
}

void CDLOGCalculatrice::onSave() {
    const QString chemin = GetSaveFileName(this, QStringLiteral("&Save"), QString::fromStdString(m_fichier),
                                           QStringLiteral("Formulaparser (*.FKT *.fkt);;All Files (*)"));
    if (!chemin.isEmpty()) Enregistre(chemin.toStdString());
}

void CDLOGCalculatrice::onLoad() {
    const QString chemin = GetOpenFileName(this, QStringLiteral("&Load"), QString::fromStdString(m_fichier),
                                           QStringLiteral("Formulaparser (*.FKT *.fkt);;All Files (*)"));
    if (!chemin.isEmpty()) Charge(chemin.toStdString());
}
