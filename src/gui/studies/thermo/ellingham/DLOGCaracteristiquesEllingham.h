/*
 * Holds the editing state of one Ellingham diagram and the widgets that show it. The calling page
 * passes its diagram to SetSimulation, runs the dialog, and reads GetSimulation back after
 * acceptance. In between, the base class reaches the same diagram through Simulation() and the
 * protected overrides. The system being edited, the mode, the selected row and the tab are kept
 * beside the diagram, so they do not travel back with it.
 */
#pragma once

#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <array>
#include <string>
#include <vector>

class CADTable;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

// "Caractéristiques du diagramme d'Ellingham étudié": the name, the kind (oxides or chlorides), the range of
// temperatures and the systems of the diagram; a system is added from the thermodynamic table, consulted,
// modified through its species' data, or removed. It edits a copy; the page takes GetSimulation().
class CDLOGCaracteristiquesEllingham : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 368;
    static constexpr int kHelpContext = 33100;
    enum : int {
        kNom = 1683,
        kType = 3048,
        kTmin = 1009,
        kTmax = 1894,
        kGroupeSystemes = 1179,
        kGrilleSystemes = 1125,
        kAjouterUn = 1692,
        kSupprimer = 1694,
        kGroupeSysteme = 1700,
        kLibelleSysteme = 1701,
        kListeSystemes = 1676,
        kOnglets = 1956,
        kGrilleEspeces = 1128,
        kLibelleReaction = 1960,
        kReaction = 1984,
        kAjouterLe = 1646,
        kAnnulerAjout = 1647,
        kModifier = 1651,
        kAnnulerModification = 1649,
        kNePlusConsulter = 1650,
    };

    explicit CDLOGCaracteristiquesEllingham(QWidget* parent = nullptr);

    // The page calls this before running the dialog. The const reference means that the caller's
    // own diagram is not written to through this parameter.
    void SetSimulation(const CDiagrammeEllingham& diagramme);
    // Returns a reference into the dialog, so the caller must copy the diagram while the dialog
    // still exists, as the page does by assignment.
    const CDiagrammeEllingham& GetSimulation() const { return m_diagramme; }
    // Gives the base class writable access to the very object GetSimulation returns; whatever it
    // changes here is part of the result.
    CSimulation& Simulation() override { return m_diagramme; }

    int GetMode() const { return m_mode; }
    int GetSelection() const { return m_selection; }
    int GetOnglet() const { return m_onglet; }
    const CEllingham& GetSystemeEdite() const { return m_systeme; }
    const std::vector<std::string>& GetSymboles() const { return m_symboles; }
    CADTable* GetGrilleSystemes() const { return m_grilleSystemes; }
    CADTable* GetGrilleEspeces() const { return m_grilleEspeces; }
    // Both indices must lie in 0 to 3, as nothing is checked: -1 would become a huge std::size_t
    // and read outside the array.
    QLineEdit* GetSegment(int ligne, int colonne) const { return m_segments[std::size_t(ligne)][std::size_t(colonne)]; }

public slots:
    void OnType(int index);
    void OnTemperatures();
    void OnClicSysteme(int row);
    void OnSystemeChoisi(int index);
    void OnOnglet(int index);
    void OnCelluleEspece(int row, int col);
    void OnAjouterUn();
    void OnSupprimer();
    void OnAjouterLe();
    void OnModifier();
    void OnAnnuler();
    void OnBaseDeDonnees() override;

protected:
    void RestaurerInitiale() override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool EditerCache() override;
    // Both hooks run the same reset, so a change to reinitialiserEdition affects going back and
    // starting anew alike.
    void ApresRevenir() override { reinitialiserEdition(); }
    void ApresNouvelle() override { reinitialiserEdition(); }

private:
    void reinitialiserEdition();
    void setMode(int mode);
    void appliquerLegendes();
    void updateListeSystemes();
    void updateGrilleSystemes();
    void updateOnglets();
    void afficherOnglet();
    void chargerSysteme();
    bool selectionValide() const;
    bool eleveSansEquations() const;
    bool eleveSansApres() const;
    // The two temperatures when they are numbers with 0 < Tmin < Tmax; otherwise false and, when dire, the
    // message and the focus back.
    bool lireTemperatures(double& tmin, double& tmax, bool dire);

    CDiagrammeEllingham m_diagramme;
    CDiagrammeEllingham m_initial;
    // Kept apart from the diagram's own systems. GetSimulation returns m_diagramme alone, so an
    // edit made here reaches the page only once it is written into the diagram.
    CEllingham m_systeme;
    std::vector<std::string> m_symboles;
    int m_mode = 0;
    // Starts at -1 because 0 is already a valid row.
    int m_selection = -1;
    int m_onglet = 0;
    int m_typeAffiche = 0;
    bool m_remplissage = false;

    // The class declares no destructor to delete these widgets, so each one needs a Qt parent to
    // be freed.
    QLineEdit* m_nom = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_tmin = nullptr;
    QLineEdit* m_tmax = nullptr;
    QGroupBox* m_groupeSystemes = nullptr;
    CADTable* m_grilleSystemes = nullptr;
    QPushButton* m_ajouterUn = nullptr;
    QPushButton* m_supprimer = nullptr;
    QGroupBox* m_groupeSysteme = nullptr;
    QLabel* m_libelleSysteme = nullptr;
    QComboBox* m_liste = nullptr;
    QTabBar* m_onglets = nullptr;
    CADTable* m_grilleEspeces = nullptr;
    QLabel* m_libelleReaction = nullptr;
    QLineEdit* m_reaction = nullptr;
    // The empty braces set all sixteen pointers to null until the fields are created.
    std::array<std::array<QLineEdit*, 4>, 4> m_segments{};
    std::array<std::vector<QWidget*>, 4> m_ligneSegments;
    QPushButton* m_ajouterLe = nullptr;
    QPushButton* m_annulerAjout = nullptr;
    QPushButton* m_modifier = nullptr;
    QPushButton* m_annulerModification = nullptr;
    QPushButton* m_nePlusConsulter = nullptr;
};
