/*
 * Two dialogs for the graph page. The first picks an arrangement of frames: SetDisposition stores
 * the given orientation and counts, OnRevenir copies them to the working values and the controls,
 * and GetDisposition turns the arrangement back into counts. Clicks change the working values at
 * once and cancelling does not restore them, so the result is meant to be read after acceptance.
 * The second dialog offers a range of graph positions as a list and gives back the chosen one.
 */
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"

#include "core/graph2d/PresentationEchelles.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDLOGPageGraphe::CDLOGPageGraphe(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Présentation générale de la page graphe"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();

    auto* groupeOrientation = new QGroupBox(QStringLiteral("Orientation de la page :"), this);
    auto* lOrientation = new QHBoxLayout(groupeOrientation);
    m_portrait = new QRadioButton(QStringLiteral("Portrait"), groupeOrientation);
    m_portrait->setObjectName(QStringLiteral("1087"));
    m_portrait->setToolTip(QStringLiteral("Page graphe orientée (et imprimée) verticalement"));
    m_paysage = new QRadioButton(QStringLiteral("Paysage"), groupeOrientation);
    m_paysage->setObjectName(QStringLiteral("1088"));
    m_paysage->setToolTip(QStringLiteral("Page graphe orientée (et imprimée) horizontalement"));
    lOrientation->addWidget(m_portrait);
    lOrientation->addWidget(m_paysage);
    content->addWidget(groupeOrientation);
    // The group is hidden but its buttons still follow m_orientation; the user cannot click them,
    // so the orientation given to SetDisposition comes back unchanged.
    groupeOrientation->hide();
    connect(m_portrait, &QRadioButton::clicked, this, [this] { m_orientation = 0; });
    connect(m_paysage, &QRadioButton::clicked, this, [this] { m_orientation = 1; });

    auto* groupe = new QGroupBox(QStringLiteral("Nombre de graphes :"), this);
    auto* grille = new QGridLayout(groupe);
    auto* boutons = new QButtonGroup(groupe);
    const char* textes[5] = {"Un seul graphe", "Deux graphes sur la même ligne", "Deux graphes sur la même colonne",
                             "Quatre graphes", "Autre : "};
    for (int i = 0; i < 5; ++i) {
        m_radios[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(textes[i]), groupe);
        m_radios[static_cast<std::size_t>(i)]->setObjectName(QString::number(1251 + i));
        // The button's id is the arrangement number held by m_disposition, and its object name is
        // 1251 plus that number: "Quatre graphes" is 3, named 1254.
        boutons->addButton(m_radios[static_cast<std::size_t>(i)], i);
        // The fifth button takes a single column, which leaves columns 1 to 4 of its row to the
        // count fields and their labels.
        grille->addWidget(m_radios[static_cast<std::size_t>(i)], i, 0, 1, i < 4 ? 5 : 1);
    }
    // Another arrangement is only reached when the page holds another number of frames.
    m_radios[4]->hide();
    m_editHauteur = new QLineEdit(groupe);
    m_editHauteur->setObjectName(QStringLiteral("1009"));
    m_editHauteur->setMaximumWidth(50);
    m_parLigne = new QLabel(QStringLiteral("par ligne et"), groupe);
    m_parLigne->setObjectName(QStringLiteral("1256"));
    m_editLargeur = new QLineEdit(groupe);
    m_editLargeur->setObjectName(QStringLiteral("1010"));
    m_editLargeur->setMaximumWidth(50);
    m_parColonne = new QLabel(QStringLiteral("par colonne"), groupe);
    m_parColonne->setObjectName(QStringLiteral("1146"));
    grille->addWidget(m_editHauteur, 4, 1);
    grille->addWidget(m_parLigne, 4, 2);
    grille->addWidget(m_editLargeur, 4, 3);
    grille->addWidget(m_parColonne, 4, 4);
    content->addWidget(groupe);
    connect(boutons, &QButtonGroup::idClicked, this, [this] { OnRadio(); });

    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGPageGraphe::OnRevenir);
    setMinimumWidth(430);
    SetDisposition(0, 1, 1);
}

QWidget* CDLOGPageGraphe::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDLOGPageGraphe::SetDisposition(int orientation, int nbLargeur, int nbHauteur) {
    m_orientationDonnee = orientation;
    m_nbLargeurDonne = nbLargeur;
    m_nbHauteurDonne = nbHauteur;
    OnRevenir();
}

