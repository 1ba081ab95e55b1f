#include "core/graph2d/Courbe.h"
#include "core/graph2d/DataAxe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/graph2d/InfoGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/graph2d/ZoneIndicateur.h"
#include "core/text/StringHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using golden::Builder;
using golden::Bytes;

TEST(DataAxe, TitlePriorities) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> titles; // priority, text, in order
        std::string expectedTitle;
        int expectedPriority;
    };
    const Case cases[] = {
        {"a provisional title is stored at the ordinary priority", {{1, "prov"}}, "prov", 0},
        {"so the next ordinary title replaces it", {{1, "prov"}, {0, "pH"}}, "pH", 0},
        {"the user's title stays", {{2, "mon titre"}, {1, "prov"}, {0, "pH"}}, "mon titre", 2},
        {"a new user title replaces the user's title", {{2, "a"}, {2, "b"}}, "b", 2},
        {"ordinary titles replace each other", {{0, "a"}, {0, "b"}}, "b", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataAxe axe;
        for (const auto& [priorite, titre] : c.titles)
            axe.SetTitre(priorite, titre);
        EXPECT_EQ(axe.GetTitre(), c.expectedTitle);
        EXPECT_EQ(axe.m_prioriteTitre, c.expectedPriority);
    }
}

TEST(DataAxe, Selections) {
    struct Case {
        const char* liste;
        int n;
        bool expected;
    };
    const Case cases[] = {
        {"tous", 3, true},
        {"TOUS", 3, true},
        {"Tous", 0, true},
        {"1,3", 3, true},
        {"1,3", 1, true},
        {"1,3", 2, false},
        {"", 3, false},
        {"", 0, false},
        {"13", 3, false},
        {"13", 13, true},
        {" 3,5", 3, true},
        {"2, 5", 5, true},
        {"4abc,7", 4, true},
        {"-1", -1, true},
        {"tous,1", 1, true},
        {"tous,1", 2, false},
        // A field without digits reads as 0, as the C library's conversion gives it.
        {"x", 0, true},
        {"1,,3", 0, true},
        {"1,3", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.liste + "\" " + std::to_string(c.n));
        CDataAxe axe;
        axe.SetListeCourbes(c.liste);
        axe.SetListeIndicateurs(c.liste);
        EXPECT_EQ(axe.IsInListeCourbes(c.n), c.expected);
        EXPECT_EQ(axe.IsInListeIndicateurs(c.n), c.expected);
    }
    CDataAxe defaut; // curves "tous", indicators empty
    EXPECT_TRUE(defaut.IsInListeCourbes(5));
    EXPECT_FALSE(defaut.IsInListeIndicateurs(5));
}

