/*
 * Builds the command column shared by the point-calculation dialogs and settles what their cells
 * hold, with a test for blank entries and a format for results, while the clicks are left for the
 * dialog to connect.
 */
#include "gui/studies/common/CalculsPonctuels.h"

#include "core/text/NumberFormat.h"
#include "gui/ui/ADDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPushButton* boutonCommande(QWidget* parent, int id, const QString& texte, const QString& bulle) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::number(id));
    CADDialog::StyleButton(b, bulle);
    // A push button in a dialog is auto-default, so Enter typed in a field could otherwise press
    // it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

BoutonsCalculsPonctuels AjouterBoutonsCalculsPonctuels(QWidget* dialogue, QHBoxLayout* ligne,
                                                       const QString& bulleCalculer) {
    auto* colonne = new QVBoxLayout;
    ligne->addLayout(colonne);
    BoutonsCalculsPonctuels b;
    b.calculer = boutonCommande(dialogue, 1895, QStringLiteral("Calculer"), bulleCalculer);
    b.effacer = boutonCommande(dialogue, 2055, QStringLiteral("Effacer"),
                               QStringLiteral("Effacer le contenu du tableau ci-contre"));
    b.revenir =
        boutonCommande(dialogue, 3032, QStringLiteral("Revenir"), QString::fromUtf8(CADDialog::kTipRevenir));
    colonne->addWidget(b.calculer);
    colonne->addWidget(b.effacer);
    colonne->addWidget(b.revenir);
    colonne->addStretch(1);
    return b;
}

// An empty text counts as blank too, since the search finds nothing in it.
bool SaisieVide(const std::string& texte) {
    return texte.find_first_not_of(" \t") == std::string::npos;
}

std::string TexteValeurPonctuelle(double valeur) {
    if (std::isnan(valeur)) return kTexteTempsNonAtteint;
    // The magnitude picks the format, so -0.0552 is treated like 0.0552; exactly 0.01 or 0.1 takes
    // the automatic notation.
    const double a = std::fabs(valeur);
    // Between 0.01 and 0.1 three decimals would give two digits; elsewhere the automatic notation gives
    // three.
    return a > 0.01 && a < 0.1 ? FormatNombre(valeur, 4, 3) : FormatNombre(valeur, 0, 3);
}
