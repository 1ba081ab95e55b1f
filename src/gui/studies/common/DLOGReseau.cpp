/*
 * Edits a family of curves, either by varying one parameter over an interval or by giving the
 * parameters row by row in a grid. SetDonneesReseau copies the family, saves it and loads the
 * controls through OnRevenir; the choice then decides which controls show. On accept or GetReseau,
 * LitControles reads the fields into members and ConstruitReseau turns them into the family. One
 * signed number, m_choix, steers this: 0 for none, 1 to n for a shown parameter, n + 1 for the
 * grid, negative for a hidden parameter.
 */
#include "gui/studies/common/DLOGReseau.h"

#include "core/platform/Message.h"
#include "core/simulation/LegendeReseau.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/NombreAffiche.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ChargeControles clamps to this same limit, so the counts it writes fit the range of the spin
// boxes.
constexpr int kMaxSaisie = 1000000;

// The three real fields are written with this text, and LitControles compares against it to
// recognise an untouched field; another format in either place would break that test.
QString texteReel(double v) {
    return QString::fromStdString(FormatNombre(v, 1, 9));
}

QSpinBox* champEntier(int id, QWidget* parent) {
    auto* champ = new QSpinBox(parent);
    champ->setObjectName(QString::number(id));
    champ->setRange(0, kMaxSaisie);
    champ->setMinimumWidth(80);
    return champ;
}

QLineEdit* champReel(int id, QWidget* parent) {
    auto* champ = new QLineEdit(parent);
    champ->setObjectName(QString::number(id));
    champ->setMaximumWidth(120);
    return champ;
}

} // namespace

// Marks the hidden names: A and B, both hidden, with the single mark "m" become "A (m)" and "B
// (cachée)". A name without a flag counts as shown, and surplus flags are ignored.
std::vector<std::string> NomsParametresCaches(const std::vector<std::string>& noms, const std::vector<bool>& caches,
                                              const std::vector<std::string>& marques) {
    std::vector<std::string> montres = noms;
    for (std::size_t k = 0; k < montres.size() && k < caches.size(); ++k)
        if (caches[k]) montres[k] += " (" + (k < marques.size() ? marques[k] : std::string("cachée")) + ")";
    return montres;
}

