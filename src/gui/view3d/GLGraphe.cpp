#include "gui/view3d/GLGraphe.h"

#include "core/document/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/simulation/Simulation.h"
#include "core/text/Couleurs.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {
unitquaternion orientationInitiale() {
    // 45° about y, then −30° about x.
    const quaternion qy(static_cast<float>(std::cos(0.39269908169865)),
                        vector3(0, static_cast<float>(std::sin(0.39269908169865)), 0));
    const quaternion qx(static_cast<float>(std::cos(-0.2617993877991)),
                        vector3(static_cast<float>(std::sin(-0.2617993877991)), 0, 0));
    unitquaternion q(qy * qx);
    q.Normalize();
    return q;
}

void couleur(const Sommet3D& v) {
    glColor4f(v.r, v.g, v.b, v.a);
}
} // namespace

CGLGraphe::CGLGraphe(CMolvariaDoc* document, QWidget* parent)
    : CGLEnabledView(parent), m_document(document), m_controleur(0.8f, orientationInitiale()) {
    m_controleur.SetColor(kCouleurBoule);
    m_controleur.m_drawConstraints = true;
    AppliqueModeVideo();
    setMouseTracking(true);
}

CGLGraphe::~CGLGraphe() {
    if (HasContext() && context()) {
        makeCurrent();
        m_sceneCristal.Delete();
        if (m_listeSphere) glDeleteLists(m_listeSphere, 1);
        if (m_listeCercle) glDeleteLists(m_listeCercle, 1);
        doneCurrent();
    }
}

void CGLGraphe::GetVideoMode(int& couleur, int& profondeur, int& doubleTampon) const {
    couleur = 1;
    profondeur = 0;
    doubleTampon = 1;
}

void CGLGraphe::CreateGLScene() {
    glEnable(GL_DEPTH_TEST);
    const COLORREF fond = m_data3D.m_info.m_couleurFond;
    glClearColor(static_cast<float>(GetCouleurRGL(fond)), static_cast<float>(GetCouleurGGL(fond)),
                 static_cast<float>(GetCouleurBGL(fond)), 1);
    glClearDepth(1);
    m_ambiant = 0.2;
    m_diffus = 0.5;
    m_cotesCercle = 24;
    const GLfloat diffus[4] = {0.5f, 0.5f, 0.5f, 1};
    const auto a = static_cast<GLfloat>(m_ambiant);
    const GLfloat ambiant[4] = {a, a, a, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffus);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiant);
    glEnable(GL_LIGHT0);
    BuildBitmapFont(QStringLiteral("Arial"), 20, false, false);
    m_zoom = 2.5;
    // Spheres are one unit sphere scaled per atom: far quicker to compile than a quadric per atom.
    m_listeSphere = glGenLists(1);
    if (m_listeSphere) {
        CGLQuadricObject q(GLU_FILL, GLU_SMOOTH, GLU_OUTSIDE, false);
        glNewList(m_listeSphere, GL_COMPILE);
        q.Sphere(1.0, m_cotesCercle, m_cotesCercle);
        glEndList();
    }
    if (m_cristalARefaire) construitSceneCristal();
}

void CGLGraphe::projection() {
    const double k = m_mode == kModeCristal ? 2.0 : 1.0;
    const double aspect = GetAspect();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-k * aspect, k * aspect, -k, k, -1000, 1000);
    glTranslatef(0, 0, -4);
    glMatrixMode(GL_MODELVIEW);
}

void CGLGraphe::ResizeGLScene(int largeur, int hauteur) {
    m_controleur.SetWindowSize(static_cast<float>(width()), static_cast<float>(height()));
    glViewport(0, 0, largeur, hauteur);
    glPushMatrix();
    projection();
    glPopMatrix();
}

void CGLGraphe::OnInitialUpdate() {
    if (m_document && m_document->GetIndexSimulation(kIndexSimulation3D) > 0)
        ShowCristal();
    else
        ShowSurface();
}

