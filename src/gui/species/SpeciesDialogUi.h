#pragma once

#include <QString>

#include <string>

class CADTable;
class CDataEspeceListe;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls of the species editors, named after their control ids so that tests and help find them.
QPushButton* CreerBouton(QWidget* parent, int id, const QString& texte, const QString& tip);
QLabel* CreerLibelle(QWidget* parent, int id, const QString& texte);
QLineEdit* CreerChamp(QWidget* parent, int id, bool lectureSeule = false);
// A read-only picker grid that does not grow.
CADTable* CreerGrille(QWidget* parent, int notificationId, bool fondBlanc = false);

inline QString Q(const std::string& texte) {
    return QString::fromStdString(texte);
}
inline std::string S(const QString& texte) {
    return texte.toStdString();
}

// The number typed in a field (the exact value of one shown by AfficherNombre and not retyped); false, with a
// message naming the field, when it holds none.
bool LireChampNombre(const QLineEdit* champ, const std::string& nom, double& valeur);
bool LireChampEntier(const QLineEdit* champ, const std::string& nom, int minimum, int maximum, int& valeur);

// The picker grid of a species tab: the forms 0 to 4 on tab 0, the base formula on the others; one row per
// species of the list, the columns sharing the width.
void RemplirGrilleEspeces(CADTable& grille, const CDataEspeceListe& liste, int onglet);
inline constexpr const char* kOngletsEspeces[4] = {"Acides et bases de Bronsted", "Acides de Lewis",
                                                   "Bases de Lewis", "Métaux et divers"};

bool IsModeEleve();
