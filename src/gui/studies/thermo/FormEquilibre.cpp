/*
 * Runs the equilibrium study page, where number fields edit the reaction in m_equilibre and valid
 * input is applied as it is typed. creerPanneau builds the panel once, with fields of both tabs
 * sharing grid cells, and appliquerVisibilite picks which of them show. Temperature (in kelvins),
 * pressure, volume and inert gas are held in page members, while species amounts are read from
 * their fields by lireEntrees. ComputeEquilibre passes both to CalculPanneau, keeps the outcome in
 * m_resultats, then refreshes labels and visibility. Code that replaces m_equilibre must write the
 * page's conditions back into it. m_derniers keeps each field's last accepted text.
 */
#include "gui/studies/thermo/FormEquilibre.h"

#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/species/DataEspece.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageFrame.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibre.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kMessageMemoirePleine =
    "Quatre simulations d'équilibre sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en mémoriser "
    "une autre.";
constexpr const char* kMessageAucunPoint = "Le calcul n'a donné aucun point : la courbe ne peut pas être tracée.";
constexpr const char* kMessageIncomplete =
    "La réaction étudiée est incomplète : choisissez ses espèces dans « Simulation étudiée... » avant de la "
    "tracer.";

QString q(const std::string& texte) {
    return QString::fromStdString(texte);
}

// Shortest general form of a typed value, as the user would write it again.
QString texteNombre(double v) {
    // OnCopie relies on this precision: the text is read back as the next initial amount, so
    // rounding it to a few digits would shift the state.
    return q(FormatNombreGeneral(v, 12));
}

// The position doubles as a membership test and as the species column: the second id of kQuantites
// gives 1, and an id of another group gives -1.
int indexDe(const auto& tableau, int id) {
    const auto it = std::find(tableau.begin(), tableau.end(), id);
    return it == tableau.end() ? -1 : static_cast<int>(it - tableau.begin());
}

} // namespace

