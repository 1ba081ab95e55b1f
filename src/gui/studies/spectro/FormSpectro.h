#pragma once

#include "core/studies/spectro/Spectro.h"
#include "gui/studies/common/FormEtude.h"

#include <string>
#include <vector>

class CADExcel;
class CADTable;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The spectrophotometry page: the spectra as a table (tab 0), and on tab 1 either the Beer-Lambert samples of
// one species (concentrations or dilutions and their absorbances at a chosen wavelength, and the concentration
// of a measured solution) or the samples of a coloured indicator (mixtures of its two forms at given pH
// values and the log ratio at the chosen wavelength). It plots the spectra, the calibration or the log ratio
// against pH.
class CFormSpectro : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 359;
    static constexpr int kHelpContext = 40000;
    enum : int {
        kOnglets = 1518,
        kPlaceSpectres = 1128,
        kPlaceEchantillons = 1223,
        kPlaceResultats = 1222,
        kGroupeMelanges = 2063,
        kGroupeTraitement = 2064,
        kLibelleLambda = 2068,
        kLambda = 2070,
        kLibelleNm = 2069,
        kEffacerTout = 2055,
        kLibelleC0 = 1833,
        kC0 = 2074,
        kUniteC0 = 1028,
        kLibelleAbsorbance = 2079,
        kAbsorbance = 2076,
        kLibelleResultat = 1834,
        kResultat = 2046,
        kUniteResultat = 1835,
        kEtalonnage = 1225,
        kTracePH = 1226,
    };
    enum Mode : int { kModeSpectres = 0, kModeBeerLambert = 1, kModeIndicateur = 2 };
    static constexpr int kLignesEchantillons = 5;
    static constexpr int kLignesResultats = 10;

    explicit CFormSpectro(CPageFrame* frame, QWidget* parent = nullptr);
    int GetHelpContext() const override { return kHelpContext; }

    CSimulation& Simulation() override { return m_spectro; }
    const CSpectro& GetSpectro() const { return m_spectro; }
    CSpectro& GetSpectroModifiable() { return m_spectro; }
    int GetMode() const { return m_mode; }
    bool IsPetiteUnite() const { return m_petiteUnite; }
    double GetCoefficient() const { return m_k; }
    const std::vector<std::string>& GetNomsColonnes() const { return m_colonnes; }
    CADTable* GetTableSpectres() const { return m_tableSpectres; }
    CADExcel* GetTableEchantillons() const { return m_tableEchantillons; }
    CADTable* GetTableResultats() const { return m_tableResultats; }
    QTabBar* GetOnglets() const { return m_onglets; }

    void OnInitialUpdate() override;
    void ActiverControles() override;
    bool OnCommand(int id) override;

    // Tab 0 the spectra; tab 1 the samples of the study's kind.
    void ChoisirOnglet(int onglet);
    // "Effacer tout": the samples and results emptied, the absorbance and its concentration "?".
    void EffacerTout();
    // The chosen wavelength or the C0 changed: the coefficient, then the samples.
    void OnLongueurOnde();
    void OnAbsorbance();
    // The Beer-Lambert rows or the indicator's log ratios; the mixtures are rebuilt first for an indicator.
    void Calculer(bool melanges);

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation spectro : "; }
    int ContexteAide(int controlId) const override { return ContexteAideCommun(controlId, kHelpContext); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    QLineEdit* champ(int id, bool lectureSeule);
    QLabel* libelle(int id, const QString& texte);
    void setMode(int mode);
    void remplirSpectres();
    void colonnesEchantillons();
    void celluleEchantillon();
    void calculerBeerLambert();
    void construireMelanges();
    void calculerIndicateur();
    // An indicator's samples computed before (a document opened, a collection row, a memorised study).
    bool echantillonsStockes() const;
    // The sample and results tables cleared, then filled with the study's samples when it holds some.
    void afficherEchantillons();
    void afficherResultats();
    double absorbanceReference() const;
    // A species' study with spectra: the Beer-Lambert tab is offered.
    bool beerLambert() const;
    // What the tab shows beyond the study's data, as the study keeps it; the page shown again from it.
    std::vector<std::string> textesBeerLambert() const;
    bool restaurerBeerLambert(const std::vector<std::string>& textes);

    CSpectro m_spectro;
    int m_mode = kModeSpectres;
    std::vector<std::string> m_colonnes;
    bool m_petiteUnite = false;
    int m_unite = 0;
    double m_k = 0.0;
    double m_lambda = 0.0;
    double m_c0 = 0.0;
    double m_absorbance = 0.0;

    QTabBar* m_onglets = nullptr;
    CADTable* m_tableSpectres = nullptr;
    CADExcel* m_tableEchantillons = nullptr;
    CADTable* m_tableResultats = nullptr;
    QGroupBox* m_groupeMelanges = nullptr;
    QGroupBox* m_groupeTraitement = nullptr;
    QLineEdit* m_champLambda = nullptr;
    QLineEdit* m_champC0 = nullptr;
    QLineEdit* m_champAbsorbance = nullptr;
    QLineEdit* m_champResultat = nullptr;
    QLabel* m_uniteC0 = nullptr;
    QLabel* m_uniteResultat = nullptr;
    QCheckBox* m_etalonnage = nullptr;
    QCheckBox* m_tracePH = nullptr;
    QPushButton* m_effacer = nullptr;
    std::vector<QWidget*> m_controlesLambda;     // modes 1 and 2
    std::vector<QWidget*> m_controlesBeerLambert; // mode 1
};
