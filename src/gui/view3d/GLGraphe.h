#pragma once

#include "core/graph3d/BallController.h"
#include "core/graph3d/DataGraphe3D.h"
#include "core/graph3d/Primitives3D.h"
#include "core/simulation/Surface3D.h"
#include "gui/view3d/GLEnabledView.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class CMolvariaDoc;
class QMenu;

// The 3D page: the colour cube (mode 0), the surface of the study on the 3D page (mode 1) or the document's
// crystal (mode 2), turned by the rotation controller.
class CGLGraphe : public CGLEnabledView {
    Q_OBJECT
public:
    enum : int { kModeCube = 0, kModeSurface = 1, kModeCristal = 2 };
    static constexpr int ID_AFFICHE_SURFACE = 32860;
    static constexpr int ID_AFFICHE_CRISTAL = 32861;
    static constexpr int ID_COPIE_3D = 32941;
    static constexpr int ID_OPTIONS_3D = 32853;
    static constexpr COLORREF kCouleurBoule = 1986690;
    // Commands of the crystal's context menus.
    enum : int {
        ID_SITES_EFFACER = 32976,
        ID_SITES_OCTA_TOUS = 32977,
        ID_SITES_OCTA_UN = 32978,
        ID_SITES_TETRA_TOUS = 32979,
        ID_SITES_TETRA_UN = 32980,
        ID_ZOOM_PLUS = 32981,
        ID_ZOOM_MOINS = 32982,
        ID_RAYONS_100 = 32983, // to ID_RAYONS_5 = 32988
        ID_RAYONS_AUCUN = 32989,
        ID_MAILLE_OUI = 32990,
        ID_MAILLE_NON = 32991,
        ID_POLYEDRES_LIAISONS = 32992,
        ID_POLYEDRES_CONTOUR = 32993,
        ID_POLYEDRES_ENVELOPPE = 32994,
        ID_ATOME_DISTANCE = 32971,
        ID_ATOME_VOISINS = 33002,
        ID_ATOME_ANGLE = 32972,
        ID_ATOME_SITE_OCTA = 32974,
        ID_ATOME_SITE_TETRA = 32975,
        ID_PLAN_MATERIALISER = 32973,
        ID_ASPECT_INITIAL = 33023,
        ID_ATOME_SELECTIONNER = 33024,
        ID_SELECTION_SUPPRIMER = 33025,
        ID_ATOME_EFFACER = 33026,
        ID_PLAN_ISOLER = 33031,
        ID_PLAN_COLORIER = 33032,
        ID_PLAN_SCALPER = 33033,
        ID_ATOME_COLORIER = 33035,
        ID_ROTATION_ESPACE = 33036,
        ID_ROTATION_PLAN = 33037,
    };
    // Capture areas: the main window, or the view alone.
    enum : int { kZoneFenetre = 1, kZoneVue = 2 };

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

    // The atom under a point of the view (y downwards), from the scene's primitives on the CPU: its row, or
    // a negative value. Names it in the status bar.
    int Pick(double x, double y);
    int GetAtomeChoisi() const { return m_atomeChoisi; }
    // The context menu of a point of the view, prepared as the mode, the atom under the point and the number
    // of selected atoms require; null when the page has none there.
    std::unique_ptr<QMenu> CreeMenuContextuel(const QPoint& point);
    // The page's commands on the document's crystal and on the display; false for another command.
    bool Commande(int id);
    // "Options..." of the mode shown: the crystal's display options; nothing in another mode.
    void Options();
    double GetZoom() const { return m_zoom; }
    double GetAmbiant() const { return m_ambiant; }
    double GetDiffus() const { return m_diffus; }
    int GetCotesCercle() const { return m_cotesCercle; }

    // A scene is on the screen, so that a capture gives its picture: the view has its context and still draws.
    bool MontreScene() const;
    // The picture drawn off-screen on white: the view alone, or the whole main window.
    void SetZoneCapture(int zone) { m_zoneCapture = zone; }
    int GetZoneCapture() const { return m_zoneCapture; }
    QImage CaptureImage();
    // Copy to the clipboard; false when no picture could be made.
    bool Copie();
    // The printed rectangle of a picture: the printable width, and the height that keeps the proportions on
    // the printer's pixel grid (integer arithmetic), narrower when that height would leave the sheet (a
    // printable height of 0 or less sets no bound); empty for an empty picture.
    static QSize TailleImpression(int largeurImage, int hauteurImage, int largeurImprimable, int hauteurImprimable,
                                  int dpiX, int dpiY);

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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The crystal is on the page (not only the page's mode).
    bool montreCristal() const;
    // The orientation the document's crystal kept for its view, or the first one.
    void reprendOrientationCristal();
    void projection();
    void dessineCube();
    void dessinePrimitives(const ListePrimitives3D& liste);
    void dessineOverlay();
    void construitSceneCristal();
    void compileSceneCristal();
    // After a change of the document's crystal: the document is marked modified and the scene rebuilt.
    void cristalModifie();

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
    int m_atomeChoisi = -2;
    int m_zoneCapture = kZoneVue;
};
