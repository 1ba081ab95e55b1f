/*
 * Shows a document's 3D surface or crystal, or a numbered cube, and lets the mouse and keyboard
 * turn it through a ball controller. Document hints and menu commands lead to ShowSurface or
 * ShowCristal, which rebuild a list of primitives in memory, set the projection for the mode and
 * ask for a repaint; DrawGLScene then applies the controller's matrix and draws. The crystal's
 * primitives are also compiled into a display list, and picking reads the same primitives without
 * needing OpenGL. Outside Qt's own GL callbacks, the context has to be made current before any GL
 * call.
 */
#include "gui/view3d/GLGraphe.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph3d/Selection3D.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/SceneCristal.h"
#include "core/studies/crystal/VoisinsCristal.h"
#include "core/text/Couleurs.h"
#include "core/graph3d/ReglagesVue3D.h"
#include "gui/app/UiHelpers.h"
#include "gui/studies/crystal/DLOGGrapheCristal.h"
#include "gui/studies/crystal/TableCristal.h"
#include "gui/ui/DialogRunner.h"
#include "gui/view3d/DLOGOptGraphe3D.h"
#include "gui/view3d/Glu.h"
#include "gui/ui/ColourPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Sizes are compared first, so b is never read outside its bounds. Elements are compared exactly,
// since the aim is to detect any edit.
bool memeTable(const matrice& a, const matrice& b) {
    if (a.GetNbLignes() != b.GetNbLignes() || a.GetNbColonnes() != b.GetNbColonnes()) return false;
    for (int i = 0; i < a.GetNbLignes(); ++i)
        for (int j = 0; j < a.GetNbColonnes(); ++j)
            if (a.GetElement(i, j) != b.GetElement(i, j)) return false;
    return true;
}
void couleur(const Sommet3D& v) {
    glColor4f(v.r, v.g, v.b, v.a);
}
} // namespace

// AppliqueModeVideo is called here because this class's GetVideoMode is the one that answers from
// its own constructor. Mouse tracking delivers moves with no button held, which the atom
// information in the status bar needs.
CGLGraphe::CGLGraphe(CMolvariaDoc* document, QWidget* parent)
    : CGLEnabledView(parent), m_document(document), m_controleur(0.8f, OrientationInitiale3D()) {
    m_controleur.SetColor(kCouleurBoule);
    m_controleur.m_drawConstraints = true;
    AppliqueModeVideo();
    setMouseTracking(true);
}

// Runs before the base destructor, which then frees the font lists in the same context. A zero
// name means the list was never made.
CGLGraphe::~CGLGraphe() {
    if (HasContext() && context()) {
        makeCurrent();
        m_sceneCristal.Delete();
        if (m_listeSphere) glDeleteLists(m_listeSphere, 1);
        if (m_listeCercle) glDeleteLists(m_listeCercle, 1);
        doneCurrent();
    }
}

// Asks for 16-bit colour, a 16-bit depth buffer and double buffering.
void CGLGraphe::GetVideoMode(int& couleur, int& profondeur, int& doubleTampon) const {
    couleur = 1;
    profondeur = 0;
    doubleTampon = 1;
}

// Replaces the base version without calling it, so the depth test and the clear values are set
// again here. The light, zoom and circle settings get their starting values at this moment, when
// the context is created.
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
        // The quadric may go at the end of this block: the list holds the vertices it produced,
        // not the object.
        CGLQuadricObject q(GLU_FILL, GLU_SMOOTH, GLU_OUTSIDE, false);
        glNewList(m_listeSphere, GL_COMPILE);
        q.Sphere(1.0, m_cotesCercle, m_cotesCercle);
        glEndList();
    }
    // A crystal shown before the context existed has only its primitives. The pending flag left by
    // construitSceneCristal makes this call compile them.
    compileSceneCristal();
}

// The visible half-height is 2 for the crystal and 1 for the other modes, and the half-width
// follows the aspect. At an aspect of 1.5 the crystal view spans -3 to 3 by -2 to 2. Pick uses the
// same bounds, so a change here must be made there too. Leaves modelview as the current matrix
// mode.
void CGLGraphe::projection() {
    const double k = m_mode == kModeCristal ? 2.0 : 1.0;
    const double aspect = GetAspect();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-k * aspect, k * aspect, -k, k, -1000, 1000);
    glTranslatef(0, 0, -4);
    glMatrixMode(GL_MODELVIEW);
}

// The controller gets logical pixels, the unit of the mouse positions passed to it later, while
// the viewport takes device pixels. The push and pop keep the modelview matrix as it was.
void CGLGraphe::ResizeGLScene(int largeur, int hauteur) {
    m_controleur.SetWindowSize(static_cast<float>(width()), static_cast<float>(height()));
    glViewport(0, 0, largeur, hauteur);
    glPushMatrix();
    projection();
    glPopMatrix();
}

// A document with a current crystal simulation opens on the crystal, turned as it was saved;
// otherwise the surface is shown, even with no document.
void CGLGraphe::OnInitialUpdate() {
    if (m_document && m_document->GetIndexSimulation(kIndexSimulation3D) > 0) {
        reprendOrientationCristal();
        ShowCristal();
    } else {
        ShowSurface();
    }
}

