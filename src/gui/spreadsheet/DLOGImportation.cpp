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
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

class CelluleApercu : public CCelluleLue {
public:
    explicit CelluleApercu(const std::string& texte) : m_texte(texte) {}

protected:
    const std::string& TexteSource() const override { return m_texte; }

private:
    const std::string& m_texte;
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
    m_apercu = new CADTable(groupe);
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
    connect(m_colonnes, &QRadioButton::toggled, this, &CDLOGImportation::OnDonneesEn);
    connect(choix, &QPushButton::clicked, this, &CDLOGImportation::OnChoixFichier);
    OnTypeFichier();
}

CDLOGImportation::~CDLOGImportation() {
    // The preview's cells read m_donnees, which goes before the preview does.
    m_apercu->clearContents();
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
    const int colonnes = static_cast<int>(apercu.titres.size());
    m_apercu->setUpdatesEnabled(false);
    m_apercu->clearContents();
    m_donnees = std::move(apercu);
    m_apercu->SetNumberCols(colonnes);
    m_apercu->SetNumberRows(m_donnees.nbLignes);
    for (int i = 0; i < colonnes; ++i)
        m_apercu->SetCellText(i, -1, m_donnees.titres[static_cast<std::size_t>(i)]);
    QAbstractItemModel* modele = m_apercu->model();
    {
        // One notice for the whole preview at the end, not one per cell.
        const QSignalBlocker silence(modele);
        for (int i = 0; i < colonnes; ++i) {
            const auto& colonne = m_donnees.colonnes[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < colonne.size(); ++k)
                if (!colonne[k].empty()) m_apercu->setItem(static_cast<int>(k), i, new CelluleApercu(colonne[k]));
        }
    }
    if (colonnes > 0 && m_donnees.nbLignes > 0)
        emit modele->dataChanged(modele->index(0, 0), modele->index(m_donnees.nbLignes - 1, colonnes - 1));
    m_apercu->setUpdatesEnabled(true);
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

void CDLOGImportation::GetDonnees(std::vector<std::string>& titres, std::vector<std::string>& valeurs,
                                  std::vector<std::string>& kinds) const {
    titres.clear();
    valeurs.clear();
    kinds.clear();
    for (int i = 0; i < m_apercu->GetNumberCols(); ++i) {
        titres.push_back(m_apercu->GetCellText(i, -1));
        std::string joint;
        joint.reserve(static_cast<std::size_t>(m_apercu->GetNumberRows()) * 8);
        for (int k = 0; k < m_apercu->GetNumberRows(); ++k) {
            if (k > 0) joint += '#';
            const QTableWidgetItem* cellule = m_apercu->item(k, i);
            if (const CCelluleLue* lue = CelluleLue(cellule)) {
                joint += lue->Texte();
            } else if (cellule) {
                const QByteArray texte = cellule->text().toUtf8();
                joint.append(texte.constData(), static_cast<std::size_t>(texte.size()));
            }
        }
        valeurs.push_back(std::move(joint));
    }
}
