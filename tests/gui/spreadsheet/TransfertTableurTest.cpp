#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/StatistiquesGraphe.h"
#include "core/graphpage/OutilsGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/ProblemTestSupport.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/platform/MessageBoxHandler.h"
#include "gui/platform/QuestionAffichee.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/ResultatsEtude.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int L = CFeuilleTableur::kPremiereDonnee;

// "Transférer dans le tableur" from every place that sends a table: a study's results dialog and the graph's
// statistics, over the document's frame and its real pages.
class TransfertTableurTest : public PageEtudeFixture {
protected:
    void SetUp() override {
        PageEtudeFixture::SetUp();
        m_presentateur = SetPresentateurResultats(PresentateurDialogueResultats());
        m_document->EnsureGraphe();
        m_chemin = QDir(m_dir.path()).filePath(QStringLiteral("cours.mvr")).toStdString();
    }
    void TearDown() override {
        SetPresentateurResultats(m_presentateur);
        PageEtudeFixture::TearDown();
    }

public:

    CFormExperience& Tableur() {
        m_frame->ShowToolPage(PAGE_TABLEUR);
        return *dynamic_cast<CFormExperience*>(m_frame->FindPage(PAGE_TABLEUR));
    }
    // The teacher's measurements: Duree 1, 2, 3 and Double = 2*Duree.
    void Mesures() {
        CTableur& g = *Tableur().GetTableur();
        g.Saisit(0, CFeuilleTableur::kLigneTitre, "Duree");
        for (int i = 0; i < 3; ++i)
            g.Saisit(0, L + i, std::to_string(i + 1));
        g.Saisit(1, CFeuilleTableur::kLigneTitre, "Double");
        g.Saisit(1, CFeuilleTableur::kLigneFonction, "2*Duree");
        ASSERT_EQ(g.GetFeuille().GetTexte(1, L + 2), "6.000");
    }
    // The workbook as a save would write it now.
    std::vector<std::uint8_t> Classeur() {
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        return ArchiveBytes(m_document->GetTableur());
    }
    std::string Titre(int colonne) {
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        const CDataTable* t = m_document->GetTableur().GetAt(0);
        return t && colonne < t->GetColonnes().GetSize() ? t->GetColonne(colonne)->GetHeader().GetTitre() : "";
    }
    // Quitting now would ask to save.
    bool QuestionEnQuittant() {
        MessageRecorder questions;
        questions.QueueAnswer(MessageAnswer::cancel);
        const bool demande = !m_frame->SaveModified();
        EXPECT_EQ(questions.Messages().size(), demande ? 1u : 0u);
        return demande;
    }

    // A kinetics study plotted: its page's "Résultats..." sends t and C (mol/L).
    void Cinetique() {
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
        Tracer(kTypeCinetique);
    }
    // HCl by NaOH: "Résultats..." sends V, pH and the concentrations.
    void Dosage() {
        m_document->SetDosage(DosageSimple("Dosage de HCl", 1, 0.1, 2, 0.1));
        Tracer(kTypeDosage);
    }
    void Tracer(int type) {
        m_frame->ShowStudyPage(type);
        auto* page = dynamic_cast<CFormEtude*>(m_frame->FindPage(FindPageByStudyCode(type)->pageId));
        ASSERT_NE(page, nullptr);
        page->AfficherSimulation(-1);
        page->OnCommand(CFormEtude::kTracer);
        ASSERT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
        m_type = type;
    }
    // "Résultats...", then "Transférer dans le tableur": the first title the dialog showed.
    std::string EnvoieResultats() {
        m_frame->ShowStudyPage(m_type);
        auto* page = dynamic_cast<CFormEtude*>(m_frame->FindPage(FindPageByStudyCode(m_type)->pageId));
        std::string titre;
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGResultat*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            titre = dlg->GetTable()->HeadingText(Qt::Horizontal, 0).toStdString();
            dlg->findChild<QPushButton*>(QStringLiteral("1166"))->click();
            return static_cast<int>(QDialog::Accepted);
        });
        page->OnCommand(CFormEtude::kResultats);
        return titre;
    }

    // A line drawn on the graph: the statistics show its slope and intercept.
    void Droite() {
        m_document->GetDispatchGraphe().GetAt(0)->GetConstruction().AddDroite(0.5, 2.0, 3.5, 9.0);
        m_type = -1;
    }
    // The graph page's "Statistiques...", the tab of lines chosen for the spreadsheet, the dialog closed.
    std::string EnvoieStatistiques() {
        m_frame->OnModuleGraphe2D();
        auto* page = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        std::string titre;
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGStatistiques*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            titre = dlg->GetTable()->HeadingText(Qt::Horizontal, 0).toStdString();
            dlg->findChild<QPushButton*>(QStringLiteral("1166"))->click();
            return static_cast<int>(QDialog::Rejected);
        });
        page->OnCommand(commandes_graphe::ID_STATISTIQUES);
        return titre;
    }

