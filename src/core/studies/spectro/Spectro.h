#pragma once

#include "core/simulation/Simulation.h"
#include "core/studies/spectro/DataSpectro.h"

#include <memory>
#include <string>

class CDataGraphe;

// The spectrophotometry study (type 40): spectra of one species or of a coloured indicator, the indicator's
// mixtures at given pH values, measured pairs for a Beer-Lambert calibration, and one of three graphs:
// the spectra (A against lambda), the calibration (A against C) or the indicator's log ratio against pH.
class CSpectro : public CSimulation {
    DECLARE_SERIAL(CSpectro)
public:
    CSpectro();
    CSpectro(const CSpectro& source);
    CSpectro& operator=(const CSpectro& source);
    ~CSpectro() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CSpectro>(*this); }
    void Reset() override;
    void Serialize(CArchive& ar) override;
    // Fills the graph with the spectra, the calibration pairs or the log ratios by the two flags; returns 0.
    int PlotGraphe(CDataGraphe& graphe) override;
    int RemplirGraphe(CDataGraphe& graphe) { return PlotGraphe(graphe); }

    CDataSpectro& GetDataSpectro() { return m_data; }
    const CDataSpectro& GetDataSpectro() const { return m_data; }
    CDataSpectro& GetDonneesEtude() { return m_data; }
    const CDataSpectro& GetDonneesEtude() const { return m_data; }

    int GetEtalonnage() const { return m_etalonnage; }
    void SetEtalonnage(int etalonnage) { m_etalonnage = etalonnage; }
    int GetTracePH() const { return m_tracePH; }
    void SetTracePH(int tracePH) { m_tracePH = tracePH; }

    // Axis titles of the three graphs.
    static constexpr const char* kTitreLambda = "lambda (nm)";
    static constexpr const char* kTitreAbsorbance = "A";
    static constexpr const char* kTitrePH = "pH";
    static constexpr const char* kTitreLogRapport = "log (A-Aa)/(Ab-A)";
    // "C (mol/L)", "C (mmol/L)", "C (g/L)" or "C (mg/L)" by the unit of the concentrations.
    std::string GetTitreConcentration() const;

    // The Beer-Lambert samples of the page: their table has at most so many rows, and the page's texts name
    // each typed cell by its column's key and its row ("concentration3=0,02").
    static constexpr int kMaxEchantillons = 1000;
    static constexpr const char* kCleConcentration = "concentration";
    static constexpr const char* kCleDilution = "dilution";
    // The page's other texts: the chosen wavelength and C0 as values and as shown, the measured absorbance.
    static constexpr const char* kCleLambda = "lambda";
    static constexpr const char* kCleTexteLambda = "texteLambda";
    static constexpr const char* kCleC0 = "c0";
    static constexpr const char* kCleTexteC0 = "texteC0";
    static constexpr const char* kCleAbsorbance = "absorbance";
    std::vector<LignesPage> GetLignesPage() const override;

    // The spectra were made again (the set-up's table): what `avant`, the study they replace, held beyond its
    // spectra is taken back and computed from the new ones. An indicator's mixtures, each defined by its
    // sample's pH or else by its share of the two forms, are made again and their log ratios computed; a
    // species' Beer-Lambert samples, wavelength and measured absorbance stay with the page's texts (C0 too,
    // unless spectrum 0's quantity changed). A wavelength outside the new spectra is dropped: the messages
    // name it. Another kind keeps nothing of them.
    std::vector<std::string> ReprendMesures(const CSpectro& avant);
    // Whether spectrum 0 covers that wavelength.
    bool DansSpectres(double lambda) const;

private:
    CDataSpectro m_data;
    int m_etalonnage = 0;
    int m_tracePH = 0;
};
