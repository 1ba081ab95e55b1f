#pragma once

#include "core/species/SelectionListe.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/FormEtude.h"

#include <string>
#include <vector>

class CADTableMelange;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The titration page: the beaker and the burette with their volumes and contents, and the study's commands.
// The page owns its titration; the document gets copies when the page plots, memorises or is saved.
class CFormDosage : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 341;
    static constexpr int kFormId = 378;
    static constexpr int kHelpContext = 10000;
    int GetHelpContext() const override { return kHelpContext; }

    // The titration's own controls (also the widgets' object names).
    enum : int {
        kConstantes = 1551,
        kRedox = 1318,
        kVolumeBurette = 1191,
        kVolumeBecher = 1192,
        kTextePH = 1779,
        kPHTampon = 1780,
        kTampon = 1284,
        kPlaceBurette = 1034,
        kPlaceBecher = 1035,
    };
    // Notification codes of the two content grids.
    static constexpr int kNotifBecher = 2;
    static constexpr int kNotifBurette = 3;

    CFormDosage(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_dosage; }
    bool OnCommand(int id) override;

    bool ControlesVersDosage();
    void DosageVersControles();
    void ActiverControles() override;
    void OnReseau() override;
    void OnCalculPonctuel() override;
    void OnOptions() override;
    void OnConstantes();
    void OnRedox();
    void OnTampon();

    // The help context of a control (10000 for any control without its own).
    static int HelpContextOf(int controlId);

    // Reads the edits and the box into the members; false (after a message, the focus back in the field)
    // at the first text that is no number: that member and the ones after it keep their values.
    bool ControlesVersMembres();
    void MembresVersControles();

    const CDosage& GetDosage() const { return m_dosage; }
    CDosage& GetDosage() { return m_dosage; }
    double GetVolumeBecher() const { return m_volumeBecher; }
    double GetVolumeBurette() const { return m_volumeBurette; }
    double GetPHTampon() const { return m_pHTampon; }
    int GetMilieuTampon() const { return m_milieuTampon; }
    const CSelectionListe& GetBecher() const { return m_becher; }
    const CSelectionListe& GetBurette() const { return m_burette; }
    CADTableMelange* GetGrilleBecher() const { return m_grilleBecher; }
    CADTableMelange* GetGrilleBurette() const { return m_grilleBurette; }

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override { DosageVersControles(); }
    bool ControlesVersSimulation() override { return ControlesVersDosage(); }
    bool CalculerPourTracer() override;
    void RecalculerEtude() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation dosage : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return HelpContextOf(controlId); }
    std::string MessageMemoirePleine() const override;
    std::vector<int> BoutonsBandeHaut() const override { return {kCaracteristiques, kConstantes, kCollection}; }
    void Disposer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creerControles();
    void remplirGrilles();
    // The buffer the page shows, into that titration.
    void tamponVers(CDosage& dosage) const;
    // The grids lie over their placeholders in the two groups.
    void placerGrilles();
    // The buffer pH is shown only while the box is shown and ticked.
    void OnTamponVisible();
    void onGrille(int message, int notification);
    // Step 6 of showing a titration: the buffered-medium controls for that kind.
    void appliquerTypeTampon(int type);

    CDosage m_dosage;
    std::string m_nom;
    double m_volumeBecher = 0.0;
    double m_volumeBurette = 0.0;
    double m_pHTampon = 0.0;
    int m_milieuTampon = 0;
    CSelectionListe m_becher;
    CSelectionListe m_burette;

    CADTableMelange* m_grilleBecher = nullptr;
    CADTableMelange* m_grilleBurette = nullptr;
    QGroupBox* m_groupeBecher = nullptr;
    QGroupBox* m_groupeBurette = nullptr;
    QLineEdit* m_editBecher = nullptr;
    QLineEdit* m_editBurette = nullptr;
    QLineEdit* m_editPH = nullptr;
    QCheckBox* m_checkTampon = nullptr;
    QPushButton* m_boutonRedox = nullptr;
};
