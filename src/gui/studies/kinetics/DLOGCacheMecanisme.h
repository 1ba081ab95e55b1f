#pragma once

#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "gui/studies/common/DLOGCacheEtude.h"

class QCheckBox;

// "Données à cacher en mode élève" of a mechanism: its steps (flag A) and its rate constants (flag B).
class CDLOGCacheMecanisme : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 413;
    static constexpr int kHelpContext = 21400;

    explicit CDLOGCacheMecanisme(QWidget* parent = nullptr);
    void SetSimulation(const CMecanisme& mecanisme);
    void GetSimulation(CMecanisme& mecanisme) const { mecanisme = m_mecanisme; }

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CMecanisme m_mecanisme;
    CMecanisme m_mecanismeInitial;
    QCheckBox* m_caseMecanisme;
    QCheckBox* m_caseConstantes;
};

// "Données à cacher en mode élève" of an experimental kinetics study: the rate law (bit 0), the rate
// constants (bit 1) and the activation energies (bit 2, offered only when the study has one).
class CDLOGCacheCinetique : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 412;
    static constexpr int kHelpContext = 20400;

    explicit CDLOGCacheCinetique(QWidget* parent = nullptr);
    void SetSimulation(const CCinetiqueReaction& reaction);
    void GetSimulation(CCinetiqueReaction& reaction) const { reaction = m_reaction; }

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CCinetiqueReaction m_reaction;
    CCinetiqueReaction m_reactionInitiale;
    QCheckBox* m_caseLoi;
    QCheckBox* m_caseConstantes;
    QCheckBox* m_caseEnergies;
};
