/*
 * Lets the user enter an amount as a concentration, a number of moles, a volume or a mass, and
 * converts the display when the way of entry changes. SetQuantite loads the amount and keeps a
 * copy of it as opened, AfficherTextes writes it to the fields, and LireControles reads the fields
 * back into m_quantite. Changing the way, confirming and GetQuantite all pass through
 * LireControles, so the amount is up to date before it is shown anew or handed out. For a student,
 * a hidden amount is masked and never read back from the fields.
 */
#include "gui/species/DLOGQuantite.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/species/SelectionListe.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDLOGQuantite::CDLOGQuantite(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Quantité à introduire"));
    // The program's face and edit colours, without the dialog base.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CADDialog::kFaceColour);
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLineEdit, QComboBox { background-color: %1; color: %2; }")
                      .arg(CADDialog::kEditColour.name(), CADDialog::kEditTextColour.name()));

    auto* layout = new QVBoxLayout(this);
    auto* ligne = new QHBoxLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("1542"));
    m_type->addItems({QStringLiteral("Concentration :"), QStringLiteral("Nombre de mole :"), QStringLiteral("Volume :"),
                      QStringLiteral("Masse :")});
    m_valeur = CreerChamp(this, 1543);
    m_unite = CreerLibelle(this, 1544, QStringLiteral("mol/L"));
    m_concentration = CreerChamp(this, 1545);
    m_unite2 = CreerLibelle(this, 1546, QStringLiteral("mol/L"));
    ligne->addWidget(m_type);
    ligne->addWidget(m_valeur);
    ligne->addWidget(m_unite);
    ligne->addWidget(m_concentration);
    ligne->addWidget(m_unite2);
    layout->addLayout(ligne);
    auto* bas = new QHBoxLayout;
    m_cache = new QCheckBox(QStringLiteral("Concentration cachée ?"), this);
    m_cache->setObjectName(QStringLiteral("1197"));
    bas->addWidget(m_cache);
    bas->addStretch(1);
    auto* valider = new QPushButton(QStringLiteral("Valider"), this);
    valider->setObjectName(QStringLiteral("1"));
    valider->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("2"));
    annuler->setAutoDefault(false);
    bas->addWidget(valider);
    bas->addWidget(annuler);
    layout->addLayout(bas);
    // Goes to this class's accept, which can refuse to close; the cancel button below closes
    // without reading the fields.
    connect(valider, &QPushButton::clicked, this, &CDLOGQuantite::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after addItems, because filling an empty combo box moves its index from -1 to 0
    // and would call OnChangeType before any amount is loaded.
    connect(m_type, &QComboBox::currentIndexChanged, this, &CDLOGQuantite::OnChangeType);
    resize(560, 100);
}

void CDLOGQuantite::SetQuantite(int type, double a, double b, int cache, const std::string& nom, double masseMolaire,
                                bool toutCache) {
    m_quantite.Set(type, a, b, cache);
    m_quantite.m_masseMolaire = masseMolaire;
    // Copied once the molar mass is in, so that restoring it in LireControles brings the molar
    // mass back too.
    m_ouverture = m_quantite;
    m_nom = nom;
    setWindowTitle(Q("Quantité de : " + nom + " à introduire"));
    m_cache->setChecked(m_quantite.m_cache > 0);
    AfficherTextes(GetIndexTypeQuantite(m_quantite.m_type), true);
    // Taken from m_indexType, not from the index passed above, since AfficherTextes may settle on
    // another one.
    m_indexOuverture = m_indexType;
    // Only a teacher decides what the class may read.
    const bool eleve = IsModeEleve();
    m_cache->setEnabled(!eleve);
    // Masks the amount for a student when everything is hidden or this amount carries the mark; a
    // teacher always sees it.
    m_valeurCachee = eleve && (toutCache || m_quantite.m_cache > 0);
    if (!m_valeurCachee) return;
    m_valeur->setText(QString::fromUtf8(kTexteCache));
    m_concentration->setText(QString::fromUtf8(kTexteCache));
    for (QWidget* w : {static_cast<QWidget*>(m_type), static_cast<QWidget*>(m_valeur),
                       static_cast<QWidget*>(m_concentration)})
        w->setEnabled(false);
}

