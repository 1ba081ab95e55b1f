/*
 * Reads a data file into a preview grid and hands its columns, each joined into one string, to the
 * caller. LitFichier parses the file into m_donnees, and the grid makes a row's cells from it when
 * the row is painted, edited or written. The cells refer to the strings of m_donnees, so they have
 * to be removed before it is replaced or destroyed. GetDonnees takes the rows already made from
 * their cells, which hold what the user changed, and the others straight from the file's texts.
 */
#include "gui/spreadsheet/DLOGImportation.h"

#include "core/platform/Message.h"
#include "core/spreadsheet/ImportDonnees.h"
#include "gui/spreadsheet/CelluleLue.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A cell that refers to one text of the file without copying it. The string has to stay in place
// as long as the cell exists, which is why Vide runs before m_donnees changes.
class CelluleApercu : public CCelluleLue {
public:
    explicit CelluleApercu(const std::string& texte) : m_texte(texte) {}

protected:
    const std::string& TexteSource() const override { return m_texte; }

private:
    const std::string& m_texte;
};

// The preview of a file: a row gets its cells when it is first shown or edited; until then its texts are
// read in the columns of the file. A file of a hundred thousand lines is mostly never scrolled to, and
// making its cells cost more than reading it.
class CApercu : public CADTable {
public:
    CApercu(const ApercuImport& donnees, QWidget* parent) : CADTable(parent), m_donnees(donnees) {}

    // No cells, and nbLignes rows without them.
    void Vide(int nbLignes) {
        clearContents();
        // The flags are sized here and not by SetNumberRows, so the count given has to be the
        // number of rows the grid is about to have. A negative count is taken as 0.
        m_faites.assign(static_cast<std::size_t>(std::max(nbLignes, 0)), false);
    }
    bool LigneFaite(int ligne) const {
        // A row outside the flags counts as made. The title row, -1, thus goes directly to the
        // base table, and faitLigne cannot index past the vector.
        return ligne < 0 || ligne >= static_cast<int>(m_faites.size()) || m_faites[static_cast<std::size_t>(ligne)];
    }
    const std::string* TexteFichier(int colonne, int ligne) const {
        if (colonne < 0 || ligne < 0 || colonne >= static_cast<int>(m_donnees.colonnes.size())) return nullptr;
        const auto& textes = m_donnees.colonnes[static_cast<std::size_t>(colonne)];
        // The columns of a file may differ in length: a row past the end of a short one gives
        // null, not an empty string.
        return ligne < static_cast<int>(textes.size()) ? &textes[static_cast<std::size_t>(ligne)] : nullptr;
    }

    std::string GetCellText(int col, int row) const override {
        // Reading a text makes no cells: a row not made yet is answered from the file, and a
        // missing text there reads as empty.
        if (LigneFaite(row) || !IsInside(col, row)) return CADTable::GetCellText(col, row);
        const std::string* texte = TexteFichier(col, row);
        return texte ? *texte : std::string();
    }
    void SetCellText(int col, int row, const std::string& text) override {
        // The row is made before the write. If it stayed unmade, GetCellText and GetDonnees would
        // go on reading the file's text and miss the one written here.
        faitLigne(row);
        CADTable::SetCellText(col, row, text);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The cells have to exist before the base class draws them; only the rows in view are
        // made, however long the file is.
        PourLignesVisibles(*this, [this](int r) { faitLigne(r); });
        CADTable::paintEvent(event);
    }
    bool OnEditStart(int col, int row) override {
        // The editor starts from the cell, so the row is made even if it has not been painted yet.
        faitLigne(row);
        return CADTable::OnEditStart(col, row);
    }

private:
    void faitLigne(int ligne) {
        if (LigneFaite(ligne)) return;
        // Marked before the cells are set, so a call that comes back here while setItem runs
        // returns at once.
        m_faites[static_cast<std::size_t>(ligne)] = true;
        for (int c = 0; c < columnCount(); ++c) {
            const std::string* texte = TexteFichier(c, ligne);
            // An empty or missing text gets no cell, which spares memory in files with gaps, and a
            // cell already there is kept.
            if (texte && !texte->empty() && !item(ligne, c)) setItem(ligne, c, new CelluleApercu(*texte));
        }
    }

    const ApercuImport& m_donnees;
    std::vector<bool> m_faites;
};

} // namespace

