#pragma once

#include "BenchApplication.h"

#include "core/document/MolvariaDoc.h"
#include "gui/shell/MainFrame.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

// A document shown in a main frame, as the program shows it, for the page benchmarks; the frame lets go of
// the document before either goes. The frame is made, shown and ended from inside dispatched events, as the
// program does all of it: the benchmarks after a page's start with what the program's own computing meets.
class CCadreBench {
public:
    CCadreBench() {
        DansUnEvenement([this] {
            m_frame = std::make_unique<CMainFrame>(m_dir.filePath(QStringLiteral("bars.ini")));
            m_frame->SetDocument(&m_doc);
        });
    }
    ~CCadreBench() {
        DansUnEvenement([this] {
            m_frame->SetDocument(nullptr);
            m_frame.reset();
        });
    }
    CCadreBench(const CCadreBench&) = delete;
    CCadreBench& operator=(const CCadreBench&) = delete;

    CMolvariaDoc& Doc() { return m_doc; }
    CMainFrame& Frame() { return *m_frame; }

    // The study page of `type` at 1100 x 700, the size every page benchmark paints; null when it is not there.
    template <class Page> Page* Afficher(int type, int pageId = Page::kPageId) {
        Page* page = nullptr;
        DansUnEvenement([&] {
            m_frame->ShowStudyPage(type);
            page = dynamic_cast<Page*>(m_frame->FindPage(pageId));
            if (page) page->resize(1100, 700);
        });
        return page;
    }

    // The frame on screen at 1200 x 850, its first paint done: what a computation then shows is painted.
    void Montrer() {
        DansUnEvenement([this] {
            m_frame->resize(1200, 850);
            m_frame->show();
        });
        QCoreApplication::processEvents();
    }

private:
    // The application exists before any widget.
    QApplication& m_application = BenchApplication();
    QTemporaryDir m_dir;
    CMolvariaDoc m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