// The base constructor must run first, since Controle(kBaseDonnees) is looked up before
// creerPanneau has made a single control.
CFormEquilibre::CFormEquilibre(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::equilibre, frame, parent) {
    setObjectName(QStringLiteral("FormEquilibre"));
    Controle(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    creerPanneau();
    resize(1000, 680);
}

// Makes a number field with two handlers that choose their action from the id. While the user
// types, usable values are applied without a message; when editing ends, a refused text is
// reported and replaced by the last accepted one.
QLineEdit* CFormEquilibre::creerChamp(int id, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    Enregistrer(e, id);
    m_panneau[id] = e;
    CFormEtude::ColorerChamp(e);
    e->setAlignment(Qt::AlignCenter);
    e->setMaximumWidth(90);
    e->setMinimumWidth(60);
    // Qt emits textEdited for user input but not for setText, so values written by the page do not
    // come back through this handler.
    connect(e, &QLineEdit::textEdited, this, [this, id, e] {
        // Read at every change, silently: a text that is no number yet computes nothing.
        double v = 0.0;
        if (!LireNombreChamp(e, v)) return;
        const bool temperature = id == kTemperature;
        // The model works in kelvins with an offset of 273: 25 typed in °C is tested as 298, and
        // -273 gives 0, which the next line refuses.
        const double t = temperature ? (m_celsius ? v + 273.0 : v) : 0.0;
        if (temperature && t <= 0.0) return;
        if ((id == kPression || id == kVolume) && v <= 0.0) return;
        if ((indexDe(kQuantites, id) >= 0 || id == kQuantiteInerte) && v < 0.0) return;
        // Reached once the number has passed the range checks above, so editingFinished can
        // restore this text and lireEntrees can fall back on it.
        m_derniers[id] = e->text();
        // The value is passed as typed, not as t, because onTemperature does the °C conversion
        // itself; passing t would add 273 twice.
        if (temperature) onTemperature(v);
        else if (id == kPression) {
            m_pression = v;
            ComputeEquilibre();
        } else if (id == kVolume) {
            m_volume = v;
            ComputeEquilibre();
        } else if (indexDe(kQuantites, id) >= 0 || id == kQuantiteInerte) {
            // The inert amount needs a member because lireEntrees takes it from there; species
            // amounts are read from their fields and need no copy here.
            if (id == kQuantiteInerte) m_nInerte = v;
            ComputeEquilibre();
        } else {
            // A species datum is found by its row (DfH°, S°, DfG°, Cp°) and its column, which is
            // the species index. An id found in none of the rows is a value of the whole reaction
            // and goes to onValeur.
            for (int ligne = 0; ligne < 4; ++ligne)
                if (const int i = indexDe(kDonnees[std::size_t(ligne)], id); i >= 0) {
                    onDonneeEspece(ligne, i, v);
                    return;
                }
            onValeur(id, v);
        }
    });
    // Qt emits this when Enter is pressed or the focus leaves, so the user is told of a bad entry
    // once instead of at each keystroke.
    connect(e, &QLineEdit::editingFinished, this, [this, id, e] {
        // Only what the user typed is checked: an unknown value's "---" left untouched is no entry.
        if (e->isReadOnly() || !e->isModified()) return;
        double v = 0.0;
        const std::string texte = e->text().toStdString();
        const bool nombre = LireNombreSaisi(texte, v);
        std::string message;
        if (!nombre) message = MessageNombreInvalide(e->toolTip().isEmpty() ? "valeur" : S(e->toolTip()), texte);
        else if (id == kTemperature && (m_celsius ? v + 273.0 : v) <= 0.0)
            message = "La température doit être supérieure à 0 K : la valeur précédente est rétablie.";
        else if (id == kPression && v <= 0.0)
            message = "La pression doit être positive : la valeur précédente est rétablie.";
        else if (id == kVolume && v <= 0.0)
            message = "Le volume doit être positif : la valeur précédente est rétablie.";
        else if ((indexDe(kQuantites, id) >= 0 || id == kQuantiteInerte) && v < 0.0)
            message = kMessageQuantiteNegative;
        // An empty message means the text was accepted, and textEdited has already applied its
        // value.
        if (message.empty()) return;
        {
            const QSignalBlocker bloque(e);
            // setText also clears the field's modified flag, so a later editingFinished on the
            // restored text stops at the first test instead of repeating the message.
            e->setText(m_derniers.count(id) ? m_derniers[id] : QString());
        }
        // Shown after the old text is back, because the message box takes the focus and the field
        // must already be in a valid state by then.
        ShowMessage(message, MessageKind::warning);
        e->setFocus();
    });
    return e;
}

// A label with an id above 0 is registered and entered in m_panneau, which puts its visibility
// under appliquerVisibilite; with id 0 it would be a plain label that stays as created.
QLabel* CFormEquilibre::creerTexte(int id, const QString& texte, QWidget* parent, bool centre) {
    auto* l = new QLabel(texte, parent);
    if (id > 0) {
        Enregistrer(l, id);
        m_panneau[id] = l;
    }
    if (centre) l->setAlignment(Qt::AlignCenter);
    return l;
}

// Gives null when the id belongs to another kind of control. Callers in this class use the result
// directly, so the id must be one given to creerChamp.
QLineEdit* CFormEquilibre::Champ(int id) const {
    return qobject_cast<QLineEdit*>(Controle(id));
}

QLabel* CFormEquilibre::Texte(int id) const {
    return qobject_cast<QLabel*>(Controle(id));
}

// Builds the panel for both tabs at once. Controls that are alternatives to each other are put in
// the same grid cell, so each new one needs a rule in appliquerVisibilite or it stays hidden.
void CFormEquilibre::creerPanneau() {
    // A bare tab bar is enough because both tabs use the same m_zone; changing tab swaps the
    // visible controls through ShowTab, not the page.
    m_onglets = new QTabBar(this);
    Enregistrer(m_onglets, kOngletsPanneau);
    m_onglets->addTab(QStringLiteral("Etude de l'équilibre"));
    m_onglets->addTab(QStringLiteral("Données thermodynamiques (298 K)"));
    m_onglets->setDrawBase(true);
    connect(m_onglets, &QTabBar::currentChanged, this, [this](int t) { ShowTab(t); });

    m_zone = new QWidget(this);
    m_zone->setAutoFillBackground(true);
    auto* g = new QGridLayout(m_zone);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    // Species take the even columns from 2 and the signs between them the odd ones: species 1 is
    // in column 4 and the sign after it in column 5. Column 14 is kept for the inert gas, after a
    // narrow gap in column 13.
    const auto colonne = [](int espece) { return 2 + 2 * espece; };
    constexpr int kColonneInerte = 14;

    auto* copie = new QPushButton(m_zone);
    Enregistrer(copie, kCopie);
    // m_panneau is the list that appliquerVisibilite goes through, so a control of the panel that
    // changes with the tab has to be entered here as well as registered.
    m_panneau[kCopie] = copie;
    copie->setIcon(QIcon(QStringLiteral(":/images/396.svg")));
    copie->setIconSize(QSize(28, 14));
    copie->setFlat(true);
    copie->setCursor(Qt::PointingHandCursor);
    copie->setToolTip(QStringLiteral("Recopie l'état d'équilibre comme nouvel état initial"));
    connect(copie, &QPushButton::clicked, this, [this] { OnCopie(); });
    g->addWidget(copie, 1, 0, 2, 1, Qt::AlignCenter);

    // The first three captions belong to the study tab and the last four to the data tab; they
    // share rows 1 to 3, and the tab decides which set shows.
    for (auto [id, texte, ligne] : {std::tuple{1987, "n (initial)", 1}, std::tuple{1986, "n (éq)", 2},
                                    std::tuple{1990, "Péq (bar)", 3}, std::tuple{1172, "DfH° (kJ/mol)", 1},
                                    std::tuple{1173, "S° (J/K.mol)", 2}, std::tuple{1174, "DfG° (kJ/mol)", 3},
                                    std::tuple{1175, "Cp° (J/K.mol)", 4}})
        g->addWidget(creerTexte(id, QString::fromUtf8(texte), m_zone), ligne, 1);
    const char* bulles[4] = {"DfH° à 298 K (kJ/mol)", "S° à 298 K (J/K.mol)", "DfG° à 298 K (kJ/mol)",
                             "Cp° à 298 K (J/K.mol)"};
    for (int i = 0; i < kEspecesPanneau; ++i) {
        const int c = colonne(i);
        auto* nom = creerTexte(kLibelles[std::size_t(i)], QStringLiteral("nom"), m_zone, true);
        QFont gras = nom->font();
        gras.setBold(true);
        nom->setFont(gras);
        g->addWidget(nom, 0, c, Qt::AlignCenter);
        // The sign stands after each species but the last; its text is only a start, as ShowTab
        // replaces it with a plus or an equals sign.
        if (i < kEspecesPanneau - 1)
            g->addWidget(creerTexte(kSeparateurs[std::size_t(i)], QStringLiteral("+"), m_zone, true), 0, c + 1);
        QLineEdit* n0 = creerChamp(kQuantites[std::size_t(i)], m_zone);
        n0->setToolTip(QStringLiteral("quantité initiale (mol)"));
        g->addWidget(n0, 1, c);
        g->addWidget(creerTexte(kEquilibres[std::size_t(i)], QString(), m_zone, true), 2, c);
        g->addWidget(creerTexte(kPressions[std::size_t(i)], QString(), m_zone, true), 3, c);
        for (int ligne = 0; ligne < 4; ++ligne) {
            // Row 0 of the data falls in the same cell as the initial amount, and rows 1 and 2
            // over the equilibrium amount and partial pressure labels.
            QLineEdit* d = creerChamp(kDonnees[std::size_t(ligne)][std::size_t(i)], m_zone);
            d->setToolTip(QString::fromUtf8(bulles[ligne]));
            g->addWidget(d, 1 + ligne, c);
        }
    }
    g->addWidget(creerTexte(kLibelleInerte, QStringLiteral("Gaz inerte"), m_zone, true), 0, kColonneInerte);
    QLineEdit* nInerte = creerChamp(kQuantiteInerte, m_zone);
    nInerte->setToolTip(QStringLiteral("quantité de gaz inerte (mol)"));
    g->addWidget(nInerte, 1, kColonneInerte);
    g->addWidget(creerTexte(kEquilibreInerte, QString(), m_zone, true), 2, kColonneInerte);
    g->addWidget(creerTexte(kPressionInerte, QString(), m_zone, true), 3, kColonneInerte);
    g->setColumnMinimumWidth(13, 12);
    g->setColumnStretch(15, 1);

    m_groupe = new QGroupBox(QStringLiteral("Caractéristiques de la réaction"), m_zone);
    Enregistrer(m_groupe, kGroupe);
    m_panneau[kGroupe] = m_groupe;
    auto* c = new QGridLayout(m_groupe);
    c->addWidget(creerTexte(2001, QStringLiteral("Température :"), m_groupe), 0, 0);
    QLineEdit* t = creerChamp(kTemperature, m_groupe);
    t->setToolTip(QStringLiteral("température"));
    c->addWidget(t, 0, 1);
    // Shares the cell of the editable temperature and takes its place on the data tab, whose
    // values hold at 298 K.
    QLineEdit* t298 = creerChamp(kTemperature298, m_groupe);
    t298->setReadOnly(true);
    c->addWidget(t298, 0, 1);
    m_unite = new QComboBox(m_groupe);
    Enregistrer(m_unite, kUnite);
    m_panneau[kUnite] = m_unite;
    m_unite->addItems({QStringLiteral("K"), QStringLiteral("°C")});
    c->addWidget(m_unite, 0, 2);
    // Changing the unit rewrites the display and nothing else: m_temperature stays in kelvins, so
    // no new computation is needed. A temperature of 298 K then reads 25.
    connect(m_unite, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_celsius = index == 1;
        const QSignalBlocker bloque(Champ(kTemperature));
        AfficherNombre(Champ(kTemperature), m_celsius ? m_temperature - 273.0 : m_temperature,
                       FormatNombreFixe0(m_celsius ? m_temperature - 273.0 : m_temperature));
        m_derniers[kTemperature] = Champ(kTemperature)->text();
    });

    m_radioP = new QRadioButton(QStringLiteral("Pression constante :"), m_groupe);
    m_radioV = new QRadioButton(QStringLiteral("Volume constant :"), m_groupe);
    Enregistrer(m_radioP, kPressionConstante);
    Enregistrer(m_radioV, kVolumeConstant);
    m_panneau[kPressionConstante] = m_radioP;
    m_panneau[kVolumeConstant] = m_radioV;
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_radioP);
    radios->addButton(m_radioV);
    c->addWidget(m_radioP, 0, 4);
    QLineEdit* p = creerChamp(kPression, m_groupe);
    p->setToolTip(QStringLiteral("pression (bar)"));
    c->addWidget(p, 0, 5);
    c->addWidget(creerTexte(1997, QStringLiteral("bar"), m_groupe), 0, 6);
    c->addWidget(m_radioV, 1, 4);
    QLineEdit* v = creerChamp(kVolume, m_groupe);
    v->setToolTip(QStringLiteral("volume (L)"));
    c->addWidget(v, 1, 5);
    c->addWidget(creerTexte(1993, QStringLiteral("L"), m_groupe), 1, 6);
    // Both buttons share one handler that reads m_radioP, since clicked arrives after the
    // exclusive pair has settled. The choice goes into the page member and the reaction, then the
    // matching field is shown.
    for (QRadioButton* r : {m_radioP, m_radioV})
        connect(r, &QRadioButton::clicked, this, [this] {
            m_pressionConstante = m_radioP->isChecked();
            m_equilibre.GetReaction().SetPressionConstante(m_pressionConstante);
            appliquerVisibilite();
            ComputeEquilibre();
        });

    m_caseInerte = new QCheckBox(QStringLiteral("Constituant inerte gazeux"), m_groupe);
    Enregistrer(m_caseInerte, kInerte);
    m_panneau[kInerte] = m_caseInerte;
    c->addWidget(m_caseInerte, 1, 0, 1, 3);
    // The choice is stored in the page member, which lireEntrees reads, and in the reaction
    // itself. Visibility is updated before the computation because ComputeEquilibre returns early
    // when there is no reaction.
    connect(m_caseInerte, &QCheckBox::clicked, this, [this](bool coche) {
        m_inerte = coche;
        m_equilibre.GetReaction().SetFlagInerte(coche ? 1 : 0);
        m_equilibre.GetReaction().GetEspeceInerte().m_formule = "Gaz inerte";
        appliquerVisibilite();
        ComputeEquilibre();
    });

    // Places one reaction value in the grid: libelle and unite are control ids, and a unite of 0
    // means that no unit label is made, as for K°.
    struct Valeur {
        int libelle;
        const char* texte;
        int unite;
        const char* texteUnite;
        int ligne, col;
    };
    // The order K°, DrG°, DrH°, DrS° must match kValeursT and kValeurs298, which are read with the
    // same index here, in onValeur and in appliquerVisibilite.
    const Valeur valeurs[4] = {{2004, "K° = ", 0, "", 2, 0},
                               {2006, "DrG° =", 2008, "kJ/mol", 2, 4},
                               {2009, "DrH° = ", 2011, "kJ/mol", 3, 0},
                               {2012, "DrS° =", 2014, "J/K.mol", 3, 4}};
    const char* noms[4] = {"K", "DrG", "DrH", "DrS"};
    for (int i = 0; i < 4; ++i) {
        const Valeur& x = valeurs[i];
        c->addWidget(creerTexte(x.libelle, QString::fromUtf8(x.texte), m_groupe), x.ligne, x.col);
        // The field for the current temperature and the one for 298 K go into the same cell;
        // appliquerVisibilite shows one of the two when there is a reaction.
        for (int id : std::initializer_list<int>{kValeursT[std::size_t(i)], kValeurs298[std::size_t(i)]}) {
            QLineEdit* e = creerChamp(id, m_groupe);
            e->setToolTip(QString::fromUtf8(noms[i]));
            c->addWidget(e, x.ligne, x.col + 1);
        }
        if (x.unite) c->addWidget(creerTexte(x.unite, QString::fromUtf8(x.texteUnite), m_groupe), x.ligne, x.col + 2);
    }
    m_caseIndependants = new QCheckBox(QStringLiteral("DrH° et DrS° indépendants de T"), m_groupe);
    Enregistrer(m_caseIndependants, kIndependants);
    m_panneau[kIndependants] = m_caseIndependants;
    c->addWidget(m_caseIndependants, 4, 0, 1, 3);
    // The reaction takes the new rule first, then its values at T are recomputed. Visibility comes
    // next because the box also decides which value fields show, and the equilibrium is computed
    // last, from the new values.
    connect(m_caseIndependants, &QCheckBox::clicked, this, [this](bool coche) {
        m_equilibre.GetReaction().SetSansCp(coche);
        m_equilibre.GetReaction().CalculValeursT(m_temperature);
        appliquerVisibilite();
        ecrireValeurs();
        ComputeEquilibre();
    });
    c->addWidget(creerTexte(2015, QStringLiteral("DrCp° ="), m_groupe), 4, 4);
    QLineEdit* cp = creerChamp(kDeltaRCp, m_groupe);
    cp->setToolTip(QStringLiteral("DrCp°"));
    c->addWidget(cp, 4, 5);
    c->addWidget(creerTexte(2017, QStringLiteral("J/K.mol"), m_groupe), 4, 6);
    auto* tabulees = new QPushButton(QStringLiteral("Utiliser les valeurs tabulées"), m_groupe);
    Enregistrer(tabulees, kTabulees);
    m_panneau[kTabulees] = tabulees;
    tabulees->setToolTip(QStringLiteral("Prendre les différentes grandeurs thermodynamiques dans la base de donnée"));
    tabulees->setAutoDefault(false);
    connect(tabulees, &QPushButton::clicked, this, [this] { OnTabulees(); });
    c->addWidget(tabulees, 5, 0, 1, 3, Qt::AlignLeft);
    c->setColumnMinimumWidth(3, 24);
    c->setColumnStretch(7, 1);
    g->addWidget(m_groupe, 5, 0, 1, 16);

    auto* resultats = new QWidget(m_zone);
    auto* r = new QGridLayout(resultats);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(creerTexte(2019, QStringLiteral("Initialement le produit réactionnel vaut PI = "), resultats), 0, 0);
    r->addWidget(creerTexte(kPI, QString(), resultats, true), 0, 1);
    r->addWidget(creerTexte(2020, QStringLiteral("l'affinité chimique vaut :"), resultats), 0, 3);
    r->addWidget(creerTexte(kAffinite, QString(), resultats, true), 0, 4);
    r->addWidget(creerTexte(2029, QStringLiteral("kJ/mol"), resultats), 0, 5);
    // The three arrows share one cell; the direction in m_resultats decides which one is shown.
    for (auto [id, image, bulle] : {std::tuple{kDirect, 398, "Evolution dans le sens direct"},
                                    std::tuple{kInverse, 399, "Evolution dans le sens inverse"},
                                    std::tuple{kSansEvolution, 400, "Pas d'évolution"}}) {
        QLabel* fleche = creerTexte(id, QString(), resultats, true);
        fleche->setPixmap(QIcon(QStringLiteral(":/images/%1.svg").arg(image)).pixmap(QSize(48, 24)));
        fleche->setToolTip(QString::fromUtf8(bulle));
        r->addWidget(fleche, 0, 6);
    }
    r->addWidget(creerTexte(2021, QStringLiteral("P(initiale) ="), resultats), 1, 0, Qt::AlignRight);
    r->addWidget(creerTexte(kPInitiale, QString(), resultats, true), 1, 1);
    r->addWidget(creerTexte(2022, QStringLiteral("bar"), resultats), 1, 2);
    r->addWidget(creerTexte(2023, QStringLiteral("Avancement à l'équilibre : "), resultats), 2, 0, Qt::AlignRight);
    r->addWidget(creerTexte(kAvancement, QString(), resultats, true), 2, 1);
    r->addWidget(creerTexte(2025, QStringLiteral("mol"), resultats), 2, 2);
    r->addWidget(creerTexte(2026, QStringLiteral("P(finale) ="), resultats), 2, 3, Qt::AlignRight);
    r->addWidget(creerTexte(kPFinale, QString(), resultats, true), 2, 4);
    r->addWidget(creerTexte(2027, QStringLiteral("bar"), resultats), 2, 5);
    r->setColumnMinimumWidth(1, 90);
    r->setColumnMinimumWidth(4, 90);
    r->setColumnStretch(7, 1);
    g->addWidget(resultats, 6, 0, 1, 16);
    g->setRowStretch(7, 1);
    for (int id : std::initializer_list<int>{kPI, kAffinite, kPInitiale, kAvancement, kPFinale}) {
        QFont gras = Texte(id)->font();
        gras.setBold(true);
        Texte(id)->setFont(gras);
    }
}

