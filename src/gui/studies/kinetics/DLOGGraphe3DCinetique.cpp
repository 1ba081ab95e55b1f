/*
 * Lets the user describe a surface made of curves against time, one per value of a second
 * parameter. The base class holds the controls and logic shared by the kinetics and mechanism
 * dialogs, which add their labels, title and, for a mechanism, the species. Each SetDonnees
 * prepares its own texts and lists, then calls setDonnees, which saves the request in m_sauve,
 * fills the parameter list and loads the controls through OnRevenir. accept checks the entries,
 * and GetReseau3D writes them into m_reseau. m_entrees runs parallel to the items of m_parametre
 * and says what each one stands for, so the two must be rebuilt together.
 */
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"

#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The number becomes the object name, by which Champ finds the field again.
QLineEdit* champ(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    return e;
}

// Spaces alone count as empty.
bool vide(const QLineEdit* e) {
    return e->text().trimmed().isEmpty();
}

} // namespace

CDLOGGraphe3DCinetiqueBase::CDLOGGraphe3DCinetiqueBase(bool mecanisme, int templateId, const QString& titreDialogue,
                                                       int helpContext, QWidget* parent)
    : CADDialog(templateId, parent), m_mecanisme(mecanisme) {
    setWindowTitle(titreDialogue);
    SetHelpContext(helpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_groupe = new QGroupBox(QStringLiteral("Tracer la courbe simulée : "), this);
    m_groupe->setObjectName(QStringLiteral("1898"));
    auto* g = new QGridLayout(m_groupe);
    m_radios = new QButtonGroup(this);
    // The button's id in the group is its position i, the same number as m_choix, while these are
    // object names. The lists differ so that 1903 names the personal function in both dialogs:
    // position 5 for kinetics, 4 for a mechanism.
    const int ids[] = {1899, 1900, 1901, 1902, 1904, 1903};
    const int idsMecanisme[] = {1899, 1900, 1901, 1902, 1903};
    const int n = mecanisme ? 5 : 6;
    for (int i = 0; i < n; ++i) {
        auto* r = new QRadioButton(m_groupe);
        r->setObjectName(QString::number(mecanisme ? idsMecanisme[i] : ids[i]));
        m_radios->addButton(r, i);
        g->addWidget(r, i, 0, 1, 3);
    }
    m_fonction = champ(m_groupe, 1905);
    m_aide = new QLabel(m_groupe);
    m_aide->setObjectName(QStringLiteral("1906"));
    m_aide->setWordWrap(true);
    // The function and its help text take the two rows after the radios: 6 and 7 for kinetics, 5
    // and 6 for a mechanism.
    g->addWidget(m_fonction, n, 0, 1, 3);
    g->addWidget(m_aide, n + 1, 0, 1, 3);
    contenu->addWidget(m_groupe);

    auto* axes = new QGroupBox(QStringLiteral("Paramètres"), this);
    auto* a = new QGridLayout(axes);
    a->addWidget(new QLabel(QStringLiteral("Premier paramètre (x) :"), axes), 0, 0);
    auto* premier = new QComboBox(axes);
    premier->setObjectName(QStringLiteral("1018"));
    premier->addItem(QStringLiteral("temps"));
    // Time is the only first parameter, so the box merely displays it.
    premier->setEnabled(false);
    a->addWidget(premier, 0, 1, 1, 3);
    a->addWidget(new QLabel(QStringLiteral("Second paramètre (y) :"), axes), 1, 0);
    m_parametre = new QComboBox(axes);
    m_parametre->setObjectName(QStringLiteral("3048"));
    a->addWidget(m_parametre, 1, 1, 1, 3);
    m_variable = new QLabel(QStringLiteral("variable de :"), axes);
    m_debut = champ(axes, 3049);
    m_a = new QLabel(QStringLiteral("à : "), axes);
    m_a->setObjectName(QStringLiteral("1148"));
    m_fin = champ(axes, 3050);
    a->addWidget(m_variable, 2, 0);
    a->addWidget(m_debut, 2, 1);
    a->addWidget(m_a, 2, 2);
    a->addWidget(m_fin, 2, 3);
    m_parNombre = new QRadioButton(QStringLiteral("Nombre de courbes"), axes);
    m_parNombre->setObjectName(QStringLiteral("3053"));
    m_nombre = champ(axes, 3055);
    m_parPas = new QRadioButton(QStringLiteral("Par pas de :"), axes);
    m_parPas->setObjectName(QStringLiteral("3054"));
    m_pas = champ(axes, 3051);
    a->addWidget(m_parNombre, 3, 0);
    a->addWidget(m_nombre, 3, 1);
    a->addWidget(m_parPas, 3, 2);
    a->addWidget(m_pas, 3, 3);
    m_libelleCache = new QLabel(QString::fromUtf8(kTexteParametreCache), axes);
    m_libelleCache->setObjectName(QStringLiteral("libelleCache"));
    m_libelleCache->setWordWrap(true);
    m_libelleCache->hide();
    a->addWidget(m_libelleCache, 4, 0, 1, 4);
    contenu->addWidget(axes);

    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QStringLiteral("3032"));
    StyleButton(revenir, QString::fromUtf8(kTipRevenir));
    // Keeps Enter from triggering Revenir, which would discard the entries.
    revenir->setAutoDefault(false);
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    m_valider = AddOkButton();

    // The connections come after the controls exist, since the handlers reach m_valider, the last
    // one created.
    connect(revenir, &QPushButton::clicked, this, &CDLOGGraphe3DCinetiqueBase::OnRevenir);
    // idClicked answers user clicks only, so the setChecked call in SetChoix does not come back
    // here.
    connect(m_radios, &QButtonGroup::idClicked, this, [this](int i) { SetChoix(i); });
    connect(m_parametre, &QComboBox::currentIndexChanged, this, [this] { actualiserVisibilite(); });
    for (QRadioButton* r : {m_parNombre, m_parPas})
        connect(r, &QRadioButton::toggled, this, [this] { actualiserVisibilite(); });
    // The personal function is not watched: its text is judged in VerifierDonnees, when the user
    // validates.
    for (QLineEdit* e : {m_debut, m_fin, m_nombre, m_pas})
        connect(e, &QLineEdit::textChanged, this, [this] { ActualiserValider(); });
    resize(520, 480);
}

