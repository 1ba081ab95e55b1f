#include "gui/ui/NombreAffiche.h"

#include "core/text/NombreChamp.h"
#include "core/text/NumberFormat.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVariant>

namespace {

constexpr const char* kProprieteValeur = "molvariaValeurExacte";
constexpr const char* kProprieteTexte = "molvariaTexteAffiche";
constexpr int kRoleValeur = Qt::UserRole + 20;
constexpr int kRoleTexte = Qt::UserRole + 21;

bool lire(const QVariant& valeur, const QVariant& texte, const QString& actuel, double& sortie) {
    if (!valeur.isValid() || !texte.isValid() || texte.toString() != actuel) return false;
    sortie = valeur.toDouble();
    return true;
}

} // namespace

void AfficherNombre(QLineEdit* champ, double valeur, const std::string& texte) {
    // What the user typed for this very value stays as typed ("0,5" is not shown back as "0.5").
    double tape = 0.0;
    if (champ->isModified() && LireNombreSaisi(champ->text().toStdString(), tape) && tape == valeur) {
        champ->setProperty(kProprieteValeur, valeur);
        champ->setProperty(kProprieteTexte, champ->text());
        return;
    }
    // A typed value the given text would round shows with its digits; the exact value stays behind either text.
    const QString q = QString::fromStdString(FormatNombreChamp(valeur, texte));
    champ->setText(q);
    champ->setProperty(kProprieteValeur, valeur);
    champ->setProperty(kProprieteTexte, q);
}

void AfficherNombre(QTableWidgetItem* cellule, double valeur, const std::string& texte) {
    const QString q = QString::fromStdString(FormatNombreChamp(valeur, texte));
    cellule->setText(q);
    cellule->setData(kRoleValeur, valeur);
    cellule->setData(kRoleTexte, q);
}

bool NombreAffiche(const QLineEdit* champ, double& valeur) {
    return lire(champ->property(kProprieteValeur), champ->property(kProprieteTexte), champ->text(), valeur);
}

bool NombreAffiche(const QTableWidgetItem* cellule, double& valeur) {
    return cellule && lire(cellule->data(kRoleValeur), cellule->data(kRoleTexte), cellule->text(), valeur);
}

void OublierNombre(QTableWidgetItem* cellule) {
    if (!cellule) return;
    cellule->setData(kRoleValeur, QVariant());
    cellule->setData(kRoleTexte, QVariant());
}

bool LireNombreChamp(const QLineEdit* champ, double& valeur) {
    return champ && (NombreAffiche(champ, valeur) || LireNombreSaisi(champ->text().toStdString(), valeur));
}

bool LireNombreCellule(const QTableWidgetItem* cellule, double& valeur) {
    return cellule && (NombreAffiche(cellule, valeur) || LireNombreSaisi(cellule->text().toStdString(), valeur));
}

bool LireNombreCellule(const QTableWidget* grille, int col, int row, double& valeur) {
    return grille && row >= 0 && col >= 0 && row < grille->rowCount() && col < grille->columnCount() &&
           LireNombreCellule(grille->item(row, col), valeur);
}
