/*
 * Property dialogs for the constructions drawn on a graph. A common base edits colour and
 * thickness: SetProprietes keeps the initial values, OnRevenir copies them to m_valeurs and fills
 * the controls through Ecrire, and accept() closes only if Lire could read the controls back. The
 * dialogs for lines add a display mode and the names used in the equation, and the one for the
 * chemical moments adds amounts recomputed as the quantity is typed. The derived versions of
 * OnRevenir, Ecrire and Lire call the base version for the common part.
 */
#include "gui/graph2d/dialogs/DLOGProprietesConstruction.h"

#include "core/graph2d/Construction.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* libelle(const char* texte, int id, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(texte), parent);
    // An id of 0 leaves the label without an object name, so Controle cannot find it; this is used
    // for fixed captions.
    if (id) l->setObjectName(QString::number(id));
    return l;
}

QLineEdit* champ(int id, QWidget* parent, bool lectureSeule = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(lectureSeule);
    return e;
}

// The spin of the thickness (1004): two arrows stepping the field's value within 0 to 100.
QWidget* spin(QLineEdit* edit, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("1004"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (int pas : {1, -1}) {
        auto* b = new QToolButton(w);
        b->setArrowType(pas > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        b->setAutoRepeat(true);
        QObject::connect(b, &QToolButton::clicked, edit, [edit, pas] {
            // The clamp comes after the step: 100 stays 100 on the up arrow, and a typed 250
            // becomes 100 at the first click. This range belongs to the arrows; Lire itself tests
            // only for a negative value.
            const int v = std::clamp(ParseEntier(edit->text().toStdString()) + pas, 0, 100);
            edit->setText(QString::number(v));
        });
        l->addWidget(b);
    }
    return w;
}

} // namespace

CDLOGProprietesConstruction::CDLOGProprietesConstruction(int templateId, int helpContext, const QString& titre,
                                                         QWidget* parent)
    : CADDialog(templateId, parent) {
    setWindowTitle(titre);
    SetHelpContext(helpContext);
    m_contenu = CreateLayoutWithBand();
    // Wide enough for the caption.
    setMinimumWidth(std::max(420, fontMetrics().horizontalAdvance(titre) + 160));
    auto* ligne = new QHBoxLayout;
    m_couleur = new CBoutonCouleur(RGB(64, 64, 64), 1001, this);
    m_epaisseur = champ(1020, this);
    m_epaisseur->setMaximumWidth(50);
    ligne->addWidget(libelle("Couleur :", 0, this));
    ligne->addWidget(m_couleur);
    ligne->addSpacing(20);
    ligne->addWidget(libelle("Epaisseur :", 0, this));
    ligne->addWidget(m_epaisseur);
    ligne->addWidget(spin(m_epaisseur, this));
    ligne->addStretch(1);
    m_contenu->addLayout(ligne);
}

// The base constructor does not add the buttons, so a derived constructor has to call this once
// its own controls are in place. CDLOGProprietesConstructionDroiteBase does it for the two classes
// built on it, which must not call it again.
void CDLOGProprietesConstruction::Termine() {
    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, [this] { OnRevenir(); });
}

QWidget* CDLOGProprietesConstruction::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDLOGProprietesConstruction::SetProprietes(const CProprietesTrace& proprietes) {
    m_initiales = proprietes;
    OnRevenir();
}

void CDLOGProprietesConstruction::OnRevenir() {
    // Restored before Ecrire, which fills the controls from m_valeurs.
    m_valeurs = m_initiales;
    Ecrire();
    update();
}

void CDLOGProprietesConstruction::Ecrire() {
    m_couleur->SetColour(m_valeurs.couleur);
    m_epaisseur->setText(QString::number(m_valeurs.epaisseur));
}

// The thickness is checked before anything is stored, so a refusal leaves m_valeurs as it was, and
// accept() then keeps the dialog open. Zero is allowed.
bool CDLOGProprietesConstruction::Lire() {
    int epaisseur = 0;
    if (!LireChampEntier(m_epaisseur, QStringLiteral("épaisseur"), epaisseur)) return false;
    if (epaisseur < 0) {
        ShowMessage("L'épaisseur ne peut pas être négative.", MessageKind::warning);
        m_epaisseur->setFocus();
        return false;
    }
    m_valeurs.epaisseur = epaisseur;
    m_valeurs.couleur = m_couleur->GetColour();
    return true;
}

