/*
 * Ties a line edit to a bounded number through two signals: each edit passes the text through the
 * range check and applies it if good, while the end of editing reports a bad text and rewrites the
 * field from the value getter.
 */
#include "gui/studies/common/ChampsNombre.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

std::string texteValeur(double x) {
    return FormatNombreGeneral(x, 10);
}

} // namespace

// valeur is written on success alone, so a refused text leaves the caller's number as it was. Both
// limits are accepted; with entier, 2.5 fails because its floor is 2.
bool LireChampBorne(const QString& texte, double minimum, double maximum, bool entier, double& valeur) {
    double v = 0.0;
    if (!LireNombreSaisi(texte.toStdString(), v)) return false;
    if (v < minimum || v > maximum || (entier && v != std::floor(v))) return false;
    valeur = v;
    return true;
}

void LierChampNombre(QLineEdit* champ, const std::string& nom, double minimum, double maximum, bool entier,
                     std::function<double()> valeur, std::function<void(double)> appliquer) {
    QObject::connect(champ, &QLineEdit::textEdited, champ, [=](const QString& texte) {
        double v = 0.0;
        if (LireChampBorne(texte, minimum, maximum, entier, v)) appliquer(v);
    });
    // The message comes once per wrong text, not at every focus change the message box itself causes.
    auto dejaSignale = std::make_shared<QString>();
    QObject::connect(champ, &QLineEdit::editingFinished, champ, [=] {
        // Only what the user typed is checked: a text the program wrote (a placeholder such as "?") is no entry.
        if (!champ->isModified()) return;
        double v = 0.0;
        const QString texte = champ->text();
        if (LireChampBorne(texte, minimum, maximum, entier, v)) {
            dejaSignale->clear();
            return;
        }
        // The text is recorded before the message opens, so a second editingFinished fired
        // meanwhile stops here.
        if (*dejaSignale == texte) return;
        *dejaSignale = texte;
        const std::string borne = entier ? "un nombre entier" : "un nombre";
        const std::string exemple = entier ? "." : " (par exemple 0,5 ou 2).";
        ShowMessage("« " + texte.toStdString() + " » ne convient pas pour « " + nom + " » : tapez " + borne +
                        " de " + texteValeur(minimum) + " à " + texteValeur(maximum) + exemple,
                    MessageKind::warning);
        // setText also clears the modified flag, so leaving the restored field stays silent.
        champ->setText(QString::fromStdString(texteValeur(valeur())));
        dejaSignale->clear();
        // The focus returns from the event loop, once the current focus change is over.
        QPointer<QLineEdit> garde(champ);
        QTimer::singleShot(0, champ, [garde] {
            if (garde) garde->setFocus();
        });
    });
}
