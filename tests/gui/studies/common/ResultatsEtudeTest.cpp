#include "gui/studies/common/ResultatsEtude.h"

#include "core/species/ProblemTestSupport.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Grille = std::vector<std::vector<std::string>>;

Grille Couper(const std::string& texte, bool tabulationFinale) {
    Grille lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string ligne = texte.substr(debut, fin - debut);
        if (tabulationFinale && !ligne.empty() && ligne.back() == '\t') ligne.pop_back();
        std::vector<std::string> cellules;
        std::size_t d = 0;
        for (;;) {
            const std::size_t tab = ligne.find('\t', d);
            cellules.push_back(ligne.substr(d, tab == std::string::npos ? std::string::npos : tab - d));
            if (tab == std::string::npos) break;
            d = tab + 1;
        }
        lignes.push_back(std::move(cellules));
        debut = fin + 1;
    }
    return lignes;
}

// What a results dialog shows, copies and writes, each as rows of cells, the headings first.
struct Sorties {
    Grille ecran, copie, fichier;
    matrice valeurs;
};

class ResultatsEtudeTest : public PageEtudeFixture {
protected:
    void SetUp() override {
        PageEtudeFixture::SetUp();
        m_avant = SetPresentateurResultats([this](const std::vector<std::string>& titres, const matrice& table) {
            m_sorties.valeurs = table;
            return PresentateurDialogueResultats()(titres, table);
        });
        m_document->EnsureGraphe();
    }
    void TearDown() override {
        SetPresentateurResultats(m_avant);
        PageEtudeFixture::TearDown();
    }

    // Plots the study of that type already in the document, then opens "Résultats..." on its page.
    Sorties Resultats(int type, int pageId) {
        m_sorties = Sorties{};
        m_frame->ShowStudyPage(type);
        auto* page = dynamic_cast<CFormEtude*>(m_frame->FindPage(pageId));
        EXPECT_NE(page, nullptr);
        if (!page) return m_sorties;
        page->AfficherSimulation(-1);
        page->OnCommand(CFormEtude::kTracer);
        EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
        m_frame->ShowStudyPage(type);
        const QString chemin = QDir(m_dir.path()).filePath(QStringLiteral("résultats.txt"));
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGResultat*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CADTable* t = dlg->GetTable();
            m_sorties.ecran.emplace_back();
            for (int c = 0; c < t->columnCount(); ++c)
                m_sorties.ecran.back().push_back(t->HeadingText(Qt::Horizontal, c).toStdString());
            for (int r = 0; r < t->rowCount(); ++r) {
                m_sorties.ecran.emplace_back();
                for (int c = 0; c < t->columnCount(); ++c)
                    m_sorties.ecran.back().push_back(t->item(r, c) ? t->item(r, c)->text().toStdString() : "");
            }
            dlg->findChild<QPushButton*>(QStringLiteral("1168"))->click();
            m_sorties.copie = Couper(QApplication::clipboard()->text().toStdString(), false);
            EXPECT_TRUE(dlg->EcrireFichierTexte(chemin));
            QFile f(chemin);
            if (f.open(QIODevice::ReadOnly)) m_sorties.fichier = Couper(f.readAll().toStdString(), true);
            return static_cast<int>(QDialog::Rejected);
        });
        page->OnCommand(CFormEtude::kResultats);
        return m_sorties;
    }

    PresentateurResultats m_avant;
    Sorties m_sorties;
    BaseEspecesTest m_base;
};

// A value of a column written in automatic notation reads back within its three digits (three decimals
// between 0.01 and 1000, three decimals of the mantissa elsewhere): never 0 for a value that is not.
std::string MalEcrits(const Sorties& s, const std::set<int>& decimalesFixes) {
    std::string fautes;
    for (int r = 0; r < s.valeurs.GetNbLignes() && r + 1 < static_cast<int>(s.ecran.size()); ++r)
        for (int c = 0; c < s.valeurs.GetNbColonnes(); ++c) {
            if (decimalesFixes.count(c)) continue;
            const double v = s.valeurs.GetElement(r, c);
            const std::string& texte = s.ecran[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)];
            if (!std::isfinite(v) || texte == "—") continue;
            const double lu = ParseNombre(texte);
            const double ecart = std::fabs(v) > 0.01 && std::fabs(v) <= 1000.0 ? 5.0001e-4 : 5.0001e-4 * std::fabs(v);
            if ((v != 0.0 && lu == 0.0) || std::fabs(lu - v) > ecart)
                fautes += texte + " for " + std::to_string(v) + " (" + std::to_string(c) + ", " + std::to_string(r) +
                          ")\n";
        }
    return fautes;
}

std::size_t Colonne(const Sorties& s, const std::string& titre) {
    const std::vector<std::string>& titres = s.ecran.at(0);
    return static_cast<std::size_t>(std::find(titres.begin(), titres.end(), titre) - titres.begin());
}

} // namespace

