#include "gui/view3d/GLGraphe.h"
#include "gui/view3d/PageGraphe3D.h"

#include "core/drawing/DocObserver.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptMessages.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/ui/DialogRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GLGrapheGui, VideoModesMapToSurfaceFormats) {
    struct Case {
        int couleur, profondeur;
        int r, g, b, a, depth;
    };
    const Case cases[] = {{0, 0, 3, 3, 2, -1, 16}, {1, 0, 5, 6, 5, -1, 16}, {3, 1, 8, 8, 8, 8, 32},
                          {2, 7, 8, 8, 8, -1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.couleur);
        const QSurfaceFormat f = CGLEnabledView::FormatModeVideo(c.couleur, c.profondeur, 1);
        EXPECT_EQ(f.redBufferSize(), c.r);
        EXPECT_EQ(f.greenBufferSize(), c.g);
        EXPECT_EQ(f.blueBufferSize(), c.b);
        EXPECT_EQ(f.alphaBufferSize(), c.a);
        if (c.profondeur <= 1) {
            EXPECT_EQ(f.depthBufferSize(), c.depth);
        }
        EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
        EXPECT_EQ(f.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    }
}

TEST(GLGrapheGui, PrintSizeKeepsTheProportionsOnThePrinterGrid) {
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 4800, 6800, 600, 600), QSize(4800, 3600));
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 4800, 6800, 600, 300), QSize(4800, 1800));
    EXPECT_TRUE(CGLGraphe::TailleImpression(0, 300, 4800, 6800, 600, 600).isEmpty());
    // A landscape A4 sheet: the picture at full width would leave it, so the height sets the scale.
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 6800, 4800, 600, 600), QSize(6400, 4800));
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 6800, 4800, 300, 600), QSize(3200, 4800));
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 6800, 5100, 600, 600), QSize(6800, 5100));
}

TEST(GLGrapheGui, ModesFollowTheDocumentWithoutAContext) {
    MessageRecorder messages;
    CMolvariaDoc doc;
    CGLGraphe vue(&doc);
    vue.resize(320, 240);
    vue.OnInitialUpdate();
    EXPECT_EQ(vue.GetMode(), CGLGraphe::kModeSurface);
    EXPECT_EQ(vue.GetSurface().GetDonnees()->GetText(), "Molvaria");
    vue.OnUpdate(kHintCristal3D);
    EXPECT_EQ(vue.GetMode(), CGLGraphe::kModeCristal);
    EXPECT_EQ(vue.GetTextePlan(3), "1");
    vue.OnUpdate(kHintSimulation3D);
    EXPECT_EQ(vue.GetMode(), CGLGraphe::kModeSurface);

    doc.SetIndexSimulation(kIndexSimulation3D, 1);
    CGLGraphe cristal(&doc);
    cristal.OnInitialUpdate();
    EXPECT_EQ(cristal.GetMode(), CGLGraphe::kModeCristal);

    EXPECT_TRUE(vue.CaptureImage().isNull());
    EXPECT_FALSE(vue.Copie());
}

// A new or an opened document shows its own 3D data only: after a mechanism surface, a new document's page is
// the empty one in its default look and titles; a document saved with a surface reopens on it, and one saved
// without any on the empty page.
TEST(GLGrapheGui, LessonPrepNewOrOpenedDocumentShowsOnlyItsOwnSurface) {
    MessageRecorder messages;
    QTemporaryDir dir;
    CMolvariaDoc doc;
    CGLGraphe vue(&doc);
    vue.resize(320, 240);
    vue.OnInitialUpdate();
    const std::string sansSurface = dir.filePath("sans.mvr").toStdString();
    ASSERT_TRUE(doc.OnSaveDocument(sansSurface));
    const CDataGraphe3D vide = vue.GetSurface().GetApparence();
    auto titres = [](const CDataGraphe3D& d) {
        return std::vector<std::string>{d.GetTitreX(), d.GetTitreY(), d.GetTitreZ()};
    };
    auto montreLaPageVide = [&](const char* quand) {
        SCOPED_TRACE(quand);
        EXPECT_EQ(vue.GetMode(), CGLGraphe::kModeSurface);
        EXPECT_EQ(titres(vue.GetSurface().GetApparence()), titres(vide));
        EXPECT_EQ(vue.GetSurface().GetApparence().m_info.m_couleurFin, vide.m_info.m_couleurFin);
        EXPECT_EQ(titres(vue.GetDataGraphe3D()), titres(vide));
        EXPECT_EQ(vue.GetSurface().GetDonnees()->GetText(), "Molvaria");
    };

    // A mechanism's surface: [C] over k1 and the time, drawn from green to white.
    CSimulation mecanisme;
    mecanisme.SetType(kTypeMecanisme);
    mecanisme.SetNom("Mécanisme");
    CDataReseau3D& reseau = mecanisme.GetReseau3D();
    reseau.SetGrandeur("[C]", 1, 2, 1000, "");
    reseau.SetParametreXNombre("temps", 0, 0, 10, 3);
    reseau.SetParametreYNombre("k1", 1, 1, 2, 2);
    reseau.GetValeurs() = matrice(3, 2);
    reseau.GetValeurs().GetElement(2, 1) = 0.5;
    reseau.GetDataGraphe3D().m_info.m_couleurFin = RGB(255, 255, 255);
    reseau.SetEtat(1);
    ASSERT_TRUE(doc.SetSimulation3D(mecanisme));
    vue.OnUpdate(kHintSimulation3D);
    ASSERT_EQ(titres(vue.GetSurface().GetApparence()), (std::vector<std::string>{"temps", "k1", "[C]"}));
    const std::string avecSurface = dir.filePath("avec.mvr").toStdString();
    ASSERT_TRUE(doc.OnSaveDocument(avecSurface));

    doc.OnNewDocument();
    vue.OnUpdate(kHintNouveau);
    montreLaPageVide("new");

    ASSERT_TRUE(doc.OnOpenDocument(avecSurface));
    vue.OnUpdate(kHintOuverture);
    EXPECT_EQ(titres(vue.GetSurface().GetApparence()), (std::vector<std::string>{"temps", "k1", "[C]"}));
    EXPECT_EQ(vue.GetSurface().GetDonnees()->m_nbLignes, 3);

    ASSERT_TRUE(doc.OnOpenDocument(sansSurface));
    vue.OnUpdate(kHintOuverture);
    montreLaPageVide("opened without a surface");
}