CDLOGReseau::CDLOGReseau(int templateId, const QString& titre, int helpContext, bool onglets, Ouverture ouverture,
                         int notification, QWidget* parent)
    : CADDialog(templateId, parent), m_ouverture(ouverture) {
    setWindowTitle(titre);
    SetHelpContext(helpContext);
    QVBoxLayout* content = CreateLayoutWithBand();

    QWidget* pageFrame = this;
    // The constructor makes the tabs in this case alone, so the tests of m_onglets in the other
    // methods tell the two layouts apart.
    if (onglets) {
        m_onglets = new QTabWidget(this);
        m_onglets->setObjectName(QString::number(kIdOnglets));
        m_pageGrandeur = new QWidget(m_onglets);
        pageFrame = new QWidget(m_onglets);
        m_onglets->addTab(m_pageGrandeur, QStringLiteral("Grandeur étudiée"));
        m_onglets->addTab(pageFrame, QStringLiteral("Paramètre(s) variable(s)"));
        content->addWidget(m_onglets, 1);
    }
    // With tabs the title is already on the tab, so the box goes without.
    m_groupe = new QGroupBox(onglets ? QString() : QStringLiteral("Paramètre(s) variable(s)"), pageFrame);
    m_groupe->setObjectName(QString::number(kIdGroupe));
    if (onglets) {
        auto* lPage = new QVBoxLayout(pageFrame);
        lPage->addWidget(m_groupe);
    } else {
        content->addWidget(m_groupe, 1);
    }

    auto* l = new QGridLayout(m_groupe);
    m_comboChoix = new QComboBox(m_groupe);
    m_comboChoix->setObjectName(QString::number(kIdChoix));
    m_comboChoix->setMinimumWidth(240);
    l->addWidget(m_comboChoix, 0, 0, 1, 4, Qt::AlignLeft);
    m_libelleDebut = new QLabel(QStringLiteral("variable de :"), m_groupe);
    m_editDebut = champReel(kIdDebut, m_groupe);
    m_libelleFin = new QLabel(QStringLiteral("à : "), m_groupe);
    m_libelleFin->setObjectName(QStringLiteral("1148"));
    m_editFin = champReel(kIdFin, m_groupe);
    l->addWidget(m_libelleDebut, 1, 0);
    l->addWidget(m_editDebut, 1, 1);
    l->addWidget(m_libelleFin, 1, 2);
    l->addWidget(m_editFin, 1, 3);
    m_radioNombre = new QRadioButton(QStringLiteral("Nombre de courbes"), m_groupe);
    m_radioNombre->setObjectName(QString::number(kIdModeNombre));
    m_editNombre = champEntier(kIdNombre, m_groupe);
    m_radioPas = new QRadioButton(QStringLiteral("Par pas de :"), m_groupe);
    m_radioPas->setObjectName(QString::number(kIdModePas));
    m_editPas = champReel(kIdPas, m_groupe);
    l->addWidget(m_radioNombre, 2, 0);
    l->addWidget(m_editNombre, 2, 1);
    l->addWidget(m_radioPas, 2, 2);
    l->addWidget(m_editPas, 2, 3);
    m_editLignes = champEntier(kIdLignes, m_groupe);
    m_libelleLignes = new QLabel(QStringLiteral("courbes"), m_groupe);
    m_libelleLignes->setObjectName(QStringLiteral("3059"));
    m_boutonCompleter = new QPushButton(QStringLiteral("Compléter"), m_groupe);
    m_boutonCompleter->setObjectName(QString::number(kIdCompleter));
    StyleButton(m_boutonCompleter, QStringLiteral("Recopier la première ligne dans tout le tableau"));
    // Keeps Enter in a field from pressing this button and filling the table.
    m_boutonCompleter->setAutoDefault(false);
    auto* lignes = new QHBoxLayout;
    lignes->addWidget(m_editLignes);
    lignes->addWidget(m_libelleLignes);
    lignes->addStretch(1);
    lignes->addWidget(m_boutonCompleter);
    l->addLayout(lignes, 3, 0, 1, 4);
    m_libelleCache = new QLabel(m_groupe);
    m_libelleCache->setObjectName(QStringLiteral("libelleCache"));
    m_libelleCache->setWordWrap(true);
    // OnChoix shows this label when the choice is negative.
    m_libelleCache->hide();
    l->addWidget(m_libelleCache, 5, 0, 1, 4);

    m_grille = new CTableVariables;
    m_grille->CreateTable(QRect(0, 0, 50, 50), m_groupe, kIdGrille, notification, false);
    // The number of rows is set by m_editLignes through OnLignes; a grid growing by itself would
    // disagree with that field.
    m_grille->m_growRows = false;
    m_grille->m_rowsToAdd = 3;
    m_grille->SetNumberCols(0);
    m_grille->SetNumberRows(0);
    m_grille->setMinimumSize(420, 160);
    l->addWidget(m_grille, 4, 0, 1, 4);
    l->setRowStretch(4, 1);

    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGReseau::OnRevenir);
    connect(m_boutonCompleter, &QPushButton::clicked, this, &CDLOGReseau::OnCompleter);
    // This signal also fires when code moves the list, hence the blockers in remplirListe and
    // ChargeControles.
    connect(m_comboChoix, &QComboBox::currentIndexChanged, this, [this] { OnChoix(); });
    connect(m_comboChoix, &QComboBox::activated, this, [this](int index) {
        const int choix = choixListe(index);
        if (choix >= 1 && choix <= static_cast<int>(m_noms.size())) ParametreChoisi(choix);
    });
    // One click toggles both radio buttons, so OnModeIntervalle runs twice; it derives everything
    // from the current state, so the repetition changes nothing.
    connect(m_radioNombre, &QRadioButton::toggled, this, [this] { OnModeIntervalle(); });
    connect(m_radioPas, &QRadioButton::toggled, this, [this] { OnModeIntervalle(); });
    connect(m_editLignes, &QSpinBox::valueChanged, this, &CDLOGReseau::OnLignes);
    // Connected after the pages were added, because the first addTab changes the current index and
    // would call OnOnglet during construction.
    if (m_onglets) connect(m_onglets, &QTabWidget::currentChanged, this, &CDLOGReseau::OnOnglet);
}

