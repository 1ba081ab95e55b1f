/*
 * Edits the characteristics of a binary diagram: two pure components, the kind of mixture and the
 * grids of defined compounds. SetSimulation takes a working copy, m_binaire, which
 * SimulationVersControles shows as the texts given by GetSaisie; ControlesVersSimulation gathers
 * the texts with lireSaisie and passes them to StoreSimulation, which reports success or a
 * message. The three tabs share the same fields, so a tab change by the user puts typed values
 * aside, refills and relabels the fields, then restores what was typed for the new tab. Widgets
 * are reached by control id through m_champs, m_libelles and m_radios.
 */
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"

#include "core/platform/Message.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/binary/DLOGCacheBinaire.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace EditionBinaire;

namespace {

constexpr int kNotifComposes = 1;
constexpr int kNotifEutectiques = 2;
// Listed by choice index, 0 to 5. The same index is the button id in m_types, the row of the
// layout and the position in m_champsType, so a change of order here must be made in the texts and
// in the switch of the constructor too.
constexpr int kRadiosType[] = {CDLOGCaracteristiquesBinaire::kIdeal,       CDLOGCaracteristiquesBinaire::kEcart,
                               CDLOGCaracteristiquesBinaire::kAzeotropie,  CDLOGCaracteristiquesBinaire::kPartiellement,
                               CDLOGCaracteristiquesBinaire::kNonMiscibles, CDLOGCaracteristiquesBinaire::kComposes};

// The texts one tab gives to the shared labels and radios. A null entry makes montrerOnglet leave
// the text as it stands, as for the heats of the isothermal tab, which are hidden there.
struct LegendesOnglet {
    const char *t, *uniteT, *l, *tAz, *uniteTAz, *partiellement, *xMisc, *tMisc, *nonMiscibles;
};
const LegendesOnglet kLegendes[3] = {
    {"Tébullition", "°C", "Lébullition", "T(azéotrope)", "°C", "Liquides partiellement miscibles",
     "x(hétéroazéotrope)", "T(hétéroazéotrope)", "Liquides non miscibles"},
    {"Psaturante", "bar", nullptr, "P(azéotrope)", "bar", nullptr, nullptr, nullptr, nullptr},
    {"Tfusion", "°C", "Lfusion", "T(azéotrope)", "°C", "Solides partiellement miscibles", "x(eutectique)",
     "T(eutectique)", "Solides non miscibles"},
};

} // namespace

