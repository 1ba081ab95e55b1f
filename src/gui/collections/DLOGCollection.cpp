/*
 * Lets the user browse a collection file of simulations, take one as the current simulation, and
 * add, replace or delete rows. OuvrirCollection lists the file into three parallel vectors
 * (category, name, ID) and rebuilds the tree from them; selecting a simulation loads it from the
 * file into m_courant, the working copy that SetSimulation first fills from the caller. Each
 * handler that writes to the file ends by listing it again, so the tree shows what is stored and
 * the selection is dropped. ActualiserBoutons derives the buttons' states from the user mode, the
 * open file and these IDs, and has to be called after any of them changes. CDLOGAjoutCollection
 * only asks for the name and category of a simulation to add.
 */
#include "gui/collections/DLOGCollection.h"

#include "core/collections/CollectionEtudes.h"
#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& texte) {
    return QString::fromStdString(texte);
}

// The numeric ID becomes the object name, by which the button can be found. Auto-default is turned
// off so that Enter in the dialog does not set off one of these file operations.
QPushButton* bouton(QWidget* parent, int id, const char* texte, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(texte), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    CADDialog::StyleButton(b, QString::fromUtf8(tip));
    return b;
}

// Read-only: the text comes from the code alone, and OnAjouter later offers m_champNom's content
// as the name.
QLineEdit* champ(QWidget* parent, int id) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::number(id));
    c->setReadOnly(true);
    return c;
}

bool modeEleve() {
    return GetUserMode() == kModeEleve;
}

} // namespace

// The name and category to pass are those of the stored row that will be lost, not those of the
// simulation replacing it.
std::string QuestionRemplacerSimulation(const std::string& nom, const std::string& categorie) {
    return "La simulation « " + nom + " » (catégorie « " + categorie +
           " ») de la collection sera remplacée par la simulation en cours. Continuer ?";
}

