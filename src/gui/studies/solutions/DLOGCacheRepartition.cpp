#include "gui/studies/solutions/DLOGCacheRepartition.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDLOGCacheRepartition::CDLOGCacheRepartition(QWidget* parent)
    : CDLOGCacheEtude(kTemplateId, kTypeRepartition, parent) {
    m_caseConstantes = new QCheckBox(QStringLiteral("Cacher la (les) constante(s) d'équilibre en mode élève"), this);
    m_caseConstantes->setObjectName(QStringLiteral("1090"));
    m_caseNoms = new QCheckBox(QStringLiteral("Cacher les noms des espèces sur le graphe"), this);
    m_caseNoms->setObjectName(QStringLiteral("1178"));
    GetContenu()->addWidget(m_caseConstantes);
    GetContenu()->addWidget(m_caseNoms);
    GetContenu()->addStretch(1);
    AjouterOption(m_caseConstantes);
    AjouterOption(m_caseNoms);
    resize(420, 170);
}

void CDLOGCacheRepartition::SetSimulation(const CRepartition& repartition) {
    m_repartition = repartition;
    m_initiale = repartition;
    OnRevenir();
}

void CDLOGCacheRepartition::GetSimulation(CRepartition& repartition) const {
    repartition = m_repartition;
}

void CDLOGCacheRepartition::Revenir() {
    m_repartition = m_initiale;
    m_caseConstantes->setChecked(m_repartition.TestCache1());
    m_caseNoms->setChecked(m_repartition.TestCache2());
}

void CDLOGCacheRepartition::Appliquer() {
    m_repartition.SetCache1(m_caseConstantes->isChecked());
    m_repartition.SetCache2(m_caseNoms->isChecked());
}
