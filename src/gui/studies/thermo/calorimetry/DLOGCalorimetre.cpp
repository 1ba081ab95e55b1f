/*
 * Builds the dialog that finds a calorimeter's heat capacity from one of three experiments: adding
 * water, adding copper or passing a current. lierGroupe records which widgets go with each choice
 * and OnMethode shows those of the current one. Each keystroke or choice leads to ComputeCapacite,
 * which reads the fields into m_donnees, shows the result and decides whether OK is available. The
 * constructor can make its first calls to both only after all fields, groups and buttons exist.
 */
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The field a message names: the words beside it.
std::string nomChamp(int id) {
    switch (id) {
    case CDLOGCalorimetre::kVolumeInitial:
        return "volume d'eau initial (mL)";
    case CDLOGCalorimetre::kTemperatureInitiale:
        return "température initiale (°C)";
    case CDLOGCalorimetre::kVolumeAjoute:
        return "volume d'eau ajouté (mL)";
    case CDLOGCalorimetre::kTemperatureAjout:
        return "température de l'eau ajoutée (°C)";
    case CDLOGCalorimetre::kMasseCuivre:
        return "masse de cuivre (g)";
    case CDLOGCalorimetre::kCapaciteCuivre:
        return "Cp du cuivre (J/K/g)";
    case CDLOGCalorimetre::kTemperatureCuivre:
        return "température du cuivre (°C)";
    case CDLOGCalorimetre::kIntensite:
        return "intensité (A)";
    case CDLOGCalorimetre::kDuree:
        return "durée (s)";
    case CDLOGCalorimetre::kResistance:
        return "résistance (Ohm)";
    case CDLOGCalorimetre::kTension:
        return "ddp (V)";
    // Stands for kTemperatureAtteinte, the one checked field not listed above; kResultat is never
    // checked.
    default:
        return "température atteinte (°C)";
    }
}

} // namespace

