// The 3D page printed and previewed from the main window as a user does it, whether or not the machine has a
// printer: the print dialog's PDF file and the preview hold the picture of the scene, one page wide.

#include "core/app/TypesEtude.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/ui/DialogRunner.h"
#include "gui/view3d/GLGraphe.h"
#include "gui/view3d/PageGraphe3D.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The scene shown: each has colours that white paper never shows.
struct Scene {
    const char* nom;
    std::function<void(CMolvariaDoc&)> montre;
    std::function<bool(QColor)> couleurDeScene;
};

const Scene kScenes[] = {
    {"crystal",
     [](CMolvariaDoc& doc) {
         // Rock salt: the lit Cl- spheres are green.
         doc.GetCristal().ChoisirModele(101);
         doc.GetCristal().ConstruitScene();
         doc.SetIndexSimulation(kIndexSimulation3D, 1);
         doc.UpdateAllViews(kHintCristal3D);
     },
     [](QColor c) { return c.green() > 60 && c.green() > 2 * c.red() && c.green() > 2 * c.blue(); }},
    {"surface",
     [](CMolvariaDoc& doc) {
         // A slope from the red start band to the blue end band.
         CSimulation sim;
         matrice& v = sim.GetReseau3D().GetValeurs();
         v = matrice(20, 20);
         for (int i = 0; i < 20; ++i)
             for (int j = 0; j < 20; ++j)
                 v.GetElement(i, j) = i + j;
         doc.SetSimulation3D(sim);
     },
     [](QColor c) { return c.blue() > 150 && c.red() < 60 && c.green() < 60; }},
};

class PrintThreeDPage : public PageEtudeFixture {
protected:
    void SetUp() override {
        PageEtudeFixture::SetUp();
        if (!CGLEnabledView::OpenGLDisponible()) GTEST_SKIP() << "pas de contexte OpenGL";
        CGLEnabledView::DeverrouillePourTests();
        m_frame->resize(1000, 700);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    static void calme() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The scene sent to the 3D page, which then comes up as the crystal page brings it.
    CPageGraphe3D* montre(const Scene& scene) {
        scene.montre(*m_document);
        m_frame->OnGraphe3D();
        calme();
        return dynamic_cast<CPageGraphe3D*>(m_frame->FindPage(PAGE_GRAPHE3D));
    }

    // The command as the menu item or the toolbar button gives it: nothing when the item is greyed.
    void commande(int id) {
        QAction* action = m_frame->GetCommand(id);
        ASSERT_NE(action, nullptr);
        m_frame->UpdateCommandUI();
        action->trigger();
    }

    static int pixelsDeScene(const QImage& image, const std::function<bool(QColor)>& couleurDeScene) {
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (couleurDeScene(image.pixelColor(x, y))) ++n;
        return n;
    }
};

TEST_F(PrintThreeDPage, CommandsOfferedWhileASceneIsShown) {
    // A page whose view never came to the screen has no scene to print.
    {
        CPageGraphe3D cachee(PAGE_GRAPHE3D, nullptr);
        for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
            CCmdUI ui(id);
            EXPECT_TRUE(cachee.OnUpdateCommand(ui)) << id;
            EXPECT_FALSE(ui.IsEnabled()) << id;
        }
    }
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.nom);
        ASSERT_NE(montre(scene), nullptr);
        // As the menu and the toolbar show them, with no other event after the page came up.
        EXPECT_TRUE(m_frame->GetCommand(ID_FILE_PRINT)->isEnabled());
        EXPECT_TRUE(m_frame->GetCommand(ID_FILE_PRINT_PREVIEW)->isEnabled());
        EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT));
        EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT_PREVIEW));
        EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT_SETUP));
    }
}

