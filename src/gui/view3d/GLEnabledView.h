#pragma once

#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <string>

struct GLUquadric;
using GLUquadricObj = GLUquadric;
struct GluFunctions;

// A display list of the view's context: drawn, defined and deleted while that context is current.
class CGLDisplayList {
public:
    // With the save-state flag, the list is called inside a pushed matrix and all attribute groups.
    void Draw() const;
    // False while another list is being compiled (both are left alone).
    bool BeginDefinition(bool executer = false);
    void EndDefinition();
    void Delete();
    unsigned GetName() const { return m_nom; }
    int m_sauveEtat = 0;

private:
    unsigned m_nom = 0;
};

// A GLU quadric; GLU errors are shown as "Tessellation/Quadric Error: …".
class CGLQuadricObject {
public:
    CGLQuadricObject(unsigned style, unsigned normales, unsigned orientation, bool texture);
    ~CGLQuadricObject() { Delete(); }
    CGLQuadricObject(const CGLQuadricObject&) = delete;
    CGLQuadricObject& operator=(const CGLQuadricObject&) = delete;

    void SetNormals(unsigned normales);
    void SetOrientation(unsigned orientation);
    void SetDrawStyle(unsigned style);
    void Sphere(double rayon, int tranches, int piles);
    void Cylinder(double rayonBase, double rayonHaut, double hauteur, int tranches, int piles);
    void Delete();
    static std::string MessageErreur(unsigned code);

private:
    const GluFunctions* m_glu = nullptr;
    GLUquadricObj* m_quadric = nullptr;
};

// A view that draws with the OpenGL fixed pipeline through four hooks: create the scene, resize it, draw
// it, and the video mode it asks for (colour and depth codes, double buffer), which sets the surface format
// before the first show. Without an OpenGL context it says so once and draws nothing; after an OpenGL error
// in a drawing it warns once and no such view draws again during the run.
class CGLEnabledView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CGLEnabledView(QWidget* parent = nullptr);
    ~CGLEnabledView() override;

    // Colour 0 → 3-3-2 (there is no colour-index visual), 1 → 16 bits, 3 → 32, other → 24; depth 0 → 16,
    // 1 → 32, other → the default; compatibility profile for the fixed pipeline.
    static QSurfaceFormat FormatModeVideo(int couleur, int profondeur, int doubleTampon);
    static constexpr const char* kMessageSansContexte = "SetPixelFormat failed (no OpenGL compatible video mode)";

    double GetAspect() const { return m_aspect; }
    int GetLargeur() const { return m_largeur; }
    int GetHauteur() const { return m_hauteur; }
    bool HasContext() const { return m_contexte; }
    unsigned GetLastError() const { return m_derniereErreur; }
    // How many times the scene was drawn: a software renderer takes long over each, so a change draws once.
    long GetNbDessins() const { return m_nbDessins; }
    // Whether drawing stopped for the run after an OpenGL error.
    static bool IsVerrouille();
    // Whether the platform can make an OpenGL context at all (asked once). Without one a QOpenGLWidget must
    // never be shown: some platforms end the program when they flush it.
    static bool OpenGLDisponible();
    // Tells the user once in the run that there is no OpenGL.
    static void SignaleAbsenceOpenGL();
    static void DeverrouillePourTests();

    // glBitmap lists for the Windows-1252 characters of a font rasterised by Qt.
    void BuildBitmapFont(const QString& police, int hauteur, bool gras, bool italique);
    // UTF-8 text at the current raster position.
    void DrawBitmapText(const std::string& texte) const;
    unsigned GetFontBase() const { return m_basePolice; }

protected:
    virtual void CreateGLScene();
    virtual void ResizeGLScene(int largeur, int hauteur);
    virtual void DrawGLScene();
    virtual void GetVideoMode(int& couleur, int& profondeur, int& doubleTampon) const;
    // Called by the derived view's constructor, when its GetVideoMode answers.
    void AppliqueModeVideo();

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    // The picture shows neither the keyboard focus nor whether the window is active: a change of either draws
    // nothing, where Qt would draw the whole scene again.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    // A resize draws the scene once, at the next paint.
    void resizeEvent(QResizeEvent* event) override;

private:
    unsigned m_derniereErreur = 0;
    int m_largeur = 0;
    int m_hauteur = 0;
    double m_aspect = 1.0;
    static constexpr int kNbListesPolice = 256;
    unsigned m_basePolice = 0;
    bool m_contexte = false;
    long m_nbDessins = 0;
    bool m_dansRedimension = false;
};
