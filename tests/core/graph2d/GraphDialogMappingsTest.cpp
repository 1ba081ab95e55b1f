#include "../document/DocumentTestSupport.h"

#include "core/drawing/DrawText.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/graph2d/PresentationEchelles.h"
#include "core/graph2d/PresentationGraphe.h"
#include "core/graphpage/ProprietesConstruction.h"
#include "core/graph2d/StatistiquesGraphe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

CDataGraphe grapheTitre() {
    CDataGraphe g(0);
    g.SetTitreAxeX(0, "V (mL)");
    g.SetTitreAxeY(0, "pH");
    g.SetTitreAxeYY(0, "pM");
    g.GetInfoGraphe().m_espacement = {1.0, 2.0, 3.0};
    g.GetInfoGraphe().m_format = {"0.0", "Automatique", "0.00"};
    g.GetInfoGraphe().m_formatImpose = {1, 0, 1};
    return g;
}

TEST(PresentationGraphe, LoadReadsTheControlsForm) {
    CDataGraphe g = grapheTitre();
    g.GetInfoGraphe().m_grille = -1;
    g.GetInfoGraphe().m_titreAffiche = 2; // only 1 ticks "Affiché"
    g.GetInfoGraphe().m_legendesAffichees = 3;
    g.GetInfoGraphe().m_modeYY = 0;
    const CPresentationGraphe p = ChargePresentation(g);
    EXPECT_EQ(p.indexGrille, 0);
    EXPECT_EQ(p.titreAffiche, 0);
    EXPECT_EQ(p.legendes, 1);
    EXPECT_EQ(p.formats[0], "0.0");
    EXPECT_EQ(p.formats[1], "Automatique"); // not imposed
    EXPECT_EQ(p.titresAxes[1], "pH");
    EXPECT_FALSE(p.yyAffiche);
}

TEST(PresentationGraphe, WriteBack) {
    struct Case {
        const char* name;
        int modeYY;
        bool yyWritten;
    };
    for (const Case& c : {Case{"no secondary ordinate", 0, false}, Case{"secondary ordinate", 2, true}}) {
        SCOPED_TRACE(c.name);
        CDataGraphe g = grapheTitre();
        g.GetInfoGraphe().m_modeYY = c.modeYY;
        CDispatchGraphe liste;
        liste.m_modifie = 0;
        const CPresentationGraphe chargee = ChargePresentation(g);
        CPresentationGraphe p = chargee;
        p.titresAxes[1] = "pH de la solution"; // changed
        p.formats[0] = "Auto";                 // anything with "Auto"
        p.formats[1] = "0.00";
        p.formats[2] = "Scient";
        p.espacements = {0.5, 0.25, 7.0};
        p.indexGrille = 3;
        p.polices[0] = {"DejaVu Sans", 13, RGB(1, 2, 3)};
        AppliquePresentation(g, liste, chargee, p);
        const CInfoGraphe& info = g.GetInfoGraphe();
        EXPECT_EQ(info.m_format[0], "Automatique");
        EXPECT_EQ(info.m_formatImpose[0], 0);
        EXPECT_EQ(info.m_format[1], "0.00");
        EXPECT_EQ(info.m_formatImpose[1], 1);
        EXPECT_EQ(info.m_espacement[0], 0.5);
        EXPECT_EQ(info.m_espacement[2], c.yyWritten ? 7.0 : 3.0);
        EXPECT_EQ(info.m_format[2], c.yyWritten ? "Scient" : "0.00");
        EXPECT_EQ(info.m_grille, 2);
        EXPECT_EQ(info.m_policeTitre.m_nom, "DejaVu Sans");
        EXPECT_EQ(info.m_policeTitre.m_taille, 13);
        EXPECT_EQ(g.GetAxeY().m_prioriteTitre, CDataAxe::kPrioriteUtilisateur);
        EXPECT_EQ(g.GetAxeY().GetTitre(), "pH de la solution");
        EXPECT_EQ(g.GetAxeX().m_prioriteTitre, CDataAxe::kPrioriteEtude); // unchanged title keeps its priority
        EXPECT_EQ(g.m_marqueurTrace, 2);
        EXPECT_EQ(g.m_stylesUtilisateur, 1);
        EXPECT_EQ(liste.m_modifie, 1);
    }
}

