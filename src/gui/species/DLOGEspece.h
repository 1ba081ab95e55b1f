#pragma once

#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Description de l'espèce": formula, molar mass, charge, conductivity, nature and state of one species, and
// the way to its acid-base, complexation and redox properties. It edits a copy that the caller stores.
class CDLOGEspece : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 270;
    static constexpr int kHelpContext = 2300;
    explicit CDLOGEspece(QWidget* parent = nullptr);

    void SetEspece(const CDataEspece& espece, int nouvelle);
    void GetEspece(CDataEspece& espece) const { espece = m_espece; }
    // The controls into the working copy; false (message shown) when a number cannot be read.
    bool Stocker();

public slots:
    void OnRevenir();
    void OnFormule();
    void OnMasse();
    void OnCasesProprietes();
    // 0 acid-base, 1 complexation/precipitation, 2 redox.
    void OnProprietes(int quoi);
    void accept() override;

private:
    CDataEspece m_espece;
    CDataEspece m_reference;
    int m_nouvelle = 0;
    QLineEdit* m_formule;
    QLineEdit* m_masse;
    QSpinBox* m_charge;
    QLineEdit* m_conductivite;
    std::array<QRadioButton*, 3> m_etats;
    std::array<QRadioButton*, 3> m_natures;
    QCheckBox* m_acide;
    QCheckBox* m_cplx;
    QCheckBox* m_redox;
    std::array<QPushButton*, 3> m_boutons;
};
