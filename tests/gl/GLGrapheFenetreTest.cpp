// The 3D page inside the main window, driven as a user drives it: how many times the view draws its scene.
// A software renderer takes up to a second over a scene, so each change draws it once and what only moves the
// keyboard focus or the active window draws nothing.

#include "core/app/TypesEtude.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/view3d/GLGraphe.h"
#include "gui/view3d/PageGraphe3D.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

class GLGrapheFenetreTest : public PagesProgrammeFixture {
protected:
    void SetUp() override {
        PagesProgrammeFixture::SetUp();
        // As on desktops whose inactive windows show other colours: Qt repaints widgets on activation then.
        m_palette = QApplication::palette();
        QPalette inactive = m_palette;
        inactive.setColor(QPalette::Inactive, QPalette::Highlight, QColor(120, 120, 120));
        QApplication::setPalette(inactive);
        if (!CGLEnabledView::OpenGLDisponible()) GTEST_SKIP() << "pas de contexte OpenGL";
        CGLEnabledView::DeverrouillePourTests();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        QApplication::setActiveWindow(m_frame.get());
    }

    void TearDown() override {
        PagesProgrammeFixture::TearDown();
        QApplication::setPalette(m_palette);
    }

    // Everything queued is done: updates asked for are painted.
    static void calme() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // A button of a page clicked with the mouse, which takes the keyboard focus.
    static void clique(CFormEtude& page, int id) {
        auto* bouton = qobject_cast<QPushButton*>(page.Controle(id));
        ASSERT_NE(bouton, nullptr) << id;
        QTest::mouseClick(bouton, Qt::LeftButton);
    }

    // A dialog shown and handed the keyboard by the window manager, filled in, then "Valider"; the main
    // window gets the keyboard back once the command is over.
    ScopedDialogRunner valider(const std::function<bool(QDialog&)>& remplir) {
        return ScopedDialogRunner([remplir](QDialog& d) {
            if (!remplir(d)) return int(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            calme();
            d.accept();
            return d.result();
        });
    }
    void retourFenetre() {
        calme();
        QApplication::setActiveWindow(m_frame.get());
        calme();
    }

    // What the screen shows of the view, as the X server holds it: the pixels that differ from the background
    // (a corner's), one in four counted. A grab of the widget would draw the scene again.
    int pixelsDeScene() {
        CGLGraphe* v = vue();
        const QPoint coin = v->mapTo(m_frame.get(), QPoint(0, 0));
        const QImage im = m_frame->screen()
                              ->grabWindow(m_frame->winId(), coin.x(), coin.y(), v->width(), v->height())
                              .toImage();
        if (im.isNull()) return 0;
        const QRgb fond = im.pixel(1, 1);
        int n = 0;
        for (int y = 0; y < im.height(); y += 2)
            for (int x = 0; x < im.width(); x += 2)
                if (im.pixel(x, y) != fond) ++n;
        return n;
    }

    CGLGraphe* vue() {
        auto* page = dynamic_cast<CPageGraphe3D*>(m_frame->FindPage(PAGE_GRAPHE3D));
        return page ? page->GetVue() : nullptr;
    }

    QPalette m_palette;
};

TEST_F(GLGrapheFenetreTest, ViewDrawnOncePerChange) {
    m_document->SetSimulation(KindSimulation::mecanisme, MecanismePremierOrdre());
    m_document->GetCristal().ChoisirModele(101);
    const auto mecanisme = [this]() -> CFormMecanisme& {
        m_frame->ShowStudyPage(kTypeMecanisme);
        return *dynamic_cast<CFormMecanisme*>(m_frame->FindPage(CFormMecanisme::kPageId));
    };
    mecanisme().OnCommand(CFormEtude::kTracer);
    calme();

    const auto surface = [&] {
        CFormMecanisme& page = mecanisme();
        calme();
        {
            const ScopedDialogRunner runner = valider([](QDialog& d) {
                auto* s = dynamic_cast<CDLOGGraphe3DCinetiqueBase*>(&d);
                if (!s) return false;
                s->GetParametre()->setCurrentIndex(1);
                s->Champ(3049)->setText(QStringLiteral("0,1"));
                s->Champ(3050)->setText(QStringLiteral("1"));
                s->Champ(3055)->setText(QStringLiteral("4"));
                return true;
            });
            clique(page, CFormEtude::kGraphe3D);
        }
        retourFenetre();
        // The page shown took the keyboard while the dialog had it: the view gets it back with the window.
        EXPECT_TRUE(vue() && vue()->hasFocus());
    };
    // The page's "Options..." of the scene shown, its dialog confirmed as it opens.
    const auto options = [&] {
        {
            const ScopedDialogRunner runner = valider([](QDialog&) { return true; });
            m_frame->FindPage(PAGE_GRAPHE3D)->OnCommand(CGLGraphe::ID_OPTIONS_3D);
        }
        retourFenetre();
    };
    // The crystal set up through its dialog, then "Tracer", which shows it on the 3D page.
    const auto cristal = [&] {
        m_frame->ShowStudyPage(kTypeCristal);
        auto& page = *dynamic_cast<CFormCristal*>(m_frame->FindPage(CFormCristal::kPageId));
        calme();
        {
            const ScopedDialogRunner runner =
                valider([](QDialog& d) { return dynamic_cast<CDLOGCaracteristiquesEtude*>(&d) != nullptr; });
            clique(page, CFormEtude::kCaracteristiques);
        }
        retourFenetre();
        clique(page, CFormEtude::kTracer);
        calme();
    };

    struct Pas {
        const char* nom;
        std::function<void()> action;
        long dessins;
        int mode;
    };
    const Pas pas[] = {
        {"first surface command", surface, 1, CGLGraphe::kModeSurface},
        {"surface command again", surface, 1, CGLGraphe::kModeSurface},
        {"surface options", options, 1, CGLGraphe::kModeSurface},
        {"focus out of the view",
         [&] {
             vue()->clearFocus();
             calme();
             EXPECT_FALSE(vue()->hasFocus());
         },
         0, CGLGraphe::kModeSurface},
        {"focus into the view",
         [&] {
             vue()->setFocus(Qt::MouseFocusReason);
             calme();
             EXPECT_TRUE(vue()->hasFocus());
         },
         0, CGLGraphe::kModeSurface},
        {"another window activated, then the main window again",
         [&] {
             QApplication::setActiveWindow(nullptr);
             retourFenetre();
         },
         0, CGLGraphe::kModeSurface},
        {"rotation step",
         [&] {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
             QCoreApplication::sendEvent(vue(), &e);
             calme();
         },
         1, CGLGraphe::kModeSurface},
        {"main window resized",
         [&] {
             m_frame->resize(m_frame->width() + 40, m_frame->height() + 30);
             calme();
         },
         1, CGLGraphe::kModeSurface},
        {"first crystal command", cristal, 1, CGLGraphe::kModeCristal},
        {"crystal command again", cristal, 1, CGLGraphe::kModeCristal},
        {"crystal options", options, 1, CGLGraphe::kModeCristal},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.nom);
        const long avant = vue() ? vue()->GetNbDessins() : 0;
        p.action();
        ASSERT_NE(vue(), nullptr);
        EXPECT_EQ(vue()->GetNbDessins() - avant, p.dessins);
        EXPECT_EQ(vue()->GetMode(), p.mode);
        EXPECT_GT(pixelsDeScene(), 2000);
    }
    EXPECT_EQ(vue()->GetLastError(), 0u);
    EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
}

} // namespace
