#pragma once

#include "core/graph3d/BallController.h"
#include "core/graph3d/DataGraphe3D.h"
#include "core/graph3d/Primitives3D.h"
#include "core/graph3d/SceneCristal.h"
#include "core/graph3d/Surface3D.h"
#include "gui/view3d/GLEnabledView.h"

#include <QImage>
#include <QSize>
#include <QString>

class CMolvariaDoc;

// The 3D page: the colour cube (mode 0), the surface of the study on the 3D page (mode 1) or the document's
// crystal (mode 2), turned by the rotation controller.
class CGLGraphe : public CGLEnabledView {
    Q_OBJECT
public:
    enum : int { kModeCube = 0, kModeSurface = 1, kModeCristal = 2 };
    static constexpr int ID_AFFICHE_SURFACE = 32860;
    static constexpr int ID_AFFICHE_CRISTAL = 32861;
    static constexpr int ID_COPIE_3D = 32941;
    static constexpr COLORREF kCouleurBoule = 1986690;

    explicit CGLGraphe(CMolvariaDoc* document, QWidget* parent = nullptr);
    ~CGLGraphe() override;

    // Surface mode when the document's 3D-page crystal flag is 0 or less, else crystal mode.
    void OnInitialUpdate();
    void OnUpdate(int hint);
    void ShowSurface();
    void ShowCristal();
    int GetMode() const { return m_mode; }
    CDataGraphe3D& GetDataGraphe3D() { return m_data3D; }
    const CBallController& GetController() const { return m_controleur; }
    const CSurface3D& GetSurface() const { return m_surface; }
    const ListePrimitives3D& GetPrimitivesCristal() const { return m_primitivesCristal; }
    const QString& GetTextePlan(int i) const { return m_textesPlan[i]; }

    // The picture drawn off-screen on white, at the view's size: what copy and print take.
    QImage CaptureImage();
    // Copy to the clipboard; false when no picture could be made.
    bool Copie();
    // The printed rectangle of a picture: the printable width, and the height that keeps the proportions on
    // the printer's pixel grid (integer arithmetic); empty for an empty picture.
    static QSize TailleImpression(int largeurImage, int hauteurImage, int largeurImprimable, int dpiX, int dpiY);

protected:
    void CreateGLScene() override;
    void ResizeGLScene(int largeur, int hauteur) override;
    void DrawGLScene() override;
    void GetVideoMode(int& couleur, int& profondeur, int& doubleTampon) const override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void projection();
    void dessineCube();
    void dessinePrimitives(const ListePrimitives3D& liste);
    void dessineOverlay();
    void construitSceneCristal();

    CMolvariaDoc* m_document;
    QString m_textesPlan[4] = {"1", "1", "1", "1"};
    CDataGraphe3D m_data3D;
    int m_mode = kModeCube;
    CBallController m_controleur;
    CSurface3D m_surface;
    ListePrimitives3D m_primitivesSurface;
    CGLDisplayList m_sceneCristal;
    ListePrimitives3D m_primitivesCristal;
    bool m_cristalARefaire = false;
    double m_zoom = 2.5;
    int m_cotesCercle = 24;
    double m_ambiant = 0.2;
    double m_diffus = 0.5;
    bool m_copie = false;
    bool m_impression = false;
    unsigned m_listeSphere = 0;
    unsigned m_listeCercle = 0;
};