TEST(GLGrapheGui, PageWithoutOpenGLSaysSoOnce) {
    if (CGLEnabledView::OpenGLDisponible()) GTEST_SKIP() << "OpenGL disponible";
    MessageRecorder messages;
    CPageGraphe3D page(169, nullptr);
    page.resize(320, 240);
    const auto dits = [&messages] {
        int n = 0;
        for (const auto& t : messages.Texts())
            if (t == CGLEnabledView::kMessageSansContexte) ++n;
        return n;
    };
    page.show();
    QCoreApplication::processEvents();
    // Once a run: a page shown earlier in this test process may already have said it.
    const int premiere = dits();
    EXPECT_LE(premiere, 1);
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.GetVue()->isVisible());
    EXPECT_EQ(dits(), premiere);
    EXPECT_TRUE(page.OnCommand(CGLGraphe::ID_AFFICHE_CRISTAL));
    EXPECT_EQ(page.GetVue()->GetMode(), CGLGraphe::kModeCristal);
}

// Without OpenGL the page shows no scene: nothing to print or preview, and no dialog opens.
TEST(GLGrapheGui, PrintThreeDPageOffersNothingWithoutAScene) {
    if (CGLEnabledView::OpenGLDisponible()) GTEST_SKIP() << "OpenGL disponible";
    MessageRecorder messages;
    CPageGraphe3D page(169, nullptr);
    page.resize(320, 240);
    page.OnInitialUpdate();
    page.show();
    QCoreApplication::processEvents();
    int ouvertures = 0;
    const ScopedDialogRunner runner([&](QDialog& d) {
        ++ouvertures;
        d.reject();
        return d.result();
    });
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        SCOPED_TRACE(id);
        CCmdUI ui(id);
        EXPECT_TRUE(page.OnUpdateCommand(ui));
        EXPECT_FALSE(ui.IsEnabled());
        EXPECT_TRUE(page.OnCommand(id));
    }
    EXPECT_EQ(ouvertures, 0);
    EXPECT_TRUE(page.GetImageImprimee().isNull());
}

TEST(GLGrapheGui, PrintsAPictureToAPdfFile) {
    QTemporaryDir dir;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page3d.pdf"));
    const QSize taille = CGLGraphe::TailleImpression(image.width(), image.height(),
                                                     printer.pageLayout().paintRectPixels(printer.resolution()).width(),
                                                     printer.pageLayout().paintRectPixels(printer.resolution()).height(),
                                                     printer.logicalDpiX(), printer.logicalDpiY());
    ASSERT_FALSE(taille.isEmpty());
    {
        QPainter painter(&printer);
        painter.drawImage(QRect(QPoint(0, 0), taille), image);
    }
    EXPECT_GT(QFileInfo(dir.filePath("page3d.pdf")).size(), 0);
}

// The menu's entry of a command, looked for in the submenus too.
QAction* entree(QMenu* menu, int id) {
    for (QAction* a : menu->actions()) {
        if (a->data().toInt() == id) return a;
        if (a->menu())
            if (QAction* b = entree(a->menu(), id)) return b;
    }
    return nullptr;
}