CDLOGCaracteristiquesBinaire::CDLOGCaracteristiquesBinaire(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeBinaire, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();
    // Creates an edit and registers it in m_champs, where the other methods look it up; a field
    // created without this step would be unknown to Champ and would break lireSaisie.
    auto champ = [this](QWidget* parentChamp, int id, int largeur = 70) {
        QLineEdit* e = CreerChamp(parentChamp, id);
        e->setMaximumWidth(largeur);
        m_champs[id] = e;
        return e;
    };
    auto libelle = [this](QWidget* parentLibelle, int id, const char* texte) {
        QLabel* l = CreerLibelle(parentLibelle, id, QString::fromUtf8(texte));
        if (id > 0) m_libelles[id] = l;
        return l;
    };

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la simulation :"), this));
    // QWIDGETSIZE_MAX is Qt's value for no maximum: the name stretches over the row instead of
    // stopping at the default 70 pixels.
    haut->addWidget(champ(this, kNom, QWIDGETSIZE_MAX), 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    contenu->addLayout(haut);

    // The tab index serves as a code in the rest of the class and as the index into kLegendes: 0
    // is isobaric liquid-vapour, 1 isothermal liquid-vapour, 2 isobaric solid-liquid.
    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QString::number(kOnglets));
    m_onglets->setExpanding(false);
    for (const char* t : {"Diagramme isobare liquide-vapeur", "Diagramme isotherme liquide-vapeur",
                          "Diagramme isobare solide-liquide"})
        m_onglets->addTab(QString::fromUtf8(t));
    contenu->addWidget(m_onglets);

    auto* purs = new QGroupBox(QStringLiteral("Corps purs :"), this);
    auto* grillePurs = new QGridLayout(purs);
    for (int r = 0; r < 2; ++r) {
        const bool a = r == 0;
        QWidget* ligne[] = {new QLabel(a ? QStringLiteral("A :") : QStringLiteral("B :"), purs),
                            champ(purs, a ? kFormuleA : kFormuleB, 110),
                            new QLabel(QStringLiteral("masse molaire : "), purs),
                            champ(purs, a ? kMasseA : kMasseB),
                            new QLabel(QStringLiteral("g/mol"), purs),
                            libelle(purs, a ? kLibelleTA : kLibelleTB, "Tébullition"),
                            champ(purs, a ? kTA : kTB),
                            libelle(purs, a ? kUniteTA : kUniteTB, "°C"),
                            libelle(purs, a ? kLibelleLA : kLibelleLB, "Lébullition"),
                            champ(purs, a ? kLA : kLB),
                            libelle(purs, a ? kUniteLA : kUniteLB, "kJ/mol")};
        for (int c = 0; c < int(std::size(ligne)); ++c)
            grillePurs->addWidget(ligne[c], r, c);
    }
    // The eleven widgets of a row fill columns 0 to 10; the empty column 11 takes the spare width
    // and keeps them packed to the left.
    grillePurs->setColumnStretch(11, 1);
    contenu->addWidget(purs);

    auto* groupeDiagramme = new QGroupBox(this);
    auto* colonne = new QVBoxLayout(groupeDiagramme);
    auto* ligneUnite = new QHBoxLayout;
    ligneUnite->addWidget(new QLabel(QStringLiteral("Caractéristiques du diagramme avec en abscisse : "), this));
    m_unites = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(i == 0 ? QStringLiteral("Fraction molaire en B")
                                              : QStringLiteral("Fraction massique en B"),
                                       groupeDiagramme);
        radio->setObjectName(QString::number(i == 0 ? kMolaire : kMassique));
        m_radios[i == 0 ? kMolaire : kMassique] = radio;
        // The button id is the unit code given to SetUniteAbscisse: 0 for the mole fraction, 1 for
        // the mass fraction.
        m_unites->addButton(radio, i);
        ligneUnite->addWidget(radio);
    }
    ligneUnite->addStretch(1);
    colonne->addLayout(ligneUnite);

    m_types = new QButtonGroup(this);
    const char* textesTypes[] = {"Mélange idéal", "Ecart à l'idéalité", "Phénomène d'azéotropie",
                                 "Liquides partiellement miscibles", "Liquides non miscibles",
                                 "Existence de composés définis"};
    auto* grilleTypes = new QGridLayout;
    m_champsType.resize(6);
    for (int i = 0; i < 6; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(textesTypes[i]), groupeDiagramme);
        radio->setObjectName(QString::number(kRadiosType[i]));
        m_radios[kRadiosType[i]] = radio;
        m_types->addButton(radio, i);
        grilleTypes->addWidget(radio, i, 0);
        auto* ligne = new QHBoxLayout;
        // Collects the widgets that belong to choice i, so that OnChoixType can show one row's
        // widgets and hide those of the others. Row 0, the ideal mixture, has no parameter and
        // stays empty.
        std::vector<QWidget*>& w = m_champsType[std::size_t(i)];
        switch (i) {
        case 1:
            w = {libelle(groupeDiagramme, 2143, " (ln gammai = W(1-xi)^2/RT : W = "), champ(groupeDiagramme, kW),
                 libelle(groupeDiagramme, 2144, "kJ/mol)")};
            break;
        case 2:
            w = {libelle(groupeDiagramme, 2146, "x(azéotrope)"), champ(groupeDiagramme, kXAzeotrope),
                 libelle(groupeDiagramme, kLibelleTAzeotrope, "T(azéotrope)"), champ(groupeDiagramme, kTAzeotrope),
                 libelle(groupeDiagramme, kUniteTAzeotrope, "°C")};
            break;
        case 3:
            w = {libelle(groupeDiagramme, 1685, "x(limite gauche)"), champ(groupeDiagramme, kLimiteGauche),
                 libelle(groupeDiagramme, 1686, "x(limite droite)"), champ(groupeDiagramme, kLimiteDroite),
                 libelle(groupeDiagramme, kLibelleXMiscibilite, "x(hétéroazéotrope)"),
                 champ(groupeDiagramme, kXMiscibilite),
                 libelle(groupeDiagramme, kLibelleTMiscibilite, "T(hétéroazéotrope)"),
                 champ(groupeDiagramme, kTMiscibilite), libelle(groupeDiagramme, 2159, "°C")};
            break;
        case 4:
            w = {libelle(groupeDiagramme, kLibelleXEutectique, "x(hétéroazéotrope)"),
                 champ(groupeDiagramme, kXEutectique),
                 libelle(groupeDiagramme, kLibelleTEutectique, "T(hétéroazéotrope)"),
                 champ(groupeDiagramme, kTEutectique), libelle(groupeDiagramme, 2152, "°C")};
            break;
        case 5: {
            QLineEdit* n = champ(groupeDiagramme, kNombreComposes, 40);
            n->setValidator(new QIntValidator(0, CBinaire::kMaxComposes, n));
            w = {n, libelle(groupeDiagramme, 2160, "composés (fusion congruente)")};
            break;
        }
        default: break;
        }
        for (QWidget* x : w)
            ligne->addWidget(x);
        ligne->addStretch(1);
        grilleTypes->addLayout(ligne, i, 1);
    }
    grilleTypes->setColumnStretch(1, 1);
    colonne->addLayout(grilleTypes);
    // Never offered: its kind is reached through the heteroazeotrope's fields.
    m_radios[kPartiellement]->hide();

    auto* grilles = new QHBoxLayout;
    m_composes = CreerGrille(groupeDiagramme, kNotifComposes);
    m_composes->SetNumberCols(4);
    const char* titres[] = {"Formule", "x comp.", "Tfus (°C)", "Lfus (kJ/mol)"};
    for (int c = 0; c < 4; ++c)
        m_composes->SetCellText(c, -1, titres[c]);
    m_eutectiques = CreerGrille(groupeDiagramme, kNotifEutectiques);
    m_eutectiques->SetNumberCols(2);
    m_eutectiques->SetCellText(0, -1, "x eutectique");
    m_eutectiques->SetCellText(1, -1, "Teutec. (°C)");
    for (CADTable* g : {m_composes, m_eutectiques}) {
        g->verticalHeader()->hide();
        g->setMinimumHeight(130);
    }
    grilles->addWidget(m_composes, 3);
    grilles->addWidget(m_eutectiques, 2);
    colonne->addLayout(grilles, 1);
    // The grids join row 5 after the loop, which would otherwise have put them in that row's
    // horizontal layout. They sit below the kinds, yet show and hide with choice 5.
    m_champsType[5].push_back(m_composes);
    m_champsType[5].push_back(m_eutectiques);
    contenu->addWidget(groupeDiagramme, 1);

    auto* bas = new QHBoxLayout;
    BoutonDe(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
    for (QPushButton* b : {BoutonDe(kBaseDonnees), BoutonDe(kCollection), BoutonDe(kCache)})
        bas->addWidget(b);
    bas->addStretch(1);
    contenu->addLayout(bas);

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGCaracteristiquesBinaire::OnOnglet);
    // idClicked answers the user's clicks but not setChecked, so code that changes the kind itself
    // has to call OnChoixType afterwards, as montrerOnglet and SimulationVersControles do.
    connect(m_types, &QButtonGroup::idClicked, this, &CDLOGCaracteristiquesBinaire::OnChoixType);
    connect(m_unites, &QButtonGroup::idClicked, this, [this](int unite) { m_binaire.SetUniteAbscisse(unite); });
    connect(m_champs[kNom], &QLineEdit::textEdited, this, [this](const QString& t) { m_binaire.SetNom(S(t)); });
    // Looked up once the formula is typed, not at each key: "C7H8" begins with carbon's "C".
    connect(m_champs[kFormuleA], &QLineEdit::editingFinished, this, [this] { formuleSaisie(true); });
    connect(m_champs[kFormuleB], &QLineEdit::editingFinished, this, [this] { formuleSaisie(false); });
    connect(m_champs[kNombreComposes], &QLineEdit::textEdited, this, &CDLOGCaracteristiquesBinaire::OnNombreComposes);
    // Typed, as opposed to filled by the dialog: kept while the user looks at another tab.
    for (int id : {kTA, kLA, kTB, kLB}) {
        QLineEdit* e = m_champs[id];
        connect(e, &QLineEdit::textEdited, e, [e] { e->setModified(true); });
    }
    resize(980, 640);
}