// A dialog loaded from what a student is shown (a title and captions without the hidden values) writes a
// title or a caption back only when the user typed another: the graph keeps what it stores.
TEST(PresentationGraphe, AShownTextLeftAsItWasKeepsTheStoredOne) {
    const std::string stocke = "Diagramme potentiel-pH : Fer (C = 0.0437 mol/L)";
    struct Case {
        const char* name;
        const char* tape; // null: left as shown
        std::string attendu;
    };
    for (const Case& c : {Case{"left as shown", nullptr, stocke}, Case{"typed", "Le fer", "Le fer"}}) {
        SCOPED_TRACE(c.name);
        CDataGraphe g = grapheTitre();
        g.SetTitre(stocke);
        CDataGraphe montre = g;
        montre.SetTitre("Diagramme potentiel-pH : Fer");
        CDispatchGraphe liste;
        const CPresentationGraphe chargee = ChargePresentation(montre);
        CPresentationGraphe p = chargee;
        if (c.tape) p.titre = c.tape;
        p.couleurFond = RGB(10, 20, 30);
        AppliquePresentation(g, liste, chargee, p);
        EXPECT_EQ(g.GetTitre(), c.attendu);
        EXPECT_EQ(g.GetInfoGraphe().m_couleurFond, RGB(10, 20, 30));

        CLegende legende;
        legende.SetNom("k1 = 0.372");
        CLegende lue = legende;
        lue.SetNom("k1 = Cachée (courbe 1)");
        CLegende editee = lue;
        editee.m_couleurTrait = RGB(200, 0, 0);
        if (c.tape) editee.SetNom(c.tape);
        ReporteLegende(legende, lue, editee);
        EXPECT_EQ(legende.GetNom(), c.tape ? c.tape : "k1 = 0.372");
        EXPECT_EQ(legende.m_couleurTrait, RGB(200, 0, 0));
    }
}

// The presentation a student changes on a copy of the graph leaves the graph's curves as drawn, with no study
// waiting to draw them again (drawn for him, they would take what he is shown); otherwise the studies redraw.
TEST(PresentationGraphe, CurvesKeptForAStudentsCopy) {
    for (const bool gardees : {false, true}) {
        SCOPED_TRACE(gardees ? "kept" : "redrawn");
        CDataGraphe g = grapheTitre();
        g.AddSimulation(4);
        g.PrepareRedraw(false, false, 4); // drawn
        auto courbe = std::make_unique<CDataCourbe>(0);
        courbe->m_proprietaire = 4;
        courbe->AddPoint(0, 1.0, 2.0);
        g.m_courbes.Add(std::move(courbe));
        CDispatchGraphe liste;
        const CPresentationGraphe chargee = ChargePresentation(g);
        AppliquePresentation(g, liste, chargee, chargee, gardees);
        EXPECT_EQ(g.m_courbes[0].m_segments[0].GetCount(), gardees ? 1 : 0);
        EXPECT_EQ(g.IsSimulationPending(4), !gardees);
        EXPECT_EQ(liste.m_modifie, 1);
    }
}

