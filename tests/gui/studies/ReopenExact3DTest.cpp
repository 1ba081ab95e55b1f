// Round trips through a real file of what the 3D, family and memory commands leave in a study, driven from
// the study pages as a teacher drives them, and of the crystal's turned view: what the document holds when it
// is saved is what it holds when it is opened.

#include "core/document/MolvariaDoc.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/kinetics/GrillesCinetique.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/view3d/GLGraphe.h"
#include "gui/view3d/PageGraphe3D.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A frame over the shipped database on a new document, its study pages made by the frame as the program makes
// them; set up and torn down by hand, so that one test can save with one frame and open with another, as a
// program quitted and started again.
class Banc : public PageEtudeBaseDocumentFixture {
public:
    Banc() {
        PageEtudeBaseDocumentFixture::SetUp();
        EXPECT_TRUE(m_base.FillFromBases(&m_db));
        m_baseAvant = SetSorvekDataBase(&m_base);
        RegisterDialoguesAxesDosage();
        RegisterDialoguesAxesCinetique();
        m_frame->resize(1100, 800);
    }
    ~Banc() override {
        PageEtudeBaseDocumentFixture::TearDown();
        GetDialoguesAxes() = CDialoguesAxes();
        SetSorvekDataBase(m_baseAvant);
    }
    void TestBody() override {}

    CMolvariaDoc& document() { return *m_document; }
    template <class Page> Page& page(int typeEtude, int pageId) {
        m_frame->ShowStudyPage(typeEtude);
        auto* p = dynamic_cast<Page*>(m_frame->FindPage(pageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    std::vector<std::string> messages() const { return m_messages.Texts(); }
    const CDataGraphe& graphe() const { return *m_document->GetDispatchGraphe().GetAt(0); }
    int idCompose(const char* nom) { return m_base.GetComposeListe()->GetIdByNom(nom); }
    CMainFrame& cadre() { return *m_frame; }

    std::string fichier() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("Etude.mvr")).toStdString();
    }
    // "Enregistrer sous...", then the file opened in a document of its own, and this document emptied and
    // opened again under the pages, as "Nouveau" and "Ouvrir" leave them.
    void enregistrerEtRouvrir() {
        ASSERT_TRUE(m_document->OnSaveDocument(fichier()));
        m_relu = std::make_unique<CMolvariaDoc>();
        ASSERT_TRUE(m_relu->OnOpenDocument(fichier()));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier()));
    }
    CMolvariaDoc& relu() { return *m_relu; }

private:
    std::unique_ptr<CMolvariaDoc> m_relu;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_baseAvant = nullptr;
};

// The study as a file holds it. Whether it is drawn on the graph now is the page's state, not the study's: a
// page showing a study marks it as not drawn yet.
std::vector<std::uint8_t> ImageEtude(const CSimulation& etude) {
    std::unique_ptr<CSimulation> copie = etude.Clone();
    copie->SetTrace(-1);
    return ArchiveBytes(*copie);
}

// Where two images of a study first differ, -1 when they are the same.
long Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// A curve as a graph shows it: its caption and its points.
struct Courbe {
    std::string nom;
    std::vector<std::pair<double, double>> points;
    bool operator==(const Courbe&) const = default;
};

std::vector<Courbe> Courbes(const CDataGraphe& g) {
    std::vector<Courbe> courbes;
    for (int k = 0; k < g.m_courbes.GetSize(); ++k) {
        const CDataCourbe& c = g.m_courbes[k];
        Courbe lue{c.GetLegende().GetNom(), {}};
        for (int n = 0; n < c.m_segments.GetSize(); ++n)
            for (int p = 0; p < c.m_segments[n].GetCount(); ++p)
                lue.points.emplace_back(c.m_segments[n].m_points[p].m_x, c.m_segments[n].m_points[p].m_y);
        courbes.push_back(std::move(lue));
    }
    return courbes;
}

std::vector<std::string> Noms(const std::vector<Courbe>& courbes) {
    std::vector<std::string> noms;
    for (const Courbe& c : courbes)
        noms.push_back(c.nom);
    return noms;
}