bool CFormEquilibre::eventFilter(QObject* watched, QEvent* event) {
    return CFormEtude::eventFilter(watched, event);
}

// The base class lays out its own controls first and returns the rectangle left over. The tab bar
// takes its natural height at the top and the panel the rest.
void CFormEquilibre::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int hOnglets = m_onglets->sizeHint().height();
    m_onglets->setGeometry(reste.left(), reste.top(), reste.width(), hOnglets);
    // The panel keeps at least 80 pixels: with 90 left and tabs 30 high it gets 80, not 60, and so
    // runs past the rectangle.
    m_zone->setGeometry(reste.left(), reste.top() + hOnglets, reste.width(), std::max(80, reste.height() - hOnglets));
    m_zone->raise();
}

std::string CFormEquilibre::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}

// --- the model and the controls ----------------------------------------------------------------------------

bool CFormEquilibre::CopierSimulation(const CSimulation& source) {
    // A simulation of another type leaves m_equilibre untouched and makes the function return
    // false.
    const auto* equilibre = dynamic_cast<const CEquilibre*>(&source);
    if (equilibre) m_equilibre = *equilibre;
    return equilibre != nullptr;
}

// Takes the conditions of a study into the page members. A temperature, pressure or volume that is
// not positive is replaced by the standard temperature, 1 bar or 1 L, so the page starts from
// values its own fields would accept.
void CFormEquilibre::garderConditions(const CEquilibre& source) {
    const CReaction& r = source.GetReaction();
    m_temperature = r.GetTemperature() > 0.0 ? r.GetTemperature() : kTemperatureStandard;
    m_pressionConstante = r.IsPressionConstante();
    m_pression = r.GetPression() > 0.0 ? r.GetPression() : 1.0;
    m_volume = r.GetVolume() > 0.0 ? r.GetVolume() : 1.0;
    m_inerte = r.GetFlagInerte() > 0;
    m_nInerte = r.GetNbMolesGazInerte();
}

