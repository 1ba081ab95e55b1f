#include "gui/studies/common/FormEtude.h"

#include "core/document/MolvariaDoc.h"
#include "core/simulation/Simulation.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/DialogRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The smallest study: a cell (code 12, never plotted) whose only control is its precision.
class CEtudeEssai : public CSimulation {
public:
    CEtudeEssai() { CEtudeEssai::Reset(); }
    void Reset() override {
        CSimulation::Reset();
        SetType(kTypePile);
    }
    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CEtudeEssai>(*this); }
};

class CFormEssai : public CFormEtude {
public:
    static constexpr int kChamp = 2000;
    static constexpr int kContexteChamp = 12345;

    explicit CFormEssai(CMainFrame* frame) : CFormEtude(999, KindSimulation::pile, frame) {
        m_champ = new QLineEdit(this);
        Enregistrer(m_champ, kChamp);
    }
    CSimulation& Simulation() override { return m_etude; }
    int ContexteDe(int id) const { return ContexteAide(id); }
    QRect Disposition() { return DisposerPageEtude(); }

    CEtudeEssai m_etude;
    QLineEdit* m_champ;
    int m_editions = 0;

protected:
    bool CopierSimulation(const CSimulation& source) override {
        static_cast<CSimulation&>(m_etude) = source;
        return true;
    }
    void SimulationVersControles() override {
        SetNom(m_etude.GetNom());
        m_champ->setText(QString::number(m_etude.GetPrecision()));
    }
    bool ControlesVersSimulation() override {
        double v = 0.0;
        if (!LireChampNombre(m_champ, "précision", v)) return false;
        m_etude.SetPrecision(static_cast<int>(v));
        return true;
    }
    bool CalculerPourTracer() override { return true; }
    bool EditerCaracteristiques() override {
        ++m_editions;
        m_etude.SetNom("Modifiée");
        return true;
    }
    std::string PrefixeLog() const override { return "Simulation essai : "; }
    int ContexteAide(int id) const override {
        return id == kChamp ? kContexteChamp : CFormEtude::ContexteAide(id);
    }
};

class FormEtudeTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(
            QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_page = std::make_unique<CFormEssai>(m_frame.get());
        m_page->resize(1000, 640);
        m_page->OnInitialUpdate();
    }
    void TearDown() override {
        m_page.reset();
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
    }
    bool actif(int commande) {
        CCmdUI ui(commande);
        EXPECT_TRUE(m_page->OnUpdateCommand(ui));
        return ui.IsEnabled();
    }
    // As the user types: the field's text and its edit signal.
    void saisir(int precision) {
        m_page->m_champ->setText(QString::number(precision));
        emit m_page->m_champ->textEdited(m_page->m_champ->text());
    }

    std::unique_ptr<CMolvariaDoc> m_document;
    std::unique_ptr<CFormEssai> m_page;
};

} // namespace

TEST_F(FormEtudeTest, BottomStripHoldsTwoRowsWithEqualGaps) {
    const QRect reste = m_page->Disposition();
    auto r = [&](int id) { return m_page->Controle(id)->geometry(); };
    const QRect bande = r(CFormEtude::kBandeBas);
    const int b = r(CFormEtude::kResultats).height();
    const int g = (bande.height() - 2 * b) / 3;
    ASSERT_GT(g, 0);
    EXPECT_EQ(bande.bottom(), m_page->height() - 1);
    EXPECT_EQ(bande.width(), m_page->width());
    EXPECT_EQ(r(CFormEtude::kBandeHaut).topLeft(), QPoint(0, 0));
    EXPECT_EQ(r(CFormEtude::kBandeHaut).width(), m_page->width());
    for (int id :
         {CFormEtude::kResultats, CFormEtude::kMemorisation, CFormEtude::kReseau, CFormEtude::kGraphe3D}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(r(id).top(), bande.top() + g);
    }
    for (int id : {CFormEtude::kCalculPonctuel, CFormEtude::kOptions, CFormEtude::kGrapheParticulier}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(r(id).bottom() + 1, bande.bottom() + 1 - g);
    }
    EXPECT_EQ(r(CFormEtude::kTracer).top(), bande.top() + g);
    EXPECT_EQ(r(CFormEtude::kTracer).height(), g + 2 * b);
    // "Réseau..." and "Graphe 3D..." share the width of "Résultats..." with a gap g between them.
    EXPECT_EQ(r(CFormEtude::kGraphe3D).left() - r(CFormEtude::kReseau).right() - 1, g);
    EXPECT_LE(r(CFormEtude::kGraphe3D).right() - r(CFormEtude::kReseau).left() + 1,
              r(CFormEtude::kResultats).width());
    // The room left to the study lies between the name and the bottom strip.
    EXPECT_GE(reste.top(), r(CFormEtude::kNom).bottom());
    EXPECT_LT(reste.bottom(), bande.top());
}

