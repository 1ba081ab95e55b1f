#include "core/studies/solutions/DataDegre.h"
#include "core/studies/solutions/EspeceEpH.h"
#include "core/studies/solutions/Frontiere.h"
#include "core/studies/solutions/OptionEpH.h"

#include "../../graph2d/GoldenBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using golden::Builder;
using golden::Bytes;

TEST(Frontiere, SlopeAndOrdinateEdgeCases) {
    struct Case {
        const char* nom;
        CFrontiere f;
        double pente, ordonnee;
    };
    CFrontiere verticale(1, 0, 2, 1);
    verticale.m_verticale = 1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"pente", CFrontiere(0, 1.23, 14, 1.23 - 0.06 * 14), -0.06, 1.23},
        {"x1 = x2", CFrontiere(3, 0, 3, 1), 1e100, 1e100},
        {"verticale", verticale, 1e100, 1e100},
        {"nan", CFrontiere(nan, 0, 3, 1), 1e100, 1e100},
        // A slope of 5e-7 is 0 and the ordinate is y1.
        {"presque plate", CFrontiere(2, 0.771, 4, 0.771 + 1e-6), 0.0, 0.771},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(c.f.GetPente(), c.pente, 1e-12);
        EXPECT_NEAR(c.f.GetOrdonnee(), c.ordonnee, 1e-12);
    }
}

TEST(Frontiere, PolylinesBuiltBothWays) {
    CFrontiere f(-3, 1.0, 2, 0.7);
    f.m_nomOxyde = "Fe3+";
    CFrontiereListe a;
    double c = -5;
    a.AjouterVersDroite(f, c);
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0].m_x1, -3.0); // unclipped
    EXPECT_EQ(c, 2.0);

    CFrontiereListe b;
    c = 0;
    b.AjouterVersDroite(f, c);
    ASSERT_EQ(b.GetSize(), 1);
    EXPECT_EQ(b[0].m_x1, 0.0);
    EXPECT_NEAR(b[0].m_y1, 1.0 - 0.06 * 3, 1e-12);
    EXPECT_EQ(b[0].m_nomOxyde, "Fe3+");
    // A collinear follower extends the last segment; one lying left of the cursor is ignored.
    c = 1.0;
    b.AjouterVersDroite(CFrontiere(1, f.GetPotentiel(1), 4, f.GetPotentiel(4)), c);
    ASSERT_EQ(b.GetSize(), 1);
    EXPECT_EQ(b[0].m_x2, 4.0);
    c = 4.0;
    b.AjouterVersDroite(CFrontiere(-2, 0, 3, 0), c);
    EXPECT_EQ(b.GetSize(), 1);
    EXPECT_EQ(c, 4.0);
    b.AjouterVersDroite(CFrontiere(5, 0.3, 6, 0.3), c); // right of the cursor: itself, no merge test
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(c, 6.0);

    // The mirror from the right.
    CFrontiereListe g;
    c = 1.0;
    g.AjouterVersGauche(f, c);
    ASSERT_EQ(g.GetSize(), 1);
    EXPECT_EQ(g[0].m_x2, 1.0);
    EXPECT_NEAR(g[0].m_y2, f.GetPotentiel(1.0), 1e-12);
    EXPECT_EQ(c, -3.0);
    g.AjouterVersGauche(CFrontiere(-6, f.GetPotentiel(-6), -3, f.GetPotentiel(-3)), c);
    EXPECT_EQ(g.GetSize(), 1);
    EXPECT_EQ(g[0].m_x1, -6.0);
    g.AjouterVersGauche(CFrontiere(2, 0, 3, 0), c);
    EXPECT_EQ(g.GetSize(), 1);
}

