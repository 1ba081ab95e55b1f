#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/ellingham/EditionEllingham.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace EditionEllingham;

namespace {

CDataThermo Rec(const std::string& f, double h, double s, double tfus = kTemperatureJamais) {
    CDataThermo d;
    d.m_id = 1;
    d.m_formule = f;
    d.m_etats = 2;
    d.m_deltaFH0[0] = h;
    d.m_s0[0] = s;
    d.m_tfus = tfus;
    return d;
}

// M, MO, MO2 on [300, 3000]; MO dismutes below 2000 K. With fusion, M and MO2 get a melting point (1200 K)
// and MO one of 0 K, only for what the species grid shows.
CEllingham Element(bool fusion = false) {
    CEllingham e;
    e.m_nom = "Métal";
    e.m_symbole = "M";
    const char* formules[] = {"M", "MO", "MO2"};
    const double h[] = {0, -500000, -1100000};
    const double s[] = {30, 60, 40};
    for (int i = 0; i < 3; ++i) {
        const double tfus = !fusion ? kTemperatureJamais : i == 1 ? 0.0 : 1200.0;
        auto x = std::make_unique<CEspeceEllingham>(Rec(formules[i], h[i], s[i], tfus), 0);
        if (fusion) x->m_lfus = i == 0 ? 0.0 : 8000.0;
        x->m_nbAtomesElement = 1;
        x->m_nbAtomesX = i;
        e.Add(std::move(x));
    }
    e.SetIntervalle(300, 3000);
    return e;
}

TEST(EditionEllingham, ModesOfferTheirCommandsAndCaptions) {
    struct Cas {
        int mode, kind;
        bool selection;
        int index;
        bool valider, ajouterUn, supprimer, neplus, ajouterLe, ajouterLeActif, annulerAjout, modifier;
        const char* legende;
    };
    const Cas cas[] = {
        {0, 0, true, 3, true, true, false, false, false, false, false, false, ""},
        {1, 0, true, 3, true, false, true, true, false, false, false, false, "Consultation d'un système métal/oxyde"},
        {1, 1, false, 3, true, false, false, true, false, false, false, false,
         "Consultation d'un système métal/chlorure"},
        {2, 0, true, 3, false, false, true, false, false, false, false, true, "Modification d'un système métal/oxyde"},
        {5, 1, false, 0, false, false, false, false, true, false, true, false, "Nouveau système métal/chlorure"},
        {5, 0, false, 2, false, false, false, false, true, true, true, false, "Nouveau système métal/oxyde"},
        // An unknown mode changes only what is shown: the list state, the caption kept.
        {7, 0, true, 2, true, true, false, false, false, false, false, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
        const EtatMode e = GetEtatMode(c.mode, c.kind, c.selection, c.index);
        EXPECT_EQ(e.validerEtGrille, c.valider);
        EXPECT_EQ(e.ajouterUn, c.ajouterUn);
        EXPECT_EQ(e.supprimer, c.supprimer);
        EXPECT_EQ(e.neplusConsulter, c.neplus);
        EXPECT_EQ(e.ajouterLe, c.ajouterLe);
        EXPECT_EQ(e.ajouterLeActif, c.ajouterLeActif);
        EXPECT_EQ(e.annulerAjout, c.annulerAjout);
        EXPECT_EQ(e.modifier, c.modifier);
        EXPECT_EQ(e.annulerModification, c.modifier);
        EXPECT_EQ(e.legendeSysteme, c.legende);
    }
    EXPECT_FALSE(IsModeConnu(7));

    const Legendes chlore = GetLegendes(1);
    EXPECT_EQ(chlore.systeme, "Système métal/chlorure :");
    EXPECT_EQ(chlore.systemesEtudies, "Système(s) métal/chlorure étudié(s)");
    EXPECT_EQ(chlore.neplusConsulter, "Ne plus consulter le système métal/chlorure");
    EXPECT_EQ(GetLegendes(0).ajouterUn, "Ajouter un système métal/oxyde");
    EXPECT_EQ(GetTitreDiagramme(0), "Diagramme d'Ellingham des oxydes");
    EXPECT_EQ(GetTitreDiagramme(1), "Diagramme d'Ellingham des chlorures");
    EXPECT_EQ(GetTitreDiagramme(2), "Diagramme d'Ellingham");
}

TEST(EditionEllingham, SpeciesRowsCouplesAndSegments) {
    CEllinghamListe diagramme;
    diagramme.m_sO2 = 205.0;
    const auto lignes = GetLignesEspeces(Element(true), 0, diagramme);
    ASSERT_EQ(lignes.size(), 4u);
    // No melting heat: the temperature alone; a melting point of 0 K: neither.
    EXPECT_EQ(lignes[0], (std::array<std::string, 7>{"M", "0.0", "30.0", "1200", "---", "---", "---"}));
    EXPECT_EQ(lignes[1][3], "---");
    EXPECT_EQ(lignes[1][4], "---");
    EXPECT_EQ(lignes[2][4], "8.0");
    EXPECT_EQ(lignes[3], (std::array<std::string, 7>{"O2", "0.0", "205.0", "---", "---", "---", "---"}));
    EXPECT_EQ(GetLignesEspeces(Element(true), 1, diagramme).back()[0], "Cl2");

    const CEllingham e = Element();

    EXPECT_EQ(GetTitresCouples(e), (std::vector<std::string>{"MO/M", "MO2/MO"}));
    // After the dismutation cut the couple M/MO starts at 2000 K: its row shows its own bound; before
    // dismutation it covers the whole range.
    const Couple apres = GetCouple(e, 1, false);
    ASSERT_FALSE(apres.segments.empty());
    EXPECT_EQ(apres.equation, "2 M + O2 == 2 MO");
    EXPECT_EQ(apres.segments[0].tmin, "2000");
    const Couple avant = GetCouple(e, 1, true);
    ASSERT_EQ(avant.segments.size(), 1u);
    EXPECT_EQ(avant.segments[0].tmin, "300");
    EXPECT_EQ(avant.segments[0].tmax, "3000");
    // DrG° = a + b 10^-3 T with b the opposite of the segment's entropy term.
    EXPECT_EQ(avant.segments[0].a, "-1000.0");
    EXPECT_EQ(avant.segments[0].b, "145.0");
    EXPECT_EQ(GetCouple(e, 0, false).nbSegments, 0);
    EXPECT_EQ(GetCouple(e, 3, false).nbSegments, 0);

    // A couple of six segments shows its first four rows.
    CEllingham long_ = Element();
    auto& l = *long_.GetAt(0)->m_droiteHaut;
    l.RemoveAll();
    for (int i = 0; i < 6; ++i)
        l.Add(300 + 100 * i, 400 + 100 * i, -1e6 + i, 100 + i);
    const Couple six = GetCouple(long_, 1, false);
    EXPECT_EQ(six.nbSegments, 6);
    ASSERT_EQ(six.segments.size(), 4u);
    EXPECT_EQ(six.segments[3].tmin, "600");
}

TEST(EditionEllingham, CellEditsChangeTheSystemOrTheEntropyOfTheReactant) {
    CDiagrammeEllingham d;
    d.GetElements().m_tmin = 300;
    d.GetElements().m_tmax = 3000;
    d.GetElements().Add(std::make_unique<CEllingham>(Element()));
    CEllingham edite = Element();

    // DfH° of MO2 in kJ/mol: the system is rebuilt, the diagram's element untouched.
    EXPECT_EQ(AppliquerEdition(edite, d, 2, 1, -1300, 300, 3000), EffetEdition::espece);
    EXPECT_DOUBLE_EQ(edite.GetAt(2)->GetDeltaFH(0, 298.0), -1300000);
    EXPECT_DOUBLE_EQ(d.GetElements().GetAt(0)->GetAt(2)->GetDeltaFH(0, 298.0), -1100000);
    EXPECT_EQ(AppliquerEdition(edite, d, 1, 4, 12, 300, 3000), EffetEdition::espece);
    EXPECT_DOUBLE_EQ(edite.GetAt(1)->m_lfus, 12000);
    EXPECT_EQ(AppliquerEdition(edite, d, 1, 0, 12, 300, 3000), EffetEdition::aucun);

    // The O2 row: DfH° stays 0.0; S° goes to the diagram, to its elements and to the edited system, and the
    // lines follow: DrS° of 2 M + O2 = 2 MO (b of DrG° = a - b T) falls by the rise of S°(O2).
    EXPECT_EQ(AppliquerEdition(edite, d, 3, 1, 12, 300, 3000), EffetEdition::reactifRemis);
    const double bAvant = edite.GetAt(0)->m_droiteHautAvant->GetAt(0)->m_b;
    EXPECT_EQ(AppliquerEdition(edite, d, 3, 2, 215, 300, 3000), EffetEdition::reactif);
    EXPECT_EQ(d.GetElements().m_sO2, 215);
    EXPECT_EQ(d.GetElements().GetAt(0)->m_sO2, 215);
    EXPECT_EQ(edite.m_sO2, 215);
    EXPECT_NEAR(edite.GetAt(0)->m_droiteHautAvant->GetAt(0)->m_b - bAvant, -10, 1e-9);
    EXPECT_EQ(AppliquerEdition(edite, d, 3, 3, 1, 300, 3000), EffetEdition::aucun);
    EXPECT_EQ(AppliquerEdition(edite, d, 9, 1, 1, 300, 3000), EffetEdition::aucun);

    EXPECT_TRUE(TemperaturesValides(300, 2000));
    for (auto [a, b] : std::initializer_list<std::pair<double, double>>{{0.0, 2000.0}, {-5.0, 10.0}, {2000.0, 300.0},
                                                                        {500.0, 500.0}})
        EXPECT_FALSE(TemperaturesValides(a, b)) << a << " " << b;
}

class EditionEllinghamBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
    }
    void TearDown() override { SetMainDatabase(nullptr); }
    CDaoDatabase m_db;
};

