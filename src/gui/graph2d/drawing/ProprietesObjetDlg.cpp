/*
 * Edits the drawing properties of one object through a dialog whose groups depend on the kind it
 * is opened for. Values travel in a ProprietesObjet: Load reads them from an object into m_valeurs
 * and Afficher puts them in the controls, then Valeurs reads the controls back and Store writes
 * the result to an object. Load must first be called with premier true, as this takes the copy
 * that Revenir goes back to. The controls of groups that a kind does not have stay null, so both
 * Afficher and Valeurs test for them.
 */
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"

#include "core/drawing/DrawText.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/LinePicker.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// kTemplates, kAides and kTitres are all indexed by the numeric value of SorteProprietes. Entry n
// of each belongs to the same kind, so a new kind needs an entry in all three, at the same
// position.
constexpr int kTemplates[] = {437, 438, 439, 440};
constexpr int kAides[] = {1010, 1020, 1030, 1040};
constexpr const char* kTitres[] = {"Caractéristiques de la forme affichée", "Caractéristiques de la ligne affichée",
                                   "Caractéristiques de la flèche affichée", "Caractéristiques de la zone de texte"};
constexpr const char* kTailles[] = {"8", "9", "10", "11", "12", "14", "16", "18",
                                    "20", "22", "24", "26", "28", "36", "48", "72"};

// The picker belongs to its Qt parent, so the caller never deletes it. With pages at 0, as for the
// text colour, the effects caption is emptied as well as the page count set to zero.
CColourPicker* MakePicker(int id, int pages, QWidget* parent) {
    auto* picker = new CColourPicker(parent);
    picker->SetControlId(id);
    picker->m_nEffectsPages = pages;
    if (pages == 0)
        picker->m_strEffectsText.clear();
    return picker;
}

} // namespace