TEST_F(FormEtudeTest, GraphAndMemoryCommandsFollowTheGraphsAndTheStoredCount) {
    struct Cas {
        int graphes;
        int commande;
        bool actif;
    };
    for (const Cas& c :
         {Cas{0, ID_TRACER_TOUS, true}, Cas{0, ID_TRACER_GRAPHE1, false}, Cas{1, ID_TRACER_GRAPHE1, true},
          Cas{1, ID_TRACER_GRAPHE2, false}, Cas{2, ID_TRACER_GRAPHE2, true}, Cas{2, ID_TRACER_GRAPHE3, false},
          Cas{3, ID_TRACER_GRAPHE3, true}, Cas{3, ID_TRACER_GRAPHE4, false}, Cas{4, ID_TRACER_GRAPHE4, true},
          Cas{4, ID_TRACER_CHOISI, false}, Cas{5, ID_TRACER_CHOISI, true}}) {
        SCOPED_TRACE(testing::Message() << c.graphes << " graphs, command " << c.commande);
        while (m_document->GetGrapheCount() < c.graphes)
            m_document->AddGraphe(m_document->GetGrapheCount());
        EXPECT_EQ(actif(c.commande), c.actif);
    }

    // Memory: by the stored count for "mémoire n", by the index shown for the others.
    EXPECT_TRUE(actif(ID_MEMOIRE_MEMORISER));
    for (int c : {ID_MEMOIRE_ACTIVE, ID_MEMOIRE_1, ID_MEMOIRE_EFFACER, ID_MEMOIRE_REMPLACER})
        EXPECT_FALSE(actif(c)) << c;
    m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    EXPECT_TRUE(actif(ID_MEMOIRE_2));
    EXPECT_FALSE(actif(ID_MEMOIRE_3));
    EXPECT_FALSE(actif(ID_MEMOIRE_REMPLACER));
    m_page->OnCommand(ID_MEMOIRE_2);
    EXPECT_TRUE(actif(ID_MEMOIRE_REMPLACER));
    EXPECT_TRUE(actif(ID_MEMOIRE_ACTIVE));
}

TEST_F(FormEtudeTest, MemoriseReplaceAndForget) {
    saisir(7);
    // A study only shown has no id yet: memorising gives it one, which the memorised copy keeps.
    EXPECT_LT(m_page->m_etude.GetID(), 0);
    m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    ASSERT_EQ(m_document->CountStoredSimulations(kTypePile), 1);
    EXPECT_EQ(m_document->GetStoredPile(0)->GetPrecision(), 7);
    const int id0 = m_document->GetStoredPile(0)->GetID();
    EXPECT_GE(id0, 0);
    EXPECT_GE(m_page->m_etude.GetID(), 0);
    EXPECT_NE(m_page->m_etude.GetID(), id0);

    // A refused number memorises nothing.
    m_page->m_champ->setText(QStringLiteral("sept"));
    m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypePile), 1);
    EXPECT_EQ(m_messages.Texts().size(), 1u);

    // Leaving the study for another, what was typed is read: the refused number says so once more.
    m_page->OnCommand(ID_MEMOIRE_1);
    EXPECT_EQ(m_messages.Texts().size(), 2u);
    EXPECT_EQ(m_page->GetIndexMemoire(), 0);
    EXPECT_EQ(m_page->m_champ->text(), QStringLiteral("7"));
    saisir(9);
    const int avant = m_page->m_etude.GetID();
    m_page->OnCommand(ID_MEMOIRE_REMPLACER);
    EXPECT_EQ(m_document->GetStoredPile(0)->GetPrecision(), 9);
    EXPECT_EQ(m_document->GetStoredPile(0)->GetIndexMemoire(), 0);
    EXPECT_NE(m_page->m_etude.GetID(), avant);

    m_page->OnCommand(ID_MEMOIRE_EFFACER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypePile), 0);
    EXPECT_EQ(m_page->GetIndexMemoire(), -1);

    // A fifth memorisation is refused with the study's message.
    for (int i = 0; i < 5; ++i)
        m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(kTypePile), CFormEtude::kMemoiresAccessibles);
    ASSERT_EQ(m_messages.Texts().size(), 3u);
    EXPECT_NE(m_messages.Texts().back().find("Quatre simulations"), std::string::npos);
}

