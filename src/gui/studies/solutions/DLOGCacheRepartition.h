#pragma once

#include "core/studies/solutions/Repartition.h"
#include "gui/studies/common/DLOGCacheEtude.h"

class QCheckBox;

// "Données à cacher en mode élève" of a distribution study: the equilibrium constants (flag A) and the
// species names on the graph (flag B).
class CDLOGCacheRepartition : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 415;
    static constexpr int kHelpContext = 14400;

    explicit CDLOGCacheRepartition(QWidget* parent = nullptr);
    void SetSimulation(const CRepartition& repartition);
    void GetSimulation(CRepartition& repartition) const;

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CRepartition m_repartition;
    CRepartition m_initiale;
    QCheckBox* m_caseConstantes;
    QCheckBox* m_caseNoms;
};
