/*
 * Shows a calorimetry study on four tabs and computes it again as the user types. An edit goes
 * through lireChamps, which checks the fields and copies their texts into m_calcul; m_calcul
 * computes on m_etude, and ecrireChamps writes the texts back. ShowTab asks m_calcul which
 * controls belong to a tab and then lets onInerte finish with the recompute. m_occupe is set while
 * code fills the controls, so that their signals do not start another computation. The texts are
 * also stored in the study, which lets a page be shown again without computing.
 */
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"

#include "core/document/MolvariaDoc.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/text/NumberFormat.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/species/DLOGDataBaseThermo.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <cmath>

namespace {

const char* const kTitresOnglets[4] = {"Calorimétrie", "Réaction auto-entretenue", "Pression d'explosion",
                                       "Données thermodynamiques à 298 K"};
constexpr const char* kBulleTInitiale =
    "Le changement de la température de la réaction entraîne le calcul de DrH° (ou DrHU°) à cette température "
    "ainsi que le calcul de la température finale atteinte";
constexpr const char* kBulleTReaction = "Le changement de la température de la réaction entraîne le calcul de DrH° "
                                        "à cette température ainsi que le calcul de la température finale atteinte";
constexpr const char* kBulleTFinale = "Le changement de la température finale atteinte entraîne le calcul du DrH° "
                                      "(ou DrU°) qui donne cette température à partir de la température initiale "
                                      "précisée";

// What a result field shows when there is no result: nothing computed yet, or a failure.
bool marqueSansResultat(const std::string& texte) {
    // Neither mark is a number, yet lireChamps accepts both, so that a failed result does not
    // block the next computation.
    return texte == "---" || texte == "ERREUR";
}

} // namespace

// creerControles must run before any other use of the page, since Champ and Controle look up by id
// what it registers.
CFormCalorimetrie::CFormCalorimetrie(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::calorimetrie, frame, parent) {
    setObjectName(QStringLiteral("FormCalorimetrie"));
    creerControles();
    resize(900, 600);
}

// Creates a field in m_zone and registers it under its id. Only an editable field gets handlers,
// and the read-only ones are filled by ecrireChamps.
QLineEdit* CFormCalorimetrie::creerChamp(int id, bool lectureSeule) {
    auto* e = new QLineEdit(m_zone);
    e->setMaximumWidth(90);
    e->setReadOnly(lectureSeule);
    CFormEtude::ColorerChamp(e);
    Enregistrer(e, id);
    if (!lectureSeule) {
        // textEdited is emitted for typing and not for setText, so results written back do not
        // count as edits. Saisir emits it itself for the same effect.
        connect(e, &QLineEdit::textEdited, this, [this, id] { onEdition(id); });
        // The last text that read as a number (or empty: an empty amount reads 0), or the mark of no result,
        // comes back after a refusal: never a number the field showed before its mark.
        connect(e, &QLineEdit::textChanged, this, [e](const QString& t) {
            double v = 0.0;
            if (t.isEmpty() || marqueSansResultat(S(t)) || LireNombreSaisi(S(t), v))
                e->setProperty("dernierNombre", t);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e, id] {
            // Only what the user typed is checked: a mark of no result left untouched is no entry.
            if (!e->isModified()) return;
            // Example: "12" is typed and then becomes "12x". The property still holds "12", so at
            // the end of the edit the field returns to "12" and the message names "12x".
            double v = 0.0;
            const std::string texte = S(e->text());
            if (texte.empty() || LireNombreSaisi(texte, v)) return;
            {
                // With the signals blocked the textChanged handler does not run, so the property
                // is set by hand.
                const QSignalBlocker bloque(e);
                e->setText(e->property("dernierNombre").toString());
                e->setProperty("dernierNombre", e->text());
            }
            // The text is restored before the message because opening a message takes the focus
            // and can end the edit a second time. setText has cleared the modified flag, so that
            // second call returns at once.
            ShowMessage(MessageNombreInvalide(nomChamp(id), texte), MessageKind::warning);
            e->setFocus();
        });
    }
    return e;
}

// Gives the name a message uses for a field: first the fixed fields, then the columns of the
// species table with the formula added, and at last the bare id.
std::string CFormCalorimetrie::nomChamp(int id) const {
    static const std::pair<int, const char*> kNoms[] = {
        {kTInitiale, "Température initiale des réactifs"},
        {kTReaction, "Température de la réaction"},
        {kTFinale, "Température finale"},
        {kCapacite, "Capacité du calorimètre"},
        {kRendement, "Rendement de la réaction"},
        {kVolume, "Volume du réacteur"},
        {kPInitiale, "Pression initiale"},
        {kDeltaH, "DrH°"},
        {kDeltaCp, "DrCp°"},
        {kQuantiteInerte, "Quantité de constituant inerte"},
        {kCapaciteInerte, "Capacité calorifique du constituant inerte"}};
    for (const auto& [champ, nom] : kNoms)
        if (champ == id) return nom;
    const CReaction& r = m_etude.GetReaction();
    for (int i = 0; i < kEspeces; ++i) {
        // A column beyond the last species of the reaction has no formula, and its name is then
        // the quantity alone.
        const std::string espece = i < r.GetSize() ? " " + r.GetAt(i)->GetFormuleEtat(false) : std::string();
        if (id == kInitial0 + i) return "n (t = 0)" + espece;
        if (id == IdDfH(i)) return "DfH°" + espece;
        if (id == IdCp(i)) return "Cp°" + espece;
        if (id == IdLvap(i)) return "Lvap" + espece;
        if (id == IdCpGaz(i)) return "Cp° (g)" + espece;
    }
    return std::to_string(id);
}