TEST_F(PrintThreeDPage, CrystalAndSurfaceToThePrintDialogsPdfFile) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.nom);
        CPageGraphe3D* page = montre(scene);
        ASSERT_NE(page, nullptr);
        const QString fichier = QDir(m_dir.path()).filePath(QStringLiteral("%1.pdf").arg(scene.nom));
        int ouvertures = 0, pageMax = 0;
        {
            // The dialog's PDF file chosen and named as a user does on a machine without a printer.
            const ScopedDialogRunner runner([&](QDialog& d) {
                auto* dialogue = qobject_cast<QPrintDialog*>(&d);
                if (!dialogue) return int(QDialog::Rejected);
                ++ouvertures;
                pageMax = dialogue->maxPage();
                // Shown, as the dialog lists the printers and the PDF file when it shows.
                d.show();
                calme();
                auto* imprimantes = d.findChild<QComboBox*>(QStringLiteral("printers"));
                auto* nom = d.findChild<QLineEdit*>(QStringLiteral("filename"));
                if (!imprimantes || !nom) return int(QDialog::Rejected);
                // The PDF file is the list's last entry, after the installed printers.
                imprimantes->setCurrentIndex(imprimantes->count() - 1);
                nom->setText(fichier);
                d.accept();
                return d.result();
            });
            commande(ID_FILE_PRINT);
        }
        ASSERT_EQ(ouvertures, 1);
        EXPECT_EQ(pageMax, 1);
        EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];

        // The picture handed to the printer: the view's size, the scene on white.
        const QImage image = page->GetImageImprimee();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), page->GetVue()->size() * page->GetVue()->devicePixelRatio());
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
        EXPECT_GT(pixelsDeScene(image, scene.couleurDeScene), 200);

        // One page, which holds that picture.
        QFile pdf(fichier);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray octets = pdf.readAll();
        EXPECT_TRUE(octets.startsWith("%PDF"));
        EXPECT_EQ(QString::fromLatin1(octets).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))),
                  1);
        const QString objetImage = QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s*%1\\s*/Height\\s*%2\\b")
                                       .arg(image.width())
                                       .arg(image.height());
        EXPECT_TRUE(QString::fromLatin1(octets).contains(QRegularExpression(objetImage)))
            << objetImage.toStdString();
    }
}

TEST_F(PrintThreeDPage, CrystalAndSurfacePreviewedOnOnePage) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.nom);
        CPageGraphe3D* page = montre(scene);
        ASSERT_NE(page, nullptr);
        int ouvertures = 0, pages = 0;
        QImage apercu;
        {
            // The preview drawn as its window shows it, then closed.
            const ScopedDialogRunner runner([&](QDialog& d) {
                if (!qobject_cast<QPrintPreviewDialog*>(&d)) return int(QDialog::Rejected);
                ++ouvertures;
                auto* vue = d.findChild<QPrintPreviewWidget*>();
                if (!vue) return int(QDialog::Rejected);
                d.resize(700, 900);
                d.show();
                calme();
                pages = vue->pageCount();
                apercu = vue->grab().toImage();
                d.reject();
                return d.result();
            });
            commande(ID_FILE_PRINT_PREVIEW);
        }
        ASSERT_EQ(ouvertures, 1);
        EXPECT_EQ(pages, 1);
        ASSERT_FALSE(apercu.isNull());
        EXPECT_GT(pixelsDeScene(apercu, scene.couleurDeScene), 20);
        EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
    }
}

// On the page's paper, the picture takes the whole printable width and keeps its proportions.
TEST_F(PrintThreeDPage, PictureScaledToThePageWidth) {
    CPageGraphe3D* page = montre(kScenes[0]);
    ASSERT_NE(page, nullptr);
    QImage feuille(1240, 1754, QImage::Format_RGB32); // A4 at 150 dpi
    feuille.setDotsPerMeterX(5906);
    feuille.setDotsPerMeterY(5906);
    const QColor papier(200, 200, 200);
    feuille.fill(papier);
    EXPECT_FALSE(page->Imprime(feuille)); // nothing printed yet: no picture
    {
        const ScopedDialogRunner runner([](QDialog& d) {
            d.reject();
            return d.result();
        });
        commande(ID_FILE_PRINT);
    }
    const QImage image = page->GetImageImprimee();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(page->Imprime(feuille));
    const int hauteur = feuille.width() * image.height() / image.width();
    for (int x : {0, feuille.width() / 2, feuille.width() - 1}) {
        EXPECT_EQ(feuille.pixelColor(x, 1), QColor(Qt::white)) << x;
        EXPECT_EQ(feuille.pixelColor(x, hauteur - 2), QColor(Qt::white)) << x;
        EXPECT_EQ(feuille.pixelColor(x, hauteur + 2), papier) << x;
    }
    EXPECT_GT(pixelsDeScene(feuille, kScenes[0].couleurDeScene), 200);
}

} // namespace