// Two copies are taken: m_binaire receives the edits, while m_initial keeps the study as it came
// in. The caller's object is not touched.
void CDLOGCaracteristiquesBinaire::SetSimulation(const CBinaire& binaire) {
    m_binaire = binaire;
    m_initial = binaire;
    OnRevenir();
}

// An unknown id gives null. The search with find also keeps the map as it is, where operator[]
// would insert a null entry. Libelle and Radio follow the same rule.
QLineEdit* CDLOGCaracteristiquesBinaire::Champ(int id) const {
    const auto it = m_champs.find(id);
    return it == m_champs.end() ? nullptr : it->second;
}

QLabel* CDLOGCaracteristiquesBinaire::Libelle(int id) const {
    const auto it = m_libelles.find(id);
    return it == m_libelles.end() ? nullptr : it->second;
}

QRadioButton* CDLOGCaracteristiquesBinaire::Radio(int id) const {
    const auto it = m_radios.find(id);
    return it == m_radios.end() ? nullptr : it->second;
}

// Gives -1 while no radio is checked; OnChoixType then matches no row and hides the parameters of
// all the kinds.
int CDLOGCaracteristiquesBinaire::GetChoix() const {
    return m_types->checkedId();
}

void CDLOGCaracteristiquesBinaire::OnOnglet(int onglet) {
    // While the dialog is being filled, a tab change must not overwrite the study's references nor
    // replace its values by the table's.
    if (m_remplissage) return;
    montrerOnglet(onglet, true);
}

