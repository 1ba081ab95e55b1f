#include "gui/view3d/GLGraphe.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QTimer>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A view drawn under Xvfb with Mesa: probes of the framebuffer, not whole images.
class GLGrapheTest : public ::testing::Test {
protected:
    void SetUp() override {
        CGLEnabledView::DeverrouillePourTests();
        vue = std::make_unique<CGLGraphe>(&doc);
        vue->resize(400, 300);
        vue->show();
        QCoreApplication::processEvents();
        if (!vue->HasContext()) GTEST_SKIP() << "pas de contexte OpenGL";
    }

    QImage image() { return vue->grabFramebuffer(); }

    static bool proche(QColor c, int r, int g, int b, int tolerance = 40) {
        return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
               std::abs(c.blue() - b) <= tolerance;
    }

    void envoieCristal(int code) {
        CCristal& c = doc.GetCristal();
        c.ChoisirModele(code);
        c.ConstruitScene();
        doc.SetIndexSimulation(kIndexSimulation3D, 1);
        vue->OnUpdate(kHintCristal3D);
    }

    MessageRecorder messages;
    CMolvariaDoc doc;
    std::unique_ptr<CGLGraphe> vue;
};

TEST_F(GLGrapheTest, CubeFrameOnTheBackground) {
    const QImage im = image();
    ASSERT_FALSE(im.isNull());
    EXPECT_EQ(vue->GetLastError(), 0u);
    EXPECT_FALSE(CGLEnabledView::IsVerrouille());
    EXPECT_TRUE(proche(im.pixelColor(2, 2), 0, 0, 0)); // black background
    // The cube sits in the middle, in colour.
    const QColor centre = im.pixelColor(im.width() / 2, im.height() / 2);
    EXPECT_GT(centre.red() + centre.green() + centre.blue(), 100);
}

TEST_F(GLGrapheTest, SurfaceBandsAndWhiteCopy) {
    auto sim = std::make_unique<CSimulation>();
    matrice& v = sim->GetReseau3D().GetValeurs();
    v = matrice(20, 20);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            v.GetElement(i, j) = i + j;
    doc.SetSimulation3D(*sim);
    vue->OnUpdate(kHintSimulation3D);
    EXPECT_EQ(vue->GetMode(), CGLGraphe::kModeSurface);
    QImage im = image();
    EXPECT_EQ(vue->GetLastError(), 0u);
    // Somewhere the surface shows its red start band and its blue end band.
    bool rouge = false, bleu = false;
    for (int y = 0; y < im.height(); y += 3)
        for (int x = 0; x < im.width(); x += 3) {
            const QColor c = im.pixelColor(x, y);
            rouge = rouge || proche(c, 255, 0, 0, 30);
            bleu = bleu || proche(c, 0, 0, 255, 30);
        }
    EXPECT_TRUE(rouge);
    EXPECT_TRUE(bleu);
    // Copying draws on white and hands the view's picture to the clipboard.
    ASSERT_TRUE(vue->Copie());
    const QImage copie = QApplication::clipboard()->image();
    EXPECT_EQ(copie.size(), im.size());
    EXPECT_TRUE(proche(copie.pixelColor(2, 2), 255, 255, 255));
    EXPECT_TRUE(proche(image().pixelColor(2, 2), 0, 0, 0));
}

// A product's concentration over rate constant and time, as a kinetics study makes it: each axis title, alone on
// the graph, changes the picture in the starting orientation, even where it lies behind the surface.
TEST_F(GLGrapheTest, EveryAxisTitleShowsInFrontOfTheSurface) {
    const auto dessine = [&](const std::string& x, const std::string& y, const std::string& z) {
        CSimulation sim;
        matrice& v = sim.GetReseau3D().GetValeurs();
        v = matrice(25, 25);
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 25; ++j)
                v.GetElement(i, j) = 1 - std::exp(-i / 24.0 * j * 10 / 24.0);
        sim.GetReseau3D().GetDataGraphe3D().SetTitreX(x);
        sim.GetReseau3D().GetDataGraphe3D().SetTitreY(y);
        sim.GetReseau3D().GetDataGraphe3D().SetTitreZ(z);
        doc.SetSimulation3D(sim);
        vue->OnUpdate(kHintSimulation3D);
        return image();
    };
    const QImage sansTitre = dessine("", "", "");
    ASSERT_FALSE(sansTitre.isNull());
    const auto changes = [&](const QImage& im) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.pixel(x, y) != sansTitre.pixel(x, y)) ++n;
        return n;
    };
    const char* const titre = "WWWWW";
    EXPECT_GT(changes(dessine(titre, "", "")), 200) << "titre x";
    EXPECT_GT(changes(dessine("", titre, "")), 200) << "titre y";
    EXPECT_GT(changes(dessine("", "", titre)), 200) << "titre z";
    EXPECT_EQ(vue->GetLastError(), 0u);
}

TEST_F(GLGrapheTest, RockSaltCellShowsItsIons) {
    envoieCristal(101);
    EXPECT_EQ(vue->GetMode(), CGLGraphe::kModeCristal);
    const QImage im = image();
    EXPECT_EQ(vue->GetLastError(), 0u);
    bool vert = false;
    for (int y = 0; y < im.height(); y += 2)
        for (int x = 0; x < im.width(); x += 2) {
            const QColor c = im.pixelColor(x, y);
            vert = vert || (c.green() > 60 && c.green() > 2 * c.red() && c.green() > 2 * c.blue());
        }
    EXPECT_TRUE(vert); // lit Cl- spheres
    int spheres = 0;
    for (const auto& p : vue->GetPrimitivesCristal())
        if (p.genre == Primitive3D::Genre::sphere) ++spheres;
    EXPECT_EQ(spheres, doc.GetCristal().GetNbAtomes());
}