// Returns null when no line edit bears that number.
QLineEdit* CDLOGGraphe3DCinetiqueBase::Champ(int id) const {
    return findChild<QLineEdit*>(QString::number(id));
}

// May be called before or after setDonnees. Called after, it rebuilds the list and reloads the
// saved request, so entries typed meanwhile are lost.
void CDLOGGraphe3DCinetiqueBase::SetParametresCaches(const std::vector<std::string>& noms,
                                                     const std::vector<bool>& caches, int varie) {
    m_nomsComplets = noms;
    m_caches = caches;
    // One flag per name, as remplirListe indexes both with the same k; names without a flag count
    // as visible.
    m_caches.resize(noms.size(), false);
    // Kept only when varie designates a hidden parameter; a visible or out-of-range one gives -1.
    m_varieCache = varie >= 0 && varie < static_cast<int>(noms.size()) && m_caches[static_cast<std::size_t>(varie)]
                       ? varie
                       : -1;
    // No entries yet means setDonnees has not run; it will fill the list with these names itself.
    if (m_entrees.empty()) return;
    remplirListe();
    OnRevenir();
}

void CDLOGGraphe3DCinetiqueBase::setDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                                            const std::vector<double>& valeurs) {
    m_noms = noms;
    m_sauve = reseau;
    m_sauve.SetListeValeurs(valeurs);
    // The list must exist before OnRevenir, which looks up the saved parameter in m_entrees.
    remplirListe();
    OnRevenir();
}