// With defauts true the user has changed tabs: the fields are refilled and the study takes the new
// tab's type and reference. With defauts false a stored study is being shown, so its data in
// m_binaire is left alone and the work is limited to visibility, labels and the checked kind.
void CDLOGCaracteristiquesBinaire::montrerOnglet(int onglet, bool defauts) {
    if (onglet == m_onglet || onglet < 0 || onglet > 2) return;
    // Has to run before m_onglet changes and before the refill below: it reads the fields and
    // their modified flags as the old tab left them.
    if (defauts && m_onglet >= 0) retenirSaisies(m_onglet);
    m_onglet = onglet;
    if (defauts) {
        // The fields hold boiling points, saturation pressures or melting points by tab: what another tab
        // left there gives way to what this one holds for each component.
        rechercherFormule(true, false);
        rechercherFormule(false, false);
        // Comes after both searches, so that what the user typed wins over what the table or the
        // study has just put in the fields.
        reprendreSaisies(onglet);
    }
    const bool chaleurs = onglet != 1;
    for (int id : {kLibelleLA, kLibelleLB, kUniteLA, kUniteLB})
        m_libelles[id]->setVisible(chaleurs);
    for (int id : {kLA, kLB})
        m_champs[id]->setVisible(chaleurs);
    m_radios[kNonMiscibles]->setVisible(chaleurs);
    m_radios[kComposes]->setVisible(onglet == 2);
    // The working copy takes the tab's type and reference at once, before the fields are read.
    // When a stored study is being shown this is skipped, or its own reference pressure or
    // temperature would be lost.
    if (defauts) {
        if (onglet == 1) {
            m_binaire.m_pressionReference = 1.0;
            m_binaire.m_typeIso = 1;
            m_binaire.m_typeBinaire = 1;
        } else {
            m_binaire.m_temperatureReference = 298.0;
            m_binaire.m_typeIso = 0;
            m_binaire.m_typeBinaire = onglet == 2 ? 13 : 1;
        }
    }
    const LegendesOnglet& l = kLegendes[onglet];
    auto poser = [this](std::initializer_list<int> ids, const char* texte) {
        if (!texte) return;
        for (int id : ids)
            m_libelles[id]->setText(QString::fromUtf8(texte));
    };
    poser({kLibelleTA, kLibelleTB}, l.t);
    poser({kUniteTA, kUniteTB}, l.uniteT);
    poser({kLibelleLA, kLibelleLB}, l.l);
    poser({kLibelleTAzeotrope}, l.tAz);
    poser({kUniteTAzeotrope}, l.uniteTAz);
    // The fields of kinds 3 and 4 share their legends: both name the heteroazeotrope on the
    // isobaric liquid-vapour tab and the eutectic on the solid-liquid one.
    poser({kLibelleXMiscibilite, kLibelleXEutectique}, l.xMisc);
    poser({kLibelleTMiscibilite, kLibelleTEutectique}, l.tMisc);
    if (l.partiellement) m_radios[kPartiellement]->setText(QString::fromUtf8(l.partiellement));
    if (l.nonMiscibles) m_radios[kNonMiscibles]->setText(QString::fromUtf8(l.nonMiscibles));
    // A kind the new tab does not offer leaves the choice on the first radio.
    const int choix = GetChoix();
    // Kinds 3 to 5 do not exist on tab 1, and kind 5 exists on tab 2 alone. Leaving tab 2 for tab
    // 0 thus turns defined compounds (5) into kind 0 but keeps immiscible phases (4).
    if ((onglet == 1 && choix >= 3) || (onglet != 2 && choix == 5)) {
        m_types->button(0)->setChecked(true);
        OnChoixType();
    }
}

