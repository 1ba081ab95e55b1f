#pragma once

#include "core/studies/solutions/Repartition.h"
#include "gui/studies/common/FormEtude.h"

#include <string>
#include <vector>

class CDataGraphe;
class CADTable;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The distribution-curves page: the ordinate to plot, the abscissa and its bounds, the species of the study.
class CFormRepartition : public CFormEtude {
    Q_OBJECT
public:
    static constexpr int kPageId = 343;
    static constexpr int kFormId = 387;
    static constexpr int kHelpContext = 14000;
    int GetHelpContext() const override { return kHelpContext; }

    enum : int {
        kGroupeOrdonnee = 1040,
        kPourcentages = 1019,
        kConcentrations = 1020,
        kQuantites = 1021,
        kSolubilite = 1044,
        kLogSolubilite = 1043,
        kPSolubilite = 1042,
        kAbscisse = 1024,
        kBorneBasse = 3049,
        kBorneHaute = 3050,
        kPlaceGrille = 3035,
    };

    CFormRepartition(CPageFrame* frame, QWidget* parent = nullptr);

    CSimulation& Simulation() override { return m_repartition; }
    const CRepartition& GetRepartition() const { return m_repartition; }
    CADTable* GetGrille() const { return m_grille; }

    // Ordinate codes of the six radios, in order.
    static int TypeOrdonneeDe(int index);
    static int IndexOrdonneeDe(int typeOrdonnee);

    void RemplirControles();
    // The ordinate radio into the model; false (message shown) when a bound is no number or the range is empty.
    bool LireControles();
    void ActiverControles() override;

protected:
    bool CopierSimulation(const CSimulation& source) override;
    void SimulationVersControles() override { RemplirControles(); }
    bool ControlesVersSimulation() override { return LireControles(); }
    bool CalculerPourTracer() override;
    void AvantTrace(int graphe) override;
    bool EditerCaracteristiques() override;
    std::string PrefixeLog() const override { return "Simulation répartition : "; }
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) override;
    int ContexteAide(int controlId) const override { return ContexteAideCommun(controlId, kHelpContext); }
    std::string MessageMemoirePleine() const override;
    void Disposer() override;

private:
    void creerControles();
    void remplirGrille();
    // The document's graph that holds this study's curves, null when none does.
    const CDataGraphe* grapheDeLEtude() const;
    // False, after naming them, when the species base lost species of the study: nothing is computed.
    bool refuserSansEspeces();
    // The bound edit's text into the model when it reads as a number; the commands check it again.
    void onBorneEditee(QLineEdit* edit);

    CRepartition m_repartition;
    QGroupBox* m_groupeOrdonnee = nullptr;
    QButtonGroup* m_ordonnees = nullptr;
    std::vector<QRadioButton*> m_radios;
    QLineEdit* m_abscisse = nullptr;
    QLineEdit* m_borneBasse = nullptr;
    QLineEdit* m_borneHaute = nullptr;
    QWidget* m_groupeAbscisse = nullptr;
    CADTable* m_grille = nullptr;
};