// "Réseau..." of a study: the parameter whose name holds that text, in curves from début to fin.
ScopedDialogRunner ReseauPlage(const char* parametre, const char* debut, const char* fin, int nombre) {
    return ScopedDialogRunner([=](QDialog& d) {
        auto* r = dynamic_cast<CDLOGReseau*>(&d);
        if (!r) return static_cast<int>(QDialog::Rejected);
        // The titration dialogs show the parameters on a tab of their own; the kinetics ones have no tabs.
        if (QTabWidget* onglets = r->GetOnglets()) onglets->setCurrentIndex(1);
        auto* choix = r->findChild<QComboBox*>(QString::number(CDLOGReseau::kIdChoix));
        const int trouve = choix->findText(QString::fromUtf8(parametre), Qt::MatchContains);
        EXPECT_GT(trouve, 0) << parametre;
        choix->setCurrentIndex(trouve);
        r->findChild<QLineEdit*>(QString::number(CDLOGReseau::kIdDebut))->setText(QString::fromUtf8(debut));
        r->findChild<QLineEdit*>(QString::number(CDLOGReseau::kIdFin))->setText(QString::fromUtf8(fin));
        r->findChild<QSpinBox*>(QString::number(CDLOGReseau::kIdNombre))->setValue(nombre);
        r->accept();
        return r->result();
    });
}

// What "Réseau..." shows when it opens, closed without a change.
CDataReseau ReseauOuvert(CFormEtude& page) {
    CDataReseau vu;
    ScopedDialogRunner runner([&vu](QDialog& d) {
        if (auto* r = dynamic_cast<CDLOGReseau*>(&d)) vu.Assign(r->GetReseau());
        return static_cast<int>(QDialog::Rejected);
    });
    page.OnCommand(CFormEtude::kReseau);
    return vu;
}

} // namespace

TEST(ReopenExactTest, TitrationFamilyComesBackSetAndDrawnTheSame) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = QDir(dossier.path()).filePath(QStringLiteral("dosage.mvr")).toStdString();
    std::vector<Courbe> tracees;
    std::vector<std::uint8_t> etude;
    {
        Banc ecrit;
        const int acide = ecrit.idCompose("H3PO4");
        const int soude = ecrit.idCompose("NaOH");
        ASSERT_GT(acide, 0);
        ASSERT_GT(soude, 0);
        ecrit.document().SetDosage(DosageSimple("Acide phosphorique par la soude", acide, 0.05, soude, 0.1));
        ecrit.document().EnsureGraphe();
        auto& p = ecrit.page<CFormDosage>(kTypeDosage, CFormDosage::kPageId);
        p.OnCommand(CFormEtude::kTracer);
        ASSERT_EQ(ecrit.graphe().m_courbes.GetSize(), 1);
        ecrit.page<CFormDosage>(kTypeDosage, CFormDosage::kPageId);
        {
            const ScopedDialogRunner runner = ReseauPlage("H3PO4", "0,02", "0,1", 3);
            p.OnCommand(CFormEtude::kReseau);
        }
        ASSERT_TRUE(ecrit.messages().empty()) << ecrit.messages()[0];
        tracees = Courbes(ecrit.graphe());
        ASSERT_EQ(tracees.size(), 3u);
        ASSERT_EQ(p.GetDosage().GetReseau().GetEtat(), 1);
        ASSERT_EQ(p.GetDosage().GetReseau().GetNbCourbesCalculees(), 3);
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
        etude = ImageEtude(p.GetDosage());
    }
    Banc relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    auto& p = relu.page<CFormDosage>(kTypeDosage, CFormDosage::kPageId);
    const CDataReseau& famille = p.GetDosage().GetReseau();
    EXPECT_EQ(famille.GetEtat(), 1);
    EXPECT_EQ(famille.GetNbCourbes(), 3);
    EXPECT_DOUBLE_EQ(famille.GetDebut(), 0.02);
    EXPECT_DOUBLE_EQ(famille.GetFin(), 0.1);
    EXPECT_EQ(famille.GetNbCourbesCalculees(), 3);
    EXPECT_EQ(Difference(ImageEtude(p.GetDosage()), etude), -1);
    // The graph as opened, and as the graph page fills it again from the studies before painting.
    EXPECT_EQ(Courbes(relu.graphe()), tracees);
    relu.document().ReplotGraphe(0);
    EXPECT_EQ(Courbes(relu.graphe()), tracees);
    // Saved again untouched, the file holds the same study and the graph the same curves.
    ASSERT_TRUE(relu.document().OnSaveDocument(fichier));
    const auto* resauve = relu.document().GetStudy<CDosage>(KindSimulation::dosage);
    ASSERT_NE(resauve, nullptr);
    EXPECT_EQ(Difference(ImageEtude(*resauve), etude), -1);
    EXPECT_EQ(Courbes(relu.graphe()), tracees);
    // "Réseau..." opens on the family that was set.
    const CDataReseau vu = ReseauOuvert(p);
    EXPECT_EQ(vu.GetEtat(), 1);
    EXPECT_EQ(vu.GetNbCourbes(), 3);
    EXPECT_DOUBLE_EQ(vu.GetDebut(), 0.02);
    EXPECT_DOUBLE_EQ(vu.GetFin(), 0.1);
}