void CDLOGCaracteristiquesBinaire::OnChoixType() {
    const int choix = GetChoix();
    for (int i = 0; i < int(m_champsType.size()); ++i)
        for (QWidget* w : m_champsType[std::size_t(i)])
            w->setVisible(i == choix);
}

void CDLOGCaracteristiquesBinaire::dimensionnerGrilles(int n) {
    // The validator of the count field is not enough: QIntValidator may let a number above its
    // maximum be typed as an intermediate state, and textEdited already brings it here.
    n = std::clamp(n, 0, CBinaire::kMaxComposes);
    m_composes->SetNumberRows(n);
    // There is one eutectic between each pair of neighbours on the axis: with 2 compounds, A, C1,
    // C2 and B leave 3 gaps, hence n + 1 rows. Without a compound both grids are empty.
    m_eutectiques->SetNumberRows(n > 0 ? n + 1 : 0);
    m_composes->RedrawAll();
    m_eutectiques->RedrawAll();
}

void CDLOGCaracteristiquesBinaire::OnNombreComposes() {
    // toInt gives 0 for an empty text, so clearing the count empties both grids.
    dimensionnerGrilles(m_champs[kNombreComposes]->text().toInt());
}

// editingFinished also fires when the field merely loses the focus. Comparing with the last
// formula searched avoids a second search, which would overwrite a mass or temperature typed in
// the meantime.
void CDLOGCaracteristiquesBinaire::formuleSaisie(bool a) {
    const QString texte = m_champs[a ? kFormuleA : kFormuleB]->text().trimmed();
    QString& derniere = m_formulesCherchees[a ? 0 : 1];
    if (texte == derniere) return;
    derniere = texte;
    rechercherFormule(a, true);
}

// Fills the mass and transition fields of one component. With saisie true the formula has just
// been typed: an unknown one leaves the fields alone. With saisie false the tab has changed: the
// transition fields have to be refilled even without a record, from the study or with a blank.
void CDLOGCaracteristiquesBinaire::rechercherFormule(bool a, bool saisie) {
    const std::string formule = S(m_champs[a ? kFormuleA : kFormuleB]->text().trimmed());
    std::unique_ptr<CDataThermo> d;
    // A new study names its components "A" and "B": names, not boron.
    if (!formule.empty() && (saisie || formule != (a ? "A" : "B"))) {
        d = LoadDataThermoByFormule(formule);
        // A record with a negative identifier counts as no record.
        if (d && d->m_id < 0) d.reset();
    }
    if (saisie && !d) {
        // An emptied formula gives no warning; the component's values simply stay.
        if (!formule.empty())
            ShowMessage("La formule « " + formule +
                            " » ne correspond à aucune espèce de la base de données thermodynamiques : les "
                            "données de " +
                            (a ? "A" : "B") + " restent inchangées.",
                        MessageKind::warning);
        return;
    }
    if (d) {
        // The mass is computed from the formula, though only when the table knows the species. The
        // field shows one decimal, while the whole value stays available to lireSaisie as long as
        // the text is left alone.
        const double masse = CalculMasseMolaire(formule);
        AfficherNombre(m_champs[a ? kMasseA : kMasseB], masse, FormatNombreFixe(masse, 1));
    }
    QLineEdit* champT = m_champs[a ? kTA : kTB];
    QLineEdit* champL = m_champs[a ? kLA : kLB];
    if (m_onglet == 1) {
        // The isothermal tab types saturation pressures, which the table does not hold: the study's own.
        if (saisie) return;
        // Reached on a tab change only: after a formula is typed, the pressure field keeps its
        // content.
        std::string f;
        double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
        m_binaire.GetConstituant(a, f, masse, t, p, l);
        AfficherNombre(champT, p, FormatNombreFixe(p, 1));
        return;
    }
    // A transition neither the table nor the study holds shows empty: "Valider" asks for it.
    const ChampsTransition c =
        GetChampsTransition(m_binaire, a, m_onglet == 2, m_temperaturesFusion, d.get());
    // An empty text stands for an unknown value: the field is cleared instead of showing a number,
    // and its flag is lowered so that retenirSaisies does not take the blank for something typed.
    const auto afficher = [](QLineEdit* champ, double valeur, const std::string& texte) {
        if (texte.empty()) {
            champ->clear();
            champ->setModified(false);
        } else {
            AfficherNombre(champ, valeur, texte);
        }
    };
    afficher(champT, c.t, c.texteT);
    afficher(champL, c.l, c.texteL);
}

