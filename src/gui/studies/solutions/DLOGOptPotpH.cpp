/*
 * Edits two calculation options of potential-pH diagrams, the slope R.T.ln(10)/F in volts and the
 * convention at the boundaries. SetValeurs records the pair both as the starting point and as the
 * result; the controls can then change freely, and the result follows only when accept succeeds,
 * so GetValeurs after a cancel returns what was passed in. The default-values menu works apart
 * from this: two of its commands write the application's options at once, whether or not the
 * dialog is accepted later.
 */
#include "gui/studies/solutions/DLOGOptPotpH.h"

#include "core/app/Options.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CDLOGOptPotpH::CDLOGOptPotpH(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Options de calcul pour les diagrammes potentiel-pH(pX)"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(QStringLiteral("Prendre pour les calculs R.T.ln(10)/F ="), this));
    m_pente = CreerChamp(this, kPente);
    m_pente->setMaximumWidth(90);
    ligne->addWidget(m_pente);
    ligne->addWidget(new QLabel(QStringLiteral("V"), this));
    ligne->addStretch(1);
    contenu->addLayout(ligne);

    auto* groupe = new QGroupBox(QStringLiteral("Convention aux frontières"), this);
    auto* v = new QVBoxLayout(groupe);
    m_conventions = new QButtonGroup(this);
    const std::pair<int, const char*> radios[3] = {{kAtomique, "Egalité des concentrations atomiques"},
                                                   {kMolaire, "Egalité des concentrations molaires"},
                                                   {kActivites, "Toutes les activités égales à 1"}};
    // The index is the convention's number, as stored in the options and returned by GetValeurs,
    // so the order of the table must not change.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), groupe);
        r->setObjectName(QString::number(radios[i].first));
        m_conventions->addButton(r, i);
        v->addWidget(r);
        m_radios[std::size_t(i)] = r;
    }
    contenu->addWidget(groupe);

    auto* defaut = CreerBouton(this, kValeursDefaut, QStringLiteral("Valeurs par défaut"),
                               QStringLiteral("Revenir aux données par défaut, ou définir les données en cours comme "
                                              "données par défaut."));
    auto* menu = new QMenu(defaut);
    const std::pair<int, const char*> articles[3] = {{kUtiliserDefaut, "Utiliser les valeurs par défaut"},
                                                     {kDefinirDefaut, "Définir comme valeur par défaut"},
                                                     {kOrigine, "Revenir aux valeurs d'origine"}};
    for (int i = 0; i < 3; ++i) {
        if (i == 1) menu->addSeparator();
        QAction* a = menu->addAction(QString::fromUtf8(articles[i].second));
        a->setObjectName(QStringLiteral("cmd%1").arg(articles[i].first));
        // Copied into the lambda by value, since the table and the loop variable are gone when the
        // menu is used.
        const int commande = articles[i].first;
        connect(a, &QAction::triggered, this, [this, commande] { OnValeursDefaut(commande); });
    }
    defaut->setMenu(menu);
    contenu->addWidget(defaut, 0, Qt::AlignLeft);

    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton()->setToolTip(QString::fromUtf8(kTipAnnuler));
    AddOkButton()->setToolTip(QString::fromUtf8(kTipFermer));
    connect(revenir, &QPushButton::clicked, this, &CDLOGOptPotpH::OnRevenir);
    resize(520, 250);
}

// Passes the exact slope along with its shortened text. The clamp keeps the array index valid: a
// convention of 5 checks button 2, and -1 checks button 0.
void CDLOGOptPotpH::afficher(double pente, int convention) {
    AfficherNombre(m_pente, pente, FormatNombre(pente, 0, 3));
    m_radios[std::size_t(std::clamp(convention, 0, 2))]->setChecked(true);
}

void CDLOGOptPotpH::SetValeurs(double pente, int convention) {
    m_penteInitiale = pente;
    m_conventionInitiale = convention;
    // Set here as well, so that GetValeurs has an answer even if the dialog is never accepted.
    m_penteLue = pente;
    m_conventionLue = convention;
    OnRevenir();
}

void CDLOGOptPotpH::GetValeurs(double& pente, int& convention) const {
    pente = m_penteLue;
    convention = m_conventionLue;
}

// Puts the starting values back in the controls; the result pair is not touched.
void CDLOGOptPotpH::OnRevenir() {
    afficher(m_penteInitiale, m_conventionInitiale);
}

void CDLOGOptPotpH::OnValeursDefaut(int commande) {
    // Fills the controls without storing anything, which is why it is handled before the student
    // check; the values count once the dialog is accepted.
    if (commande == kUtiliserDefaut) {
        afficher(GetOptionRTsuF(), GetOptionConventionPotPH());
        return;
    }
    // The default row is shared by every user of the machine.
    if (IsModeEleve()) {
        ShowMessage(kRefusEleve, MessageKind::warning);
        return;
    }
    if (commande == kDefinirDefaut) {
        double pente = 0.0;
        // The slope is checked before either option is written, so a refused number leaves both
        // defaults unchanged.
        if (!LireChampNombre(m_pente, QStringLiteral("R.T.ln(10)/F"), pente)) return;
        if (pente <= 0.0) {
            ShowMessage("R.T.ln(10)/F doit être positif.", MessageKind::warning);
            return;
        }
        SetOptionRTsuF(pente);
        // With no button checked, checkedId() is -1 and convention 0 is stored.
        SetOptionConventionPotPH(std::int16_t(std::max(0, m_conventions->checkedId())));
    } else if (commande == kOrigine) {
        // Resets the stored defaults and then the controls, so that the dialog shows what was just
        // stored.
        SetOptionRTsuF(0.06);
        SetOptionConventionPotPH(0);
        m_pente->setText(QStringLiteral("0.06"));
        m_radios[0]->setChecked(true);
    }
}

// Each early return skips CADDialog::accept, so the dialog stays open for a correction and the
// previous result is kept.
void CDLOGOptPotpH::accept() {
    double pente = 0.0;
    if (!LireChampNombre(m_pente, QStringLiteral("R.T.ln(10)/F"), pente)) return;
    // Zero is refused as well as negative values; the field is then selected so that typing
    // replaces it.
    if (pente <= 0.0) {
        ShowMessage("R.T.ln(10)/F doit être positif.", MessageKind::warning);
        m_pente->setFocus();
        m_pente->selectAll();
        return;
    }
    // Stored before the base class ends the dialog, so that the caller can read the values as soon
    // as it returns.
    m_penteLue = pente;
    m_conventionLue = std::max(0, m_conventions->checkedId());
    CADDialog::accept();
}