// A maximum of zero or less switches the limit off, as accept tests it only when positive.
void CDLOGReseau::SetMaxCourbes(int maximum, const std::string& message) {
    m_maxCourbes = maximum;
    m_messageMax = message;
}

// noms lists all the parameters, hidden ones included, whereas SetDonneesReseau receives the shown
// ones. varie is an index in this full list and is kept only when it designates a hidden
// parameter; otherwise m_varieCache is -1.
void CDLOGReseau::SetParametresCaches(const std::vector<std::string>& noms, const std::vector<bool>& caches,
                                      int varie) {
    m_nomsComplets = noms;
    m_caches = caches;
    // Missing flags count as shown, and the size then matches the names, which remplirListe needs
    // to index both with the same k.
    m_caches.resize(noms.size(), false);
    m_varieCache = varie >= 0 && varie < static_cast<int>(noms.size()) && m_caches[static_cast<std::size_t>(varie)]
                       ? varie
                       : -1;
    // Before the first SetDonneesReseau there is no list to rebuild, and that call will fill it.
    // Afterwards the dialog is reloaded from the saved family, which drops changes made since.
    if (m_entrees.empty()) return;
    remplirListe();
    OnRevenir();
}

int CDLOGReseau::indexListe(int choix) const {
    const auto it = std::find(m_entrees.begin(), m_entrees.end(), choix);
    return it == m_entrees.end() ? 0 : static_cast<int>(it - m_entrees.begin());
}

// An index outside the list, such as the -1 of an empty combo box, gives choice 0.
int CDLOGReseau::choixListe(int index) const {
    return index >= 0 && index < static_cast<int>(m_entrees.size()) ? m_entrees[static_cast<std::size_t>(index)] : 0;
}