bool CGLGraphe::montreCristal() const {
    return m_mode == kModeCristal && m_document && m_document->GetIndexSimulation(kIndexSimulation3D) > 0;
}

// The four numbers are read as s, x, y, z, the order in which OnUpdate stores them before a save.
// Without a stored orientation the initial one is used, so that the last document's rotation does
// not carry over.
void CGLGraphe::reprendOrientationCristal() {
    const auto q = m_document ? m_document->GetCristal().GetDataSim3D().GetOrientationVue() : std::nullopt;
    if (!q) {
        m_controleur.SetOrientation(OrientationInitiale3D());
        return;
    }
    const auto f = [](double v) { return static_cast<float>(v); };
    m_controleur.SetOrientation(unitquaternion(f((*q)[0]), vector3(f((*q)[1]), f((*q)[2]), f((*q)[3]))));
}

// Before a save the view writes its orientation into the crystal. The other hints handled here
// reload the display data and choose what to show.
void CGLGraphe::OnUpdate(int hint) {
    if (hint == kHintAvantSauvegarde) {
        // The crystal keeps the view as it is turned: a saved document opens on it.
        if (montreCristal()) {
            const unitquaternion& q = m_controleur.GetOrientation();
            m_document->GetCristal().GetDataSim3D().SetOrientationVue({q.s, q.v.x, q.v.y, q.v.z});
        }
    } else if (hint == kHintOuverture || hint == kHintNouveau || hint == kHintSimulation3D) {
        // With no 3D simulation, a new or opened document gets default graph data, while a
        // simulation hint leaves the current data in place.
        if (m_document && m_document->GetSimulations3D().GetSize() > 0)
            m_data3D = m_document->GetSimulations3D().GetAt(0)->GetReseau3D().GetDataGraphe3D();
        else if (hint != kHintSimulation3D)
            m_data3D = CDataGraphe3D(); // nothing of the last document's surface
        // A new or opened document shows its own scene, as the page shows it when it is first made.
        if (hint == kHintSimulation3D) ShowSurface();
        else OnInitialUpdate();
    } else if (hint == kHintCristal3D) {
        // The dialog's four plane texts go back to "1" for the new crystal, as Options would
        // otherwise offer those typed for the last one.
        for (QString& t : m_textesPlan)
            t = QStringLiteral("1");
        ShowCristal();
    }
}

// Rebuilds the surface's primitives from the first 3D simulation. Without one the network pointer
// is null and Construit receives it as such. Unlike the crystal, the surface has no display list:
// its primitives are sent again at each drawing.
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

// Builds from a copy of the crystal with the view's zoom and light values, so a change of any of
// these needs a rebuild and not just a repaint. The pending flag is set only on success;
// compileSceneCristal clears it once the list is compiled.
void CGLGraphe::construitSceneCristal() {
    if (!m_document || m_document->GetIndexSimulation(kIndexSimulation3D) < 1) return;
    const CCristal copie = m_document->GetCristal();
    ReglagesSceneCristal reglages;
    reglages.zoom = m_zoom;
    reglages.ambiant = m_ambiant;
    reglages.diffus = m_diffus;
    // The list stays with the page: picking works on it, with or without a rendering context. A stopped
    // build keeps the scene shown before; the crystal itself is not touched.
    std::string message;
    if (!ConstruitSceneCristal(copie, reglages, m_primitivesCristal, message)) {
        ShowMessage(message, MessageKind::warning);
        return;
    }
    m_cristalARefaire = true;
}

// Needs a current context. When BeginDefinition refuses, the flag stays set and the next call
// tries again.
void CGLGraphe::compileSceneCristal() {
    if (!m_cristalARefaire || !m_sceneCristal.BeginDefinition(false)) return;
    // These light and material calls come after BeginDefinition, so they are recorded in the list
    // and take effect each time it is drawn. The ambient material follows the vertex colours.
    glEnable(GL_COLOR_MATERIAL);
    const auto d = static_cast<GLfloat>(m_diffus), a = static_cast<GLfloat>(m_ambiant);
    const GLfloat diffus[4] = {d, d, d, 1}, ambiant[4] = {a, a, a, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffus);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiant);
    glColorMaterial(GL_FRONT, GL_AMBIENT);
    // Spheres are recorded as calls to m_listeSphere, not as copies of its content, so that list
    // must live as long as this one is drawn.
    dessinePrimitives(m_primitivesCristal);
    m_sceneCristal.EndDefinition();
    m_cristalARefaire = false;
}

// The mode is set first because projection reads it. The primitives must be built before the list
// is compiled from them; without a context that second step waits for CreateGLScene.
void CGLGraphe::ShowCristal() {
    m_mode = kModeCristal;
    construitSceneCristal();
    if (HasContext()) {
        makeCurrent();
        glShadeModel(GL_SMOOTH);
        compileSceneCristal();
        projection();
        doneCurrent();
    }
    update();
}