protected:
    PresentateurResultats m_presentateur;
    BaseEspecesTest m_base;
    std::string m_chemin;
    int m_type = -1;
};

struct Envoi {
    const char* nom;
    void (TransfertTableurTest::*preparer)();
    std::string (TransfertTableurTest::*envoyer)();
    const char* premierTitre;
};

const Envoi kEnvois[] = {
    {"kinetics results", &TransfertTableurTest::Cinetique, &TransfertTableurTest::EnvoieResultats, "t"},
    {"titration results", &TransfertTableurTest::Dosage, &TransfertTableurTest::EnvoieResultats, "V"},
    {"graph statistics", &TransfertTableurTest::Droite, &TransfertTableurTest::EnvoieStatistiques, "pente"},
};

} // namespace

// Every sender of a table, into an empty workbook and into the teacher's measurements, answered "Oui" and "Annuler"
// (or no answer at all), from a saved document and from one with changes not saved: an empty workbook is replaced
// without a word; a filled one only after "Oui"; a refusal leaves the workbook and the document as they were, and
// quitting asks to save only if it asked before.
TEST_F(TransfertTableurTest, TransferAsksBeforeReplacing) {
    enum class Contenu { vide, rempli };
    struct Cas {
        const char* nom;
        Contenu classeur;
        MessageAnswer reponse;
        bool enregistre; // the document saved just before the transfer
    };
    const Cas cas[] = {
        {"empty workbook", Contenu::vide, MessageAnswer::yes, true},
        {"filled, Oui", Contenu::rempli, MessageAnswer::yes, true},
        {"filled, Annuler", Contenu::rempli, MessageAnswer::cancel, true},
        {"filled, Annuler, changes not saved", Contenu::rempli, MessageAnswer::cancel, false},
        {"filled, no box to answer (the default answer)", Contenu::rempli, MessageAnswer::ok, true},
    };
    for (const Envoi& envoi : kEnvois) {
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        m_messages.Clear();
        (this->*envoi.preparer)();
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(envoi.nom) + ", " + c.nom);
            Tableur().OnCommand(ID_TABLEUR_EFFACER_TOUT);
            if (c.classeur == Contenu::rempli) Mesures();
            if (HasFailure()) return;
            if (c.enregistre) {
                ASSERT_TRUE(m_document->OnSaveDocument(m_chemin));
            } else {
                m_document->SetModifiedFlag(true);
            }
            const std::vector<std::uint8_t> avant = Classeur();
            const bool modifie = m_document->IsModified();

            m_messages.Clear();
            if (c.classeur == Contenu::rempli) m_messages.QueueAnswer(c.reponse);
            const std::string titre = (this->*envoi.envoyer)();
            EXPECT_EQ(titre, envoi.premierTitre);
            if (c.classeur == Contenu::vide) {
                EXPECT_TRUE(m_messages.Messages().empty());
            } else {
                ASSERT_EQ(m_messages.Messages().size(), 1u);
                EXPECT_EQ(m_messages.Messages()[0].first, CFormExperience::kQuestionRemplacer);
                EXPECT_EQ(m_messages.Messages()[0].second, MessageKind::questionReplace);
            }
            if (c.reponse == MessageAnswer::yes) {
                EXPECT_EQ(Titre(0), titre) << "the table replaces the workbook";
                EXPECT_TRUE(m_document->IsModified());
            } else {
                EXPECT_EQ(Classeur(), avant) << "the workbook as it was";
                EXPECT_EQ(Titre(0), "Duree");
                EXPECT_EQ(Tableur().GetTableur()->GetFeuille().GetTexte(1, L + 2), "6.000");
                EXPECT_EQ(m_document->IsModified(), modifie);
                EXPECT_EQ(QuestionEnQuittant(), modifie) << "a save question only for changes made before";
            }
            if (HasFailure()) return;
        }
    }
}

