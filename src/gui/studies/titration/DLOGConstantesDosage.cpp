/*
 * Shows a working copy of a titration's constants in one table that is refilled for each tab, and
 * edits one entry at a time in a group below it. SetConstantes stores the copy and a second one
 * for "Revenir"; RemplirTable writes the rows of a tab, and a row click loads the entry into
 * members, then into the controls. From there the state machine in SetEtat decides what is visible
 * and enabled. Typing or ticking only moves to kEtatModifie: the working copy changes when
 * OnValiderModification writes the entry back, and GetConstantes hands that copy out. m_onglet and
 * m_ligne tell the methods which entry is meant, so both must match what the table shows.
 */
#include "gui/studies/titration/DLOGConstantesDosage.h"

#include "core/species/DataPb.h"
#include "core/species/SelectionListe.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {
constexpr unsigned kRouge = 0x0000FF; // 0x00BBGGRR
constexpr unsigned kNoir = 0x000000;
// Object names of the six fields that two tabs share: pKa1 to pKa4 use the first four, log B1 to
// log B6 use them all.
constexpr int kIdsChamps[6] = {1553, 1555, 1557, 1559, 1561, 1563};

QCheckBox* creerCase(QWidget* parent, int id, const QString& texte) {
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(QString::number(id));
    return c;
}
} // namespace

