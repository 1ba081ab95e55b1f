/*
 * Builds one property dialog whose controls depend on the kind passed to the constructor, together
 * with the spin box it uses for line thickness. Controls that a kind lacks stay null, and the
 * later methods test those pointers instead of the kind. Values travel in a circle: SetValeurs
 * keeps them in m_initiales, Revenir copies them into the controls, and GetValeurs lays what the
 * controls show over a copy of m_initiales. Edits therefore leave m_initiales untouched, which is
 * what allows the "Revenir" button to undo them.
 */
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"

#include "core/drawing/ProprietesObjet.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ColourPicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by the numeric value of SorteVerrerie, so the order must follow that enum and a new kind
// needs its own entry.
constexpr int kTemplates[] = {442, 443, 444};

CColourPicker* MakeColourButton(int id, QWidget* parent) {
    auto* picker = new CColourPicker(parent);
    picker->SetControlId(id);
    picker->m_strDefaultText = QStringLiteral("Défaut");
    picker->m_strCustomText = QStringLiteral("Autres couleurs...");
    picker->m_strEffectsText.clear();
    picker->m_strTransparentText.clear();
    picker->m_nEffectsPages = 0;
    picker->m_bCouleursNommees = true;
    return picker;
}

// Accepts whole numbers only: 12 passes, 12.5 fails because its floor is 12. The bound of 1e12
// keeps the cast to long long within range, and value is left alone on failure.
bool LireEntier(const QString& text, long long& value) {
    double number = 0;
    if (!LireNombreSaisi(text.toStdString(), number) || number != std::floor(number) || std::abs(number) > 1e12)
        return false;
    value = static_cast<long long>(number);
    return true;
}

} // namespace

CChampEntier::CChampEntier(int flecheMin, int flecheMax, QWidget* parent)
    : QSpinBox(parent), m_flecheMin(flecheMin), m_flecheMax(flecheMax) {
    // This range is for typed values; m_flecheMin and m_flecheMax restrict the arrows alone.
    setRange(0, 255);
    // The spin box takes out the locale's group separators before reading; in French that is not the comma.
    setLocale(QLocale(QLocale::French, QLocale::France));
}

// A typed value may lie outside the arrow limits, and the first step then brings it back: with
// limits 1 and 10, a step down from 200 gives clamp(199, 1, 10) = 10.
void CChampEntier::stepBy(int steps) {
    setValue(std::clamp(value() + steps, m_flecheMin, m_flecheMax));
}

// Above the upper limit only the down arrow works, below the lower limit only the up arrow.
QAbstractSpinBox::StepEnabled CChampEntier::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < m_flecheMax)
        enabled |= StepUpEnabled;
    if (value() > m_flecheMin)
        enabled |= StepDownEnabled;
    return enabled;
}

// Empty text and a lone minus are Intermediate so that typing can go on. A number too large for a
// byte, such as 300, is still Acceptable here, since valueFromText does the limiting.
QValidator::State CChampEntier::validate(QString& text, int&) const {
    long long value = 0;
    if (text.trimmed().isEmpty() || text.trimmed() == QStringLiteral("-"))
        return QValidator::Intermediate;
    return LireEntier(text, value) ? QValidator::Acceptable : QValidator::Invalid;
}

// Text that cannot be read as a whole number keeps the current value.
int CChampEntier::valueFromText(const QString& text) const {
    long long value = 0;
    return LireEntier(text, value) ? LimiterOctet(value) : this->value();
}

