#pragma once

#include "core/simulation/Simulation.h"
#include "core/studies/thermo/ellingham/Ellingham.h"

#include <memory>
#include <string>
#include <vector>

// The Ellingham diagram study (type 33). The drawing mode is the study option: 0 final diagram, 1 before
// dismutation, 2 both. Hidden bits: 1 the species names, 2 the equations, 4 the diagram after dismutation.
class CDiagrammeEllingham : public CSimulation {
    DECLARE_SERIAL(CDiagrammeEllingham)
public:
    CDiagrammeEllingham();
    CDiagrammeEllingham(const CDiagrammeEllingham& source);
    CDiagrammeEllingham& operator=(const CDiagrammeEllingham& source);
    ~CDiagrammeEllingham() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CDiagrammeEllingham>(*this); }
    void Reset() override;
    // Draws the elements and the pressure lines; 0.
    int PlotGraphe(CDataGraphe& graphe) override;
    bool MasqueGrapheEleve() const override;
    // The diagram drawn (the study option): a student from whom the diagram after dismutation is hidden sees
    // it before.
    int GetModeTrace() const;
    void Serialize(CArchive& ar) override;

    // [Type] "O2" or "Cl2"; [Contenu] the symbols joined by "#".
    void GetContenuCollection(std::string& type, std::string& contenu) const;
    // On a freshly reset study: rebuilds every element from the table.
    bool SetContenuCollection(const std::string& type, const std::string& contenu);
    // The rows of the results table (three "#"-separated columns), elements separated by a row of dashes.
    std::vector<std::string> GetLignesResultats() const;
    // The total of the elements' dismutation indicators, after any change of the elements.
    void MettreAJourDismutation();

    CEllinghamListe& GetElements() { return m_elements; }
    const CEllinghamListe& GetElements() const { return m_elements; }

    int m_tracerPressions = 0;
    std::vector<double> m_pressions; // bar
    int m_indicateurDismutation = 0;

private:
    CEllinghamListe m_elements;
};