QWidget* CDLOGReseau::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDLOGReseau::SetDonneesReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                                   const std::vector<double>& valeurs) {
    m_noms = noms;
    m_valeurs = valeurs;
    m_reseau = reseau;
    m_reseau.SetValeurs(valeurs);
    const int n = static_cast<int>(valeurs.size());
    // A state of zero or less, such as the -1 ConstruitReseau sets for no parameter, makes row 0
    // start from the study's current values. TableEtEtat replaces the table by that single row and
    // sets the state to 1; the other opening keeps existing rows and overwrites row 0 alone.
    if (m_reseau.GetEtat() <= 0) {
        // Only the dialog's copy is prepared: "Annuler" leaves the study's family untouched.
        if (m_ouverture == Ouverture::TableEtEtat) {
            m_reseau.SetEtat(1);
            m_reseau.SetTableau(matrice(1, n));
        } else if (m_reseau.GetTableau().GetNbLignes() == 0) {
            m_reseau.SetTableau(matrice(1, n));
        }
        for (int i = 0; i < n; ++i)
            m_reseau.SetValeurTableau(0, i, valeurs[static_cast<std::size_t>(i)]);
    }
    // Saved after the preparation above, so that "Revenir" brings back the prepared first row as
    // well.
    m_sauve = m_reseau;
    m_tableau = m_reseau.GetTableau();

    InitialiseGrandeur();
    // The list must be filled before OnRevenir, which looks its choice up in m_entrees.
    remplirListe();
    if (m_choix < 0) m_choix = 0;
    m_lignesActives = false;
    OnRevenir();
    if (m_onglets) {
        // Without the blocker, moving to the first tab would call OnOnglet while the dialog is
        // still loading.
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    m_lignesActives = true;
}

// m_entrees holds the choice behind each line of the list. With A, B and C where B is hidden,
// m_noms is {A, C} and the entries are 0, 1, -2, 2, 3: none, A, hidden B, C, then the grid.
void CDLOGReseau::remplirListe() {
    // Clearing and refilling would otherwise call OnChoix while the list and m_entrees disagree.
    const QSignalBlocker bloque(m_comboChoix);
    m_comboChoix->clear();
    m_entrees.clear();
    const auto ajouter = [this](const std::string& nom, int choix) {
        m_comboChoix->addItem(QString::fromStdString(nom));
        m_entrees.push_back(choix);
    };
    ajouter("???", 0);
    const int shown = static_cast<int>(m_noms.size());
    int montre = 0;
    // A hidden parameter keeps its place and its name, and cannot be picked.
    for (std::size_t k = 0; k < m_nomsComplets.size(); ++k) {
        if (!m_caches[k]) {
            if (montre < shown) ajouter(m_noms[static_cast<std::size_t>(montre)], montre + 1);
            ++montre;
            continue;
        }
        ajouter(m_nomsComplets[k], -static_cast<int>(k) - 1);
        // An entry is greyed through the item model, which is a QStandardItemModel by default.
        // With another model the line could still be picked, and accept would refuse it.
        auto* modele = qobject_cast<QStandardItemModel*>(m_comboChoix->model());
        if (QStandardItem* item = modele ? modele->item(m_comboChoix->count() - 1) : nullptr) {
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setToolTip(QString::fromUtf8(kTexteParametreCache));
        }
    }
    // When no hidden parameters were declared, the loop above does nothing and this one lists all
    // the names.
    for (; montre < shown; ++montre)
        ajouter(m_noms[static_cast<std::size_t>(montre)], montre + 1);
    ajouter(kParametresAvances, shown + 1);
}

void CDLOGReseau::OnRevenir() {
    m_reseau = m_sauve;
    ChargeGrandeur();
    const int n = static_cast<int>(m_noms.size());
    const int id = m_reseau.GetIdParametre();
    if (m_reseau.GetMode() == CDataReseau::kModeTableau) {
        m_choix = n + 1;
    } else if (id < 0 || id >= n) {
        m_choix = m_varieCache >= 0 ? -m_varieCache - 1 : 0;
    } else {
        m_choix = id + 1;
        m_debut = m_reseau.GetDebut();
        m_nombre = m_reseau.GetNbCourbes();
        // A single curve has no interval, so its end is its start. The step is recomputed from the
        // count: 0 to 10 in 5 curves gives 10 / 4 = 2.5, and the test on m_nombre avoids dividing
        // by zero.
        m_fin = m_nombre == 1 ? m_debut : m_reseau.GetFin();
        m_pas = m_nombre > 1 ? (m_fin - m_debut) / (m_nombre - 1) : 0.0;
        m_modeIntervalle = m_reseau.GetMode() == CDataReseau::kModeNombre ? 0 : 1;
    }
    // The rows edit shows the grid's rows, so that "Paramètres avancés" computes the rows it shows.
    const matrice& tableau = m_reseau.GetTableau();
    m_lignes = tableau.GetNbLignes();
    // OnLignes ignores changes while this flag is false. The former value is restored rather than
    // true, since SetDonneesReseau calls here with the flag off and turns it on itself.
    const bool actives = m_lignesActives;
    m_lignesActives = false;
    ChargeControles();

    m_grille->SetNumberCols(n);
    m_grille->SetNumberRows(tableau.GetNbLignes());
    const QFontMetrics mesure(m_grille->horizontalHeader()->font());
    for (int i = 0; i < n; ++i) {
        const std::string& nom = m_noms[static_cast<std::size_t>(i)];
        m_grille->SetCellText(i, -1, nom);
        // A parameter's name ("n(N2O4)initial") is shown whole above its column.
        const int largeur = mesure.horizontalAdvance(QString::fromStdString(nom)) + 16;
        if (m_grille->columnWidth(i) < largeur) m_grille->SetColWidth(i, largeur);
    }
    // The dialog widens to show every parameter's column, within reason: the five of one intensity-potential
    // system would otherwise sit behind a scroll bar.
    int largeurGrille = m_grille->verticalHeader()->sizeHint().width() + 2 * m_grille->frameWidth() + 24;
    for (int i = 0; i < n; ++i)
        largeurGrille += m_grille->columnWidth(i);
    // 420 is the minimum the constructor set; a sum of 1200 stops at 960 and the grid scrolls.
    m_grille->setMinimumWidth(std::clamp(largeurGrille, 420, 960));
    for (int j = 0; j < tableau.GetNbLignes(); ++j)
        for (int i = 0; i < n; ++i)
            // Every digit a number needs to read back the same: a concentration of 0.0125 stays 0.0125.
            m_grille->SetCellText(i, j, FormatNombre(m_reseau.GetValeurTableau(j, i), 1, 9));
    m_grille->RedrawAll();
    m_lignesActives = actives;
    // Comes last because it needs the choice and the fields loaded. With the first tab in front it
    // waits for OnOnglet, which calls it when the second is opened.
    if (!m_onglets || m_onglets->currentIndex() == 1) OnChoix();
}

void CDLOGReseau::ChargeControles() {
    // The handlers must stay quiet here: OnChoix begins with LitControles, which would read
    // half-written controls back over the members being shown.
    const QSignalBlocker b1(m_comboChoix), b2(m_radioNombre), b3(m_radioPas), b4(m_editLignes);
    m_comboChoix->setCurrentIndex(indexListe(m_choix));
    m_editDebut->setText(texteReel(m_debut));
    m_editFin->setText(texteReel(m_fin));
    m_editPas->setText(texteReel(m_pas));
    m_editNombre->setValue(std::clamp(m_nombre, 0, kMaxSaisie));
    m_radioNombre->setChecked(m_modeIntervalle == 0);
    m_radioPas->setChecked(m_modeIntervalle == 1);
    m_editLignes->setValue(std::clamp(m_lignes, 0, kMaxSaisie));
}

// With messages false, an unreadable field leaves its member unchanged and the result is true.
// With messages true, an unreadable field that the choice uses goes to LireChampNombre, whose
// answer counts.
bool CDLOGReseau::LitControles(bool messages) {
    m_choix = choixListe(m_comboChoix->currentIndex());
    m_nombre = m_editNombre->value();
    m_modeIntervalle = m_radioPas->isChecked() ? 1 : 0;
    m_lignes = m_editLignes->value();
    const int n = static_cast<int>(m_noms.size());
    const bool intervalle = m_choix > 0 && m_choix < n + 1;
    // A field left as shown keeps every digit of its value; a field the choice does not use is not checked.
    const auto lit = [&](QLineEdit* champ, double& valeur, const QString& libelle, bool utilise) {
        if (champ->text() == texteReel(valeur)) return true;
        double lu = 0.0;
        if (LireNombreChamp(champ, lu)) {
            valeur = lu;
            return true;
        }
        if (!messages || !utilise) return true;
        // The tab holding the field comes forward first, so that the message concerns a field in
        // view.
        if (m_onglets) m_onglets->setCurrentIndex(1);
        return LireChampNombre(champ, libelle, valeur);
    };
    // The chain stops at the first failure, so the later fields are then left unread.
    return lit(m_editDebut, m_debut, QStringLiteral("début de l'intervalle"), intervalle) &&
           lit(m_editFin, m_fin, QStringLiteral("fin de l'intervalle"), intervalle) &&
           lit(m_editPas, m_pas, QStringLiteral("pas"), intervalle && m_modeIntervalle == 1);
}

void CDLOGReseau::OnChoix() {
    // Takes the new choice and keeps what was typed in the fields about to be hidden, without
    // messages, so that an unfinished number does not hinder a change of choice.
    LitControles(false);
    const int n = static_cast<int>(m_noms.size());
    const bool tableau = m_choix == n + 1;
    const bool intervalle = m_choix > 0 && !tableau;
    for (QWidget* w : std::initializer_list<QWidget*>{m_libelleDebut, m_editDebut, m_libelleFin, m_editFin,
                                                      m_radioNombre, m_radioPas, m_editNombre, m_editPas})
        w->setVisible(intervalle);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editLignes, m_libelleLignes, m_boutonCompleter, m_grille})
        w->setVisible(tableau);
    m_libelleCache->setText(QString::fromUtf8(kTexteParametreCache));
    m_libelleCache->setVisible(m_choix < 0);
    // Must follow the loops above, which show both the count and the step; this hides the one not
    // in use.
    if (intervalle) OnModeIntervalle();
}

