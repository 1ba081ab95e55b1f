/*
 * Gives the graph dialogs a colour button with a default colour, the "Revenir" button and two
 * readers for typed numbers. Both readers report a refused text through the same helper and leave
 * the caller's variable to be used only when they return true.
 */
#include "gui/graph2d/dialogs/DialoguesGraphe.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/NombreAffiche.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <climits>
#include <cmath>

CBoutonCouleur::CBoutonCouleur(COLORREF automatique, int id, QWidget* parent)
    : CColourPicker(parent), m_automatique(automatique) {
    setObjectName(QString::number(id));
    SetControlId(id);
    m_strDefaultText = QStringLiteral("Défaut");
    m_strCustomText = QStringLiteral("Autres couleurs...");
    m_strEffectsText.clear();
    m_strTransparentText.clear();
    m_bCouleursNommees = true;
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(90, 22);
    SetColour(automatique);
}

void CBoutonCouleur::SetPickerValue(quint32 value) {
    // The automatic marker is not a colour, so it is replaced by the button's own default before
    // it is stored.
    SetColour(value == kAutomatic ? m_automatique : value);
}

QPushButton* AjouteBoutonRevenir(CADDialog* dialog) {
    auto* bouton = new QPushButton(QStringLiteral("Revenir"), dialog->GetBand());
    bouton->setObjectName(QStringLiteral("3032"));
    CADDialog::StyleButton(bouton, QString::fromUtf8(CADDialog::kTipRevenir));
    // Without this, Enter could press "Revenir" while it has the focus, as dialogs make push
    // buttons auto-default.
    bouton->setAutoDefault(false);
    dialog->GetBandLayout()->addWidget(bouton);
    return bouton;
}

namespace {

void refuse(QLineEdit* champ, const std::string& message) {
    ShowMessage(message, MessageKind::warning);
    champ->setFocus();
    champ->selectAll();
}

} // namespace

bool LireChampNombre(QLineEdit* champ, const QString& libelle, double& valeur) {
    // Tried before parsing, because the displayed text may carry fewer digits than the number
    // behind it.
    if (NombreAffiche(champ, valeur)) return true;
    const std::string texte = champ->text().toStdString();
    if (LireNombreSaisi(texte, valeur)) return true;
    refuse(champ, "« " + texte + " » n'est pas un nombre (" + libelle.toStdString() +
                      "). Tapez un nombre, par exemple 0,5 ou 2.5.");
    return false;
}

bool LireChampEntier(QLineEdit* champ, const QString& libelle, int& valeur) {
    const std::string texte = champ->text().toStdString();
    double v = 0.0;
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. 2.5 fails the floor test and 3000000000 fails the INT_MAX test.
    if (LireNombreSaisi(texte, v) && v == std::floor(v) && std::fabs(v) <= INT_MAX) {
        valeur = static_cast<int>(v);
        return true;
    }
    refuse(champ, "« " + texte + " » n'est pas un nombre entier (" + libelle.toStdString() +
                      "). Tapez un nombre entier, par exemple 2.");
    return false;
}