// Offers the options of the mode shown. A cancelled dialog returns before any of its values are
// taken.
void CGLGraphe::Options() {
    if (m_mode == kModeSurface) {
        CSimulation* simulation =
            m_document && m_document->GetSimulations3D().GetSize() > 0 ? m_document->GetSimulations3D().GetAt(0) : nullptr;
        // The simulation's own data is taken again, as it may have changed since the view copied
        // it. After acceptance the result goes both to the view and back to the simulation, which
        // keeps the two equal.
        if (simulation) m_data3D = simulation->GetReseau3D().GetDataGraphe3D();
        CDLOGOptGraphe3D dlg(this);
        dlg.SetData(m_data3D);
        if (ExecDialog(dlg) != QDialog::Accepted) return;
        m_data3D = dlg.GetData();
        if (simulation) simulation->GetReseau3D().GetDataGraphe3D() = m_data3D;
        ShowSurface();
        update();
        return;
    }
    if (m_mode != kModeCristal || !m_document || m_document->GetIndexSimulation(kIndexSimulation3D) <= 0) return;
    CDLOGGrapheCristal dlg(this);
    dlg.SetCristal(m_document->GetCristal());
    dlg.m_fond = m_data3D.m_info.m_couleurFond;
    dlg.m_zoom = ReglagesVue3D::CurseurZoom(m_zoom);
    dlg.m_ambiant = ReglagesVue3D::CurseurAmbiant(m_ambiant);
    dlg.m_diffus = ReglagesVue3D::CurseurDiffus(m_diffus);
    dlg.m_cotes = m_cotesCercle;
    for (int i = 0; i < 4; ++i)
        dlg.m_plan[i] = m_textesPlan[i];
    dlg.Charger();
    // Taken after Charger, so that they are the positions the user saw. Comparing against them on
    // acceptance shows which sliders were moved.
    const int zoomOuvert = dlg.m_zoom, ambiantOuvert = dlg.m_ambiant, diffusOuvert = dlg.m_diffus;
    if (ExecDialog(dlg) != QDialog::Accepted) return;
    m_document->GetCristal() = dlg.GetCristal();
    m_document->SaveRecoveryFile();
    // Must follow the assignment of the whole crystal, which would otherwise overwrite the atoms
    // taken from the dialog's table.
    m_document->GetCristal().GetAtomes() = dlg.GetTable()->GetAtomes();
    for (int i = 0; i < 4; ++i)
        m_textesPlan[i] = dlg.m_plan[i];
    m_data3D.m_info.m_couleurFond = dlg.m_fond;
    // A slider left where it opened keeps the view's own value: the zoom buttons give values the slider's
    // steps cannot show (2.5 × 1.1 × 1.1 would come back as 3.0).
    if (dlg.m_zoom != zoomOuvert) m_zoom = ReglagesVue3D::ZoomDeCurseur(dlg.m_zoom);
    m_cotesCercle = dlg.m_cotes;
    if (dlg.m_ambiant != ambiantOuvert) m_ambiant = ReglagesVue3D::AmbiantDeCurseur(dlg.m_ambiant);
    if (dlg.m_diffus != diffusOuvert) m_diffus = ReglagesVue3D::DiffusDeCurseur(dlg.m_diffus);
    m_document->SetModifiedFlag();
    if (HasContext()) {
        makeCurrent();
        const COLORREF fond = m_data3D.m_info.m_couleurFond;
        glClearColor(static_cast<float>(GetCouleurRGL(fond)), static_cast<float>(GetCouleurGGL(fond)),
                     static_cast<float>(GetCouleurBGL(fond)), 1.0f);
        doneCurrent();
    }
    // Zoom, light and circle settings may all have changed, so the scene is rebuilt and not only
    // redrawn.
    ShowCristal();
    update();
}

// Common end of the commands that edit the crystal: marks the document as modified, then rebuilds
// the scene from it.
void CGLGraphe::cristalModifie() {
    if (m_document) m_document->SetModifiedFlag();
    ShowCristal();
}

// Finds the atom under a point given in logical widget pixels and shows its description in the
// status bar. Returns its index, or a negative value when there is none; outside crystal mode that
// is -2.
int CGLGraphe::Pick(double x, double y) {
    int resultat = -2;
    if (m_mode == kModeCristal && width() > 0 && height() > 0) {
        // The crystal's projection, whatever the mode.
        const double aspect = static_cast<double>(width()) / height();
        VueOrthographique vue;
        vue.modeleVue = m_controleur.GetMatrix();
        // At 600 × 400 pixels the aspect is 1.5, giving -3 to 3 by -2 to 2. The shift of -4 in
        // depth made by projection is left out: under an orthographic view it changes neither the
        // position on screen nor the order in depth.
        vue.gauche = -2 * aspect;
        vue.droite = 2 * aspect;
        vue.bas = -2;
        vue.haut = 2;
        vue.largeur = width();
        vue.hauteur = height();
        resultat = ChoisitPrimitive(m_primitivesCristal, vue, x, y);
    }
    std::string texte = "Cliquer pour changer l'orientation. Un click droit permet d'accéder à un menu contextuel";
    if (resultat >= 0 && m_document) {
        int coordination = 0;
        // An index for which the crystal has no information counts as no atom.
        if (!m_document->GetCristal().GetInfoAtome(resultat, texte, coordination, false)) resultat = -2;
    }
    SetStatusBarText(QString::fromStdString(texte), 0);
    return resultat;
}

