#include "gui/studies/solutions/FormPotpH.h"
#include "gui/studies/solutions/FormRepartition.h"
#include "gui/studies/solutions/DLOGOptPotpH.h"

#include "core/app/Options.h"
#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DoublePoint.h"
#include "core/species/DataCplx.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/Repartition.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/studies/common/CourbesLues.h"
#include "gui/ui/DialogRunner.h"

#include <QDir>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <string>

namespace {

// A frame on a new document, with the shipped species base installed as the application installs it.
class PagesSolutions : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_db.Open(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria", true);
        m_dbAvant = GetMainDatabase();
        SetMainDatabase(&m_db);
        ASSERT_TRUE(m_base.FillFromBases(&m_db));
        m_baseAvant = SetSorvekDataBase(&m_base);
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1200, 850);
    }
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetSorvekDataBase(m_baseAvant);
        SetMainDatabase(m_dbAvant);
    }

    // The study handed to the distribution page, plotted by its "Tracer" button on the document's first graph.
    const CDataGraphe& TracerRepartition(const CRepartition& r) {
        m_document->SetRepartition(r);
        m_frame->ShowStudyPage(kTypeRepartition);
        auto* page = dynamic_cast<CFormRepartition*>(m_frame->FindPage(CFormRepartition::kPageId));
        EXPECT_NE(page, nullptr);
        if (page) page->OnCommand(CFormEtude::kTracer);
        return *m_document->GetDispatchGraphe().GetAt(0);
    }

    static const CDataCourbe* Courbe(const CDataGraphe& g, const std::string& nom) {
        for (int i = 0; i < g.m_courbes.GetSize(); ++i)
            if (g.m_courbes[i].GetLegende().GetNom() == nom) return &g.m_courbes[i];
        return nullptr;
    }
    // The sampled point whose abscissa is nearest x.
    static const CDoublePoint& PointProche(const CDataCourbe& c, double x) {
        const CCourbe& s = c.m_segments[0];
        int meilleur = 0;
        for (int i = 1; i < s.GetCount(); ++i)
            if (std::abs(s.m_points[i].m_x - x) < std::abs(s.m_points[meilleur].m_x - x)) meilleur = i;
        return s.m_points[meilleur];
    }

    CDaoDatabase m_db;
    CDaoDatabase* m_dbAvant = nullptr;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_baseAvant = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
};

} // namespace

// Ethanoic acid from the base, 0 to 14 in 200 steps of 0.07: the base's share is 1 / (1 + 10^(pKa - pH)) at every
// sample, and the two forms cross at pKa.
TEST_F(PagesSolutions, MonoacidSharesFollowTheAcidityConstant) {
    const CDataEspece* acide = nullptr;
    for (const auto& e : *m_base.GetEspeceListe())
        if (e->GetFormule() == "CH3COOH") acide = e.get();
    ASSERT_NE(acide, nullptr);
    ASSERT_EQ(acide->m_nbHMax, 1);
    const double pKa = 4.756;
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.1;
    m.GetElement(0, 1) = pKa;
    CRepartition r;
    r.SetNom("Acide éthanoïque");
    r.SetDonnees(10, 1, 4, {acide->m_id}, m, true);
    r.SetBornes(0.0, 14.0);

    const CDataGraphe& g = TracerRepartition(r);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    const CDataCourbe* base = Courbe(g, acide->GetFormuleAt(0));
    const CDataCourbe* acid = Courbe(g, acide->GetFormuleAt(1));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(acid, nullptr);
    ASSERT_EQ(base->m_segments[0].GetCount(), 201);

    const double pas = 14.0 * CRepartition::kFacteurPas;
    for (double pH : {0.5, 2.0, pKa - 1.0, pKa, pKa + 0.5, 7.0, 10.0, 13.5}) {
        SCOPED_TRACE(pH);
        const CDoublePoint& p = PointProche(*base, pH);
        EXPECT_LE(std::abs(p.m_x - pH), pas / 2 + 1e-9);
        // The samples are the exact shares at their own abscissa: only rounding separates them.
        const double alpha = 1.0 / (1.0 + std::pow(10.0, pKa - p.m_x));
        EXPECT_NEAR(p.m_y, 100.0 * alpha, 1e-9);
        EXPECT_NEAR(PointProche(*acid, pH).m_y, 100.0 * (1.0 - alpha), 1e-9);
    }

    // At pKa, between its two samples: the share is odd about pKa, so the chord misses 50 % by the cube of the
    // step, far below 1e-3 %.
    const CCourbe& s = base->m_segments[0];
    int i = 0;
    while (i + 1 < s.GetCount() && s.m_points[i + 1].m_x < pKa)
        ++i;
    ASSERT_LT(i + 1, s.GetCount());
    const CDoublePoint& a = s.m_points[i];
    const CDoublePoint& b = s.m_points[i + 1];
    const double auPKa = a.m_y + (b.m_y - a.m_y) * (pKa - a.m_x) / (b.m_x - a.m_x);
    EXPECT_NEAR(auPKa, 50.0, 1e-3);
}