// Keeps each typed text under its tab and field id, together with the formula it was typed for. A
// field that is not modified erases its entry; otherwise a value typed earlier, then replaced by
// the dialog, would come back on the next visit to the tab.
void CDLOGCaracteristiquesBinaire::retenirSaisies(int onglet) {
    for (bool a : {true, false}) {
        const QString formule = m_champs[a ? kFormuleA : kFormuleB]->text().trimmed();
        for (int id : {a ? kTA : kTB, a ? kLA : kLB}) {
            // The isothermal tab has no heat fields: they keep what another tab showed.
            if (onglet == 1 && (id == kLA || id == kLB)) continue;
            QLineEdit* champ = m_champs[id];
            if (champ->isModified())
                m_saisis[{onglet, id}] = {formule, champ->text()};
            else
                m_saisis.erase({onglet, id});
        }
    }
}

// Restores the texts typed on this tab, but only for a component whose formula is unchanged: a
// boiling point typed while A was H2O is not shown once A has become C2H6O.
void CDLOGCaracteristiquesBinaire::reprendreSaisies(int onglet) {
    for (const auto& [cle, saisi] : m_saisis) {
        if (cle.first != onglet) continue;
        const bool a = cle.second == kTA || cle.second == kLA;
        if (saisi.formule != m_champs[a ? kFormuleA : kFormuleB]->text().trimmed()) continue;
        QLineEdit* champ = m_champs[cle.second];
        champ->setText(saisi.texte);
        // setText has just lowered the flag. If it stayed down, the next tab change would erase
        // the entry and the typed value would be lost.
        champ->setModified(true);
    }
}

// Attaches the full number to a field that shows it rounded. A stored 78.37 shown as 78.4 is then
// read back by lireSaisie as 78.37, unless the user edits the text.
void CDLOGCaracteristiquesBinaire::garderValeur(int id, double valeur, int decimales) {
    QLineEdit* champ = m_champs[id];
    const std::string texte = FormatNombreFixe(valeur, decimales);
    // Only where the field shows this value rounded: a default may stand in its place.
    if (champ->text() == Q(texte)) AfficherNombre(champ, valeur, texte);
}