TEST(PresentationEchelles, LoadAndApply) {
    CDataGraphe g(1);
    g.GetAxeY().m_echelle.m_mode = CEchelle::kImposee;
    g.GetAxeY().m_echelle.m_minimum = 2;
    g.GetAxeY().m_echelle.m_maximum = 12;
    g.GetAxeYY().m_echelle.m_maximum = 99;
    CEchellesGraphe e = ChargeEchelles(g, {1, 2, 0});
    EXPECT_EQ(e.nbAxes, 2);
    EXPECT_EQ(e.modes[1], CEchelle::kImposee);
    EXPECT_EQ(e.decimales[1], 2);
    g.GetInfoGraphe().m_modeYY = 2;
    EXPECT_EQ(ChargeEchelles(g, {0, 0, 0}).nbAxes, 3);

    // A minimum above its maximum is kept as typed.
    e.modes[0] = CEchelle::kImposee;
    e.minimums[0] = 5;
    e.maximums[0] = 1;
    AppliqueEchelles(g, e);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_mode, CEchelle::kImposee);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, 5);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_maximum, 1);
    EXPECT_EQ(g.GetAxeYY().m_echelle.m_maximum, 99);
    EXPECT_EQ(g.m_marqueurTrace, 4);
}

TEST(PresentationEchelles, PageArrangements) {
    struct Case {
        int across, down, arrangement;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{1, 2, 2}, Case{2, 2, 3}, Case{3, 1, 4}, Case{1, 3, 4},
                          Case{4, 1, 4}, Case{3, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        EXPECT_EQ(DispositionDepuisNombres(c.across, c.down), c.arrangement);
        int across = 0, down = 0;
        NombresDepuisDisposition(c.arrangement, c.across, c.down, across, down);
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(down, c.down);
    }
}

TEST(StatistiquesGraphe, ThreeTables) {
    CConstruction c;
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    c.AddRappel(3.5, 7.25);
    c.AddMoment(0.4, 80, 0.1, 0.9);
    // No binary study: stored ends, amounts 0.
    auto t = CalculeStatistiques(c, {});
    ASSERT_EQ(t[kTableDroites].valeurs.GetNbLignes(), 1);
    EXPECT_EQ(t[kTableDroites].titres[1], "ordonnée à l'origine");
    EXPECT_EQ(t[kTableDroites].valeurs.GetElement(0, 0), 2.0);
    EXPECT_EQ(t[kTableRappels].valeurs.GetElement(0, 1), 7.25);
    ASSERT_EQ(t[kTableMoments].valeurs.GetNbColonnes(), 6);
    const double sans[6] = {80, 0.1, 0.4, 0.9, 0, 0};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(t[kTableMoments].valeurs.GetElement(0, j), sans[j]) << j;

    // Lever rule by hand: x = 0.4 between 0.2 and 0.8 gives n1 = 100 (0.8 - 0.4) / 0.6 = 66.67.
    RegleDesMoments regle = [](double x, double, double total, CPhasesBinaire& p) {
        p.x1 = 0.2;
        p.x2 = 0.8;
        p.n1 = total * (p.x2 - x) / (p.x2 - p.x1);
        p.n2 = total - p.n1;
        return true;
    };
    t = CalculeStatistiques(c, regle);
    EXPECT_NEAR(t[kTableMoments].valeurs.GetElement(0, 4), 66.6667, 1e-3);
    EXPECT_NEAR(t[kTableMoments].valeurs.GetElement(0, 5), 33.3333, 1e-3);
    EXPECT_EQ(t[kTableMoments].valeurs.GetElement(0, 1), 0.2);
    RegleDesMoments echec = [](double, double, double, CPhasesBinaire& p) {
        p.x1 = 0.3;
        p.n1 = 12;
        return false;
    };
    t = CalculeStatistiques(c, echec);
    EXPECT_EQ(t[kTableMoments].valeurs.GetElement(0, 1), 0.3);
    EXPECT_EQ(t[kTableMoments].valeurs.GetElement(0, 4), 0.0);
    EXPECT_EQ(TexteCelluleStatistique(1e100), "1E+100");
}

class ProprietesConstructionTest : public ::testing::Test {
protected:
    int Boites(int linkId) const {
        int n = 0;
        for (const auto& o : doc.GetObjects())
            if (o->m_linkId == linkId && linkId >= 0) ++n;
        return n;
    }
    const CDrawText* Boite(int linkId) const {
        for (const auto& o : doc.GetObjects())
            if (o->m_linkId == linkId) return dynamic_cast<const CDrawText*>(o.get());
        return nullptr;
    }
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    CConstruction c;
};

TEST_F(ProprietesConstructionTest, LineTextBoxFollowsDisplayThree) {
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    CProprietesTrace p = ChargeProprietesDroite(c, 0);
    p.affichage = kAffichageEquationBoite;
    p.couleur = RGB(255, 0, 0);
    AppliqueProprietesDroite(doc, c, 0, p, 3, {10, 20}, {200, 100}, nullptr);
    const int id = c.GetTexteIdDroite(0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Boites(id), 1);
    const CDrawText* boite = Boite(id);
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->m_texte, c.GetEquationDroite(0));
    EXPECT_EQ(boite->m_borderKind, CDrawText::borderNone);
    EXPECT_EQ(boite->m_fillColour, 0xFFCDCDCDu);
    EXPECT_EQ(boite->m_ownerGraphId, 3);
    EXPECT_TRUE(doc.IsModified());

    // Display 3 again: still one box.
    AppliqueProprietesDroite(doc, c, 0, p, 3, {10, 20}, {200, 100}, nullptr);
    EXPECT_EQ(c.GetTexteIdDroite(0), id);
    EXPECT_EQ(doc.GetObjects().size(), 1u);
    p.affichage = kAffichageIndice;
    AppliqueProprietesDroite(doc, c, 0, p, 3, {10, 20}, {200, 100}, nullptr);
    EXPECT_TRUE(doc.GetObjects().empty());
    EXPECT_EQ(ChargeProprietesDroite(c, 0).couleur, RGB(255, 0, 0));
}