TEST_F(GLGrapheTest, ToolsOnTheCrystalDrawWithoutError) {
    CCristal& c = doc.GetCristal();
    c.ChoisirModele(101);
    c.ConstruitScene();
    c.CommandeScene(43);
    c.SetOptionsPolyedres(7);
    c.GetPlan()->SetPlan(0, 0, 1, 0.5);
    c.OperationPlan(30, 0);
    c.CommandeAtome(1, 0, 0);
    doc.SetIndexSimulation(kIndexSimulation3D, 1);
    vue->OnUpdate(kHintCristal3D);
    const QImage im = image();
    EXPECT_EQ(vue->GetLastError(), 0u);
    ASSERT_FALSE(im.isNull());
    std::size_t triangles = 0;
    for (const auto& p : DeplieListe(vue->GetPrimitivesCristal()))
        if (p.genre == Primitive3D::Genre::triangles) triangles += p.sommets.size() / 3;
    EXPECT_EQ(triangles, 8u);
    // The page's commands rebuild the compiled scene in the view's context.
    EXPECT_TRUE(vue->Commande(CGLGraphe::ID_ZOOM_PLUS));
    image();
    EXPECT_EQ(vue->GetLastError(), 0u);
}

TEST_F(GLGrapheTest, ListsAndAccentedText) {
    vue->makeCurrent();
    CGLDisplayList a, b;
    ASSERT_TRUE(a.BeginDefinition(false));
    EXPECT_FALSE(b.BeginDefinition(false));
    a.EndDefinition();
    EXPECT_EQ(b.GetName(), 0u);
    b.Draw(); // never defined: nothing
    a.Delete();
    // "é" has its own glyph: drawing it moves the raster position by its width.
    glRasterPos2f(0, 0);
    GLfloat avant[4], apres[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, avant);
    vue->DrawBitmapText("é");
    glGetFloatv(GL_CURRENT_RASTER_POSITION, apres);
    EXPECT_GT(apres[0], avant[0]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    vue->doneCurrent();
}

// Run only by the test molvaria_gl_tests_without_glu (tests/CMakeLists.txt), where GLU cannot be loaded: the
// crystal, all spheres and cylinders, is not drawn, and the view says why once, with no OpenGL error.
TEST_F(GLGrapheTest, DISABLED_WithoutGluTheCrystalSaysWhyOnce) {
    envoieCristal(101);
    image();
    vue->update();
    const QImage im = image();
    EXPECT_EQ(vue->GetLastError(), 0u);
    EXPECT_FALSE(CGLEnabledView::IsVerrouille());
    const std::string raison = "La bibliothèque « " MOLVARIA_GLU_SONAME " » est introuvable ou ne peut pas être "
                               "chargée : les sphères, cylindres et disques des vues en 3D ne peuvent pas être "
                               "dessinés.";
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(raison, 0), 0u) << messages.Texts()[0];
    bool vert = false;
    for (int y = 0; y < im.height(); y += 2)
        for (int x = 0; x < im.width(); x += 2) {
            const QColor c = im.pixelColor(x, y);
            vert = vert || (c.green() > 60 && c.green() > 2 * c.red() && c.green() > 2 * c.blue());
        }
    EXPECT_FALSE(vert);
}

// Shows the page with a surface or a rock-salt crystal for a screenshot; run by hand:
// molvaria_gl_tests --gtest_also_run_disabled_tests --gtest_filter=*Montre* with MOLVARIA_MONTRE=cristal
// (MOLVARIA_OUTILS=1 adds an octahedron, a kept plane and a selected atom).
TEST_F(GLGrapheTest, DISABLED_Montre) {
    const char* quoi = std::getenv("MOLVARIA_MONTRE");
    if (quoi && std::string(quoi) == "cristal") {
        envoieCristal(std::getenv("MOLVARIA_CODE") ? std::atoi(std::getenv("MOLVARIA_CODE")) : 101);
        if (std::getenv("MOLVARIA_OUTILS")) {
            CCristal& c = doc.GetCristal();
            c.CommandeScene(43);
            c.SetOptionsPolyedres(7);
            c.GetPlan()->SetPlan(0, 0, 1, 0.5);
            c.OperationPlan(30, 0);
            c.CommandeAtome(1, 0, 0);
            c.SetPourcentageRayons(30);
            vue->OnUpdate(kHintCristal3D);
        }
    } else {
        CSimulation sim;
        matrice& v = sim.GetReseau3D().GetValeurs();
        v = matrice(30, 30);
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 30; ++j)
                v.GetElement(i, j) = std::sin(i / 5.0) * std::cos(j / 6.0);
        sim.GetReseau3D().GetDataGraphe3D().SetTitreX("Concentration");
        sim.GetReseau3D().GetDataGraphe3D().SetTitreY("Température");
        sim.GetReseau3D().GetDataGraphe3D().SetTitreZ("pH");
        doc.SetSimulation3D(sim);
        vue->OnUpdate(kHintSimulation3D);
    }
    vue->setWindowTitle(QStringLiteral("Page graphe 3D"));
    vue->resize(800, 600);
    QTimer::singleShot(8000, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

} // namespace