void CGLGraphe::OnUpdate(int hint) {
    if (hint == kHintSimulation3D) {
        if (m_document && m_document->GetSimulations3D().GetSize() > 0)
            m_data3D = m_document->GetSimulations3D().GetAt(0)->GetReseau3D().GetDataGraphe3D();
        ShowSurface();
    } else if (hint == kHintCristal3D) {
        for (QString& t : m_textesPlan)
            t = QStringLiteral("1");
        ShowCristal();
    }
}

void CGLGraphe::ShowSurface() {
    m_mode = kModeSurface;
    const CDataReseau3D* reseau = nullptr;
    if (m_document && m_document->GetSimulations3D().GetSize() > 0)
        reseau = &m_document->GetSimulations3D().GetAt(0)->GetReseau3D();
    m_surface.Construit(reseau, m_data3D.GetTitre());
    m_primitivesSurface = m_surface.Tessele();
    // Qt resizes only on a new size: the projection of the new mode is set here.
    if (HasContext()) {
        makeCurrent();
        projection();
        doneCurrent();
    }
    update();
}

void CGLGraphe::construitSceneCristal() {
    if (!m_document || m_document->GetIndexSimulation(kIndexSimulation3D) < 1) return;
    const CCristal copie = m_document->GetCristal();
    ReglagesSceneCristal reglages;
    reglages.zoom = m_zoom;
    reglages.ambiant = m_ambiant;
    reglages.diffus = m_diffus;
    m_primitivesCristal = ConstruitSceneCristal(copie, reglages);
    if (!m_sceneCristal.BeginDefinition(false)) return;
    glEnable(GL_COLOR_MATERIAL);
    const auto d = static_cast<GLfloat>(m_diffus), a = static_cast<GLfloat>(m_ambiant);
    const GLfloat diffus[4] = {d, d, d, 1}, ambiant[4] = {a, a, a, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffus);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiant);
    glColorMaterial(GL_FRONT, GL_AMBIENT);
    dessinePrimitives(m_primitivesCristal);
    m_sceneCristal.EndDefinition();
    m_cristalARefaire = false;
}

void CGLGraphe::ShowCristal() {
    m_mode = kModeCristal;
    if (HasContext()) {
        makeCurrent();
        glShadeModel(GL_SMOOTH);
        construitSceneCristal();
        projection();
        doneCurrent();
    } else {
        m_cristalARefaire = true;
    }
    update();
}

