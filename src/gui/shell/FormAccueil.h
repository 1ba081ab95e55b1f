#pragma once

#include "gui/app/PageView.h"

class CMainFrame;
class QLabel;

// The home page: the program's picture centred on a sky-blue face. The collection commands have nothing to
// work on here and stay disabled while it is shown.
class CFormAccueil : public CPageView {
    Q_OBJECT
public:
    static constexpr int kPageId = 130;

    CFormAccueil(CMainFrame* frame, QWidget* parent = nullptr);
    bool OnUpdateCommand(CCmdUI& cmdUI) override;
    QLabel* GetPicture() const { return m_picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centrePicture();

    // A picture of images/112.svg, without its fonts to load; a smaller page scales it down.
    QLabel* m_picture;
};