// Writes the page's conditions into a study, the reverse of garderConditions except for the
// temperature. Callers set the temperature themselves with SetTemperature.
void CFormEquilibre::appliquerConditions(CEquilibre& cible) const {
    CReaction& r = cible.GetReaction();
    r.SetPressionConstante(m_pressionConstante);
    r.SetPression(m_pression);
    r.SetVolume(m_volume);
    r.SetFlagInerte(m_inerte ? 1 : 0);
    r.SetNbMolesGazInerte(m_nInerte);
    r.GetEspeceInerte().m_formule = "Gaz inerte";
}

void CFormEquilibre::SimulationVersControles() {
    // A shown or reopened study brings back its own conditions.
    garderConditions(m_equilibre);
    // The fields are filled from the members that garderConditions has just set, so it has to run
    // before ecrireConditions.
    SetNom(m_equilibre.GetNom());
    ecrireConditions();
    {
        // Without the blocker a change of index would call ShowTab at once, before m_onglet is set
        // below, and the tab would be brought up twice.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    m_onglet = 1; // so that showing tab 0 brings the values at T up to date
    ShowTab(0);
}

// Fills the condition fields from the page members, with signals blocked, and records each text in
// m_derniers so that a bad entry typed later can be undone.
void CFormEquilibre::ecrireConditions() {
    const auto ecrire = [this](int id, double valeur, const QString& texte) {
        QLineEdit* e = Champ(id);
        const QSignalBlocker bloque(e);
        AfficherNombre(e, valeur, S(texte));
        m_derniers[id] = e->text();
    };
    const double t = m_celsius ? m_temperature - 273.0 : m_temperature;
    ecrire(kTemperature, t, q(FormatNombreFixe0(t)));
    Champ(kTemperature298)->setText(QStringLiteral("298 K"));
    ecrire(kPression, m_pression, q(FormatNombreFixe3(m_pression)));
    ecrire(kVolume, m_volume, q(FormatNombreFixe1(m_volume)));
    ecrire(kQuantiteInerte, m_nInerte, texteNombre(m_nInerte));
    const QSignalBlocker b1(m_radioP), b2(m_radioV), b3(m_caseInerte), b4(m_caseIndependants);
    (m_pressionConstante ? m_radioP : m_radioV)->setChecked(true);
    m_caseInerte->setChecked(m_inerte);
    // The page has no member for this option; the reaction holds it, so the box is set from there.
    m_caseIndependants->setChecked(m_equilibre.GetReaction().IsSansCp());
}

// The state is taken at the current temperature, so typing a new temperature can make a species'
// partial pressure appear or vanish. An index without a species counts as not a gas.
bool CFormEquilibre::isGaz(int espece) const {
    const CEspeceReaction* e = m_equilibre.GetReaction().GetAt(espece);
    return e && e->GetEtat(m_temperature) == kEtatGaz;
}

// Shows a tab and refreshes the species names, amounts and values from the reaction. Called from
// the tab bar and from SimulationVersControles; an empty reaction is accepted and leaves only the
// visibility and the common values to update.
void CFormEquilibre::ShowTab(int onglet) {
    CReaction& r = m_equilibre.GetReaction();
    // The values at T are recomputed only when the study tab follows the data tab, so showing the
    // study tab again does not redo them.
    if (m_onglet == 1 && onglet == 0 && !r.IsEmpty()) r.CalculValeursT(m_temperature);
    m_onglet = onglet;
    // The bar already has the right index when the user clicked it; when code asks for the tab,
    // the index is set with signals blocked so that ShowTab does not call itself.
    if (m_onglets->currentIndex() != onglet) {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(onglet);
    }
    // Controls exist for kEspecesPanneau species, so species beyond that number are not shown.
    const int n = std::min(r.GetSize(), kEspecesPanneau);
    for (int i = 0; i < n; ++i) {
        const CEspeceReaction& e = *r.GetAt(i);
        QString nom = q(e.GetFormuleEtat(true, kTemperatureStandard));
        const double nu = std::fabs(e.GetCoefficient());
        // The coefficient is written without its sign, which the separators express, and is left
        // out when it is 1 or on the data tab, where values are per mole of the species.
        if (onglet == 0 && std::fabs(nu - 1.0) > 1e-9) nom = q(FormatFraction(nu, false, 1e-6, 20)) + " " + nom;
        Texte(kLibelles[std::size_t(i)])->setText(nom);
        // Neighbours whose coefficients have the same sign are joined by a plus, others by an
        // equals sign. With -1, -3 and 2 the products are 3 and -6, giving one plus and then the
        // equals sign, so the species must be grouped by side.
        if (i + 1 < n)
            Texte(kSeparateurs[std::size_t(i)])
                ->setText(e.GetCoefficient() * r.GetAt(i + 1)->GetCoefficient() > 0.0 ? QStringLiteral(" + ")
                                                                                      : QStringLiteral(" = "));
        const QSignalBlocker bloque(Champ(kQuantites[std::size_t(i)]));
        AfficherNombre(Champ(kQuantites[std::size_t(i)]), e.GetQuantiteInitiale(),
                       FormatNombre(e.GetQuantiteInitiale(), 0, 3));
        m_derniers[kQuantites[std::size_t(i)]] = Champ(kQuantites[std::size_t(i)])->text();
        Texte(kEquilibres[std::size_t(i)])->setText(q(FormatNombre(e.GetNbMoles(), 0, 3)));
    }
    // The computation comes last: it replaces the equilibrium amounts written above and sets the
    // visibility again from the new result.
    ecrireValeurs();
    appliquerVisibilite();
    if (onglet == 0 && !r.IsEmpty()) ComputeEquilibre();
}

// Rewrites the reaction and species values from the model. It is called after each typed value,
// since one entry changes several others.
void CFormEquilibre::ecrireValeurs() {
    const CReaction& r = m_equilibre.GetReaction();
    const auto ecrire = [this](int id, const std::string& texte) {
        QLineEdit* e = Champ(id);
        // The value being typed triggers this refresh itself; rewriting its field would reformat
        // the text under the cursor and stop the user in mid-number.
        if (e->hasFocus() && e->isModified()) return; // the user is typing there
        const QSignalBlocker bloque(e);
        e->setText(q(texte));
        m_derniers[id] = e->text();
    };
    // 298 K: DrH°, DrS°, DrG°, K°, DrCp°; at T: K(T), DrG(T), DrH(T), DrS(T).
    ecrire(kValeurs298[0], r.GetTexteValeur(3));
    // The reaction numbers its values in another order than the fields: field 1 is DrG°, which has
    // code 2. Check both orders before changing an index.
    ecrire(kValeurs298[1], r.GetTexteValeur(2));
    ecrire(kValeurs298[2], r.GetTexteValeur(0));
    ecrire(kValeurs298[3], r.GetTexteValeur(1));
    ecrire(kDeltaRCp, r.GetTexteValeur(4));
    ecrire(kValeursT[0], r.GetTexteValeur(8));
    ecrire(kValeursT[1], r.GetTexteValeur(7));
    ecrire(kValeursT[2], r.GetTexteValeur(5));
    ecrire(kValeursT[3], r.GetTexteValeur(6));
    const int n = std::min(r.GetSize(), kEspecesPanneau);
    // Maps the four panel rows to the codes of GetTexteGrandeur; code 3 has no row here, so the
    // last row, Cp°, uses code 4.
    const int codes[4] = {0, 1, 2, 4};
    for (int i = 0; i < n; ++i)
        for (int ligne = 0; ligne < 4; ++ligne)
            ecrire(kDonnees[std::size_t(ligne)][std::size_t(i)], r.GetAt(i)->GetTexteGrandeur(codes[ligne]));
}

// Single place that decides what the panel shows, from the tab, the options, the state of the
// species and the last result. Call it after a change to one of these.
void CFormEquilibre::appliquerVisibilite() {
    const CReaction& r = m_equilibre.GetReaction();
    const int n = std::min(r.GetSize(), kEspecesPanneau);
    const bool vide = n == 0;
    const bool t0 = m_onglet == 0;
    // Decided for every control first, then applied only where it changes: hiding the field being typed
    // in, even for an instant, would take the focus from the user.
    std::map<int, bool> visibles;
    // Starting from hidden means that a control not named below stays out of sight, so each rule
    // only has to say when its control appears.
    for (const auto& [id, w] : m_panneau)
        visibles[id] = false;
    const auto montrer = [&visibles](int id, bool visible) { visibles[id] = visible; };
    // The guard applies the map on leaving the function, including the early return for an empty
    // reaction. isHidden reads the widget's own flag, so the comparison holds even while the page
    // itself is not displayed; equal values mean that a change is needed.
    const auto appliquer = qScopeGuard([&] {
        for (const auto& [id, visible] : visibles)
            if (QWidget* w = Controle(id); w && w->isHidden() == visible) w->setVisible(visible);
    });
    // The inert gas follows its box on the study tab, even without species.
    montrer(kLibelleInerte, t0 && m_inerte);
    montrer(kQuantiteInerte, t0 && m_inerte);
    montrer(kEquilibreInerte, t0 && m_inerte);
    // The partial pressure of the inert gas also needs a reaction, as it comes from the computed
    // equilibrium.
    montrer(kPressionInerte, t0 && m_inerte && !vide);
    if (vide) return;
    bool gaz = false;
    for (int i = 0; i < n; ++i) {
        montrer(kLibelles[std::size_t(i)], true);
        if (i + 1 < n) montrer(kSeparateurs[std::size_t(i)], t0);
        montrer(kQuantites[std::size_t(i)], t0);
        montrer(kEquilibres[std::size_t(i)], t0);
        const bool g = t0 && isGaz(i);
        // One gaseous species is enough to show the caption of the pressure row and the total
        // pressures further down; the inert gas alone does not count.
        gaz = gaz || g;
        montrer(kPressions[std::size_t(i)], g);
        for (int ligne = 0; ligne < 4; ++ligne)
            montrer(kDonnees[std::size_t(ligne)][std::size_t(i)], !t0);
    }
    for (int id : std::initializer_list<int>{1987, 1986, int(kCopie)})
        montrer(id, t0);
    montrer(1990, gaz);
    for (int id : std::initializer_list<int>{1172, 1173, 1174, 1175})
        montrer(id, !t0);
    for (int id : std::initializer_list<int>{int(kGroupe), 2001, kUnite, 2004, 2006, 2008, 2009, 2011, 2012, 2014, kTabulees})
        montrer(id, true);
    // The unit box stays visible on the data tab but is locked there, since the temperature shown
    // is the fixed 298 K.
    m_unite->setEnabled(t0);
    montrer(kTemperature, t0);
    montrer(kTemperature298, !t0);
    for (int id : std::initializer_list<int>{kPressionConstante, kVolumeConstant, kInerte, kIndependants})
        montrer(id, t0);
    montrer(kPression, t0 && m_pressionConstante);
    montrer(1997, t0 && m_pressionConstante);
    montrer(kVolume, t0 && !m_pressionConstante);
    montrer(1993, t0 && !m_pressionConstante);
    const bool independants = m_caseIndependants->isChecked();
    // DrCp° is hidden in one case, on the study tab when DrH° and DrS° are taken as independent of
    // T.
    for (int id : std::initializer_list<int>{2015, int(kDeltaRCp), 2017})
        montrer(id, !t0 || !independants);
    const ChoixValeursT choix = t0 ? ChoixEditsValeurs(m_temperature, independants) : ChoixValeursT{};
    const bool aT[4] = {choix.k, choix.drG, choix.drH, choix.drS};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each pair is driven by one flag and its opposite, so the shared cell holds exactly one
        // field.
        montrer(kValeursT[i], aT[i]);
        montrer(kValeurs298[i], !aT[i]);
    }
    for (int id : std::initializer_list<int>{2019, int(kPI), 2020, kAffinite, 2029, 2023, kAvancement, 2025})
        montrer(id, t0);
    for (int id : std::initializer_list<int>{2021, int(kPInitiale), 2022, 2026, kPFinale, 2027})
        montrer(id, t0 && gaz);
    if (t0) {
        montrer(kDirect, m_resultats.sens == SensEvolution::direct);
        montrer(kInverse, m_resultats.sens == SensEvolution::inverse);
        montrer(kSansEvolution, m_resultats.sens == SensEvolution::aucun);
    }
}