void CDLOGPageGraphe::OnRevenir() {
    m_orientation = m_orientationDonnee;
    m_nbLargeur = m_nbLargeurDonne;
    m_nbHauteur = m_nbHauteurDonne;
    // A zero in either count resets both: 0 by 3 becomes 1 by 1, not 1 by 3.
    if (m_nbLargeur * m_nbHauteur == 0) {
        m_nbLargeur = 1;
        m_nbHauteur = 1;
    }
    m_editLargeur->setText(QString::number(m_nbLargeur));
    m_editHauteur->setText(QString::number(m_nbHauteur));
    m_disposition = DispositionDepuisNombres(m_nbLargeur, m_nbHauteur);
    // m_disposition serves as an index here, so it has to be 0 to 4. A hidden button can still be
    // checked in code, which is how arrangement 4 gets selected.
    m_radios[static_cast<std::size_t>(m_disposition)]->setChecked(true);
    (m_orientation == 1 ? m_paysage : m_portrait)->setChecked(true);
    // setChecked does not emit idClicked, so the count fields are shown or hidden by this direct
    // call.
    OnRadio();
}

void CDLOGPageGraphe::OnRadio() {
    for (int i = 0; i < 5; ++i)
        if (m_radios[static_cast<std::size_t>(i)]->isChecked()) m_disposition = i;
    const bool autre = m_disposition == 4;
    // The casts give the list a single element type, since labels and line edits are of different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(m_editHauteur), static_cast<QWidget*>(m_parLigne),
                       static_cast<QWidget*>(m_editLargeur), static_cast<QWidget*>(m_parColonne)})
        w->setVisible(autre);
}

void CDLOGPageGraphe::accept() {
    int largeur = 0;
    int hauteur = 0;
    // The fields count only for arrangement 4. Both are read before either count is stored, so a
    // refusal of the second leaves the pair unchanged and the dialog open.
    if (m_disposition == 4) {
        if (!LireChampEntier(m_editHauteur, QStringLiteral("nombre de graphes par ligne"), hauteur)) return;
        if (!LireChampEntier(m_editLargeur, QStringLiteral("nombre de graphes par colonne"), largeur)) return;
        m_nbLargeur = largeur;
        m_nbHauteur = hauteur;
    }
    CADDialog::accept();
}

void CDLOGPageGraphe::GetDisposition(int& orientation, int& nbLargeur, int& nbHauteur) const {
    orientation = m_orientation;
    NombresDepuisDisposition(m_disposition, m_nbLargeur, m_nbHauteur, nbLargeur, nbHauteur);
}

CDLOGChoixNumeroGraphePourSimulation::CDLOGChoixNumeroGraphePourSimulation(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Choix du graphe pour tracer la simulation"));
    // The graph page's colours: cream fields with red text on the sky-blue face.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CADDialog::kFaceColour);
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView { background-color: %1; color: %2; }")
                      .arg(CADDialog::kEditColour.name(), CADDialog::kEditTextColour.name()));
    auto* layout = new QVBoxLayout(this);
    auto* texte = new QLabel(QStringLiteral("Sélectionnez dans la liste ci-dessous le graphe sur lequel vous "
                                            "souhaitez tracer la simulation."),
                             this);
    texte->setWordWrap(true);
    layout->addWidget(texte);
    m_liste = new QComboBox(this);
    m_liste->setObjectName(QStringLiteral("1012"));
    layout->addWidget(m_liste);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    auto* valider = new QPushButton(QStringLiteral("Valider"), this);
    valider->setObjectName(QStringLiteral("1"));
    valider->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("2"));
    boutons->addWidget(valider);
    boutons->addWidget(annuler);
    layout->addLayout(boutons);
    // accept() is virtual, so the click runs this class's version, which records the chosen entry
    // before closing.
    connect(valider, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 130);
}

void CDLOGChoixNumeroGraphePourSimulation::SetPlage(int premier, int dernier, const std::vector<std::string>& noms) {
    m_premier = premier;
    m_dernier = dernier;
    m_liste->clear();
    for (int n = premier; n <= dernier; ++n) {
        // Named after the graph at that list position, so that the entries match the frames' captions
        // after a graph was removed.
        const auto position = static_cast<std::size_t>(n - 1);
        // With positions 2 to 4 and three names, the entries are noms[1], noms[2], then "Graphe
        // n°4", because position 3 is past the end. For n = 0 the unsigned position would wrap to
        // a huge value; the test on n excludes it too.
        if (n >= 1 && position < noms.size())
            m_liste->addItem(QString::fromStdString(noms[position]));
        else
            m_liste->addItem(QStringLiteral("Graphe n°") + QString::number(n));
    }
    // An empty range gives index -1. Otherwise the first entry is preselected, so GetNumeroGraphe
    // has an answer before the user chooses: for positions 2 to 4 it gives 2 + 0 - 1 = 1, the
    // 0-based place of the second graph.
    m_liste->setCurrentIndex(m_liste->count() > 0 ? 0 : -1);
    m_index = m_liste->currentIndex();
}

// m_index is updated here and not at each change of the list, so a cancelled dialog keeps the
// value it had before.
void CDLOGChoixNumeroGraphePourSimulation::accept() {
    m_index = m_liste->currentIndex();
    QDialog::accept();
}
