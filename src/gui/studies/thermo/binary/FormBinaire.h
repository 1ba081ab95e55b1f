/*
 * Declares the page that holds a binary mixture study by value and shows it through the steps
 * CFormEtude defines. The overrides copy a study in, show it, read the controls back and calculate
 * before drawing, all on the same m_binaire. Outside code reaches that object through Simulation()
 * or GetBinaire(), and the controls through their ids.
 */
#pragma once

#include "core/studies/thermo/binary/Binaire.h"
#include "gui/studies/common/FormEtude.h"

#include <string>

class CADTable;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The binary mixture page: the two components, the kind of diagram, the abscissa unit and the compositions
// whose cooling curves are drawn with the diagram.
class CFormBinaire : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 319;
    static constexpr int kFormId = 384;
    static constexpr int kHelpContext = 34000;
    int GetHelpContext() const override { return kHelpContext; }

    // The formula and unit ids have the same numbers as in CDLOGCaracteristiquesBinaire, so an id
    // means a control only within its own window.
    enum : int {
        kDescription = 1009,
        kFormuleA = 2129,
        kFormuleB = 2138,
        kMolaire = 2188,
        kMassique = 2189,
        kGroupeCourbes = 2163,
        kTracerCourbes = 2162,
        kRefroidissement = 2117,
        kChauffage = 2118,
        kPlaceCompositions = 3035,
    };
    // The least number of rows in the grid; a longer list of compositions makes it grow.
    static constexpr int kLignesCompositions = 10;

    explicit CFormBinaire(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_binaire; }
    const CBinaire& GetBinaire() const { return m_binaire; }
    // A change made through this reference does not show until SimulationVersControles runs.
    CBinaire& GetBinaire() { return m_binaire; }
    void ActiverControles() override;
    bool OnCommand(int id) override;

    CADTable* GetGrilleCompositions() const { return m_compositions; }
    QCheckBox* GetCaseTracer() const { return m_caseTracer; }
    QLineEdit* GetChamp(int id) const;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    // The base's reset keeps the components: a new document would show the previous one's.
    void RepartirDeZero() override;
    void SimulationVersControles() override;
    bool ControlesVersSimulation() override;
    bool CalculerPourTracer() override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation binaire : "; }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    void onCompositionEditee();

    CBinaire m_binaire;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_formuleA = nullptr;
    QLineEdit* m_formuleB = nullptr;
    QLabel* m_libelleA = nullptr;
    QLabel* m_libelleB = nullptr;
    QLabel* m_libelleUnite = nullptr;
    QButtonGroup* m_unites = nullptr;
    QGroupBox* m_groupeCourbes = nullptr;
    QCheckBox* m_caseTracer = nullptr;
    // Never shown, yet needed: it holds the direction of the curves between loading and storing.
    QButtonGroup* m_sens = nullptr;
    CADTable* m_compositions = nullptr;
};