// Collects the input for CalculPanneau. The entries are filled in completely even when the result
// is false, which tells that at least one amount was not a number.
bool CFormEquilibre::lireEntrees(CEntreesPanneau& entrees, bool messages) {
    const CReaction& r = m_equilibre.GetReaction();
    const int n = std::min(r.GetSize(), kEspecesPanneau);
    entrees.quantites.assign(std::size_t(n), 0.0);
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        QLineEdit* e = Champ(kQuantites[std::size_t(i)]);
        if (LireNombreChamp(e, v)) {
            entrees.quantites[std::size_t(i)] = v;
            continue;
        }
        // A field that holds no number counts with the value it held last.
        double dernier = 0.0;
        LireNombreSaisi(S(m_derniers[kQuantites[std::size_t(i)]]), dernier);
        entrees.quantites[std::size_t(i)] = dernier;
        // Only the first unreadable amount is reported, so several bad fields do not open a row of
        // messages.
        if (messages && ok) ShowMessage(MessageNombreInvalide("quantité initiale", S(e->text())), MessageKind::warning);
        ok = false;
    }
    // Conditions come from the members and not from the fields: a half-typed pressure leaves
    // m_pression at its last valid value.
    entrees.inerte = m_inerte;
    entrees.nInerte = m_nInerte;
    entrees.pressionConstante = m_pressionConstante;
    entrees.p = m_pression;
    entrees.v = m_volume;
    entrees.t = m_temperature;
    return ok;
}

