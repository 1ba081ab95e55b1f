#pragma once

#include "core/studies/thermo/calorimetry/Calorimetrie.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "gui/studies/common/FormEtude.h"

#include <array>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

// The calorimetry page: the reaction's amounts, data and conditions on four tabs (calorimetry,
// self-sustaining reaction, explosion pressure, data at 298 K), computed again at every edit. No curve, no
// memory: the study goes to the document as the current calorimetry.
class CFormCalorimetrie : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 308;
    static constexpr int kFormId = 382;
    static constexpr int kHelpContext = 32000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kOnglets = 1518,
        kEquation = 1832,
        kLibelleInitial = 1987,
        kLibelleFinal = 1986,
        kLibelleDfH = 1172,
        kLibelleCp = 1173,
        kLibelleLvap = 1174,
        kLibelleCpGaz = 1175,
        kNom0 = 1839,
        kSeparateur0 = 1846,
        kInitial0 = 1851,
        kFinal0 = 1881,
        kLibelleInerte = 1989,
        kInerte = 1988,
        kLibelleQuantiteInerte = 1990,
        kQuantiteInerte = 1991,
        kLibelleCapaciteInerte = 1992,
        kCapaciteInerte = 1999,
        kUniteCapaciteInerte = 1998,
        kLibelleDeltaH = 2009,
        kDeltaH = 1985,
        kUniteDeltaH = 1171,
        kLibelleDeltaCp = 2010,
        kDeltaCp = 2000,
        kUniteDeltaCp = 2011,
        kTabulees = 3032,
        kBoutonCapacite = 2032,
        kCapacite = 2030,
        kUniteCapacite = 2031,
        kLibelleRendement = 1169,
        kRendement = 1009,
        kUniteRendement = 1170,
        kRadioVolume = 1994,
        kVolume = 1486,
        kUniteVolume = 1993,
        kRadioPression = 1995,
        kPInitiale = 1996,
        kUnitePInitiale = 1997,
        kLibelleTInitiale = 1865,
        kTInitiale = 1896,
        kUniteTInitiale = 1867,
        kLibelleTReaction = 1874,
        kTReaction = 1875,
        kUniteTReaction = 1876,
        kLibelleTFinale = 1868,
        kTFinale = 1869,
        kUniteTFinale = 1870,
        kLibellePFinale = 1871,
        kPFinale = 1872,
        kUnitePFinale = 1873,
    };
    static constexpr int kEspeces = CCalorimetrie::kEspecesAffichees;
    // The ids of species i's data edits and "Chauffé" box.
    static int IdDfH(int i) { return 1176 + (i == 0 ? 0 : 9 + 4 * (i - 1)); }
    static int IdCp(int i) { return i == 0 ? 1182 : 1186 + 4 * (i - 1); }
    static int IdLvap(int i) { return i == 0 ? 1183 : 1187 + 4 * (i - 1); }
    static int IdCpGaz(int i) { return i == 0 ? 1184 : 1188 + 4 * (i - 1); }
    static int IdChauffe(int i) { return i < 5 ? 1177 + i : 1205; }

    explicit CFormCalorimetrie(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_etude; }
    const CEquilibre& GetEtude() const { return m_etude; }
    CEquilibre& GetEtude() { return m_etude; }
    const CCalorimetrie& GetCalcul() const { return m_calcul; }
    void ActiverControles() override;
    bool OnCommand(int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;

    // Shows one tab and computes for it; a study shown as it was handed over is not computed again.
    void ShowTab(int onglet, bool recalculer = true);
    int GetOnglet() const { return m_calcul.m_onglet; }
    // The number of recomputes since the page was made (each edit makes exactly one).
    int GetNbCalculs() const { return m_nbCalculs; }
    QLineEdit* Champ(int id) const;
    // A user's edit of that field, as if typed.
    void Saisir(int id, const QString& texte);

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override { return false; }
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation calorimétrie : "; }
    void Disposer() override;

private:
    void creerControles();
    QLineEdit* creerChamp(int id, bool lectureSeule = false);
    QLabel* creerLibelle(int id, const QString& texte);
    // The field's name in the message of a text that is no number.
    std::string nomChamp(int id) const;
    // Field texts into the computation's members; false (nothing changed) while one is no number.
    bool lireChamps();
    void ecrireChamps();
    void calculer(int cause);
    void onEdition(int id);
    // The species' data edited, or the "Chauffé" box of that species clicked.
    void onDonnees(int chauffeClique = -1);
    // A choice in the list, or the inert of a tab shown (which keeps the capacity typed for it).
    void onInerte(int choix, bool recalculer = true, int cause = CCalorimetrie::kCauseQuantite,
                  bool ongletMontre = false);
    // The explosion's vessel given by its volume or by its initial pressure: the pressure follows at once.
    void onVolumePression();
    void onCapacite();
    // The species' and the reaction's data taken again from the tables.
    void donneesTables();
    void onTabulees();
    void appliquerVolumePression();
    void libelleDeltaH();
    // The page's study is always its own: code 32, memory index -1.
    void adopter();
    void conditionsInitiales();

    CEquilibre m_etude;
    CCalorimetrie m_calcul;
    int m_ongletPrecedent = -1;
    bool m_occupe = false;
    int m_nbCalculs = 0;
    QTabBar* m_onglets = nullptr;
    QComboBox* m_inerte = nullptr;
    QRadioButton* m_radioVolume = nullptr;
    QRadioButton* m_radioPression = nullptr;
    std::array<QCheckBox*, kEspeces> m_chauffe{};
    QWidget* m_zone = nullptr;
};
