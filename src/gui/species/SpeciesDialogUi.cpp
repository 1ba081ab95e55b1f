/*
 * Builds the buttons, labels, fields and picker grids of the species editors, reads numbers back
 * from the fields and fills a grid from a species list. Each button, label and field takes its
 * control id, in decimal, as object name. The two readers are chained: the integer one goes
 * through the number one, which reports its own failure, so a refused field gives one message.
 */
#include "gui/species/SpeciesDialogUi.h"

#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "core/species/DataEspece.h"
#include "core/species/EditionEspeces.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/NombreAffiche.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

QPushButton* CreerBouton(QWidget* parent, int id, const QString& texte, const QString& tip) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setObjectName(QString::number(id));
    // Qt makes the push buttons of a QDialog auto-default; left so, Enter typed in a field could
    // press this one.
    bouton->setAutoDefault(false);
    CADDialog::StyleButton(bouton, tip);
    return bouton;
}

QLabel* CreerLibelle(QWidget* parent, int id, const QString& texte) {
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(QString::number(id));
    return libelle;
}

QLineEdit* CreerChamp(QWidget* parent, int id, bool lectureSeule) {
    auto* champ = new QLineEdit(parent);
    champ->setObjectName(QString::number(id));
    champ->setReadOnly(lectureSeule);
    return champ;
}

CADTable* CreerGrille(QWidget* parent, int notificationId, bool fondBlanc) {
    auto* grille = new CADTable(parent);
    grille->CreateTable(QRect(0, 0, 100, 100), parent, 1234, notificationId, fondBlanc);
    grille->m_growRows = false;
    grille->m_growCols = false;
    grille->m_rowsToAdd = 0;
    grille->setMinimumSize(200, 120);
    // The columns share the width equally and the user does not resize them.
    grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grille;
}

bool LireChampNombre(const QLineEdit* champ, const std::string& nom, double& valeur) {
    // The exact value comes first: reading the displayed text again would lose the digits that its
    // rounding dropped.
    if (NombreAffiche(champ, valeur)) return true;
    const std::string texte = S(champ->text());
    if (LireNombreSaisi(texte, valeur)) return true;
    ShowMessage(MessageNombreInvalide(nom, texte), MessageKind::warning);
    return false;
}

bool LireChampEntier(const QLineEdit* champ, const std::string& nom, int minimum, int maximum, int& valeur) {
    double x = 0.0;
    if (!LireChampNombre(champ, nom, x)) return false;
    // The range is checked before the cast, so the conversion to int cannot overflow. From 1 to 5,
    // 3.0 passes, while 2.5 and 6 are refused; a NaN differs from itself and is refused too.
    if (x != std::floor(x) || x < minimum || x > maximum) {
        ShowMessage("Le champ « " + nom + " » doit recevoir un entier de " + std::to_string(minimum) + " à " +
                        std::to_string(maximum) + ".",
                    MessageKind::warning);
        return false;
    }
    valeur = static_cast<int>(x);
    return true;
}

void RemplirGrilleEspeces(CADTable& grille, const CDataEspeceListe& liste, int onglet) {
    const int colonnes = onglet == 0 ? CDataEspece::kNbFormules : 1;
    grille.SetNumberCols(colonnes);
    grille.SetNumberRows(liste.GetSize());
    // A fifth of the visible width, at least 40: 600 gives 120 and 100 gives 40. A grid not laid
    // out yet counts as 400 wide, hence 80.
    const int largeur = std::max(40, (grille.viewport()->width() > 0 ? grille.viewport()->width() : 400) / 5);
    for (int col = 0; col < colonnes; ++col) {
        grille.SetColumnKind(col, kColonneLectureSeule);
        grille.SetColWidth(col, largeur);
    }
    for (int row = 0; row < liste.GetSize(); ++row)
        for (int col = 0; col < colonnes; ++col)
            grille.SetCellText(col, row, liste.GetAt(row)->GetFormuleAt(col));
    grille.RedrawAll();
}

bool IsModeEleve() {
    return GetUserMode() == kModeEleve;
}
