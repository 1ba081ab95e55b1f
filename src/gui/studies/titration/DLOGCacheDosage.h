#pragma once

#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/DLOGCacheEtude.h"

class QCheckBox;

// "Données à cacher en mode élève" of a titration: its equilibrium constants (flag A) and its
// concentrations (flag B). Only a teacher changes them.
class CDLOGCacheDosage : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 419;
    static constexpr int kHelpContext = 10400;

    explicit CDLOGCacheDosage(QWidget* parent = nullptr);

    // Before the dialog is shown.
    void SetSimulation(const CDosage& dosage);
    // After "Valider": the titration takes the code the boxes give, all else kept.
    void GetSimulation(CDosage& dosage) const;

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CDosage m_dosage;
    CDosage m_dosageInitial;
    QCheckBox* m_caseConstantes;
    QCheckBox* m_caseConcentrations;
};