// The question as it shows: the refusal is the default, so that Enter keeps the teacher's workbook.
TEST_F(TransfertTableurTest, TransferAsksBeforeReplacingWithRefusalAsDefault) {
    Cinetique();
    Mesures();
    const std::vector<std::uint8_t> avant = Classeur();
    const QuestionAffichee question = RepondueParEntree([&] { EnvoieResultats(); });
    EXPECT_EQ(question.texte, QString::fromUtf8(CFormExperience::kQuestionRemplacer));
    EXPECT_EQ(question.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Oui")}));
    EXPECT_EQ(question.defaut, QStringLiteral("Annuler"));
    EXPECT_EQ(Classeur(), avant);
}

// A vertical line drawn with the line tool has no slope and no intercept: the statistics dialog and the text file
// it writes state its equation, never "1E+100" or its abscissa under the intercept's heading; the spreadsheet it
// sends the table to has "infini" for its slope and no intercept. The oblique line keeps its numbers.
TEST_F(TransfertTableurTest, NumbersNeverCutVerticalLineSlope_VerticalLineEquation) {
    CConstruction& c = m_document->GetDispatchGraphe().GetAt(0)->GetConstruction();
    c.AddDroite(15.7725, 1.0, 15.7725, 9.0);
    c.AddCoefficientsDroite(0, COutilsGraphe::kPenteVerticale, 15.7725);
    c.AddCoefficientsDroite(1, COutilsGraphe::kPenteVerticale, 15.7725);
    c.AddDroite(0.5, 2.0, 3.5, 8.0);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 2.0, 1.0);
    m_frame->OnModuleGraphe2D();
    auto* page = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    ASSERT_NE(page, nullptr);
    std::vector<std::string> cellules;
    std::string fichier;
    ScopedDialogRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<CDLOGStatistiques*>(&d);
        if (!dlg) return static_cast<int>(QDialog::Rejected);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                cellules.push_back(dlg->GetTable()->GetCellText(col, r));
        fichier = dlg->TexteFichier();
        dlg->findChild<QPushButton*>(QStringLiteral("1166"))->click();
        return static_cast<int>(QDialog::Rejected);
    });
    page->OnCommand(commandes_graphe::ID_STATISTIQUES);
    EXPECT_EQ(cellules, (std::vector<std::string>{"verticale : x = 15.7725", "", TexteCelluleStatistique(2.0),
                                                  TexteCelluleStatistique(1.0)}));
    EXPECT_EQ(fichier, "pente\tordonnée à l'origine\t\nverticale : x = 15.7725\t\t\n" +
                           TexteCelluleStatistique(2.0) + "\t" + TexteCelluleStatistique(1.0) + "\t\n");
    const CFeuilleTableur& feuille = Tableur().GetTableur()->GetFeuille();
    EXPECT_EQ(feuille.GetTexte(0, CFeuilleTableur::kLigneTitre), "pente");
    EXPECT_EQ(feuille.GetTexte(0, L), "infini");
    EXPECT_EQ(feuille.GetTexte(1, L), "") << "no intercept";
    EXPECT_EQ(feuille.GetTexte(0, L + 1), "2.000");
    EXPECT_EQ(feuille.GetTexte(1, L + 1), "1.000");
}
