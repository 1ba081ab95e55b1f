#pragma once

#include "core/simulation/Simulation.h"

#include <memory>
#include <string>
#include <vector>

// The several-equilibria study (type 31): reaction lines, each with a constant k in an arbitrary unit, and
// further lists and parameters that are only reset, copied and archived. It computes and draws nothing.
class CEquilibres : public CSimulation {
    DECLARE_SERIAL(CEquilibres)
public:
    CEquilibres();
    CEquilibres(const CEquilibres& source);
    CEquilibres& operator=(const CEquilibres& source);
    ~CEquilibres() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CEquilibres>(*this); }
    void Reset() override;
    // Draws nothing: -1 (a sum of drawn curves counts it as 0).
    int PlotGraphe(CDataGraphe& graphe) override;
    void Serialize(CArchive& ar) override;

    // The lines as a collection row's [Contenu] keeps them: "réaction|k" joined by "#", k read back exactly.
    std::string GetContenuCollection() const;
    // The lines of such a text, what can be read of it: at most kMaxLignesContenu lines, a line without a
    // reaction skipped, a k that is no number read as 0.
    void SetContenuCollection(const std::string& contenu);
    static constexpr int kMaxLignesContenu = 1000;
    // A reaction text cannot hold the separators of [Contenu].
    static bool IsTexteReactionValide(const std::string& texte) {
        return texte.find_first_of("#|") == std::string::npos;
    }

    std::vector<std::string> m_reactions;
    std::vector<double> m_constantes; // the k of the reaction line of the same index
    std::vector<std::string> m_textes2;
    std::vector<int> m_entiers;
    std::vector<double> m_reels3;
    std::vector<double> m_reels4;
    double m_parametre1 = 298.0;
    double m_parametre2 = 1.0;
    double m_parametre3 = 1.0;
    double m_parametre4 = 0.0;
    int m_parametreEntier = 0;
};