// A point of the view over an atom, and the atom; (-1, -1) and -2 when none is found.
std::pair<QPoint, int> pointSurAtome(CGLGraphe& vue) {
    for (int y = 0; y < vue.height(); y += 2)
        for (int x = 0; x < vue.width(); x += 2) {
            const int j = vue.Pick(x, y);
            if (j >= 0) return {QPoint(x, y), j};
        }
    return {QPoint(-1, -1), -2};
}

TEST(GLGrapheGui, AStoppedSceneBuildKeepsTheSceneShownAndTheCrystal) {
    MessageRecorder messages;
    CMolvariaDoc doc;
    CCristal& cristal = doc.GetCristal();
    cristal.ChoisirModele(101);
    cristal.SetNbMailles(3, 3, 3);
    cristal.ConstruitScene();
    cristal.SetOptionsPolyedres(7);
    doc.SetIndexSimulation(kIndexSimulation3D, 1);
    CGLGraphe vue(&doc);
    vue.resize(400, 300);
    vue.OnUpdate(kHintCristal3D);
    const ListePrimitives3D avant = vue.GetPrimitivesCristal();
    ASSERT_FALSE(avant.empty());
    cristal.CommandeScene(43);
    const std::vector<std::string> octaedres = cristal.GetOctaedres();
    ASSERT_FALSE(octaedres.empty());

    // Esc at once: the zoomed or completed scene is not shown, the sites stay in the crystal.
    CommandLimits limites = GetCommandLimits();
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_ZOOM_PLUS));
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_AFFICHE_CRISTAL));
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
    EXPECT_TRUE(messages.Contains(std::string(kMsgArretUtilisateur) + " (0 polyèdre ou atome placé)"));
    const ListePrimitives3D& apres = vue.GetPrimitivesCristal();
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i) {
        EXPECT_EQ(apres[i].genre, avant[i].genre);
        ASSERT_EQ(apres[i].sommets.size(), avant[i].sommets.size());
        if (!avant[i].sommets.empty()) {
            EXPECT_EQ(apres[i].sommets[0].x, avant[i].sommets[0].x);
        }
    }
    EXPECT_EQ(cristal.GetOctaedres(), octaedres);

    // Shown again without stopping: the sites enter the scene.
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_AFFICHE_CRISTAL));
    std::size_t batons = 0;
    for (const auto& p : DeplieListe(vue.GetPrimitivesCristal()))
        if (p.genre == Primitive3D::Genre::batons) batons += p.sommets.size() / 2;
    EXPECT_EQ(batons, 18 * octaedres.size());
}