// Draws the list in two passes: geometry in list order, then the texts. Also runs while the
// crystal's list is being compiled, in which case the GL calls are recorded. Light primitives
// switch lighting for those that follow them, so the order of the list matters.
void CGLGraphe::dessinePrimitives(const ListePrimitives3D& liste) {
    using Genre = Primitive3D::Genre;
    CGLQuadricObject baton(GLU_FILL, GLU_SMOOTH, GLU_OUTSIDE, false);
    const auto cylindre = [&](const Primitive3D& p) {
        const Sommet3D& v = p.sommets[0];
        couleur(v);
        glPushMatrix();
        glTranslatef(v.x, v.y, v.z);
        if (p.angle != 0.0f) glRotatef(p.angle, p.axe[0], p.axe[1], p.axe[2]);
        baton.Cylinder(p.rayon, p.rayon, p.longueur, 20, 10);
        glPopMatrix();
    };
    // Baton turns the two ends into a cylinder with its position, angle and length. The whole
    // stick takes the colour of its first end.
    const auto batonEntre = [&](const Primitive3D& p, const Sommet3D& v, const Sommet3D& w) {
        const float debut[3] = {v.x, v.y, v.z}, fin[3] = {w.x, w.y, w.z}, rgb[3] = {v.r, v.g, v.b};
        cylindre(Baton(debut, fin, p.rayon, rgb));
    };
    for (const Primitive3D& p : liste) {
        // Translucent parts add their colour to what is already there: red 0.8 at alpha 0.25 adds
        // 0.2. Depth is tested but not written, so opaque parts already drawn in front hide them
        // while they do not hide one another.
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
            // The width has to be set outside glBegin and glEnd. It goes back to 1 afterwards
            // because later primitives of width 1 do not set it.
            if (p.largeur != 1.0f) glLineWidth(p.largeur);
            glBegin(mode);
            for (const Sommet3D& v : p.sommets) {
                couleur(v);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
            if (p.largeur != 1.0f) glLineWidth(1.0f);
            break;
        case Genre::texte: break; // drawn last, over the scene
        case Genre::sphere:
            if (!p.sommets.empty() && m_listeSphere) {
                const Sommet3D& v = p.sommets[0];
                // The vertex's own alpha is ignored for spheres: 0.5 when translucent, 1
                // otherwise.
                glColor4f(v.r, v.g, v.b, p.translucide ? 0.5f : 1.0f);
                glPushMatrix();
                glTranslatef(v.x, v.y, v.z);
                glScalef(p.rayon, p.rayon, p.rayon);
                // Scaling the unit sphere also scales its normals: a radius of 0.5 would double
                // their length and falsify the lighting. Rescaling is enough here because the
                // three factors are equal.
                glEnable(GL_RESCALE_NORMAL);
                glCallList(m_listeSphere);
                glPopMatrix();
            }
            break;
        case Genre::cylindre:
            if (!p.sommets.empty()) cylindre(p);
            break;
        case Genre::batons:
            // Vertices are taken in pairs, one stick per pair. With five vertices the sticks are
            // 0-1 and 2-3, and the last vertex is left out.
            for (std::size_t k = 0; k + 1 < p.sommets.size(); k += 2)
                batonEntre(p, p.sommets[k], p.sommets[k + 1]);
            break;
        case Genre::polyedre: {
            // The index table holds stick ends first, then triangle corners. With 16 indices and
            // nbIndicesBatons at 4, there are two sticks and the other twelve indices make four
            // triangles. The count is capped so that it cannot run past the table.
            const std::size_t nbBatons = std::min<std::size_t>(p.nbIndicesBatons, p.indices.size());
            const auto sommet = [&](std::size_t k) -> const Sommet3D* {
                return p.indices[k] < p.sommets.size() ? &p.sommets[p.indices[k]] : nullptr;
            };
            // An index beyond the vertices gives a null pointer, and the stick using it is
            // skipped.
            for (std::size_t k = 0; k + 1 < nbBatons; k += 2)
                if (const Sommet3D *v = sommet(k), *w = sommet(k + 1); v && w) batonEntre(p, *v, *w);
            // The faces as a translucent triangles primitive of their own would be drawn.
            if (nbBatons < p.indices.size()) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glDepthMask(GL_FALSE);
                glBegin(GL_TRIANGLES);
                for (std::size_t k = nbBatons; k < p.indices.size(); ++k)
                    if (const Sommet3D* v = sommet(k)) {
                        couleur(*v);
                        glVertex3f(v->x, v->y, v->z);
                    }
                glEnd();
                glDepthMask(GL_TRUE);
                glDisable(GL_BLEND);
            }
            break;
        }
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
    // A title standing beyond a back edge would be hidden by the surface in front of it: texts are labels,
    // always read over the scene.
    glPushAttrib(GL_ENABLE_BIT);
    // The enable bits pushed just before bring the depth test and lighting back at the pop.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    for (const Primitive3D& p : liste)
        if (p.genre == Genre::texte && !p.sommets.empty()) {
            // The colour must be set before the raster position, which captures it for the
            // bitmaps. A position outside the view volume is invalid, and its text does not
            // appear.
            couleur(p.sommets[0]);
            glRasterPos3f(p.sommets[0].x, p.sommets[0].y, p.sommets[0].z);
            DrawBitmapText(p.texte);
        }
    glPopAttrib();
}

// Corners are numbered from 1 and coloured by their signs: red for positive z, green for positive
// x, blue for positive y. Corner 3 is positive on all three and comes out white, corner 8 is
// black.
void CGLGraphe::dessineCube() {
    constexpr float h = 0.3f;
    constexpr float coins[8][3] = {{-h, h, h},  {-h, -h, h},  {h, h, h},  {h, -h, h},
                                   {h, h, -h},  {h, -h, -h},  {-h, h, -h}, {-h, -h, -h}};
    const auto sommet = [&](int n) {
        const float* c = coins[n - 1];
        glColor3f(c[2] > 0 ? 1.0f : 0.0f, c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 1.0f : 0.0f);
        glVertex3fv(c);
    };
    // The strip pairs corners 1-2, 3-4, 5-6 and 7-8 and returns to 1-2, which closes the four side
    // faces. The two quads after it are the top, 1-3-5-7, and the bottom, 2-8-6-4.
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
        // Moves a label from 0.3 out to 0.34 on each axis, just clear of its corner, so that the
        // cube's faces do not cut into it.
        const float k = 0.34f / h;
        glRasterPos3f(c[0] * k, c[1] * k, c[2] * k);
        DrawBitmapText(std::to_string(n));
    }
}

