/*
 * Packs what is hidden from pupils into one integer: 1 for the diagram, 2 for the cooling curves,
 * plus ten times the label mode. SetSimulation keeps a working copy and an initial one; Revenir
 * reloads the first from the second and shows it, and Appliquer codes the controls into the
 * working copy. GetSimulation gives that code to the caller, so it has to come after Appliquer to
 * carry the user's choices.
 */
#include "gui/studies/thermo/binary/DLOGCacheBinaire.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kModesLibelles = 4;
}

CDLOGCacheBinaire::CDLOGCacheBinaire(QWidget* parent) : CDLOGCacheEtude(kTemplateId, kTypeBinaire, parent) {
    m_diagramme = new QCheckBox(QStringLiteral("Ne pas afficher le diagramme binaire en mode élève"), this);
    m_diagramme->setObjectName(QStringLiteral("1181"));
    m_courbes = new QCheckBox(QStringLiteral("Ne pas afficher les courbes de refroidissement en mode élève"), this);
    m_courbes->setObjectName(QStringLiteral("1182"));
    for (QCheckBox* c : {m_diagramme, m_courbes}) {
        GetContenu()->addWidget(c);
        AjouterOption(c);
    }
    auto* groupe = new QGroupBox(QStringLiteral("Nom des espèces sur le graphe"), this);
    auto* colonne = new QVBoxLayout(groupe);
    m_libelles = new QButtonGroup(this);
    const char* textes[kModesLibelles] = {
        "Afficher normalement le libbellé des différents domaines",
        "Indicer le libbellé des différents domaines sous la forme A, B, C...",
        "Indicer le libbellé des différents domaines sous la forme 1, 2, 3...",
        "Ne pas afficher le libbellé des différents domaines"};
    for (int i = 0; i < kModesLibelles; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(textes[i]), groupe);
        radio->setObjectName(QString::number(1183 + i));
        // The button id is the label mode itself, 0 to 3, so checkedId and GetRadio need no table.
        m_libelles->addButton(radio, i);
        colonne->addWidget(radio);
        AjouterOption(radio);
    }
    GetContenu()->addWidget(groupe);
    GetContenu()->addStretch(1);
    resize(480, 260);
}

QRadioButton* CDLOGCacheBinaire::GetRadio(int mode) const {
    return qobject_cast<QRadioButton*>(m_libelles->button(mode));
}

int CDLOGCacheBinaire::GetLibelles() const {
    return m_libelles->checkedId();
}

void CDLOGCacheBinaire::SetSimulation(const CBinaire& binaire) {
    m_binaire = binaire;
    m_initial = binaire;
    OnRevenir();
}

void CDLOGCacheBinaire::GetSimulation(CBinaire& binaire) const {
    // Only the code is handed over: the rest of the caller's study stays as it is.
    binaire.SetCache(m_binaire.GetCache());
}

void CDLOGCacheBinaire::Revenir() {
    m_binaire = m_initial;
    // A code outside the dialog's layout shows nothing set.
    const int code = m_binaire.GetCache();
    // The upper bound is 10 * 3 + 3 = 33 and the last digit may not pass 3. So 23 is accepted, as
    // mode 2 with both boxes ticked, while 14 and 40 are refused.
    const bool connu = code >= 0 && code <= 10 * (kModesLibelles - 1) + 3 && code % 10 <= 3;
    m_diagramme->setChecked(connu && m_binaire.IsDiagrammeCache());
    m_courbes->setChecked(connu && m_binaire.IsCourbesRefroidissementCache());
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the radios are cleared; otherwise the former choice would survive an unknown code.
    m_libelles->setExclusive(false);
    for (QAbstractButton* b : m_libelles->buttons())
        b->setChecked(false);
    m_libelles->setExclusive(true);
    if (connu) {
        if (QRadioButton* r = GetRadio(m_binaire.GetLibelleDomaines())) r->setChecked(true);
    }
}

void CDLOGCacheBinaire::Appliquer() {
    // checkedId is -1 when no radio is checked; that counts as mode 0, or the code could turn
    // negative. Curves hidden with mode 2 give 0 + 2 + 20 = 22.
    const int mode = std::max(0, GetLibelles());
    m_binaire.SetCache((m_diagramme->isChecked() ? 1 : 0) + (m_courbes->isChecked() ? 2 : 0) + 10 * mode);
}