// A shipped M(OH)3 without its complexes, c = 0.01, log s against pH on 0 to 14: log c until the hydroxide
// appears, then log Ks + 3(14 - pH) at every sample.
TEST_F(PagesSolutions, HydroxideSolubilityFollowsTheSolubilityProduct) {
    const CDataCplx* hydroxyde = nullptr;
    for (const char* cation : {"Fe3+", "Al3+", "Cr3+"})
        for (int i = 0; i < m_base.GetCplxListe()->GetSize() && !hydroxyde; ++i) {
            const CDataCplx* c = m_base.GetCplxListe()->GetAt(i);
            if (c->m_formuleCation == cation && c->m_formuleLigand == "HO-" && c->m_coeffCationPcpt == 1 &&
                c->m_coeffLigandPcpt == 3 && c->m_pKs > 0.0)
                hydroxyde = c;
        }
    ASSERT_NE(hydroxyde, nullptr);
    const double c = 0.01;
    const double pKs = hydroxyde->m_pKs;
    matrice m(1, 8);
    m.GetElement(0, 0) = c;
    m.GetElement(0, 1) = pKs;
    CRepartition r;
    r.SetNom("Hydroxyde");
    r.SetDonnees(32, 2, 24, {hydroxyde->m_id}, m, true);
    r.SetBornes(0.0, 14.0);

    const CDataGraphe& g = TracerRepartition(r);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    const CDataCourbe& courbe = g.m_courbes[0];
    EXPECT_EQ(courbe.GetLegende().GetNom(), "log s(" + hydroxyde->m_formuleCation + ")");
    // The hydroxide appears where log Ks + 3(14 - pH) reaches log c.
    const double pHApparition = 14.0 - (std::log10(c) + pKs) / 3.0;
    ASSERT_GT(pHApparition, 0.5);
    ASSERT_LT(pHApparition, 13.0);
    for (double pH : {0.0, pHApparition - 0.3, pHApparition + 0.3, pHApparition + 2.0, 10.0, 14.0}) {
        SCOPED_TRACE(pH);
        const CDoublePoint& p = PointProche(courbe, pH);
        const double attendu = std::min(std::log10(c), -pKs + 3.0 * (14.0 - p.m_x));
        EXPECT_NEAR(p.m_y, attendu, 1e-9);
    }
}

