/*
 * Edits the display options of a 3D graph through a working copy, m_data, while m_initial keeps
 * the data as given. charger() copies m_data to the controls and sauver() copies the controls
 * back; the other methods are built on this pair. After each load OnType() must run, to match the
 * check boxes and title fields to the graph type. GetData() reads the controls once more before it
 * returns the working copy.
 */
#include "gui/view3d/DLOGOptGraphe3D.h"

#include "core/graph3d/OptionsInfoGraphe3D.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDLOGOptGraphe3D::CDLOGOptGraphe3D(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Dialogue d'options du graphe en 3 dimensions"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QHBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    auto* lt = new QVBoxLayout(type);
    const char* types[3] = {"Surface 3D", "Grillage 3D", "Projection dans le plan xy"};
    // A button's place in m_types is the type's number: charger() and sauver() compare and store
    // the index itself.
    for (int i = 0; i < 3; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(types[i]), type);
        m_types[i]->setObjectName(QString::number(3012 + i));
        lt->addWidget(m_types[i]);
        // clicked comes from the user's action, not from setChecked(), which is why the methods
        // that call charger() call OnType() themselves.
        connect(m_types[i], &QRadioButton::clicked, this, &CDLOGOptGraphe3D::OnType);
    }
    // Hidden but still in the array, so data of type 2 can be loaded, select it and be saved
    // unchanged.
    m_types[2]->hide();
    haut->addWidget(type);
    auto* dessin = new QGroupBox(QStringLiteral("Dessin"), this);
    auto* ld = new QVBoxLayout(dessin);
    const char* cases[4] = {"Axes", "Boite", "Côtés", "Fond"};
    // The order Axes, Boite, Côtés, Fond is relied on by index in charger(), sauver() and
    // OnType().
    for (int i = 0; i < 4; ++i) {
        m_cases[i] = new QCheckBox(QString::fromUtf8(cases[i]), dessin);
        m_cases[i]->setObjectName(QString::number(3015 + i));
        ld->addWidget(m_cases[i]);
    }
    connect(m_cases[0], &QCheckBox::clicked, this, &CDLOGOptGraphe3D::OnAxes);
    haut->addWidget(dessin);
    auto* titres = new QGroupBox(QStringLiteral("Titres des axes"), this);
    auto* lti = new QGridLayout(titres);
    const char* axes[3] = {"x : ", "y :", "z :"};
    const int idsTitres[3] = {1687, 3022, 3024};
    for (int i = 0; i < 3; ++i) {
        lti->addWidget(new QLabel(QString::fromUtf8(axes[i]), titres), i, 0);
        m_titres[i] = new QLineEdit(titres);
        m_titres[i]->setObjectName(QString::number(idsTitres[i]));
        lti->addWidget(m_titres[i], i, 1);
    }
    haut->addWidget(titres, 1);
    contenu->addLayout(haut);

    auto* couleurs = new QGroupBox(QStringLiteral("Couleurs"), this);
    auto* lc = new QGridLayout(couleurs);
    const char* libelles[4] = {"Fond :", "Axes :", "Gradient de couleurs de :", "à :"};
    const int idsCouleurs[4] = {3011, 3026, 3027, 3028};
    for (int i = 0; i < 4; ++i) {
        // Two label and picker pairs a row: i = 3 gives row 1, with the label in column 2 and the
        // picker in column 3.
        lc->addWidget(new QLabel(QString::fromUtf8(libelles[i]), couleurs), i / 2, (i % 2) * 2);
        m_couleurs[i] = new CColourPicker(couleurs);
        m_couleurs[i]->setObjectName(QString::number(idsCouleurs[i]));
        lc->addWidget(m_couleurs[i], i / 2, (i % 2) * 2 + 1);
    }
    lc->addWidget(new QLabel(QStringLiteral("nombre :"), couleurs), 2, 0);
    m_nbCouleurs = new QSpinBox(couleurs);
    m_nbCouleurs->setObjectName(QStringLiteral("3029"));
    m_nbCouleurs->setRange(1, 100);
    lc->addWidget(m_nbCouleurs, 2, 1);
    contenu->addWidget(couleurs);

    AddHelpButton();
    auto* defaut = new QPushButton(QStringLiteral("Valeurs par défaut"), GetBand());
    defaut->setObjectName(QStringLiteral("3031"));
    StyleButton(defaut, QStringLiteral("Revenir aux données par défaut, ou définir les données en cours comme données "
                                       "par défaut."));
    m_menuDefaut = new QMenu(this);
    const std::pair<int, const char*> articles[] = {{kUtiliserDefaut, "Utiliser les valeurs par défaut"},
                                                    {kDefinirDefaut, "Définir comme valeur par défaut"},
                                                    {kValeursOrigine, "Revenir aux valeurs d'origine"}};
    // Each entry carries its command number as data, which the handler below passes to
    // ValeursParDefaut().
    for (const auto& [id, texte] : articles)
        m_menuDefaut->addAction(QString::fromUtf8(texte))->setData(id);
    connect(defaut, &QPushButton::clicked, this, [this, defaut] {
        // The menu opens at the button's lower left corner. A null action means that nothing was
        // chosen, and the data stay as they are.
        QAction* a = ExecMenu(*m_menuDefaut, defaut->mapToGlobal(QPoint(0, defaut->height())));
        if (a) ValeursParDefaut(a->data().toInt());
    });
    GetBandLayout()->addWidget(defaut);
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QStringLiteral("3032"));
    StyleButton(revenir, QStringLiteral("Revenir aux données initiales"));
    connect(revenir, &QPushButton::clicked, this, &CDLOGOptGraphe3D::OnRevenir);
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QStringLiteral("Fermer le dialogue et revenir aux données initiales"));
    AddOkButton()->setToolTip(QStringLiteral("Fermer cette boite de dialogue"));
}