// Has to run once the fields hold the texts of GetSaisie, because garderValeur compares each
// stored value with what its field shows.
void CDLOGCaracteristiquesBinaire::garderValeurs() {
    const bool isotherme = m_onglet == 1;
    for (bool a : {true, false}) {
        std::string formule;
        double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
        m_binaire.GetConstituant(a, formule, masse, t, p, l);
        garderValeur(a ? kMasseA : kMasseB, masse, 1);
        // The same field holds a saturation pressure on the isothermal tab and a transition
        // temperature on the two others.
        garderValeur(a ? kTA : kTB, isotherme ? p : t, 1);
        garderValeur(a ? kLA : kLB, l, 1);
    }
    // The study stores W a thousand times larger than the field shows it: 2500 appears as 2.5
    // kJ/mol.
    garderValeur(kW, m_binaire.m_coeffActivite * 0.001, 1);
    double x = 0.0, v = 0.0, la = 0.0, lb = 0.0;
    if (isotherme) m_binaire.GetAzeotropeIsotherme(x, v);
    else m_binaire.GetAzeotropeIsobare(x, v);
    // The same pair is offered to the azeotrope's fields and to those of the immiscible kind;
    // where a field shows something else, garderValeur leaves it alone.
    garderValeur(kXAzeotrope, x, 2);
    garderValeur(kTAzeotrope, v, 1);
    garderValeur(kXEutectique, x, 2);
    garderValeur(kTEutectique, v, 1);
    // Overwrites x and v, so the four fields above must be done before this call.
    m_binaire.GetMiscibilitePartielleLiquides(la, lb, x, v);
    garderValeur(kLimiteGauche, la, 2);
    garderValeur(kLimiteDroite, lb, 2);
    garderValeur(kXMiscibilite, x, 2);
    garderValeur(kTMiscibilite, v, 2);
}

void CDLOGCaracteristiquesBinaire::SimulationVersControles() {
    m_remplissage = true;
    // Remembers whether the study's temperatures are melting or boiling points; rechercherFormule
    // passes this on to GetChampsTransition when the tab changes later.
    m_temperaturesFusion = m_binaire.IsSolideLiquide();
    m_saisis.clear();
    const Saisie s = GetSaisie(m_binaire);
    m_champs[kNom]->setText(Q(m_binaire.GetNom()));
    {
        // The tab bar moves silently because montrerOnglet is called directly below, without the
        // defaults that a change made by the user would write into the study.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(s.onglet);
    }
    // No tab has the index -1, so montrerOnglet does its full work even when the study opens on
    // the tab already shown.
    m_onglet = -1;
    montrerOnglet(s.onglet, false);
    const std::pair<int, const std::string*> champs[] = {
        {kFormuleA, &s.formuleA},       {kMasseA, &s.masseA},           {kTA, &s.tA},
        {kLA, &s.lA},                   {kFormuleB, &s.formuleB},       {kMasseB, &s.masseB},
        {kTB, &s.tB},                   {kLB, &s.lB},                   {kW, &s.w},
        {kXAzeotrope, &s.xAzeotrope},   {kTAzeotrope, &s.tAzeotrope},   {kLimiteGauche, &s.limiteGauche},
        {kLimiteDroite, &s.limiteDroite}, {kXMiscibilite, &s.xMiscibilite}, {kTMiscibilite, &s.tMiscibilite},
        {kXEutectique, &s.xEutectique}, {kTEutectique, &s.tEutectique}};
    // setText also lowers the modified flags, so the study's own values do not count as typed by
    // the user.
    for (const auto& [id, texte] : champs)
        m_champs[id]->setText(Q(*texte));
    // The formulas just shown count as already searched: leaving such a field unchanged must not
    // replace the study's values by the table's.
    m_formulesCherchees[0] = m_champs[kFormuleA]->text().trimmed();
    m_formulesCherchees[1] = m_champs[kFormuleB]->text().trimmed();
    if (m_binaire.IsSolideLiquide()) {
        for (int id : {kLibelleLA, kLibelleLB})
            m_libelles[id]->setText(QStringLiteral("Lfusion"));
    }
    m_unites->button(s.unite)->setChecked(true);
    if (s.choix >= 0) m_types->button(s.choix)->setChecked(true);
    const int n = static_cast<int>(s.composes.size());
    // setText does not emit textEdited, so OnNombreComposes is not called; the grids are sized
    // explicitly before their cells are filled.
    m_champs[kNombreComposes]->setText(QString::number(n));
    dimensionnerGrilles(n);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c)
            m_composes->SetCellText(c, i, s.composes[std::size_t(i)][std::size_t(c)]);
    for (int i = 0; i < int(s.eutectiques.size()) && i <= n; ++i)
        for (int c = 0; c < 2; ++c)
            m_eutectiques->SetCellText(c, i, s.eutectiques[std::size_t(i)][std::size_t(c)]);
    garderValeurs();
    OnChoixType();
    m_remplissage = false;
}