// Builds every tab's controls once, in a single grid, and connects them last. Showing the ones
// that belong to the current tab is left to AfficherEdition.
CDLOGConstantesDosage::CDLOGConstantesDosage(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Constantes nécessaires aux calculs"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();

    m_onglets = new QTabBar(this);
    m_onglets->setObjectName(QStringLiteral("1518"));
    // The order of the titles must follow the Onglet enum, because the tab index goes straight to
    // RemplirTable. Adding the first tab to a QTabBar emits currentChanged; the connection is made
    // further down, so OnOnglet does not run while m_table is still unset.
    for (const char* titre : {"Acide-base", "Complexation", "Précipitation", "Oxydo-réduction"})
        m_onglets->addTab(QString::fromUtf8(titre));
    contenu->addWidget(m_onglets);
    m_table = CreerGrille(this, 0);
    m_table->setObjectName(QStringLiteral("3035"));
    m_table->setMinimumSize(480, 160);
    contenu->addWidget(m_table, 1);

    m_groupe = new QGroupBox(this);
    m_groupe->setObjectName(QStringLiteral("1023"));
    auto* grille = new QGridLayout(m_groupe);
    m_caseAcide = creerCase(m_groupe, 1547, QStringLiteral("Réaction(s) prise(s) en compte"));
    grille->addWidget(m_caseAcide, 0, 0, 1, 4);
    for (int k = 0; k < 6; ++k) {
        m_champs[static_cast<std::size_t>(k)] = CreerChamp(m_groupe, kIdsChamps[k]);
        m_casesCplx[static_cast<std::size_t>(k)] =
            creerCase(m_groupe, 1564 + k, QStringLiteral("logB%1").arg(k + 1));
    }
    // Each acidity takes two columns of row 1, label then field: for k = 3 the label pKa4 is in
    // column 6 and its field in column 7.
    for (int k = 0; k < 4; ++k) {
        m_textesPKa[static_cast<std::size_t>(k)] = CreerLibelle(m_groupe, 1570 + k, QStringLiteral("pKa%1").arg(k + 1));
        grille->addWidget(m_textesPKa[static_cast<std::size_t>(k)], 1, 2 * k);
        grille->addWidget(m_champs[static_cast<std::size_t>(k)], 1, 2 * k + 1);
    }
    for (int k = 0; k < 6; ++k) {
        // The complexation tab shows the six boxes above their six fields; the first four fields sit in
        // the same cells as the pKa fields, only one tab's controls being shown at a time.
        grille->addWidget(m_casesCplx[static_cast<std::size_t>(k)], 2, k);
        // Only log B5 and log B6 still need a cell here, since the first four fields were placed
        // in row 1 above.
        if (k >= 4) grille->addWidget(m_champs[static_cast<std::size_t>(k)], 3, k);
    }
    m_casePcpt = creerCase(m_groupe, 1548, QStringLiteral("Précipité pris en compte"));
    m_textePKs = CreerLibelle(m_groupe, 1576, QStringLiteral("pKs = "));
    m_champPKs = CreerChamp(m_groupe, 1577);
    grille->addWidget(m_casePcpt, 4, 0, 1, 4);
    grille->addWidget(m_textePKs, 5, 0);
    grille->addWidget(m_champPKs, 5, 1);
    m_caseRedox = creerCase(m_groupe, 1549, QStringLiteral("Demi-couple rédox pris en compte"));
    m_texteE0 = CreerLibelle(m_groupe, 1574, QStringLiteral("E0 = "));
    m_champE0 = CreerChamp(m_groupe, 1575);
    grille->addWidget(m_caseRedox, 6, 0, 1, 4);
    grille->addWidget(m_texteE0, 7, 0);
    grille->addWidget(m_champE0, 7, 1);
    contenu->addWidget(m_groupe);

    auto* boutons = new QHBoxLayout;
    m_validerModification = CreerBouton(this, 1550, QStringLiteral("Valider modification"),
                                        QStringLiteral("Prendre en compte les modifications effectuées"));
    m_annulerModification = CreerBouton(this, 1551, QStringLiteral("Annuler modification"),
                                        QStringLiteral("Annuler les modifications effectuées"));
    boutons->addStretch(1);
    boutons->addWidget(m_validerModification);
    boutons->addWidget(m_annulerModification);
    contenu->addLayout(boutons);

    AddHelpButton();
    m_revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(m_revenir);
    m_annuler = AddCancelButton();
    m_annuler->setToolTip(QString::fromUtf8(kTipAnnuler));
    m_ok = AddOkButton();
    m_ok->setToolTip(QString::fromUtf8(kTipFermer));

    connect(m_onglets, &QTabBar::currentChanged, this, &CDLOGConstantesDosage::OnOnglet);
    // The grid sends several kinds of message through one signal; only clicks are passed on. The
    // row may lie outside the data, which OnClicTable checks.
    connect(m_table, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicTable(m_table->m_clickRow);
    });
    // textEdited and clicked come from the user's action, not from setText or setChecked. This is
    // what lets ecrireControles fill the controls without putting the dialog in kEtatModifie;
    // textChanged or toggled would not allow it.
    for (QLineEdit* champ : m_champs)
        connect(champ, &QLineEdit::textEdited, this, &CDLOGConstantesDosage::OnModifie);
    connect(m_champPKs, &QLineEdit::textEdited, this, &CDLOGConstantesDosage::OnModifie);
    connect(m_champE0, &QLineEdit::textEdited, this, &CDLOGConstantesDosage::OnModifie);
    for (QCheckBox* c : m_casesCplx)
        connect(c, &QCheckBox::clicked, this, &CDLOGConstantesDosage::OnModifie);
    for (QCheckBox* c : {m_caseAcide, m_casePcpt, m_caseRedox})
        connect(c, &QCheckBox::clicked, this, &CDLOGConstantesDosage::OnModifie);
    connect(m_validerModification, &QPushButton::clicked, this, &CDLOGConstantesDosage::OnValiderModification);
    connect(m_annulerModification, &QPushButton::clicked, this, &CDLOGConstantesDosage::OnAnnulerModification);
    connect(m_revenir, &QPushButton::clicked, this, &CDLOGConstantesDosage::OnRevenir);
    resize(620, 520);
}

// Keeps two copies, one to edit and one for OnRevenir to restore. Clearing m_initialise makes
// OnInitDialog run again, so the same dialog can be given new constants.
void CDLOGConstantesDosage::SetConstantes(const CConstantes& constantes, bool valeursVisibles) {
    m_constantes = constantes;
    m_constantesInitiales = constantes;
    m_valeursVisibles = valeursVisibles;
    m_initialise = false;
    OnInitDialog();
}

