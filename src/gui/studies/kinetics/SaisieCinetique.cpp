#include "gui/studies/kinetics/SaisieCinetique.h"

#include "core/calculator/Calculateur.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/NombreAffiche.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

bool LireTexteFormule(const std::string& texte, double& valeur) {
    if (LireNombreSaisi(texte, valeur)) return true;
    if (texte.find_first_not_of(" \t") == std::string::npos) return false;
    bool ok = false;
    const double v = GetCalculateur().EvaluateExpression(texte, ok);
    if (!ok || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

bool LireChampFormule(QLineEdit* champ, const std::string& nom, double& valeur) {
    if (NombreAffiche(champ, valeur)) return true;
    const std::string texte = champ->text().toStdString();
    if (LireTexteFormule(texte, valeur)) return true;
    ShowMessage("« " + texte + " » n'est ni un nombre ni une expression calculable pour " + nom +
                    " : la valeur précédente est gardée.",
                MessageKind::warning);
    champ->setFocus();
    champ->selectAll();
    return false;
}

void RemettreSaisies(CADTable* table, const std::vector<std::pair<std::string, std::string>>& saisies, int depuis,
                     int ligne) {
    const int reste = static_cast<int>(saisies.size()) - depuis;
    if (!table || depuis < 0 || reste <= 0) return;
    if (table->GetNumberRows() < ligne + reste + 3) table->SetNumberRows(ligne + reste + 3);
    for (int i = 0; i < reste; ++i) {
        const auto& [temps, valeur] = saisies[static_cast<std::size_t>(depuis + i)];
        table->SetCellText(0, ligne + i, temps);
        if (!valeur.empty()) table->SetCellText(1, ligne + i, valeur);
    }
    table->RedrawAll();
}

void ImageInformations(QPushButton* bouton) {
    if (!bouton) return;
    QIcon icone(QStringLiteral(":/images/452.svg"));
    icone.addFile(QStringLiteral(":/images/451.svg"), QSize(), QIcon::Active);
    bouton->setIcon(icone);
    bouton->setIconSize(QSize(16, 16));
}
