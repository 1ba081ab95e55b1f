#pragma once

#include "core/studies/spectro/Spectro.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

#include <string>
#include <vector>

class CADExcel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Caractéristiques de la simulation étudiée" of the spectrophotometry study: its name, a coloured indicator
// or one species, the number of spectra, the wavelength grid, the unit of the concentrations and the table
// of absorbances (one column per spectrum: its title, its concentration, then one row per wavelength). It
// edits a copy; the page takes GetSpectro() after "Valider", whose spectra are rebuilt from the table.
class CDLOGCaracteristiquesSpectro : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 407;
    static constexpr int kHelpContext = 40100;
    enum : int {
        kNom = 1683,
        kIndicateur = 1226,
        kLibellePKa = 1227,
        kPKa = 1228,
        kNbSpectres = 1229,
        kPremiere = 1026,
        kDerniere = 1027,
        kPas = 1028,
        kUnite = 1010,
        kNomDonnees = 1009,
        kTable = 3035,
    };
    // Rows of the table before the wavelengths.
    static constexpr int kLignesEntete = 2;

    explicit CDLOGCaracteristiquesSpectro(QWidget* parent = nullptr);

    void SetSpectro(const CSpectro& spectro);
    const CSpectro& GetSpectro() const { return m_spectro; }
    CSimulation& Simulation() override { return m_spectro; }
    CADExcel* GetTable() const { return m_table; }

public slots:
    void OnIndicateur();
    void OnNbSpectres();
    void OnGrille();

protected:
    bool EditerCache() override;
    void RestaurerInitiale() override { m_spectro = m_initiale; }
    void SimulationVersControles() override;
    // Refuses (with a message) a grid without rows or beyond the cap and a cell that holds no number.
    bool ControlesVersSimulation() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void colonnes(int nombre);
    void largeurs();
    void celluleEditee();
    // What the controls hold, to tell what they showed from what the user entered.
    std::vector<std::string> etat() const;
    // The value a cell stands for: what the study shown held there while the cell shows it unchanged (a cell
    // shows nine digits), else what it reads.
    double valeurCellule(int colonne, int ligne, double lue) const;

    CSpectro m_spectro;
    CSpectro m_initiale;
    QLineEdit* m_nom = nullptr;
    QCheckBox* m_indicateur = nullptr;
    QLabel* m_libellePKa = nullptr;
    QLineEdit* m_pKa = nullptr;
    QLineEdit* m_nbSpectres = nullptr;
    QLineEdit* m_premiere = nullptr;
    QLineEdit* m_derniere = nullptr;
    QLineEdit* m_pas = nullptr;
    QComboBox* m_unite = nullptr;
    QLineEdit* m_nomDonnees = nullptr;
    CADExcel* m_table = nullptr;
    double m_valPKa = 0.0;
    double m_valNbSpectres = 1.0;
    double m_valPremiere = 350.0;
    double m_valDerniere = 600.0;
    double m_valPas = 1.0;
    CSpectro m_montree;                 // the study the controls were filled from
    std::vector<std::string> m_etatMontre; // the controls as that study filled them
};
