#include "gui/studies/kinetics/SaisieCinetique.h"

#include "core/calculator/Calculateur.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"

#include <QLineEdit>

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
    const std::string texte = champ->text().toStdString();
    if (LireTexteFormule(texte, valeur)) return true;
    ShowMessage("« " + texte + " » n'est ni un nombre ni une expression calculable pour " + nom +
                    " : la valeur précédente est gardée.",
                MessageKind::warning);
    champ->setFocus();
    champ->selectAll();
    return false;
}
