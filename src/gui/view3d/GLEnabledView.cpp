/*
 * Runs OpenGL drawing inside a Qt widget and wraps display lists and GLU quadrics. A derived view
 * applies its surface format in its constructor; once Qt has created the context, initializeGL
 * builds the scene, resizeGL sets the viewport and paintGL clears and draws through the
 * overridable hooks. One flag shared by the views of the process is held during a drawing and
 * stays set after an OpenGL error, which stops later drawings. The list, quadric and font code
 * issues GL calls directly, so the view's context must be current when it runs.
 */
#include "gui/view3d/GLEnabledView.h"

#include "core/platform/Message.h"
#include "core/platform/Win1252.h"
#include "gui/platform/PaintScope.h"
#include "gui/view3d/Glu.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>

#include <GL/gl.h>

#include <cstdio>
#include <vector>

namespace {
// The single drawing guard for the process. It refuses a nested paint while a scene is being
// drawn, and it also records that drawing has stopped after an error.
bool& verrou() {
    static bool v = false;
    return v;
}

void erreurQuadrique(GLenum code) {
    ShowMessage(CGLQuadricObject::MessageErreur(code), MessageKind::warning);
}
} // namespace

// A name of 0 means no list has been defined yet, or that it was deleted, and nothing is drawn.
void CGLDisplayList::Draw() const {
    if (m_nom == 0) return;
    if (m_sauveEtat) {
        glPushMatrix();
        glPushAttrib(0xFFFFF);
        glCallList(m_nom);
        // Matrices and attributes live on separate stacks, so the two pops need not mirror the
        // order of the pushes.
        glPopMatrix();
        glPopAttrib();
    } else {
        glCallList(m_nom);
    }
}

