#pragma once

#include "gui/app/PageView.h"

#include <QImage>

#include <memory>

class CGLGraphe;
class QPaintDevice;

// The page of the 3D graph module: it hosts the OpenGL view and hands it the document's hints and the
// page's commands (show the surface or the crystal, copy, print).
class CPageGraphe3D : public CPageView {
    Q_OBJECT
public:
    CPageGraphe3D(int pageId, CPageFrame* frame, QWidget* parent = nullptr);
    ~CPageGraphe3D() override;

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;
    CGLGraphe* GetVue() const { return m_vue; }
    // The picture of the scene taken by the last print or preview command; null before one.
    const QImage& GetImageImprimee() const { return m_image; }
    // That picture on one page of the device, across its width with its proportions kept on the device's
    // pixel grid; false when there is no picture or the page could not be painted.
    bool Imprime(QPaintDevice& page) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void imprime(bool apercu);

    CGLGraphe* m_vue = nullptr;
    std::unique_ptr<CGLGraphe> m_vueSansOpenGL;
    QImage m_image;
};
