#include "gui/studies/solutions/DLOGAssistantCinRedox.h"

#include "core/platform/Message.h"
#include "core/studies/solutions/EditionCinRedox.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A row "label, edit, unit" in its own widget, so that it shows and hides as one.
QWidget* ligne(QWidget* parent, int idLibelle, const QString& libelle, QLineEdit*& edit, int idEdit, int idUnite,
               const QString& unite) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(16, 0, 0, 0);
    h->addWidget(CreerLibelle(w, idLibelle, libelle));
    edit = CreerChamp(w, idEdit);
    edit->setMaximumWidth(90);
    h->addWidget(edit);
    h->addWidget(CreerLibelle(w, idUnite, unite));
    h->addStretch(1);
    return w;
}

} // namespace

CDLOGAssistantCinRedox::CDLOGAssistantCinRedox(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Choix des paramètres pour la cinétique d'oxydo-réduction"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();

    auto* groupeType =
        new QGroupBox(QStringLiteral("Le système étudié est-il un système rapide ou un système lent ?"), this);
    auto* vType = new QVBoxLayout(groupeType);
    m_rapide = new QRadioButton(QStringLiteral("Système rapide"), groupeType);
    m_rapide->setObjectName(QStringLiteral("1789"));
    m_lent = new QRadioButton(QStringLiteral("Système lent"), groupeType);
    m_lent->setObjectName(QStringLiteral("1790"));
    auto* hType = new QHBoxLayout;
    hType->addWidget(m_rapide);
    hType->addWidget(m_lent);
    hType->addStretch(1);
    vType->addLayout(hType);
    m_zoneLent = new QWidget(groupeType);
    auto* vLent = new QVBoxLayout(m_zoneLent);
    vLent->setContentsMargins(0, 0, 0, 0);
    vLent->addWidget(
        CreerLibelle(m_zoneLent, 1793, QStringLiteral(": la courbe j = f(E) s'écarte nettement de l'axe des abscisses :")));
    vLent->addWidget(ligne(m_zoneLent, 0, QString(), m_departOx, 1794, 1795,
                           QStringLiteral("V après le potentiel de Nernst en oxydation")));
    vLent->addWidget(ligne(m_zoneLent, 0, QString(), m_departRed, 1796, 1797,
                           QStringLiteral("V avant le potentiel de Nernst en réduction")));
    vType->addWidget(m_zoneLent);
    contenu->addWidget(groupeType);

    auto* groupeDiffusion =
        new QGroupBox(QStringLiteral("A-t-on un phénomène de diffusion en oxydation ou en réduction ?"), this);
    auto* vDiff = new QVBoxLayout(groupeDiffusion);
    m_diffusionOx = new QCheckBox(QStringLiteral("Phénomène de diffusion en oxydation"), groupeDiffusion);
    m_diffusionOx->setObjectName(QStringLiteral("1798"));
    vDiff->addWidget(m_diffusionOx);
    m_zonePalierOx = ligne(groupeDiffusion, 1801, QStringLiteral(": palier de diffusion :"), m_palierOx, 1800, 1802,
                           QStringLiteral("mA/cm2 pour 1 mol/L"));
    vDiff->addWidget(m_zonePalierOx);
    m_noticeOx = CreerLibelle(groupeDiffusion, 1812,
                              QStringLiteral("Le réducteur est seul dans sa phase : pas de phénomène de diffusion "
                                             "en oxydation !"));
    vDiff->addWidget(m_noticeOx);
    m_diffusionRed = new QCheckBox(QStringLiteral("Phénomène de diffusion en réduction"), groupeDiffusion);
    m_diffusionRed->setObjectName(QStringLiteral("1799"));
    vDiff->addWidget(m_diffusionRed);
    m_zonePalierRed = ligne(groupeDiffusion, 1803, QStringLiteral(": palier de diffusion :"), m_palierRed, 1804,
                            1805, QStringLiteral("mA/cm2 pour 1 mol/L"));
    vDiff->addWidget(m_zonePalierRed);
    m_noticeRed = CreerLibelle(groupeDiffusion, 1813,
                               QStringLiteral("L'oxydant est seul dans sa phase : pas de phénomène de diffusion en "
                                              "réduction !"));
    vDiff->addWidget(m_noticeRed);
    m_diffusionAutre = new QCheckBox(QStringLiteral("Phénomène de diffusion en réduction"), groupeDiffusion);
    m_diffusionAutre->setObjectName(QStringLiteral("1814"));
    vDiff->addWidget(m_diffusionAutre);
    m_zonePalierAutre = ligne(groupeDiffusion, 1815, QStringLiteral(": palier de diffusion :"), m_palierAutre, 1816,
                              1817, QStringLiteral("mA/cm2 pour 1 mol/L"));
    vDiff->addWidget(m_zonePalierAutre);
    contenu->addWidget(groupeDiffusion);

    auto* groupePassivation = new QGroupBox(QStringLiteral("A-t-on un phénomène de passivation ?"), this);
    groupePassivation->setObjectName(QStringLiteral("1807"));
    m_groupePassivation = groupePassivation;
    auto* vPass = new QVBoxLayout(groupePassivation);
    m_passivation = new QCheckBox(QStringLiteral("Passivation pour l'oxydation du métal"), groupePassivation);
    m_passivation->setObjectName(QStringLiteral("1806"));
    vPass->addWidget(m_passivation);
    m_zonePic = new QWidget(groupePassivation);
    auto* hPic = new QHBoxLayout(m_zonePic);
    hPic->setContentsMargins(16, 0, 0, 0);
    hPic->addWidget(CreerLibelle(m_zonePic, 1808, QStringLiteral(": pic pour E = ")));
    m_potentielPic = CreerChamp(m_zonePic, 1788);
    m_potentielPic->setMaximumWidth(80);
    hPic->addWidget(m_potentielPic);
    hPic->addWidget(CreerLibelle(m_zonePic, 1809, QStringLiteral("V, Jmax =")));
    m_jmax = CreerChamp(m_zonePic, 1810);
    m_jmax->setMaximumWidth(80);
    hPic->addWidget(m_jmax);
    hPic->addWidget(CreerLibelle(m_zonePic, 1811, QStringLiteral("mA/cm2")));
    hPic->addStretch(1);
    vPass->addWidget(m_zonePic);
    contenu->addWidget(groupePassivation);
    contenu->addStretch(1);

    AddHelpButton();
    auto* revenir =
        CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));

    connect(revenir, &QPushButton::clicked, this, &CDLOGAssistantCinRedox::Revenir);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_rapide), static_cast<QAbstractButton*>(m_lent),
                               static_cast<QAbstractButton*>(m_diffusionOx),
                               static_cast<QAbstractButton*>(m_diffusionRed),
                               static_cast<QAbstractButton*>(m_diffusionAutre),
                               static_cast<QAbstractButton*>(m_passivation)})
        connect(b, &QAbstractButton::clicked, this, &CDLOGAssistantCinRedox::MajControles);
    for (QLineEdit* e : {m_departOx, m_departRed})
        connect(e, &QLineEdit::textEdited, this, [this] { m_change = true; });
}

