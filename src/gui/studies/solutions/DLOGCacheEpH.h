#pragma once

#include "core/studies/solutions/DiagrammeEpH.h"
#include "gui/studies/common/DLOGCacheEtude.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

// "Données à cacher en mode élève" of a potential-pH diagram: the five digits of its code (constants, domain
// labels, diagram after dismutation, equations, concentrations).
class CDLOGCacheEpH : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 409;
    static constexpr int kHelpContext = 11400;

    explicit CDLOGCacheEpH(QWidget* parent = nullptr);
    void SetSimulation(const CDiagrammeEpH& diagramme);
    void GetSimulation(CDiagrammeEpH& diagramme) const;
    const CDiagrammeEpH& GetDiagramme() const { return m_diagramme; }

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CDiagrammeEpH m_diagramme;
    CDiagrammeEpH m_initial;
    QCheckBox* m_constantes;
    QCheckBox* m_concentrations;
    QCheckBox* m_equations;
    QCheckBox* m_dismutation;
    QButtonGroup* m_libelles;
    std::array<QRadioButton*, 4> m_radios{};
};