// Writes the fields alone; m_debut and m_fin follow at the next LitControles, which sees that the
// texts differ from them.
void CDLOGReseau::SetPlage(double debut, double fin) {
    m_editDebut->setText(texteReel(debut));
    m_editFin->setText(texteReel(fin));
}

void CDLOGReseau::OnModeIntervalle() {
    m_modeIntervalle = m_radioPas->isChecked() ? 1 : 0;
    const int n = static_cast<int>(m_noms.size());
    const bool intervalle = m_choix > 0 && m_choix != n + 1;
    m_editNombre->setVisible(intervalle && m_modeIntervalle == 0);
    m_editPas->setVisible(intervalle && m_modeIntervalle == 1);
}

void CDLOGReseau::OnLignes(int lignes) {
    if (!m_lignesActives) return;
    m_lignes = lignes;
    m_grille->SetNumberRows(lignes);
}

void CDLOGReseau::OnCompleter() {
    m_grille->FillEmptyCells();
}

void CDLOGReseau::OnOnglet(int onglet) {
    AfficheGrandeur(onglet == 0);
    if (onglet == 1) OnChoix();
}

matrice CDLOGReseau::LitGrille() const {
    matrice tableau(m_grille->rowCount(), m_grille->columnCount());
    // The grid takes the column first and the matrix the row first, hence the crossed indices
    // below.
    for (int j = 0; j < m_grille->rowCount(); ++j)
        for (int i = 0; i < m_grille->columnCount(); ++i)
            tableau.GetElement(j, i) = m_grille->GetCellValue(i, j);
    return tableau;
}