CDLOGCalorimetre::CDLOGCalorimetre(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Détermination de la capacité du calorimètre"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* g = new QGridLayout;
    auto libelle = [&](const char* texte) { return new QLabel(QString::fromUtf8(texte), this); };
    int ligne = 0;
    g->addWidget(libelle("Le calorimètre contient initialement :"), ligne, 0);
    g->addWidget(champ(kVolumeInitial, QStringLiteral("100")), ligne, 1);
    g->addWidget(libelle("mL d'eau à la température de : "), ligne, 2);
    g->addWidget(champ(kTemperatureInitiale, QStringLiteral("25")), ligne, 3);
    g->addWidget(libelle("°C"), ligne, 4);

    auto* methodes = new QButtonGroup(this);
    const char* textesMethodes[3] = {"Ajout d'un volume", "Ajout d'une masse :", "Passage d'un courant : "};
    const int idsMethodes[3] = {kMethodeEau, kMethodeCuivre, kMethodeCourant};
    for (int m = 0; m < 3; ++m) {
        m_methodes[m] = new QRadioButton(QString::fromUtf8(textesMethodes[m]), this);
        // The object name is the control's numeric id, while its number in the group, 0 to 2, is
        // the value stored in m_donnees.methode.
        m_methodes[m]->setObjectName(QString::number(idsMethodes[m]));
        methodes->addButton(m_methodes[m], m);
    }

    ++ligne;
    g->addWidget(m_methodes[0], ligne, 0);
    QLabel* l1494 = libelle("mL d'eau à la température de :");
    QLabel* l1495 = libelle("°C");
    g->addWidget(champ(kVolumeAjoute, QStringLiteral("100")), ligne, 1);
    g->addWidget(l1494, ligne, 2);
    g->addWidget(champ(kTemperatureAjout, QStringLiteral("60")), ligne, 3);
    g->addWidget(l1495, ligne, 4);
    // Champ() looks up fields that champ() has already made, so a group can be linked only after
    // its fields are created.
    lierGroupe(0, {Champ(kVolumeAjoute), l1494, Champ(kTemperatureAjout), l1495});

    ++ligne;
    g->addWidget(m_methodes[1], ligne, 0);
    auto* cuivre = new QHBoxLayout;
    QLabel* l2047 = libelle("g de cuivre (Cp = ");
    QLabel* l2048 = libelle("J/K/g) à la température de : ");
    QLabel* l2049 = libelle("°C");
    for (QWidget* w : std::vector<QWidget*>{champ(kMasseCuivre, QStringLiteral("100")), l2047,
                                            champ(kCapaciteCuivre, QStringLiteral("0.38")), l2048,
                                            champ(kTemperatureCuivre, QStringLiteral("100")), l2049})
        cuivre->addWidget(w);
    cuivre->addStretch(1);
    // The copper row has a layout of its own across columns 1 to 4, so that its many parts do not
    // set the widths of the water rows' columns.
    g->addLayout(cuivre, ligne, 1, 1, 4);
    lierGroupe(1, {Champ(kMasseCuivre), l2047, Champ(kCapaciteCuivre), l2048, Champ(kTemperatureCuivre), l2049});

    ++ligne;
    g->addWidget(m_methodes[2], ligne, 0);
    auto* courant = new QHBoxLayout;
    QLabel* l1751 = libelle("A pendant : ");
    QLabel* l1752 = libelle("s");
    for (QWidget* w : std::vector<QWidget*>{champ(kIntensite, QStringLiteral("0.1")), l1751,
                                            champ(kDuree, QStringLiteral("100")), l1752})
        courant->addWidget(w);
    courant->addStretch(1);
    g->addLayout(courant, ligne, 1, 1, 4);
    ++ligne;
    auto* modes = new QButtonGroup(this);
    m_modes[0] = new QRadioButton(QStringLiteral("dans une résistance de :"), this);
    m_modes[0]->setObjectName(QString::number(kModeResistance));
    m_modes[1] = new QRadioButton(QStringLiteral("sous une ddp de"), this);
    m_modes[1]->setObjectName(QString::number(kModeTension));
    modes->addButton(m_modes[0], 0);
    modes->addButton(m_modes[1], 1);
    auto* electrique = new QHBoxLayout;
    QLabel* l2050 = libelle("Ohm");
    QLabel* l2051 = libelle("V");
    for (QWidget* w : std::vector<QWidget*>{m_modes[0], champ(kResistance, QStringLiteral("100")), l2050, m_modes[1],
                                            champ(kTension, QStringLiteral("12")), l2051})
        electrique->addWidget(w);
    electrique->addStretch(1);
    g->addLayout(electrique, ligne, 1, 1, 4);
    // The two mode buttons belong to the current method, but their value fields do not: each field
    // must also wait for its own mode, hence the separate groups 10 and 11.
    lierGroupe(2, {Champ(kIntensite), l1751, Champ(kDuree), l1752, m_modes[0], m_modes[1]});
    lierGroupe(10, {Champ(kResistance), l2050});
    lierGroupe(11, {Champ(kTension), l2051});

    ++ligne;
    g->addWidget(libelle("La température atteinte est de : "), ligne, 0);
    g->addWidget(champ(kTemperatureAtteinte, QStringLiteral("25")), ligne, 1);
    g->addWidget(libelle("°C"), ligne, 2);
    ++ligne;
    g->addWidget(libelle("La capacité du calorimètre vaut alors : "), ligne, 0);
    QLineEdit* resultat = champ(kResultat, QStringLiteral("???"));
    resultat->setReadOnly(true);
    g->addWidget(resultat, ligne, 1);
    g->addWidget(libelle("J/K"), ligne, 2);
    g->setColumnStretch(5, 1);
    contenu->addLayout(g);
    contenu->addStretch(1);

    AddHelpButton();
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));

    // Checking a button from code does not emit idClicked, so these lines leave m_donnees alone
    // and the first display needs the explicit calls below.
    m_methodes[0]->setChecked(true);
    m_modes[0]->setChecked(true);
    connect(methodes, &QButtonGroup::idClicked, this, [this](int m) {
        // Stored before OnMethode and ComputeCapacite run, since both take the choice from
        // m_donnees and not from the buttons.
        m_donnees.methode = m;
        OnMethode();
        ComputeCapacite();
    });
    connect(modes, &QButtonGroup::idClicked, this, [this](int m) {
        m_donnees.modeElectrique = m;
        OnMethode();
        ComputeCapacite();
    });
    OnMethode();
    ComputeCapacite();
}