CDLOGImportation::CDLOGImportation(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Importation d'un fichier de données"));
    SetHelpContext(kHelpContext);
    resize(620, 480);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QHBoxLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("1010"));
    // The index in this list is compared with kImportTexte and kImportTamblo and passed to
    // LitFichierImport, so the order of the entries has to follow those constants.
    m_type->addItems({QStringLiteral("Fichier texte"), QStringLiteral("Fichier Tamblo")});
    haut->addWidget(m_type);
    auto* choix = new QPushButton(QStringLiteral("Choix du fichier..."), this);
    choix->setObjectName(QStringLiteral("1142"));
    StyleButton(choix, QStringLiteral("Ouverture du dialogue de choix du fichier à importer"));
    haut->addWidget(choix);
    haut->addStretch();
    contenu->addLayout(haut);

    m_reglages = new QWidget(this);
    auto* grille = new QGridLayout(m_reglages);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addWidget(new QLabel(QStringLiteral("Données en :"), m_reglages), 0, 0);
    m_colonnes = new QRadioButton(QStringLiteral("colonnes"), m_reglages);
    m_lignes = new QRadioButton(QStringLiteral("lignes"), m_reglages);
    m_colonnes->setChecked(true);
    grille->addWidget(m_colonnes, 0, 1);
    grille->addWidget(m_lignes, 0, 2);
    m_nbColonnes = new QSpinBox(m_reglages);
    m_nbColonnes->setRange(0, 1'000'000);
    m_nbColonnes->setValue(2);
    m_labelColonnes = new QLabel(QStringLiteral("colonnes"), m_reglages);
    grille->addWidget(m_nbColonnes, 1, 0);
    grille->addWidget(m_labelColonnes, 1, 1);
    m_nbLignes = new QSpinBox(m_reglages);
    m_nbLignes->setRange(0, 100'000'000);
    m_labelLignes = new QLabel(QStringLiteral("lignes"), m_reglages);
    grille->addWidget(m_nbLignes, 1, 2);
    grille->addWidget(m_labelLignes, 1, 3);
    m_nbEntetes = new QSpinBox(m_reglages);
    grille->addWidget(m_nbEntetes, 2, 0);
    grille->addWidget(new QLabel(QStringLiteral("lignes d'en tête"), m_reglages), 2, 1);
    m_titres = new QCheckBox(QStringLiteral("Titre des colonnes sur la première ligne"), m_reglages);
    m_titres->setChecked(true);
    grille->addWidget(m_titres, 3, 0, 1, 4);
    contenu->addWidget(m_reglages);

    auto* groupe = new QGroupBox(QStringLiteral("Aperçu du fichier"), this);
    auto* apercu = new QVBoxLayout(groupe);
    // The preview keeps a reference to m_donnees, not a copy: LitFichier changes that member in
    // place and the grid sees the new file.
    m_apercu = new CApercu(m_donnees, groupe);
    m_apercu->CreateTable(QRect(0, 0, 400, 200), groupe, 1234, 0, false);
    m_apercu->SetNumberCols(0);
    m_apercu->SetNumberRows(0);
    apercu->addWidget(m_apercu);
    contenu->addWidget(groupe, 1);

    AddHelpButton();
    m_valider = AddOkButton();
    m_valider->setEnabled(false);
    AddCancelButton();
    connect(m_type, &QComboBox::currentIndexChanged, this, &CDLOGImportation::OnTypeFichier);
    // One connection is enough for both radio buttons: they share a parent and exclude each other,
    // so choosing "lignes" also toggles "colonnes".
    connect(m_colonnes, &QRadioButton::toggled, this, &CDLOGImportation::OnDonneesEn);
    connect(choix, &QPushButton::clicked, this, &CDLOGImportation::OnChoixFichier);
    // Called once by hand, since the signals do not fire for the initial state: it hides the
    // controls that do not apply.
    OnTypeFichier();
}

CDLOGImportation::~CDLOGImportation() {
    // The preview's cells read m_donnees, which goes before the preview does.
    static_cast<CApercu*>(m_apercu)->Vide(0);
}

void CDLOGImportation::OnTypeFichier() {
    m_reglages->setVisible(m_type->currentIndex() == kImportTexte);
    OnDonneesEn();
}

void CDLOGImportation::OnDonneesEn() {
    const bool texte = m_type->currentIndex() == kImportTexte;
    m_nbColonnes->setVisible(texte && m_colonnes->isChecked());
    m_labelColonnes->setVisible(texte && m_colonnes->isChecked());
    m_nbLignes->setVisible(texte && m_lignes->isChecked());
    m_labelLignes->setVisible(texte && m_lignes->isChecked());
}

