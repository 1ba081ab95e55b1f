#pragma once

#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/PanneauEquilibre.h"
#include "gui/studies/common/FormEtude.h"

#include <array>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

// The page of the study of one equilibrium: the reaction panel on two tabs (the study, and the data at
// 298 K) shows the reaction of the model, takes the amounts and conditions, and shows the equilibrium at
// once; the commands plot it, run a family or a surface, and memorise variants.
class CFormEquilibre : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 307;
    static constexpr int kFormId = 381;
    static constexpr int kHelpContext = 30000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kOngletsPanneau = 1518,
        kCopie = 2028,
        kGroupe = 1998,
        kTemperature = 2000,
        kTemperature298 = 2030,
        kUnite = 1999,
        kPressionConstante = 2002,
        kVolumeConstant = 2003,
        kPression = 1996,
        kVolume = 1486,
        kInerte = 1204,
        kQuantiteInerte = 1857,
        kEquilibreInerte = 1887,
        kPressionInerte = 1896,
        kLibelleInerte = 1845,
        kIndependants = 2018,
        kDeltaRCp = 2016,
        kTabulees = 3032,
        kPI = 1897,
        kAffinite = 2079,
        kDirect = 1201,
        kInverse = 1202,
        kSansEvolution = 1203,
        kPInitiale = 1898,
        kAvancement = 2024,
        kPFinale = 1899,
    };
    // The edits of the reaction's values: at T (first of each pair) and at 298 K (second).
    static constexpr std::array<int, 4> kValeursT{2005, 2007, 2010, 2013};   // K, DrG, DrH, DrS
    static constexpr std::array<int, 4> kValeurs298{2031, 2032, 2033, 2034}; // K°, DrG°, DrH°, DrS°
    static constexpr std::array<int, 6> kLibelles{1839, 1840, 1841, 1842, 1843, 1844};
    static constexpr std::array<int, 5> kSeparateurs{1846, 1847, 1848, 1849, 1850};
    static constexpr std::array<int, 6> kQuantites{1851, 1852, 1853, 1854, 1855, 1856};
    static constexpr std::array<int, 6> kEquilibres{1881, 1882, 1883, 1884, 1885, 1886};
    static constexpr std::array<int, 6> kPressions{1889, 1890, 1891, 1892, 1893, 1894};
    // Species data at 298 K by row: DfH°, S°, DfG°, Cp°.
    static constexpr std::array<std::array<int, 6>, 4> kDonnees{{{1200, 1180, 1184, 1188, 1192, 1196},
                                                                 {1177, 1181, 1185, 1189, 1193, 1197},
                                                                 {1178, 1182, 1186, 1190, 1194, 1198},
                                                                 {1179, 1183, 1187, 1191, 1195, 1199}}};

    CFormEquilibre(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_equilibre; }
    const CEquilibre& GetEquilibre() const { return m_equilibre; }
    CEquilibre& GetEquilibre() { return m_equilibre; }
    bool OnCommand(int id) override;
    void ActiverControles() override;

    static int HelpContextOf(int controlId) { return ContexteAideCommun(controlId, kHelpContext); }

    // The panel for tab 0 (the study) or 1 (data at 298 K).
    void ShowTab(int onglet);
    int GetOnglet() const { return m_onglet; }
    // Reads the inputs, computes and shows the equilibrium; false when nothing was computed.
    bool ComputeEquilibre();
    const CResultatsPanneau& GetResultats() const { return m_resultats; }
    double GetTemperature() const { return m_temperature; }
    QLineEdit* Champ(int id) const;
    QLabel* Texte(int id) const;

    void OnReseau() override;
    void OnGraphe3D() override;
    void OnCopie();
    void OnTabulees();

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    void ApresTrace(int graphe) override;
    std::string PrefixeLog() const override { return "Simulation équilibre : "; }
    int ContexteAide(int controlId) const override { return HelpContextOf(controlId); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creerPanneau();
    QLineEdit* creerChamp(int id, QWidget* parent);
    QLabel* creerTexte(int id, const QString& texte, QWidget* parent, bool centre = false);
    // The reaction is incomplete: says so; true when it is.
    bool refuserIncomplete();
    void ecrireConditions();
    void appliquerVisibilite();
    void ecrireValeurs();
    void ecrireResultats();
    // The handlers of the user's edits; value is the number read.
    void onTemperature(double valeurAffichee);
    void onValeur(int id, double valeur);
    void onDonneeEspece(int ligne, int espece, double valeur);
    // The inputs of the panel as the core takes them; false when a field holds no number.
    bool lireEntrees(CEntreesPanneau& entrees, bool messages);
    void garderConditions(const CEquilibre& source);
    void appliquerConditions(CEquilibre& cible) const;
    bool isGaz(int espece) const;

    CEquilibre m_equilibre;
    CResultatsPanneau m_resultats;
    double m_temperature = 298.0;
    int m_onglet = 0;
    bool m_celsius = false;
    bool m_pressionConstante = true;
    double m_pression = 1.0;
    double m_volume = 1.0;
    bool m_inerte = false;
    double m_nInerte = 0.0;
    // The last value each numeric field held, put back when the user leaves a field that holds no number.
    std::map<int, QString> m_derniers;
    std::map<int, QWidget*> m_panneau;

    QTabBar* m_onglets = nullptr;
    QWidget* m_zone = nullptr;
    QGroupBox* m_groupe = nullptr;
    QComboBox* m_unite = nullptr;
    QRadioButton* m_radioP = nullptr;
    QRadioButton* m_radioV = nullptr;
    QCheckBox* m_caseInerte = nullptr;
    QCheckBox* m_caseIndependants = nullptr;
};
