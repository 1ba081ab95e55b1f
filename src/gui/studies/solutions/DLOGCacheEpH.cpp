#include "gui/studies/solutions/DLOGCacheEpH.h"

#include "gui/species/SpeciesDialogUi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CDLOGCacheEpH::CDLOGCacheEpH(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypePotentielPH, parent) {
    auto caseACocher = [this](int id, const char* texte) {
        auto* c = new QCheckBox(QString::fromUtf8(texte), this);
        c->setObjectName(QString::number(id));
        GetContenu()->addWidget(c);
        return c;
    };
    m_constantes = caseACocher(1090, "Potentiels standard et constantes d'équilibre cachés en mode élève");
    m_concentrations = caseACocher(1215, "Concentrations cachées en mode élève");
    m_equations = caseACocher(1179, "Equations des droites cachées en mode élève");
    m_dismutation = caseACocher(1180, "Diagramme après dismutation non affiché en mode élève");
    auto* groupe = new QGroupBox(QStringLiteral("Nom des espèces sur le graphe"), this);
    auto* v = new QVBoxLayout(groupe);
    m_libelles = new QButtonGroup(this);
    const std::pair<int, const char*> radios[4] = {
        {1183, "Afficher normalement le libbellé des différents domaines"},
        {1184, "Indicer le libbellé des différents domaines sous la forme A, B, C..."},
        {1185, "Indicer le libbellé des différents domaines sous la forme 1, 2, 3..."},
        {1186, "Ne pas afficher le libbellé des différents domaines"}};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), groupe);
        r->setObjectName(QString::number(radios[i].first));
        m_libelles->addButton(r, i);
        v->addWidget(r);
        m_radios[std::size_t(i)] = r;
    }
    GetContenu()->addWidget(groupe);
    GetContenu()->addStretch(1);
    // 1180 is enabled by Revenir: it depends on the diagram too.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_constantes),
                               static_cast<QAbstractButton*>(m_concentrations),
                               static_cast<QAbstractButton*>(m_equations)})
        AjouterOption(b);
    for (QRadioButton* r : m_radios)
        AjouterOption(r);
    resize(460, 330);
}

void CDLOGCacheEpH::SetSimulation(const CDiagrammeEpH& diagramme) {
    m_diagramme = diagramme;
    m_initial = diagramme;
    OnRevenir();
}

void CDLOGCacheEpH::GetSimulation(CDiagrammeEpH& diagramme) const {
    diagramme = m_diagramme;
}

void CDLOGCacheEpH::Revenir() {
    m_diagramme = m_initial;
    m_constantes->setChecked(m_diagramme.IsConstantesCache());
    m_concentrations->setChecked(m_diagramme.IsConcentrationsCache());
    m_equations->setChecked(m_diagramme.IsEquationsCache());
    // A digit other than 1 (a 2 from an old file, say) hides nothing: the box reads as not set.
    m_dismutation->setChecked(m_diagramme.IsDismutationCache());
    // Only a diagram with a dismutation has a diagram after it to hide.
    m_dismutation->setEnabled(!IsModeEleve() && m_diagramme.GetDismutationsTotal() > 0);
    const int mode = m_diagramme.GetLibelleDomaines();
    if (mode >= 0 && mode < 4) m_radios[std::size_t(mode)]->setChecked(true);
    else m_radios[0]->setChecked(true);
}

void CDLOGCacheEpH::Appliquer() {
    m_diagramme.SetConstantesCache(m_constantes->isChecked());
    m_diagramme.SetLibelleDomaines(std::max(0, m_libelles->checkedId()));
    m_diagramme.SetEquationsCache(m_equations->isChecked());
    m_diagramme.SetDismutationCache(m_dismutation->isChecked());
    m_diagramme.SetConcentrationsCache(m_concentrations->isChecked());
}