TEST(EspeceEpH, BoundsExtentAndNearestEquation) {
    CEspeceEpH e;
    double emin = 0, emax = 0;
    e.GetEtendueE(emin, emax);
    EXPECT_EQ(emin, 100.0);
    EXPECT_EQ(emax, -100.0);
    e.GetBas().Add(CFrontiere(0, 0.771, 2, 0.771));
    e.GetHaut().Add(CFrontiere(0, 1.23, 14, 1.23 - 0.06 * 14));
    double bas = 0, haut = 0;
    EXPECT_TRUE(e.GetBornesE(1.0, bas, haut));
    EXPECT_NEAR(bas, 0.771, 1e-12);
    EXPECT_NEAR(haut, 1.17, 1e-12);
    EXPECT_FALSE(e.GetBornesE(5.0, bas, haut));
    EXPECT_EQ(bas, -10.0);
    e.GetEtendueE(emin, emax);
    EXPECT_NEAR(emin, 0.39, 1e-12);
    EXPECT_NEAR(emax, 1.23, 1e-12);

    std::string texte;
    int cote = -1;
    EXPECT_NEAR(e.GetEquationProche(1.0, 0.8, texte, cote), 0.029, 1e-12);
    EXPECT_EQ(cote, 1);
    EXPECT_EQ(texte, " E = 0.771");
    EXPECT_NEAR(e.GetEquationProche(1.0, 1.2, texte, cote), 0.03, 1e-12);
    EXPECT_EQ(cote, 2);
    EXPECT_EQ(texte, " E = 1.230-0.060 pH");
    EXPECT_EQ(e.GetEquationProche(1.0, 200.0, texte, cote), 100.0);
    EXPECT_EQ(cote, 0);
    EXPECT_EQ(texte, "");
    CEspeceEpH montante;
    montante.GetBas().Add(CFrontiere(0, 0.2, 10, 0.8));
    montante.GetEquationProche(5.0, 0.5, texte, cote);
    EXPECT_EQ(texte, " E = 0.200 + 0.060 pH");
}

namespace {

// A form with one upper segment, the initial lists designating the upper and lower lists.
Builder formePartagee(std::uint16_t refInitialHaut, std::uint16_t refInitialBas, bool dismHautEstReference) {
    Builder b;
    b.i32(2).i32(31).text("Fe2+").i32(1).i32(0).i32(0).f64(1.0).f64(-5.0).f64(20.0);
    b.newClass("CFrontiereListe").i32(1).count(1); // class 1, object 2
    b.newClass("CFrontiere").i32(2).i32(0).f64(0.0).f64(6.5).f64(0.771).f64(0.771); // class 3, object 4
    b.text("Fe3+").text("Fe2+").text("Fe3+ + e- == Fe2+");
    b.classRef(1).i32(1).count(0); // lower list, object 5
    if (dismHautEstReference)
        b.u16(2);
    else
        b.classRef(1).i32(1).count(0); // object 6
    b.classRef(1).i32(1).count(0);     // object 7
    b.u16(refInitialHaut).u16(refInitialBas);
    return b;
}

} // namespace

TEST(EspeceEpH, ArchiveKeepsTheSharedInitialListsAndRefusesOtherReferences) {
    CEspeceEpH e;
    e.m_code = 31;
    e.m_formule = "Fe2+";
    e.m_nbLigands = 0;
    e.m_xmin = -5.0;
    e.m_xmax = 20.0;
    CFrontiere f(0.0, 0.771, 6.5, 0.771);
    f.m_nomOxyde = "Fe3+";
    f.m_nomReduit = "Fe2+";
    f.m_equation = "Fe3+ + e- == Fe2+";
    e.GetHaut().Add(f);
    e.PartagerInitiales();
    const Bytes attendu = formePartagee(2, 5, false).get();
    EXPECT_EQ(ArchiveBytes(e), attendu);
    CEspeceEpH lue = golden::load<CEspeceEpH>(attendu);
    EXPECT_TRUE(lue.IsInitialHautPartage());
    EXPECT_TRUE(lue.IsInitialBasPartage());
    EXPECT_EQ(lue.GetInitialHaut()[0].m_equation, "Fe3+ + e- == Fe2+");
    EXPECT_EQ(ArchiveBytes(lue), attendu);

    // Only the form's own list may be designated again.
    for (const Bytes& mauvais : {formePartagee(5, 5, false).get(), formePartagee(2, 2, false).get(),
                                 formePartagee(2, 5, true).get(), formePartagee(40, 5, false).get()}) {
        CEspeceEpH perdue;
        CArchive ar(mauvais);
        EXPECT_THROW(perdue.Serialize(ar), CArchiveException);
    }

    // After a dismutation pass the initial lists stand alone, and a copy never shares.
    e.RemplacerHaut(CFrontiereListe());
    EXPECT_FALSE(e.IsInitialHautPartage());
    EXPECT_EQ(e.GetHaut().GetSize(), 0);
    EXPECT_EQ(e.GetInitialHaut().GetSize(), 1);
    CEspeceEpH relue = golden::load<CEspeceEpH>(ArchiveBytes(e));
    EXPECT_FALSE(relue.IsInitialHautPartage());
    EXPECT_TRUE(relue.IsInitialBasPartage());
    EXPECT_EQ(relue.GetInitialHaut().GetSize(), 1);
    const CEspeceEpH copie(lue);
    EXPECT_FALSE(copie.IsInitialHautPartage());
    EXPECT_EQ(copie.GetInitialHaut().GetSize(), 1);
}

