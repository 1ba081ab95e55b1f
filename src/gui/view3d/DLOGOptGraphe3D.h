#pragma once

#include "core/graph3d/DataGraphe3D.h"
#include "gui/ui/ADDialog.h"

class CColourPicker;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;

// "Dialogue d'options du graphe en 3 dimensions": the surface's kind, what is drawn around it, its colours,
// colour bands and axis titles, on a working copy of the page's 3D graph data.
class CDLOGOptGraphe3D : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 171;
    static constexpr int kHelpContext = 3000;
    enum : int { kUtiliserDefaut = 32856, kDefinirDefaut = 32857, kValeursOrigine = 32858 };

    explicit CDLOGOptGraphe3D(QWidget* parent = nullptr);
    void SetData(const CDataGraphe3D& donnees);
    // The working data after it took the controls.
    const CDataGraphe3D& GetData();

    void OnType();
    void OnAxes();
    void OnRevenir();
    // 32856 use the defaults, 32857 store the shown values as defaults, 32858 back to the shipped ones.
    void ValeursParDefaut(int commande);
    QRadioButton* Type(int i) const { return m_types[i]; }
    QCheckBox* Case(int i) const { return m_cases[i]; }
    QLineEdit* Titre(int i) const { return m_titres[i]; }
    QSpinBox* NbCouleurs() const { return m_nbCouleurs; }

private:
    void charger();
    void sauver();

    CDataGraphe3D m_data;
    CDataGraphe3D m_initial;
    QRadioButton* m_types[3] = {};
    QCheckBox* m_cases[4] = {};
    QLineEdit* m_titres[3] = {};
    CColourPicker* m_couleurs[4] = {};
    QSpinBox* m_nbCouleurs = nullptr;
    QMenu* m_menuDefaut = nullptr;
};
