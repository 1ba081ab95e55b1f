#pragma once

#include "core/graphpage/ProprietesConstruction.h"
#include "gui/ui/ADDialog.h"

#include <array>
#include <vector>

class CBoutonCouleur;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// What the six construction property dialogs share: colour (1001) and thickness (1020 with its spin 1004).
// Each keeps the values it was opened with for "Revenir".
class CDLOGProprietesConstruction : public CADDialog {
    Q_OBJECT
public:
    QWidget* Controle(int id) const;
    void SetProprietes(const CProprietesTrace& proprietes);
    // The values chosen (after "Valider").
    const CProprietesTrace& GetProprietes() const { return m_valeurs; }

public slots:
    virtual void OnRevenir();
    void accept() override;

protected:
    CDLOGProprietesConstruction(int templateId, int helpContext, const QString& titre, QWidget* parent);
    // Adds the standard buttons; the derived dialog calls it once its own controls are in place.
    void Termine();
    // Reads the controls into the values; false (with a message) when a typed number is refused.
    virtual bool Lire();
    virtual void Ecrire();

    QVBoxLayout* m_contenu;
    CProprietesTrace m_valeurs;
    CProprietesTrace m_initiales;
    CBoutonCouleur* m_couleur;
    QLineEdit* m_epaisseur;
};

// Lines and abaques: what is written beside the line and the names of its equation.
class CDLOGProprietesConstructionDroiteBase : public CDLOGProprietesConstruction {
    Q_OBJECT
public:
    void OnRevenir() override;

protected:
    CDLOGProprietesConstructionDroiteBase(int templateId, int helpContext, const QString& titre, bool abaque,
                                          QWidget* parent);
    bool Lire() override;
    void Ecrire() override;
    void OnAffichage();

    bool m_abaque;
    std::vector<QRadioButton*> m_modes;
    QLineEdit* m_nomGauche; // 3022
    QLineEdit* m_nomDroite; // 1687
    std::vector<QWidget*> m_equation;
};

class CDLOGProprietesConstructionDroite : public CDLOGProprietesConstructionDroiteBase {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionDroite(QWidget* parent = nullptr);
};

class CDLOGProprietesConstructionAbaque : public CDLOGProprietesConstructionDroiteBase {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionAbaque(QWidget* parent = nullptr);
};

class CDLOGProprietesConstructionParallele : public CDLOGProprietesConstruction {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionParallele(QWidget* parent = nullptr);
};

class CDLOGProprietesConstructionRappel : public CDLOGProprietesConstruction {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionRappel(QWidget* parent = nullptr);
};

class CDLOGProprietesConstructionTangente : public CDLOGProprietesConstruction {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionTangente(QWidget* parent = nullptr);
};

// The lever rule at the selected system point: the amounts and compositions of the two phases for a total
// amount the user types ("Pour :").
class CDLOGProprietesConstructionMoment : public CDLOGProprietesConstruction {
    Q_OBJECT
public:
    explicit CDLOGProprietesConstructionMoment(QWidget* parent = nullptr);
    // The system abscissa and the lever rule's result for the reference amount 100.
    void SetMoment(double x, const CPhasesBinaire& phases);
    void OnRevenir() override;
    // The total typed in "Pour :".
    double GetQuantite() const { return m_quantite; }

protected:
    bool Lire() override;

private:
    void OnQuantite();

    double m_x = 0.0;
    CPhasesBinaire m_phases;
    double m_quantite = 100.0;
    QGroupBox* m_groupe;
    QLineEdit* m_pour;
    QLineEdit* m_n1;
    QLineEdit* m_n2;
    QLineEdit* m_phase1;
    QLineEdit* m_phase2;
    QLineEdit* m_x1;
    QLineEdit* m_x2;
    QLineEdit* m_xGlobal;
    std::vector<QWidget*> m_molaire;
    std::vector<QWidget*> m_massique;
};