TEST(GLGrapheGui, PickingMenusAndCommandsOnTheCrystal) {
    MessageRecorder messages;
    CMolvariaDoc doc;
    CCristal& cristal = doc.GetCristal();
    cristal.ChoisirModele(101); // rock salt, one cell
    cristal.ConstruitScene();
    doc.SetIndexSimulation(kIndexSimulation3D, 1);
    CGLGraphe vue(&doc);
    vue.resize(400, 300);
    vue.OnUpdate(kHintCristal3D);
    ASSERT_FALSE(vue.GetPrimitivesCristal().empty());

    // Nothing lies at the corner of the view. Only the central Na+ (coordination 6) is left shown.
    EXPECT_LT(vue.Pick(1, 1), 0);
    int centre = -1;
    for (int j = 0; j < cristal.GetNbAtomes(); ++j) {
        std::string texte;
        int coordination = -1;
        cristal.GetInfoAtome(j, texte, coordination, true);
        if (coordination == 6)
            centre = j;
        else
            cristal.CommandeAtome(0, j, 0);
    }
    ASSERT_GE(centre, 0);
    ASSERT_TRUE(vue.Commande(CGLGraphe::ID_RAYONS_100 + 2));
    EXPECT_EQ(cristal.GetPourcentageRayons(), 50.0);
    EXPECT_TRUE(doc.IsModified());
    const auto [point, atome] = pointSurAtome(vue);
    ASSERT_EQ(atome, centre);

    auto menu = vue.CreeMenuContextuel(point);
    ASSERT_TRUE(menu);
    EXPECT_EQ(vue.GetAtomeChoisi(), atome);
    ASSERT_TRUE(entree(menu.get(), CGLGraphe::ID_ATOME_SITE_OCTA));
    EXPECT_TRUE(entree(menu.get(), CGLGraphe::ID_ATOME_SITE_OCTA)->isEnabled());
    EXPECT_FALSE(entree(menu.get(), CGLGraphe::ID_ATOME_SITE_TETRA)->isEnabled());
    EXPECT_TRUE(entree(menu.get(), CGLGraphe::ID_RAYONS_100 + 2)->isChecked());
    EXPECT_FALSE(entree(menu.get(), CGLGraphe::ID_RAYONS_100)->isChecked());
    EXPECT_TRUE(entree(menu.get(), CGLGraphe::ID_ROTATION_ESPACE)->isChecked());
    EXPECT_EQ(entree(menu.get(), CGLGraphe::ID_PLAN_ISOLER), nullptr);

    entree(menu.get(), CGLGraphe::ID_ATOME_SITE_OCTA)->trigger();
    EXPECT_EQ(cristal.GetNbPolyedres(), 1);
    entree(menu.get(), CGLGraphe::ID_ATOME_SELECTIONNER)->trigger();
    EXPECT_EQ(cristal.GetAtomes().GetElement(atome, CCristal::kColSelection), 1.0);
    // The selected atom's halo enters the scene.
    int halos = 0;
    for (const auto& p : vue.GetPrimitivesCristal())
        if (p.genre == Primitive3D::Genre::sphere && p.translucide) ++halos;
    EXPECT_EQ(halos, 1);

    // Empty space with two selected atoms: the distance between them.
    cristal.CommandeAtome(1, atome == 0 ? 1 : 0, 0);
    menu = vue.CreeMenuContextuel(QPoint(1, 1));
    ASSERT_TRUE(menu);
    EXPECT_LT(vue.GetAtomeChoisi(), 0);
    EXPECT_TRUE(entree(menu.get(), CGLGraphe::ID_ATOME_DISTANCE));
    EXPECT_EQ(entree(menu.get(), CGLGraphe::ID_ATOME_SELECTIONNER), nullptr);
    cristal.SetPourcentageRayons(74.5);
    menu = vue.CreeMenuContextuel(QPoint(1, 1));
    EXPECT_TRUE(entree(menu.get(), CGLGraphe::ID_RAYONS_100 + 1)->isChecked());

    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_SELECTION_SUPPRIMER));
    EXPECT_EQ(cristal.GetNbSelectionnes(), 0);
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_SITES_EFFACER));
    EXPECT_EQ(cristal.GetNbPolyedres(), 0);
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_RAYONS_AUCUN));
    for (const auto& p : vue.GetPrimitivesCristal())
        EXPECT_NE(p.genre, Primitive3D::Genre::sphere);
    EXPECT_LT(vue.Pick(200, 150), 0);
    EXPECT_TRUE(vue.Commande(CGLGraphe::ID_ROTATION_PLAN));
    EXPECT_EQ(vue.GetController().GetSpinMode(), 2);
    EXPECT_FALSE(vue.Commande(12345));

    // The surface has no crystal menu: its own holds "Options..." alone.
    vue.ShowSurface();
    const std::unique_ptr<QMenu> surface = vue.CreeMenuContextuel(QPoint(200, 150));
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->actions().size(), 1);
    EXPECT_EQ(surface->actions()[0]->text(), QStringLiteral("Options..."));
    EXPECT_EQ(surface->actions()[0]->data().toInt(), CGLGraphe::ID_OPTIONS_3D);
}

// The crystal's display options: a slider left where it opened keeps the view's value, even one its steps
// cannot show; a moved slider sets it.
TEST(GLGrapheGui, CrystalOptionsKeepWhatTheSlidersDidNotChange) {
    struct Case {
        const char* nom;
        const char* curseur; // slider moved, or none
        int position;
        double zoom, ambiant, diffus;
    };
    const double zoomBoutons = 2.5 * 1.1 * 1.1;
    const Case cases[] = {{"rien de bougé", nullptr, 0, zoomBoutons, 0.2, 0.5},
                          {"zoom", "1062", 80, 4.0, 0.2, 0.5},
                          {"lumière ambiante", "1063", 60, zoomBoutons, 0.3, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CMolvariaDoc doc;
        doc.GetCristal().ChoisirModele(101);
        doc.GetCristal().ConstruitScene();
        doc.SetIndexSimulation(kIndexSimulation3D, 1);
        CGLGraphe vue(&doc);
        vue.OnUpdate(kHintCristal3D);
        ASSERT_TRUE(vue.Commande(CGLGraphe::ID_ZOOM_PLUS));
        ASSERT_TRUE(vue.Commande(CGLGraphe::ID_ZOOM_PLUS));
        int ouvertures = 0;
        ScopedDialogRunner runner([&](QDialog& d) {
            ++ouvertures;
            if (c.curseur) d.findChild<QSlider*>(QString::fromLatin1(c.curseur))->setValue(c.position);
            d.accept();
            return d.result();
        });
        ASSERT_TRUE(vue.Commande(CGLGraphe::ID_OPTIONS_3D));
        EXPECT_EQ(ouvertures, 1);
        EXPECT_DOUBLE_EQ(vue.GetZoom(), c.zoom);
        EXPECT_DOUBLE_EQ(vue.GetAmbiant(), c.ambiant);
        EXPECT_DOUBLE_EQ(vue.GetDiffus(), c.diffus);
    }
}

} // namespace