void CDLOGOptGraphe3D::SetData(const CDataGraphe3D& donnees) {
    m_data = donnees;
    m_initial = donnees;
    charger();
    OnType();
}

void CDLOGOptGraphe3D::charger() {
    const CInfoGraphe3D& i = m_data.m_info;
    // Radio buttons in one group box exclude each other, so setting the right one clears the one
    // chosen before.
    for (int k = 0; k < 3; ++k)
        m_types[k]->setChecked(i.m_type == k);
    const int drapeaux[4] = {i.m_axes, i.m_boite, i.m_cotes, i.m_fond};
    // Only the value 1 ticks a box; any other loads as unticked, and the next sauver() writes it
    // back as 0.
    for (int k = 0; k < 4; ++k)
        m_cases[k]->setChecked(drapeaux[k] == 1);
    const COLORREF couleurs[4] = {i.m_couleurFond, i.m_couleurTexte, i.m_couleurDebut, i.m_couleurFin};
    for (int k = 0; k < 4; ++k)
        m_couleurs[k]->SetColour(couleurs[k]);
    // The spin box clamps to 1..100: a stored 150 shows as 100, and the next sauver() stores 100.
    m_nbCouleurs->setValue(i.m_nbCouleurs);
    m_titres[0]->setText(QString::fromStdString(m_data.GetTitreX()));
    m_titres[1]->setText(QString::fromStdString(m_data.GetTitreY()));
    m_titres[2]->setText(QString::fromStdString(m_data.GetTitreZ()));
}

// Copies every control into m_data, disabled ones included. If no type button is checked, m_type
// keeps its value.
void CDLOGOptGraphe3D::sauver() {
    CInfoGraphe3D& i = m_data.m_info;
    for (int k = 0; k < 3; ++k)
        if (m_types[k]->isChecked()) i.m_type = k;
    i.m_axes = m_cases[0]->isChecked() ? 1 : 0;
    i.m_boite = m_cases[1]->isChecked() ? 1 : 0;
    i.m_cotes = m_cases[2]->isChecked() ? 1 : 0;
    i.m_fond = m_cases[3]->isChecked() ? 1 : 0;
    i.m_couleurFond = m_couleurs[0]->GetColour();
    i.m_couleurTexte = m_couleurs[1]->GetColour();
    i.m_couleurDebut = m_couleurs[2]->GetColour();
    i.m_couleurFin = m_couleurs[3]->GetColour();
    i.m_nbCouleurs = m_nbCouleurs->value();
    m_data.SetTitreX(m_titres[0]->text().toStdString());
    m_data.SetTitreY(m_titres[1]->text().toStdString());
    m_data.SetTitreZ(m_titres[2]->text().toStdString());
}

// The reference is to the working copy, so later changes in the dialog reach it at the next save.
const CDataGraphe3D& CDLOGOptGraphe3D::GetData() {
    sauver();
    return m_data;
}

// Saves first, so that m_type is the button now checked, then sets the boxes for that type. Ticks
// changed below are not yet in m_data; they get there at the next sauver(), such as the one in
// GetData().
void CDLOGOptGraphe3D::OnType() {
    sauver();
    switch (m_data.m_info.m_type) {
    case CInfoGraphe3D::kSurfacePleine:
        // The boxes are enabled but not ticked again: Côtés and Fond, cleared by a passage through
        // kMaillage, stay clear until the user ticks them.
        for (QCheckBox* c : m_cases)
            c->setEnabled(true);
        break;
    case CInfoGraphe3D::kMaillage:
        m_cases[0]->setEnabled(true);
        m_cases[1]->setEnabled(true);
        for (int k : {2, 3}) {
            m_cases[k]->setChecked(false);
            m_cases[k]->setEnabled(false);
        }
        break;
    case CInfoGraphe3D::kProjection:
        // This type imposes the axes: the box is ticked and locked, while the other three are
        // cleared and locked.
        m_cases[0]->setChecked(true);
        m_cases[0]->setEnabled(false);
        for (int k : {1, 2, 3}) {
            m_cases[k]->setChecked(false);
            m_cases[k]->setEnabled(false);
        }
        break;
    default:
        break;
    }
    // Needed after the switch, because setChecked() on the axes box does not emit clicked and the
    // title fields would keep their old state.
    OnAxes();
}

// Without axes the titles cannot be edited, but their text stays in the fields and is still saved.
void CDLOGOptGraphe3D::OnAxes() {
    for (QLineEdit* t : m_titres)
        t->setEnabled(m_cases[0]->isChecked());
}

// charger() has to come before OnType(), which starts by saving the controls: the other way round,
// the values being abandoned would overwrite the restored data.
void CDLOGOptGraphe3D::OnRevenir() {
    m_data = m_initial;
    charger();
    OnType();
}

void CDLOGOptGraphe3D::ValeursParDefaut(int commande) {
    // What the user has set must be in m_data before a command runs: kDefinirDefaut stores it, and
    // the charger() at the end refills the controls from m_data, which would otherwise bring back
    // older values.
    sauver();
    COptionsInfoGraphe3D options;
    switch (commande) {
    case kValeursOrigine:
        options.ResetDefault();
        // After the reset the defaults are loaded as for kUtiliserDefaut, so that m_data and then
        // the controls receive them.
        [[fallthrough]];
    case kUtiliserDefaut:
        options.Load(m_data.m_info, "Défaut");
        break;
    case kDefinirDefaut:
        options.Save(m_data.m_info, "Défaut");
        break;
    default:
        break;
    }
    charger();
    OnType();
}