// Computes the equilibrium and updates the page. Returns true only when a result was computed; an
// empty reaction, a negative amount or a failed search gives false.
bool CFormEquilibre::ComputeEquilibre() {
    if (m_equilibre.GetReaction().IsEmpty()) return false;
    CEntreesPanneau entrees;
    // Messages are off because this runs while the user types; the field's own check reports the
    // error when editing ends.
    lireEntrees(entrees, false);
    const CResultatsPanneau res = CalculPanneau(m_equilibre, entrees);
    // On a negative amount the previous results stay in m_resultats and on the page.
    if (res.etat == EtatPanneau::quantiteNegative) {
        ShowMessage(kMessageQuantiteNegative, MessageKind::warning);
        return false;
    }
    // Both are saved before m_resultats is overwritten, since a failure needs them back.
    const SensEvolution sensAvant = m_resultats.sens;
    const std::string affiniteAvant = m_resultats.affinite;
    m_resultats = res;
    // A failed search keeps the affinity and arrow shown before.
    if (res.etat == EtatPanneau::echec) {
        m_resultats.sens = sensAvant;
        // On a first computation that fails there is no earlier affinity, and the text for an
        // unknown value is used instead.
        m_resultats.affinite = affiniteAvant.empty() ? kTexteInconnu : affiniteAvant;
    }
    ecrireResultats();
    // Needed again after each result, because the arrow to show depends on the new direction.
    appliquerVisibilite();
    return res.etat == EtatPanneau::calcule;
}