// Robertson's problem to 4e7 s: [A] is 5.2e-5 mol/L at the end and [B] far smaller; both read so on screen, in
// the copy and in the file, with the time in the same notation, never 0.000.
TEST_F(ResultatsEtudeTest, EveryValueShownInTheMechanismTables) {
    CMecanisme robertson;
    robertson.SetNom("Robertson");
    LireEtapesMecanisme(robertson, {{"A -> B", "0.04"}, {"2 B -> B + C", "3e7"}, {"B + C -> A + C", "1e4"}}, false,
                        false);
    robertson.SetTMax(4e7);
    robertson.SetPrecision(5);
    m_document->SetSimulation(KindSimulation::mecanisme, robertson);
    const Sorties r = Resultats(kTypeMecanisme, CFormMecanisme::kPageId);
    ASSERT_GT(r.ecran.size(), 2u);
    EXPECT_EQ(r.ecran[0], (std::vector<std::string>{"t", "A", "B", "C"}));
    EXPECT_EQ(r.copie, r.ecran);
    EXPECT_EQ(r.fichier, r.ecran);
    // Reference: tools/gen_robertson.py at 4e7 s, [A] = 5.2031e-5, [B] = 2.0813e-10, [C] = 0.99995.
    EXPECT_EQ(r.ecran.back(), (std::vector<std::string>{"4.000E+007", "5.203E-5", "2.081E-10", "1.000"}));
    EXPECT_EQ(MalEcrits(r, {}), "");

    // Michaelis and Menten: the free enzyme stays under 1e-6 mol/L from the first row to the last, 9.9e-7 once
    // the substrate is nearly used up (Km = 1.1e-3 mol/L, [S] near 1e-5 at 60 s).
    CMecanisme enzyme;
    enzyme.SetNom("Michaelis");
    LireEtapesMecanisme(enzyme, {{"E + S -> ES", "1e6"}, {"ES -> E + S", "1e3"}, {"ES -> E + P", "1e2"}}, false,
                        false);
    CCinetiqueFormelleListe& e = enzyme.GetEtapes();
    for (int i = 0; i < e.GetNbEspeces(); ++i)
        e.SetConcentrationInitiale(i, e.GetNomEspece(i) == "E" ? 1e-6 : e.GetNomEspece(i) == "S" ? 1e-3 : 0.0, false);
    enzyme.SetTMax(60.0);
    enzyme.SetPrecision(3);
    m_document->SetSimulation(KindSimulation::mecanisme, enzyme);
    const Sorties m = Resultats(kTypeMecanisme, CFormMecanisme::kPageId);
    ASSERT_GT(m.ecran.size(), 2u);
    EXPECT_EQ(m.copie, m.ecran);
    EXPECT_EQ(m.fichier, m.ecran);
    const std::size_t colE = Colonne(m, "E");
    ASSERT_LT(colE, m.ecran[0].size());
    EXPECT_EQ(m.ecran[1][colE], "1.000E-6");
    EXPECT_EQ(m.ecran.back()[colE].substr(0, 3), "9.9") << m.ecran.back()[colE];
    EXPECT_EQ(MalEcrits(m, {}), "");
}

// The experimental kinetics: the time and the followed concentration, down to 6e-6 mol/L at the end.
TEST_F(ResultatsEtudeTest, EveryValueShownInTheKineticsTable) {
    CCinetiqueReaction r;
    r.SetNom("Décroissance");
    ASSERT_EQ(r.SetEquation("A = B"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, 1.0);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(0);
    r.SetConcentrationInitiale(0, 1.0);
    r.m_tmax = 12.0;
    r.SetPrecision(3);
    r.SetDefini(1);
    m_document->SetSimulation(KindSimulation::cinetique, r);
    const Sorties s = Resultats(kTypeCinetique, CFormCinetique::kPageId);
    ASSERT_GT(s.ecran.size(), 2u);
    EXPECT_EQ(s.ecran[0], (std::vector<std::string>{"t", "C (mol/L)"}));
    EXPECT_EQ(s.copie, s.ecran);
    EXPECT_EQ(s.fichier, s.ecran);
    // Reference: [A] = exp(-t), 6.144e-6 at 12 s.
    EXPECT_EQ(s.ecran.back(), (std::vector<std::string>{"12.000", "6.144E-6"}));
    EXPECT_EQ(MalEcrits(s, {}), "");
}

// A titration keeps its fixed decimals where they were meant, for the volume and the pH; the concentrations
// beside them are in automatic notation.
TEST_F(ResultatsEtudeTest, EveryValueShownInTheTitrationTable) {
    // HCl by NaOH in the small species database.
    m_document->SetDosage(DosageSimple("Dosage de HCl", 1, 0.1, 2, 0.1));
    const Sorties s = Resultats(kTypeDosage, CFormDosage::kPageId);
    ASSERT_GT(s.ecran.size(), 2u);
    ASSERT_GE(s.ecran[0].size(), 3u);
    EXPECT_EQ(s.ecran[0][0], "V");
    EXPECT_EQ(s.ecran[0][1], "pH");
    EXPECT_EQ(s.copie, s.ecran);
    EXPECT_EQ(s.fichier, s.ecran);
    // Reference: 0.1 mol/L of HCl alone, pH 1.
    EXPECT_EQ(s.ecran[1][0], "0.00");
    EXPECT_EQ(s.ecran[1][1], "1.00");
    const auto decimales = [](const std::string& texte) {
        const std::size_t point = texte.find('.');
        return texte.find('E') != std::string::npos || point == std::string::npos ? 0u : texte.size() - point - 1;
    };
    for (std::size_t r = 1; r < s.ecran.size(); ++r) {
        SCOPED_TRACE(s.ecran[r][0] + " " + s.ecran[r][1]);
        // The volumes with as many decimals as their steps need, 2 at least, on every row alike.
        EXPECT_EQ(decimales(s.ecran[r][0]), decimales(s.ecran[1][0]));
        EXPECT_GE(decimales(s.ecran[r][0]), 2u);
        EXPECT_EQ(decimales(s.ecran[r][1]), 2u);
    }
    EXPECT_EQ(MalEcrits(s, {0, 1}), "");
}