QLabel* CFormCalorimetrie::creerLibelle(int id, const QString& texte) {
    auto* l = new QLabel(texte, m_zone);
    Enregistrer(l, id);
    return l;
}

// Returns null for an id that is not registered as a line edit. Callers use the result without a
// test, so they must pass the id of a field made by creerChamp.
QLineEdit* CFormCalorimetrie::Champ(int id) const {
    return qobject_cast<QLineEdit*>(Controle(id));
}

void CFormCalorimetrie::creerControles() {
    m_onglets = new QTabBar(this);
    Enregistrer(m_onglets, kOnglets);
    for (const char* t : kTitresOnglets)
        m_onglets->addTab(QString::fromUtf8(t));
    // Must exist before the first creerLibelle or creerChamp, which take it as parent.
    m_zone = new QWidget(this);
    auto* g = new QGridLayout(m_zone);
    g->setHorizontalSpacing(4);

    // The species table: a label column, then for species i its column 1 + 2i and its separator at 2 + 2i.
    g->addWidget(creerLibelle(kEquation, QStringLiteral("Equation bilan :")), 0, 0);
    g->addWidget(creerLibelle(kLibelleInitial, QStringLiteral("n (t = 0) :")), 1, 0);
    g->addWidget(creerLibelle(kLibelleFinal, QStringLiteral("n (final) :")), 2, 0);
    g->addWidget(creerLibelle(kLibelleDfH, QStringLiteral("DfH° (kJ/mol) :")), 3, 0);
    g->addWidget(creerLibelle(kLibelleCp, QStringLiteral("Cp° (J/K.mol) :")), 4, 0);
    g->addWidget(creerLibelle(kLibelleLvap, QStringLiteral("Lvap (kJ/mol) :")), 5, 0);
    g->addWidget(creerLibelle(kLibelleCpGaz, QStringLiteral("Cp° (g) (J/K.mol) :")), 6, 0);
    for (int i = 0; i < kEspeces; ++i) {
        // Species 0 stands in column 1 with its separator in 2, species 1 in column 3, and so on.
        const int c = 1 + 2 * i;
        QLabel* nom = creerLibelle(kNom0 + i, QString());
        nom->setAlignment(Qt::AlignCenter);
        g->addWidget(nom, 0, c);
        // The last species has nothing to its right, so it gets no separator.
        if (i + 1 < kEspeces) g->addWidget(creerLibelle(kSeparateur0 + i, QString()), 0, c + 1);
        g->addWidget(creerChamp(kInitial0 + i), 1, c);
        g->addWidget(creerChamp(kFinal0 + i, true), 2, c);
        g->addWidget(creerChamp(IdDfH(i)), 3, c);
        g->addWidget(creerChamp(IdCp(i)), 4, c);
        g->addWidget(creerChamp(IdLvap(i)), 5, c);
        g->addWidget(creerChamp(IdCpGaz(i)), 6, c);
        m_chauffe[std::size_t(i)] = new QCheckBox(QStringLiteral("Chauffé"), m_zone);
        Enregistrer(m_chauffe[std::size_t(i)], IdChauffe(i));
        g->addWidget(m_chauffe[std::size_t(i)], 7, c);
        // The index tells onDonnees which box was clicked, as only that one counts as an entry on
        // the data tab.
        connect(m_chauffe[std::size_t(i)], &QCheckBox::clicked, this, [this, i] { onDonnees(i); });
        // creerChamp has linked these fields to onEdition. They change the reaction's data and go
        // to onDonnees instead; without the disconnect one keystroke would run both. The number
        // check at the end of the edit stays connected.
        for (int id : {IdDfH(i), IdCp(i), IdLvap(i), IdCpGaz(i)})
            disconnect(Champ(id), &QLineEdit::textEdited, this, nullptr);
        for (int id : {IdDfH(i), IdCp(i), IdLvap(i), IdCpGaz(i)})
            connect(Champ(id), &QLineEdit::textEdited, this, [this] { onDonnees(); });
    }
    // This column lies past the last species and takes the spare width, which keeps the table
    // packed to the left.
    g->setColumnStretch(2 * kEspeces + 1, 1);

    // Conditions, inert and results, below the table.
    auto ligne = [&](int row, int col, std::initializer_list<QWidget*> widgets) {
        // Puts widgets side by side in one grid cell that spans several columns, so that their
        // widths do not disturb the species columns.
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        // A left row covers columns 0 to 5. A right row starting at column 7 spans 2 * kEspeces -
        // 6 columns and ends at column 2 * kEspeces, leaving column 6 free between the two.
        g->addLayout(h, row, col, 1, col == 0 ? 6 : 2 * kEspeces + 1 - col);
    };
    m_inerte = new QComboBox(m_zone);
    Enregistrer(m_inerte, kInerte);
    // The position of an item is the value stored in m_calcul.m_inerte, so the order here must
    // agree with what the computation expects.
    m_inerte->addItems({QStringLiteral("aucun"), QStringLiteral("eau"), QStringLiteral("diazote"),
                        QStringLiteral("silice"), QStringLiteral("autre...")});
    // activated is emitted for a user's choice only, so restoring the index from code computes
    // nothing.
    connect(m_inerte, &QComboBox::activated, this, [this](int choix) { onInerte(choix); });
    ligne(9, 0,
          {creerLibelle(kLibelleInerte, QStringLiteral("Constituant inerte : ")), m_inerte,
           creerLibelle(kLibelleQuantiteInerte, QStringLiteral("n = ")), creerChamp(kQuantiteInerte),
           creerLibelle(kLibelleCapaciteInerte, QStringLiteral("Cp°")), creerChamp(kCapaciteInerte),
           creerLibelle(kUniteCapaciteInerte, QString())});
    ligne(10, 0,
          {creerLibelle(kLibelleDeltaH, QStringLiteral("DrH°(298) = ")), creerChamp(kDeltaH),
           creerLibelle(kUniteDeltaH, QStringLiteral("kJ/mol")), creerLibelle(kLibelleDeltaCp, QStringLiteral("DrCp° = ")),
           creerChamp(kDeltaCp), creerLibelle(kUniteDeltaCp, QStringLiteral("J/K.mol"))});
    auto* tabulees = new QPushButton(QStringLiteral("Utiliser les valeurs tabulées"), m_zone);
    CADDialog::StyleButton(tabulees, QStringLiteral("Prendre les différentes grandeurs thermodynamiques dans la base "
                                                    "de donnée"));
    Enregistrer(tabulees, kTabulees);
    connect(tabulees, &QPushButton::clicked, this, [this] { onTabulees(); });
    ligne(11, 0, {tabulees});
    auto* capacite = new QPushButton(QStringLiteral("Capacité du calorimètre :"), m_zone);
    CADDialog::StyleButton(capacite,
                           QStringLiteral("Dialogue de détermination de la capacité calorifique d'un calorimètre"));
    Enregistrer(capacite, kBoutonCapacite);
    connect(capacite, &QPushButton::clicked, this, [this] { onCapacite(); });
    ligne(12, 0, {capacite, creerChamp(kCapacite), creerLibelle(kUniteCapacite, QStringLiteral("J/K"))});
    ligne(13, 0,
          {creerLibelle(kLibelleRendement, QStringLiteral("Rendement de la réaction :")), creerChamp(kRendement),
           creerLibelle(kUniteRendement, QStringLiteral("%"))});
    // The two radio buttons exclude each other because they share the parent m_zone.
    m_radioVolume = new QRadioButton(QStringLiteral("Volume du réacteur :"), m_zone);
    Enregistrer(m_radioVolume, kRadioVolume);
    m_radioPression = new QRadioButton(QStringLiteral("Pression initiale :"), m_zone);
    Enregistrer(m_radioPression, kRadioPression);
    connect(m_radioVolume, &QRadioButton::clicked, this, [this] { onVolumePression(); });
    connect(m_radioPression, &QRadioButton::clicked, this, [this] { onVolumePression(); });
    ligne(14, 0, {m_radioVolume, creerChamp(kVolume), creerLibelle(kUniteVolume, QStringLiteral("L"))});
    ligne(15, 0, {m_radioPression, creerChamp(kPInitiale), creerLibelle(kUnitePInitiale, QStringLiteral("bar"))});

    ligne(9, 7,
          {creerLibelle(kLibelleTInitiale, QStringLiteral("Température initiale des réactifs :")),
           creerChamp(kTInitiale), creerLibelle(kUniteTInitiale, QStringLiteral("K"))});
    ligne(10, 7,
          {creerLibelle(kLibelleTReaction, QStringLiteral("Température de la réaction :")), creerChamp(kTReaction),
           creerLibelle(kUniteTReaction, QStringLiteral("K"))});
    ligne(11, 7,
          {creerLibelle(kLibelleTFinale, QStringLiteral("Température finale :")), creerChamp(kTFinale),
           creerLibelle(kUniteTFinale, QStringLiteral("K"))});
    ligne(12, 7,
          {creerLibelle(kLibellePFinale, QStringLiteral("Pression finale :")), creerChamp(kPFinale, true),
           creerLibelle(kUnitePFinale, QStringLiteral("bar"))});
    Champ(kDeltaCp)->setReadOnly(false);
    // An edit of this field goes to SaisirDeltaCp alone: lireChamps does not read it and no
    // recompute follows.
    disconnect(Champ(kDeltaCp), &QLineEdit::textEdited, this, nullptr);
    connect(Champ(kDeltaCp), &QLineEdit::textEdited, this, [this] {
        if (!m_occupe) m_calcul.SaisirDeltaCp(m_etude.GetReaction(), S(Champ(kDeltaCp)->text()));
    });
    Controle(kLibelleDeltaCp)->setContentsMargins(24, 0, 0, 0);
    Champ(kTInitiale)->setToolTip(QString::fromUtf8(kBulleTInitiale));
    Champ(kTReaction)->setToolTip(QString::fromUtf8(kBulleTReaction));
    Champ(kTFinale)->setToolTip(QString::fromUtf8(kBulleTFinale));
    g->setRowStretch(16, 1);

    // currentChanged is also emitted for changes made by code, hence the test of m_occupe. The
    // connection comes last because adding the first tab already changes the current index, before
    // the controls exist.
    connect(m_onglets, &QTabBar::currentChanged, this, [this](int onglet) {
        if (!m_occupe) ShowTab(onglet);
    });
    // The page has neither curve, results nor memory.
    for (int id : {kTracer, kResultats, kMemorisation, kGrapheParticulier, kReseau, kGraphe3D, kCalculPonctuel,
                   kOptions})
        Controle(id)->hide();
    Controle(kBaseDonnees)->setToolTip(QStringLiteral("Accés à la base de données thermodynamiques"));
}