// Gathers the dialog as text, including the fields of kinds that are not selected; s.choix goes
// along to tell which kind is meant.
Saisie CDLOGCaracteristiquesBinaire::lireSaisie() const {
    Saisie s;
    s.onglet = m_onglet;
    s.choix = GetChoix();
    // With no unit checked, checkedId gives -1, which becomes 0, the mole fraction.
    s.unite = std::max(0, m_unites->checkedId());
    // A stored value shown rounded and left as it is goes back whole.
    auto t = [this](int id) {
        // The method is const, which rules out operator[] on the map; with at(), an unregistered
        // id throws instead of adding an entry.
        const QLineEdit* champ = m_champs.at(id);
        double v = 0.0;
        return NombreAffiche(champ, v) ? FormatNombreCollection(v) : S(champ->text().trimmed());
    };
    s.formuleA = t(kFormuleA);
    s.masseA = t(kMasseA);
    s.tA = t(kTA);
    s.lA = t(kLA);
    s.formuleB = t(kFormuleB);
    s.masseB = t(kMasseB);
    s.tB = t(kTB);
    s.lB = t(kLB);
    s.w = t(kW);
    s.xAzeotrope = t(kXAzeotrope);
    s.tAzeotrope = t(kTAzeotrope);
    s.limiteGauche = t(kLimiteGauche);
    s.limiteDroite = t(kLimiteDroite);
    s.xMiscibilite = t(kXMiscibilite);
    s.tMiscibilite = t(kTMiscibilite);
    s.xEutectique = t(kXEutectique);
    s.tEutectique = t(kTEutectique);
    // The number of compounds comes from the rows of the grid, already held within range by
    // dimensionnerGrilles, and not from the text of the count field.
    for (int i = 0; i < m_composes->GetNumberRows(); ++i)
        s.composes.push_back({m_composes->GetCellText(0, i), m_composes->GetCellText(1, i),
                              m_composes->GetCellText(2, i), m_composes->GetCellText(3, i)});
    for (int i = 0; i < m_eutectiques->GetNumberRows(); ++i)
        s.eutectiques.push_back({m_eutectiques->GetCellText(0, i), m_eutectiques->GetCellText(1, i)});
    return s;
}

bool CDLOGCaracteristiquesBinaire::ControlesVersSimulation() {
    const int uniteAvant = m_binaire.GetUniteAbscisse();
    // The name is stored first and stays in the working copy even if the other values are then
    // refused.
    m_binaire.SetNom(S(m_champs[kNom]->text()));
    std::string message;
    const bool ok = StoreSimulation(m_binaire, lireSaisie(), message);
    // The isothermal tab leaves the temperatures as they were.
    if (m_onglet != 1) m_temperaturesFusion = m_onglet == 2;
    if (m_binaire.GetUniteAbscisse() != uniteAvant) {
        // Shown again in the new unit: the same study, whose transitions and other tabs' typing still hold.
        const bool fusion = m_temperaturesFusion;
        // SimulationVersControles clears m_saisis and sets m_temperaturesFusion again from the
        // study, so both are set aside before the refresh and put back after it.
        auto saisis = m_saisis;
        EcrireControles();
        m_temperaturesFusion = fusion;
        m_saisis = std::move(saisis);
    }
    if (!ok) ShowMessage(message, MessageKind::warning);
    return ok;
}

// The sub-dialog works on its own copy: cancelling changes nothing here, and accepting brings back
// just the cache code. It starts from m_binaire, not from texts still waiting in the fields.
bool CDLOGCaracteristiquesBinaire::EditerCache() {
    CDLOGCacheBinaire dlg(this);
    dlg.SetSimulation(m_binaire);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_binaire);
    return true;
}

// The fields must be rewritten after the reset, or the old study's texts would be stored into the
// new one at the next reading. m_initial is not touched.
void CDLOGCaracteristiquesBinaire::ApresNouvelle() {
    m_binaire.Reset(true);
    EcrireControles();
}

// Opens the database on its own: the result of the dialog is ignored and no field is filled from
// it.
void CDLOGCaracteristiquesBinaire::OnBaseDeDonnees() {
    CDLOGDataBaseThermo dlg(this);
    ExecDialog(dlg);
}
