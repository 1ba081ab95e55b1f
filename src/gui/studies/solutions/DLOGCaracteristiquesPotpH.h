/*
 * Declares the set-up dialog, which works on its own copy of a diagram and keeps a second one to
 * go back to. Callers give the diagram with SetSimulation, which also fills the controls, and read
 * the result with GetSimulation. In between, the On... handlers react to the widgets and pass
 * through SetMode. The widget accessors and ConsulterSysteme let other code drive the dialog as a
 * user would.
 */
#pragma once

#include "core/species/DataCplx.h"
#include "core/species/DataEquationRedox.h"
#include "core/species/DataEspece.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>
#include <vector>

class CADTable;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The set-up of a potential-pH diagram: the kind of diagram (pH, or pX of a ligand) and its element systems.
// Each system is chosen, given a concentration, its species ticked and its constants edited, then computed and
// added, or put in place of the system being consulted.
class CDLOGCaracteristiquesPotpH : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 371;
    static constexpr int kHelpContext = 11100;
    // Control ids. The constructor uses them as object names for the radio buttons, combos, panel
    // and tab bar, and passes them to CreerBouton and CreerChamp.
    enum : int {
        kModifier = 1651,
        kAnnulerModification = 1649,
        kNePlusConsulter = 1650,
        kAnnulerAjout = 1647,
        kAjouter = 1646,
        kSupprimer = 1694,
        kNouveauSysteme = 1692,
        kRadioPH = 1673,
        kRadioPX = 1674,
        kLigands = 3048,
        kElements = 1676,
        kConcentration = 1027,
        kPanneau = 1700,
        kOngletsId = 1703,
        kNom = 1683,
    };
    // kModeAucun hides the panel. A consultation becomes a modification at the first change made
    // in the panel, and kModeAjout describes a system not yet in the list.
    enum Mode : int { kModeAucun = 0, kModeConsultation = 1, kModeModification = 2, kModeAjout = 5 };
    // Ids in the database's list of redox systems that OnChoixSysteme treats apart: the first two
    // are refused, the third is accepted with a notice.
    static constexpr int kIdEau = 1;
    static constexpr int kIdPhosphore = 28;
    static constexpr int kIdSoufre = 13;
    static constexpr const char* kMessageEau =
        "Le système de l'eau est tracé lorsqu'on coche la case correpondante dans la page principale !";
    static constexpr const char* kMessagePhosphore =
        "Désolé, le tracé du diagramme du phosphore pose problème et ne peut être effectué !";
    static constexpr const char* kMessageSoufre =
        "Un diagramme simplifié est proposé par défaut...\n\nTenir compte d'autres espèces peu conduire à des "
        "résultats fantaisistes !";
    static constexpr const char* kMessageUneEspece =
        "Le diagramme ne sera pas tracé, il n'y a qu'une seule espèce de référence sélectionnée !";
    static constexpr const char* kMessageEchec =
        "Désolé, le calcul du diagramme pose problème, ce dernier ne peut-être ajouté à la liste";
    static constexpr const char* kQuestionSupprimer = "Souhaitez-vous vraiment supprimer ce sytème du diagramme ?";

    explicit CDLOGCaracteristiquesPotpH(QWidget* parent = nullptr);

    void SetSimulation(const CDiagrammeEpH& diagramme);
    // Refers to the dialog's own diagram, so the reference must not outlive the dialog. The name
    // and abscissa are up to date only after LireControles.
    const CDiagrammeEpH& GetSimulation() const { return m_diagramme; }
    CSimulation& Simulation() override { return m_diagramme; }

    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    void Rafraichir();
    bool LireControles();

    void OnChoixAbscisse();
    void OnChoixLigand();
    void OnChoixSysteme();
    void OnNouveauSysteme();
    void OnAjouterSysteme();
    void OnModifierSysteme();
    void OnSupprimerSysteme();
    // Closes the panel without writing to m_diagramme.
    void OnAnnulerSysteme() { SetMode(kModeAucun); }
    void OnCelluleModifiee(int notification, int col, int row);
    void OnCelluleCliquee(int notification, int col, int row);
    void OnChangeConcentration();
    // Consult system i, as a click in the systems grid does.
    void ConsulterSysteme(int i) { OnCelluleCliquee(1, 0, i); }

    CADTable* GetGrilleSystemes() const { return m_grilleSystemes; }
    CADTable* GetTableEspeces() const { return m_tableEspeces; }
    CADTable* GetTableOnglet() const { return m_tableOnglet; }
    QComboBox* GetComboElements() const { return m_comboElements; }
    QComboBox* GetComboLigands() const { return m_comboLigands; }
    QLineEdit* GetChampConcentration() const { return m_champConcentration; }
    QTabBar* GetOnglets() const { return m_onglets; }
    QGroupBox* GetPanneau() const { return m_panneau; }
    const std::vector<int>& GetMasque() const { return m_masque; }
    int GetSelection() const { return m_selection; }

protected:
    void RestaurerInitiale() override { m_diagramme = m_initial; }
    void SimulationVersControles() override { Rafraichir(); }
    bool ControlesVersSimulation() override { return LireControles(); }
    bool EditerCache() override;

private:
    void remplirListeSystemes();
    void remplirTableEspeces(bool nouvelElement);
    void remplirTableOnglet();
    int remplirComboSystemes(const std::string& nom);
    int remplirComboLigands(const std::string& nom);
    int idElementChoisi() const;
    // The mask from the "Intervient" ticks.
    void lireMasque();
    // The system the panel describes, computed with the list's options; false (message shown) when it is not
    // added, and then the mode stays.
    bool calculerSysteme(CPotpH& systeme, int& dismutations, bool ajout);
    bool lireConcentration(double& c);

    CDiagrammeEpH m_diagramme;
    CDiagrammeEpH m_initial;
    int m_mode = kModeAucun;
    // Row of the consulted system in the diagram's list, -1 when there is none. It can outlast the
    // system it pointed to, hence the range checks before use.
    int m_selection = -1;
    // Element whose data the working lists hold, 0 for none; remplirTableEspeces compares it with
    // the combo to decide on a reload.
    int m_idElement = 0;
    // Ligand chosen in the controls. It can differ from the diagram's abscissa until a handler or
    // LireControles brings the two together.
    int m_codeLigand = CPotpH::kEspeceHydroxyde;
    std::string m_nomLigand = "pH";
    int m_indexElement = 0;
    CDataEspeceListe m_ligands;
    // Working lists of the panel, shared by both tables and passed to the computation.
    CDataEspeceListe m_especes;
    CDataEquationRedoxListe m_equations;
    CDataCplxListe m_complexes;
    // One entry per species of m_especes, in the same order; above 0 means the species takes part.
    std::vector<int> m_masque;
    std::vector<int> m_masqueDefaut;

    // Qt parents own the widgets, so these pointers are not deleted here.
    QLineEdit* m_nom = nullptr;
    QRadioButton* m_radioPH = nullptr;
    QRadioButton* m_radioPX = nullptr;
    QComboBox* m_comboLigands = nullptr;
    CADTable* m_grilleSystemes = nullptr;
    QGroupBox* m_panneau = nullptr;
    QComboBox* m_comboElements = nullptr;
    QLineEdit* m_champConcentration = nullptr;
    CADTable* m_tableEspeces = nullptr;
    QTabBar* m_onglets = nullptr;
    CADTable* m_tableOnglet = nullptr;
    QPushButton* m_boutons[7] = {};
};