// Gives the working copy, with the modifications validated so far. Text typed but not validated is
// not in it.
void CDLOGConstantesDosage::GetConstantes(CConstantes& constantes) const {
    constantes = m_constantes;
}

// After SetConstantes this call returns at once, as the initialisation is already done; it does
// the work for a dialog shown without it.
void CDLOGConstantesDosage::showEvent(QShowEvent* event) {
    OnInitDialog();
    CADDialog::showEvent(event);
}

// Puts the dialog on the first tab with no entry open. It runs once per SetConstantes, guarded by
// m_initialise.
void CDLOGConstantesDosage::OnInitDialog() {
    if (m_initialise) return;
    m_initialise = true;
    // SetEtat ignores a request for the state it is already in. Starting from kEtatAucun makes the
    // call below really apply kEtatConsultation, even when the dialog was in it before.
    m_etat = kEtatAucun;
    m_ligne = -1;
    {
        // With the signal blocked the table is filled once, by the explicit call below. That call
        // is needed in any case, since no signal comes when tab 0 is already current.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    RemplirTable(kOngletAcide);
    SetEtat(kEtatConsultation);
    // With hidden values the controls are disabled, so the user cannot edit them and kEtatModifie
    // is not reached from them.
    for (QLineEdit* champ : m_champs)
        champ->setEnabled(m_valeursVisibles);
    for (QCheckBox* c : m_casesCplx)
        c->setEnabled(m_valeursVisibles);
    for (QWidget* w : std::initializer_list<QWidget*>{m_champPKs, m_champE0, m_caseAcide, m_casePcpt, m_caseRedox})
        w->setEnabled(m_valeursVisibles);
}

// Single place where a value becomes text, for the table and for the fields, so hiding the values
// here covers both.
std::string CDLOGConstantesDosage::texteValeur(double valeur) const {
    return m_valeursVisibles ? FormatNombre(valeur, 0, 3) : std::string(kTexteCache);
}

// Sets m_onglet before anything else, because the click, the validation and AfficherEdition all
// read it. The number of rows and columns is set anew for each tab, then the cells are written
// from the working copy. Red marks what is taken into account.
void CDLOGConstantesDosage::RemplirTable(int onglet) {
    m_onglet = onglet;
    CADTable& t = *m_table;
    // The colour is written for black cells too, so that red left by an earlier fill cannot
    // remain.
    const auto ecrire = [&](int col, int row, const std::string& texte, bool rouge) {
        t.SetCellText(col, row, texte);
        t.SetCellTextColour(col, row, rouge ? kRouge : kNoir);
    };
    switch (onglet) {
    case kOngletAcide: {
        const int n = m_constantes.m_especes.GetSize();
        t.SetNumberCols(5);
        t.SetNumberRows(n);
        t.SetCellText(0, -1, "Formule de l'acide");
        for (int k = 1; k <= 4; ++k)
            t.SetCellText(k, -1, "pKa" + std::to_string(k));
        for (int i = 0; i < n; ++i) {
            int nbH = 0, autoAcide = 0;
            std::string formule;
            std::array<double, 4> pKa{};
            m_constantes.GetDataAcide(i, nbH, formule, pKa[0], pKa[1], pKa[2], pKa[3], autoAcide);
            const bool rouge = autoAcide >= 1;
            ecrire(0, i, formule, rouge);
            // Columns beyond the acid's number of acidities show a dash in black. With nbH = 2,
            // pKa1 and pKa2 show their values, in red if the flag is set, and pKa3 and pKa4 show
            // "-".
            for (int k = 1; k <= 4; ++k)
                ecrire(k, i, nbH < k ? std::string("-") : texteValeur(pKa[static_cast<std::size_t>(k - 1)]),
                       rouge && k <= nbH);
        }
        break;
    }
    case kOngletComplexe: {
        const CDataCplxListe& liste = m_constantes.m_cplx;
        const int n = liste.CountCplx();
        t.SetNumberCols(7);
        t.SetNumberRows(n);
        t.SetCellText(0, -1, "Complexe");
        for (int k = 1; k <= 6; ++k)
            t.SetCellText(k, -1, "log B" + std::to_string(k));
        // m_cplx serves both complexes and precipitates, so row i is not its index there:
        // GetIndexCplx(i) gives that index. OnClicTable and OnValiderModification must use the
        // same conversion to reach the same entry.
        for (int i = 0; i < n; ++i) {
            std::string texte;
            std::array<double, 6> logBeta{};
            std::array<int, 6> flags{};
            liste.GetCplx(liste.GetIndexCplx(i), texte, logBeta, flags);
            // The formula turns red as soon as one of the six flags is set, while each log B
            // follows its own flag. With only flags[1] set and logBeta[1] = 7, the formula and log
            // B2 are red and the rest stays black. A log B of exactly 0 counts as absent and shows
            // a dash.
            bool unFlag = false;
            for (int f : flags)
                unFlag = unFlag || f != 0;
            ecrire(0, i, texte, unFlag);
            for (std::size_t k = 0; k < 6; ++k)
                ecrire(static_cast<int>(k) + 1, i, logBeta[k] == 0.0 ? std::string("-") : texteValeur(logBeta[k]),
                       logBeta[k] != 0.0 && flags[k] != 0);
        }
        break;
    }
    case kOngletPrecipite: {
        const CDataCplxListe& liste = m_constantes.m_cplx;
        const int n = liste.CountPcpt();
        t.SetNumberCols(2);
        t.SetNumberRows(n);
        t.SetCellText(0, -1, "Formule du précipité");
        t.SetCellText(1, -1, "pKs");
        for (int i = 0; i < n; ++i) {
            std::string texte;
            double pKs = 0.0;
            int flag = 0;
            liste.GetPcpt(liste.GetIndexPcpt(i), texte, pKs, flag);
            ecrire(0, i, texte, flag != 0);
            // A pKs of zero or less is shown as a dash; the colour depends on the flag alone.
            ecrire(1, i, pKs > 0.0 ? texteValeur(pKs) : std::string("-"), flag != 0);
        }
        break;
    }
    default: {
        const CDataEquationRedoxListe& liste = m_constantes.m_equations;
        const int n = liste.GetSize();
        // Which half-equations a redox titration of these contents takes, when the contents are known.
        const bool contenus = !m_constantes.m_especesContenus.empty();
        // One mark per half-equation, all false at first. The numbers in retenus are positions in
        // m_equations and must stay below n, as they index this vector directly. With n = 3 and
        // retenus holding 0 and 2, the last column reads "oui", "non", "oui".
        std::vector<bool> utilisees(static_cast<std::size_t>(n), false);
        if (contenus)
            for (int k : CDataPb::ChoisirCouplesRedox(m_constantes, m_constantes.m_especesContenus).retenus)
                utilisees[static_cast<std::size_t>(k)] = true;
        // The third column exists only when the contents are known, since the choice of
        // half-equations depends on them.
        t.SetNumberCols(contenus ? 3 : 2);
        t.SetNumberRows(n);
        t.SetCellText(0, -1, "Equation rédox");
        t.SetCellText(1, -1, "E0");
        if (contenus) t.SetCellText(2, -1, kTitreUtilisee);
        for (int i = 0; i < n; ++i) {
            std::string texte;
            double e0 = 0.0;
            int flag = 0;
            liste.GetEquation(i, texte, e0, flag);
            ecrire(0, i, texte, flag != 0);
            // Here the value itself depends on the flag: without it the table shows a dash,
            // although a click on the row still puts E0 in the field.
            ecrire(1, i, flag > 0 ? texteValeur(e0) : std::string("-"), flag != 0);
            if (contenus) ecrire(2, i, utilisees[static_cast<std::size_t>(i)] ? "oui" : "non", utilisees[static_cast<std::size_t>(i)]);
        }
        break;
    }
    }
    const int colonnes = t.GetNumberCols();
    // Shares the width left by the side heading equally, with a floor of 40. With 560 left, 7
    // columns get 80 each; with 240 the division gives 34, so 40 is used. The test on colonnes
    // avoids a division by zero.
    const int largeur = colonnes > 0 ? std::max(40, (t.GetWidth() - t.GetSideHeadingWidth()) / colonnes) : 40;
    for (int col = 0; col < colonnes; ++col) {
        t.SetColWidth(col, largeur);
        // The cells are not editable, so that a change has to pass through the fields and their
        // validation.
        t.SetColumnKind(col, CADTable::kColonneLectureSeule);
    }
    t.RedrawAll();
}

// The new tab starts with no entry open: the one shown belonged to the previous tab. The tabs are
// disabled in kEtatModifie, so a pending modification is not dropped this way.
void CDLOGConstantesDosage::OnOnglet(int onglet) {
    RemplirTable(onglet);
    SetEtat(kEtatConsultation);
}

// Loads the clicked entry from the working copy into the members, then into the controls, and
// opens the edition. A click outside the data rows is ignored and leaves the current entry as it
// is.
void CDLOGConstantesDosage::OnClicTable(int ligne) {
    if (ligne < 0 || ligne >= m_table->GetNumberRows()) return;
    m_ligne = ligne;
    switch (m_onglet) {
    case kOngletAcide: {
        std::array<double, 4> pKa{};
        m_constantes.GetDataAcide(ligne, m_nbAcidites, m_titreEntree, pKa[0], pKa[1], pKa[2], pKa[3], m_autoAcide);
        for (std::size_t k = 0; k < 4; ++k)
            m_valeurs[k] = texteValeur(pKa[k]);
        break;
    }
    case kOngletComplexe: {
        std::array<double, 6> logBeta{};
        const CDataCplxListe& liste = m_constantes.m_cplx;
        liste.GetCplx(liste.GetIndexCplx(ligne), m_titreEntree, logBeta, m_autoCplx);
        // A missing log B gets the text of its stored number here, not the table's dash, because
        // validation reads all six fields as numbers.
        for (std::size_t k = 0; k < 6; ++k)
            m_valeurs[k] = texteValeur(logBeta[k]);
        break;
    }
    case kOngletPrecipite: {
        double pKs = 0.0;
        const CDataCplxListe& liste = m_constantes.m_cplx;
        liste.GetPcpt(liste.GetIndexPcpt(ligne), m_titreEntree, pKs, m_autoPcpt);
        m_pKs = texteValeur(pKs);
        break;
    }
    default: {
        double e0 = 0.0;
        m_constantes.m_equations.GetEquation(ligne, m_titreEntree, e0, m_autoRedox);
        m_e0 = texteValeur(e0);
        break;
    }
    }
    m_groupe->setTitle(Q(m_titreEntree));
    ecrireControles();
    // An entry clicked while another was shown: the edition is shown again for the new one.
    m_etat = kEtatConsultation;
    // The assignment just above is needed because SetEtat returns early when the state does not
    // change. AfficherEdition then shows all four pKa fields again, including those hidden for the
    // previous acid.
    SetEtat(kEtatAffiche);
    // Must follow SetEtat, which would otherwise show these fields again. With m_nbAcidites = 2,
    // the pairs for k = 0 and 1 stay and those for k = 2 and 3 are hidden.
    if (m_onglet == kOngletAcide)
        for (int k = 0; k < 4; ++k) {
            const bool visible = m_nbAcidites >= k + 1;
            m_textesPKa[static_cast<std::size_t>(k)]->setVisible(visible);
            m_champs[static_cast<std::size_t>(k)]->setVisible(visible);
        }
}

// Writes the controls of every tab, not only the current one. Those of the other tabs get values
// left from an earlier click, which does not show since AfficherEdition keeps them hidden.
void CDLOGConstantesDosage::ecrireControles() {
    const QSignalBlocker b0(m_caseAcide), b1(m_casePcpt), b2(m_caseRedox);
    m_caseAcide->setChecked(m_autoAcide >= 1);
    for (std::size_t k = 0; k < 6; ++k) {
        m_casesCplx[k]->setChecked(m_autoCplx[k] != 0);
        m_champs[k]->setText(Q(m_valeurs[k]));
    }
    m_casePcpt->setChecked(m_autoPcpt != 0);
    m_caseRedox->setChecked(m_autoRedox != 0);
    m_champPKs->setText(Q(m_pKs));
    m_champE0->setText(Q(m_e0));
}

// Runs at each keystroke or tick; after the first one SetEtat has nothing left to do.
void CDLOGConstantesDosage::OnModifie() {
    SetEtat(kEtatModifie);
}

// Writes the open entry to the working copy, then closes it. A number that cannot be read returns
// before SetEtat, so the entry stays open in kEtatModifie. With hidden values nothing is read or
// written, since the fields hold the replacement text and not numbers.
void CDLOGConstantesDosage::OnValiderModification() {
    if (m_valeursVisibles && m_ligne >= 0) {
        // Every field is read before anything is written, so that a bad number changes nothing.
        std::array<double, 6> v{};
        switch (m_onglet) {
        case kOngletAcide:
            // Only the acidities the acid has are read, as the other fields are hidden. With
            // m_nbAcidites = 2, v[0] and v[1] come from the fields, and v[2] and v[3] from the
            // stored entry below.
            for (int k = 0; k < 4; ++k) {
                v[static_cast<std::size_t>(k)] = 0.0;
                if (k < m_nbAcidites &&
                    !LireChampNombre(m_champs[static_cast<std::size_t>(k)], "pKa" + std::to_string(k + 1),
                                     v[static_cast<std::size_t>(k)]))
                    return;
            }
            if (m_nbAcidites < 4) {
                // Acidities the acid does not have keep their stored value.
                std::array<double, 4> pKa{};
                int nbH = 0, flag = 0;
                std::string formule;
                m_constantes.GetDataAcide(m_ligne, nbH, formule, pKa[0], pKa[1], pKa[2], pKa[3], flag);
                for (int k = std::max(0, m_nbAcidites); k < 4; ++k)
                    v[static_cast<std::size_t>(k)] = pKa[static_cast<std::size_t>(k)];
            }
            // The flag is written back as 0 or 1, so a larger stored value, which also shows as
            // ticked, becomes 1.
            m_autoAcide = m_caseAcide->isChecked() ? 1 : 0;
            m_constantes.SetDataAcide(m_ligne, m_nbAcidites, v[0], v[1], v[2], v[3], m_autoAcide);
            break;
        case kOngletComplexe: {
            for (std::size_t k = 0; k < 6; ++k)
                if (!LireChampNombre(m_champs[k], "log B" + std::to_string(k + 1), v[k])) return;
            // The flags are taken only after the six fields have been read, so a bad number leaves
            // m_autoCplx as it was.
            for (std::size_t k = 0; k < 6; ++k)
                m_autoCplx[k] = m_casesCplx[k]->isChecked() ? 1 : 0;
            CDataCplxListe& liste = m_constantes.m_cplx;
            liste.SetCplx(liste.GetIndexCplx(m_ligne), m_titreEntree, v, m_autoCplx);
            break;
        }
        case kOngletPrecipite: {
            if (!LireChampNombre(m_champPKs, "pKs", v[0])) return;
            m_autoPcpt = m_casePcpt->isChecked() ? 1 : 0;
            CDataCplxListe& liste = m_constantes.m_cplx;
            liste.SetPcpt(liste.GetIndexPcpt(m_ligne), m_titreEntree, v[0], m_autoPcpt);
            break;
        }
        default:
            if (!LireChampNombre(m_champE0, "E0", v[0])) return;
            m_autoRedox = m_caseRedox->isChecked() ? 1 : 0;
            m_constantes.m_equations.SetEquation(m_ligne, m_titreEntree, v[0], m_autoRedox);
            break;
        }
        // Refreshes texts and colours from the working copy. On the redox tab it also works out
        // again which half-equations are used, as a new E0 or flag may change the choice.
        RemplirTable(m_onglet);
    }
    SetEtat(kEtatConsultation);
}

// Nothing has to be undone: the edits are only in the controls, and the next click on a row fills
// them again from the working copy.
void CDLOGConstantesDosage::OnAnnulerModification() {
    SetEtat(kEtatConsultation);
}

// Goes back to the constants received by SetConstantes, on all tabs at once, which also drops the
// modifications already validated.
void CDLOGConstantesDosage::OnRevenir() {
    m_constantes = m_constantesInitiales;
    {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    RemplirTable(kOngletAcide);
    SetEtat(kEtatConsultation);
}

// Shows or hides the edition group. A control is visible only if the edition is and it belongs to
// m_onglet, so that must be up to date before the call. For an acid it shows all four pKa;
// OnClicTable then hides the extra ones.
void CDLOGConstantesDosage::AfficherEdition(bool afficher) {
    m_groupe->setVisible(afficher);
    m_validerModification->setVisible(afficher);
    m_annulerModification->setVisible(afficher);
    const auto montrer = [&](QWidget* w, bool onglet) { w->setVisible(afficher && onglet); };
    const bool acide = m_onglet == kOngletAcide, cplx = m_onglet == kOngletComplexe;
    montrer(m_caseAcide, acide);
    for (std::size_t k = 0; k < 4; ++k)
        montrer(m_textesPKa[k], acide);
    for (std::size_t k = 0; k < 6; ++k) {
        // The first four fields serve both tabs, the last two only complexation.
        montrer(m_champs[k], cplx || (acide && k < 4));
        montrer(m_casesCplx[k], cplx);
    }
    montrer(m_casePcpt, m_onglet == kOngletPrecipite);
    montrer(m_textePKs, m_onglet == kOngletPrecipite);
    montrer(m_champPKs, m_onglet == kOngletPrecipite);
    montrer(m_caseRedox, m_onglet == kOngletRedox);
    montrer(m_texteE0, m_onglet == kOngletRedox);
    montrer(m_champE0, m_onglet == kOngletRedox);
}

// Applies what a state shows and enables. The early return makes repeated calls cheap, but a
// caller that wants the state applied again must change m_etat first, as OnInitDialog and
// OnClicTable do.
void CDLOGConstantesDosage::SetEtat(int etat) {
    if (etat == m_etat) return;
    m_etat = etat;
    switch (etat) {
    // Enables again everything that kEtatModifie locks, so both ways out of a modification have to
    // pass through here.
    case kEtatConsultation:
        AfficherEdition(false);
        m_table->setEnabled(true);
        m_onglets->setEnabled(true);
        m_ok->setEnabled(true);
        m_annuler->setEnabled(true);
        m_revenir->setEnabled(true);
        break;
    case kEtatAffiche:
        AfficherEdition(true);
        // AfficherEdition has just shown these two buttons; they stay hidden until something is
        // modified. The table remains enabled, so another row can be clicked directly.
        m_validerModification->setVisible(false);
        m_annulerModification->setVisible(false);
        break;
    case kEtatModifie:
        // While a modification is pending, the only ways on are to validate it or cancel it.
        // Changing row or tab, restoring, or closing with the band's buttons would leave it
        // undecided.
        m_table->setEnabled(false);
        m_onglets->setEnabled(false);
        m_validerModification->setVisible(true);
        m_annulerModification->setVisible(true);
        m_ok->setEnabled(false);
        m_annuler->setEnabled(false);
        m_revenir->setEnabled(false);
        break;
    default:
        break;
    }
}