void CDLOGProprietesConstruction::accept() {
    if (!Lire()) return;
    CADDialog::accept();
}

CDLOGProprietesConstructionDroiteBase::CDLOGProprietesConstructionDroiteBase(int templateId, int helpContext,
                                                                             const QString& titre, bool abaque,
                                                                             QWidget* parent)
    : CDLOGProprietesConstruction(templateId, helpContext, titre, parent), m_abaque(abaque) {
    auto* groupe = new QGroupBox(QStringLiteral("Affichage"), this);
    auto* lGroupe = new QVBoxLayout(groupe);
    auto* boutons = new QButtonGroup(groupe);
    const char* textes[6] = {"Rien de particulier",
                             "Indice de la droite",
                             "Equation de la droite (liée à la droite)",
                             "Equation de la droite (zone de texte vectorielle)",
                             "p(O2) pour l'abaque (liée à la droite)",
                             "p(O2) pour l'abaque (zone de texte vectorielle)"};
    const int ids[6] = {1259, 1260, 1261, 1262, 1265, 1266};
    // The button number is the value stored in m_valeurs.affichage, so the order of the texts must
    // not change. The two p(O2) entries, 4 and 5, exist only for the abaque.
    for (int i = 0; i < (abaque ? 6 : 4); ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(textes[i]), groupe);
        r->setObjectName(QString::number(ids[i]));
        boutons->addButton(r, i);
        lGroupe->addWidget(r);
        m_modes.push_back(r);
    }
    connect(boutons, &QButtonGroup::idClicked, this, [this] { OnAffichage(); });
    m_contenu->addWidget(groupe);
    auto* ligne = new QHBoxLayout;
    QLabel* forme = libelle("Equation écrite sous la forme : ", 1263, this);
    m_nomGauche = champ(3022, this);
    QLabel* pente = libelle("= pente *", 1264, this);
    m_nomDroite = champ(1687, this);
    ligne->addWidget(forme);
    ligne->addWidget(m_nomGauche);
    ligne->addWidget(pente);
    ligne->addWidget(m_nomDroite);
    m_equation = {forme, m_nomGauche, pente, m_nomDroite};
    if (!abaque) {
        // An abaque goes through the origin, so it has no ordinate term. The id 1265 is also that
        // of a p(O2) button, but that button exists only in the abaque dialog and this label only
        // in the other, so Controle finds a single widget for it.
        QLabel* ordonnee = libelle("+ ord", 1265, this);
        ligne->addWidget(ordonnee);
        m_equation.push_back(ordonnee);
    }
    m_contenu->addLayout(ligne);
    Termine();
}

void CDLOGProprietesConstructionDroiteBase::OnRevenir() {
    CDLOGProprietesConstruction::OnRevenir();
    // Checking a button in code does not emit idClicked, so the equation row is brought into line
    // with the restored mode here.
    OnAffichage();
}

void CDLOGProprietesConstructionDroiteBase::Ecrire() {
    CDLOGProprietesConstruction::Ecrire();
    const int mode = m_valeurs.affichage;
    for (int i = 0; i < static_cast<int>(m_modes.size()); ++i)
        m_modes[static_cast<std::size_t>(i)]->setChecked(i == mode);
    // The row reads nomY = pente * nomX, with "+ ord" for an ordinary line: the right-hand field
    // is nomX and the left-hand one nomY. Lire must keep the same pairing.
    m_nomDroite->setText(QString::fromStdString(m_valeurs.nomX));
    m_nomGauche->setText(QString::fromStdString(m_valeurs.nomY));
}

bool CDLOGProprietesConstructionDroiteBase::Lire() {
    // The common part goes first, so a refused thickness stops the reading before the names are
    // taken.
    if (!CDLOGProprietesConstruction::Lire()) return false;
    for (int i = 0; i < static_cast<int>(m_modes.size()); ++i)
        if (m_modes[static_cast<std::size_t>(i)]->isChecked()) m_valeurs.affichage = i;
    m_valeurs.nomX = m_nomDroite->text().toStdString();
    m_valeurs.nomY = m_nomGauche->text().toStdString();
    return true;
}