void CDLOGGraphe3DCinetiqueBase::remplirListe() {
    // Clearing and adding items moves the current index; without the blocker, actualiserVisibilite
    // would run on a half-built list.
    const QSignalBlocker bloque(m_parametre);
    m_parametre->clear();
    m_entrees.clear();
    const auto ajouter = [this](const std::string& nom, int entree) {
        m_parametre->addItem(QString::fromStdString(nom));
        m_entrees.push_back(entree);
    };
    ajouter("???", -1);
    const int shown = static_cast<int>(m_noms.size());
    int montre = 0;
    // A hidden parameter keeps its place and its name, and cannot be picked.
    for (std::size_t k = 0; k < m_nomsComplets.size(); ++k) {
        if (!m_caches[k]) {
            // montre counts the visible names met so far, which is the index into m_noms; the test
            // guards against a complete list with more visible names than m_noms.
            if (montre < shown) ajouter(m_noms[static_cast<std::size_t>(montre)], montre);
            ++montre;
            continue;
        }
        ajouter(m_nomsComplets[k], -static_cast<int>(k) - 2);
        auto* modele = qobject_cast<QStandardItemModel*>(m_parametre->model());
        if (QStandardItem* item = modele ? modele->item(m_parametre->count() - 1) : nullptr) {
            // The user cannot pick the item, but setCurrentIndex still can: OnRevenir uses this to
            // show a hidden parameter that varies.
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setToolTip(QString::fromUtf8(kTexteParametreCache));
        }
    }
    // Adds the names the loop above did not reach, hence all of them when no complete list was
    // given.
    for (; montre < shown; ++montre)
        ajouter(m_noms[static_cast<std::size_t>(montre)], montre);
}

int CDLOGGraphe3DCinetiqueBase::parametreChoisi() const {
    const int index = m_parametre->currentIndex();
    return index >= 0 && index < static_cast<int>(m_entrees.size()) ? std::max(m_entrees[std::size_t(index)], -1) : -1;
}

bool CDLOGGraphe3DCinetiqueBase::cacheChoisi() const {
    const int index = m_parametre->currentIndex();
    return index >= 0 && index < static_cast<int>(m_entrees.size()) && m_entrees[std::size_t(index)] <= -2;
}

// Reloads the controls from m_sauve, both on first display and for the Revenir button. The
// parameter, bounds and mode are set before SetChoix, whose refresh then sees the final state.
void CDLOGGraphe3DCinetiqueBase::OnRevenir() {
    m_reseau = m_sauve;
    const int code = m_reseau.GetCode3();
    int choix = 0;
    const int personnelle = m_mecanisme ? 4 : 5;
    // Other codes fall back to choice 0. Position 4 of the kinetics dialog, whose radio is hidden,
    // is never chosen here.
    if (code == 1500) choix = 1;
    else if (code == 1300) choix = 2;
    else if (code == 1100) choix = 3;
    else if (code == 1700) choix = personnelle;
    m_fonction->setText(choix == personnelle ? QString::fromStdString(m_reseau.GetFonction()) : QString());
    chargerEspece();
    std::string nom;
    int id = -1, nombre = 1;
    double debut = 0.0, fin = 0.0, pas = 0.0;
    m_reseau.GetParametreY(nom, id, debut, fin, pas);
    nombre = std::max(1, m_reseau.GetNbValeursY());
    const int entree = id >= 0 && id < static_cast<int>(m_noms.size()) ? id : m_varieCache >= 0 ? -m_varieCache - 2 : -1;
    const auto place = std::find(m_entrees.begin(), m_entrees.end(), entree);
    m_parametre->setCurrentIndex(place == m_entrees.end() ? 0 : static_cast<int>(place - m_entrees.begin()));
    AfficherNombre(m_debut, debut, FormatNombreFixe3(debut));
    // A single curve has no range, so the end repeats the start.
    AfficherNombre(m_fin, nombre > 1 ? fin : debut, FormatNombreFixe3(nombre > 1 ? fin : debut));
    m_nombre->setText(QString::number(nombre));
    // The step is worked out again from the bounds and the count in both modes: 5 curves from 0 to
    // 10 give 10 / 4 = 2.5. One curve gives 0, which avoids dividing by zero.
    const double increment = nombre > 1 ? (fin - debut) / (nombre - 1) : 0.0;
    AfficherNombre(m_pas, increment, nombre > 1 ? FormatNombreFixe3(increment) : "0");
    (m_reseau.GetModeY() == 1 ? m_parNombre : m_parPas)->setChecked(true);
    // This refresh is needed even if nothing seems to change: setCurrentIndex emits no signal when
    // the index stays the same, as can happen after the blocked refill.
    SetChoix(choix);
}

void CDLOGGraphe3DCinetiqueBase::SetChoix(int choix) {
    m_choix = choix;
    if (QAbstractButton* b = m_radios->button(choix)) b->setChecked(true);
    actualiserVisibilite();
}

