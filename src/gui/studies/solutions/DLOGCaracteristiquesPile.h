#pragma once

#include "core/studies/solutions/Pile.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"

class QLineEdit;

// "Caractéristiques de la simulation étudiée" of the cell study: its name and the buttons every set-up
// dialog has. It edits a copy; the page takes GetPile() after "Valider".
class CDLOGCaracteristiquesPile : public CDLOGCaracteristiquesEtude {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 398;
    static constexpr int kHelpContext = 12100;

    explicit CDLOGCaracteristiquesPile(QWidget* parent = nullptr);

    void SetPile(const CPile& pile);
    const CPile& GetPile() const { return m_pile; }
    CSimulation& Simulation() override { return m_pile; }

protected:
    bool EditerCache() override;
    void RestaurerInitiale() override { m_pile = m_initiale; }
    void SimulationVersControles() override;
    // The name; "Valider" also marks the study valid so that the document keeps its name and messages.
    bool ControlesVersSimulation() override;

private:
    CPile m_pile;
    CPile m_initiale;
    QLineEdit* m_nom;
};
