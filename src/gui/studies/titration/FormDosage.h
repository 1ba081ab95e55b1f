#pragma once

#include "core/species/SelectionListe.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/PageView.h"

#include <QColor>

#include <map>
#include <string>

class CADTableMelange;
class CMolvariaDoc;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// The titration page: the beaker and the burette with their volumes and contents, and the study's commands.
// The page owns its titration; the document gets copies when the page plots, memorises or is saved.
class CFormDosage : public CPageView {
    Q_OBJECT
public:
    static constexpr int kPageId = 341;
    static constexpr int kFormId = 378;
    static constexpr int kHelpContext = 10000;
    int GetHelpContext() const override { return kHelpContext; }

    // Control ids (also the widgets' object names).
    enum : int {
        kBandeHaut = 1114,
        kBandeBas = 1115,
        kNom = 1068,
        kAide = 1086,
        kBaseDonnees = 1087,
        kMessage = 1088,
        kCaracteristiques = 1121,
        kCollection = 1961,
        kConstantes = 1551,
        kRedox = 1318,
        kTracer = 1705,
        kReseau = 1113,
        kGraphe3D = 1116,
        kResultats = 1110,
        kMemorisation = 1914,
        kGrapheParticulier = 1112,
        kCalculPonctuel = 1109,
        kOptions = 1915,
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
    // The graph menu reaches four memorised titrations.
    static constexpr int kMemoiresAccessibles = 4;

    static const QColor kCouleurBande; // the two strips
    static const QColor kCouleurFond;  // page and static texts: palette entry 9
    static const QColor kCouleurEdit;  // edit fields: palette entry 10, with red text

    CFormDosage(CMainFrame* frame, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;

    // -1 the active titration, n from 0 the n-th memorised one.
    void AfficherSimulation(int n);
    // After the model was replaced: controls, enabling, the alert of the titration.
    void Actualiser();
    void DosageVersControles();
    void ControlesVersDosage();
    void ActiverControles();
    void ActiverMenuMemoire();
    // Index 0..n-1 one graph of the document, 100 every graph; a negative index does nothing.
    void Tracer(int graphe);
    void OnReseau();
    void OnGrapheChoisi();
    void OnCalculPonctuel();
    void OnResultats();
    void OnOptions();
    void OnConstantes();
    void OnCaracteristiques();
    void OnMessage();
    void OnBaseDonnees();
    void OnMemoriser();
    void OnRemplacer();
    void OnEffacerMemoire();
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
    int GetIndexMemoire() const { return m_indexMemoire; }
    bool IsChange() const { return m_change; }
    double GetVolumeBecher() const { return m_volumeBecher; }
    double GetVolumeBurette() const { return m_volumeBurette; }
    double GetPHTampon() const { return m_pHTampon; }
    int GetMilieuTampon() const { return m_milieuTampon; }
    const CSelectionListe& GetBecher() const { return m_becher; }
    const CSelectionListe& GetBurette() const { return m_burette; }
    CADTableMelange* GetGrilleBecher() const { return m_grilleBecher; }
    CADTableMelange* GetGrilleBurette() const { return m_grilleBurette; }
    QMenu* GetMenuMemoire() const { return m_menuMemoire; }
    QMenu* GetMenuGraphe() const { return m_menuGraphe; }
    // The control of that id, or null.
    QWidget* Controle(int id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMolvariaDoc* document() const;
    void creerControles();
    void disposer();
    void remplirGrilles();
    // The grids lie over their placeholders in the two groups.
    void placerGrilles();
    // The buffer pH is shown only while the box is shown and ticked.
    void OnTamponVisible();
    void onGrille(int message, int notification);
    void executerMenu(QPushButton* bouton, QMenu* menu);
    // Step 6 of showing a titration: the buffered-medium controls for that kind.
    void appliquerTypeTampon(int type);
    void stockerDansDocument();
    bool grapheActif(int id) const;

    CDosage m_dosage;
    std::string m_nom;
    double m_volumeBecher = 0.0;
    double m_volumeBurette = 0.0;
    double m_pHTampon = 0.0;
    int m_milieuTampon = 0;
    bool m_change = true;
    int m_indexMemoire = -1;
    bool m_initialise = false;
    CSelectionListe m_becher;
    CSelectionListe m_burette;

    CADTableMelange* m_grilleBecher = nullptr;
    CADTableMelange* m_grilleBurette = nullptr;
    QMenu* m_menuGraphe = nullptr;
    QMenu* m_menuMemoire = nullptr;
    std::map<int, QWidget*> m_controles;
    QWidget* m_bandeHaut = nullptr;
    QWidget* m_bandeBas = nullptr;
    QGroupBox* m_groupeBecher = nullptr;
    QGroupBox* m_groupeBurette = nullptr;
    QLabel* m_labelNom = nullptr;
    QLineEdit* m_editBecher = nullptr;
    QLineEdit* m_editBurette = nullptr;
    QLineEdit* m_editPH = nullptr;
    QCheckBox* m_checkTampon = nullptr;
    QPushButton* m_boutonRedox = nullptr;
};