TEST_F(ProprietesConstructionTest, AbaqueBoxReplacedBetweenThreeAndFive) {
    c.AddAbaque(1000.0, -200.0);
    CProprietesTrace p = ChargeProprietesAbaque(c, 0);
    p.affichage = kAffichageEquationBoite;
    AppliqueProprietesAbaque(doc, c, 0, p, 0, {50, 50}, nullptr);
    const int id3 = c.GetTexteIdAbaque(0);
    ASSERT_EQ(Boites(id3), 1);
    p.affichage = kAffichagePO2Boite;
    AppliqueProprietesAbaque(doc, c, 0, p, 0, {50, 50}, nullptr);
    const int id5 = c.GetTexteIdAbaque(0);
    EXPECT_NE(id5, id3);
    ASSERT_EQ(doc.GetObjects().size(), 1u);
    EXPECT_EQ(Boite(id5)->m_texte.rfind("p(O2)", 0), 0u);
    p.affichage = kAffichageRien;
    AppliqueProprietesAbaque(doc, c, 0, p, 0, {50, 50}, nullptr);
    EXPECT_TRUE(doc.GetObjects().empty());
}

TEST(ProprietesConstruction, MomentOutsideTwoPhaseDomains) {
    CConstruction c;
    c.AddMoment(0.4, 80, 0.1, 0.9);
    for (const RegleDesMoments& regle :
         {RegleDesMoments{}, RegleDesMoments([](double, double, double, CPhasesBinaire& p) {
              p.phase1 = "phase 1";
              p.x1 = 0.5;
              return false;
          })}) {
        const CPhasesBinaire p = PhasesMoment(c, 0, regle);
        EXPECT_EQ(p.x1, 0.0);
        EXPECT_EQ(p.x2, 1.0);
        EXPECT_EQ(p.n1, 0.0);
        EXPECT_EQ(p.phase1, "?");
        EXPECT_EQ(p.phase2, "?");
    }
}

