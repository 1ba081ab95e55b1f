#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"

#include "core/numeric/NumericHelpers.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/common/CalculsPonctuels.h"
#include "gui/studies/kinetics/SaisieCinetique.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWhatsThis>

CDLOGCinetiqueCalcul::CDLOGCinetiqueCalcul(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Etude expérimentale d'une cinétique : calculs ponctuels"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_titre = new QLineEdit(this);
    m_titre->setObjectName(QStringLiteral("1094"));
    m_titre->setReadOnly(true);
    contenu->addWidget(m_titre);
    auto* valeurs = new QGridLayout;
    valeurs->addWidget(new QLabel(QStringLiteral("Valeur initiale :"), this), 0, 0);
    m_g0 = new QLabel(this);
    m_g0->setObjectName(QStringLiteral("1106"));
    m_g0->setAlignment(Qt::AlignCenter);
    valeurs->addWidget(m_g0, 0, 1);
    valeurs->addWidget(new QLabel(QStringLiteral("Valeur (temps infini) :"), this), 1, 0);
    m_gfin = new QLabel(this);
    m_gfin->setObjectName(QStringLiteral("1107"));
    m_gfin->setAlignment(Qt::AlignCenter);
    valeurs->addWidget(m_gfin, 1, 1);
    contenu->addLayout(valeurs);
    auto* ligne = new QHBoxLayout;
    contenu->addLayout(ligne, 1);
    m_table = new CTableVariables(this);
    m_table->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, false);
    m_table->setObjectName(QStringLiteral("1010"));
    m_table->m_rowsToAdd = 3;
    m_table->SetCols(2, false);
    m_table->SetSideHeadingWidth(0);
    // The columns share the grid's width: the typed times and values stay readable whole.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ligne->addWidget(m_table, 1);
    const BoutonsCalculsPonctuels boutons = AjouterBoutonsCalculsPonctuels(
        this, ligne, QStringLiteral("Effectuer les différents calculs\\ndemandés dans le tableau ci-contre"));
    AddHelpButton();
    GetBandLayout()->addStretch(1);
    AddOkButton(QStringLiteral("Fermer"))->setToolTip(QString::fromUtf8(kTipFermer));
    connect(boutons.calculer, &QPushButton::clicked, this, &CDLOGCinetiqueCalcul::OnCalculer);
    connect(boutons.effacer, &QPushButton::clicked, this, &CDLOGCinetiqueCalcul::OnEffacer);
    connect(boutons.revenir, &QPushButton::clicked, this, &CDLOGCinetiqueCalcul::OnRevenir);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto* modeAide = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(modeAide, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
    resize(520, 420);
}

void CDLOGCinetiqueCalcul::SetSimulation(const CCinetiqueReaction& reaction) {
    m_reaction = reaction;
    m_initial = reaction;
    if (!m_reaction.GetNom().empty()) setWindowTitle(QString::fromStdString(m_reaction.GetNom()));
    m_titre->setText(QString::fromStdString(m_reaction.GetTitreEtude()));
    CCinetiqueReaction copie = m_reaction;
    // With the digits of the table below: a product that tends to 0.0437 does not read 0.044 above it.
    m_g0->setText(QString::fromStdString(TexteValeurPonctuelle(copie.GetGrandeurInitiale())));
    m_gfin->setText(QString::fromStdString(TexteValeurPonctuelle(copie.GetGrandeurFinale())));
    m_table->SetColHeadings({"Temps (" + GetNomUniteTemps(m_reaction.m_uniteTemps) + ")", "Valeur"});
    OnRevenir();
}

QString CDLOGCinetiqueCalcul::GetTexteInitial() const {
    return m_g0->text();
}

QString CDLOGCinetiqueCalcul::GetTexteFinal() const {
    return m_gfin->text();
}

void CDLOGCinetiqueCalcul::RemplirTableau() {
    const int n = m_reaction.GetNbPointsTable();
    m_table->SetNumberRows(n + 5);
    m_table->FillAll("");
    // Three significant digits: a small value read with two decimals would show as 0.00.
    for (int i = 0; i < n; ++i) {
        const double t = m_reaction.GetTempsPoint(i);
        const double g = m_reaction.GetValeurPoint(i);
        // A value never reached (time -1) has no time; a typed time the run cannot reach has no value.
        m_table->SetCellText(0, i, t < 0.0 ? std::string() : FormatNombre(t, 0, 3));
        m_table->SetCellText(1, i, TexteValeurPonctuelle(g));
    }
    m_table->RedrawAll();
}

void CDLOGCinetiqueCalcul::OnCalculer() {
    std::vector<std::pair<double, double>> lignes;
    std::vector<std::pair<std::string, std::string>> saisies;
    for (int r = 0; r < m_table->GetNumberRows(); ++r) {
        const std::string temps = m_table->GetCellText(0, r);
        // The word of a time not reached is no value typed: that row asks again for its time's value.
        std::string valeur = m_table->GetCellText(1, r);
        if (valeur == kTexteTempsNonAtteint) valeur.clear();
        if (SaisieVide(temps) && SaisieVide(valeur)) continue;
        double t = -1.0, g = 0.0;
        for (auto [texte, cible, col] : {std::tuple{temps, &t, 0}, std::tuple{valeur, &g, 1}}) {
            if (SaisieVide(texte)) continue;
            if (!LireNombreSaisi(texte, *cible)) {
                ShowMessage("« " + texte + " » n'est pas un nombre : tapez par exemple 1,5.", MessageKind::warning);
                m_table->setCurrentCell(r, col);
                m_table->setFocus();
                return;
            }
        }
        lignes.emplace_back(t, g);
        saisies.emplace_back(temps, valeur);
    }
    m_reaction.EffacerPoints();
    for (const auto& [t, g] : lignes)
        m_reaction.AjouterPoint(t, g);
    const int faites = m_reaction.CalculerPoints();
    RemplirTableau();
    RemettreSaisies(m_table, saisies, faites, m_reaction.GetNbPointsTable());
}

void CDLOGCinetiqueCalcul::OnEffacer() {
    m_reaction.EffacerPoints();
    RemplirTableau();
}

void CDLOGCinetiqueCalcul::OnRevenir() {
    m_reaction = m_initial;
    RemplirTableau();
}

int CDLOGCinetiqueCalcul::ContexteAide(const QWidget* source) const {
    for (const QWidget* w = source; w; w = w->parentWidget())
        if (w == m_table) return kHelpGrille;
    return kHelpContext;
}

void CDLOGCinetiqueCalcul::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp(ContexteAide(QApplication::focusWidget()));
        return;
    }
    CADDialog::keyPressEvent(event);
}

bool CDLOGCinetiqueCalcul::event(QEvent* event) {
    if (event->type() == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        const auto* aide = static_cast<QHelpEvent*>(event);
        ShowHelp(ContexteAide(childAt(aide->pos())));
        return true;
    }
    return CADDialog::event(event);
}