CDLOGCollection::CDLOGCollection(int code, QWidget* parent, const std::string& baseDirectory)
    : CADDialog(kTemplateId, parent), m_code(code), m_etude(GetCollectionEtude(code)),
      m_fichiers(this, code, baseDirectory) {
    // A code without a study still gets a plain CSimulation, so m_courant is never null after
    // construction. The methods that need the study test m_etude themselves.
    m_courant = m_etude ? m_etude->creer() : std::make_unique<CSimulation>();
    setWindowTitle(m_etude ? Q(m_etude->legende) : QStringLiteral("Collection de données"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();

    auto* groupeFichier = new QGroupBox(QStringLiteral("Collection en cours :"), this);
    auto* lFichier = new QGridLayout(groupeFichier);
    m_champChemin = champ(groupeFichier, 1078);
    m_choisir = bouton(groupeFichier, 1079, "Choisir une collection...", "Changer de collection");
    m_nouvelle = bouton(groupeFichier, 1080, "Nouvelle collection...", "Créer une nouvelle collection");
    m_enregistrer = bouton(groupeFichier, 1081, "Enregistrer sous...",
                           "Enregistrer la collection en cours sous un nouveau nom");
    lFichier->addWidget(m_champChemin, 0, 0, 1, 3);
    lFichier->addWidget(m_choisir, 1, 0);
    lFichier->addWidget(m_nouvelle, 1, 1);
    lFichier->addWidget(m_enregistrer, 1, 2);
    contenu->addWidget(groupeFichier);

    auto* groupeArbre = new QGroupBox(QStringLiteral("Simulations proposées dans cette collection :"), this);
    auto* lArbre = new QVBoxLayout(groupeArbre);
    m_arbre = new QTreeWidget(groupeArbre);
    m_arbre->setObjectName(QStringLiteral("1085"));
    m_arbre->setHeaderHidden(true);
    m_arbre->setColumnCount(1);
    m_arbre->setRootIsDecorated(true);
    m_arbre->setItemsExpandable(true);
    m_arbre->setMouseTracking(true); // hot tracking
    m_arbre->setSelectionMode(QAbstractItemView::SingleSelection);
    m_arbre->setMinimumHeight(220);
    lArbre->addWidget(m_arbre);
    m_supprimer = bouton(groupeArbre, 1648, "Supprimer", "Supprimer la simulation choisie dans la liste");
    auto* lSupprimer = new QHBoxLayout;
    lSupprimer->addStretch(1);
    lSupprimer->addWidget(m_supprimer);
    lArbre->addLayout(lSupprimer);
    contenu->addWidget(groupeArbre, 1);

    auto* groupeSimulation = new QGroupBox(QStringLiteral("Simulation en cours"), this);
    auto* lSimulation = new QGridLayout(groupeSimulation);
    m_champNom = champ(groupeSimulation, 1084);
    m_ajouter = bouton(groupeSimulation, 1646, "Ajouter à la collection",
                       "Ajouter la simulation sélectionnée à la collection");
    m_modifier = bouton(groupeSimulation, 1651, "Modifier la collection",
                        "Modifier la simulation sélectionnée dans la collection");
    lSimulation->addWidget(m_champNom, 0, 0, 1, 2);
    lSimulation->addWidget(m_ajouter, 1, 0);
    lSimulation->addWidget(m_modifier, 1, 1);
    contenu->addWidget(groupeSimulation);

    AddHelpButton();
    GetBandLayout()->addStretch(1);
    AddCancelButton();
    m_utiliser = AddOkButton(QStringLiteral("Utiliser la sélection en cours"));
    m_utiliser->setToolTip(
        QStringLiteral("Utiliser la simulation sélectionnée comme simulation courante par la suite"));

    connect(m_choisir, &QPushButton::clicked, this, &CDLOGCollection::OnChoisirCollection);
    connect(m_nouvelle, &QPushButton::clicked, this, &CDLOGCollection::OnNouvelleCollection);
    connect(m_enregistrer, &QPushButton::clicked, this, &CDLOGCollection::OnEnregistrerSous);
    connect(m_ajouter, &QPushButton::clicked, this, &CDLOGCollection::OnAjouter);
    connect(m_modifier, &QPushButton::clicked, this, &CDLOGCollection::OnModifier);
    connect(m_supprimer, &QPushButton::clicked, this, &CDLOGCollection::OnSupprimer);
    connect(m_arbre, &QTreeWidget::itemSelectionChanged, this, &CDLOGCollection::OnSelectionArbre);

    // Nothing remembered: the dialog opens empty, without a message about a file nobody chose.
    const std::string memorise = m_fichiers.CheminMemorise();
    if (!memorise.empty()) OuvrirCollection(memorise);
    // Needed even after the call above, because OuvrirCollection returns before updating the
    // buttons when the file cannot be listed.
    ActualiserBoutons();
    resize(520, 600);
}

// Defined here, where CSimulation is a complete type, as std::unique_ptr requires to destroy
// m_courant.
CDLOGCollection::~CDLOGCollection() = default;

// Called by the owner to bring in its simulation. When the study is unknown or refuses the
// simulation, it returns false and leaves the name field and buttons alone. m_idAppelant remembers
// which row the simulation came from, and is what later allows Modifier; a simulation that is not
// yet defined cannot be added or used to modify a row.
bool CDLOGCollection::SetSimulation(const CSimulation& simulation) {
    if (!m_etude || !m_etude->affecter(*m_courant, simulation)) return false;
    m_idAppelant = simulation.GetIDCollection();
    m_charge = simulation.GetDefini() > 0;
    m_champNom->setText(Q(m_etude->getNom(*m_courant)));
    ActualiserBoutons();
    return true;
}

bool CDLOGCollection::OuvrirCollection(const std::string& chemin) {
    std::vector<std::string> cheminsLignes, noms;
    std::vector<int> ids;
    // The listing goes into local vectors first, so that a failure leaves the collection already
    // shown, its path and its rows untouched. An empty file is not a failure: it gives an empty
    // tree.
    if (ListEtude(m_code, chemin, cheminsLignes, noms, ids) < 0) return false;
    m_chemin = chemin;
    m_cheminsLignes = std::move(cheminsLignes);
    m_noms = std::move(noms);
    m_ids = std::move(ids);

    // Each category is kept once, however many rows use it: rows in Gaz, Acides, Gaz give the two
    // roots Acides and Gaz.
    m_categories.clear();
    for (const std::string& c : m_cheminsLignes)
        if (std::find(m_categories.begin(), m_categories.end(), c) == m_categories.end()) m_categories.push_back(c);
    // char_traits compares bytes as unsigned: capitals first, accented letters after z.
    std::sort(m_categories.begin(), m_categories.end());

    {
        // Clearing the tree while an item is selected could otherwise run OnSelectionArbre, and
        // load a simulation, halfway through the rebuild.
        const QSignalBlocker bloque(m_arbre);
        m_arbre->clear();
        for (const std::string& categorie : m_categories) {
            auto* racine = new QTreeWidgetItem(m_arbre, QStringList(Q(categorie)));
            // Rows stay in the file's order within their category; only the categories are sorted.
            for (std::size_t i = 0; i < m_noms.size(); ++i) {
                if (m_cheminsLignes[i] != categorie) continue;
                auto* item = new QTreeWidgetItem(racine, QStringList(Q(m_noms[i])));
                // The ID travels with the item, so a selection is resolved without comparing
                // names. Category items carry none and are recognised by having no parent.
                item->setData(0, Qt::UserRole, m_ids[i]);
            }
        }
    }
    m_champChemin->setText(Q(m_chemin));
    // IDs belong to one file's listing: the same number in another file can be a different
    // simulation. As the tree's signals were blocked, the selection has to be reset here by hand.
    m_idCharge = -1;
    m_idSelection = -1;
    ActualiserBoutons();
    return true;
}

// A student can choose a collection and load from it, but every button that writes is disabled.
// Supprimer needs a selected simulation, Ajouter an open file and a loaded simulation, and
// Modifier also needs the caller's row to be present in the listing.
void CDLOGCollection::ActualiserBoutons() {
    const bool prof = !modeEleve();
    const bool fichier = !m_chemin.empty();
    m_supprimer->setEnabled(prof && m_idSelection >= 0);
    m_ajouter->setEnabled(prof && fichier && m_charge);
    m_modifier->setEnabled(prof && fichier && m_charge && ligneDe(m_idAppelant) >= 0);
    m_nouvelle->setEnabled(prof);
    m_enregistrer->setEnabled(prof && fichier);
}

// Gives the index shared by m_ids, m_noms and m_cheminsLignes, or -1 when the ID is not listed.
// With IDs 4, 9 and 12, 9 gives 1 and 5 gives -1.
int CDLOGCollection::ligneDe(int id) const {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

// For a row that was listed but is no longer in the file. Listing again clears the selection and
// replaces the row vectors, so callers return at once and use no earlier index or reference into
// them.
void CDLOGCollection::rowAbsente() {
    ShowMessage(kMessageSimulationAbsente, MessageKind::warning);
    OuvrirCollection(m_chemin);
}

void CDLOGCollection::OnSelectionArbre() {
    // A category item selects nothing, whatever its text: names are not unique, IDs are.
    const QList<QTreeWidgetItem*> choisis = m_arbre->selectedItems();
    const QTreeWidgetItem* item = choisis.isEmpty() ? nullptr : choisis.front();
    m_idSelection = item && item->parent() ? item->data(0, Qt::UserRole).toInt() : -1;
    // The buttons are updated before loading, so that a row which cannot be loaded can still be
    // deleted. ChargerSelection updates them again when it succeeds.
    ActualiserBoutons();
    ChargerSelection();
}

// Replaces the content of m_courant with the selected row. Nothing in m_courant changes until the
// row has been read and its ID checked, so an early return keeps the previous simulation. A
// category, whose selection ID is -1, loads nothing.
void CDLOGCollection::ChargerSelection() {
    const int ligne = ligneDe(m_idSelection);
    if (m_idSelection < 0 || ligne < 0 || !m_etude) return;
    LectureEtude lecture = LectureEtude::absente;
    std::unique_ptr<CSimulation> lue = LoadEtude(m_code, m_chemin, m_idSelection, &lecture);
    // A row the study refused (its reader has said why) leaves the caller's study as it was.
    if (lecture == LectureEtude::refusee) return;
    // Coming back with nothing, or with another ID than the one asked for, means that the file has
    // changed since it was listed.
    if (!lue || lue->GetIDCollection() != m_idSelection) {
        rowAbsente();
        return;
    }
    m_idCharge = m_idSelection;
    m_champNom->setText(Q(m_noms[static_cast<std::size_t>(ligne)]));
    // The document finds its simulations by their own id and memory index: those stay the caller's.
    const int idDocument = m_courant->GetID();
    const int indexMemoire = m_courant->GetIndexMemoire();
    m_etude->affecter(*m_courant, *lue);
    m_courant->SetID(idDocument);
    m_courant->SetIndexMemoire(indexMemoire);
    // A simulation read from the collection can itself be added, even when the caller's was not
    // defined.
    m_charge = true;
    ActualiserBoutons();
}

void CDLOGCollection::OnAjouter() {
    if (!m_etude) return;
    CDLOGAjoutCollection ajout(this);
    // A copy, because the simulation's own category may be offered in the list without belonging
    // to the file yet.
    std::vector<std::string> categories = m_categories;
    const std::string& propre = m_courant->GetChemin();
    std::string proposee;
    // A category the file lacks is added to the choices and proposed; otherwise the first in
    // sorted order is proposed. With Acides and Gaz in the file, a simulation from Sels is offered
    // three categories with Sels chosen, while one from Gaz starts on Acides. The list cannot be
    // empty in the second case, since the category was found in it.
    if (std::find(categories.begin(), categories.end(), propre) == categories.end()) {
        categories.push_back(propre);
        proposee = propre;
    } else {
        proposee = categories.front();
    }
    ajout.SetDonnees(categories, m_champNom->text().toStdString(), proposee);
    if (ExecDialog(ajout) != QDialog::Accepted) return;
    // The name and category are written to m_courant before AddEtude, which stores it as it
    // stands. Cancelling returns above, before any of this.
    m_etude->setNom(*m_courant, ajout.GetNom());
    m_courant->SetChemin(ajout.GetCategorie());
    m_champNom->setText(Q(ajout.GetNom()));
    AddEtude(m_code, m_chemin, *m_courant);
    OuvrirCollection(m_chemin);
}

void CDLOGCollection::OnModifier() {
    if (!m_etude) return;
    // The row to replace is the one m_courant says it comes from, not the one selected in the
    // tree.
    const int id = m_courant->GetIDCollection();
    const int ligne = ligneDe(id);
    if (ligne < 0) {
        rowAbsente();
        return;
    }
    // Another file may hold an unrelated row under the same ID: ask before replacing what differs.
    const std::string& nom = m_noms[static_cast<std::size_t>(ligne)];
    const std::string& categorie = m_cheminsLignes[static_cast<std::size_t>(ligne)];
    // No question is asked when both name and category match the stored row. If that row is «
    // Dosage » in Acides and the current simulation is « Dosage » in Gaz, the user has to agree
    // first, and any answer but yes leaves the file alone.
    if ((nom != m_etude->getNom(*m_courant) || categorie != m_courant->GetChemin()) &&
        ShowMessage(QuestionRemplacerSimulation(nom, categorie), MessageKind::questionWarning) != MessageAnswer::yes)
        return;
    // On failure the file is listed again into local vectors to learn whether the row has
    // vanished. Only a readable listing without the ID proves it; a negative result from ListEtude
    // says nothing about the row.
    if (!ModifyEtude(m_code, m_chemin, id, *m_courant)) {
        std::vector<std::string> c, n;
        std::vector<int> ids;
        if (ListEtude(m_code, m_chemin, c, n, ids) >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            rowAbsente();
            return;
        }
    }
    OuvrirCollection(m_chemin);
}

void CDLOGCollection::OnSupprimer() {
    // A selected category has no ID, so it cannot be deleted as a group.
    if (m_idSelection < 0) return;
    if (ShowMessage(kQuestionSupprimerSimulation, MessageKind::questionWarning) != MessageAnswer::yes) return;
    // Same check as in OnModifier. m_idSelection has to stay as it is until then, since
    // OuvrirCollection sets it to -1.
    if (!DeleteEtude(m_code, m_chemin, m_idSelection)) {
        std::vector<std::string> c, n;
        std::vector<int> ids;
        if (ListEtude(m_code, m_chemin, c, n, ids) >= 0 &&
            std::find(ids.begin(), ids.end(), m_idSelection) == ids.end()) {
            rowAbsente();
            return;
        }
    }
    OuvrirCollection(m_chemin);
}

void CDLOGCollection::OnChoisirCollection() {
    // OuvrirCollection's result is passed back to m_fichiers: false means the file could not be
    // listed and that the previous collection is still the one shown.
    m_fichiers.Choisir([this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

void CDLOGCollection::OnNouvelleCollection() {
    m_fichiers.Nouvelle([this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

void CDLOGCollection::OnEnregistrerSous() {
    // The current path is handed over along with the callback, which switches the dialog to the
    // path it receives.
    m_fichiers.EnregistrerSous(m_chemin, [this](const std::string& chemin) { return OuvrirCollection(chemin); });
}

// This is a plain QDialog, so the colours of the other dialogs are set here by hand. It stores
// nothing: the caller fills it with SetDonnees, runs it, and reads GetNom and GetCategorie if it
// was accepted.
CDLOGAjoutCollection::CDLOGAjoutCollection(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Ajout d'une simulation à une collection"));
    QPalette couleurs = palette();
    couleurs.setColor(QPalette::Window, CADDialog::kFaceColour);
    couleurs.setColor(QPalette::Base, CADDialog::kEditColour);
    couleurs.setColor(QPalette::Text, CADDialog::kEditTextColour);
    setPalette(couleurs);
    setAutoFillBackground(true);

    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Simulation :"), this), 0, 0);
    m_nom = new QLineEdit(this);
    m_nom->setObjectName(QStringLiteral("1084"));
    l->addWidget(m_nom, 0, 1, 1, 3);
    auto* libelle = new QLabel(
        QStringLiteral("Ajouter à la collection en cours la simulation ci-dessus dans la catégorie suivante :"), this);
    libelle->setWordWrap(true);
    l->addWidget(libelle, 1, 0, 1, 4);
    m_categorie = new QComboBox(this);
    m_categorie->setObjectName(QStringLiteral("1088"));
    // Editable, so that a category which does not exist yet can be typed in.
    m_categorie->setEditable(true);
    m_categorie->setInsertPolicy(QComboBox::InsertAlphabetically);
    l->addWidget(m_categorie, 2, 0, 1, 4);

    auto* aide = new QPushButton(QStringLiteral("Aide"), this);
    aide->setObjectName(QStringLiteral("1086"));
    aide->setAutoDefault(false);
    auto* ajouter = new QPushButton(QStringLiteral("Ajouter"), this);
    ajouter->setObjectName(QStringLiteral("1"));
    ajouter->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("2"));
    annuler->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(aide);
    boutons->addStretch(1);
    boutons->addWidget(ajouter);
    boutons->addWidget(annuler);
    l->addLayout(boutons, 3, 0, 1, 4);
    connect(ajouter, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, [] { ShowHelp(CDLOGCollection::kHelpContext); });
    resize(420, 160);
}

void CDLOGAjoutCollection::SetDonnees(const std::vector<std::string>& categories, const std::string& nom,
                                      const std::string& categorie) {
    m_categorie->clear();
    for (const std::string& c : categories)
        m_categorie->addItem(Q(c));
    // Sorting comes before the search below, because it moves the items and would make an index
    // found earlier point to another category.
    m_categorie->model()->sort(0);
    m_nom->setText(Q(nom));
    const QString texte = Q(categorie);
    for (int i = 0; i < m_categorie->count(); ++i) {
        // A prefix is enough and case is ignored, so the first match in sorted order wins: asking
        // for « gaz » selects « Gaz parfaits » if no earlier item begins that way.
        if (m_categorie->itemText(i).startsWith(texte, Qt::CaseInsensitive)) {
            m_categorie->setCurrentIndex(i);
            return;
        }
    }
    // Without a match the text is placed in the edit field, and GetCategorie returns it although
    // it is not in the list.
    m_categorie->setEditText(texte);
}

std::string CDLOGAjoutCollection::GetNom() const {
    return m_nom->text().toStdString();
}

// Reads the edit field, so it gives what was typed as well as what was picked, without trimming or
// checking it.
std::string CDLOGAjoutCollection::GetCategorie() const {
    return m_categorie->currentText().toStdString();
}
