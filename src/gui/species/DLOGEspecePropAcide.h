#pragma once

#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Propriétés acido-basiques": the forms of a species with 0 to n protons, their formulas, conductivities
// and pKa, and for a neutral volatile species its Henry constant and gas.
class CDLOGEspecePropAcide : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 273;
    static constexpr int kHelpContext = 2400;
    explicit CDLOGEspecePropAcide(QWidget* parent = nullptr);

    void SetEspece(const CDataEspece& espece, int nouvelle);
    void GetEspece(CDataEspece& espece) const { espece = m_espece; }
    QComboBox* GetComboGaz() const { return m_gaz; }

public slots:
    void OnRevenir();
    void OnNombreProtons();
    void OnVolatile();
    void OnChoixGaz(int item);
    void accept() override;

private:
    void RemplirGaz();

    CDataEspece m_espece;
    CDataEspece m_reference;
    int m_nouvelle = 0;
    CDataEspeceListe m_listeGaz;
    QSpinBox* m_n;
    std::array<QLineEdit*, 5> m_formules;
    std::array<QLineEdit*, 5> m_conductivites;
    std::array<QLineEdit*, 4> m_pKa;
    std::array<QLabel*, 4> m_libellesPKa;
    QCheckBox* m_auto;
    QCheckBox* m_volatile;
    QComboBox* m_gaz;
    QLabel* m_libelleGaz;
    QLineEdit* m_henry;
    QLabel* m_libelleHenry;
};