namespace {

double DernierX(const Courbe& c) {
    return c.points.empty() ? -1.0 : c.points.back().first;
}

// As the user types it: the pages read only the fields typed in.
void Taper(QWidget& page, int id, const char* texte) {
    auto* e = page.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(e, nullptr) << id;
    e->setText(QString::fromUtf8(texte));
    e->setModified(true);
}

// "Graphe 3D..." of a kinetics or mechanism study: the second parameter chosen in the list, over four values.
ScopedDialogRunner Surface(int parametre, const char* debut, const char* fin) {
    return ScopedDialogRunner([=](QDialog& d) {
        auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d);
        if (!s) return static_cast<int>(QDialog::Rejected);
        s->GetParametre()->setCurrentIndex(parametre);
        s->Champ(3049)->setText(QString::fromUtf8(debut));
        s->Champ(3050)->setText(QString::fromUtf8(fin));
        s->Champ(3055)->setText(QStringLiteral("4"));
        s->accept();
        return s->result();
    });
}

} // namespace

TEST(ReopenExactTest, KineticsEditAfter3DSurfaceIsSaved) {
    Banc b;
    b.document().EnsureGraphe();
    CCinetiqueReaction r;
    r.SetNom("A = B");
    ASSERT_EQ(r.SetEquation("A = B"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, 0.1);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(1);
    r.SetPrecision(3);
    r.SetDefini(1);
    r.m_tmax = 10.0;
    b.document().SetSimulation(KindSimulation::cinetique, r);
    auto& p = b.page<CFormCinetique>(kTypeCinetique, CFormCinetique::kPageId);
    Taper(p, CFormCinetique::kPremiereValeur, "1");
    p.OnCommand(CFormEtude::kTracer);
    {
        const ScopedDialogRunner runner = Surface(1, "0,1", "1");
        p.OnCommand(CFormEtude::kGraphe3D);
    }
    ASSERT_EQ(b.document().GetSimulations3D().GetSize(), 1);
    ASSERT_TRUE(b.messages().empty()) << b.messages()[0];
    b.page<CFormCinetique>(kTypeCinetique, CFormCinetique::kPageId);
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCaracteristiquesCinetique*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            dlg->GetTableConstantes()->SetCellText(0, 0, "0,5");
            dlg->OnTableModifiee(2);
            dlg->accept();
            return dlg->result();
        });
        p.OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_DOUBLE_EQ(p.GetReaction().GetConstanteVitesse(0), 0.5);
    p.OnCommand(CFormEtude::kTracer);
    const std::vector<Courbe> traceesK = Courbes(b.graphe());
    b.page<CFormCinetique>(kTypeCinetique, CFormCinetique::kPageId);
    // The maximum time typed after the surface, saved without a plot.
    Taper(p, CFormCinetique::kTempsMax, "20");

    b.enregistrerEtRouvrir();
    const auto* relue =
        dynamic_cast<const CCinetiqueReaction*>(b.relu().GetSimulation(KindSimulation::cinetique));
    ASSERT_NE(relue, nullptr);
    EXPECT_DOUBLE_EQ(relue->GetConstanteVitesse(0), 0.5);
    EXPECT_DOUBLE_EQ(relue->m_tmax, 20.0);
    EXPECT_EQ(Difference(ImageEtude(*relue), ImageEtude(p.GetReaction())), -1);
    EXPECT_DOUBLE_EQ(p.GetReaction().GetConstanteVitesse(0), 0.5);
    EXPECT_DOUBLE_EQ(p.GetReaction().m_tmax, 20.0);
    // The surface shown on the 3D page comes back with it.
    ASSERT_EQ(b.relu().GetSimulations3D().GetSize(), 1);
    EXPECT_EQ(b.relu().GetSimulations3D().GetAt(0)->GetReseau3D().GetNbValeursY(), 4);

    // The typed time back at 10, the plot is the k = 0.5 curve drawn before saving.
    b.page<CFormCinetique>(kTypeCinetique, CFormCinetique::kPageId);
    Taper(p, CFormCinetique::kTempsMax, "10");
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(Courbes(b.graphe()), traceesK);
}

