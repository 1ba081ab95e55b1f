#include "gui/view3d/GLGraphe.h"
#include "gui/view3d/PageGraphe3D.h"

#include "core/document/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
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
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 4800, 600, 600), QSize(4800, 3600));
    EXPECT_EQ(CGLGraphe::TailleImpression(400, 300, 4800, 600, 300), QSize(4800, 1800));
    EXPECT_TRUE(CGLGraphe::TailleImpression(0, 300, 4800, 600, 600).isEmpty());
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

TEST(GLGrapheGui, PageWithoutOpenGLSaysSoOnce) {
    if (CGLEnabledView::OpenGLDisponible()) GTEST_SKIP() << "OpenGL disponible";
    MessageRecorder messages;
    CPageGraphe3D page(169, nullptr);
    page.resize(320, 240);
    page.show();
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.GetVue()->isVisible());
    int n = 0;
    for (const auto& t : messages.Texts())
        if (t == CGLEnabledView::kMessageSansContexte) ++n;
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(page.OnCommand(CGLGraphe::ID_AFFICHE_CRISTAL));
    EXPECT_EQ(page.GetVue()->GetMode(), CGLGraphe::kModeCristal);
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
                                                     printer.logicalDpiX(), printer.logicalDpiY());
    ASSERT_FALSE(taille.isEmpty());
    {
        QPainter painter(&printer);
        painter.drawImage(QRect(QPoint(0, 0), taille), image);
    }
    EXPECT_GT(QFileInfo(dir.filePath("page3d.pdf")).size(), 0);
}

} // namespace
