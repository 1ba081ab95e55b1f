#pragma once

#include "core/graph2d/DataAxe.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CGroupeAbscisseDosage;
class CPanneauGrandeurDosage;
class CPanneauGrandeurDosageAutomatique;
class QRadioButton;

// What a titration graph's vertical axes show, chosen by the graph page's "axe Y" and "axe YY" commands.
// Each dialog edits copies: the graph changes only through GetDonnees after "Valider".

// The main vertical axis and the abscissa of an acid-base or redox titration graph.
class CDLOGGrapheDosageAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitre = "Données à représenter sur l'axe vertical principal";

    // The species names (the graph's first label list), the sets of species (its fourth) and the indicators of
    // the titration's kind.
    void SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee, const std::vector<std::string>& especes,
                    const std::vector<std::string>& ensembles, const std::vector<std::string>& indicateurs);
    void GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const;

    CPanneauGrandeurDosage* GetPanneau() const { return m_panneau; }
    CGroupeAbscisseDosage* GetAbscisse() const { return m_abscisse; }

public slots:
    void OnRevenir();
    void accept() override;

protected:
    CDLOGGrapheDosageAxeY(bool redox, int templateId, int helpContext, QWidget* parent);

private:
    CPanneauGrandeurDosage* m_panneau;
    CGroupeAbscisseDosage* m_abscisse;
    CDataAxe m_abscisseRecue;
    CDataAxe m_ordonneeRecue;
};

class CDLOGGrapheDosageAcideAxeY : public CDLOGGrapheDosageAxeY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 433;
    static constexpr int kHelpContext = 1311;
    explicit CDLOGGrapheDosageAcideAxeY(QWidget* parent = nullptr)
        : CDLOGGrapheDosageAxeY(false, kTemplateId, kHelpContext, parent) {}
};

class CDLOGGrapheDosageRedoxAxeY : public CDLOGGrapheDosageAxeY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 428;
    static constexpr int kHelpContext = 1312;
    explicit CDLOGGrapheDosageRedoxAxeY(QWidget* parent = nullptr)
        : CDLOGGrapheDosageAxeY(true, kTemplateId, kHelpContext, parent) {}
};

// The secondary-axis modes' radios, shared by the secondary-axis dialogs.
class CModesAxeYY : public QWidget {
    Q_OBJECT
public:
    explicit CModesAxeYY(QWidget* parent);
    int GetMode() const;
    void SetMode(int mode);

signals:
    void ModeClique(int mode);

private:
    std::vector<QRadioButton*> m_modes;
};

// The secondary vertical axis of an acid-base or redox titration graph and its mode: 0 none, 1 the main axis's
// quantity, 2 a quantity of its own.
class CDLOGGrapheDosageAxeYY : public CADDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitre = "Données à représenter sur l'axe vertical secondaire";

    void SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                    const std::vector<std::string>& especes, const std::vector<std::string>& ensembles);
    // The axis is written in every mode.
    void GetDonnees(CDataAxe& secondaire, int& mode) const;

    CPanneauGrandeurDosage* GetPanneau() const { return m_panneau; }
    CModesAxeYY* GetModes() const { return m_modes; }

public slots:
    void OnRevenir();
    void accept() override;

protected:
    CDLOGGrapheDosageAxeYY(bool redox, int templateId, int helpContext, QWidget* parent);

private:
    void OnMode(int mode);

    CModesAxeYY* m_modes;
    CPanneauGrandeurDosage* m_panneau;
    CDataAxe m_principal;
    CDataAxe m_secondaireRecu;
    int m_modeRecu = 0;
};

class CDLOGGrapheDosageAcideAxeYY : public CDLOGGrapheDosageAxeYY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 434;
    static constexpr int kHelpContext = 1511;
    explicit CDLOGGrapheDosageAcideAxeYY(QWidget* parent = nullptr)
        : CDLOGGrapheDosageAxeYY(false, kTemplateId, kHelpContext, parent) {}
};

class CDLOGGrapheDosageRedoxAxeYY : public CDLOGGrapheDosageAxeYY {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 429;
    static constexpr int kHelpContext = 1512;
    explicit CDLOGGrapheDosageRedoxAxeYY(QWidget* parent = nullptr)
        : CDLOGGrapheDosageAxeYY(true, kTemplateId, kHelpContext, parent) {}
};

// The main vertical axis and the abscissa of a general titration graph. The lists are the graph's four
// label lists: A the names with a concentration (components first), B the complexes, C the names with an
// amount only, D the components each name of A then C holds.
class CDLOGGrapheDosageAutomatiqueAxeY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 452;
    static constexpr int kHelpContext = 1310;

    explicit CDLOGGrapheDosageAutomatiqueAxeY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee, const std::vector<std::string>& a,
                    const std::vector<std::string>& b, const std::vector<std::string>& c,
                    const std::vector<std::string>& d, const std::vector<std::string>& indicateurs);
    void GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const;

    CPanneauGrandeurDosageAutomatique* GetPanneau() const { return m_panneau; }
    CGroupeAbscisseDosage* GetAbscisse() const { return m_abscisse; }

public slots:
    void OnRevenir();
    void accept() override;

private:
    CPanneauGrandeurDosageAutomatique* m_panneau;
    CGroupeAbscisseDosage* m_abscisse;
    CDataAxe m_abscisseRecue;
    CDataAxe m_ordonneeRecue;
};

class CDLOGGrapheDosageAutomatiqueAxeYY : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 453;
    static constexpr int kHelpContext = 1510;

    explicit CDLOGGrapheDosageAutomatiqueAxeYY(QWidget* parent = nullptr);
    void SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode, const std::vector<std::string>& a,
                    const std::vector<std::string>& b, const std::vector<std::string>& c,
                    const std::vector<std::string>& d);
    void GetDonnees(CDataAxe& secondaire, int& mode) const;

    CPanneauGrandeurDosageAutomatique* GetPanneau() const { return m_panneau; }
    CModesAxeYY* GetModes() const { return m_modes; }

public slots:
    void OnRevenir();
    void accept() override;

private:
    // The controls from the axis, shown and enabled as the mode says.
    void ChargeSelonMode(const CDataAxe& axe);

    CModesAxeYY* m_modes;
    CPanneauGrandeurDosageAutomatique* m_panneau;
    CDataAxe m_principal;
    CDataAxe m_secondaireRecu;
    int m_modeRecu = 0;
};