TEST(ReopenExactTest, MechanismTimeTypedAfter3DSurfaceIsSaved) {
    Banc b;
    b.document().EnsureGraphe();
    b.document().SetSimulation(KindSimulation::mecanisme, MecanismePremierOrdre());
    auto& p = b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    p.OnCommand(CFormEtude::kTracer);
    {
        const ScopedDialogRunner runner = Surface(1, "0,1", "1");
        p.OnCommand(CFormEtude::kGraphe3D);
    }
    ASSERT_EQ(b.document().GetSimulations3D().GetSize(), 1);
    b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    Taper(p, CFormMecanisme::kTempsMax, "30");
    p.OnCommand(CFormEtude::kTracer);
    const std::vector<Courbe> avant = Courbes(b.graphe());
    ASSERT_FALSE(avant.empty());
    EXPECT_NEAR(DernierX(avant[0]), 30.0, 1e-9);

    b.enregistrerEtRouvrir();
    const auto* relu = dynamic_cast<const CMecanisme*>(b.relu().GetSimulation(KindSimulation::mecanisme));
    ASSERT_NE(relu, nullptr);
    EXPECT_DOUBLE_EQ(relu->GetTMax(), 30.0);
    EXPECT_EQ(Difference(ImageEtude(*relu), ImageEtude(p.GetMecanisme())), -1);
    b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_EQ(Courbes(b.graphe()), avant);
}

namespace {

// The mechanism of the document as the 3D surface, the family and the memory left it.
void VerifierMecanismeRouvert(Banc& b, CFormMecanisme& p) {
    const std::vector<std::string> especes = {"[A]", "[B]", "[C]"};
    struct Cas {
        const char* nom;
        int commande;
        double tmax;
    };
    for (const Cas& c : {Cas{"active", 0, 30.0}, Cas{"mémoire 1", ID_MEMOIRE_1, 50.0}}) {
        SCOPED_TRACE(c.nom);
        b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
        if (c.commande) p.OnCommand(c.commande);
        EXPECT_DOUBLE_EQ(p.GetMecanisme().GetTMax(), c.tmax);
        p.OnCommand(CFormEtude::kTracer);
        // The graph page fills its graphs again from the document's studies before it paints.
        b.document().ReplotGraphe(0);
        const std::vector<Courbe> courbes = Courbes(b.graphe());
        EXPECT_EQ(Noms(courbes), especes);
        for (const Courbe& courbe : courbes)
            EXPECT_NEAR(DernierX(courbe), c.tmax, 1e-9) << courbe.nom;
    }
}

} // namespace

TEST(ReopenExactTest, MechanismFamily3DAndMemoryReopenWithTheirOwnCurves) {
    Banc b;
    b.document().EnsureGraphe();
    CMecanisme m;
    m.SetNom("Equilibre puis fuite");
    LireEtapesMecanisme(m, {{"A -> B", "10"}, {"B -> A", "10"}, {"B -> C", "0.1"}}, false, false);
    m.GetEtapes().SetConcentrationInitiale(0, 1.0, false);
    m.SetTMax(50.0);
    m.SetPrecision(3);
    b.document().SetSimulation(KindSimulation::mecanisme, m);
    auto& p = b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    p.OnCommand(CFormEtude::kTracer);
    b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    {
        const ScopedDialogRunner runner = ReseauPlage("k3", "0,05", "0,5", 3);
        p.OnCommand(CFormEtude::kReseau);
    }
    ASSERT_EQ(b.graphe().m_courbes.GetSize(), 3);
    b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    {
        // Over k3, the third constant.
        const ScopedDialogRunner runner = Surface(3, "0,05", "0,5");
        p.OnCommand(CFormEtude::kGraphe3D);
    }
    ASSERT_EQ(b.document().GetSimulations3D().GetSize(), 1);
    b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    p.OnCommand(ID_MEMOIRE_MEMORISER);
    ASSERT_EQ(b.document().CountStoredSimulations(kTypeMecanisme), 1);
    // Back from the memorised study, the page's study is not the memorised one under its id.
    const int idMemorise = b.document().GetStoredSimulation(KindSimulation::mecanisme, 0)->GetID();
    p.OnCommand(ID_MEMOIRE_1);
    p.OnCommand(ID_MEMOIRE_ACTIVE);
    EXPECT_NE(p.GetMecanisme().GetID(), idMemorise);
    Taper(p, CFormMecanisme::kTempsMax, "30");
    p.OnCommand(CFormEtude::kTracer);
    b.document().ReplotGraphe(0);
    const std::vector<Courbe> avant = Courbes(b.graphe());
    ASSERT_EQ(Noms(avant), (std::vector<std::string>{"[A]", "[B]", "[C]"}));

    b.enregistrerEtRouvrir();
    const auto* relu = dynamic_cast<const CMecanisme*>(b.relu().GetSimulation(KindSimulation::mecanisme));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(Difference(ImageEtude(*relu), ImageEtude(p.GetMecanisme())), -1);
    const auto* memoire =
        dynamic_cast<const CMecanisme*>(b.relu().GetStoredSimulation(KindSimulation::mecanisme, 0));
    ASSERT_NE(memoire, nullptr);
    EXPECT_NE(memoire->GetID(), relu->GetID());
    EXPECT_EQ(memoire->GetReseau().GetNbCourbesCalculees(), 3);
    b.document().ReplotGraphe(0);
    EXPECT_EQ(Courbes(b.graphe()), avant);
    VerifierMecanismeRouvert(b, p);
}