// Copies the texts of m_resultats to the labels. pPartielles is read with the index of nEquilibre,
// so it must have at least as many entries.
void CFormEquilibre::ecrireResultats() {
    const int n = static_cast<int>(m_resultats.nEquilibre.size());
    for (int i = 0; i < n && i < kEspecesPanneau; ++i) {
        Texte(kEquilibres[std::size_t(i)])->setText(q(m_resultats.nEquilibre[std::size_t(i)]));
        Texte(kPressions[std::size_t(i)])->setText(q(m_resultats.pPartielles[std::size_t(i)]));
    }
    Texte(kEquilibreInerte)->setText(q(m_resultats.nInerte));
    Texte(kPressionInerte)->setText(q(m_resultats.pInerte));
    Texte(kPI)->setText(q(m_resultats.pi));
    Texte(kAffinite)->setText(q(m_resultats.affinite));
    Texte(kPInitiale)->setText(q(m_resultats.pInitiale));
    Texte(kPFinale)->setText(q(m_resultats.pFinale));
    Texte(kAvancement)->setText(q(m_resultats.avancement));
}

// Takes the temperature in the unit shown, converts it to kelvins and brings values, visibility
// and equilibrium up to date in that order.
void CFormEquilibre::onTemperature(double valeurAffichee) {
    const double t = m_celsius ? valeurAffichee + 273.0 : valeurAffichee;
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative ones.
    if (!(t > 0.0)) return;
    CReaction& r = m_equilibre.GetReaction();
    // The values at T are recomputed for a real change of temperature; retyping the same number
    // keeps them as they are.
    if (std::fabs(t - m_temperature) > 0.0 && !r.IsEmpty()) r.CalculValeursT(t);
    // Set before the calls below, because isGaz, the choice of value fields and lireEntrees all
    // read the member.
    m_temperature = t;
    ecrireValeurs();
    appliquerVisibilite();
    ComputeEquilibre();
}

// Gives a typed reaction value to the model, marked as typed by the user. Values at T are set
// together with the temperature they hold for; values at 298 K and DrCp° are followed by a
// recomputation of the values at T.
void CFormEquilibre::onValeur(int id, double v) {
    CReaction& r = m_equilibre.GetReaction();
    const double t = m_temperature;
    if (id == kValeursT[0]) r.SetKT(v, t, kValeurSaisie);
    else if (id == kValeursT[1]) r.SetDeltaRGT(v, t, kValeurSaisie);
    else if (id == kValeursT[2]) r.SetDeltaRHT(v, t, kValeurSaisie);
    else if (id == kValeursT[3]) r.SetDeltaRST(v, t, kValeurSaisie);
    else if (id == kDeltaRCp) {
        r.SetDeltaRCp(v, kValeurSaisie);
        r.CalculValeursT(t);
    } else {
        if (id == kValeurs298[0]) r.SetK(v, kValeurSaisie);
        else if (id == kValeurs298[1]) r.SetDeltaRG(v, kValeurSaisie);
        else if (id == kValeurs298[2]) r.SetDeltaRH(v, kValeurSaisie);
        else if (id == kValeurs298[3]) r.SetDeltaRS(v, kValeurSaisie);
        else return;
        // The values at T follow, so that the results never lag the constant.
        r.CalculValeursT(t);
    }
    ecrireValeurs();
    // The data tab shows no results, so the computation waits until ShowTab returns to the study
    // tab.
    if (m_onglet == 0) ComputeEquilibre();
}

// Stores a typed species value and rebuilds the reaction values that depend on it. The order of
// the calls matters: DrG° needs the new DrH° or DrS°, and K° needs the new DrG°.
void CFormEquilibre::onDonneeEspece(int ligne, int espece, double v) {
    CReaction& r = m_equilibre.GetReaction();
    CEspeceReaction* e = r.GetAt(espece);
    if (!e) return;
    switch (ligne) {
    case 0:
        e->SetDeltaFH(v, kValeurSaisie);
        r.CalculDeltaRH();
        r.CalculDeltaRG(false);
        r.CalculK();
        break;
    case 1:
        e->SetS(v, kValeurSaisie);
        r.CalculDeltaRS();
        r.CalculDeltaRG(false);
        r.CalculK();
        break;
    case 2:
        e->SetDeltaFG(v, kValeurSaisie);
        // The argument is true here, where DfG° itself was typed, and false after a change of DfH°
        // or S°. DrH° and DrS° are not recomputed in this case.
        r.CalculDeltaRG(true);
        r.CalculK();
        break;
    // Row 3 is Cp°. It changes DrCp° and through it the values at T, while the values at 298 K
    // stay.
    default:
        e->SetCp(v, kValeurSaisie);
        r.CalculDeltaRCp();
        break;
    }
    // Common to all rows, so the values at T follow the new data. The equilibrium is not searched
    // here; ShowTab does that on return to the study tab.
    r.CalculValeursT(m_temperature);
    ecrireValeurs();
}

// --- commands ----------------------------------------------------------------------------------------------

bool CFormEquilibre::ControlesVersSimulation() {
    CEntreesPanneau entrees;
    // Errors are reported here, unlike in ComputeEquilibre, because the user has asked for a
    // command. The rest of the state is stored even when this is false.
    const bool ok = lireEntrees(entrees, true);
    CReaction& r = m_equilibre.GetReaction();
    // A negative amount is skipped and the reaction keeps the one it had.
    for (int i = 0; i < static_cast<int>(entrees.quantites.size()); ++i)
        if (entrees.quantites[std::size_t(i)] >= 0.0) r.SetQuantiteInitiale(i, entrees.quantites[std::size_t(i)]);
    r.SetTemperature(m_temperature);
    appliquerConditions(m_equilibre);
    return ok;
}

// Returns true when the command must stop, after telling the user. A study passes if it is marked
// as defined and its reaction has species.
bool CFormEquilibre::refuserIncomplete() {
    if (m_equilibre.GetDefini() > 0 && !m_equilibre.GetReaction().IsEmpty()) return false;
    ShowMessage(kMessageIncomplete, MessageKind::warning);
    return true;
}

bool CFormEquilibre::CalculerPourTracer() {
    if (refuserIncomplete()) return false;
    // The result is not tested: a failed search at the panel's conditions does not stop the plot.
    ComputeEquilibre();
    // Sets the state of the curve family below zero; OnReseau goes on to compute a family only
    // when this state is above zero.
    m_equilibre.GetReseau().SetEtat(-1);
    return true;
}

