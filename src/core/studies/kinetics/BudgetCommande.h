#pragma once

#include "core/calculator/CommandBudget.h"

#include <optional>

// One budget for a whole kinetics command (a family, a surface, a point table): every run of the command
// spends from it, so Esc or the time limit stops the command, not only the run under way. A command started
// inside another one (a run inside a family) uses the budget already in place.
class CBudgetCommande {
public:
    // emplacement: the study's budget pointer; avant: the work units of the command already done, added to
    // a run's own progress; total: the units the command plans.
    CBudgetCommande(CCommandBudget*& emplacement, int& avant, int total)
        : m_emplacement(emplacement), m_avant(avant) {
        if (!m_emplacement) {
            m_local.emplace(total);
            m_emplacement = &*m_local;
            m_avant = 0;
        }
    }
    ~CBudgetCommande() {
        if (m_local) {
            m_emplacement = nullptr;
            m_avant = 0;
        }
    }
    CBudgetCommande(const CBudgetCommande&) = delete;
    CBudgetCommande& operator=(const CBudgetCommande&) = delete;

    CCommandBudget& operator*() const { return *m_emplacement; }
    CCommandBudget* operator->() const { return m_emplacement; }
    // The units done before the next run.
    void Fait(int unites) {
        if (m_local) m_avant = unites;
    }

private:
    CCommandBudget*& m_emplacement;
    int& m_avant;
    std::optional<CCommandBudget> m_local;
};