// A file saved before the 3D page's copy followed the study opens on the study saved.
TEST(ReopenExactTest, MechanismFileSavedAfterFamily3DAndMemoryOpensOnThePage) {
    Banc b;
    auto& p = b.page<CFormMecanisme>(kTypeMecanisme, CFormMecanisme::kPageId);
    ASSERT_TRUE(
        b.document().OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    VerifierMecanismeRouvert(b, p);
}

TEST(ReopenExactTest, CrystalTurnedViewIsSaved) {
    Banc b;
    b.document().GetCristal().ChoisirModele(101);
    b.cadre().ShowStudyPage(kTypeCristal);
    CPageView* cristal = b.cadre().FindPage(CFormCristal::kPageId);
    ASSERT_NE(cristal, nullptr);
    cristal->OnCommand(CFormEtude::kTracer);
    auto* page3D = dynamic_cast<CPageGraphe3D*>(b.cadre().FindPage(PAGE_GRAPHE3D));
    ASSERT_NE(page3D, nullptr);
    CGLGraphe& vue = *page3D->GetVue();
    ASSERT_EQ(vue.GetMode(), CGLGraphe::kModeCristal);
    const auto orientation = [](const CGLGraphe& v) {
        const unitquaternion& q = v.GetController().GetOrientation();
        return std::array<float, 4>{q.s, q.v.x, q.v.y, q.v.z};
    };
    const auto tourner = [&vue](Qt::Key touche, int fois) {
        for (int i = 0; i < fois; ++i) {
            QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
            QCoreApplication::sendEvent(&vue, &e);
        }
    };
    const std::array<float, 4> initiale = orientation(vue);
    tourner(Qt::Key_Left, 7);
    tourner(Qt::Key_Up, 3);
    const std::array<float, 4> tournee = orientation(vue);
    ASSERT_NE(tournee, initiale);

    ASSERT_TRUE(b.document().OnSaveDocument(b.fichier()));
    // Turned again after saving: opening the file gives back the view saved.
    tourner(Qt::Key_Down, 5);
    CMolvariaDoc relu;
    ASSERT_TRUE(relu.OnOpenDocument(b.fichier()));
    CGLGraphe neuve(&relu);
    neuve.OnInitialUpdate();
    EXPECT_EQ(neuve.GetMode(), CGLGraphe::kModeCristal);
    const std::array<float, 4> relue = orientation(neuve);
    for (std::size_t i = 0; i < relue.size(); ++i)
        EXPECT_NEAR(relue[i], tournee[i], 1e-6) << i;
    b.document().OnNewDocument();
    ASSERT_TRUE(b.document().OnOpenDocument(b.fichier()));
    EXPECT_EQ(vue.GetMode(), CGLGraphe::kModeCristal);
    for (std::size_t i = 0; i < relue.size(); ++i)
        EXPECT_NEAR(orientation(vue)[i], tournee[i], 1e-6) << i;

    // A document saved before the view was kept, or a damaged one, opens on the first orientation.
    for (const std::vector<double>& liste :
         {std::vector<double>{}, std::vector<double>{0, 0, 0, 0}, std::vector<double>{1, 0, 0}}) {
        b.document().GetCristal().GetDataSim3D().m_liste1 = liste;
        page3D->OnUpdate(kHintOuverture, nullptr);
        EXPECT_EQ(orientation(vue), initiale);
    }
}
