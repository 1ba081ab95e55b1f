#pragma once

#include "core/studies/crystal/Cristal.h"
#include "gui/studies/common/FormEtude.h"

class CTableCristal;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The crystal page: the document's crystal with its name, formula and type, the cells drawn along each axis,
// the sites shown, and the colour and visibility of every atom; plotting shows the crystal on the 3D page.
// The page works on the document's own crystal; its grid holds a copy of the atoms table that goes back into
// the crystal whenever the crystal is handed on.
class CFormCristal : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 314;
    static constexpr int kFormId = 385;
    static constexpr int kHelpContext = 50000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kFormule = 2212,
        kMetallique = 1030,
        kSitesCubiques = 2230,
        kSitesOctaedriques = 2089,
        kSitesTetraedriques = 2090,
        kGroupeSites = 2091,
        kMaillesX = 2086,
        kMaillesY = 2087,
        kMaillesZ = 2088,
        kRevenirPredefini = 3032,
        kGroupeAtomes = 3036,
    };

    CFormCristal(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return Cristal(); }
    CCristal& Cristal();
    CTableCristal* GetTable() const { return m_table; }

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;
    void ActiverControles() override;

    // The grid's atoms table goes into the crystal.
    void TableVersCristal();
    // Steps of the page's display of the crystal: fields, scene, grid, sites, cell counts.
    void AfficherCristal();
    // The crystal in the 3D page, after the grid's changes.
    void AfficherEn3D();

protected:
    bool CopierSimulation(const CSimulation&) override { return true; }
    void SimulationVersControles() override { AfficherCristal(); }
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override { return true; }
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation cristal : "; }
    std::vector<int> BoutonsBandeHaut() const override { return {kCaracteristiques, kCollection}; }
    void Disposer() override;

private:
    void remplirTable();
    void onMailles();
    void onSites();
    // The crystal is the document's own: a change of it is a change of the document.
    void marquerModifie();

    CCristal m_sansDocument;
    bool m_envoi3D = false;
    QLineEdit* m_formule = nullptr;
    QRadioButton* m_types[4] = {};
    QGroupBox* m_groupeType = nullptr;
    QGroupBox* m_groupeSites = nullptr;
    QCheckBox* m_sites[3] = {};
    QGroupBox* m_groupeMailles = nullptr;
    QLineEdit* m_mailles[3] = {};
    QGroupBox* m_groupeAtomes = nullptr;
    CTableCristal* m_table = nullptr;
};