TEST(EspeceEpH, OlderVersions) {
    // A segment of version 1 has "?" for its texts.
    Builder f;
    f.i32(1).i32(0).f64(1).f64(2).f64(0.5).f64(0.4);
    const CFrontiere ancien = golden::load<CFrontiere>(f.get());
    EXPECT_EQ(ancien.m_nomOxyde, "?");
    EXPECT_EQ(ancien.m_equation, "?");
    EXPECT_EQ(ancien.m_y2, 0.4);
    // A form of version 1 has initial lists of its own, empty.
    Builder b;
    b.i32(1).i32(20).text("Fe").i32(1).i32(0).i32(1).f64(1.0).f64(0.0).f64(14.0);
    b.newClass("CFrontiereListe").i32(1).count(0);
    for (int i = 0; i < 3; ++i)
        b.classRef(1).i32(1).count(0);
    const CEspeceEpH forme = golden::load<CEspeceEpH>(b.get());
    EXPECT_FALSE(forme.IsInitialHautPartage());
    EXPECT_EQ(forme.GetInitialBas().GetSize(), 0);
    EXPECT_EQ(forme.m_etat, 1);

    Builder o;
    o.i32(1).f64(0.059).i32(2);
    const COptionEpH option = golden::load<COptionEpH>(o.get());
    EXPECT_EQ(option.m_pente, 0.059);
    EXPECT_EQ(option.m_convention, 2);
    EXPECT_EQ(ArchiveBytes(option), o.get());
}

TEST(DataDegre, FormsCoveringAnAbscissaAndDeepCopies) {
    CDataDegre degre;
    degre.m_degre = 2.0;
    CEspeceEpH ion;
    ion.m_formule = "Fe2+";
    ion.GetHaut().Add(CFrontiere(-5, 0.771, 2, 0.771));
    CEspeceEpH hydroxyde;
    hydroxyde.m_formule = "Fe(OH)2(s)";
    hydroxyde.GetHaut().Add(CFrontiere(2, 0.771, 20, 0.2));
    hydroxyde.GetBas().Add(CFrontiere(7, -0.5, 20, -0.9));
    degre.Add(ion);
    degre.Add(hydroxyde);
    EXPECT_EQ(degre.GetEspeceEn(0.0, true)->m_formule, "Fe2+");
    EXPECT_EQ(degre.GetEspeceEn(2.0, true)->m_formule, "Fe2+"); // the first in array order
    EXPECT_EQ(degre.GetEspeceEn(8.0, false)->m_formule, "Fe(OH)2(s)");
    EXPECT_EQ(degre.GetEspeceEn(3.0, false), nullptr);
    double emin = 0, emax = 0;
    degre.GetEtendueE(emin, emax);
    EXPECT_EQ(emin, -0.9);
    EXPECT_EQ(emax, 0.771);

    CDataDegre copie(degre);
    copie[0].GetHaut().RemoveAll();
    EXPECT_EQ(degre[0].GetHaut().GetSize(), 1);
    CDataDegre lu = golden::load<CDataDegre>(ArchiveBytes(degre));
    EXPECT_EQ(lu.GetSize(), 2);
    EXPECT_EQ(lu.m_degre, 2.0);
    EXPECT_EQ(lu[1].GetBas()[0].m_x1, 7.0);
}