CDLOGProprietesVerrerie::CDLOGProprietesVerrerie(SorteVerrerie sorte, QWidget* parent)
    : CADDialog(kTemplates[static_cast<int>(sorte)], parent), m_sorte(sorte) {
    SetHelpContext(AideVerrerie(sorte));
    setWindowTitle(QString::fromUtf8(TitreVerrerie(sorte, 0)));
    QVBoxLayout* layout = CreateLayoutWithBand();
    // Wide enough for the whole title.
    setMinimumWidth(420);

    if (sorte != SorteVerrerie::becher) {
        auto* groupe = new QGroupBox(sorte == SorteVerrerie::appareil ? QStringLiteral("Libellé de l'appareil :")
                                                                      : QStringLiteral("Libellé de l'électrode"),
                                     this);
        auto* grille = new QGridLayout(groupe);
        m_libelle = new QLineEdit(groupe);
        grille->addWidget(m_libelle, 0, 0, 1, 2);
        if (sorte == SorteVerrerie::electrode) {
            m_gauche = new QRadioButton(QStringLiteral("A gauche"), groupe);
            m_droite = new QRadioButton(QStringLiteral("A droite"), groupe);
            auto* cotes = new QButtonGroup(this);
            // The ids 0 and 1 are the same numbers that cote uses for left and right.
            cotes->addButton(m_gauche, 0);
            cotes->addButton(m_droite, 1);
            grille->addWidget(m_gauche, 1, 0);
            grille->addWidget(m_droite, 1, 1);
        }
        layout->addWidget(groupe);
    }
    if (sorte != SorteVerrerie::electrode) {
        auto* groupe = new QGroupBox(sorte == SorteVerrerie::becher ? QStringLiteral("Liquide :")
                                                                    : QStringLiteral("Fond :"),
                                     this);
        auto* ligne = new QHBoxLayout(groupe);
        m_couleur = MakeColourButton(1000, groupe);
        m_transparent = new QCheckBox(QStringLiteral("&Transparent"), groupe);
        ligne->addWidget(m_couleur);
        ligne->addWidget(m_transparent);
        layout->addWidget(groupe);
    }
    auto* trait = new QGroupBox(sorte == SorteVerrerie::electrode ? QStringLiteral("Trait") : QStringLiteral("Trait :"),
                                this);
    auto* grille = new QGridLayout(trait);
    m_couleurTrait = MakeColourButton(1001, trait);
    m_epaisseur = new CChampEntier(EpaisseurMin(sorte), EpaisseurMax(sorte), trait);
    grille->addWidget(new QLabel(QStringLiteral("Couleur :"), trait), 0, 0);
    grille->addWidget(m_couleurTrait, 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Épaisseur :"), trait), 1, 0);
    grille->addWidget(m_epaisseur, 1, 1);
    layout->addWidget(trait);

    AddHelpButton();
    auto* revenir = new QPushButton(QStringLiteral("Revenir"), GetBand());
    revenir->setObjectName(QString::number(kRevenirId));
    StyleButton(revenir, QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    connect(revenir, &QPushButton::clicked, this, &CDLOGProprietesVerrerie::Revenir);
    AddOkButton();
    AddCancelButton();
    // Fills the controls from the default m_initiales, so the dialog has a defined state before
    // SetValeurs is called.
    Revenir();
}

// Discards edits in the controls. Only the beaker's title depends on the kind field; the other
// sorts keep the title set by the constructor.
void CDLOGProprietesVerrerie::SetValeurs(const ValeursVerrerie& valeurs) {
    m_initiales = valeurs;
    if (m_sorte == SorteVerrerie::becher)
        setWindowTitle(QString::fromUtf8(TitreVerrerie(m_sorte, valeurs.kind)));
    Revenir();
}

// Turns the picker's automatic choice into the default colour of this kind, so kAutomatic does not
// reach the values given back.
COLORREF CDLOGProprietesVerrerie::Couleur(const CColourPicker* picker, bool trait) const {
    const COLORREF colour = picker->GetColour();
    return colour == CColourPicker::kAutomatic ? CouleurDefautVerrerie(m_sorte, trait) : colour;
}

ValeursVerrerie CDLOGProprietesVerrerie::GetValeurs() const {
    // Starting from the given values preserves the fields that have no control in this dialog,
    // such as kind.
    ValeursVerrerie valeurs = m_initiales;
    if (m_couleur) {
        valeurs.couleur = Couleur(m_couleur, false);
        valeurs.transparent = m_transparent->isChecked();
    }
    valeurs.couleurTrait = Couleur(m_couleurTrait, true);
    valeurs.epaisseur = m_epaisseur->value();
    if (m_libelle)
        valeurs.libelle = m_libelle->text().toStdString();
    // With neither button checked the side stays unset, as -1.
    if (m_gauche)
        valeurs.cote = m_gauche->isChecked() ? 0 : m_droite->isChecked() ? 1 : -1;
    return valeurs;
}

void CDLOGProprietesVerrerie::Revenir() {
    const ValeursVerrerie& v = m_initiales;
    if (m_couleur) {
        m_couleur->SetColour(v.couleur);
        m_transparent->setChecked(v.transparent);
    }
    m_couleurTrait->SetColour(v.couleurTrait);
    m_epaisseur->setValue(LimiterOctet(v.epaisseur));
    if (m_libelle)
        m_libelle->setText(QString::fromStdString(v.libelle));
    // An exclusive QButtonGroup does not let its checked button be unchecked. Exclusivity is
    // lifted around the two calls, otherwise a cote of -1 would leave the previous side checked.
    if (m_gauche) {
        // No radio checked while the side is not set.
        m_gauche->group()->setExclusive(false);
        m_gauche->setChecked(v.cote == 0);
        m_droite->setChecked(v.cote == 1);
        m_gauche->group()->setExclusive(true);
    }
    update();
}
