#pragma once

#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "gui/studies/common/DLOGCacheEtude.h"

class QCheckBox;

// "Données à cacher en mode élève" of an Ellingham diagram: the species names on the graph (bit 0), the line
// equations (bit 1) and the diagram after dismutation (bit 2, offered only for a diagram with a dismutation).
class CDLOGCacheEllingham : public CDLOGCacheEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 420;
    static constexpr int kHelpContext = 33400;

    explicit CDLOGCacheEllingham(QWidget* parent = nullptr);

    void SetSimulation(const CDiagrammeEllingham& diagramme);
    void GetSimulation(CDiagrammeEllingham& diagramme) const;
    QCheckBox* GetCase(int bit) const;

protected:
    void Revenir() override;
    void Appliquer() override;

private:
    CDiagrammeEllingham m_diagramme;
    CDiagrammeEllingham m_initial;
    QCheckBox* m_noms;
    QCheckBox* m_equations;
    QCheckBox* m_apres;
};
