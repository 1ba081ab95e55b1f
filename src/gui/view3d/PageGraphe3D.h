#pragma once

#include "gui/app/PageView.h"

#include <memory>

class CGLGraphe;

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void imprime(bool apercu);

    CGLGraphe* m_vue = nullptr;
    std::unique_ptr<CGLGraphe> m_vueSansOpenGL;
};
