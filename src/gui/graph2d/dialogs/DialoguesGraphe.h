#pragma once

#include "core/platform/Geometry.h"
#include "gui/ui/ColourPicker.h"

#include <QString>

class CADDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The colour button of the graph dialogs: "Défaut" (its automatic colour), the program's 40 named colours in
// 8 columns and "Autres couleurs..." for the full colour dialog. "Défaut" reads as the automatic colour.
class CBoutonCouleur : public CColourPicker {
    Q_OBJECT
public:
    explicit CBoutonCouleur(COLORREF automatique, int id, QWidget* parent = nullptr);
    COLORREF GetAutomatique() const { return m_automatique; }

protected:
    void SetPickerValue(quint32 value) override;

private:
    COLORREF m_automatique;
};

// "Revenir" (3032) in the dialog's band, before "Annuler" and "Valider".
QPushButton* AjouteBoutonRevenir(CADDialog* dialog);

// A number typed in a field: true with its value (the exact one of a number shown by AfficherNombre and not
// retyped); false after a French message naming the field, with the
// field focused and its text selected, so that the dialog stays open.
bool LireChampNombre(QLineEdit* champ, const QString& libelle, double& valeur);
// The same for a whole number.
bool LireChampEntier(QLineEdit* champ, const QString& libelle, int& valeur);