// Creates a field and enters it in m_champs under its id. textEdited answers only to the user's
// typing, so filling in a default or the result from code starts no calculation. The result field
// gets no connection at all.
QLineEdit* CDLOGCalorimetre::champ(int id, const QString& texte) {
    QLineEdit* e = CreerChamp(this, id);
    e->setText(texte);
    e->setMaximumWidth(80);
    m_champs[id] = e;
    if (id != kResultat) {
        connect(e, &QLineEdit::textEdited, this, &CDLOGCalorimetre::ComputeCapacite);
        // An unreadable number is reported only once typing ends; until then ComputeCapacite just
        // waits, so a half-typed value brings up no message.
        connect(e, &QLineEdit::editingFinished, this, [e, id] {
            double v = 0.0;
            if (LireNombreChamp(e, v)) return;
            ShowMessage(MessageNombreInvalide(nomChamp(id), S(e->text())), MessageKind::warning);
            e->setFocus();
        });
    }
    return e;
}

// Keys 0 to 2 are methods, and 10 + mode is an electrical mode: 10 for the resistance, 11 for the
// voltage. Linking the same key twice replaces the first list.
void CDLOGCalorimetre::lierGroupe(int methode, std::vector<QWidget*> widgets) {
    m_groupes[methode] = std::move(widgets);
}

void CDLOGCalorimetre::OnMethode() {
    for (auto& [m, widgets] : m_groupes) {
        // With method 2 and mode 1, groups 2 and 11 are shown and 10 is hidden. With method 0 only
        // group 0 is shown, since 10 and 11 also require method 2.
        const bool visible = m < 10 ? m == m_donnees.methode
                                    : m_donnees.methode == 2 && m - 10 == m_donnees.modeElectrique;
        for (QWidget* w : widgets)
            w->setVisible(visible);
    }
}

void CDLOGCalorimetre::ComputeCapacite() {
    // Works on a copy, so that one unreadable field leaves m_donnees, m_capacite and the displayed
    // result as they were at the last complete reading. The copy also carries over the method and
    // the electrical mode, which have no field.
    EtalonnageCalorimetre d = m_donnees;
    // Pairs each field with the member it fills; all twelve are read whatever the method. The
    // pointers aim into d, so it must be the copy that is stored afterwards.
    const std::pair<int, double*> champs[] = {
        {kVolumeInitial, &d.volumeInitialMl},     {kTemperatureInitiale, &d.temperatureInitiale},
        {kVolumeAjoute, &d.volumeAjouteMl},       {kTemperatureAjout, &d.temperatureAjout},
        {kMasseCuivre, &d.masseCuivre},           {kCapaciteCuivre, &d.capaciteCuivre},
        {kTemperatureCuivre, &d.temperatureCuivre}, {kIntensite, &d.intensite},
        {kDuree, &d.duree},                       {kResistance, &d.resistance},
        {kTension, &d.tension},                   {kTemperatureAtteinte, &d.temperatureAtteinte}};
    for (const auto& [id, valeur] : champs)
        if (!LireNombreChamp(Champ(id), *valeur)) return;
    m_donnees = d;
    m_capacite = CalculerCapaciteCalorimetre(m_donnees);
    Champ(kResultat)->setText(Q(TexteCapaciteCalorimetre(m_capacite)));
    // "1" is the object name under which the OK button is found. A capacity of zero or below can't
    // be accepted: OK stays disabled until a new entry gives a positive one.
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"))) ok->setEnabled(m_capacite > 0.0);
}