// A study dialog that records what it was given and answers as told.
struct DialogueEspion {
    std::optional<DialogueAxe> ouvert;
    CDonneesAxes recu;
    bool valider = true;
    int grandeur = 7;
    // The abscissa's quantity when it differs from the ordinate's (-1: the same).
    int abscisse = -1;
    CDialoguesAxes Registre() {
        CDialoguesAxes r;
        for (int i = 0; i < kNbDialoguesAxe; ++i) {
            const auto d = static_cast<DialogueAxe>(i);
            r.Register(d, [this, d](CDonneesAxes& donnees) {
                ouvert = d;
                recu = donnees;
                donnees.abscisse.m_grandeur = abscisse >= 0 ? abscisse : grandeur;
                donnees.ordonnee.m_grandeur = grandeur;
                donnees.ordonneeSecondaire.m_transformation = 1100;
                donnees.modeYY = 2;
                return valider;
            });
        }
        return r;
    }
};

TEST(AxesEtude, DispatchTables) {
    struct Case {
        int type, mode;
        std::optional<DialogueAxe> y, yy;
    };
    const Case cases[] = {
        {10, 0, DialogueAxe::DosageAutomatiqueAxeY, DialogueAxe::DosageAutomatiqueAxeYY},
        {10, 1, DialogueAxe::DosageAcideAxeY, DialogueAxe::DosageAcideAxeYY},
        {10, 2, DialogueAxe::DosageRedoxAxeY, DialogueAxe::DosageRedoxAxeYY},
        {10, 3, std::nullopt, std::nullopt},
        {20, 4, DialogueAxe::CinetiqueAxeY, DialogueAxe::CinetiqueAxeYY},
        {21, 0, DialogueAxe::MecanismeAxeY, DialogueAxe::MecanismeAxeYY},
        {30, 9, DialogueAxe::EquilibreAxeY, DialogueAxe::EquilibreAxeYY},
        {40, 0, std::nullopt, std::nullopt},
        {50, 0, std::nullopt, std::nullopt},
        {34, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.mode);
        EXPECT_EQ(ChoixDialogueAxeY(c.type, c.mode), c.y);
        EXPECT_EQ(ChoixDialogueAxeYY(c.type, c.mode), c.yy);
    }
    EXPECT_STREQ(NomDialogueAxe(DialogueAxe::DosageRedoxAxeYY), "CDLOGGrapheDosageRedoxAxeYY");
}

