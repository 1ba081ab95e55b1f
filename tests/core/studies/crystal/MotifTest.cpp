/*
 * Checks what fills a crystal cell: atom groups with their origins, atoms added afterwards, and
 * the stacking plane. Groups and added atoms are reached by index through their lists, so the
 * tests resize a list and look at what is kept, what new entries hold and what an index out of
 * range does. The archive tests compare written bytes with a hand-built sequence or read them back
 * in the order they were written.
 */
#include "core/studies/crystal/Ajout.h"
#include "core/studies/crystal/Motif.h"
#include "core/studies/crystal/PlanEmpilement.h"

#include "core/graph2d/GoldenBytes.h"
#include "core/platform/Archive.h"

#include <gtest/gtest.h>

namespace {

using golden::Builder;

TEST(Motif, DefaultColoursInEightBitArithmetic) {
    // Reference: r = 255 − 50 i, g = 50 i, b = 100 i, each taken modulo 256.
    EXPECT_EQ(CouleurParDefaut(0), RGB(255, 0, 0));
    EXPECT_EQ(CouleurParDefaut(1), RGB(205, 50, 100));
    EXPECT_EQ(CouleurParDefaut(2), RGB(155, 100, 200));
    // From here on the components wrap: i = 3 gives b = 300 − 256 = 44, and i = 6 gives r = 255 −
    // 300 + 256 = 211, g = 300 − 256 = 44 and b = 600 − 512 = 88.
    EXPECT_EQ(CouleurParDefaut(3), RGB(105, 150, 44));
    EXPECT_EQ(CouleurParDefaut(6), RGB(211, 44, 88));
}

TEST(Motif, ResizingKeepsOldEntries) {
    // A new motif already holds one group of one atom, blue with radius 1. Groups added by
    // resizing differ: radius 10, origin 0 and the default colour of their index.
    CMotif m;
    m.SetEtiquette(0, 0, "Na+");
    m.SetOrigine(0, 0.5, 0, 0);
    m.SetNbElements(3);
    ASSERT_EQ(m.GetNbElements(), 3);
    EXPECT_EQ(m.GetEtiquette(0, 0), "Na+");
    EXPECT_EQ(m.GetRayon(0, 0), 1.0);
    EXPECT_EQ(m.GetCouleur(0, 0), RGB(0, 0, 255));
    double x = 9, y = 9, z = 9;
    m.GetOrigine(0, x, y, z);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(m.GetCouleur(1, 0), RGB(205, 50, 100));
    EXPECT_EQ(m.GetCouleur(2, 0), RGB(155, 100, 200));
    EXPECT_EQ(m.GetRayon(2, 0), 10.0);
    m.GetOrigine(2, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);

    CElementMotif e("Cl-", RGB(0, 255, 0), 181);
    e.SetPosition(0, 1, 2, 3);
    e.SetNombreAtomes(2);
    EXPECT_EQ(e.GetRayon(1), 10.0);
    EXPECT_EQ(e.GetCouleur(1), RGB(205, 50, 100));
    e.SetNombreAtomes(1);
    ASSERT_EQ(e.GetNombreAtomes(), 1);
    EXPECT_EQ(e.GetEtiquette(0), "Cl-");
    EXPECT_EQ(e.GetRayon(0), 181.0);
    e.GetPosition(0, x, y, z);
    EXPECT_EQ(z, 3.0);

    // Out of range: nothing changes, 0 or an empty text, outputs untouched.
    m.SetRayon(7, 0, 5);
    m.SetRayon(0, 4, 5);
    EXPECT_EQ(m.GetRayon(7, 0), 0.0);
    EXPECT_EQ(m.GetEtiquette(0, 4), "");
    EXPECT_EQ(m.GetCouleur(-1, 0), 0u);
    EXPECT_EQ(m.GetNombreAtomes(9), 0);
    // The marker 42 shows that these getters leave the outputs alone when the index is bad,
    // whereas the vecteur form gives three zeros.
    x = 42;
    m.GetPosition(0, 3, x, y, z);
    m.GetOrigine(5, x, y, z);
    EXPECT_EQ(x, 42.0);
    vecteur v;
    m.GetOrigine(5, v);
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v.GetElement(0), 0.0);
}

