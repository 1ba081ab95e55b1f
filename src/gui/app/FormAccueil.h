#pragma once

#include "gui/app/PageView.h"

#include <QPixmap>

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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centrePicture();

    QLabel* m_picture;
    // Read once (a picture of images/112.svg, without its fonts to load); a smaller page scales it down.
    QPixmap m_original;
};
