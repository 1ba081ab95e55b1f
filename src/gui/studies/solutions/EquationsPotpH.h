#pragma once

class CDiagrammeEpH;
class QWidget;

// The frontier-equation table of the diagram in the general results dialog (modal).
void AfficherEquationsPotpH(QWidget* parent, const CDiagrammeEpH& diagramme);
