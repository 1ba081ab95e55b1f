#pragma once

#include "core/simulation/Simulation.h"
#include "core/studies/solutions/PotpHListe.h"

#include <memory>
#include <string>
#include <vector>

class CDataGraphe;

// The potential-pH diagram study (type 11): the element systems with their abscissa, ranges, water lines and
// options, and the total of the dismutations found when systems were added.
//
// The diagram variant (the base's study option) is 0 the definitive diagram, 1 the diagram before
// dismutation, 2 both. The hidden-data code holds five decimal digits, each hiding something in student mode
// when it is exactly 1: units the constants, tens the domain label mode (0 formulas, 1 letters, 2 numbers,
// 3 none), hundreds the diagram after dismutation, thousands the equations of the lines, ten-thousands the
// concentrations.
class CDiagrammeEpH : public CSimulation {
    DECLARE_SERIAL(CDiagrammeEpH)
public:
    CDiagrammeEpH();
    CDiagrammeEpH(const CDiagrammeEpH& source);
    CDiagrammeEpH& operator=(const CDiagrammeEpH& source);
    ~CDiagrammeEpH() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CDiagrammeEpH>(*this); }
    void Reset() override;
    // Fills a fresh graph, or one waiting for this study; 0.
    int PlotGraphe(CDataGraphe& graphe) override;
    bool MasqueGrapheEleve() const override;
    std::string TitreGrapheEleve(const std::string& titre) const override;
    // The diagram variant drawn: a student from whom the diagram after dismutation is hidden sees it before.
    int GetVarianteTracee() const;
    int TracerGraphe(CDataGraphe& graphe) { return PlotGraphe(graphe); }
    // Version 2 after the base; version 1 has no dismutation total.
    void Serialize(CArchive& ar) override;

    // What the species base no longer holds of the systems, each once: a system by the name the study holds, a
    // species by the formula of the study's copy and its system's name. Empty when it holds them all.
    std::vector<std::string> GetAbsents() const;
    // Why the diagram cannot be computed, naming what GetAbsents finds; empty when nothing is missing.
    std::string MessageAbsents() const;
    // Every system again from its own inputs, with the list's options; the number of systems that could not be
    // computed (they then draw nothing), each named in echecs when given. While the species base lacks
    // something of the systems nothing is computed: every system counts, the diagram stays as it was and
    // echecs gets MessageAbsents.
    int Recalculer(std::vector<std::string>* echecs = nullptr);
    std::vector<std::string> RecalculerEchecs() {
        std::vector<std::string> echecs;
        Recalculer(&echecs);
        return echecs;
    }
    // The frontier-equation table: every system's rows, separators, and the water rows on a pH diagram drawn
    // with the water lines. masquerApres hides the definitive sections (student mode with them hidden).
    std::vector<std::string> GetLignesEquations(bool masquerApres) const;

    // The hidden-data digits. Each setter rewrites the whole code through SetCache (refused in student mode).
    bool SetConstantesCache(bool cache) { return setChiffres(0, cache ? 1 : 0); }
    bool IsConstantesCache() const { return chiffre(0) == 1; }
    bool IsConstantesCacheEnModeEleve() const;
    bool SetLibelleDomaines(int mode) { return setChiffres(1, mode); }
    int GetLibelleDomaines() const { return chiffre(1); }
    bool SetDismutationCache(bool cache) { return setChiffres(2, cache ? 1 : 0); }
    bool IsDismutationCache() const { return chiffre(2) == 1; }
    bool SetEquationsCache(bool cache) { return setChiffres(3, cache ? 1 : 0); }
    bool IsEquationsCache() const { return chiffre(3) == 1; }
    bool IsEquationsCacheEnModeEleve() const;
    bool SetConcentrationsCache(bool cache) { return setChiffres(4, cache ? 1 : 0); }
    bool IsConcentrationsCache() const { return chiffre(4) == 1; }
    bool IsConcentrationsCacheEnModeEleve() const;

    CPotpHListe& GetListe() { return m_liste; }
    const CPotpHListe& GetListe() const { return m_liste; }
    int GetDismutationsTotal() const { return m_dismutationsTotal; }
    // The total only grows: removing a system leaves it.
    void AjouterDismutations(int nombre) {
        if (nombre > 0) m_dismutationsTotal += nombre;
    }

private:
    // Digit 0 units ... 4 ten-thousands, as read with t((c + 0.1) x 10^-k).
    int chiffre(int rang) const;
    bool setChiffres(int rang, int valeur);

    CPotpHListe m_liste;
    int m_dismutationsTotal = 0;
};