// Gives the tab bar its natural height and the rest to the zone, but at least 100 pixels: with 120
// left and a bar of 30, the zone gets 100 and not 90.
void CFormCalorimetrie::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int h = m_onglets->sizeHint().height();
    m_onglets->setGeometry(reste.left(), reste.top(), reste.width(), h);
    m_zone->setGeometry(reste.left(), reste.top() + h, reste.width(), std::max(100, reste.height() - h));
}

void CFormCalorimetrie::ActiverControles() {
    // The base class goes first, so that these buttons end up hidden whatever it did to them.
    CFormEtude::ActiverControles();
    for (int id : {kTracer, kResultats, kMemorisation, kGrapheParticulier, kReseau, kGraphe3D, kCalculPonctuel,
                   kOptions})
        Controle(id)->hide();
}

// Handles the database and collection commands here and leaves the other ids to the base class. A
// command handled here returns true even when the user cancels.
bool CFormCalorimetrie::OnCommand(int id) {
    if (id == kBaseDonnees) {
        CDLOGDataBaseThermo dlg(this);
        ExecDialog(dlg);
        return true;
    }
    if (id == kCollection) {
        // A study read from a collection carries its species only: the reaction's data are taken from the
        // table, as after the set-up dialog.
        if (!CollectionDisponible(kTypeCalorimetrie)) return true;
        // The recovery file is written before the dialog can replace the study; without a document
        // this step is skipped.
        if (CMolvariaDoc* doc = document()) doc->SaveRecoveryFile();
        if (ExecDialogueCollection(this, kTypeCalorimetrie, m_etude)) {
            adopter();
            // The page texts are emptied before the refresh, so that no earlier entry or result is
            // restored over the study just read.
            m_etude.SetTextesPage({});
            donneesTables();
            Actualiser();
        }
        return true;
    }
    return CFormEtude::OnCommand(id);
}