TEST(Motif, GroupsTakeEveryRecordGiven) {
    std::vector<AtomeMotif> dix;
    for (int i = 0; i < 10; ++i)
        dix.push_back({"X", RGB(1, 1, 1), 50.0 + i, 1.0 * i, 0, 0});
    // Ten records for twelve atoms: the last two are blank, with radius 0 and colour 0, not the
    // radius 10 and default colours that SetNombreAtomes gives.
    CElementMotif douze(12, dix);
    ASSERT_EQ(douze.GetNombreAtomes(), 12);
    EXPECT_EQ(douze.GetRayon(9), 59.0);
    EXPECT_EQ(douze.GetEtiquette(11), "");
    EXPECT_EQ(douze.GetRayon(11), 0.0);
    EXPECT_EQ(douze.GetCouleur(11), 0u);

    dix.push_back({"Y", RGB(2, 2, 2), 70, 5, 6, 7});
    dix.push_back({"Z", RGB(3, 3, 3), 80, 8, 9, 10});
    CMotif m;
    m.Vide();
    m.AjouteGroupe(0.25, 0.5, 0.75, 12, dix);
    EXPECT_EQ(m.GetEtiquette(0, 11), "Z");
    double x = 0, y = 0, z = 0;
    m.GetPosition(0, 11, x, y, z);
    EXPECT_EQ(z, 10.0);
    m.GetOrigine(0, x, y, z);
    EXPECT_EQ(y, 0.5);
}

TEST(Motif, AddedAtomsResize) {
    CAjoutListe l;
    // An added atom starts with radius 0 and no position, unlike a motif entry. Out of range,
    // GetPosition writes zeros here, where CMotif leaves the outputs untouched.
    l.SetNbAjouts(1);
    ASSERT_EQ(l.GetSize(), 1);
    EXPECT_EQ(l.GetRayon(0), 0.0);
    EXPECT_EQ(l.GetNbPositions(0), 0);
    EXPECT_EQ(l.GetCouleur(0), RGB(255, 0, 0));
    l.SetNbPositions(0, 2);
    l.SetPosition(0, 1, 0.5, 0.5, 0.5);
    l.SetNbAjouts(2);
    EXPECT_EQ(l.GetCouleur(1), RGB(205, 50, 100));
    EXPECT_EQ(l.GetNbPositions(0), 2);
    double x = 9, y = 9, z = 9;
    l.GetPosition(0, 1, x, y, z);
    EXPECT_EQ(x, 0.5);
    l.GetPosition(4, 0, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);
    // The copy must own its atoms: a shared one would show the 99 set just after.
    CAjoutListe copie(l);
    l.SetRayon(0, 99);
    EXPECT_EQ(copie.GetRayon(0), 0.0);
}

TEST(Motif, PlaneThroughThreePoints) {
    const auto point = [](double x, double y, double z) {
        vecteur v(3);
        v.GetElement(0) = x;
        v.GetElement(1) = y;
        v.GetElement(2) = z;
        return v;
    };
    CPlanEmpilement p;
    // The normal is the cross product of the edges from the first point: (1, 0, 0) × (0, 1, 0) =
    // (0, 0, 1). With D = 0 its sign rests on the order of the points, and the sides given by Cote
    // follow that sign.
    p.PlanParTroisPoints(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0));
    double A = 0, B = 0, C = 0, D = 0;
    p.GetPlan(A, B, C, D);
    EXPECT_EQ(A, 0.0);
    EXPECT_EQ(B, 0.0);
    EXPECT_EQ(C, 1.0);
    EXPECT_EQ(D, 0.0);
    EXPECT_EQ(p.Cote(0, 0, 0.5, 0.001), 1);
    EXPECT_EQ(p.Cote(0, 0, 0.0005, 0.001), 0);
    EXPECT_EQ(p.Cote(0, 0, -0.5, 0.001), -1);
    // The (111) plane through three face points: every point satisfies it, and D is never negative.
    p.PlanParTroisPoints(point(1, 0, 0), point(0, 0, 1), point(0, 1, 0));
    // The point order matters: (−1, 0, 1) × (−1, 1, 0) = (−1, −1, −1), which would give D = −1, so
    // all four coefficients have to change sign.
    p.GetPlan(A, B, C, D);
    EXPECT_GT(D, 0.0);
    EXPECT_EQ(p.Cote(1, 0, 0, 1e-12), 0);
    EXPECT_EQ(p.Cote(0.5, 0.5, 0, 1e-12), 0);
    EXPECT_EQ(A, B);
    EXPECT_EQ(B, C);
}