void CGLGraphe::dessinePrimitives(const ListePrimitives3D& liste) {
    using Genre = Primitive3D::Genre;
    CGLQuadricObject baton(GLU_FILL, GLU_SMOOTH, GLU_OUTSIDE, false);
    for (const Primitive3D& p : liste) {
        if (p.translucide) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
        }
        GLenum mode = GL_LINES;
        switch (p.genre) {
        case Genre::lignes: mode = GL_LINES; break;
        case Genre::bandeLignes: mode = GL_LINE_STRIP; break;
        case Genre::boucleLignes: mode = GL_LINE_LOOP; break;
        case Genre::quads: mode = GL_QUADS; break;
        case Genre::polygone: mode = GL_POLYGON; break;
        case Genre::triangles: mode = GL_TRIANGLES; break;
        default: break;
        }
        switch (p.genre) {
        case Genre::lignes:
        case Genre::bandeLignes:
        case Genre::boucleLignes:
        case Genre::quads:
        case Genre::polygone:
        case Genre::triangles:
            if (p.largeur != 1.0f) glLineWidth(p.largeur);
            glBegin(mode);
            for (const Sommet3D& v : p.sommets) {
                couleur(v);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
            if (p.largeur != 1.0f) glLineWidth(1.0f);
            break;
        case Genre::texte:
            if (!p.sommets.empty()) {
                couleur(p.sommets[0]);
                glRasterPos3f(p.sommets[0].x, p.sommets[0].y, p.sommets[0].z);
                DrawBitmapText(p.texte);
            }
            break;
        case Genre::sphere:
            if (!p.sommets.empty() && m_listeSphere) {
                const Sommet3D& v = p.sommets[0];
                glColor4f(v.r, v.g, v.b, p.translucide ? 0.5f : 1.0f);
                glPushMatrix();
                glTranslatef(v.x, v.y, v.z);
                glScalef(p.rayon, p.rayon, p.rayon);
                glEnable(GL_RESCALE_NORMAL);
                glCallList(m_listeSphere);
                glPopMatrix();
            }
            break;
        case Genre::cylindre:
            if (!p.sommets.empty()) {
                const Sommet3D& v = p.sommets[0];
                couleur(v);
                glPushMatrix();
                glTranslatef(v.x, v.y, v.z);
                if (p.angle != 0.0f) glRotatef(p.angle, p.axe[0], p.axe[1], p.axe[2]);
                baton.Cylinder(p.rayon, p.rayon, p.longueur, 20, 10);
                glPopMatrix();
            }
            break;
        case Genre::lumieres:
            if (p.actif)
                glEnable(GL_LIGHTING);
            else
                glDisable(GL_LIGHTING);
            break;
        }
        if (p.translucide) {
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }
}

void CGLGraphe::dessineCube() {
    constexpr float h = 0.3f;
    constexpr float coins[8][3] = {{-h, h, h},  {-h, -h, h},  {h, h, h},  {h, -h, h},
                                   {h, h, -h},  {h, -h, -h},  {-h, h, -h}, {-h, -h, -h}};
    const auto sommet = [&](int n) {
        const float* c = coins[n - 1];
        glColor3f(c[2] > 0 ? 1.0f : 0.0f, c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 1.0f : 0.0f);
        glVertex3fv(c);
    };
    glBegin(GL_QUAD_STRIP);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 1, 2})
        sommet(n);
    glEnd();
    glBegin(GL_QUADS);
    for (int n : {1, 3, 5, 7, 2, 8, 6, 4})
        sommet(n);
    glEnd();
    glColor3f(1, 1, 1);
    for (int n = 1; n <= 8; ++n) {
        const float* c = coins[n - 1];
        const float k = 0.34f / h;
        glRasterPos3f(c[0] * k, c[1] * k, c[2] * k);
        DrawBitmapText(std::to_string(n));
    }
}