// Stores the mode at each click and not only on "Valider"; "Revenir" still works because
// m_initiales is not touched. The equation row is visible for the two equation modes, tied to the
// line or in a text box, and hidden for the others.
void CDLOGProprietesConstructionDroiteBase::OnAffichage() {
    for (int i = 0; i < static_cast<int>(m_modes.size()); ++i)
        if (m_modes[static_cast<std::size_t>(i)]->isChecked()) m_valeurs.affichage = i;
    const bool equation =
        m_valeurs.affichage == kAffichageEquation || m_valeurs.affichage == kAffichageEquationBoite;
    for (QWidget* w : m_equation)
        w->setVisible(equation);
}

CDLOGProprietesConstructionDroite::CDLOGProprietesConstructionDroite(QWidget* parent)
    : CDLOGProprietesConstructionDroiteBase(445, 1080, QStringLiteral("Caractéristiques de la droite tracée"), false,
                                            parent) {}

CDLOGProprietesConstructionAbaque::CDLOGProprietesConstructionAbaque(QWidget* parent)
    : CDLOGProprietesConstructionDroiteBase(
          446, 1081, QStringLiteral("Caractéristiques de l'abaque (droite passant par l'origine)"), true, parent) {}

// Nothing to set beyond colour and thickness, so the constructor only adds the buttons; the next
// two classes work the same way.
CDLOGProprietesConstructionParallele::CDLOGProprietesConstructionParallele(QWidget* parent)
    : CDLOGProprietesConstruction(
          447, 1082, QStringLiteral("Caractéristiques des horizontales parallèles à l'horizontale tracées"), parent) {
    Termine();
}

CDLOGProprietesConstructionRappel::CDLOGProprietesConstructionRappel(QWidget* parent)
    : CDLOGProprietesConstruction(
          449, 1084, QStringLiteral("Caractéristiques de l'affichage des traits de rappel sélectionnés"), parent) {
    Termine();
}

CDLOGProprietesConstructionTangente::CDLOGProprietesConstructionTangente(QWidget* parent)
    : CDLOGProprietesConstruction(450, 1085,
                                  QStringLiteral("Caractéristiques de l'affichage des tangentes sélectionnées"),
                                  parent) {
    Termine();
}

CDLOGProprietesConstructionMoment::CDLOGProprietesConstructionMoment(QWidget* parent)
    : CDLOGProprietesConstruction(448, 1083,
                                  QStringLiteral("Théorème des moments chimiques pour le système sélectionné"),
                                  parent) {
    m_groupe = new QGroupBox(this);
    m_groupe->setObjectName(QStringLiteral("1023"));
    auto* g = new QGridLayout(m_groupe);
    // The one field of the group that the user can edit; the others show given or computed values
    // and are read-only.
    m_pour = champ(157, m_groupe);
    m_xGlobal = champ(1265, m_groupe, true);
    m_n1 = champ(1267, m_groupe, true);
    m_n2 = champ(1274, m_groupe, true);
    m_phase1 = champ(1270, m_groupe, true);
    m_phase2 = champ(1277, m_groupe, true);
    m_x1 = champ(2155, m_groupe, true);
    m_x2 = champ(2156, m_groupe, true);
    for (QLineEdit* e : {m_pour, m_xGlobal, m_n1, m_n2, m_x1, m_x2})
        e->setMaximumWidth(80);
    QLabel* moleMelange = libelle("mole(s) de mélange de fraction molaire globale :", 1264, m_groupe);
    QLabel* grammesMelange = libelle("grammes de mélange de fraction massique globale :", 1266, m_groupe);
    QLabel* mole1 = libelle("mole(s) de ", 1269, m_groupe);
    QLabel* mole2 = libelle("mole(s) de ", 1276, m_groupe);
    QLabel* grammes1 = libelle("grammes de", 1268, m_groupe);
    QLabel* grammes2 = libelle("grammes de", 1275, m_groupe);
    QLabel* x1 = libelle("(x =", 1271, m_groupe);
    QLabel* x2 = libelle("(x =", 1278, m_groupe);
    QLabel* w1 = libelle("(w =", 1272, m_groupe);
    QLabel* w2 = libelle("(w =", 1279, m_groupe);
    g->addWidget(libelle("Pour :", 0, m_groupe), 0, 0);
    g->addWidget(m_pour, 0, 1);
    // The mole and gram labels share the same grid cells. SetMoment shows one set and hides the
    // other through m_molaire and m_massique, so a label added to a shared cell must also join one
    // of these lists.
    g->addWidget(moleMelange, 0, 2, 1, 3);
    g->addWidget(grammesMelange, 0, 2, 1, 3);
    g->addWidget(m_xGlobal, 0, 5);
    g->addWidget(libelle("on obtient :", 0, m_groupe), 1, 0, 1, 2);
    g->addWidget(m_n1, 2, 1);
    g->addWidget(mole1, 2, 2);
    g->addWidget(grammes1, 2, 2);
    g->addWidget(m_phase1, 2, 3);
    g->addWidget(x1, 2, 4);
    g->addWidget(w1, 2, 4);
    g->addWidget(m_x1, 2, 5);
    g->addWidget(libelle(")", 0, m_groupe), 2, 6);
    g->addWidget(m_n2, 3, 1);
    g->addWidget(mole2, 3, 2);
    g->addWidget(grammes2, 3, 2);
    g->addWidget(m_phase2, 3, 3);
    g->addWidget(x2, 3, 4);
    g->addWidget(w2, 3, 4);
    g->addWidget(m_x2, 3, 5);
    g->addWidget(libelle(")", 0, m_groupe), 3, 6);
    m_molaire = {moleMelange, mole1, mole2, x1, x2};
    m_massique = {grammesMelange, grammes1, grammes2, w1, w2};
    m_contenu->addWidget(m_groupe);
    // textEdited covers typing only; OnRevenir sets the text itself and calls OnQuantite directly.
    connect(m_pour, &QLineEdit::textEdited, this, [this] { OnQuantite(); });
    Termine();
    // Gives the dialog a defined content before the caller's first SetMoment. It has to follow the
    // creation of the fields and of both label lists, which it uses.
    SetMoment(0.0, PhasesMoment({}, -1, {}));
}