// Draws the controller's guide over the scene. Both matrices are replaced by the identity, so
// coordinates run from -1 to 1 across the view whatever the rotation or the projection of the
// mode.
void CGLGraphe::dessineOverlay() {
    const CBallController::Overlay overlay = m_controleur.GetOverlay();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float r = m_controleur.GetRadius();
    // The circle is compiled at the first drawing, with the radius the controller has then.
    // Without GLU the name stays without content, and calling it draws nothing.
    if (m_listeCercle == 0) {
        m_listeCercle = glGenLists(1);
        const GluFunctions* glu = Glu();
        if (m_listeCercle && glu) {
            GLUquadric* q = glu->gluNewQuadric();
            glu->gluQuadricDrawStyle(q, GLU_LINE);
            glu->gluQuadricNormals(q, GLU_NONE);
            glNewList(m_listeCercle, GL_COMPILE);
            // Equal inner and outer radii reduce the disk to an outline of 24 segments.
            glu->gluDisk(q, r, r, 24, 1);
            glEndList();
            glu->gluDeleteQuadric(q);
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
        // The circles turn with the object. The rotations accumulate, so the three circles face
        // the object's z, y and x axes in turn.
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
    // Pops are made stack by stack: attributes, modelview, then projection after switching to it.
    // The rest of the drawing expects modelview to be current at the end.
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Applies the rotation, draws the scene of the mode and then the guide. The error queue is emptied
// at the end, so the check in paintGL finds nothing and does not leave the shared guard set.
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
    // paintGL has already cleared, but with the colour of an earlier drawing. The second clear
    // brings in the one just chosen, which is white for a copy or a print.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The lighting state survives from one drawing to the next. It is switched on for the crystal
    // and switched off again when another mode follows it.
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

// Also false once an OpenGL error has stopped drawing for the run.
bool CGLGraphe::MontreScene() const {
    return HasContext() && !IsVerrouille();
}

// Returns a null image without a context, or when the capture zone is neither the window nor the
// view. While m_copie is set, DrawGLScene clears to white.
QImage CGLGraphe::CaptureImage() {
    if (!HasContext()) return {};
    // Drawn off-screen on white: whatever covers the page never enters the picture.
    m_copie = true;
    QImage image;
    if (m_zoneCapture == kZoneFenetre && window())
        image = window()->grab().toImage();
    else if (m_zoneCapture == kZoneVue)
        image = grabFramebuffer();
    // Reset before the repaint is requested, so that the screen gets its own background back.
    m_copie = false;
    update();
    return image;
}

// When there is no image, returns false and leaves the clipboard as it was.
bool CGLGraphe::Copie() {
    const QImage image = CaptureImage();
    if (image.isNull()) return false;
    QApplication::clipboard()->setImage(image);
    return true;
}

// Largest size that fits the printable area and keeps the picture's proportions on paper, even
// when the two resolutions differ. A non-positive size or resolution gives an invalid QSize,
// except that a printable height of 0 or less means no limit in height.
QSize CGLGraphe::TailleImpression(int largeurImage, int hauteurImage, int largeurImprimable, int hauteurImprimable,
                                  int dpiX, int dpiY) {
    if (largeurImage <= 0 || hauteurImage <= 0 || dpiX <= 0 || dpiY <= 0 || largeurImprimable <= 0) return {};
    // For 800 × 600 pixels at 300 dpi on a width of 2000, the height is 1500. If only 1000 is
    // printable, the height rules and the width becomes 1333. The products are made in 64 bits, as
    // large pages would overflow an int, and come before the divisions to lose less to rounding.
    const long long hauteur = static_cast<long long>(hauteurImage) * dpiY * largeurImprimable / largeurImage / dpiX;
    if (hauteurImprimable <= 0 || hauteur <= hauteurImprimable) return {largeurImprimable, static_cast<int>(hauteur)};
    // A landscape sheet is shorter than the picture at full width: the height sets the scale then.
    const long long largeur = static_cast<long long>(largeurImage) * dpiX * hauteurImprimable / hauteurImage / dpiY;
    return {static_cast<int>(largeur), hauteurImprimable};
}

void CGLGraphe::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Qt::KeyboardModifiers m = event->modifiers();
    // Ctrl wins when Shift is held too. The constraint is in place before MouseDown starts the
    // drag.
    m_controleur.m_constraintSet = (m & Qt::ControlModifier)   ? CBallController::kAxesCamera
                                   : (m & Qt::ShiftModifier) ? CBallController::kAxesObjet
                                                             : CBallController::kSansContrainte;
    m_controleur.MouseDown(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    update();
}

// Picking is left out during a drag, which only turns the scene. Otherwise the move just refreshes
// the status bar and needs no repaint.
void CGLGraphe::mouseMoveEvent(QMouseEvent* event) {
    m_controleur.MouseMove(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    if (m_controleur.IsDragging())
        update();
    else
        Pick(event->position().x(), event->position().y());
}

void CGLGraphe::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_controleur.MouseUp();
    update();
}

// Translates Qt keys into the controller's codes; Space toggles m_arcball directly. A code of 0
// means the key is not for the controller, and it goes on to the base class.
void CGLGraphe::keyPressEvent(QKeyEvent* event) {
    const bool pave = event->modifiers() & Qt::KeypadModifier;
    int code = 0;
    switch (event->key()) {
    case Qt::Key_Space:
        m_controleur.m_arcball = !m_controleur.m_arcball;
        update();
        return;
    case Qt::Key_Up: code = CBallController::kToucheHaut; break;
    case Qt::Key_Down: code = CBallController::kToucheBas; break;
    case Qt::Key_Left: code = CBallController::kToucheGauche; break;
    case Qt::Key_Right: code = CBallController::kToucheDroite; break;
    case Qt::Key_PageUp: code = CBallController::kTouchePageHaut; break;
    case Qt::Key_Home: code = CBallController::kToucheDebut; break;
    case Qt::Key_Delete: code = CBallController::kToucheSuppr; break;
    case Qt::Key_Escape: code = CBallController::kToucheEchap; break;
    case Qt::Key_Tab: code = CBallController::kToucheTab; break;
    // Digits count only from the keypad; the same digits on the main row give 0 and are passed on.
    case Qt::Key_2: code = pave ? CBallController::kTouchePave2 : 0; break;
    case Qt::Key_4: code = pave ? CBallController::kTouchePave4 : 0; break;
    case Qt::Key_5:
    // The keypad's 5 can arrive as Clear when Num Lock is off, hence the shared case.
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

// Builds the menu for the point without showing it, and returns null when the mode has nothing to
// offer. Each action carries its command id and hands it to Commande when triggered. The caller
// owns the menu.
std::unique_ptr<QMenu> CGLGraphe::CreeMenuContextuel(const QPoint& point) {
    if (m_mode == kModeSurface) {
        auto menu = std::make_unique<QMenu>(this);
        QAction* options = menu->addAction(QStringLiteral("Options..."));
        options->setData(ID_OPTIONS_3D);
        connect(options, &QAction::triggered, this, [this] { Commande(ID_OPTIONS_3D); });
        return menu;
    }
    if (m_mode != kModeCristal || !m_document || m_document->GetIndexSimulation(kIndexSimulation3D) <= 0)
        return nullptr;
    // Kept in a member because the command runs later, when the mouse is no longer over the atom.
    // Commande reads it back.
    m_atomeChoisi = Pick(point.x(), point.y());
    const CCristal& cristal = m_document->GetCristal();
    std::string texte;
    int coordination = -1;
    cristal.GetInfoAtome(m_atomeChoisi, texte, coordination, true);
    const int n = cristal.GetNbSelectionnes();
    const bool atome = m_atomeChoisi >= 0;

    auto menu = std::make_unique<QMenu>(this);
    const auto ajoute = [this](QMenu* m, int id, const char* texteMenu) {
        QAction* action = m->addAction(QString::fromUtf8(texteMenu));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { Commande(id); });
        return action;
    };
    const auto plans = [&](QMenu* m) {
        ajoute(m, ID_PLAN_ISOLER, "Isoler le plan");
        ajoute(m, ID_PLAN_COLORIER, "Colorier le plan");
        ajoute(m, ID_PLAN_SCALPER, "Scalper ");
        ajoute(m, ID_PLAN_MATERIALISER, "Matérialiser le plan");
    };
    if (atome) {
        ajoute(menu.get(), ID_ATOME_SELECTIONNER, "Sélectionner l'atome");
        ajoute(menu.get(), ID_ATOME_EFFACER, "Effacer l'atome");
        ajoute(menu.get(), ID_ATOME_COLORIER, "Colorier l'atome...");
        ajoute(menu.get(), ID_ATOME_VOISINS, "Voisins de l'atome...");
        // The atom under the mouse completes the selection: one selected atom makes a distance,
        // two make an angle.
        if (n >= 1) ajoute(menu.get(), ID_ATOME_DISTANCE, "Distance de l'atome sélectionné...");
        if (n == 2) ajoute(menu.get(), ID_ATOME_ANGLE, "Angle avec les atomes sélectionnés");
        menu->addSeparator();
        // Offered only for the matching number of neighbours: six for an octahedral site, four for
        // a tetrahedral one.
        ajoute(menu.get(), ID_ATOME_SITE_OCTA, "Matérialiser le site octaédrique")->setEnabled(coordination == 6);
        ajoute(menu.get(), ID_ATOME_SITE_TETRA, "Matérialiser le site tétraédrique")->setEnabled(coordination == 4);
        // The atom and two selected ones make a plane.
        if (n >= 2) {
            menu->addSeparator();
            plans(menu.get());
        }
        if (n >= 1) ajoute(menu.get(), ID_SELECTION_SUPPRIMER, n == 1 ? "Supprimer la sélection" : "Supprimer les sélections");
        menu->addSeparator();
    } else if (n >= 1) {
        // With no atom under the mouse the selection must supply all the points: two for a
        // distance, three for an angle, at least three for a plane.
        if (n == 1) ajoute(menu.get(), ID_ATOME_VOISINS, "Voisins de l'atome sélectionné...");
        if (n == 2) ajoute(menu.get(), ID_ATOME_DISTANCE, "Distance entre les atomes sélectionnés");
        if (n == 3) ajoute(menu.get(), ID_ATOME_ANGLE, "Angle entre les atomes sélectionnés");
        if (n >= 3) plans(menu.get());
        ajoute(menu.get(), ID_SELECTION_SUPPRIMER, n == 1 ? "Supprimer la sélection" : "Supprimer les sélections");
        menu->addSeparator();
    }
    ajoute(menu.get(), ID_ZOOM_PLUS, "Zoom +");
    ajoute(menu.get(), ID_ZOOM_MOINS, "Zoom -");
    QMenu* rayons = menu->addMenu(QStringLiteral("Rayons des atomes"));
    constexpr const char* kPourcentages[] = {"100 %", "75 %", "50 %", "25 %", "10 %", "5 %"};
    constexpr double kValeurs[] = {100, 75, 50, 25, 10, 5};
    const double pourcentage = cristal.GetPourcentageRayons();
    // The ids follow one another in the order of the table, which Commande repeats, so both must
    // change together. The tick allows a difference below 1: 49.7 ticks 50 %, while 60 ticks none.
    for (int i = 0; i < 6; ++i) {
        QAction* a = ajoute(rayons, ID_RAYONS_100 + i, kPourcentages[i]);
        a->setCheckable(true);
        a->setChecked(std::fabs(pourcentage - kValeurs[i]) < 1);
    }
    QAction* aucun = ajoute(rayons, ID_RAYONS_AUCUN, "Non représentés");
    aucun->setCheckable(true);
    aucun->setChecked(std::fabs(pourcentage) < 1);
    QMenu* maille = menu->addMenu(QStringLiteral("Maille"));
    QAction* oui = ajoute(maille, ID_MAILLE_OUI, "représentée");
    QAction* non = ajoute(maille, ID_MAILLE_NON, "non représentée");
    oui->setCheckable(true);
    non->setCheckable(true);
    oui->setChecked(cristal.GetContourMaille() >= 1);
    non->setChecked(cristal.GetContourMaille() < 1);
    QMenu* sites = menu->addMenu(QStringLiteral("Sites"));
    ajoute(sites, ID_SITES_OCTA_UN, "Montrer un site octaédrique");
    ajoute(sites, ID_SITES_OCTA_TOUS, "Montrer tous les sites octaédriques");
    ajoute(sites, ID_SITES_TETRA_UN, "Montrer un site tétraédrique");
    ajoute(sites, ID_SITES_TETRA_TOUS, "Montrer tous les sites tétraédriques");
    ajoute(sites, ID_SITES_EFFACER, "Effacer les sites");
    sites->addSeparator();
    const int options = cristal.GetOptionsPolyedres();
    const char* kParties[] = {"Liaisons au centre", "Contour du site", "Enveloppe du site"};
    // One bit per part: options of 5, binary 101, tick the first and third entries. Commande flips
    // the same bits.
    for (int bit = 0; bit < 3; ++bit) {
        QAction* a = ajoute(sites, ID_POLYEDRES_LIAISONS + bit, kParties[bit]);
        a->setCheckable(true);
        a->setChecked((options >> bit) & 1);
    }
    menu->addSeparator();
    QAction* espace = ajoute(menu.get(), ID_ROTATION_ESPACE, "Rotation dans l'espace");
    QAction* plan = ajoute(menu.get(), ID_ROTATION_PLAN, "Rotation dans le plan de projection");
    espace->setCheckable(true);
    plan->setCheckable(true);
    // Only spin modes 0 and 2 have an entry here; in any other mode neither is ticked.
    espace->setChecked(m_controleur.GetSpinMode() == 0);
    plan->setChecked(m_controleur.GetSpinMode() == 2);
    ajoute(menu.get(), ID_ASPECT_INITIAL, "Aspect initial");
    menu->addSeparator();
    ajoute(menu.get(), ID_OPTIONS_3D, "Options...");
    return menu;
}

// The local point serves to pick the atom and the global one to place the menu. exec returns once
// the menu is closed, so it can be destroyed here.
void CGLGraphe::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = CreeMenuContextuel(event->pos());
    if (menu) menu->exec(event->globalPos());
}

// Returns whether the id was recognised. The first switch holds commands that work on the view and
// need no document; the second works on the crystal. There, a case that breaks goes on to
// cristalModifie, while one that returns decides for itself whether the document was modified.
bool CGLGraphe::Commande(int id) {
    switch (id) {
    case ID_AFFICHE_SURFACE: ShowSurface(); return true;
    case ID_AFFICHE_CRISTAL: ShowCristal(); return true;
    case ID_OPTIONS_3D: Options(); return true;
    // Zoom is a setting of the build, so the scene is made again. The two factors are inverses:
    // 2.5 becomes 2.75, and zooming out brings it back to 2.5.
    case ID_ZOOM_PLUS: m_zoom *= 1.1; ShowCristal(); return true;
    case ID_ZOOM_MOINS: m_zoom *= 0.9090909090909091; ShowCristal(); return true;
    case ID_ROTATION_ESPACE: m_controleur.SetFreeRotation(); update(); return true;
    case ID_ROTATION_PLAN: m_controleur.SetSpinAxis(0, 0, 1); update(); return true;
    default: break;
    }
    if (!m_document) return false;
    CCristal& cristal = m_document->GetCristal();
    // The choice made by the last context menu. It is negative when the menu opened away from any
    // atom, and the command then concerns the selection alone.
    const int atome = m_atomeChoisi;
    switch (id) {
    case ID_RAYONS_AUCUN: cristal.SetPourcentageRayons(0); break;
    case ID_MAILLE_OUI: cristal.SetContourMaille(1); break;
    case ID_MAILLE_NON: cristal.SetContourMaille(-1); break;
    case ID_POLYEDRES_LIAISONS:
    case ID_POLYEDRES_CONTOUR:
    case ID_POLYEDRES_ENVELOPPE:
        // Flips one bit and keeps the others: options of 5 become 7 with the contour command. This
        // relies on the three ids being consecutive.
        cristal.SetOptionsPolyedres(cristal.GetOptionsPolyedres() ^ (1 << (id - ID_POLYEDRES_LIAISONS)));
        break;
    case ID_ASPECT_INITIAL: cristal.CommandeScene(0); break;
    case ID_SELECTION_SUPPRIMER: cristal.CommandeScene(1); break;
    case ID_SITES_EFFACER: cristal.CommandeScene(40); break;
    case ID_SITES_OCTA_TOUS: cristal.CommandeScene(43); break;
    case ID_SITES_OCTA_UN: cristal.CommandeScene(42); break;
    case ID_SITES_TETRA_TOUS: cristal.CommandeScene(46); break;
    case ID_SITES_TETRA_UN: cristal.CommandeScene(45); break;
    case ID_ATOME_SELECTIONNER: cristal.CommandeAtome(1, atome, 0); break;
    case ID_ATOME_EFFACER: cristal.CommandeAtome(0, atome, 0); break;
    case ID_ATOME_SITE_OCTA: cristal.CommandeAtome(41, atome, 0); break;
    case ID_ATOME_SITE_TETRA: cristal.CommandeAtome(44, atome, 0); break;
    // Only informs, so the document is not marked as modified. An empty text shows no message.
    case ID_ATOME_ANGLE: {
        const std::string texte = TexteAngles(cristal, atome);
        if (!texte.empty()) ShowMessage(texte, MessageKind::information);
        return true;
    }
    case ID_ATOME_DISTANCE:
        cristal.CommandeAtome(20, atome, 0);
        update();
        return true;
    // The neighbours dialog may hand back visibility and colours: the scene is rebuilt.
    case ID_ATOME_VOISINS: {
        // Only a confirmed change of the table modifies the document; asking alone redraws.
        const matrice avant = cristal.GetAtomes();
        // The table was copied beforehand because this call can change the atoms; the comparison
        // after it tells whether it did.
        cristal.CommandeAtome(22, atome, 0);
        if (!memeTable(cristal.GetAtomes(), avant)) cristalModifie();
        update();
        return true;
    }
    case ID_PLAN_ISOLER: cristal.OperationPlanSelection(1, atome, 0); break;
    case ID_PLAN_SCALPER: cristal.OperationPlanSelection(20, atome, 0); break;
    case ID_PLAN_MATERIALISER: cristal.OperationPlanSelection(30, atome, 0); break;
    case ID_ATOME_COLORIER:
    case ID_PLAN_COLORIER: {
        const std::optional<COLORREF> couleur = RunColourDialog(RGB(0, 0, 0), this);
        // A cancelled colour choice is still a handled command, but nothing is changed or rebuilt.
        if (!couleur) return true;
        if (id == ID_ATOME_COLORIER)
            cristal.CommandeAtome(2, atome, static_cast<double>(*couleur));
        else
            cristal.OperationPlanSelection(2, atome, static_cast<double>(*couleur));
        break;
    }
    default:
        // The id gives the index in the table: ID_RAYONS_100 + 2 sets 50. The table has six
        // entries, so the range between the two ids must not grow beyond that.
        if (id >= ID_RAYONS_100 && id < ID_RAYONS_AUCUN) {
            constexpr double kValeurs[] = {100, 75, 50, 25, 10, 5};
            cristal.SetPourcentageRayons(kValeurs[id - ID_RAYONS_100]);
            break;
        }
        return false;
    }
    cristalModifie();
    return true;
}