// Checks the plot once drawn, in one graph or in all of them with kTousGraphes, and warns if this
// study has curves but none holds a point.
void CFormEquilibre::ApresTrace(int graphe) {
    CMolvariaDoc* doc = document();
    if (!doc) return;
    int points = 0, courbes = 0;
    for (int i = 0; i < doc->GetGrapheCount(); ++i) {
        if (graphe != kTousGraphes && graphe != i) continue;
        CDataGraphe* g = doc->GetDispatchGraphe().GetAt(i);
        if (!g) continue;
        for (int c = 0; c < g->m_courbes.GetSize(); ++c) {
            if (g->m_courbes[c].m_proprietaire != m_equilibre.GetID()) continue;
            ++courbes;
            double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            // This counts curves that have an extent, not their points. Two curves with one empty
            // give no message, two empty ones give it, and no curve at all gives none.
            if (g->m_courbes[c].GetMinMax(x0, x1, y0, y1)) ++points;
        }
    }
    if (courbes > 0 && points == 0)
        ShowMessage(kMessageAucunPoint, MessageKind::warning);
}

bool CFormEquilibre::EditerCaracteristiques() {
    // The dialog edits a copy, so cancelling leaves the study as it was.
    CEquilibre copie = m_equilibre;
    if (!EditeCaracteristiquesEquilibre(this, copie)) return false;
    // A reaction confirmed as it was keeps its data, typed values included; another takes the tables' data.
    const bool inchangee = ArchiveBytes(copie.GetReaction()) == ArchiveBytes(m_equilibre.GetReaction());
    // The comparison above has to come before this assignment; afterwards both reactions would be
    // equal and a new reaction would not get its table data.
    m_equilibre = copie;
    if (!inchangee) m_equilibre.GetReaction().InitThermo();
    // The page's conditions stay after the set-up.
    m_equilibre.GetReaction().SetTemperature(m_temperature);
    appliquerConditions(m_equilibre);
    return true;
}

void CFormEquilibre::ActiverControles() {
    // The base class sets its general state first, so that the settings below have the last word.
    CFormEtude::ActiverControles();
    const bool reaction = !m_equilibre.GetReaction().IsEmpty();
    Controle(kReseau)->setEnabled(reaction);
    Controle(kGraphe3D)->setEnabled(reaction);
    // These three commands stay disabled on this page, with or without a reaction.
    for (int id : std::initializer_list<int>{kResultats, kOptions, kCalculPonctuel})
        Controle(id)->setEnabled(false);
}

// Returns true when the command was handled here, which includes a dialog that the user cancelled;
// other commands go to the base class.
bool CFormEquilibre::OnCommand(int id) {
    switch (id) {
    case kCollection: {
        if (!CollectionDisponible(GetTypeEtude())) return true;
        if (CMolvariaDoc* doc = document()) doc->SaveRecoveryFile();
        // The collection dialog works on a copy, and m_equilibre is replaced only if the user
        // confirms.
        CEquilibre copie = m_equilibre;
        if (!ExecDialogueCollection(this, GetTypeEtude(), copie)) return true;
        m_equilibre = copie;
        // The chosen reaction takes its data from the tables, then receives the page's temperature
        // and conditions in place of those it came with.
        m_equilibre.GetReaction().InitThermo();
        m_equilibre.GetReaction().SetTemperature(m_temperature);
        appliquerConditions(m_equilibre);
        Actualiser();
        return true;
    }
    case kBaseDonnees: {
        CDLOGDataBaseThermo dlg(this);
        ExecDialog(dlg);
        return true;
    }
    case kCopie:
        OnCopie();
        return true;
    case kTabulees:
        OnTabulees();
        return true;
    default:
        return CFormEtude::OnCommand(id);
    }
}

// Makes the computed equilibrium the new initial state. Without a successful last computation
// nothing is copied, so the fields cannot receive amounts of a failed search.
void CFormEquilibre::OnCopie() {
    if (m_resultats.etat != EtatPanneau::calcule) return;
    const int n = static_cast<int>(m_resultats.nCopie.size());
    for (int i = 0; i < n; ++i) {
        QLineEdit* e = Champ(kQuantites[std::size_t(i)]);
        const QSignalBlocker bloque(e);
        // As numbers, not as the three digits shown: the copied state must be the equilibrium itself.
        e->setText(texteNombre(m_resultats.nCopie[std::size_t(i)]));
        m_derniers[kQuantites[std::size_t(i)]] = e->text();
    }
    // Run once after all the amounts are in place; computing after each one would mix new and old
    // amounts.
    ComputeEquilibre();
}

// Gives up the values typed by the user and reloads the table data. The temperature and conditions
// are written again afterwards so that the page's own stay in force.
void CFormEquilibre::OnTabulees() {
    m_equilibre.GetReaction().InitThermo();
    m_equilibre.GetReaction().SetTemperature(m_temperature);
    appliquerConditions(m_equilibre);
    Actualiser();
}

void CFormEquilibre::OnReseau() {
    if (refuserIncomplete()) return;
    // Brings the typed amounts and conditions into the study before the dialog opens, as the
    // curves are computed from the study and not from the fields.
    ControlesVersSimulation();
    if (!EditeReseauEquilibre(this, m_equilibre) || m_equilibre.GetReseau().GetEtat() <= 0) return;
    CMolvariaDoc* doc = document();
    AppLog("Simulation réseau : " + m_equilibre.GetNom());
    if (doc) doc->SaveRecoveryFile();
    // Each curve is computed on a copy: the page's study keeps its own state for the panel and the document.
    CEquilibre famille = m_equilibre;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = famille.CalculReseau();
    QApplication::restoreOverrideCursor();
    // Of the computed copy only the family settings come back, even after an interrupted
    // calculation; amounts and reaction state of the copy are dropped.
    m_equilibre.GetReseau().Assign(famille.GetReseau());
    // A family is drawn when at least one curve was computed and the calculation ran to its end.
    if (courbes > 0 && !famille.IsInterrompu()) TracerFamille(true, false);
}

void CFormEquilibre::OnGraphe3D() {
    if (refuserIncomplete()) return;
    ControlesVersSimulation();
    if (!EditeGraphe3DEquilibre(this, m_equilibre) || m_equilibre.GetReseau3D().GetEtat() <= 0) return;
    CMolvariaDoc* doc = document();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Unlike the curve family, the surface is computed on the page's own study, which is then
    // handed to the document with its results.
    const int colonnes = m_equilibre.CalculSurface();
    QApplication::restoreOverrideCursor();
    if (colonnes <= 0 || m_equilibre.IsInterrompu() || !doc) return;
    // The document must hold the 3D simulation before the frame is asked to show it; if it
    // refuses, the view is not opened.
    if (doc->SetSimulation3D(m_equilibre) && GetFrame()) GetFrame()->OnGraphe3D();
}
