#include "core/graph3d/DataGraphe3D.h"

#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>

namespace {

using golden::Builder;

// Installs a loader for the lifetime of a test.
class LoaderGuard {
public:
    explicit LoaderGuard(InfoGraphe3DLoader loader) : m_previous(SetInfoGraphe3DLoader(std::move(loader))) {}
    ~LoaderGuard() { SetInfoGraphe3DLoader(std::move(m_previous)); }
    LoaderGuard(const LoaderGuard&) = delete;
    LoaderGuard& operator=(const LoaderGuard&) = delete;

private:
    InfoGraphe3DLoader m_previous;
};

TEST(DataGraphe3D, BuiltInDefaultsAndTitles) {
    const LoaderGuard guard(nullptr);
    const CDataGraphe3D g;
    const CInfoGraphe3D& i = g.m_info;
    EXPECT_EQ(i.m_type, 0);
    EXPECT_EQ(i.m_reserve, 0);
    EXPECT_EQ(i.m_axes + i.m_boite + i.m_cotes + i.m_fond, 4);
    EXPECT_EQ(i.m_couleurFond, 0u);
    EXPECT_EQ(i.m_couleurTexte, 65535u); // yellow, as the hard defaults give it
    EXPECT_EQ(i.m_couleurDebut, 255u);
    EXPECT_EQ(i.m_couleurFin, 16711680u);
    EXPECT_EQ(i.m_nbCouleurs, 10);
    EXPECT_EQ(g.GetTitre(), "Graphe z = f(x, y)");
    EXPECT_EQ(g.GetTitreX(), "x");
    EXPECT_EQ(g.GetTitreY(), "y");
    EXPECT_EQ(g.GetTitreZ(), "z");
}

TEST(DataGraphe3D, ResetTakesTheUsersDefaultAppearanceWhenThereIsOne) {
    struct Case {
        const char* name;
        bool found;
        int expectedCouleurs;
    };
    const Case cases[] = {{"row found", true, 24}, {"no row", false, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoaderGuard guard([&](CInfoGraphe3D& info) {
            info.m_nbCouleurs = 24; // written even when the lookup then fails
            return c.found;
        });
        CDataGraphe3D g;
        g.SetTitreX("pH");
        g.m_info.m_type = 2;
        g.Reset();
        EXPECT_EQ(g.m_info.m_nbCouleurs, c.expectedCouleurs);
        EXPECT_EQ(g.m_info.m_type, 0);
        EXPECT_EQ(g.GetTitreX(), "x");
    }
}

TEST(DataGraphe3D, ArchiveLayoutAndRoundTrip) {
    const LoaderGuard guard(nullptr);
    CDataGraphe3D g;
    g.m_info.m_type = 1;
    g.m_info.m_reserve = 7;
    g.m_info.m_boite = 0;
    g.m_info.m_couleurFond = RGB(1, 2, 3);
    g.SetTitreZ("E (V)");

    Builder attendu;
    attendu.i32(1);
    attendu.i32(1).u32(0x00030201).u32(0x0000FFFF).u32(0x000000FF).u32(0x00FF0000).i32(10);
    attendu.i32(1).i32(7).i32(1).i32(0).i32(1).i32(1);
    attendu.text("Graphe z = f(x, y)").text("x").text("y").text("E (V)");
    EXPECT_EQ(ArchiveBytes(g), attendu.get());

    const CDataGraphe3D lu = golden::load<CDataGraphe3D>(attendu.get());
    EXPECT_EQ(lu.m_info.m_reserve, 7);
    EXPECT_EQ(lu.m_info.m_type, 1);
    EXPECT_EQ(lu.m_info.m_boite, 0);
    EXPECT_EQ(lu.GetTitreZ(), "E (V)");
    golden::expectRoundTrip(g);
    golden::expectEveryTruncationRefused<CDataGraphe3D>(attendu.get());
}

TEST(DataGraphe3D, CopyIsIndependent) {
    CDataGraphe3D source;
    source.SetTitreY("T (K)");
    CDataGraphe3D copie;
    copie = source;
    copie.SetTitreY("autre");
    copie.m_info.m_nbCouleurs = 3;
    EXPECT_EQ(source.GetTitreY(), "T (K)");
    EXPECT_EQ(copie.GetTitreY(), "autre");
    EXPECT_NE(source.m_info.m_nbCouleurs, 3);
}

} // namespace
