/*
 * Computes a mechanism's species concentrations at times typed into the first column of a grid.
 * SetSimulation must come first: it copies the mechanism, sets up one column per species and
 * records the state that OnRevenir restores. OnCalculer then gathers the times and has the
 * mechanism compute its points, and AfficherPoints rewrites the grid from them. m_affiches holds
 * the time texts last written, which lets OnCalculer tell an untouched time from a typed one.
 */
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/common/CalculsPonctuels.h"
#include "gui/studies/kinetics/SaisieCinetique.h"
#include "gui/ui/ADExcel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

CDLOGCalculMecanisme::CDLOGCalculMecanisme(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Etude d'un mécanisme : calculs ponctuels"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* ligne = new QHBoxLayout;
    contenu->addLayout(ligne, 1);
    m_table = new CTableVariables(this);
    m_table->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, false);
    m_table->m_rowsToAdd = 3;
    // The columns share the grid's width: the typed times and values stay readable whole.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ligne->addWidget(m_table, 1);
    const BoutonsCalculsPonctuels boutons = AjouterBoutonsCalculsPonctuels(
        this, ligne, QStringLiteral("Effectuer les différents calculs\\ndemandés dans le tableau ci-contre"));
    AddHelpButton();
    GetBandLayout()->addStretch(1);
    AddOkButton(QStringLiteral("Fermer"))->setToolTip(QString::fromUtf8(kTipFermer));
    connect(boutons.calculer, &QPushButton::clicked, this, &CDLOGCalculMecanisme::OnCalculer);
    connect(boutons.effacer, &QPushButton::clicked, this, &CDLOGCalculMecanisme::OnEffacer);
    connect(boutons.revenir, &QPushButton::clicked, this, &CDLOGCalculMecanisme::OnRevenir);
    resize(700, 380);
}

void CDLOGCalculMecanisme::SetSimulation(const CMecanisme& mecanisme) {
    m_mecanisme = mecanisme;
    // Rows computed for another mechanism (steps, constants or species changed since) are computed again for
    // this one, under its own species' names.
    if (m_mecanisme.GetNbPoints() > 0) {
        // The times are copied out first, so the list given to CalculerPoints does not depend on
        // the points it works on.
        std::vector<double> temps;
        for (int i = 0; i < m_mecanisme.GetNbPoints(); ++i)
            temps.push_back(m_mecanisme.GetTempsPoint(i));
        m_mecanisme.CalculerPoints(temps);
    }
    // Taken after the recomputation, so that OnRevenir brings back up-to-date rows and not the
    // stale ones.
    m_initial = m_mecanisme;
    if (!m_mecanisme.GetNom().empty()) setWindowTitle(QString::fromStdString(m_mecanisme.GetNom()));
    const CCinetiqueFormelleListe& etapes = m_mecanisme.GetEtapes();
    const int n = etapes.GetNbEspeces();
    // Column 0 is the time and column j + 1 is species j: 3 species need 4 columns.
    m_table->SetCols(n + 1, false);
    std::vector<std::string> titres = {"Temps"};
    for (int j = 0; j < n; ++j)
        titres.push_back("[" + etapes.GetNomEspece(j) + "]");
    m_table->SetColHeadings(titres);
    m_table->SetColumnKind(0, 0);
    // Results can't be typed over; the time column alone takes input.
    for (int j = 1; j <= n; ++j)
        m_table->SetColumnKind(j, CADTable::kColonneLectureSeule);
    OnRevenir();
}

void CDLOGCalculMecanisme::AfficherPoints() {
    const int n = m_mecanisme.GetEtapes().GetNbEspeces();
    // Three blank rows follow the points for new times: 2 points give 5 rows.
    m_table->SetNumberRows(m_mecanisme.GetNbPoints() + 3);
    m_table->FillAll("");
    // Emptied and refilled along with the rows, so entry i is always the text of row i.
    m_affiches.clear();
    for (int i = 0; i < m_mecanisme.GetNbPoints(); ++i) {
        m_affiches.push_back(FormatNombre(m_mecanisme.GetTempsPoint(i), 0, 3));
        m_table->SetCellText(0, i, m_affiches.back());
        // NaN for the first species marks the whole point as not reached. The message goes in
        // column 1 and the other species stay blank from FillAll; the test on n avoids asking for
        // species 0 when there is none.
        if (n > 0 && std::isnan(m_mecanisme.GetConcentrationPoint(i, 0))) {
            m_table->SetCellText(1, i, kTexteTempsNonAtteint);
            continue;
        }
        for (int j = 0; j < n; ++j)
            m_table->SetCellText(j + 1, i, TexteValeurPonctuelle(m_mecanisme.GetConcentrationPoint(i, j)));
    }
    m_table->RedrawAll();
}

void CDLOGCalculMecanisme::OnCalculer() {
    std::vector<double> temps;
    std::vector<std::pair<std::string, std::string>> saisies;
    for (int r = 0; r < m_table->GetNumberRows(); ++r) {
        const std::string texte = m_table->GetCellText(0, r);
        // Blank rows are skipped, so times in rows 0 and 2 become entries 0 and 1 of temps.
        if (SaisieVide(texte)) continue;
        double t = 0.0;
        // A time the program wrote asks again the time it was asked with, whole.
        if (r < static_cast<int>(m_affiches.size()) && texte == m_affiches[static_cast<std::size_t>(r)] &&
            r < m_mecanisme.GetNbPoints()) {
            temps.push_back(m_mecanisme.GetTempsPoint(r));
            saisies.emplace_back(texte, std::string());
            continue;
        }
        // One unreadable time stops everything before CalculerPoints, so the earlier points and
        // the typed texts stay as they are, with the faulty cell selected.
        if (!LireNombreSaisi(texte, t)) {
            ShowMessage("« " + texte + " » n'est pas un temps : tapez un nombre, par exemple 1,5.",
                        MessageKind::warning);
            m_table->setCurrentCell(r, 0);
            m_table->setFocus();
            return;
        }
        // temps and saisies grow together, so the same position in both refers to the same
        // request.
        temps.push_back(t);
        saisies.emplace_back(texte, std::string());
    }
    const int faites = m_mecanisme.CalculerPoints(temps);
    AfficherPoints();
    // Must follow AfficherPoints, which blanks the whole grid and would wipe out whatever was put
    // back.
    RemettreSaisies(m_table, saisies, faites, m_mecanisme.GetNbPoints());
}

// m_initial is not cleared, so OnRevenir can still bring the points back.
void CDLOGCalculMecanisme::OnEffacer() {
    m_mecanisme.EffacerPoints();
    AfficherPoints();
}

void CDLOGCalculMecanisme::OnRevenir() {
    m_mecanisme = m_initial;
    AfficherPoints();
}