TEST_F(EditionEllinghamBase, CarbonDismutesAtTheCrossingOfItsTwoCouples) {
    // Reference from the shipped 298 K data, S°(O2) = 205.0: 2 C + O2 = 2 CO meets 2 CO + O2 = 2 CO2 where
    // 2 H(CO) - T (2 S(CO) - 2 S(C) - S(O2)) = 2 H(CO2) - 2 H(CO) - T (2 S(CO2) - 2 S(CO) - S(O2)).
    auto h = [](const char* f) { return LoadDataThermoByFormule(f)->GetDeltaFH(0, 298.0); };
    auto s = [](const char* f) { return LoadDataThermoByFormule(f)->GetS(298.0); };
    const double t = (2 * h("CO2") - 4 * h("CO")) / (2 * s("CO2") - 4 * s("CO") + 2 * s("C"));
    EXPECT_NEAR(t, 980.9, 0.5);

    CDiagrammeEllingham d;
    ASSERT_TRUE(d.SetContenuCollection("O2", "C#Fe"));
    d.MettreAJourDismutation();
    const auto lignes = d.GetLignesResultats();
    const std::string coupe = FormatNombreFixe0(t);
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](const std::string& l) {
        return l.rfind("CO/C#", 0) == 0 && (l.find("< T < " + coupe + "#") != std::string::npos ||
                                             l.find("#" + coupe + " < T") != std::string::npos);
    })) << coupe;

    // Iron: the section after dismutation lists its own rows, even those that the section before holds.
    std::vector<std::string> fer;
    d.GetElements().GetAt(1)->GetLignesResultats(fer, false);
    const auto apres = std::find_if(fer.begin(), fer.end(),
                                    [](const std::string& l) { return l.find("après dismutation") != std::string::npos; });
    ASSERT_NE(apres, fer.end());
    const auto compte = [&](const char* couple) {
        return std::count_if(apres, fer.end(), [&](const std::string& l) { return l.rfind(couple, 0) == 0; });
    };
    EXPECT_GE(compte("Fe2O3/Fe3O4#"), 1);
    EXPECT_GE(compte("FeO/Fe#"), 1);
    EXPECT_GT(fer.end() - apres - 1, 3);
}

} // namespace
