#pragma once

#include "core/studies/kinetics/Mecanisme.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CTableVariables;

// "Etude d'un mécanisme : calculs ponctuels": the concentrations of every species at times typed in the
// first column. The points stay with the study, which the page takes back however the dialog closes.
class CDLOGCalculMecanisme : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 422;
    static constexpr int kHelpContext = 21200;

    explicit CDLOGCalculMecanisme(QWidget* parent = nullptr);

    void SetSimulation(const CMecanisme& mecanisme);
    const CMecanisme& GetSimulation() const { return m_mecanisme; }
    CTableVariables* GetTable() const { return m_table; }
    void AfficherPoints();

public slots:
    void OnCalculer();
    void OnEffacer();
    void OnRevenir();

private:
    CMecanisme m_mecanisme;
    CMecanisme m_initial;
    CTableVariables* m_table;
    std::vector<std::string> m_affiches; // the times the rows were filled with
};