// Resets the computation and the two controls that hold a choice. Neither setCurrentIndex nor
// setChecked emits the signals connected here, so nothing is computed.
void CFormCalorimetrie::conditionsInitiales() {
    m_calcul.Initialiser();
    m_inerte->setCurrentIndex(0);
    m_radioPression->setChecked(true);
}

void CFormCalorimetrie::OnInitialUpdate() {
    // Set before the base call, so that an update made there already finds the default conditions.
    conditionsInitiales();
    CFormEtude::OnInitialUpdate();
}

void CFormCalorimetrie::OnUpdate(int hint, const CObject* hintObject) {
    // A new or opened document starts from the default conditions; another study keeps them.
    if (IsInitialise() && (hint == kHintOuverture || hint == kHintNouveau)) conditionsInitiales();
    CFormEtude::OnUpdate(hint, hintObject);
}

// Run after each copy of a study into m_etude, because a study from elsewhere may carry another
// type or memory index.
void CFormCalorimetrie::adopter() {
    m_etude.SetType(kTypeCalorimetrie);
    m_etude.SetIndexMemoire(-1);
}

// Returns false and leaves the current study untouched when the source is not a CEquilibre.
bool CFormCalorimetrie::CopierSimulation(const CSimulation& source) {
    const auto* e = dynamic_cast<const CEquilibre*>(&source);
    if (!e) return false;
    m_etude = *e;
    adopter();
    return true;
}

// Fills the page from m_etude in a fixed order: open the reaction, restore the stored texts if
// there are any, write the controls, then show the tab.
void CFormCalorimetrie::SimulationVersControles() {
    adopter();
    SetNom(m_etude.GetNom());
    m_occupe = true;
    // Ouvrir comes before Restaurer, so that restored texts replace what opening the reaction has
    // set and not the reverse.
    m_calcul.Ouvrir(m_etude.GetReaction());
    // A study the page handed over shows again as it was, typed values and results alike, computed from nothing.
    const bool garde = m_calcul.Restaurer(m_etude.GetTextesPage());
    const int onglet = garde ? m_calcul.m_onglet : 0;
    // No tab has been left yet for this study, so ChangerOnglet must not be given the tab of the
    // former one.
    m_ongletPrecedent = -1;
    {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(onglet);
    }
    if (garde) {
        // The restored choices must reach the controls, because ShowTab reads the radio button and
        // the combo box back into m_calcul and would otherwise bring in the former study's
        // choices.
        const QSignalBlocker b1(m_inerte), b2(m_radioVolume), b3(m_radioPression);
        m_inerte->setCurrentIndex(m_calcul.m_inerte);
        (m_calcul.m_parPression ? m_radioPression : m_radioVolume)->setChecked(true);
    }
    // Must precede ShowTab, which starts with lireChamps and would copy the previous texts of the
    // fields over those of this study.
    ecrireChamps();
    m_occupe = false;
    // A restored study is shown without a recompute; any other is computed on the first tab.
    ShowTab(onglet, !garde);
    // What the page shows is the study it holds: handing it over unchanged changes nothing.
    m_etude.SetTextesPage(m_calcul.Textes());
}

