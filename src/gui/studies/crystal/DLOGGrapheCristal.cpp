/*
 * Lets the user tune how a crystal is drawn and apply plane operations to a copy of it, leaving
 * the caller's crystal untouched. The caller fills the public members, calls SetCristal and then
 * Charger, runs the dialog, and reads the members and GetCristal afterwards. Two copies are kept:
 * m_cristal takes the edits and m_sauve is what Revenir goes back to. The table holds its own
 * edited atoms, so they are copied into m_cristal before a plane operation and again on accept.
 */
#include "gui/studies/crystal/DLOGGrapheCristal.h"

#include "core/graph3d/ReglagesVue3D.h"
#include "core/platform/Message.h"
#include "core/studies/crystal/EditionCristal.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/crystal/TableCristal.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/PickerPainting.h"
#include "gui/ui/NombreAffiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

CDLOGGrapheCristal::CDLOGGrapheCristal(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Options d'affichage du cristal"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QHBoxLayout;

    auto* affichage = new QGridLayout;
    affichage->addWidget(new QLabel(QStringLiteral("Couleur du fond :"), this), 0, 0);
    m_boutonFond = new QPushButton(this);
    m_boutonFond->setObjectName(QString::number(kFond));
    m_boutonFond->setFixedSize(48, 22);
    m_boutonFond->setToolTip(QStringLiteral("Choix d'une couleur pour le fond de l'écran"));
    affichage->addWidget(m_boutonFond, 0, 1);
    const std::pair<const char*, int> curseurs[] = {
        {"Zoom :", kZoom}, {"Lumière ambiante :", kAmbiant}, {"Lumière diffuse :", kDiffus}};
    for (int i = 0; i < 3; ++i) {
        affichage->addWidget(new QLabel(QString::fromUtf8(curseurs[i].first), this), i + 1, 0);
        m_curseurs[i] = new QSlider(Qt::Horizontal, this);
        m_curseurs[i]->setObjectName(QString::number(curseurs[i].second));
        m_curseurs[i]->setRange(1, 100);
        m_curseurs[i]->setMinimumWidth(180);
        affichage->addWidget(m_curseurs[i], i + 1, 1);
    }
    affichage->addWidget(new QLabel(QStringLiteral("Nombres de côtés pour tracer un cercle :"), this), 4, 0);
    m_champCotes = new QLineEdit(this);
    m_champCotes->setObjectName(QString::number(kCotes));
    m_champCotes->setMaximumWidth(60);
    affichage->addWidget(m_champCotes, 4, 1);
    haut->addLayout(affichage);

    auto* plan = new QGroupBox(QStringLiteral("Plan sélectionné"), this);
    auto* lp = new QGridLayout(plan);
    const int ids[4] = {kPlanA, kPlanB, kPlanC, kPlanD};
    const char* suites[4] = {"x +", "y +", "z =", ""};
    for (int i = 0; i < 4; ++i) {
        m_champsPlan[i] = new QLineEdit(plan);
        m_champsPlan[i]->setObjectName(QString::number(ids[i]));
        m_champsPlan[i]->setMaximumWidth(60);
        // Fields take the even columns 0, 2, 4 and 6, with the suffix labels between them. Each
        // button below spans two columns, so it sits under one field and its suffix.
        lp->addWidget(m_champsPlan[i], 0, 2 * i);
        if (*suites[i]) lp->addWidget(new QLabel(QString::fromUtf8(suites[i]), plan), 0, 2 * i + 1);
    }
    const std::tuple<int, const char*, const char*> boutons[] = {
        {kIsoler, "Isoler", "N'afficher que les atomes du plan sélectionné"},
        {kEteter, "Etêter", "Supprimer tous les atomes au dessus du plan sélectionné"},
        {kColorier, "Colorier", "Choix d'une couleur pour les atomes du plan sélectionné"},
        {kRevenirPlan, "Revenir", "Revenir aux valeurs prédéfinies"}};
    int col = 0;
    for (const auto& [id, texte, bulle] : boutons) {
        auto* b = new QPushButton(QString::fromUtf8(texte), plan);
        b->setObjectName(QString::number(id));
        StyleButton(b, QString::fromUtf8(bulle));
        // Otherwise Enter typed in a plane field could press one of these buttons, since push
        // buttons in a Qt dialog are auto-default.
        b->setAutoDefault(false);
        lp->addWidget(b, 1, col, 1, 2);
        col += 2;
        // Turns the button's id into the code OperationPlan expects; the id left over,
        // kRevenirPlan, gives 0.
        const int code = id == kIsoler ? 1 : id == kEteter ? 20 : id == kColorier ? 2 : 0;
        connect(b, &QPushButton::clicked, this, [this, code] { OperationPlan(code); });
    }
    haut->addWidget(plan);
    contenu->addLayout(haut);

    auto* groupe = new QGroupBox(QStringLiteral("Cristal"), this);
    auto* lg = new QVBoxLayout(groupe);
    m_table = new CTableCristal(CTableCristal::kModeOptions, groupe);
    m_table->setMinimumSize(600, 300);
    lg->addWidget(m_table);
    contenu->addWidget(groupe, 1);

    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QString::number(kRevenir));
    StyleButton(revenir, QStringLiteral("Revenir aux données initiales"));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QStringLiteral("Fermer le dialogue et revenir aux données initiales"));
    AddOkButton()->setToolTip(QStringLiteral("Fermer cette boite de dialogue"));
    connect(revenir, &QPushButton::clicked, this, [this] { Revenir(); });
    connect(m_boutonFond, &QPushButton::clicked, this, [this] {
        const auto c = RunColourDialog(m_fond, this);
        // A cancelled colour choice keeps the current background.
        if (!c) return;
        m_fond = *c;
        afficherFond();
    });
}