// OpenGL cannot nest list definitions, so the list index is queried first: non-zero means one is
// open. The name is generated once and reused, and a later definition replaces the old content
// under the same name.
bool CGLDisplayList::BeginDefinition(bool executer) {
    GLint courante = 0;
    glGetIntegerv(GL_LIST_INDEX, &courante);
    if (courante != 0) return false;
    if (m_nom == 0) m_nom = glGenLists(1);
    if (m_nom == 0) return false;
    glNewList(m_nom, executer ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
    return true;
}

// Closes the open list only when it is this one. A call made after BeginDefinition returned false
// therefore cannot end somebody else's definition.
void CGLDisplayList::EndDefinition() {
    GLint courante = 0;
    glGetIntegerv(GL_LIST_INDEX, &courante);
    if (m_nom != 0 && static_cast<unsigned>(courante) == m_nom) glEndList();
}

void CGLDisplayList::Delete() {
    if (m_nom != 0) glDeleteLists(m_nom, 1);
    m_nom = 0;
}

// When GLU or the quadric cannot be had, m_quadric stays null and the drawing methods do nothing.
// They test only that pointer, because a non-null quadric implies a non-null m_glu.
CGLQuadricObject::CGLQuadricObject(unsigned style, unsigned normales, unsigned orientation, bool texture)
    : m_glu(Glu()) {
    if (!m_glu) return;
    m_quadric = m_glu->gluNewQuadric();
    if (!m_quadric) return;
    // Installed before the settings below, so that a bad value among them is reported too.
    m_glu->gluQuadricCallback(m_quadric, GLU_ERROR, reinterpret_cast<void (*)()>(&erreurQuadrique));
    m_glu->gluQuadricNormals(m_quadric, normales);
    m_glu->gluQuadricTexture(m_quadric, texture ? GL_TRUE : GL_FALSE);
    m_glu->gluQuadricDrawStyle(m_quadric, style);
    m_glu->gluQuadricOrientation(m_quadric, orientation);
}

void CGLQuadricObject::SetNormals(unsigned normales) {
    if (m_quadric) m_glu->gluQuadricNormals(m_quadric, normales);
}
void CGLQuadricObject::SetOrientation(unsigned orientation) {
    if (m_quadric) m_glu->gluQuadricOrientation(m_quadric, orientation);
}
void CGLQuadricObject::SetDrawStyle(unsigned style) {
    if (m_quadric) m_glu->gluQuadricDrawStyle(m_quadric, style);
}
void CGLQuadricObject::Sphere(double rayon, int tranches, int piles) {
    if (m_quadric) m_glu->gluSphere(m_quadric, rayon, tranches, piles);
}
void CGLQuadricObject::Cylinder(double rayonBase, double rayonHaut, double hauteur, int tranches, int piles) {
    if (m_quadric) m_glu->gluCylinder(m_quadric, rayonBase, rayonHaut, hauteur, tranches, piles);
}
// Clearing the pointer lets the destructor call this again after an explicit Delete.
void CGLQuadricObject::Delete() {
    if (m_quadric) m_glu->gluDeleteQuadric(m_quadric);
    m_quadric = nullptr;
}

// An unknown code, or a missing GLU, leaves the part after the prefix empty instead of building a
// string from null.
std::string CGLQuadricObject::MessageErreur(unsigned code) {
    const GluFunctions* glu = Glu();
    const auto* texte = glu ? reinterpret_cast<const char*>(glu->gluErrorString(code)) : nullptr;
    return std::string("Tessellation/Quadric Error: ") + (texte ? texte : "") + "\n";
}

CGLEnabledView::CGLEnabledView(QWidget* parent) : QOpenGLWidget(parent) {
    setCursor(Qt::SizeAllCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// The font lists belong to the view's context, which the base class still owns at this point; it
// has to be current for them to be deleted.
CGLEnabledView::~CGLEnabledView() {
    if (m_contexte && context()) {
        makeCurrent();
        if (m_basePolice) glDeleteLists(m_basePolice, kNbListesPolice);
        doneCurrent();
    }
}

// Example: colour 1 and depth 0 with double buffering ask for 5-6-5 bits and a 16-bit depth
// buffer.
QSurfaceFormat CGLEnabledView::FormatModeVideo(int couleur, int profondeur, int doubleTampon) {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setSwapBehavior(doubleTampon ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    switch (couleur) {
    case 0:
        f.setRedBufferSize(3);
        f.setGreenBufferSize(3);
        f.setBlueBufferSize(2);
        break;
    case 1:
        f.setRedBufferSize(5);
        f.setGreenBufferSize(6);
        f.setBlueBufferSize(5);
        break;
    case 3:
        f.setRedBufferSize(8);
        f.setGreenBufferSize(8);
        f.setBlueBufferSize(8);
        f.setAlphaBufferSize(8);
        break;
    default:
        f.setRedBufferSize(8);
        f.setGreenBufferSize(8);
        f.setBlueBufferSize(8);
        break;
    }
    if (profondeur == 0) f.setDepthBufferSize(16);
    if (profondeur == 1) f.setDepthBufferSize(32);
    return f;
}

bool CGLEnabledView::IsVerrouille() {
    return verrou();
}

void CGLEnabledView::DeverrouillePourTests() {
    verrou() = false;
}

// Cannot be done in the base constructor, where the virtual call would reach the base
// GetVideoMode. The format must be set before the widget gets its context.
void CGLEnabledView::AppliqueModeVideo() {
    int couleur = 2, profondeur = 0, doubleTampon = 1;
    GetVideoMode(couleur, profondeur, doubleTampon);
    setFormat(FormatModeVideo(couleur, profondeur, doubleTampon));
}

// Creates a trial context that is destroyed at once and keeps the answer for the run. The
// application object must exist before the first call.
bool CGLEnabledView::OpenGLDisponible() {
    static const bool disponible = [] {
        QOpenGLContext essai;
        essai.setFormat(FormatModeVideo(2, 0, 1));
        return essai.create();
    }();
    return disponible;
}

void CGLEnabledView::SignaleAbsenceOpenGL() {
    static bool signale = false;
    if (signale) return;
    signale = true;
    ShowMessage(kMessageSansContexte, MessageKind::warning);
}

// On a first show initializeGL may not have run yet, so a false m_contexte alone proves nothing;
// the trial context decides whether to warn.
void CGLEnabledView::showEvent(QShowEvent* event) {
    QOpenGLWidget::showEvent(event);
    if (!m_contexte && !OpenGLDisponible()) SignaleAbsenceOpenGL();
}

void CGLEnabledView::focusInEvent(QFocusEvent* event) {
    event->accept();
}

void CGLEnabledView::focusOutEvent(QFocusEvent* event) {
    event->accept();
}

bool CGLEnabledView::event(QEvent* event) {
    // Qt repaints a widget whose palette differs between active and inactive windows; the scene has no
    // palette, and the view no child to pass the event on to.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) return true;
    return QOpenGLWidget::event(event);
}

// The flag makes paintGL return early during the base class's handling, while resizeGL still takes
// the new size.
void CGLEnabledView::resizeEvent(QResizeEvent* event) {
    // Qt draws a resized view at once, and a page shown again is drawn once more when the window paints it:
    // the scene is drawn once, at the next paint.
    m_dansRedimension = true;
    QOpenGLWidget::resizeEvent(event);
    m_dansRedimension = false;
    update();
}

void CGLEnabledView::initializeGL() {
    m_contexte = context() && context()->isValid();
    if (!m_contexte) return;
    CreateGLScene();
}

// The aspect comes from logical sizes. Example: 400 × 200 at a ratio of 1.5 gives a 600 × 300
// viewport and an aspect of 2. A zero height stops here, before the division.
void CGLEnabledView::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0 || !m_contexte) return;
    // The viewport counts device pixels.
    const qreal ratio = devicePixelRatioF();
    m_largeur = static_cast<int>(w * ratio);
    m_hauteur = static_cast<int>(h * ratio);
    m_aspect = static_cast<double>(w) / h;
    ResizeGLScene(m_largeur, m_hauteur);
}

// The guard is still set while the error message is shown, so a repaint arriving meanwhile returns
// at once instead of drawing again.
void CGLEnabledView::paintGL() {
    if (!m_contexte || verrou() || m_dansRedimension) return;
    const PaintScope peinture;
    verrou() = true;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++m_nbDessins;
    DrawGLScene();
    m_derniereErreur = glGetError();
    if (m_derniereErreur != GL_NO_ERROR) {
        const GluFunctions* glu = Glu();
        const auto* texte =
            glu ? reinterpret_cast<const char*>(glu->gluErrorString(m_derniereErreur)) : nullptr;
        ShowMessage(std::string("Vue en 3D :\n\tAppel à la bibliothèque OpenGL : ") + (texte ? texte : "") + "\n",
                    MessageKind::warning);
        return; // the guard stays set: no OpenGL view draws again
    }
    verrou() = false;
}

void CGLEnabledView::CreateGLScene() {
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
}

// The push saves the modelview matrix and the pop runs after that mode is selected again, so both
// act on the same stack; modelview must be current on entry. The visible half-height is 1 and the
// half-width follows the aspect.
void CGLEnabledView::ResizeGLScene(int largeur, int hauteur) {
    glViewport(0, 0, largeur, hauteur);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-m_aspect, m_aspect, -1, 1, -1000, 1000);
    glTranslatef(0, 0, -4);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Default scene: red x, green y and blue z axes. GL_LINES takes vertices in pairs, so an axis is a
// shaft and two arrow strokes.
void CGLEnabledView::DrawGLScene() {
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    glVertex3f(1, 0, 0);
    glVertex3f(0.9f, 0.1f, 0);
    glVertex3f(1, 0, 0);
    glVertex3f(0.9f, -0.1f, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 1, 0);
    glVertex3f(0, 1, 0);
    glVertex3f(0.1f, 0.9f, 0);
    glVertex3f(0, 1, 0);
    glVertex3f(-0.1f, 0.9f, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, 1);
    glVertex3f(0, 0, 1);
    glVertex3f(0, 0.1f, 0.9f);
    glVertex3f(0, 0, 1);
    glVertex3f(0, -0.1f, 0.9f);
    glEnd();
}

void CGLEnabledView::GetVideoMode(int& couleur, int& profondeur, int& doubleTampon) const {
    couleur = 2;
    profondeur = 0;
    doubleTampon = 1;
}

// Makes one list per byte value, numbered from m_basePolice, so that a text can be drawn by using
// its bytes as list offsets. A previous font is deleted first.
void CGLEnabledView::BuildBitmapFont(const QString& police, int hauteur, bool gras, bool italique) {
    if (m_basePolice > 0) glDeleteLists(m_basePolice, kNbListesPolice);
    m_basePolice = glGenLists(kNbListesPolice);
    if (m_basePolice == 0) return;
    QFont font(police);
    font.setPixelSize(hauteur);
    font.setBold(gras);
    font.setItalic(italique);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    // Rows are packed to whole bytes, whereas OpenGL assumes by default that they are padded to
    // four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < kNbListesPolice; ++code) {
        const std::string octet(1, static_cast<char>(code));
        // Control codes get an empty bitmap with no advance, which keeps list number and byte
        // value in step.
        const QString car = code < 32 ? QString() : QString::fromUtf8(Win1252ToUtf8(octet).c_str());
        const int w = car.isEmpty() ? 0 : metrics.horizontalAdvance(car);
        std::vector<GLubyte> bits;
        // Rounded up to whole bytes: a glyph 11 pixels wide takes 2 bytes per row. Pixel x = 10
        // then falls in byte 1 under the mask 0x20.
        const int octetsLigne = (w + 7) / 8;
        if (w > 0) {
            QImage image(w, h, QImage::Format_Grayscale8);
            image.fill(0);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(0, metrics.ascent(), car);
            p.end();
            bits.assign(static_cast<std::size_t>(octetsLigne * h), 0);
            // glBitmap rows run from the bottom up, most significant bit first.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (image.pixelColor(x, h - 1 - y).red() > 96)
                        bits[static_cast<std::size_t>(y * octetsLigne + x / 8)] |=
                            static_cast<GLubyte>(0x80 >> (x % 8));
        }
        glNewList(m_basePolice + static_cast<unsigned>(code), GL_COMPILE);
        // The descent is the bitmap's origin, which puts the baseline on the raster position; the
        // advance moves that position to the next character.
        glBitmap(w, h, 0, static_cast<GLfloat>(metrics.descent()), static_cast<GLfloat>(w), 0,
                 bits.empty() ? nullptr : bits.data());
        glEndList();
    }
}

// The conversion gives one byte per character, read as unsigned so that accented letters reach
// lists 128 to 255. The list base is pushed and popped, as other glCallLists users depend on it.
void CGLEnabledView::DrawBitmapText(const std::string& texte) const {
    if (m_basePolice == 0 || texte.empty()) return;
    const std::string octets = Utf8ToWin1252(texte);
    glPushAttrib(GL_LIST_BIT);
    glListBase(m_basePolice);
    glCallLists(static_cast<GLsizei>(octets.size()), GL_UNSIGNED_BYTE, octets.data());
    glPopAttrib();
}