TEST_F(FormEtudeTest, HintsStoreTheDefinedStudyAndOpenedShowsActiveRun) {
    saisir(3);
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    // Not defined yet, but typed: the value is the user's and the document keeps it.
    ASSERT_NE(m_document->GetPile(), nullptr);
    EXPECT_EQ(m_document->GetPile()->GetPrecision(), 3);

    m_page->m_etude.SetDefini(1);
    m_page->OnUpdate(kHintEtude, nullptr);
    ASSERT_NE(m_document->GetPile(), nullptr);
    EXPECT_EQ(m_document->GetPile()->GetPrecision(), 3);

    // Shown memory: saving stores the page's values in it, the active study unchanged; the document opened
    // then shows its active study, as a fresh start does.
    m_page->OnCommand(ID_MEMOIRE_MEMORISER);
    m_page->OnCommand(ID_MEMOIRE_1);
    saisir(8);
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    EXPECT_EQ(m_document->GetStoredPile(0)->GetPrecision(), 8);
    EXPECT_EQ(m_document->GetPile()->GetPrecision(), 3);
    EXPECT_EQ(m_document->GetPile()->GetIndexMemoire(), -1);
    m_page->OnUpdate(kHintOuverture, nullptr);
    EXPECT_EQ(m_page->GetIndexMemoire(), -1);
    EXPECT_EQ(m_page->m_champ->text(), QStringLiteral("3"));

    // Back on the active study, reopening shows it.
    m_page->OnCommand(ID_MEMOIRE_ACTIVE);
    m_page->OnUpdate(kHintAvantSauvegarde, nullptr);
    m_page->OnUpdate(kHintOuverture, nullptr);
    EXPECT_EQ(m_page->GetIndexMemoire(), -1);
    EXPECT_EQ(m_page->m_champ->text(), QStringLiteral("3"));

    // A mode change brings the page up to date with its own model.
    m_page->m_etude.SetNom("Pile Daniell");
    m_page->OnUpdate(kHintModeUtilisateur, nullptr);
    EXPECT_EQ(static_cast<QLabel*>(m_page->Controle(CFormEtude::kNom))->text(),
              QStringLiteral("Pile Daniell"));
}

TEST_F(FormEtudeTest, HelpMapSetUpCollectionAndRefusal) {
    struct Cas {
        int id;
        int contexte;
    };
    for (const Cas& c :
         {Cas{CFormEtude::kCaracteristiques, 100}, Cas{CFormEtude::kCollection, 101},
          Cas{CFormEtude::kTracer, 110}, Cas{CFormEtude::kMemorisation, 123},
          Cas{CFormEssai::kChamp, CFormEssai::kContexteChamp}, Cas{CFormEtude::kNom, 12000}, Cas{0, 12000}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_page->ContexteDe(c.id), c.contexte);
    }

    // The set-up replaces the model and brings the controls up to date, after the save copy.
    static_cast<QPushButton*>(m_page->Controle(CFormEtude::kCaracteristiques))->click();
    EXPECT_EQ(m_page->m_editions, 1);
    EXPECT_TRUE(m_document->HasRecoveryFile());
    EXPECT_EQ(static_cast<QLabel*>(m_page->Controle(CFormEtude::kNom))->text(), QStringLiteral("Modifiée"));

    // "Collection..." follows the kinds that have a collection.
    EXPECT_EQ(m_page->Controle(CFormEtude::kCollection)->isEnabled(), CollectionDisponible(kTypePile));

    EXPECT_FALSE(CFormEtude::RefuserSi(false, "raison"));
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_TRUE(CFormEtude::RefuserSi(true, "Les constantes sont cachées."));
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(m_messages.Texts()[0], "Accés non autorisé ! \n\nLes constantes sont cachées.");
}
