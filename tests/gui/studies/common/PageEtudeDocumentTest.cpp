#include "gui/studies/common/FormEtude.h"

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/graph2d/DataGraphe.h"
#include "core/species/ProblemTestSupport.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a graph shows of its curves: each legend with its points.
struct Courbe {
    std::string legende;
    std::vector<std::pair<double, double>> points;
};

std::vector<Courbe> Courbes(const CDataGraphe& g) {
    std::vector<Courbe> courbes;
    for (int i = 0; i < g.m_courbes.GetSize(); ++i) {
        Courbe c{g.m_courbes[i].GetLegende().GetNom(), {}};
        for (int k = 0; k < g.m_courbes[i].m_segments.GetSize(); ++k) {
            const CCourbe& s = g.m_courbes[i].m_segments[k];
            for (int j = 0; j < s.GetCount(); ++j)
                c.points.emplace_back(s.m_points[j].m_x, s.m_points[j].m_y);
        }
        courbes.push_back(std::move(c));
    }
    return courbes;
}

void ExpectMemesCourbes(const std::vector<Courbe>& vues, const std::vector<Courbe>& propres) {
    ASSERT_EQ(vues.size(), propres.size());
    for (std::size_t i = 0; i < vues.size(); ++i) {
        SCOPED_TRACE(propres[i].legende);
        EXPECT_EQ(vues[i].legende, propres[i].legende);
        ASSERT_EQ(vues[i].points.size(), propres[i].points.size());
        for (std::size_t j = 0; j < vues[i].points.size(); ++j) {
            EXPECT_NEAR(vues[i].points[j].first, propres[i].points[j].first, 1e-9);
            EXPECT_NEAR(vues[i].points[j].second, propres[i].points[j].second, 1e-9);
        }
    }
}

// Compounds of the test species base: HCl 1, NaOH 2, CH3COOH 3; species: acetic acid 17, oxalic acid 40.
CDosage Dosage(int becher, const char* nom) {
    return DosageSimple(nom, becher, 0.1, 2, 0.1);
}

CRepartition Repartition(int espece, std::vector<double> pKa, const char* nom) {
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.1;
    for (std::size_t i = 0; i < pKa.size(); ++i)
        m.GetElement(0, static_cast<int>(i) + 1) = pKa[i];
    CRepartition r;
    r.SetNom(nom);
    r.SetDonnees(10, 1, 4, {espece}, m, true);
    r.SetBornes(0.0, 14.0);
    r.SetDefini(1);
    return r;
}

CMecanisme Mecanisme(const std::vector<LigneEtape>& lignes, const char* nom) {
    CMecanisme m;
    m.SetNom(nom);
    LireEtapesMecanisme(m, lignes, false, false);
    m.GetEtapes().SetConcentrationInitiale(0, 1.0, false);
    m.SetTMax(10.0);
    m.SetPrecision(3);
    m.SetDefini(1);
    return m;
}

// The page's set-up dialog, where the user starts a new study and validates the one given.
ScopedDialogRunner Definir(std::function<bool(QDialog&)> poser) {
    return ScopedDialogRunner([poser](QDialog& dialog) {
        if (auto* nouvelle = dialog.findChild<QPushButton*>(QStringLiteral("1080"))) nouvelle->click();
        if (!poser(dialog)) return static_cast<int>(QDialog::Rejected);
        dialog.accept();
        return dialog.result();
    });
}

template <class Dialogue, class Etude>
std::function<bool(QDialog&)> Poser(const Etude& etude, void (Dialogue::*setter)(const Etude&)) {
    return [etude, setter](QDialog& d) {
        auto* dlg = dynamic_cast<Dialogue*>(&d);
        if (dlg) (dlg->*setter)(etude);
        return dlg != nullptr;
    };
}

