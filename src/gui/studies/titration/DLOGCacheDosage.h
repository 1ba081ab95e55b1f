#pragma once

#include "core/studies/titration/Dosage.h"
#include "gui/ui/ADDialog.h"

class QCheckBox;

// "Données à cacher en mode élève" of a titration: its equilibrium constants (flag A) and its
// concentrations (flag B). Only a teacher changes them.
class CDLOGCacheDosage : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 419;
    static constexpr int kHelpContext = 10400;

    explicit CDLOGCacheDosage(QWidget* parent = nullptr);

    // Before the dialog is shown.
    void SetSimulation(const CDosage& dosage);
    // After "Valider": the titration takes the code the boxes give, all else kept.
    void GetSimulation(CDosage& dosage) const;

    void accept() override;

public slots:
    void OnRevenir();

private:
    int m_constantesCachees = 0;
    int m_concentrationsCachees = 0;
    CDosage m_dosage;
    CDosage m_dosageInitial;
    QCheckBox* m_caseConstantes;
    QCheckBox* m_caseConcentrations;
};

inline constexpr const char* kMessageCacheReserveProf =
    "Les données cachées ne peuvent être modifiées qu'en mode professeur : l'opération est refusée.";