void CDLOGImportation::OnChoixFichier() {
    const bool tamblo = m_type->currentIndex() == kImportTamblo;
    const QString chemin = GetOpenFileName(
        this, QStringLiteral("Importer"), tamblo ? QStringLiteral("*.lab") : QStringLiteral("*.txt"),
        tamblo ? QStringLiteral("Fichier Tamblo (*.lab *.LAB)")
               : QStringLiteral("Fichier texte (*.txt *.csv *.TXT *.CSV);;Tous les fichiers (*)"));
    if (chemin.isEmpty()) return;
    LitFichier(chemin.toStdString());
}

bool CDLOGImportation::LitFichier(const std::string& chemin) {
    // Each check that can fail comes before the first change to the grid or m_donnees, so after a
    // refusal the earlier preview can still be accepted.
    if (!ExtensionImportable(chemin)) {
        ShowMessage("Le fichier " + chemin + " n'a pas une extension reconnue (txt, csv, lab ou xls).",
                    MessageKind::error);
        return false;
    }
    std::string import, erreur;
    const int type = m_type->currentIndex();
    if (!LitFichierImport(chemin, type, import, erreur)) {
        ShowMessage(erreur, MessageKind::error);
        return false;
    }
    ApercuImport apercu = LitTexteImport(import, type == kImportTamblo);
    import = std::string();
    // Counted before the move below, which takes the titles out of apercu.
    const int colonnes = static_cast<int>(apercu.titres.size());
    auto* grille = static_cast<CApercu*>(m_apercu);
    // No painting until the data, the flags and the grid's size agree again; a paint in between
    // could make cells from a half-replaced preview.
    grille->setUpdatesEnabled(false);
    // The old cells refer to strings of the old m_donnees, so they go before the assignment that
    // frees those strings.
    grille->Vide(apercu.nbLignes);
    m_donnees = std::move(apercu);
    grille->SetNumberCols(colonnes);
    grille->SetNumberRows(m_donnees.nbLignes);
    for (int i = 0; i < colonnes; ++i)
        grille->SetCellText(i, -1, m_donnees.titres[static_cast<std::size_t>(i)]);
    grille->setUpdatesEnabled(true);
    grille->viewport()->update();
    m_nbColonnes->setValue(colonnes);
    m_nbLignes->setValue(m_donnees.nbLignes);
    m_titres->setChecked(true);
    m_lu = true;
    m_valider->setEnabled(true);
    return true;
}

void CDLOGImportation::accept() {
    // Whatever asks to close with "Valider", a dialog that has read nothing imports nothing.
    if (m_lu) CADDialog::accept();
}

// Walks the grid column by column. Each row gives its text from one of three places: the file when
// the row is not made, the text shown by a CCelluleLue, or the text of an ordinary item. A made
// row without a cell adds nothing but its separator.
void CDLOGImportation::GetDonnees(std::vector<std::string>& titres, std::vector<std::string>& valeurs,
                                  std::vector<std::string>& kinds) const {
    titres.clear();
    valeurs.clear();
    kinds.clear();
    const auto& grille = static_cast<const CApercu&>(*m_apercu);
    for (int i = 0; i < m_apercu->GetNumberCols(); ++i) {
        titres.push_back(m_apercu->GetCellText(i, -1));
        std::string joint;
        // Room for about 8 characters a row, to limit reallocations on long columns; a longer text
        // still fits, since the string grows.
        joint.reserve(static_cast<std::size_t>(m_apercu->GetNumberRows()) * 8);
        for (int k = 0; k < m_apercu->GetNumberRows(); ++k) {
            // Written before each row but the first, even when the row has no text, so that
            // positions are kept: a gap in the middle leaves two separators side by side.
            if (k > 0) joint += '#';
            if (!grille.LigneFaite(k)) {
                // Making the cells of every row just to read them would undo the saving of the
                // preview, so an unmade row is read where it lies.
                if (const std::string* texte = grille.TexteFichier(i, k)) AjouteValeurJointe(joint, *texte);
                continue;
            }
            const QTableWidgetItem* cellule = m_apercu->item(k, i);
            // Texte() gives what the user wrote over the file's text when there is such a text,
            // and the file's otherwise.
            if (const CCelluleLue* lue = CelluleLue(cellule)) {
                AjouteValeurJointe(joint, lue->Texte());
            } else if (cellule) {
                const QByteArray texte = cellule->text().toUtf8();
                AjouteValeurJointe(joint, std::string_view(texte.constData(), static_cast<std::size_t>(texte.size())));
            }
        }
        valeurs.push_back(std::move(joint));
    }
}