// Recomputes everything from m_choix, the list and the mode radios, so it can be called at any
// time and in any order.
void CDLOGGraphe3DCinetiqueBase::actualiserVisibilite() {
    const bool personnelle = m_choix == (m_mecanisme ? 4 : 5);
    m_fonction->setVisible(personnelle);
    m_aide->setVisible(personnelle);
    // Only the mechanism dialog creates the 1907 note; it is found by name because the base has no
    // member for it.
    if (m_mecanisme)
        if (QWidget* note = m_groupe->findChild<QWidget*>(QStringLiteral("1907"))) note->setVisible(personnelle);
    const bool choisi = parametreChoisi() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_a, m_debut, m_fin, m_parNombre, m_parPas})
        w->setVisible(choisi);
    m_libelleCache->setVisible(cacheChoisi());
    if (!m_mecanisme) m_variable->setVisible(choisi);
    // Count and step exclude each other: only the field of the checked mode shows.
    m_nombre->setVisible(choisi && m_parNombre->isChecked());
    m_pas->setVisible(choisi && !m_parNombre->isChecked());
    ActualiserValider();
}

// Checks only that the fields in use are filled, not that they hold sensible numbers; that waits
// for VerifierDonnees. The tooltip explains a button disabled for want of a usable parameter.
void CDLOGGraphe3DCinetiqueBase::ActualiserValider() {
    const bool choisi = parametreChoisi() >= 0;
    const QLineEdit* compte = m_parNombre->isChecked() ? m_nombre : m_pas;
    m_valider->setEnabled(choisi && !vide(m_debut) && !vide(m_fin) && !vide(compte));
    m_valider->setToolTip(choisi          ? QString::fromUtf8(kTipFermer)
                          : cacheChoisi() ? QString::fromUtf8(kMessageParametreCache)
                                          : QStringLiteral("Seconde abscisse non précisée"));
}

// Shows every complaint about the bounds and the count or step, and looks at the function only
// once these are right and the personal choice is selected.
bool CDLOGGraphe3DCinetiqueBase::VerifierDonnees() {
    const std::vector<std::string> messages =
        VerifierSurface(m_debut->text().toStdString(), m_fin->text().toStdString(), m_parNombre->isChecked(),
                        m_nombre->text().toStdString(), m_pas->text().toStdString());
    for (const std::string& m : messages)
        ShowMessage(m, MessageKind::warning);
    if (!messages.empty()) return false;
    if (m_choix != (m_mecanisme ? 4 : 5)) return true;
    const std::string refus = RefusFonctionCinetique(m_mecanisme, m_fonction->text().toStdString(), nbEspeces());
    if (refus.empty()) return true;
    ShowMessage(refus, MessageKind::error);
    m_fonction->setFocus();
    return false;
}

void CDLOGGraphe3DCinetiqueBase::accept() {
    // Tested first because a hidden choice also disables the button, and the next test would then
    // refuse without a word.
    if (cacheChoisi()) {
        ShowMessage(kMessageParametreCache, MessageKind::warning);
        return;
    }
    // The button state is checked again, as accept can be reached without clicking it.
    if (!m_valider->isEnabled() || !VerifierDonnees()) return;
    CADDialog::accept();
}

// Not a plain getter: each call copies the current controls into m_reseau. m_sauve keeps the
// request as it was received, so OnRevenir still returns to it.
const CDataReseau3D& CDLOGGraphe3DCinetiqueBase::GetReseau3D() {
    m_reseau.SetGrandeur(titre(), 0, code2(), TransformationSurface(m_mecanisme, m_choix),
                         m_fonction->text().toStdString());
    m_reseau.SetParametreXNombre("temps", 27, 0.0, 0.0, 1);
    const int id = parametreChoisi();
    double debut = 0.0, fin = 0.0, pas = 0.0;
    LireNombreChamp(m_debut, debut);
    LireNombreChamp(m_fin, fin);
    const std::string nom = id >= 0 ? m_noms[static_cast<std::size_t>(id)] : std::string();
    if (m_parNombre->isChecked()) {
        double n = 0.0;
        LireNombreChamp(m_nombre, n);
        // A fractional count is rounded down: 5.8 gives 5 curves.
        m_reseau.SetParametreYNombre(nom, id, debut, fin, static_cast<int>(std::floor(n)));
    } else {
        LireNombreChamp(m_pas, pas);
        m_reseau.SetParametreYPas(nom, id, debut, fin, pas);
    }
    // The state is 1 with a usable parameter and -1 without one.
    m_reseau.SetEtat(id >= 0 ? 1 : -1);
    return m_reseau;
}