void CDLOGGrapheCristal::SetCristal(const CCristal& cristal) {
    m_cristal = cristal;
    m_sauve = cristal;
    // A crystal's copy leaves its current plane out; the boxes show the plane chosen on the page.
    *m_cristal.GetPlan() = *cristal.GetPlan();
    *m_sauve.GetPlan() = *cristal.GetPlan();
}

void CDLOGGrapheCristal::afficherFond() {
    m_boutonFond->setStyleSheet(
        QStringLiteral("background-color: %1").arg(ColourFromColorRef(m_fond).name()));
}

void CDLOGGrapheCristal::Charger() {
    afficherFond();
    int* valeurs[3] = {&m_zoom, &m_ambiant, &m_diffus};
    for (int i = 0; i < 3; ++i) {
        // The slider clamps what it is given to 1 … 100: a zoom of 0 comes back as 1, one of 150
        // as 100.
        m_curseurs[i]->setValue(*valeurs[i]);
        // The position shown, within the slider's range: the caller tells a moved slider by it.
        *valeurs[i] = m_curseurs[i]->value();
    }
    m_champCotes->setText(QString::number(m_cotes));
    Revenir();
}

// Drops table edits and plane operations and goes back to the crystal and plane given to
// SetCristal. The background, the sliders and the circle sides keep their current values.
void CDLOGGrapheCristal::Revenir() {
    m_cristal = m_sauve;
    *m_cristal.GetPlan() = *m_sauve.GetPlan();
    double p[4] = {0, 0, 0, 0};
    m_cristal.GetPlan()->GetPlan(p[0], p[1], p[2], p[3]);
    for (int i = 0; i < 4; ++i) {
        // Member and field get the same text, so m_plan matches what is shown even if
        // lireControles has not run.
        m_plan[i] = QString::fromStdString(FormatFractionUsuelle(p[i], 3));
        m_champsPlan[i]->setText(m_plan[i]);
    }
    m_table->SetDonnees(m_cristal.GetEtiquettesAtomes(), m_cristal.GetAtomes(), false);
}

// Copies the controls into the public members. The side count is checked before anything is
// stored, so a refusal leaves them all as they were. The plane is kept as typed text and is not
// parsed here.
bool CDLOGGrapheCristal::lireControles() {
    // Circle sides outside 10 … 100 keep the dialog open.
    double cotes = 0;
    // The range tests come before the conversion to int, so the cast only sees values that fit. 24
    // passes; 24.5 differs from its truncated 24 and is refused. The message below spells the
    // bounds out and has to follow the constants.
    if (!LireNombreChamp(m_champCotes, cotes) || cotes < ReglagesVue3D::kCotesMin ||
        cotes > ReglagesVue3D::kCotesMax || cotes != static_cast<int>(cotes)) {
        ShowMessage("Le nombre de côtés pour tracer un cercle doit être un entier de 10 à 100.", MessageKind::warning);
        m_champCotes->setFocus();
        return false;
    }
    m_cotes = static_cast<int>(cotes);
    m_zoom = m_curseurs[0]->value();
    m_ambiant = m_curseurs[1]->value();
    m_diffus = m_curseurs[2]->value();
    for (int i = 0; i < 4; ++i)
        m_plan[i] = m_champsPlan[i]->text();
    return true;
}

// Works on the crystal as the table now shows it, then reloads the table from the result. Each
// early return comes before SetPlan, so a cancelled colour or an unreadable coefficient leaves the
// plane and the table as they were.
void CDLOGGrapheCristal::OperationPlan(int code) {
    // The grid's changes stay: the plane works on them.
    m_cristal.GetAtomes() = m_table->GetAtomes();
    if (code == 0) {
        m_cristal.AnnuleOperationsPlan();
    } else {
        // Stays 0 for codes 1 and 20; only code 2 asks for a colour.
        double couleur = 0;
        if (code == 2) {
            const auto c = RunColourDialog(RGB(0, 0, 0), this);
            if (!c) return;
            couleur = static_cast<double>(*c);
        }
        double p[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            double v = 0;
            // "Revenir" writes fractions ("1/2"): they read through the evaluator, as the set-up's coordinates.
            const std::string texte = m_champsPlan[i]->text().toStdString();
            // The evaluator is tried only when the plain reading fails; either way 1/2 ends up as
            // 0.5 in p.
            if (!LireNombreSaisi(texte, v) && !EditionCristal::EvalueCoordonnee(texte, v)) {
                ShowMessage("« " + texte +
                                " » n'est pas un nombre : tapez les coefficients du plan, par exemple 1, 0,5 ou 1/2.",
                            MessageKind::warning);
                m_champsPlan[i]->setFocus();
                return;
            }
            p[i] = v;
        }
        // All four coefficients have been read by now. The plane must be set first, because the
        // operation is given only its code and colour.
        m_cristal.GetPlan()->SetPlan(p[0], p[1], p[2], p[3]);
        m_cristal.OperationPlan(code, couleur);
    }
    m_table->SetDonnees(m_cristal.GetEtiquettesAtomes(), m_cristal.GetAtomes(), false);
}

void CDLOGGrapheCristal::accept() {
    if (!lireControles()) return;
    // Table edits made since the last plane operation exist only in the table, so GetCristal would
    // miss them without this copy.
    m_cristal.GetAtomes() = m_table->GetAtomes();
    CADDialog::accept();
}