void CGLGraphe::dessineOverlay() {
    const CBallController::Overlay overlay = m_controleur.GetOverlay();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float r = m_controleur.GetRadius();
    if (m_listeCercle == 0) {
        m_listeCercle = glGenLists(1);
        if (m_listeCercle) {
            GLUquadric* q = gluNewQuadric();
            gluQuadricDrawStyle(q, GLU_LINE);
            gluQuadricNormals(q, GLU_NONE);
            glNewList(m_listeCercle, GL_COMPILE);
            gluDisk(q, r, r, 24, 1);
            glEndList();
            gluDeleteQuadric(q);
        }
    }
    glPushAttrib(0x2B71);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (overlay == CBallController::Overlay::contraintesCamera) {
        glColor3f(0, 0.75f, 0);
        glCallList(m_listeCercle);
        glBegin(GL_LINES);
        glVertex3f(-r, 0, 0);
        glVertex3f(r, 0, 0);
        glVertex3f(0, -r, 0);
        glVertex3f(0, r, 0);
        glEnd();
    } else if (overlay == CBallController::Overlay::contraintesObjet) {
        glColor3f(0, 0.75f, 0);
        glPushMatrix();
        glMultMatrixf(m_controleur.GetOrientationMatrix().m);
        glCallList(m_listeCercle);
        glRotatef(90, 1, 0, 0);
        glCallList(m_listeCercle);
        glRotatef(90, 0, 1, 0);
        glCallList(m_listeCercle);
        glPopMatrix();
    } else if (overlay == CBallController::Overlay::boule) {
        const vector3& c = m_controleur.GetBallColor();
        glColor3f(c.x, c.y, c.z);
        glCallList(m_listeCercle);
    }
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CGLGraphe::DrawGLScene() {
    glPushMatrix();
    glMultMatrixf(m_controleur.GetMatrix().m);
    glPushMatrix();
    if (m_copie || m_impression) {
        glClearColor(1, 1, 1, 1);
    } else {
        const COLORREF fond = m_data3D.m_info.m_couleurFond;
        glClearColor(static_cast<float>(GetCouleurRGL(fond)), static_cast<float>(GetCouleurGGL(fond)),
                     static_cast<float>(GetCouleurBGL(fond)), 1);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (glIsEnabled(GL_LIGHTING) || m_mode == kModeCristal) {
        if (m_mode == kModeCristal) {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glEnable(GL_LIGHT1);
        } else {
            glDisable(GL_LIGHTING);
        }
    }
    switch (m_mode) {
    case kModeCube: dessineCube(); break;
    case kModeSurface: dessinePrimitives(m_primitivesSurface); break;
    case kModeCristal: m_sceneCristal.Draw(); break;
    default: break;
    }
    dessineOverlay();
    glPopMatrix();
    glPopMatrix();
    // Errors of this page's drawing are not the view's to report.
    while (glGetError() != GL_NO_ERROR) {
    }
}

QImage CGLGraphe::CaptureImage() {
    if (!HasContext()) return {};
    m_copie = true;
    QImage image = grabFramebuffer();
    m_copie = false;
    update();
    return image;
}

bool CGLGraphe::Copie() {
    const QImage image = CaptureImage();
    if (image.isNull()) return false;
    QApplication::clipboard()->setImage(image);
    return true;
}

QSize CGLGraphe::TailleImpression(int largeurImage, int hauteurImage, int largeurImprimable, int dpiX, int dpiY) {
    if (largeurImage <= 0 || hauteurImage <= 0 || dpiX <= 0) return {};
    const long long hauteur = static_cast<long long>(hauteurImage) * dpiY * largeurImprimable / largeurImage / dpiX;
    return {largeurImprimable, static_cast<int>(hauteur)};
}

void CGLGraphe::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Qt::KeyboardModifiers m = event->modifiers();
    m_controleur.m_constraintSet = (m & Qt::ControlModifier)   ? CBallController::kAxesCamera
                                   : (m & Qt::ShiftModifier) ? CBallController::kAxesObjet
                                                             : CBallController::kSansContrainte;
    m_controleur.MouseDown(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    update();
}

void CGLGraphe::mouseMoveEvent(QMouseEvent* event) {
    m_controleur.MouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    if (m_controleur.IsDragging()) update();
}

void CGLGraphe::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_controleur.MouseUp();
    update();
}

void CGLGraphe::keyPressEvent(QKeyEvent* event) {
    const bool pave = event->modifiers() & Qt::KeypadModifier;
    int code = 0;
    switch (event->key()) {
    case Qt::Key_Up: code = CBallController::kToucheHaut; break;
    case Qt::Key_Down: code = CBallController::kToucheBas; break;
    case Qt::Key_Left: code = CBallController::kToucheGauche; break;
    case Qt::Key_Right: code = CBallController::kToucheDroite; break;
    case Qt::Key_PageUp: code = CBallController::kTouchePageHaut; break;
    case Qt::Key_Home: code = CBallController::kToucheDebut; break;
    case Qt::Key_Delete: code = CBallController::kToucheSuppr; break;
    case Qt::Key_Escape: code = CBallController::kToucheEchap; break;
    case Qt::Key_Tab: code = CBallController::kToucheTab; break;
    case Qt::Key_2: code = pave ? CBallController::kTouchePave2 : 0; break;
    case Qt::Key_4: code = pave ? CBallController::kTouchePave4 : 0; break;
    case Qt::Key_5:
    case Qt::Key_Clear: code = pave ? CBallController::kTouchePave5 : 0; break;
    case Qt::Key_6: code = pave ? CBallController::kTouchePave6 : 0; break;
    case Qt::Key_7: code = pave ? CBallController::kTouchePave7 : 0; break;
    case Qt::Key_8: code = pave ? CBallController::kTouchePave8 : 0; break;
    case Qt::Key_9: code = pave ? CBallController::kTouchePave9 : 0; break;
    default: break;
    }
    if (code == 0) {
        CGLEnabledView::keyPressEvent(event);
        return;
    }
    m_controleur.Key(code);
    update();
}

bool CGLGraphe::focusNextPrevChild(bool) {
    // Tab belongs to the rotation controller (the next constraint axis).
    return false;
}