// Iron (its cyanides unticked) at C = 0.01 with the water lines, plotted with the shipped slope, then again after
// the options dialog set 0.059: the lines are straight segments, so their end points are exact.
TEST_F(PagesSolutions, OptionsSlopeReachesWaterAndIronLines) {
    const int fer = m_base.GetSystemeRedoxListe()->GetIdBySymbole("Fe");
    ASSERT_GT(fer, 0);
    const double C = 0.01;
    CDiagrammeEpH d;
    d.SetNom("Fer");
    d.GetListe().m_eau = 1;
    d.GetListe().SetBornes(0.0, 14.0, -1.5, 1.5);
    d.GetListe().m_options.m_pente = 0.06;
    d.GetListe().Add(CPotpH(2, fer, C, {1, 1, 0, 1, 0}, 0.06, 0));
    m_document->SetDiagrammeEpH(d);
    m_frame->ShowStudyPage(kTypePotentielPH);
    auto* page = dynamic_cast<CFormPotpH*>(m_frame->FindPage(CFormPotpH::kPageId));
    ASSERT_NE(page, nullptr);

    for (const double pente : {0.06, 0.059}) {
        SCOPED_TRACE(pente);
        if (pente != 0.06) {
            ScopedDialogRunner runner([&](QDialog& dlg) {
                auto* options = dynamic_cast<CDLOGOptPotpH*>(&dlg);
                if (!options) return int(QDialog::Rejected);
                options->GetChampPente()->setText(QStringLiteral("0,059"));
                options->accept();
                return options->result();
            });
            page->OnCommand(CFormEtude::kOptions);
        }
        page->OnCommand(CFormEtude::kTracer);
        const CDataGraphe& g = *m_document->GetDispatchGraphe().GetAt(0);
        const CDataCourbe* eau = Courbe(g, "Eau");
        const CDataCourbe* systeme = Courbe(g, "Fer");
        ASSERT_NE(eau, nullptr);
        ASSERT_NE(systeme, nullptr);
        // H+/H2 then O2/H2O, from pH 0 to pH 14.
        for (int s = 0; s < 2; ++s) {
            const CCourbe& droite = eau->m_segments[s];
            ASSERT_EQ(droite.GetCount(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(droite.m_points[i].m_y, 1.23 * s - pente * droite.m_points[i].m_x, 1e-12);
        }
        // The metal's domain starts on Fe2+/Fe, level from before pH 0 until Fe(OH)2 appears.
        const CCourbe& metal = systeme->m_segments[0];
        ASSERT_GE(metal.GetCount(), 2);
        const double E = -0.44 + pente / 2 * std::log10(C);
        EXPECT_LE(metal.m_points[0].m_x, 0.0);
        EXPECT_NEAR(metal.m_points[0].m_y, E, 1e-9);
        EXPECT_GT(metal.m_points[1].m_x, 1.0);
        EXPECT_NEAR(metal.m_points[1].m_y, E, 1e-9);
    }
    EXPECT_DOUBLE_EQ(page->GetDiagramme().GetListe().m_options.m_pente, 0.059);
}

// "Revenir aux valeurs d'origine" writes the shared row at once; "Annuler" then leaves the study's own options.
TEST_F(PagesSolutions, OriginalOptionsStayWrittenAfterCancel) {
    ASSERT_TRUE(SetOptionRTsuF(0.058));
    ASSERT_TRUE(SetOptionConventionPotPH(2));
    CDiagrammeEpH d;
    d.GetListe().m_options.m_pente = 0.059;
    d.GetListe().m_options.m_convention = 1;
    m_document->SetDiagrammeEpH(d);
    m_frame->ShowStudyPage(kTypePotentielPH);
    auto* page = dynamic_cast<CFormPotpH*>(m_frame->FindPage(CFormPotpH::kPageId));
    ASSERT_NE(page, nullptr);
    QString affichee;
    {
        ScopedDialogRunner runner([&](QDialog& dlg) {
            auto* options = dynamic_cast<CDLOGOptPotpH*>(&dlg);
            if (!options) return int(QDialog::Accepted);
            options->OnValeursDefaut(CDLOGOptPotpH::kOrigine);
            affichee = options->GetChampPente()->text();
            return int(QDialog::Rejected);
        });
        page->OnCommand(CFormEtude::kOptions);
    }
    EXPECT_EQ(affichee, QStringLiteral("0.06"));
    EXPECT_DOUBLE_EQ(GetOptionRTsuF(), 0.06);
    EXPECT_EQ(GetOptionConventionPotPH(), 0);
    EXPECT_DOUBLE_EQ(page->GetDiagramme().GetListe().m_options.m_pente, 0.059);
    EXPECT_EQ(page->GetDiagramme().GetListe().m_options.m_convention, 1);

    // The row is in the file: a fresh connection reads it back.
    CDaoDatabase relue;
    relue.Open(QDir(m_dir.path()).filePath(QStringLiteral("Bases/Options Molvaria")).toStdString());
    SetOptionsDatabase(&relue);
    EXPECT_DOUBLE_EQ(GetOptionRTsuF(), 0.06);
    EXPECT_EQ(GetOptionConventionPotPH(), 0);
    SetOptionsDatabase(&m_options);
}

// A species of the study deleted from the database, with the document open and after it was saved and reopened:
// "Tracer" names the species as the study holds it and computes nothing, so the curves drawn stay as they were.
// The distribution names the acid by its curves' captions; the potential-pH diagram by its own copy's formula.
TEST_F(PagesSolutions, MissingSpeciesNamedWhenPlottingTheOpenAndTheReopenedStudy) {
    const CDataEspece* acide = nullptr;
    for (const auto& e : *m_base.GetEspeceListe())
        if (e->GetFormule() == "CH3COOH") acide = e.get();
    ASSERT_NE(acide, nullptr);
    const int fer = m_base.GetSystemeRedoxListe()->GetIdBySymbole("Fe");
    ASSERT_GT(fer, 0);
    const std::string nomFer = m_base.GetSystemeRedoxListe()->GetById(fer)->m_nom;
    struct Cas {
        const char* nom;
        std::function<CFormEtude*()> ouvrir; // the study put in the document and its page shown
        int espece;
        std::string absent;
    };
    const auto repartition = [&] {
        matrice m(1, 5);
        m.GetElement(0, 0) = 0.1;
        m.GetElement(0, 1) = 4.756;
        CRepartition r;
        r.SetNom("Acide éthanoïque");
        r.SetID(m_document->NewSimulationID());
        r.SetDonnees(10, 1, 4, {acide->m_id}, m, true);
        m_document->SetRepartition(r);
        m_frame->ShowStudyPage(kTypeRepartition);
        return dynamic_cast<CFormEtude*>(m_frame->FindPage(CFormRepartition::kPageId));
    };
    const auto diagramme = [&] {
        CDiagrammeEpH d;
        d.SetNom("Fer");
        d.SetID(m_document->NewSimulationID());
        d.GetListe().SetBornes(0.0, 14.0, -1.5, 1.5);
        d.GetListe().Add(CPotpH(2, fer, 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
        m_document->SetDiagrammeEpH(d);
        m_frame->ShowStudyPage(kTypePotentielPH);
        return dynamic_cast<CFormEtude*>(m_frame->FindPage(CFormPotpH::kPageId));
    };
    CDiagrammeEpH essai;
    essai.GetListe().Add(CPotpH(2, fer, 0.01, {1, 1, 0, 1, 0}, 0.06, 0));
    ASSERT_GT(essai.GetListe()[0].GetEspeces().GetSize(), 1);
    const CDataEspece& especeFer = *essai.GetListe()[0].GetEspeces().GetAt(1);
    const Cas cas[] = {
        {"distribution", repartition, acide->m_id,
         "La répartition ne peut pas être calculée : la base de données des espèces ne contient plus l'espèce "
         "« " + acide->GetFormuleAt(0) + "/" + acide->GetFormuleAt(1) + " » (n° " + std::to_string(acide->m_id) +
             ")."},
        {"potential-pH", diagramme, especeFer.m_id,
         "Le diagramme potentiel-pH ne peut pas être calculé : la base de données des espèces ne contient plus "
         "l'espèce « " + especeFer.GetFormule() + " » du système « " + nomFer + " »."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFormEtude* p = c.ouvrir();
        ASSERT_NE(p, nullptr);
        m_messages.Clear();
        p->OnCommand(CFormEtude::kTracer);
        ASSERT_TRUE(m_messages.Texts().empty()) << ::testing::PrintToString(m_messages.Texts());
        const std::vector<std::string> traces = CourbesLues(*m_document->GetDispatchGraphe().GetAt(0));
        ASSERT_FALSE(traces.empty());
        const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("etude.mvr")).toStdString();
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));

        CDataEspeceListe& especes = *m_base.GetEspeceListe();
        const CDataEspece gardee = *especes.GetById(c.espece);
        especes.RemoveAt(especes.GetIndexById(c.espece));
        for (const bool rouvert : {false, true}) {
            SCOPED_TRACE(rouvert ? "reopened" : "open");
            if (rouvert) {
                ASSERT_TRUE(m_document->OnOpenDocument(fichier));
            }
            m_frame->ShowStudyPage(p->GetTypeEtude());
            m_messages.Clear();
            p->OnCommand(CFormEtude::kTracer);
            EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
            ASSERT_EQ(m_messages.Texts().size(), 1u);
            EXPECT_EQ(m_messages.Texts()[0].substr(0, c.absent.size()), c.absent) << m_messages.Texts()[0];
            EXPECT_EQ(CourbesLues(*m_document->GetDispatchGraphe().GetAt(0)), traces);
        }
        int id = gardee.m_id;
        CDataEspece copie = gardee;
        ASSERT_TRUE(especes.Add(copie, id, false));
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
    }
}

// An acid-base study, then a precipitation one on the same page: the ordinate group holds the solubility
// choices whole, without the page being resized or reopened.
TEST_F(PagesSolutions, OrdinateChoicesFollowTheStudyShown) {
    m_frame->show();
    CRepartition acide;
    acide.SetDonnees(10, 1, 4, {}, matrice(0, 0), true);
    m_document->SetRepartition(acide);
    m_frame->ShowStudyPage(kTypeRepartition);
    auto* page = dynamic_cast<CFormRepartition*>(m_frame->FindPage(CFormRepartition::kPageId));
    ASSERT_NE(page, nullptr);
    QWidget* groupe = page->Controle(CFormRepartition::kGroupeOrdonnee);
    QWidget* ps = page->Controle(CFormRepartition::kPSolubilite);
    ASSERT_TRUE(ps->isHidden());
    // Laid out while the solubility choices are hidden.
    page->resize(page->size() + QSize(1, 1));
    CRepartition precipitation;
    precipitation.SetDonnees(32, 2, 22, {}, matrice(0, 0), true);
    m_document->SetRepartition(precipitation);
    page->OnUpdate(kHintOuverture, nullptr);
    ASSERT_TRUE(ps->isVisible());
    EXPECT_TRUE(groupe->contentsRect().contains(ps->geometry()));
}