class PageEtudeDocument : public PageEtudeFixture {
protected:
    CFormEtude& page(int typeEtude) {
        m_frame->ShowStudyPage(typeEtude);
        auto* p = dynamic_cast<CFormEtude*>(m_frame->GetActivePage());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The graph as the graph page draws it.
    std::vector<Courbe> Dessine() {
        m_frame->OnModuleGraphe2D();
        auto* graphe = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        EXPECT_NE(graphe, nullptr);
        if (!graphe) return {};
        m_frame->show();
        graphe->GetZoomView().viewport()->grab();
        return Courbes(*m_document->GetDispatchGraphe().GetAt(0));
    }
    // The study's own curves: the same study plotted alone on a new document.
    std::vector<Courbe> Propres(KindSimulation kind, const CSimulation& etude) {
        CMolvariaDoc seul;
        seul.SetRecoveryPath(QDir(m_dir.path()).filePath(QStringLiteral("Temp/Seul.mvr")).toStdString());
        seul.OnNewDocument();
        std::unique_ptr<CSimulation> copie = etude.Clone();
        copie->SetTrace(-1);
        seul.PlotSimulation(kind, *copie, 0, true);
        seul.ReplotGraphe(0);
        return Courbes(*seul.GetDispatchGraphe().GetAt(0));
    }

    BaseEspecesTest m_base;
};

} // namespace

