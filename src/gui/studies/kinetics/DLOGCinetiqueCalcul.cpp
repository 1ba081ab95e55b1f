/*
 * Works out isolated points of a kinetics study in a two-column grid, on a private copy of that
 * study. SetSimulation loads the copy, m_reaction, and keeps a second one, m_initial, which
 * OnRevenir brings back. RemplirTableau writes the rows of m_reaction into the grid and notes the
 * exact texts in m_affiches; OnCalculer compares the grid with those texts to find what the user
 * typed, rebuilds the rows, has them computed and fills the grid again. Whatever changes the rows
 * of m_reaction must therefore be followed by RemplirTableau, or the comparison reads stale texts.
 */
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

#include <algorithm>
#include <tuple>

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
    // Column 0 holds times and column 1 values; RemplirTableau and OnCalculer rely on these
    // numbers.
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
    // Shift+F1 enters the help mode by this shortcut, since keyPressEvent answers F1 only without
    // modifiers.
    auto* modeAide = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(modeAide, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
    resize(520, 420);
}

void CDLOGCinetiqueCalcul::SetSimulation(const CCinetiqueReaction& reaction) {
    m_reaction = reaction;
    // Rows answered for another study (k, species, set-up changed since) are answered again for this one.
    if (m_reaction.GetNbPointsTable() > 0 && m_reaction.GetMessageEchec().empty()) m_reaction.RecalculerPoints();
    // Taken after the recalculation, so that OnRevenir restores answers that belong to this study.
    m_initial = m_reaction;
    if (!m_reaction.GetNom().empty()) setWindowTitle(QString::fromStdString(m_reaction.GetNom()));
    m_titre->setText(QString::fromStdString(m_reaction.GetTitreEtude()));
    // The two limit values are asked of a copy, which keeps m_reaction identical to m_initial
    // here.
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
    // Five blank rows follow the known points for new questions; a study without points shows five
    // empty rows.
    m_table->SetNumberRows(n + 5);
    m_table->FillAll("");
    // m_affiches gets one entry per point, in row order, so a row number below its size is also a
    // valid point number in m_reaction.
    m_affiches.clear();
    // Three significant digits: a small value read with two decimals would show as 0.00.
    for (int i = 0; i < n; ++i) {
        const double t = m_reaction.GetTempsPoint(i);
        const double g = m_reaction.GetValeurPoint(i);
        // A value never reached (time -1) has no time; a typed time the run cannot reach has no value.
        m_affiches.emplace_back(t < 0.0 ? std::string() : FormatNombre(t, 0, 3), TexteValeurPonctuelle(g));
        m_table->SetCellText(0, i, m_affiches.back().first);
        m_table->SetCellText(1, i, m_affiches.back().second);
    }
    m_table->RedrawAll();
}

// Two passes: the grid is first read whole into lignes, and only then are the points of m_reaction
// replaced. An unreadable number returns during the first pass, with the study and the other cells
// untouched. The old points are also needed while reading, because unchanged rows take their
// full-precision numbers from them.
void CDLOGCinetiqueCalcul::OnCalculer() {
    std::vector<std::pair<double, double>> lignes;
    std::vector<std::pair<std::string, std::string>> saisies;
    for (int r = 0; r < m_table->GetNumberRows(); ++r) {
        const std::string temps = m_table->GetCellText(0, r);
        const std::string valeur = m_table->GetCellText(1, r);
        // What the program wrote is no input: only a cell the user changed is read as typed.
        const bool affichee = r < static_cast<int>(m_affiches.size());
        const bool tempsTape = affichee ? temps != m_affiches[static_cast<std::size_t>(r)].first : !SaisieVide(temps);
        const bool valeurTapee =
            affichee ? valeur != m_affiches[static_cast<std::size_t>(r)].second : !SaisieVide(valeur);
        // A time of -1 marks a question asked by value.
        double t = -1.0, g = 0.0;
        // cible points to t or g, so the parsed number reaches the variable although the tuple
        // itself is a copy.
        for (auto [texte, cible, col, tape] :
             {std::tuple{temps, &t, 0, tempsTape}, std::tuple{valeur, &g, 1, valeurTapee}}) {
            if (!tape || SaisieVide(texte)) continue;
            if (!LireNombreSaisi(texte, *cible)) {
                ShowMessage("« " + texte + " » n'est pas un nombre : tapez par exemple 1,5.", MessageKind::warning);
                m_table->setCurrentCell(r, col);
                m_table->setFocus();
                return;
            }
        }
        // The row asks what it asked, with the digits it was asked with, unless the user typed in it: a typed
        // cell decides (the time when both were typed); emptying the asked cell takes the row out.
        bool parTemps = tempsTape && !SaisieVide(temps);
        bool parValeur = !parTemps && valeurTapee && !SaisieVide(valeur);
        // Neither cell decides yet, so a row already shown repeats its former question from the
        // study, not from the rounded text: a time of 12.345 shown as 12.3 is asked again at
        // 12.345. Emptying only the answer cell also lands here and keeps the row. In a row asked
        // by time, typing 0.3 as the value skips this block and turns the row into a question by
        // value.
        if (!parTemps && !parValeur && affichee) {
            const bool ligneParValeur = m_reaction.EstPointParValeur(r);
            if (ligneParValeur && !valeurTapee) {
                parValeur = true;
                g = m_reaction.GetValeurPoint(r);
            } else if (!ligneParValeur && !tempsTape) {
                parTemps = true;
                t = std::max(m_reaction.GetTempsPoint(r), 0.0);
            }
        }
        if (!parTemps && !parValeur) continue;
        if (parValeur) t = -1.0;
        if (parTemps && !valeurTapee) g = 0.0;
        // lignes and saisies grow together, so the same index means the same question in both;
        // skipped rows leave no gap.
        lignes.emplace_back(t, g);
        saisies.emplace_back(parTemps ? temps : std::string(), parValeur ? valeur : std::string());
    }
    m_reaction.EffacerPoints();
    for (const auto& [t, g] : lignes)
        m_reaction.AjouterPoint(t, g);
    const int faites = m_reaction.CalculerPoints();
    // The refill comes before RemettreSaisies, as it blanks the whole grid and would wipe out
    // texts put back earlier.
    RemplirTableau();
    RemettreSaisies(m_table, saisies, faites, m_reaction.GetNbPointsTable());
}

// m_initial is left alone, so OnRevenir can still bring the erased rows back.
void CDLOGCinetiqueCalcul::OnEffacer() {
    m_reaction.EffacerPoints();
    RemplirTableau();
}

void CDLOGCinetiqueCalcul::OnRevenir() {
    m_reaction = m_initial;
    RemplirTableau();
}

// Climbs the parents because focus or a click usually lands on a child of the grid, such as its
// viewport or a cell editor. A null source, when nothing has the focus or the click hits no child,
// gives the dialog's context.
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
    // Accepting the query tells Qt that help exists at this spot; the click then arrives as a
    // WhatsThis event.
    if (event->type() == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        const auto* aide = static_cast<QHelpEvent*>(event);
        // The position is relative to this dialog, which is what childAt expects.
        ShowHelp(ContexteAide(childAt(aide->pos())));
        return true;
    }
    return CADDialog::event(event);
}
