#pragma once

#include "core/drawing/DocObserver.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class CCmdUI;
class CPageFrame;
class matrice;

// A page of the main frame: created the first time it is shown, then kept hidden while another is shown.
// Commands reach the page shown before the frame; a page takes those it handles. The frame registers every
// page with the document, whose hints reach it through OnUpdate.
class CPageView : public QWidget, public CDocObserver {
    Q_OBJECT
public:
    CPageView(int pageId, CPageFrame* frame, QWidget* parent = nullptr);

    int GetPageId() const { return m_pageId; }
    CPageFrame* GetFrame() const { return m_frame; }

    // Called once, after creation, before the page is first shown.
    virtual void OnInitialUpdate() {}
    // The document's hints (DocObserver.h).
    void OnUpdate(int hint, const CObject* hintObject) override {
        (void)hint;
        (void)hintObject;
    }
    // The page's help page (Aide/<context>.html) that F1 opens; by default the page's own id.
    virtual int GetHelpContext() const { return m_pageId; }
    // True when the page handled the command.
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }
    // True when the page has a handler for the command; it then sets the command's state.
    virtual bool OnUpdateCommand(CCmdUI& cmdUI) {
        (void)cmdUI;
        return false;
    }

    // A results table handed to the spreadsheet page: column titles, values and further texts. False when
    // the page takes no tables.
    virtual bool ImportResultats(const std::vector<std::string>& titles, const matrice& values,
                                 const std::vector<std::string>& texts) {
        (void)titles;
        (void)values;
        (void)texts;
        return false;
    }

private:
    int m_pageId;
    CPageFrame* m_frame;
};

// The page of a module whose content comes later: it carries the page's name.
class CEmptyPage : public CPageView {
    Q_OBJECT
public:
    CEmptyPage(int pageId, const QString& name, CPageFrame* frame, QWidget* parent = nullptr);
};
