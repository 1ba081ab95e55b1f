#pragma once

class CMainFrame;
class CPageView;
class QWidget;

// Makes the page of a page id, or null when the id is not a page's. Each page class is made here: a page
// whose class is not written yet is an empty page with its name.
CPageView* CreatePageView(int pageId, CMainFrame* frame, QWidget* parent);