void CDLOGAssistantCinRedox::SetDonnees(const Donnees& donnees) {
    m_initiales = donnees;
    Revenir();
}

void CDLOGAssistantCinRedox::Revenir() {
    m_donnees = m_initiales;
    m_change = false;
    ecrireControles();
    MajControles();
}

void CDLOGAssistantCinRedox::ecrireControles() {
    const Donnees& d = m_donnees;
    (d.lent ? m_lent : m_rapide)->setChecked(true);
    const std::pair<QLineEdit*, double> valeurs[] = {{m_departOx, d.departOx},   {m_departRed, d.departRed},
                                                     {m_palierOx, d.palierOx},   {m_palierRed, d.palierRed},
                                                     {m_palierAutre, d.palierAutre}, {m_potentielPic, d.potentielPic},
                                                     {m_jmax, d.jmax}};
    for (const auto& [edit, v] : valeurs) {
        const QSignalBlocker bloque(edit);
        AfficherNombre(edit, v, FormatNombre(v, 0, 3));
    }
    m_diffusionOx->setChecked(d.diffusionOx);
    m_diffusionRed->setChecked(d.diffusionRed);
    m_diffusionAutre->setChecked(d.diffusionAutre);
    m_passivation->setChecked(d.passivation);
}

void CDLOGAssistantCinRedox::MajControles() {
    const Donnees& d = m_donnees;
    m_zoneLent->setVisible(m_lent->isChecked());
    m_diffusionOx->setVisible(d.redEnSolution);
    m_noticeOx->setVisible(!d.redEnSolution);
    m_zonePalierOx->setVisible(d.redEnSolution && m_diffusionOx->isChecked());
    m_diffusionRed->setVisible(d.oxEnSolution);
    m_noticeRed->setVisible(!d.oxEnSolution);
    m_zonePalierRed->setVisible(d.oxEnSolution && m_diffusionRed->isChecked());
    const bool autre = d.autre && d.autreEnSolution;
    m_diffusionAutre->setVisible(autre);
    m_zonePalierAutre->setVisible(autre && m_diffusionAutre->isChecked());
    m_groupePassivation->setVisible(d.metal);
    m_zonePic->setVisible(d.metal && m_passivation->isChecked());
}

bool CDLOGAssistantCinRedox::lireControles() {
    Donnees d = m_donnees;
    d.lent = m_lent->isChecked() ? 1 : 0;
    d.diffusionOx = m_diffusionOx->isChecked();
    d.diffusionRed = m_diffusionRed->isChecked();
    d.diffusionAutre = m_diffusionAutre->isChecked();
    d.passivation = m_passivation->isChecked();
    const bool lu = LireChampNombre(m_departOx, "écart en oxydation", d.departOx) &&
                    LireChampNombre(m_departRed, "écart en réduction", d.departRed) &&
                    LireChampNombre(m_palierOx, "palier de diffusion en oxydation", d.palierOx) &&
                    LireChampNombre(m_palierRed, "palier de diffusion en réduction", d.palierRed) &&
                    LireChampNombre(m_palierAutre, "palier de diffusion de l'autre espèce", d.palierAutre) &&
                    LireChampNombre(m_potentielPic, "potentiel du pic", d.potentielPic) &&
                    LireChampNombre(m_jmax, "Jmax", d.jmax);
    if (!lu) return false;
    if (d.lent) {
        // 0 and 0 would give alpha 0/0.
        for (auto [edit, v] : {std::pair{m_departOx, d.departOx}, std::pair{m_departRed, d.departRed}}) {
            if (v > 0.0) continue;
            ShowMessage(edit == m_departOx
                            ? "L'écart en oxydation d'un système lent doit être strictement positif."
                            : "L'écart en réduction d'un système lent doit être strictement positif.",
                        MessageKind::warning);
            edit->setFocus();
            return false;
        }
    }
    m_donnees = d;
    return true;
}

void CDLOGAssistantCinRedox::accept() {
    if (lireControles()) CADDialog::accept();
}