bool CFormCalorimetrie::ControlesVersSimulation() {
    // If a field holds an unreadable text, lireChamps changes nothing and the last texts it
    // accepted are stored.
    lireChamps();
    m_etude.SetTextesPage(m_calcul.Textes());
    return true;
}

// Works in two passes: it checks the fields first and copies them only if they all pass. On false,
// m_calcul and the reaction are unchanged, so a computation never mixes old and new entries. The
// final pressure, the final amounts and DrCp° are not read here.
bool CFormCalorimetrie::lireChamps() {
    const std::pair<int, std::string*> champs[] = {
        {kRendement, &m_calcul.m_rendement},   {kTInitiale, &m_calcul.m_tInitiale},
        {kTFinale, &m_calcul.m_tFinale},       {kTReaction, &m_calcul.m_tReaction},
        {kPInitiale, &m_calcul.m_pInitiale},   {kVolume, &m_calcul.m_volume},
        {kCapacite, &m_calcul.m_capacite},     {kDeltaH, &m_calcul.m_deltaH},
        {kQuantiteInerte, &m_calcul.m_quantiteInerte}, {kCapaciteInerte, &m_calcul.m_capaciteInerte}};
    double v = 0.0;
    for (const auto& [id, texte] : champs) {
        const std::string t = S(Champ(id)->text());
        // An empty text and the marks of no result pass; any other text must read as a number.
        if (!t.empty() && !marqueSansResultat(t) && !LireNombreSaisi(t, v)) return false;
    }
    for (int i = 0; i < kEspeces; ++i) {
        const std::string t = S(Champ(kInitial0 + i)->text());
        // An initial amount is an entry and never a result, so the marks are refused here.
        if (!t.empty() && !LireNombreSaisi(t, v)) return false;
    }
    // The computation reads its texts with the plain reader: comma texts are given to it with a point.
    auto normal = [](const QString& t) { return S(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))); };
    // From here on the texts are known to be readable; "12,5" is stored as "12.5".
    for (const auto& [id, texte] : champs)
        *texte = normal(Champ(id)->text());
    for (int i = 0; i < kEspeces; ++i)
        m_calcul.m_quantites[std::size_t(i)] = normal(Champ(kInitial0 + i)->text());
    m_calcul.m_parPression = m_radioPression->isChecked();
    // The conditions go with the study, so that a saved document reopens with them.
    CReaction& r = m_etude.GetReaction();
    double ti = 0.0, tr = 0.0, c = 0.0;
    // The reaction takes the conditions only if the three texts are readable and both temperatures
    // are above 0. With an initial temperature of "0" or an empty one, it keeps its former
    // conditions while the texts still go to m_calcul. The variable c only serves to check the
    // text, as the stored capacity comes from GetCapacite.
    if (LireNombreSaisi(m_calcul.m_tInitiale, ti) && ti > 0.0 && LireNombreSaisi(m_calcul.m_tReaction, tr) &&
        tr > 0.0 && LireNombreSaisi(m_calcul.m_capacite, c)) {
        r.SetTemperature(ti);
        r.SetConditionsCalorimetrie(m_calcul.GetCapacite(), tr);
    }
    return true;
}