// Ends in OnRevenir, so colour and thickness also return to their initial values and the quantity
// to 100. The arguments are stored first because OnRevenir writes them into the fields.
void CDLOGProprietesConstructionMoment::SetMoment(double x, const CPhasesBinaire& phases) {
    m_x = x;
    m_phases = phases;
    for (QWidget* w : m_molaire)
        w->setVisible(phases.molaire);
    for (QWidget* w : m_massique)
        w->setVisible(!phases.molaire);
    m_groupe->setTitle(QStringLiteral("Application du théorème des moments chimiques (fraction ") +
                       (phases.molaire ? QStringLiteral("molaire en ") : QStringLiteral("massique en ")) +
                       QString::fromStdString(phases.composant2) + QStringLiteral(")"));
    OnRevenir();
}

void CDLOGProprietesConstructionMoment::OnRevenir() {
    CDLOGProprietesConstruction::OnRevenir();
    m_phase1->setText(QString::fromStdString(m_phases.phase1));
    m_phase2->setText(QString::fromStdString(m_phases.phase2));
    // Back to 100, the quantity for which OnQuantite shows n1 and n2 unscaled.
    m_quantite = 100.0;
    m_pour->setText(QStringLiteral("100"));
    m_x1->setText(QString::fromStdString(FormatNombreFixe2(m_phases.x1)));
    m_x2->setText(QString::fromStdString(FormatNombreFixe2(m_phases.x2)));
    m_xGlobal->setText(QString::fromStdString(FormatNombreFixe2(m_x)));
    OnQuantite();
}

void CDLOGProprietesConstructionMoment::OnQuantite() {
    double n = 0.0;
    // While the user types, a text that is not (yet) a number leaves the amounts as they were.
    if (!LireNombreChamp(m_pour, n)) return;
    m_quantite = n;
    // The amounts scale in proportion to the quantity: with n1 = 40 and n2 = 60, a quantity of 50
    // gives 20 and 30.
    m_n1->setText(QString::fromStdString(FormatNombreFixe2(m_phases.n1 * n / 100.0)));
    m_n2->setText(QString::fromStdString(FormatNombreFixe2(m_phases.n2 * n / 100.0)));
}

bool CDLOGProprietesConstructionMoment::Lire() {
    // The quantity is read again because OnQuantite ignores a text that is not a number, so
    // m_quantite may be older than the field. The thickness is checked afterwards; if it is
    // refused, the new quantity is already stored.
    if (!LireChampNombre(m_pour, QStringLiteral("Pour"), m_quantite)) return false;
    return CDLOGProprietesConstruction::Lire();
}