TEST(InfoGraphe, FormatImposedFlag) {
    struct Step {
        std::string format;
        int expectedFlag;
    };
    struct Case {
        const char* name;
        std::string stored;
        int storedFlag;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"automatic, then a format, then the same again",
         "Automatique",
         1,
         {{"Automatique", 0}, {"0.00", 1}, {"0.00", 1}}},
        {"the stored format again leaves the flag clear", "0.00", 0, {{"0.00", 0}}},
        {"the comparison ignores case", "Scient", 0, {{"SCIENT", 0}}},
        {"\"Auto\" is looked for with its case", "0.00", 0, {{"automatique", 1}, {"Auto", 0}}},
        {"any text holding \"Auto\" clears the flag", "0.0", 1, {{"xAutoy", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInfoGraphe info;
        info.m_format[CInfoGraphe::kAxeX] = c.stored;
        info.m_formatImpose[CInfoGraphe::kAxeX] = c.storedFlag;
        for (const auto& s : c.steps) {
            SCOPED_TRACE(s.format);
            info.SetFormatX(s.format);
            EXPECT_EQ(info.m_formatImpose[CInfoGraphe::kAxeX], s.expectedFlag);
            EXPECT_EQ(info.m_format[CInfoGraphe::kAxeX], s.format);
        }
        EXPECT_EQ(info.m_formatImpose[CInfoGraphe::kAxeY], 0);
        EXPECT_EQ(info.m_formatImpose[CInfoGraphe::kAxeYY], 0);
    }
}

TEST(InfoGraphe, SpacingChangedFlagAndFonts) {
    CInfoGraphe info;
    info.SetEspacementYY(1.0); // the default value: no change
    EXPECT_EQ(info.m_espacementModifie[CInfoGraphe::kAxeYY], 0);
    info.SetEspacementYY(0.5);
    EXPECT_EQ(info.m_espacementModifie[CInfoGraphe::kAxeYY], 1);
    info.SetEspacementYY(0.5);
    EXPECT_EQ(info.m_espacementModifie[CInfoGraphe::kAxeYY], 1);
    EXPECT_EQ(info.m_espacement[CInfoGraphe::kAxeYY], 0.5);
    EXPECT_EQ(info.m_espacementModifie[CInfoGraphe::kAxeX], 0);

    info.m_policeAxes.m_reserve = 9;
    info.SetPoliceAxes("DejaVu Sans", 14, RGB(1, 2, 3));
    std::string nom;
    int taille = 0;
    COLORREF couleur = 0;
    info.GetPoliceAxes(nom, taille, couleur);
    EXPECT_EQ(nom, "DejaVu Sans");
    EXPECT_EQ(taille, 14);
    EXPECT_EQ(couleur, RGB(1, 2, 3));
    EXPECT_EQ(info.m_policeAxes.m_reserve, 9);
    info.GetPoliceTitre(nom, taille, couleur);
    EXPECT_EQ(nom, "Arial");
    EXPECT_EQ(taille, 12);

    info.Reset();
    EXPECT_EQ(info.m_espacementModifie[CInfoGraphe::kAxeYY], 0);
    EXPECT_EQ(info.m_policeAxes.m_reserve, 0);
}

TEST(Legende, TextForm) {
    // The field order is line colour, line style, line width, point colour, point kind, caption, last int.
    EXPECT_EQ(FormatLegende(CLegende(), "#"), "255#0#1#0#1##0");
    const CLegende style(3, RGB(0, 0, 255), 2, 7, RGB(0, 128, 0), "[H3O+]", 4);
    EXPECT_EQ(FormatLegende(style, "#"), "16711680#3#2#32768#7#[H3O+]#4");
    EXPECT_EQ(FormatLegende(style, ";;"), "16711680;;3;;2;;32768;;7;;[H3O+];;4");
}

TEST(Legende, ParseTextForm) {
    struct Case {
        const char* name;
        std::string text;
        std::string sep;
        CLegende expected; // line style, line colour, width, point kind, point colour, caption, last
    };
    const Case cases[] = {
        {"all fields", "255#0#1#0#1##0", "#", CLegende(0, 255, 1, 1, 0, "", 0)},
        {"another separator", "1;;2;;3;;4;;5;;cap;;6", ";;", CLegende(2, 1, 3, 5, 4, "cap", 6)},
        {"missing numbers read as 0", "255#2", "#", CLegende(2, 255, 0, 0, 0, "", 0)},
        {"no seventh field", "1#2#3#4#5#cap", "#", CLegende(2, 1, 3, 5, 4, "cap", 0)},
        {"a caption holding the separator keeps it", "255#0#1#0#1#pH#1#7", "#",
         CLegende(0, 255, 1, 1, 0, "pH#1", 7)},
        {"no digits", "abc", "#", CLegende(0, 0, 0, 0, 0, "", 0)},
        {"a colour above the int range comes back", "-16777216#0#1#0#1##0", "#",
         CLegende(0, 0xFF000000u, 1, 1, 0, "", 0)},
        {"empty text", "", "#", CLegende(0, 0, 0, 0, 0, "", 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLegende l(4, 4, 4, 4, 4, "avant", 4);
        EXPECT_TRUE(ParseLegende(l, c.text, c.sep));
        EXPECT_EQ(FormatLegende(l, "|"), FormatLegende(c.expected, "|"));
    }

    // A "#" typed in a caption enters the "#"-joined record as the look-alike, so every reader of the
    // record, field by field, finds the caption and the last int where they belong.
    const CLegende style(3, RGB(0, 0, 255), 2, 7, RGB(0, 128, 0), "pH#1#", 4);
    const std::string texte = FormatLegende(style, "#");
    EXPECT_EQ(texte, "16711680#3#2#32768#7#pH\xEF\xBC\x83" "1\xEF\xBC\x83#4");
    EXPECT_EQ(CountFields(texte, "#"), 7);
    CLegende lu;
    ParseLegende(lu, texte, "#");
    EXPECT_EQ(lu.m_nom, "pH\xEF\xBC\x83" "1\xEF\xBC\x83");
    EXPECT_EQ(FormatLegende(lu, "|"), "16711680|3|2|32768|7|pH\xEF\xBC\x83" "1\xEF\xBC\x83|4");
    // Other separators leave the caption as typed.
    EXPECT_EQ(FormatLegende(style, "|"), "16711680|3|2|32768|7|pH#1#|4");
}

TEST(Courbe, Extent) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        bool expectedFound;
        double xmin, xmax, ymin, ymax;
    };
    const Case cases[] = {
        {"no point: the start values", {}, false, 1e10, -1e10, 1e10, -1e10},
        {"one point", {{2, -3}}, true, 2, 2, -3, -3},
        {"several points", {{2, -3}, {-1, 5}, {4, 0}}, true, -1, 4, -3, 5},
        {"values beyond the start values", {{5e10, 2e11}, {6e10, 3e11}}, true, 5e10, 6e10, 2e11, 3e11},
        {"undefined and infinite points are left out",
         {{1, 1}, {NAN, 9}, {inf, 2}, {3, -inf}},
         true,
         1,
         1,
         1,
         1},
        {"only undefined points", {{NAN, NAN}}, false, 1e10, -1e10, 1e10, -1e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCourbe courbe;
        for (const auto& [x, y] : c.points)
            courbe.AddPoint(x, y);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        EXPECT_EQ(courbe.GetMinMax(xmin, xmax, ymin, ymax), c.expectedFound);
        EXPECT_EQ(xmin, c.xmin);
        EXPECT_EQ(xmax, c.xmax);
        EXPECT_EQ(ymin, c.ymin);
        EXPECT_EQ(ymax, c.ymax);
    }
}

TEST(GraphRecords, CopiesOwnTheirParts) {
    auto axe = std::make_unique<CDataAxe>();
    axe->m_labels.Add(std::make_unique<CLabel>(1.0, 2.0, "Ve"));
    axe->m_echelle.m_maximum = 14.0;
    auto copie = std::make_unique<CDataAxe>(*axe);
    EXPECT_NE(&copie->m_labels[0], &axe->m_labels[0]);
    copie->m_labels[0].m_texte = "changé";
    copie.reset();
    ASSERT_EQ(axe->m_labels.GetSize(), 1);
    EXPECT_EQ(axe->m_labels[0].m_texte, "Ve");

    CDataAxe copie2;
    copie2.Copy(*axe);
    EXPECT_EQ(copie2.m_labels[0].m_texte, "Ve");
    EXPECT_EQ(copie2.m_echelle.m_maximum, 14.0);

    auto courbe = std::make_unique<CCourbe>();
    courbe->AddPoint(1.0, 2.0);
    courbe->AddPoint(3.0, 4.0);
    auto copieCourbe = std::make_unique<CCourbe>(*courbe);
    copieCourbe->Reset();
    copieCourbe.reset();
    ASSERT_EQ(courbe->GetCount(), 2);
    EXPECT_EQ(courbe->m_points[1].m_x, 3.0);
}

template <class T> void checkLayout(const T& record, const Bytes& expected) {
    EXPECT_EQ(ArchiveBytes(record), expected);
    golden::expectRoundTrip(golden::load<T>(expected));
    golden::expectEveryTruncationRefused<T>(expected);
}

TEST(GraphRecords, ArchiveLayouts) {
    {
        SCOPED_TRACE("CEchelle");
        CEchelle e;
        e.m_mode = CEchelle::kImposee;
        e.m_decade = -2;
        e.m_minimum = 0.001;
        e.m_maximum = 0.04;
        checkLayout(e, Builder().i32(1).i32(2).i32(-2).f64(0.001).f64(0.04).get());
    }
    {
        SCOPED_TRACE("CDoublePoint: no version");
        checkLayout(CDoublePoint(1.5, -2.0), Builder().f64(1.5).f64(-2.0).get());
    }
    {
        SCOPED_TRACE("CLabel");
        checkLayout(CLabel(0.5, 7.0, "Ve"), Builder().i32(1).f64(0.5).f64(7.0).text("Ve").get());
    }
    {
        SCOPED_TRACE("CLegende");
        const CLegende l(3, RGB(0, 0, 255), 2, 7, RGB(0, 128, 0), "pH", 4);
        checkLayout(
            l, Builder().i32(1).i32(7).u32(0x008000).i32(3).u32(0xFF0000).i32(2).text("pH").i32(4).get());
    }
    {
        SCOPED_TRACE("CCourbe: the version follows the points");
        CCourbe c;
        c.AddPoint(1.0, 2.0);
        c.AddPoint(3.0, 4.0);
        checkLayout(c, Builder()
                           .count(2)
                           .newClass("CDoublePoint")
                           .f64(1.0)
                           .f64(2.0)
                           .classRef(1)
                           .f64(3.0)
                           .f64(4.0)
                           .i32(1)
                           .get());
    }
    {
        SCOPED_TRACE("CZoneIndicateur");
        CZoneIndicateur z;
        z.m_id = 4;
        z.SetNom("BBT");
        z.SetValeurs(6.0, 6.8, 7.6);
        z.SetCouleurs(RGB(255, 255, 0), RGB(0, 128, 0), RGB(0, 0, 255));
        checkLayout(z, Builder()
                           .i32(1)
                           .i32(4)
                           .text("BBT")
                           .f64(6.0)
                           .f64(6.8)
                           .f64(7.6)
                           .u32(0x00FFFF)
                           .u32(0x008000)
                           .u32(0xFF0000)
                           .get());
    }
    {
        SCOPED_TRACE("CDataAxe: the fields in archive order, not declaration order");
        CDataAxe a;
        a.m_index = 1;
        a.m_grandeur = 2;
        a.m_item = 3;
        a.m_transformation = 1100;
        a.SetFonction("f");
        a.SetTitre(2, "dpH/dV");
        a.SetListeCourbes("1,3");
        a.SetListeIndicateurs("2");
        a.m_borneMin = 0.0;
        a.m_borneMax = 14.0;
        a.m_graduation = 0;
        a.m_volumeReference = 12.5;
        a.m_labels.Add(std::make_unique<CLabel>(1.0, 0.0, "A"));
        checkLayout(a, Builder()
                           .i32(1)
                           .i32(1)
                           .i32(0)
                           .i32(1)
                           .f64(0.0)
                           .f64(1.0)
                           .i32(1)
                           .i32(2)
                           .i32(3)
                           .i32(1100)
                           .text("f")
                           .text("dpH/dV")
                           .i32(2)
                           .text("1,3")
                           .text("2")
                           .f64(0.0)
                           .f64(14.0)
                           .i32(0)
                           .f64(12.5)
                           .count(1)
                           .newClass("CLabel")
                           .i32(1)
                           .f64(1.0)
                           .f64(0.0)
                           .text("A")
                           .get());
    }
    {
        SCOPED_TRACE("CInfoGraphe");
        CInfoGraphe i;
        i.m_titreAffiche = 0;
        i.m_grille = -1;
        i.m_modeYY = 2;
        i.m_axeZero = 1;
        i.m_couleurFond = RGB(1, 2, 3);
        i.m_policeGraduations.m_reserve = 6;
        i.SetFormatYY("0.###");
        i.SetEspacementX(0.25);
        i.m_entierAxe = {7, 8, 9};
        Builder b;
        b.i32(1).i32(0).i32(1).i32(-1).i32(2).i32(1).u32(0x030201);
        b.text("Arial").i32(12).u32(0x0000FF).i32(0);
        b.text("Arial").i32(10).u32(0x0000FF).i32(0);
        b.text("Arial").i32(10).u32(0xFF0000).i32(6);
        b.text("Automatique").text("Automatique").text("0.###");
        b.i32(0).i32(0).i32(1);        // format imposed
        b.f64(0.25).f64(1.0).f64(1.0); // spacings
        b.i32(7).i32(8).i32(9);        // per-axis ints
        b.i32(1).i32(0).i32(0);        // spacing changed
        checkLayout(i, b.get());
    }
}

TEST(GraphRecords, DamagedCountsAreRefused) {
    // A polyline announcing more points than the bytes left could hold.
    const Bytes b = Builder().count(60000).newClass("CDoublePoint").f64(1.0).f64(2.0).i32(1).get();
    CCourbe c;
    CArchive ar(b);
    EXPECT_THROW(c.Serialize(ar), CArchiveException);

    // An element of another class where points are expected.
    const Bytes autre = Builder().count(1).newClass("CLabel").i32(1).f64(1.0).f64(0.0).text("A").i32(1).get();
    CArchive ar2(autre);
    EXPECT_THROW(c.Serialize(ar2), CArchiveException);
}

} // namespace

TEST(GraphRecords, PolylinePointsKeepTheArrayBehaviour) {
    CCourbe c;
    c.AddPoint(1.0, 2.0);
    c.AddPoint(3.0, 4.0);
    c.m_points.InsertAt(0, std::make_unique<CDoublePoint>(-1.0, 0.0));
    EXPECT_EQ(c.m_points.GetAt(3), nullptr);
    EXPECT_EQ(c.m_points.GetAt(-1), nullptr);
    EXPECT_THROW((void)c.m_points[3], std::out_of_range);
    std::vector<double> xs;
    for (const auto& p : c.m_points)
        xs.push_back(p->m_x);
    EXPECT_EQ(xs, (std::vector<double>{-1.0, 1.0, 3.0}));

    const std::unique_ptr<CDoublePoint> sorti = c.m_points.Detach(1);
    ASSERT_NE(sorti, nullptr);
    EXPECT_EQ(sorti->m_y, 2.0);
    EXPECT_EQ(c.m_points.Detach(2), nullptr);
    ASSERT_EQ(c.GetCount(), 2);
    EXPECT_EQ(c.m_points[1].m_x, 3.0);

    // A null entry carries no point: it is dropped, and the next point still refers to the class.
    Builder octets;
    octets.count(3).newClass("CDoublePoint").f64(1.0).f64(2.0);
    octets.u16(0).classRef(1).f64(5.0).f64(6.0).i32(1);
    const Bytes b = octets.get();
    CCourbe lu;
    CArchive ar(b);
    lu.Serialize(ar);
    ASSERT_EQ(lu.GetCount(), 2);
    EXPECT_EQ(lu.m_points[0].m_x, 1.0);
    EXPECT_EQ(lu.m_points[1].m_y, 6.0);
}
