/*
 * Edits the scale mode and bounds of up to three axes, in one group of controls per axis: x, main
 * vertical, secondary vertical. SetEchelles stores the scales twice, as working and as initial
 * values, and OnRevenir fills the controls from the initial ones. The radio buttons update the
 * working modes at once, whereas typed bounds reach the working values only in accept. Index 2 is
 * shown as a real axis only when the scales have three axes, and each step that touches its bounds
 * repeats that test.
 */
#include "gui/graph2d/dialogs/DLOGEchelle.h"

#include "core/graph2d/Echelle.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDLOGEchelle::CDLOGEchelle(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Choix des échelles sur les axes"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    // One row per axis, in the order automatic button, imposed button, minimum label and field,
    // maximum label and field, group. The numbers become object names, which Controle searches
    // for. A 0 in the group column leaves the group unnamed, as for the x axis.
    const int ids[3][8] = {{1408, 1409, 1410, 1158, 1412, 1159, 0, 0},
                           {1411, 1413, 1414, 1160, 1415, 1161, 1164, 0},
                           {1416, 1417, 1418, 1162, 1419, 1163, 1165, 0}};
    for (int a = 0; a < 3; ++a) {
        const auto i = static_cast<std::size_t>(a);
        auto* groupe = new QGroupBox(QStringLiteral("Echelle :"), this);
        if (ids[a][6]) groupe->setObjectName(QString::number(ids[a][6]));
        m_groupes[i] = groupe;
        auto* grille = new QGridLayout(groupe);
        auto* boutons = new QButtonGroup(groupe);
        m_automatique[i] = new QRadioButton(QStringLiteral("Automatique"), groupe);
        m_imposee[i] = new QRadioButton(QStringLiteral("Imposée"), groupe);
        m_automatique[i]->setObjectName(QString::number(ids[a][0]));
        m_imposee[i]->setObjectName(QString::number(ids[a][1]));
        boutons->addButton(m_automatique[i]);
        boutons->addButton(m_imposee[i]);
        auto* libMin = new QLabel(QStringLiteral("Minimum :"), groupe);
        libMin->setObjectName(QString::number(ids[a][2]));
        m_min[i] = new QLineEdit(groupe);
        m_min[i]->setObjectName(QString::number(ids[a][3]));
        auto* libMax = new QLabel(QStringLiteral("Maximum :"), groupe);
        libMax->setObjectName(QString::number(ids[a][4]));
        m_max[i] = new QLineEdit(groupe);
        m_max[i]->setObjectName(QString::number(ids[a][5]));
        m_bornes[i] = {libMin, m_min[i], libMax, m_max[i]};
        grille->addWidget(m_automatique[i], 0, 0);
        grille->addWidget(m_imposee[i], 1, 0);
        grille->addWidget(libMin, 0, 1);
        grille->addWidget(m_min[i], 0, 2);
        grille->addWidget(libMax, 1, 1);
        grille->addWidget(m_max[i], 1, 2);
        grille->setColumnStretch(2, 1);
        content->addWidget(groupe);
        // The two buttons exclude each other, so choosing either one toggles the automatic button;
        // one connection covers both directions.
        connect(m_automatique[i], &QRadioButton::toggled, this, [this, a] { OnRadio(a); });
    }
    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGEchelle::OnRevenir);
    resize(430, 380);
}

// Gives a null pointer when no child bears that number; 1158 gives the minimum field of the x
// axis.
QWidget* CDLOGEchelle::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDLOGEchelle::SetEchelles(const CEchellesGraphe& echelles) {
    m_initiales = echelles;
    m_echelles = echelles;
    const bool trois = echelles.nbAxes == 3;
    m_groupes[0]->setTitle(QStringLiteral("Echelle : abscisse : ") + QString::fromStdString(echelles.titres[0]));
    if (trois) {
        m_groupes[1]->setTitle(QStringLiteral("Echelle : ordonnée principale (Y) : ") +
                               QString::fromStdString(echelles.titres[1]));
        m_groupes[2]->setTitle(QStringLiteral("Echelle : ordonnée secondaire (YY) : ") +
                               QString::fromStdString(echelles.titres[2]));
    } else {
        m_groupes[1]->setTitle(QStringLiteral("Echelle : ordonnée : ") + QString::fromStdString(echelles.titres[1]));
        m_groupes[2]->setTitle(QStringLiteral("Aucun axe vertical secondaire souhaité"));
    }
    // Without a third axis the group stays as a title saying so. Its buttons are hidden here and
    // its bounds by OnRadio, called through OnRevenir.
    m_automatique[2]->setVisible(trois);
    m_imposee[2]->setVisible(trois);
    OnRevenir();
}

// Drops all edits since SetEchelles, modes and bounds alike.
void CDLOGEchelle::OnRevenir() {
    m_echelles = m_initiales;
    for (std::size_t a = 0; a < 3; ++a) {
        const QSignalBlocker b1(m_automatique[a]);
        const QSignalBlocker b2(m_imposee[a]);
        const bool imposee = m_echelles.modes[a] == CEchelle::kImposee;
        // The checked button of an exclusive pair cannot be unchecked directly; it gives way when
        // the other is checked. One of these two calls always checks a button, so the pair ends in
        // the right state whichever was checked before.
        m_imposee[a]->setChecked(imposee);
        m_automatique[a]->setChecked(!imposee);
        AfficherNombre(m_min[a], m_echelles.minimums[a], FormatNombreFixe(m_echelles.minimums[a], m_echelles.decimales[a]));
        AfficherNombre(m_max[a], m_echelles.maximums[a], FormatNombreFixe(m_echelles.maximums[a], m_echelles.decimales[a]));
    }
    // The toggled signals were blocked above, so the visibility of the bounds has to be brought up
    // to date by hand.
    for (int a = 0; a < 3; ++a)
        OnRadio(a);
}

// Shows the bounds only for an imposed scale, and stores the mode. With two axes and an imposed
// mode at index 2, the bounds stay hidden but the mode is still kept as imposed.
void CDLOGEchelle::OnRadio(int axe) {
    const auto a = static_cast<std::size_t>(axe);
    const bool imposee = m_imposee[a]->isChecked();
    const bool visible = imposee && (axe < 2 || m_echelles.nbAxes == 3);
    for (QWidget* w : m_bornes[a])
        w->setVisible(visible);
    m_echelles.modes[a] = imposee ? CEchelle::kImposee : CEchelle::kAutomatique;
}

void CDLOGEchelle::accept() {
    // Completes the field names passed to the reader, such as "minimum de l'abscisse"; each entry
    // must suit the elided article.
    const char* axes[3] = {"abscisse", "ordonnée", "ordonnée secondaire"};
    for (std::size_t a = 0; a < 3; ++a) {
        // The bounds of an automatic scale are not the user's: they stay as given.
        if (m_echelles.modes[a] != CEchelle::kImposee || (a == 2 && m_echelles.nbAxes != 3)) continue;
        const QString axe = QString::fromUtf8(axes[a]);
        // The first field that cannot be read stops the loop and leaves the dialog open. Bounds
        // read before it are already in m_echelles, so the working values may be partly updated
        // until the next attempt or OnRevenir.
        if (!LireChampNombre(m_min[a], QStringLiteral("minimum de l'") + axe, m_echelles.minimums[a])) return;
        if (!LireChampNombre(m_max[a], QStringLiteral("maximum de l'") + axe, m_echelles.maximums[a])) return;
    }
    CADDialog::accept();
}