// Creates only the groups the kind needs: a shape gets fill and line, a text adds its own group
// above these two, an arrow gets line and arrow heads, and a plain line has the line group alone.
CDLOGProprietesObjet::CDLOGProprietesObjet(SorteProprietes sorte, QWidget* parent)
    : CADDialog(kTemplates[static_cast<int>(sorte)], parent), m_sorte(sorte) {
    const int index = static_cast<int>(sorte);
    SetHelpContext(kAides[index]);
    setWindowTitle(QString::fromUtf8(kTitres[index]));
    QVBoxLayout* layout = CreateLayoutWithBand();
    // Outside these two kinds m_remplissage and m_transparence are not created, and Valeurs then
    // returns the fill values as they were loaded.
    const bool remplie = sorte == SorteProprietes::forme || sorte == SorteProprietes::texte;

    if (sorte == SorteProprietes::texte) {
        auto* groupe = new QGroupBox(QStringLiteral("Texte"), this);
        auto* grille = new QGridLayout(groupe);
        m_texte = new QLineEdit(groupe);
        m_alignement = new QComboBox(groupe);
        // The position of an item is the value stored in hAlign: 0 for Gauche, 1 for Centré, 2 for
        // Droite. Reordering the items would change the meaning of existing objects.
        m_alignement->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droite")});
        m_bordure = new QComboBox(groupe);
        // As with the alignment, the index is stored directly, in borderKind, so "Aucun" has to
        // remain at 3.
        m_bordure->addItems({QStringLiteral("Rectangle"), QStringLiteral("Rectangle arrondi"),
                             QStringLiteral("Ellipse"), QStringLiteral("Aucun")});
        m_police = new QFontComboBox(groupe);
        m_taille = new QComboBox(groupe);
        // kTailles only offers suggestions. Any other size can be typed, which is why Valeurs
        // reads the text of the box and not its index.
        m_taille->setEditable(true);
        for (const char* taille : kTailles)
            m_taille->addItem(QString::fromLatin1(taille));
        m_couleurTexte = MakePicker(1298, 0, groupe);
        grille->addWidget(m_texte, 0, 0, 1, 4);
        grille->addWidget(new QLabel(QStringLiteral("Alignement :"), groupe), 1, 0);
        grille->addWidget(m_alignement, 1, 1);
        grille->addWidget(new QLabel(QStringLiteral("Bordure :"), groupe), 1, 2);
        grille->addWidget(m_bordure, 1, 3);
        grille->addWidget(new QLabel(QStringLiteral("Police :"), groupe), 2, 0);
        grille->addWidget(m_police, 2, 1, 1, 3);
        grille->addWidget(new QLabel(QStringLiteral("Taille :"), groupe), 3, 0);
        grille->addWidget(m_taille, 3, 1);
        grille->addWidget(new QLabel(QStringLiteral("Couleur :"), groupe), 3, 2);
        grille->addWidget(m_couleurTexte, 3, 3);
        layout->addWidget(groupe);
    }
    if (remplie) {
        auto* groupe = new QGroupBox(QStringLiteral("Remplissage"), this);
        auto* grille = new QGridLayout(groupe);
        m_remplissage = MakePicker(1000, 7, groupe);
        m_transparence = new QScrollBar(Qt::Horizontal, groupe);
        // The value is the transparency itself, 0 at the "opaque" end and 100 at the other. The
        // scroll bar clamps what it is given, so a loaded 120 would be shown, and returned, as
        // 100.
        m_transparence->setRange(0, 100);
        m_transparence->setPageStep(10);
        grille->addWidget(new QLabel(QStringLiteral("Couleur :"), groupe), 0, 0);
        grille->addWidget(m_remplissage, 0, 1, 1, 3);
        grille->addWidget(new QLabel(QStringLiteral("opaque"), groupe), 1, 0);
        grille->addWidget(m_transparence, 1, 1, 1, 2);
        grille->addWidget(new QLabel(QStringLiteral("transparent"), groupe), 1, 3);
        layout->addWidget(groupe);
    }
    auto* trait = new QGroupBox(QStringLiteral("Trait"), this);
    auto* grille = new QGridLayout(trait);
    m_trait = MakePicker(1001, 1, trait);
    m_style = new CLinePicker(trait);
    m_style->SetControlId(1017);
    m_style->SetNbItems(5);
    m_epaisseur = new CChampEntier(0, 100, trait);
    grille->addWidget(new QLabel(QStringLiteral("Couleur :"), trait), 0, 0);
    grille->addWidget(m_trait, 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Style :"), trait), 1, 0);
    grille->addWidget(m_style, 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Épaisseur :"), trait), 2, 0);
    grille->addWidget(m_epaisseur, 2, 1);
    layout->addWidget(trait);
    if (sorte == SorteProprietes::fleche) {
        auto* groupe = new QGroupBox(QStringLiteral("Flèches"), this);
        auto* fleches = new QGridLayout(groupe);
        m_flecheDebut = new CArrowPicker(groupe);
        m_flecheDebut->SetControlId(1010);
        m_flecheFin = new CArrowPicker(groupe);
        m_flecheFin->SetControlId(1011);
        m_tailleDebut = new CChampEntier(0, 100, groupe);
        m_tailleFin = new CChampEntier(0, 100, groupe);
        fleches->addWidget(new QLabel(QStringLiteral("Style début :"), groupe), 0, 0);
        fleches->addWidget(m_flecheDebut, 0, 1);
        fleches->addWidget(m_tailleDebut, 0, 2);
        fleches->addWidget(new QLabel(QStringLiteral("Style fin :"), groupe), 1, 0);
        fleches->addWidget(m_flecheFin, 1, 1);
        fleches->addWidget(m_tailleFin, 1, 2);
        layout->addWidget(groupe);
    }

    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QString::number(kRevenirId));
    StyleButton(revenir, QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    connect(revenir, &QPushButton::clicked, this, &CDLOGProprietesObjet::Revenir);
    AddOkButton();
    AddCancelButton();
    // Has to come after every control is built, since Afficher uses the line controls without a
    // null test. It gives the controls defined values even before Load.
    Afficher(m_valeurs);
}

CDLOGProprietesObjet::~CDLOGProprietesObjet() = default;

// Pass premier as true when the dialog receives its object, and false to refresh the controls
// while keeping the copy already taken.
void CDLOGProprietesObjet::Load(const CDrawObj& object, bool premier) {
    if (premier)
        m_clone = object.Clone();
    // Starts from fresh defaults so that nothing from an earlier load survives in a field
    // ChargerProprietes may leave alone.
    m_valeurs = ProprietesObjet();
    ChargerProprietes(object, m_valeurs);
    Afficher(m_valeurs);
}

// Restores the controls only; the edited object changes at the next Store. Before a first Load
// there is no copy and nothing happens. The false matters: with true, Load would replace m_clone
// while its object parameter still refers to it.
void CDLOGProprietesObjet::Revenir() {
    if (m_clone)
        Load(*m_clone, false);
}

// Values assigned straight to public picker fields, such as m_fill or m_nValue, trigger no
// repaint, hence the update() calls.
void CDLOGProprietesObjet::Afficher(const ProprietesObjet& p) {
    if (m_remplissage) {
        m_remplissage->m_fill = p.remplissage;
        m_remplissage->SetColour(p.couleurRemplissage);
        m_remplissage->m_bTransparent = p.remplissageTransparent;
        m_remplissage->update();
        // Blocks valueChanged until the end of this block, so filling in the dialog is not
        // mistaken for a move by the user.
        const QSignalBlocker blocker(m_transparence);
        m_transparence->setValue(p.transparency);
    }
    m_trait->m_fill = p.trait;
    m_trait->SetColour(p.couleurTrait);
    m_trait->m_bTransparent = p.traitTransparent;
    m_trait->update();
    m_style->m_nValue = p.dashStyle;
    m_style->update();
    m_epaisseur->setValue(LimiterOctet(p.lineWidth));
    // The four arrow controls are created together, so testing one covers them all.
    if (m_flecheDebut) {
        m_flecheDebut->m_nValue = p.flecheDebut;
        m_flecheFin->m_nValue = p.flecheFin;
        m_tailleDebut->setValue(LimiterOctet(p.tailleDebut));
        m_tailleFin->setValue(LimiterOctet(p.tailleFin));
        m_flecheDebut->update();
        m_flecheFin->update();
    }
    if (m_texte) {
        m_texte->setText(QString::fromStdString(p.texte));
        m_alignement->setCurrentIndex(p.hAlign);
        m_bordure->setCurrentIndex(p.borderKind);
        // With no face name the box stays on the font it already shows.
        if (!p.fontFace.empty())
            m_police->setCurrentFont(QFont(QString::fromStdString(p.fontFace)));
        const int entree = m_taille->findText(QString::number(p.fontSize), Qt::MatchStartsWith);
        if (entree >= 0)
            m_taille->setCurrentIndex(entree);
        else
            m_taille->setEditText(QString::number(p.fontSize));
        m_couleurTexte->SetColour(p.couleurTexte);
    }
}

// Works on a copy of m_valeurs, so fields without a control in this kind of dialog come back as
// loaded, and m_valeurs itself is untouched.
ProprietesObjet CDLOGProprietesObjet::Valeurs() const {
    ProprietesObjet p = m_valeurs;
    if (m_remplissage) {
        p.remplissage = m_remplissage->m_fill;
        p.couleurRemplissage = m_remplissage->GetColour();
        p.remplissageTransparent = m_remplissage->m_bTransparent;
        p.transparency = m_transparence->value();
    }
    p.trait = m_trait->m_fill;
    // kAutomatic is a marker of the picker, not a colour to draw with, so it becomes black here
    // and for the text below. The fill colour is passed on unconverted.
    p.couleurTrait = m_trait->GetColour() == CColourPicker::kAutomatic ? RGB(0, 0, 0) : m_trait->GetColour();
    p.traitTransparent = m_trait->m_bTransparent;
    p.dashStyle = m_style->m_nValue;
    p.lineWidth = m_epaisseur->value();
    if (m_flecheDebut) {
        p.flecheDebut = m_flecheDebut->m_nValue;
        p.flecheFin = m_flecheFin->m_nValue;
        p.tailleDebut = m_tailleDebut->value();
        p.tailleFin = m_tailleFin->value();
    }
    if (m_texte) {
        p.texte = m_texte->text().toStdString();
        p.hAlign = m_alignement->currentIndex();
        p.borderKind = m_bordure->currentIndex();
        p.fontFace = m_police->currentFont().family().toStdString();
        // A size typed that reads as no whole number keeps the size loaded.
        double taille = 0;
        // The bounds are tested before the cast, so the result fits an int. Halves round up: 10.5
        // gives 11 and 10.4 gives 10, while 0.9 is refused and leaves the loaded size.
        if (LireNombreSaisi(m_taille->currentText().toStdString(), taille) && taille >= 1 && taille < 1e6)
            p.fontSize = static_cast<int>(taille + 0.5);
        const COLORREF texte = m_couleurTexte->GetColour();
        p.couleurTexte = texte == CColourPicker::kAutomatic ? RGB(0, 0, 0) : texte;
    }
    return p;
}

// The only place where the dialog writes to an object. It passes m_sorte along with the values,
// and leaves m_valeurs and m_clone as they were, so Revenir still returns to the first state after
// a Store.
void CDLOGProprietesObjet::Store(CDrawObj& object) const {
    EnregistrerProprietes(Valeurs(), m_sorte, object);
}