void CFormCalorimetrie::ecrireChamps() {
    // The flag is saved and put back, not simply cleared, because ShowTab and
    // SimulationVersControles call this method while they hold it.
    const bool occupe = m_occupe;
    m_occupe = true;
    // Leaving an equal text alone also keeps the cursor and the modified flag of the field being
    // typed in, and the check at the end of the edit needs that flag.
    auto ecrire = [this](int id, const std::string& texte) {
        QLineEdit* e = Champ(id);
        // A number typed with a comma is written back as typed, not with the point the computation reads.
        if (e->text() != Q(texte) && S(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.'))) != texte)
            e->setText(Q(texte));
    };
    ecrire(kRendement, m_calcul.m_rendement);
    ecrire(kTInitiale, m_calcul.m_tInitiale);
    ecrire(kTFinale, m_calcul.m_tFinale);
    ecrire(kTReaction, m_calcul.m_tReaction);
    ecrire(kPInitiale, m_calcul.m_pInitiale);
    ecrire(kPFinale, m_calcul.m_pFinale);
    ecrire(kVolume, m_calcul.m_volume);
    ecrire(kCapacite, m_calcul.m_capacite);
    ecrire(kDeltaH, m_calcul.m_deltaH);
    ecrire(kDeltaCp, m_calcul.m_deltaCp);
    ecrire(kQuantiteInerte, m_calcul.m_quantiteInerte);
    ecrire(kCapaciteInerte, m_calcul.m_capaciteInerte);
    qobject_cast<QLabel*>(Controle(kUniteCapaciteInerte))->setText(Q(m_calcul.m_uniteCapaciteInerte));
    // An empty label text means no change, so the label keeps its last text; the unit above is
    // written even when empty.
    if (!m_calcul.m_libelleQuantiteInerte.empty())
        qobject_cast<QLabel*>(Controle(kLibelleQuantiteInerte))->setText(Q(m_calcul.m_libelleQuantiteInerte));
    for (int i = 0; i < kEspeces; ++i) {
        ecrire(kInitial0 + i, m_calcul.m_quantites[std::size_t(i)]);
        ecrire(kFinal0 + i, m_calcul.m_quantitesFin[std::size_t(i)]);
    }
    m_occupe = occupe;
}

// Runs one computation, where cause names the entry that changed. The texts must already be in
// m_calcul, so callers run lireChamps first.
void CFormCalorimetrie::calculer(int cause) {
    // A study without a valid reaction computes nothing.
    if (m_etude.GetDefini() <= 0 || m_etude.GetReaction().IsEmpty()) {
        // The results are marked as not computed and written out, so that those of an earlier
        // reaction do not stay on the page.
        m_calcul.MarquerNonCalcule();
        ecrireChamps();
        return;
    }
    // Counts the computations; onEdition and onInerte add to it themselves where they call
    // m_calcul directly.
    ++m_nbCalculs;
    m_calcul.Calcule(cause, m_etude);
    ecrireChamps();
}

// Acts as if the user had typed the text. setText clears the modified flag and does not emit
// textEdited, so the flag is set after it and the signal emitted by hand.
void CFormCalorimetrie::Saisir(int id, const QString& texte) {
    QLineEdit* e = Champ(id);
    e->setText(texte);
    e->setModified(true);
    emit e->textEdited(texte);
}

void CFormCalorimetrie::onEdition(int id) {
    // Only a user's edit computes, and only once; what a computation writes back does not.
    if (m_occupe) return;
    // A text that is not a number yet, such as a lone minus sign, computes nothing and leaves the
    // results as they are.
    if (!lireChamps()) return;
    m_occupe = true;
    int cause = -1;
    // Initial amounts have their own path, because a change of one may alter others under the air
    // rule.
    if (id >= kInitial0 && id < kInitial0 + kEspeces) {
        m_occupe = false;
        if (m_etude.GetDefini() <= 0 || m_etude.GetReaction().IsEmpty()) {
            calculer(CCalorimetrie::kCauseQuantite);
            return;
        }
        // The air rule computes as well: one recompute for the edit.
        ++m_nbCalculs;
        // Called in place of calculer, which would compute a second time for the same keystroke.
        m_calcul.OnQuantiteChangee(m_etude);
        ecrireChamps();
        return;
    }
    switch (id) {
    case kCapaciteInerte:
        // The typed value is handed over before the recompute that depends on it.
        m_calcul.SaisirCapaciteInerte();
        cause = CCalorimetrie::kCauseInerte;
        break;
    case kQuantiteInerte:
        cause = CCalorimetrie::kCauseInerte;
        break;
    case kTInitiale:
        // The label of DrH° follows the temperatures, and m_calcul already has the new ones since
        // lireChamps has run.
        libelleDeltaH();
        cause = CCalorimetrie::kCauseTInitiale;
        break;
    case kTReaction:
        libelleDeltaH();
        cause = CCalorimetrie::kCauseTReaction;
        break;
    case kPInitiale:
        cause = CCalorimetrie::kCausePInitiale;
        break;
    case kVolume:
        cause = CCalorimetrie::kCauseVolume;
        break;
    case kTFinale:
        cause = CCalorimetrie::kCauseTFinale;
        break;
    case kPFinale:
        cause = CCalorimetrie::kCausePFinale;
        break;
    case kCapacite:
        cause = CCalorimetrie::kCauseCapacite;
        break;
    case kDeltaH:
        // On the data tab the value typed is the one at 298 K: it goes to the reaction and cause
        // stays -1, so nothing is computed. On the other tabs it starts a computation.
        if (GetOnglet() == 3) {
            m_calcul.SaisirDeltaH298(m_etude.GetReaction(), S(Champ(kDeltaH)->text()));
        } else {
            cause = CCalorimetrie::kCauseDeltaH;
        }
        break;
    case kRendement: {
        double v = 0.0;
        // Only a yield from 0 to 100, both included, is computed. For 120 the message appears,
        // cause stays -1 and the former results remain.
        LireNombreChamp(Champ(kRendement), v);
        if (v < 0.0) ShowMessage("Un rendement négatif... est-ce bien raisonnable ?");
        else if (v > 100.0) ShowMessage("Quelle belle réaction... avec un rendement supérieur à 100 % !!");
        else cause = CCalorimetrie::kCauseRendement;
        break;
    }
    default:
        break;
    }
    m_occupe = false;
    // A cause still at -1 means that the edit calls for no computation.
    if (cause >= 0) calculer(cause);
}

// Takes the thermodynamic data of the species columns, which lireChamps does not cover, puts them
// in the reaction and computes again. chauffeClique is the column of the box clicked, and matches
// no column when a data field was edited.
void CFormCalorimetrie::onDonnees(int chauffeClique) {
    if (m_occupe) return;
    std::array<CCalorimetrie::DonneesSaisies, kEspeces> donnees;
    const CReaction& r = m_etude.GetReaction();
    for (int i = 0; i < kEspeces; ++i) {
        auto& d = donnees[std::size_t(i)];
        d.deltaFH = S(Champ(IdDfH(i))->text());
        d.cp = S(Champ(IdCp(i))->text());
        d.lvap = S(Champ(IdLvap(i))->text());
        d.cpGaz = S(Champ(IdCpGaz(i))->text());
        // Only the box clicked is an entry, the hidden boxes of the data tab showing another tab's; the
        // self-sustaining tab's boxes are its own.
        d.chauffe = i == chauffeClique || GetOnglet() == 1 || i >= r.GetSize() ? m_chauffe[std::size_t(i)]->isChecked()
                                                                               : r.GetAt(i)->GetChauffe() > 0;
    }
    // The order matters: the data go into the reaction, ecrireChamps shows what this changed in
    // m_calcul, and only then does lireChamps read the fields. Reading first would bring the older
    // texts back over the new values.
    m_calcul.AppliquerDonnees(m_etude.GetReaction(), donnees);
    m_occupe = true;
    ecrireChamps();
    m_occupe = false;
    if (lireChamps()) calculer(CCalorimetrie::kCauseDonnees);
}

void CFormCalorimetrie::libelleDeltaH() {
    qobject_cast<QLabel*>(Controle(kLibelleDeltaH))->setText(Q(m_calcul.GetLibelleDeltaH()));
}

// Swaps the visible field first, then computes from the quantity that is now given: the pressure
// if its button is checked, the volume otherwise.
void CFormCalorimetrie::onVolumePression() {
    appliquerVolumePression();
    if (m_occupe || !lireChamps()) return;
    calculer(m_calcul.m_parPression ? CCalorimetrie::kCausePInitiale : CCalorimetrie::kCauseVolume);
}

void CFormCalorimetrie::appliquerVolumePression() {
    // Must be set before GetAffichage, so that the answer is for the button now checked.
    m_calcul.m_parPression = m_radioPression->isChecked();
    const CCalorimetrie::Affichage a = m_calcul.GetAffichage(m_etude.GetReaction());
    for (int id : {kVolume, kUniteVolume})
        Controle(id)->setVisible(a.volume);
    for (int id : {kPInitiale, kUnitePInitiale})
        Controle(id)->setVisible(a.pressionInitiale);
}

// Lays out a tab from the description given by GetAffichage. With recalculer false only the tab
// number changes in m_calcul, which keeps restored results as they are.
void CFormCalorimetrie::ShowTab(int onglet, bool recalculer) {
    // Saves what was typed on the tab being left, before its controls are hidden or rewritten.
    lireChamps();
    m_occupe = true;
    CReaction& r = m_etude.GetReaction();
    // ChangerOnglet needs the tab that was left as well, so m_ongletPrecedent is updated only
    // further down.
    if (recalculer) m_calcul.ChangerOnglet(onglet, m_ongletPrecedent, r);
    else m_calcul.m_onglet = onglet;
    const CCalorimetrie::Affichage a = m_calcul.GetAffichage(r);
    // A label, its field and its unit are separate controls, so they are shown or hidden together
    // by a list of ids.
    auto montrer = [this](std::initializer_list<int> ids, bool visible) {
        for (int id : ids)
            Controle(id)->setVisible(visible);
    };
    montrer({kLibelleTInitiale, kUniteTInitiale, kLibelleTFinale, kUniteTFinale, kTInitiale, kTFinale},
            a.temperatures);
    montrer({kRadioVolume, kRadioPression}, a.choixVolumePression);
    montrer({kLibelleTReaction, kTReaction, kUniteTReaction}, a.temperatureReaction);
    montrer({kBoutonCapacite, kUniteCapacite, kCapacite, kLibelleRendement, kRendement, kUniteRendement},
            a.capaciteRendement);
    montrer({kLibellePFinale, kPFinale, kUnitePFinale}, a.pressionFinale);
    montrer({kLibelleInerte, kLibelleQuantiteInerte, kInerte, kQuantiteInerte, kEquation}, a.inerte);
    montrer({kLibelleInitial, kLibelleFinal}, a.quantites);
    montrer({kLibelleDfH, kLibelleCp}, a.donnees);
    montrer({kLibelleLvap, kLibelleCpGaz}, a.donneesEau);
    for (int i = 0; i < kEspeces; ++i) {
        const CCalorimetrie::EspeceAffichee& e = a.especes[std::size_t(i)];
        auto* nom = qobject_cast<QLabel*>(Controle(kNom0 + i));
        nom->setVisible(e.existe);
        nom->setText(Q(e.nom));
        // Same limit as in creerControles: the last column has no separator to look up.
        if (i + 1 < kEspeces) {
            auto* separateur = qobject_cast<QLabel*>(Controle(kSeparateur0 + i));
            separateur->setVisible(e.separateur);
            separateur->setText(Q(e.texteSeparateur));
        }
        montrer({kInitial0 + i, kFinal0 + i}, e.quantites);
        montrer({IdDfH(i), IdCp(i)}, e.donnees);
        montrer({IdLvap(i), IdCpGaz(i)}, e.eau);
        QCheckBox* chauffe = m_chauffe[std::size_t(i)];
        chauffe->setVisible(e.chauffe);
        chauffe->setEnabled(e.chauffeActif);
        // setChecked does not emit clicked, so onDonnees does not take this for an entry.
        chauffe->setChecked(e.chauffeCoche);
        // Columns without a species are hidden above and their data fields are not written.
        if (!e.existe) continue;
        Champ(IdDfH(i))->setText(Q(e.deltaFH));
        Champ(IdCp(i))->setText(Q(e.cp));
        // These two fields are written only for a species that the description marks as having
        // them.
        if (e.eau) {
            Champ(IdLvap(i))->setText(Q(e.lvap));
            Champ(IdCpGaz(i))->setText(Q(e.cpGaz));
        }
    }
    qobject_cast<QLabel*>(Controle(kLibelleDeltaH))->setText(Q(a.libelleDeltaH));
    qobject_cast<QLabel*>(Controle(kLibelleCapaciteInerte))->setText(Q(a.libelleCapaciteInerte));
    qobject_cast<QLabel*>(Controle(kLibelleDeltaCp))->setText(Q(a.libelleDeltaCp));
    Champ(kRendement)->setReadOnly(a.rendementLectureSeule);
    m_ongletPrecedent = onglet;
    ecrireChamps();
    // Comes after the general layout because the volume and pressure fields, unlike their radio
    // buttons, depend on which button is checked.
    appliquerVolumePression();
    Champ(kTFinale)->setEnabled(a.temperatureFinaleActive);
    m_occupe = false;
    // Last step: shows or hides the inert fields and, if asked, runs the one computation of the
    // tab change. m_occupe is released before it.
    onInerte(m_inerte->currentIndex(), recalculer, m_calcul.CauseOnglet(), true);
}

// Stores the chosen inert and shows its fields if they apply, then computes unless recalculer is
// false. ShowTab calls it with the cause of the tab and ongletMontre set, and the combo box with
// the index alone.
void CFormCalorimetrie::onInerte(int choix, bool recalculer, int cause, bool ongletMontre) {
    if (!lireChamps()) return;
    m_calcul.m_inerte = choix;
    const bool visible = m_calcul.IsInerteVisible();
    for (int id : {kLibelleQuantiteInerte, kQuantiteInerte, kLibelleCapaciteInerte, kCapaciteInerte,
                   kUniteCapaciteInerte})
        Controle(id)->setVisible(visible);
    if (!recalculer) return;
    if (m_etude.GetDefini() <= 0) {
        // Without a defined reaction calculer only marks the results as not computed.
        calculer(CCalorimetrie::kCauseQuantite);
        return;
    }
    ++m_nbCalculs;
    // Sets the inert and computes in one call, which is why the counter is raised here and
    // calculer is not used.
    m_calcul.SetConstituantInerte(choix, m_etude, cause, ongletMontre);
    ecrireChamps();
}

void CFormCalorimetrie::onCapacite() {
    CDLOGCalorimetre dlg(this);
    // A measure that gives no positive capacity is no capacity: the dialog does not offer it.
    if (ExecDialog(dlg) != QDialog::Accepted || !(dlg.GetCapacite() > 0.0)) return;
    m_calcul.EcrireCapacite(dlg.GetCapacite());
    MarquerSaisie();
    // The new capacity must be in its field before lireChamps runs, which would otherwise read the
    // old text back into m_calcul.
    ecrireChamps();
    if (lireChamps()) calculer(CCalorimetrie::kCauseCapacite);
}

void CFormCalorimetrie::donneesTables() {
    // The reaction's temperature is the page's initial temperature, a condition of the study the tables do not
    // give: it stays, as the calorimeter's capacity does.
    CReaction& r = m_etude.GetReaction();
    // Read before InitThermo, which loads the tables' data, and put back after it.
    const double ti = r.GetTemperature();
    r.InitThermo();
    r.SetTemperature(ti);
}

void CFormCalorimetrie::onTabulees() {
    donneesTables();
    // The tables' data make every result anew.
    m_etude.SetTextesPage({});
    // Refills the whole page from the study, as when a study arrives, since the stored texts have
    // just been emptied.
    SimulationVersControles();
}

// Returns true only when the dialog was accepted. After a cancel the study stays the one on the
// page, with its current texts stored in it.
bool CFormCalorimetrie::EditerCaracteristiques() {
    // The dialog's copy carries what the page shows, so that a study confirmed as it was shows it again.
    ControlesVersSimulation();
    CDLOGCaracteristiquesCalorimetrie dlg(this);
    dlg.SetSimulation(m_etude);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // A reaction confirmed as it was keeps its data, typed values included; another takes the tables' data.
    const bool inchangee =
        ArchiveBytes(dlg.GetSimulation().GetReaction()) == ArchiveBytes(m_etude.GetReaction());
    // Must follow the comparison above, because afterwards both sides would be the same reaction.
    // The comparison covers the archived content and not just the equation, while a new study name
    // alone leaves the reaction unchanged.
    m_etude = dlg.GetSimulation();
    adopter();
    if (!inchangee) {
        donneesTables();
        // The stored texts belong to the former reaction and must not be restored for the new one.
        m_etude.SetTextesPage({});
    }
    return true;
}