CDLOGGraphe3DCinetique::CDLOGGraphe3DCinetique(QWidget* parent)
    : CDLOGGraphe3DCinetiqueBase(false, kTemplateId,
                                 QStringLiteral("Création d'un graphe en 3D pour l'étude d'une cinétique"),
                                 kHelpContext, parent) {
    m_aide->setText(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez G la fonction étudiée."));
    // G(t + delta t) against G(t) is no surface over time.
    m_radios->button(4)->hide();
}

void CDLOGGraphe3DCinetique::SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                                        const std::vector<double>& valeurs, const std::string& symbole) {
    // Kept for titre, which composes the title from the symbol when GetReseau3D asks for it.
    m_symbole = symbole;
    m_groupe->setTitle(QString::fromStdString(GroupeReseauCinetique(symbole)));
    const std::vector<std::string> textes = LibellesReseauCinetique(symbole);
    for (int i = 0; i < 6; ++i)
        m_radios->button(i)->setText(QString::fromStdString(textes[static_cast<std::size_t>(i)]));
    setDonnees(reseau, noms, valeurs);
}

std::string CDLOGGraphe3DCinetique::titre() const {
    return TitreSurfaceCinetique(m_choix, m_symbole, m_fonction->text().toStdString());
}

CDLOGGraphe3DMecanisme::CDLOGGraphe3DMecanisme(QWidget* parent)
    : CDLOGGraphe3DCinetiqueBase(true, kTemplateId,
                                 QStringLiteral("Création d'une surface 3D pour l'étude d'un mécanisme"),
                                 kHelpContext, parent) {
    // In the order of the button ids, 0 to 4.
    const char* textes[] = {"C en fonction de t", "ln (C) en fonction de t", "1/C en fonction de t",
                            "dC/dt en fonction de t", "fonction personnelle en fonction de t"};
    for (int i = 0; i < 5; ++i)
        m_radios->button(i)->setText(QString::fromUtf8(textes[i]));
    m_aide->setText(QStringLiteral("Editez ici la fonction que vous souhaitez."));
    // The cast holds because the base constructor gave this group a QGridLayout.
    auto* g = static_cast<QGridLayout*>(m_groupe->layout());
    auto* note = new QLabel(m_groupe);
    note->setObjectName(QStringLiteral("1907"));
    note->setWordWrap(true);
    // Rows 0 to 6 are already taken by the base: five radios, the function and its help text.
    g->addWidget(note, 8, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Espèce à représenter :"), m_groupe), 9, 0);
    m_especes = new QComboBox(m_groupe);
    m_especes->setObjectName(QStringLiteral("1010"));
    g->addWidget(m_especes, 9, 1, 1, 2);
}

void CDLOGGraphe3DMecanisme::SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& noms,
                                        const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    // The names and the combo box are filled in the same order, so the current index serves both
    // in titre. This must precede setDonnees, whose OnRevenir selects a species through
    // chargerEspece.
    m_nomsEspeces = especes;
    m_especes->clear();
    for (const std::string& e : especes)
        m_especes->addItem(QString::fromStdString(e));
    if (auto* note = m_groupe->findChild<QLabel*>(QStringLiteral("1907")))
        note->setText(QString::fromStdString(NoteEspecesMecanisme(especes)));
    setDonnees(reseau, noms, valeurs);
}

void CDLOGGraphe3DMecanisme::chargerEspece() {
    const int n = m_reseau.GetCode2();
    // An index outside the list selects the last species: with three species, 7 gives 2. An empty
    // list gives -1, meaning no selection.
    m_especes->setCurrentIndex(n >= 0 && n < m_especes->count() ? n : m_especes->count() - 1);
}

// The counterpart of chargerEspece: the position selected here is the one it reads back through
// GetCode2.
int CDLOGGraphe3DMecanisme::code2() const {
    return m_especes->currentIndex();
}

std::string CDLOGGraphe3DMecanisme::titre() const {
    return TitreSurfaceMecanisme(m_choix, m_nomsEspeces, m_especes->currentIndex(), m_fonction->text().toStdString());
}