// Plot a first study, memorise it, define a second one in the set-up dialog and plot it: the graph shows the second
// study's own curves and legends, whatever was memorised. The memorised study is drawn when its memory is shown and
// plotted, again with its own.
TEST_F(PageEtudeDocument, APlotDrawsTheStudyOnThePageAndAMemoryOnlyWhenAskedFor) {
    struct Cas {
        const char* nom;
        int typeEtude;
        KindSimulation kind;
        std::function<bool(QDialog&)> premiere;
        std::function<bool(QDialog&)> seconde;
    };
    const Cas cas[] = {
        {"répartition", kTypeRepartition, KindSimulation::repartition,
         Poser(Repartition(17, {4.8}, "Acide éthanoïque"), &CDLOGCaracteristiquesRepartition::SetSimulation),
         Poser(Repartition(40, {1.3, 4.3}, "Acide oxalique"), &CDLOGCaracteristiquesRepartition::SetSimulation)},
        {"dosage", kTypeDosage, KindSimulation::dosage,
         Poser(Dosage(1, "HCl par NaOH"), &CDLOGCaracteristiquesDosage::SetDosage),
         Poser(Dosage(3, "CH3COOH par NaOH"), &CDLOGCaracteristiquesDosage::SetDosage)},
        {"mécanisme", kTypeMecanisme, KindSimulation::mecanisme,
         Poser(Mecanisme({{"A -> B", "1"}, {"B -> C", "0.5"}}, "Consécutives"),
               &CDLOGCaracteristiquesMecanisme::SetSimulation),
         Poser(Mecanisme({{"X -> Y", "0.2"}}, "Simple"), &CDLOGCaracteristiquesMecanisme::SetSimulation)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        m_document->OnNewDocument();
        m_document->EnsureGraphe();

        CFormEtude& p = page(c.typeEtude);
        {
            ScopedDialogRunner runner = Definir(c.premiere);
            p.OnCommand(CFormEtude::kCaracteristiques);
        }
        p.OnCommand(CFormEtude::kTracer);
        const std::unique_ptr<CSimulation> premiere = p.Simulation().Clone();
        const std::vector<Courbe> propresPremiere = Propres(c.kind, *premiere);
        ASSERT_FALSE(propresPremiere.empty());
        ExpectMemesCourbes(Dessine(), propresPremiere);

        page(c.typeEtude).OnCommand(ID_MEMOIRE_MEMORISER);
        {
            ScopedDialogRunner runner = Definir(c.seconde);
            p.OnCommand(CFormEtude::kCaracteristiques);
        }
        p.OnCommand(CFormEtude::kTracer);
        EXPECT_GE(p.Simulation().GetID(), 0);
        const std::vector<Courbe> propresSeconde = Propres(c.kind, p.Simulation());
        ASSERT_FALSE(propresSeconde.empty());
        // Two titrations share their legend ("pH"): the studies differ by their curves' points.
        ASSERT_TRUE(propresSeconde[0].legende != propresPremiere[0].legende ||
                    propresSeconde[0].points != propresPremiere[0].points);
        ExpectMemesCourbes(Dessine(), propresSeconde);
        // Drawn again, it stays the same.
        ExpectMemesCourbes(Dessine(), propresSeconde);

        // Asked for, the memorised study is drawn with its own curves and legends.
        page(c.typeEtude).OnCommand(ID_MEMOIRE_1);
        EXPECT_EQ(p.GetIndexMemoire(), 0);
        p.OnCommand(CFormEtude::kTracer);
        ExpectMemesCourbes(Dessine(), propresPremiere);
        EXPECT_TRUE(m_messages.Texts().empty());
    }
}

// "Valider" in a set-up dialog that changes the study marks the document modified, so that quitting asks about it;
// a "Valider" that changes nothing leaves the document as it was.
TEST_F(PageEtudeDocument, ValidatingAChangedSetUpMarksTheDocumentModified) {
    const CDosage dosage = Dosage(3, "CH3COOH par NaOH");
    const CRepartition repartition = Repartition(17, {4.8}, "Acide éthanoïque");
    const CMecanisme mecanisme = Mecanisme({{"A -> B", "1"}}, "Simple");
    struct Cas {
        const char* nom;
        KindSimulation kind;
        const CSimulation& etude;
        const char* champ; // the field typed in; null: "Valider" at once
        const char* texte;
        bool modifie;
    };
    const Cas cas[] = {
        {"dosage, rien changé", KindSimulation::dosage, dosage, nullptr, nullptr, false},
        {"dosage, bécher de 12,5 mL", KindSimulation::dosage, dosage, "1192", "12,5", true},
        {"répartition, rien changé", KindSimulation::repartition, repartition, nullptr, nullptr, false},
        {"répartition, renommée", KindSimulation::repartition, repartition, "1683", "Acides", true},
        {"mécanisme, rien changé", KindSimulation::mecanisme, mecanisme, nullptr, nullptr, false},
        {"mécanisme, renommé", KindSimulation::mecanisme, mecanisme, "1683", "Robertson", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        m_document->OnNewDocument();
        m_document->SetSimulation(c.kind, c.etude);
        CFormEtude& p = page(CMolvariaDoc::GetTypeOfKind(c.kind));
        p.AfficherSimulation(-1);
        m_document->SetModifiedFlag(false);
        {
            ScopedDialogRunner runner([&](QDialog& dialog) {
                if (c.champ) {
                    auto* champ = dialog.findChild<QLineEdit*>(QString::fromUtf8(c.champ));
                    EXPECT_NE(champ, nullptr);
                    if (champ) champ->setText(QString::fromUtf8(c.texte));
                }
                dialog.accept();
                return dialog.result();
            });
            p.OnCommand(CFormEtude::kCaracteristiques);
        }
        EXPECT_TRUE(m_messages.Texts().empty());
        EXPECT_EQ(m_document->IsModified(), c.modifie);
        // Quitting asks about the change.
        m_messages.Clear();
        if (c.modifie) m_messages.QueueAnswer(MessageAnswer::cancel);
        EXPECT_EQ(m_frame->SaveModified(), !c.modifie);
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « Simulation nouvelle » ?"), c.modifie);
        m_messages.Clear();
    }
}

// A value typed on the page itself, not handed over yet, is work too: quitting asks about it. A page only looked
// at asks nothing.
TEST_F(PageEtudeDocument, ValueTypedOnThePageMakesQuittingAsk) {
    const CMecanisme mecanisme = Mecanisme({{"A -> B", "1"}}, "Simple");
    for (const bool tape : {false, true}) {
        SCOPED_TRACE(tape ? "tmax tapé" : "rien tapé");
        m_document->OnNewDocument();
        m_document->SetSimulation(KindSimulation::mecanisme, mecanisme);
        CFormEtude& p = page(kTypeMecanisme);
        p.AfficherSimulation(-1);
        m_document->SetModifiedFlag(false);
        if (tape) {
            auto* tmax = qobject_cast<QLineEdit*>(p.Controle(CFormMecanisme::kTempsMax));
            ASSERT_NE(tmax, nullptr);
            tmax->setText(QStringLiteral("37,5"));
            tmax->setModified(true); // as typing leaves it
        }
        m_messages.Clear();
        if (tape) m_messages.QueueAnswer(MessageAnswer::cancel);
        EXPECT_EQ(m_frame->SaveModified(), !tape);
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « Simulation nouvelle » ?"), tape);
        m_messages.Clear();
    }
    // Saved with 37.5, then typed back to the value first shown: that is a change of the saved file too.
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("tmax.mvr")).toStdString();
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    EXPECT_FALSE(m_document->IsModified());
    auto* tmax = qobject_cast<QLineEdit*>(page(kTypeMecanisme).Controle(CFormMecanisme::kTempsMax));
    ASSERT_NE(tmax, nullptr);
    tmax->setText(QString::number(mecanisme.GetTMax()));
    tmax->setModified(true);
    m_messages.QueueAnswer(MessageAnswer::cancel);
    EXPECT_FALSE(m_frame->SaveModified()) << "the value first shown, typed back after a save, is lost";
    m_messages.Clear();
}

namespace {

struct PageFraiche {
    const char* nom;
    int code;
    bool champs; // the page offers fields before any set-up
};

void PrintTo(const PageFraiche& page, std::ostream* os) {
    *os << page.nom;
}

const PageFraiche kPagesFraiches[] = {
    {"Dosage", kTypeDosage, true},           {"Potentiel-pH", kTypePotentielPH, true},
    {"Pile", kTypePile, false},              {"Intensité-potentiel", kTypeCinRedox, true},
    {"Répartition", kTypeRepartition, true}, {"Cinétique", kTypeCinetique, true},
    {"Mécanisme", kTypeMecanisme, true},     {"Equilibre", kTypeEquilibre, false},
    {"Equilibres", kTypeEquilibres, false},  {"Calorimétrie", kTypeCalorimetrie, true},
    {"Ellingham", kTypeEllingham, true},     {"Binaire", kTypeBinaire, true},
    {"Spectro", kTypeSpectro, false},        {"Cristal", kTypeCristal, true},
};

// The study pages over the shipped database, as the program shows them, one page per test.
class PageEtudeDocumentPages : public PagesProgrammeFixture, public ::testing::WithParamInterface<PageFraiche> {
protected:
    CFormEtude& page(int typeEtude) {
        m_frame->ShowStudyPage(typeEtude);
        QApplication::processEvents();
        auto* p = dynamic_cast<CFormEtude*>(m_frame->FindPage(FindPageByStudyCode(typeEtude)->pageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Quitting now: whether the question comes (it is answered "Annuler").
    bool quitterDemande() {
        m_messages.Clear();
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        if (m_document->IsModified()) m_messages.QueueAnswer(MessageAnswer::cancel);
        const bool demande = !m_frame->SaveModified();
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « " + m_document->GetTitle() + " » ?"),
                  demande);
        m_messages.Clear();
        return demande;
    }
};

} // namespace

// A study page of a new document, nothing set up: a number typed in each of its fields is the user's work.
// Quitting asks about it, and the document saved and opened again shows every field as it was.
TEST_P(PageEtudeDocumentPages, TypedBeforeDefinedOnAFreshPageIsKept) {
    const PageFraiche& c = GetParam();
    const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Tape.mvr")).toStdString();
    const reglages::SansFichier sansFichier;
    m_document->OnNewDocument();
    CFormEtude& p = page(c.code);
    EXPECT_FALSE(quitterDemande()) << "a page only looked at asks nothing";
    const int tapes = reglages::TaperChamps(p);
    EXPECT_EQ(tapes > 0, c.champs);
    EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();
    const auto avant = reglages::TextesChamps(p);
    EXPECT_EQ(quitterDemande(), c.champs);
    ASSERT_TRUE(m_document->OnSaveDocument(fichier));
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    EXPECT_EQ(reglages::TextesChamps(page(c.code)), avant);
    EXPECT_FALSE(quitterDemande()) << "reopened and looked at, it asks to be saved";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageEtudeDocumentPages, ::testing::ValuesIn(kPagesFraiches),
                         [](const ::testing::TestParamInfo<PageFraiche>& cas) {
                             return reglages::NomDeTest(cas.param.nom);
                         });
