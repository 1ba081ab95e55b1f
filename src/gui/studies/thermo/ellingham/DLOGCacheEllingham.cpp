/*
 * Edits which parts of an Ellingham diagram are hidden in student mode. SetSimulation takes two
 * copies, one to work on and one to go back to; Revenir shows the bits of the second in the boxes,
 * Appliquer writes the boxes into the first, and GetSimulation hands the resulting code to the
 * caller.
 */
#include "gui/studies/thermo/ellingham/DLOGCacheEllingham.h"

#include "gui/species/SpeciesDialogUi.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDLOGCacheEllingham::CDLOGCacheEllingham(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypeEllingham, parent) {
    m_noms = new QCheckBox(QStringLiteral("Noms des espèces sur le graphe cachés en mode élève"), this);
    m_noms->setObjectName(QStringLiteral("1178"));
    m_equations = new QCheckBox(QStringLiteral("Equations des droites cachées en mode élève"), this);
    m_equations->setObjectName(QStringLiteral("1179"));
    m_apres = new QCheckBox(QStringLiteral("Diagramme après dismutation non affiché en mode élève"), this);
    m_apres->setObjectName(QStringLiteral("1180"));
    for (QCheckBox* c : {m_noms, m_equations}) {
        GetContenu()->addWidget(c);
        AjouterOption(c);
    }
    // Not a common option: it is offered only for a diagram that has something after dismutation.
    GetContenu()->addWidget(m_apres);
    GetContenu()->addStretch(1);
    resize(440, 200);
}

// Any bit other than 0 and 1 gives the third box.
QCheckBox* CDLOGCacheEllingham::GetCase(int bit) const {
    return bit == 0 ? m_noms : bit == 1 ? m_equations : m_apres;
}

void CDLOGCacheEllingham::SetSimulation(const CDiagrammeEllingham& diagramme) {
    m_diagramme = diagramme;
    m_initial = diagramme;
    OnRevenir();
}

// Copies the cache code alone, so the caller's systems, name and temperatures stay as they are.
void CDLOGCacheEllingham::GetSimulation(CDiagrammeEllingham& diagramme) const {
    diagramme.SetCache(m_diagramme.GetCache());
}

void CDLOGCacheEllingham::Revenir() {
    m_diagramme = m_initial;
    // A code outside the three bits' range shows nothing set (the tests read it so).
    m_noms->setChecked(m_diagramme.IsCache3Bit0());
    m_equations->setChecked(m_diagramme.IsCache3Bit1());
    m_apres->setChecked(m_diagramme.IsCache3Bit2());
    // Sums the systems' indicators: 0, 1, 0 gives 1 and enables the box, while an empty diagram
    // gives 0 and greys it. Greying leaves the tick as it was, and Appliquer still writes it.
    int dismutation = 0;
    for (int i = 0; i < m_diagramme.GetElements().GetSize(); ++i)
        dismutation += m_diagramme.GetElements().GetAt(i)->m_indicateurDismutation;
    m_apres->setEnabled(!IsModeEleve() && dismutation > 0);
}

void CDLOGCacheEllingham::Appliquer() {
    m_diagramme.SetCache3Bit0(m_noms->isChecked());
    m_diagramme.SetCache3Bit1(m_equations->isChecked());
    m_diagramme.SetCache3Bit2(m_apres->isChecked());
}