void CDLOGReseau::ConstruitReseau() {
    EcritGrandeur();
    // No messages here: accept has already checked the fields, and a direct GetReseau falls back
    // on the last good value of an unreadable one.
    LitControles(false);
    const int n = static_cast<int>(m_noms.size());
    if (m_choix < 0) {
        // A hidden parameter varies nothing: the family stays as it was.
        return;
    }
    if (m_choix == 0) {
        m_reseau.SetParametreNombre("aucun", -1, 0.0, 0.0, 1);
        m_reseau.SetEtat(-1);
    } else if (m_choix >= n + 1) {
        m_tableau = LitGrille();
        m_reseau.SetParametreTableau(NomColonnesReseau(m_noms), m_tableau);
        m_reseau.SetEtat(1);
    } else {
        // Choices start at 1 and indices at 0, so choice 2 is index 1 among the shown names, not
        // in the full list.
        const int i = m_choix - 1;
        const std::string& nom = m_noms[static_cast<std::size_t>(i)];
        if (m_modeIntervalle == 0)
            m_reseau.SetParametreNombre(nom, i, m_debut, m_fin, m_nombre);
        else
            m_reseau.SetParametrePas(nom, i, m_debut, m_fin, m_pas);
        m_reseau.SetEtat(1);
    }
}

// More than a getter: each call rebuilds the family from the controls, so it follows the screen
// even before "Valider". The reference is to the dialog's own member and lasts no longer than the
// dialog.
const CDataReseau& CDLOGReseau::GetReseau() {
    ConstruitReseau();
    return m_reseau;
}

void CDLOGReseau::accept() {
    if (!LitControles(true) || !VerifieGrandeur()) return;
    // Refused before the build, since ConstruitReseau returns without changing the parameter for a
    // hidden choice and the dialog would close as if it had been accepted.
    if (m_choix < 0) {
        if (m_onglets) m_onglets->setCurrentIndex(1);
        ShowMessage(kMessageParametreCache, MessageKind::warning);
        return;
    }
    ConstruitReseau();
    // The limit is compared with the built family, because m_nombre is not the number of curves
    // when the step or the grid is used. A refused family stays in m_reseau until the next build.
    if (m_maxCourbes > 0 && m_reseau.GetEtat() > 0 && m_reseau.GetNbCourbes() > m_maxCourbes) {
        if (m_onglets) m_onglets->setCurrentIndex(1);
        ShowMessage(m_messageMax, MessageKind::warning);
        return;
    }
    CADDialog::accept();
}

// This variant has no tabs, so the group box fills the dialog, and its opening mode keeps an
// existing table when the family has no positive state.
CDLOGReseauCinRedox::CDLOGReseauCinRedox(QWidget* parent)
    : CDLOGReseau(kTemplateId, QStringLiteral("Réseau de courbes pour l'étude d'une cinétique rédox"), kHelpContext,
                  false, Ouverture::Table, 4, parent) {}