TEST(AxesEtude, MainAxisValidatedCancelledAndMechanismRule) {
    DialogueEspion espion;
    const CDialoguesAxes dialogues = espion.Registre();
    CDataGraphe g(0);
    g.SetTypeSimulation(10);
    g.SetModeEtude(1);
    g.m_listesLabels = {{{"a"}, {"b"}, {"c"}, {"d"}}};
    g.GetAxeY().m_grandeur = 2;
    g.GetAxeY().m_prioriteTitre = 2;
    g.GetAxeX().m_grandeur = 7; // unchanged by the dialog
    g.GetAxeX().m_prioriteTitre = 2;
    g.GetInfoGraphe().m_espacementModifie = {1, 1, 1};
    g.m_stylesUtilisateur = 1;
    CDispatchGraphe liste;
    liste.m_modifie = 0;
    NomsIndicateurs indicateurs = [](int kind) { return std::vector<std::string>{kind == 1 ? "BBT" : "ferroïne"}; };

    espion.valider = false;
    const CDataGraphe avant = g;
    EXPECT_EQ(EditeAxeY(g, liste, dialogues, indicateurs), ResultatAxe::Annule);
    EXPECT_EQ(g.GetAxeY().m_grandeur, 2);
    EXPECT_EQ(liste.m_modifie, 0);
    EXPECT_EQ(espion.recu.listes[0], std::vector<std::string>{"a"});
    EXPECT_TRUE(espion.recu.listes[1].empty());
    EXPECT_EQ(espion.recu.listes[3], std::vector<std::string>{"d"});
    EXPECT_EQ(espion.recu.indicateurs, std::vector<std::string>{"BBT"});

    espion.valider = true;
    EXPECT_EQ(EditeAxeY(g, liste, dialogues, indicateurs), ResultatAxe::Valide);
    EXPECT_EQ(g.GetAxeY().m_grandeur, 7);
    EXPECT_EQ(g.GetAxeY().m_prioriteTitre, CDataAxe::kPrioriteEtude);
    EXPECT_EQ(g.GetAxeX().m_prioriteTitre, 2);
    EXPECT_EQ(g.m_marqueurTrace, 5);
    EXPECT_EQ(g.m_stylesUtilisateur, 0);
    EXPECT_EQ(g.GetInfoGraphe().m_espacementModifie[0], 0);
    EXPECT_EQ(g.GetInfoGraphe().m_espacementModifie[1], 0);
    EXPECT_EQ(g.GetInfoGraphe().m_espacementModifie[2], 1);
    EXPECT_EQ(liste.m_modifie, 1);

    // Mechanism: a concentration abscissa hides the secondary ordinate; a concentration ordinate over time
    // (every mechanism ordinate) keeps it.
    CDataGraphe m(1);
    m.SetTypeSimulation(21);
    m.GetInfoGraphe().m_modeYY = 2;
    espion.grandeur = 5;
    espion.abscisse = 27;
    EXPECT_EQ(EditeAxeY(m, liste, dialogues, indicateurs), ResultatAxe::Valide);
    EXPECT_EQ(m.GetInfoGraphe().m_modeYY, 2);
    espion.abscisse = 5;
    EXPECT_EQ(EditeAxeY(m, liste, dialogues, indicateurs), ResultatAxe::Valide);
    EXPECT_EQ(m.GetInfoGraphe().m_modeYY, 0);
    espion.abscisse = -1;

    CDataGraphe spectre(2);
    spectre.SetTypeSimulation(40);
    espion.ouvert.reset();
    EXPECT_EQ(EditeAxeY(spectre, liste, dialogues, indicateurs), ResultatAxe::AucunDialogue);
    EXPECT_EQ(EditeAxeYY(spectre, liste, dialogues), ResultatAxe::AucunDialogue);
    EXPECT_FALSE(espion.ouvert.has_value());
}

TEST(AxesEtude, SecondaryAxis) {
    DialogueEspion espion;
    const CDialoguesAxes dialogues = espion.Registre();
    CDataGraphe g(0);
    g.SetTypeSimulation(30);
    g.GetAxeYY().m_transformation = 1000;
    g.GetAxeYY().m_prioriteTitre = 2;
    g.GetInfoGraphe().m_espacementModifie = {1, 1, 1};
    CDispatchGraphe liste;
    EXPECT_EQ(EditeAxeYY(g, liste, dialogues), ResultatAxe::Valide);
    EXPECT_EQ(espion.ouvert, DialogueAxe::EquilibreAxeYY);
    EXPECT_EQ(g.GetAxeYY().m_transformation, 1100);
    EXPECT_EQ(g.GetAxeYY().m_prioriteTitre, CDataAxe::kPrioriteEtude);
    EXPECT_EQ(g.GetInfoGraphe().m_modeYY, 2);
    EXPECT_EQ(g.GetInfoGraphe().m_espacementModifie[1], 1);
    EXPECT_EQ(g.GetInfoGraphe().m_espacementModifie[2], 0);
    EXPECT_EQ(g.m_marqueurTrace, 5);
    // A study that registered nothing: the dialog is taken as cancelled.
    EXPECT_EQ(EditeAxeYY(g, liste, CDialoguesAxes{}), ResultatAxe::Annule);
}

} // namespace