// Shows m_quantite in the way asked for. GetTextesQuantite has the last word on the index, and
// m_indexType records the one really displayed, which LireControles needs to interpret the fields.
void CDLOGQuantite::AfficherTextes(int index, bool ouverture) {
    const TextesQuantite t = GetTextesQuantite(m_quantite, index, ouverture);
    m_indexType = t.index;
    // Without the block, the index change would call OnChangeType, which would read the old texts
    // under the new m_indexType.
    const QSignalBlocker bloque(m_type);
    m_type->setCurrentIndex(t.index);
    AfficherNombre(m_valeur, t.nombreValeur, t.valeur);
    AfficherNombre(m_concentration, t.nombreConcentration, t.concentration);
    m_unite->setText(Q(t.unite));
    m_unite2->setText(Q(t.unite2));
    m_concentration->setVisible(t.concentrationVisible);
    m_unite2->setVisible(t.concentrationVisible);
}

bool CDLOGQuantite::LireControles() {
    // The fields hold the mask text here, not numbers, so m_quantite stays as SetQuantite loaded
    // it.
    if (m_valeurCachee) return true;
    // The fields show the amount rounded: confirmed as it opened, the amount stays as it was, digits, way and
    // mark alike; a field still showing the number written in it gives that number whole.
    double v = 0.0;
    const bool valeurIntacte = NombreAffiche(m_valeur, v);
    // The second field counts only for index 2, the volume entry, where a concentration goes with
    // the volume.
    const bool concentrationIntacte = m_indexType != 2 || NombreAffiche(m_concentration, v);
    if (valeurIntacte && concentrationIntacte && m_indexType == m_indexOuverture &&
        m_cache->isChecked() == (m_ouverture.m_cache > 0)) {
        m_quantite = m_ouverture;
        return true;
    }
    // LireTextesQuantite takes text, so an untouched number is formatted again from its stored
    // value, while an edited field passes on what was typed.
    const auto texte = [](const QLineEdit* champ) {
        double x = 0.0;
        return NombreAffiche(champ, x) ? FormatNombreCollection(x) : S(champ->text());
    };
    std::string erreur;
    if (!LireTextesQuantite(m_quantite, m_indexType, texte(m_valeur), texte(m_concentration), m_cache->isChecked(),
                            erreur)) {
        ShowMessage(erreur, MessageKind::warning);
        return false;
    }
    // The mark is the box's: left as it opened, it stays as it was.
    if (m_cache->isChecked() == (m_ouverture.m_cache > 0)) m_quantite.m_cache = m_ouverture.m_cache;
    return true;
}

// The combo box has already moved when this runs, but m_indexType still names the previous way.
// The fields are therefore read in the old way first, then shown in the new one: going from 0 to
// 3, LireControles reads a concentration and AfficherTextes then asks for a mass.
void CDLOGQuantite::OnChangeType(int index) {
    // A text that holds no number keeps the previous way, with its texts.
    if (!LireControles()) {
        // Putting the old index back unblocked would call this slot again and repeat the reading.
        const QSignalBlocker bloque(m_type);
        m_type->setCurrentIndex(m_indexType);
        return;
    }
    AfficherTextes(index, false);
}

// Reads the controls again, so it does not depend on accept having run, and it can show the
// warning itself if a text is not valid.
void CDLOGQuantite::GetQuantite(int& type, double& a, double& b, int& cache) {
    LireControles();
    m_quantite.Get(type, a, b, cache);
}

// On a text that cannot be read the dialog stays open, after the warning, with the entry still in
// place.
void CDLOGQuantite::accept() {
    if (LireControles()) QDialog::accept();
}