TEST(Motif, TwoGroupArchiveIsByteExact) {
    CMotif m;
    m.Vide();
    m.AjouteElement("Cl-", RGB(0, 255, 0), 181, 0, 0, 0);
    m.AjouteGroupe(0.5, 0.5, 0.5, 2, {{"Na+", RGB(255, 0, 0), 102, 0, 0, 0}, {"K+", 255, 138, 10, 20, 30}});
    CArchive out;
    m.Serialize(out);
    // The class name is written for the first element only; the second refers back to it. Colours
    // are stored as doubles, so RGB(0, 255, 0) becomes 65280, and the origins follow the groups as
    // one table of 2 × 3.
    const auto expected = Builder()
                              .count(2)
                              .newClass("CElementMotif")
                              .i32(1)
                              .i32(1)
                              .texts({"Cl-"})
                              .i32(1)
                              .f64(181)
                              .i32(1)
                              .f64(65280)
                              .i32(1)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .classRef(1)
                              .i32(1)
                              .i32(2)
                              .texts({"Na+", "K+"})
                              .i32(2)
                              .f64(102)
                              .f64(138)
                              .i32(2)
                              .f64(255)
                              .f64(255)
                              .i32(2)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .f64(10)
                              .f64(20)
                              .f64(30)
                              .i32(1)
                              .i32(2)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .f64(0.5)
                              .f64(0.5)
                              .f64(0.5)
                              .get();
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(out.Buffer());
    CMotif lu;
    lu.Serialize(in);
    ASSERT_EQ(lu.GetNbElements(), 2);
    EXPECT_EQ(lu.GetEtiquette(1, 1), "K+");
    double x = 0, y = 0, z = 0;
    lu.GetPosition(1, 1, x, y, z);
    EXPECT_EQ(z, 30.0);
    lu.GetOrigine(1, x, y, z);
    EXPECT_EQ(x, 0.5);

    // An element whose tables disagree with its count is refused.
    auto abime = out.Buffer();
    // Byte 25 starts the atom count: 2 bytes of list count, 6 of class header, 13 letters of the
    // name and a 4-byte integer precede it. The count becomes 3 while the tables still hold one
    // atom.
    abime[2 + 2 + 2 + 2 + 13 + 4] = 3; // first element's count
    CArchive in2(abime);
    CMotif autre;
    EXPECT_THROW(autre.Serialize(in2), CArchiveException);
}

TEST(Motif, AddedAtomAndPlaneArchivesRoundTrip) {
    CAjoutListe l;
    l.Add(std::make_unique<CAjout>("Li+", RGB(9, 8, 7), 76, std::vector<double>{0.25, 0.25, 0.25, 0.75, 0.75, 0.75}));
    CArchive out;
    l.Serialize(out);
    CPlanEmpilement p;
    p.SetPlan(1, 2, 3, 4);
    p.Serialize(out);
    // The list and the plane lie one after the other in a single archive, so they must be read in
    // the order written. A list that took too few or too many bytes would spoil D or leave a
    // remainder.
    CArchive in(out.Buffer());
    CAjoutListe lue;
    lue.Serialize(in);
    CPlanEmpilement q;
    q.Serialize(in);
    ASSERT_EQ(lue.GetSize(), 1);
    EXPECT_EQ(lue.GetEtiquette(0), "Li+");
    EXPECT_EQ(lue.GetNbPositions(0), 2);
    double x = 0, y = 0, z = 0;
    lue.GetPosition(0, 1, x, y, z);
    EXPECT_EQ(y, 0.75);
    double A = 0, B = 0, C = 0, D = 0;
    q.GetPlan(A, B, C, D);
    EXPECT_EQ(D, 4.0);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

} // namespace