// A vertical line has no slope: its cell says so in words, where "1E+100" would read as a slope. Its intercept
// cell and the other tables keep their numbers.
TEST(StatistiquesGraphe, NumbersNeverCutVerticalLineSlope) {
    CConstruction c;
    c.AddDroite(2, 0, 2, 5);
    c.AddCoefficientsDroite(0, 1e100, 2.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    const auto t = CalculeStatistiques(c, {});
    ASSERT_EQ(t[kTableDroites].valeurs.GetNbLignes(), 2);
    struct Cas {
        int table, colonne;
        double valeur;
        std::string texte;
    };
    const Cas cas[] = {
        {kTableDroites, 0, t[kTableDroites].valeurs.GetElement(0, 0), "verticale"},
        {kTableDroites, 0, -1e100, "verticale"},
        {kTableDroites, 0, 1e120, "verticale"},
        {kTableDroites, 1, t[kTableDroites].valeurs.GetElement(0, 1), TexteCelluleStatistique(2.0)},
        {kTableDroites, 0, t[kTableDroites].valeurs.GetElement(1, 0), TexteCelluleStatistique(2.0)},
        {kTableDroites, 0, 9.99e99, TexteCelluleStatistique(9.99e99)},
        {kTableRappels, 0, 1e100, TexteCelluleStatistique(1e100)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texte);
        EXPECT_EQ(TexteCelluleStatistique(k.table, k.colonne, k.valeur), k.texte);
    }
}

// A vertical line (what a single click of the line tool draws) has an equation x = a and no intercept: its row of
// the results table says so, the table sent to the spreadsheet carries the same words and no number under the
// intercept's heading, and the equation text placed on the graph names the abscissa. An oblique line keeps its
// numbers everywhere.
TEST(StatistiquesGraphe, VerticalLineEquation) {
    CConstruction c;
    c.AddDroite(15.7725, 1, 15.7725, 9);
    c.AddCoefficientsDroite(0, kPenteDroiteVerticale, 15.7725);
    c.AddCoefficientsDroite(1, kPenteDroiteVerticale, 15.7725);
    c.SetAffichageDroite(0, 1, -1, "V (mL)", "pH");
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    c.SetAffichageDroite(1, 1, -1, "V (mL)", "pH");
    c.AddRappel(15.7725, 1e100);
    const auto t = CalculeStatistiques(c, {});
    struct Cas {
        int table, ligne, colonne;
        std::string texte;
    };
    const Cas cas[] = {
        {kTableDroites, 0, 0, "verticale : x = " + TexteCelluleStatistique(15.7725)},
        {kTableDroites, 0, 1, ""},
        {kTableDroites, 1, 0, TexteCelluleStatistique(2.0)},
        {kTableDroites, 1, 1, TexteCelluleStatistique(1.0)},
        {kTableRappels, 0, 0, TexteCelluleStatistique(15.7725)},
        {kTableRappels, 0, 1, TexteCelluleStatistique(1e100)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texte);
        EXPECT_EQ(TexteCelluleStatistique(t[static_cast<std::size_t>(k.table)], k.table, k.ligne, k.colonne), k.texte);
    }
    EXPECT_EQ(TexteCelluleStatistique(15.7725), "15.7725");

    std::vector<std::vector<std::string>> textes;
    const CTableStatistiques envoyee = TableStatistiquesPourTableur(t[kTableDroites], kTableDroites, textes);
    EXPECT_EQ(envoyee.titres, t[kTableDroites].titres);
    EXPECT_EQ(textes, (std::vector<std::vector<std::string>>{{"verticale : x = 15.7725", ""}, {"", ""}}));
    EXPECT_TRUE(std::isnan(envoyee.valeurs.GetElement(0, 1)));
    EXPECT_EQ(envoyee.valeurs.GetElement(1, 0), 2.0);
    EXPECT_EQ(envoyee.valeurs.GetElement(1, 1), 1.0);
    TableStatistiquesPourTableur(t[kTableRappels], kTableRappels, textes);
    EXPECT_EQ(textes, (std::vector<std::vector<std::string>>{{"", ""}}));

    EXPECT_EQ(c.GetEquationDroite(0), "V (mL) = 15.77");
    EXPECT_EQ(c.GetEquationDroite(1), "pH = 2.00 * V (mL) + 1.00");
}
