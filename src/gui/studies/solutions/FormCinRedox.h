#pragma once

#include "core/studies/solutions/EtudeCinRedox.h"
#include "gui/studies/common/FormEtude.h"

#include <array>
#include <string>

class CADTable;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabBar;

// The intensity-potential page: the redox systems of the general study and of the two electrodes on three
// tabs with their pH, surface and summing options, the ranges of the curves, and the simulation: the
// current-potential curves or the follow-up of a titration at imposed current or potential.
class CFormCinRedox : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 280;
    static constexpr int kFormId = 389;
    static constexpr int kHelpContext = 13000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kOnglets = 1777,
        kSystemes = 1125,
        kSomme = 1824,
        kEauOx = 1825,
        kEauRed = 1826,
        kTextePH = 1779,
        kPH = 1780,
        kSurface = 1783,
        kEmin = 1712,
        kEmax = 1714,
        kImin = 1813,
        kImax = 1814,
        kModeCourbes = 1342,
        kModeCourant = 1343,
        kModePotentiel = 1344,
        kCourantImpose = 1531,
        kUniteCourant = 1345,
        kPotentielImpose = 1708,
        kUnitePotentiel = 1346,
        kTexteX = 2180,
        kXmin = 1348,
        kTexteA = 2181,
        kXmax = 2086,
        kDosage = 1349,
    };

    explicit CFormCinRedox(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_etude; }
    const CEtudeCinRedox& GetEtude() const { return m_etude; }
    CEtudeCinRedox& GetEtude() { return m_etude; }
    void ActiverControles() override;

    int GetOnglet() const { return m_onglet; }
    void SetOnglet(int onglet);
    // 0 curves, 1 imposed current, 2 imposed potential.
    int GetIndexMode() const;
    void OnModeSimulation();
    void OnSomme();
    void OnEau();
    // The controls into the study with the page's checks; false (message shown) changes nothing.
    bool LireControles();
    void OnReseau() override;
    CADTable* GetGrilleSystemes() const { return m_systemes; }
    CADTable* GetGrilleDosage() const { return m_dosage; }

protected:
    bool CopierSimulation(const CSimulation& source) override;
    // The base's reset keeps the systems: a new document would show the previous one's.
    void RepartirDeZero() override { m_etude = CEtudeCinRedox(); }
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation cinrédox : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return ContexteAideCommun(controlId, kHelpContext); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    void afficherOnglet();
    // pH and surface when the user left the field after typing.
    void lirePH();
    void lireSurface();
    // The titration for the plot and the results; false (message shown) without any point.
    bool calculerDosage();
    // False, after naming them, when the species base lost species of the study's systems.
    bool refuserSansEspeces();

    CEtudeCinRedox m_etude;
    int m_onglet = 0;
    bool m_lectureOk = true;
    QWidget* m_zone = nullptr;
    QTabBar* m_tabs = nullptr;
    CADTable* m_systemes = nullptr;
    CADTable* m_dosage = nullptr;
    QCheckBox* m_somme = nullptr;
    QCheckBox* m_eauOx = nullptr;
    QCheckBox* m_eauRed = nullptr;
    QLineEdit* m_pH = nullptr;
    QLineEdit* m_surface = nullptr;
    QLineEdit* m_Emin = nullptr;
    QLineEdit* m_Emax = nullptr;
    QLineEdit* m_imin = nullptr;
    QLineEdit* m_imax = nullptr;
    std::array<QRadioButton*, 3> m_modes{};
    QLineEdit* m_courantImpose = nullptr;
    QLineEdit* m_potentielImpose = nullptr;
    QLineEdit* m_xmin = nullptr;
    QLineEdit* m_xmax = nullptr;
};
