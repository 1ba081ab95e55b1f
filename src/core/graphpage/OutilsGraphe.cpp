/*
 * Turns pointer presses, moves and releases over a graph into constructions stored with its data:
 * straight lines, parallel tangents, guide lines, lines from the origin, pairs of horizontals and
 * tie lines of a phase diagram. Hovering runs the hit tests, which pick the construction under the
 * pointer and switch the tool between placing and moving. A press starts a drag, moves rebuild a
 * preview from the kept points, and the release writes the result. The kept points are client
 * pixels; they become axis values through the current graph's renderer when stored. A negative
 * selection index means the release adds a construction instead of changing one.
 */
#include "core/graphpage/OutilsGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Starts with a space because it is appended directly to the equation text in the status line.
const char* const kPlaceLigne = " Cliquez puis déplacez la souris pour modifier la position du point";

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN and infinities give 0, and larger values
// are held at ±1e9, because converting a double outside the range of int is undefined behaviour.
int tronque(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

std::string nombre(double v) {
    return FormatNombre(v, 0, 2);
}

} // namespace

COutilsGraphe::COutilsGraphe(CMolvariaDoc* document, const CDrawView& view) : m_document(document), m_view(view) {}

// The current graph is kept by its number, not by its place in the list, so the index is looked up
// again at each call. The erase methods can therefore rely on it after the list has been
// reordered.
CDataGraphe* COutilsGraphe::GetGraphe() const {
    if (m_nGrapheCourant < 0 || !m_document) return nullptr;
    CDispatchGraphe& graphes = m_document->GetDispatchGraphe();
    return graphes.GetAt(graphes.FindGrapheIndex(m_nGrapheCourant));
}

// Goes through the frame on the page, while GetGraphe goes through the graph list. The two lookups
// are independent, so code that needs both the data and the scales has to check each for null.
CGraphe* COutilsGraphe::GetRenderer() const {
    if (m_nGrapheCourant < 0 || !m_document) return nullptr;
    CDrawGraphe* frame = m_document->FindGraphe(m_nGrapheCourant);
    return frame ? &frame->GetRenderer() : nullptr;
}

// Gives the graph number only for a point inside the plotting zone. A point on the legend,
// elsewhere in the frame or outside the frames gives -1, which lets OnButtonDown refuse a press
// with a single comparison.
int COutilsGraphe::GrapheDuTrace(CPoint p) const {
    if (!m_document) return -1;
    const CPoint logique = m_view.ClientToDoc(p);
    const int numero = m_document->GetGrapheIdAt(logique);
    CDrawGraphe* frame = numero < 0 ? nullptr : m_document->FindGraphe(numero);
    int legende = -1;
    return frame && frame->GetRenderer().HitTest(logique, legende) == CGraphe::kHitZone ? numero : -1;
}

// Drops the gesture under way along with its preview, but keeps the selection indexes and the kept
// points. Nothing is written to the document, so a half-drawn construction simply disappears.
void COutilsGraphe::AucunOutil() {
    m_nOutilGraphe = kAucun;
    m_bGlisse = false;
    m_bSecondeTangente = false;
    m_bPremiereTangente = false;
    m_apercu.clear();
}

bool COutilsGraphe::ChoisitOutil(int etat, bool besoinGraphe) {
    if (besoinGraphe && m_nGrapheCourant < 0) return false;
    // Choosing the state that is already active turns the tool off. The drag flags are cleared in
    // both cases, since a flag left by the previous tool would make the next move or release act
    // on points that are not its own.
    m_nOutilGraphe = m_nOutilGraphe == etat ? kAucun : etat;
    m_bGlisse = false;
    m_bSecondeTangente = false;
    m_bPremiereTangente = false;
    m_apercu.clear();
    return true;
}

const CDiagrammePhases* COutilsGraphe::GetDiagrammePhases() const {
    if (m_nGrapheCourant < 0 || !m_document) return nullptr;
    // The simulation is asked for by position in the graph list, whereas the tools hold a graph
    // number; the two differ as soon as the list is not in number order.
    const int index = m_document->GetDispatchGraphe().FindGrapheIndex(m_nGrapheCourant);
    if (index < 0) return nullptr;
    // A simulation of another class gives null here, so callers treat it as if the graph had no
    // phase diagram.
    return dynamic_cast<const CDiagrammePhases*>(m_document->GetSimulationInGraphe(kTypeBinaire, index));
}

RegleDesMoments COutilsGraphe::GetRegleDesMoments() const {
    const CDiagrammePhases* diagramme = GetDiagrammePhases();
    if (!diagramme || !diagramme->IsLisible()) return {};
    // The rule captures the diagram's bare pointer and does not keep it alive: use it only while
    // the simulation exists. Without a readable diagram the method returns an empty rule, which
    // has to be tested before it is called.
    return [diagramme](double x, double t, double total, CPhasesBinaire& phases) {
        return diagramme->ComputePhases(x, t, total, phases);
    };
}

// Converts a client point to document units, then to axis values. Both conversions write x, so the
// one that remains comes from the Y axis, the same axis pixel() uses for the way back. Without a
// renderer the three results are 0.
void COutilsGraphe::valeurs(CPoint p, double& x, double& y, double& yy) const {
    x = y = yy = 0;
    const CGraphe* renderer = GetRenderer();
    if (!renderer) return;
    const CPoint logique = m_view.ClientToDoc(p);
    renderer->PixelToValeur(CGraphe::kAxeYY, logique, x, yy);
    renderer->PixelToValeur(CGraphe::kAxeY, logique, x, y);
}

// The reverse of valeurs() for the Y axis only: constructions are placed, tested and previewed on
// that scale, and the YY axis serves only for the second set of line coefficients and for equation
// texts.
CPoint COutilsGraphe::pixel(double x, double y) const {
    CGraphe* renderer = GetRenderer();
    if (!renderer) return {};
    return m_view.DocToClient(renderer->ValeurToPixel(CGraphe::kAxeY, x, y));
}

// Gives the compositions of the two phases at x and T. On any failure both outputs stay equal to
// x, which MajMoment relies on because it stores them without looking at the return value.
bool COutilsGraphe::phases(double x, double T, double& x1, double& x2) const {
    x1 = x2 = x;
    const CDiagrammePhases* diagramme = GetDiagrammePhases();
    if (!diagramme || !diagramme->IsLisible()) return false;
    // The diagram writes into local copies, so a call that fails halfway cannot leave one output
    // changed and the other not.
    double a = x, b = x;
    if (!diagramme->GetCompositionsPhases(x, T, a, b)) return false;
    x1 = a;
    x2 = b;
    return true;
}

// The reach is a square around the target, edges included, not a circle: a point kTolerance away
// both across and down still counts as near. The factor widens the half-side of that square.
bool COutilsGraphe::EstProche(int x, int y, int px, int py, int facteur) {
    return std::abs(x - px) <= kTolerance * facteur && std::abs(y - py) <= kTolerance * facteur;
}

// Looks for a line end under the pointer, in index order, so the oldest line wins where ends
// overlap. Only the ends react, not the length between them. On a miss the selection is cleared
// but m_ptA and m_ptB keep their values.
int COutilsGraphe::TesteDroites(int x, int y) {
    m_iDroite = -1;
    m_nPoigneeDroite = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbDroites; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!c.GetDroite(i, x1, y1, x2, y2)) continue;
        const CPoint p1 = pixel(x1, y1), p2 = pixel(x2, y2);
        if (EstProche(x, y, p1.x, p1.y, 1)) {
            // The grabbed end always goes to m_ptB and the fixed one to m_ptA, because a drag
            // moves only m_ptB. Grabbing the first end of a line from (10,10) to (90,50) gives A =
            // (90,50) and B = (10,10), and the release stores the ends in that swapped order.
            m_ptA = p2;
            m_ptB = p1;
            m_nPoigneeDroite = 1;
        } else if (EstProche(x, y, p2.x, p2.y, 1)) {
            m_ptA = p1;
            m_ptB = p2;
            m_nPoigneeDroite = 2;
        } else {
            continue;
        }
        m_iDroite = i;
        break;
    }
    return m_iDroite;
}

// A set has three handles: 1 is the first point of contact, 2 an end of the first tangent, 3 the
// second point of contact. A hit loads all three points, since the preview and MajTangentes need
// the two that do not move as well as the grabbed one.
int COutilsGraphe::TesteTangentes(int x, int y) {
    m_iTangente = -1;
    m_nPoigneeTangente = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbTangentes; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        if (!c.GetTangente(i, x1, y1, x2, y2, x3, y3)) continue;
        const CPoint points[3] = {pixel(x1, y1), pixel(x2, y2), pixel(x3, y3)};
        for (int h = 0; h < 3; ++h) {
            if (!EstProche(x, y, points[h].x, points[h].y, 1)) continue;
            m_ptA = points[0];
            m_ptB = points[1];
            m_ptC = points[2];
            m_nPoigneeTangente = h + 1;
            m_ptDernier = points[h];
            m_iTangente = i;
            return m_iTangente;
        }
    }
    return m_iTangente;
}

// The guide lines are grabbed only by their corner, the point they start from. m_ptA receives the
// exact stored position rather than the pointer's, so a drag begins at the corner itself.
int COutilsGraphe::TesteRappels(int x, int y) {
    m_iRappel = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbRappels; ++i) {
        double vx = 0, vy = 0;
        if (!c.GetRappel(i, vx, vy)) continue;
        const CPoint p = pixel(vx, vy);
        if (EstProche(x, y, p.x, p.y, 1)) {
            m_ptA = p;
            m_iRappel = i;
            break;
        }
    }
    return m_iRappel;
}

int COutilsGraphe::TesteAbaques(int x, int y) {
    m_iAbaque = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbAbaques; ++i) {
        double vx = 0, vy = 0;
        if (!c.GetAbaque(i, vx, vy)) continue;
        const CPoint p = pixel(vx, vy);
        if (EstProche(x, y, p.x, p.y, 1)) {
            m_ptA = p;
            m_iAbaque = i;
            break;
        }
    }
    return m_iAbaque;
}

// Tests the point of the system, not the ends of the tie line, which depend on it and are worked
// out again by MajMoment.
int COutilsGraphe::TesteMoments(int x, int y) {
    m_iMoment = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbMoments; ++i) {
        double vx = 0, vy = 0;
        if (!c.GetPointMoment(i, vx, vy)) continue;
        const CPoint p = pixel(vx, vy);
        if (EstProche(x, y, p.x, p.y, 1)) {
            m_ptA = p;
            m_iMoment = i;
            break;
        }
    }
    return m_iMoment;
}

// One stored value d stands for two horizontals, at d and at -d, and either can be grabbed. With d
// = 0.5 the pointer may be near y = 0.5 or y = -0.5.
int COutilsGraphe::TesteParalleles(int x, int y) {
    m_iParallele = -1;
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return -1;
    CConstruction c;
    c.Copy(graphe->GetConstruction());
    for (int i = 0; i < c.m_nbParalleles; ++i) {
        double d = 0;
        if (!c.GetParallele(i, d)) continue;
        bool trouve = false;
        for (const double v : {d, -d}) {
            const int h = pixel(0, v).y;
            // The pointer's x is compared with itself, so only the height counts and the line
            // reacts over its whole width. The loop does not stop at the first match: when both
            // lines are within reach, m_ptA ends up on the one at -d.
            if (EstProche(x, y, x, h, 1)) {
                m_ptA = {x, h};
                trouve = true;
            }
        }
        if (trouve) {
            m_iParallele = i;
            break;
        }
    }
    return m_iParallele;
}

// Works out the figure for a dragged handle from the points loaded at the hit and the pointer,
// without changing the kept points. The first tangent is centred on A with B as one end, so the
// other end is 2A - B: A = (100,100) and B = (140,80) give (60,120). The second tangent is C plus
// and minus the same half-length, which keeps it parallel and equally long.
std::vector<SegmentApercu> COutilsGraphe::apercuTangentes(CPoint p) const {
    const CPoint a = m_ptA, b = m_ptB, c = m_ptC;
    // The middle parallel passes through the midpoint of the two points of contact, in floating point.
    auto milieu = [](CPoint u, CPoint v, CPoint d) {
        const double mx = (u.x + v.x) / 2.0, my = (u.y + v.y) / 2.0;
        return SegmentApercu{{tronque(mx + d.x), tronque(my + d.y)}, {tronque(mx - d.x), tronque(my - d.y)}};
    };
    switch (m_nPoigneeTangente) {
    case 1: {
        const CPoint d = p - b;
        return {{{2 * p.x - b.x, 2 * p.y - b.y}, b}, {c + d, c - d}, milieu(p, c, d)};
    }
    case 2: {
        const CPoint d = a - p;
        return {{{2 * a.x - p.x, 2 * a.y - p.y}, p}, {c + d, c - d}, milieu(a, c, d)};
    }
    case 3: {
        const CPoint d = a - b;
        // Moving the second point of contact does not change the first tangent, so only the second
        // tangent and the middle parallel are returned.
        return {{p + d, p - d}, milieu(a, p, d)};
    }
    default:
        return {};
    }
}

// Builds the preview for the active tool and the pointer position, in client pixels. It reads the
// gesture's state but changes none of it, so the caller must update the flags first. A tool
// without a preview, or a missing renderer where scales are needed, gives an empty figure.
std::vector<SegmentApercu> COutilsGraphe::Apercu(CPoint p) const {
    std::vector<SegmentApercu> figure;
    switch (m_nOutilGraphe) {
    case kDroite:
    case kDroiteDeplace:
        figure.push_back({m_ptA, p});
        break;
    case kTangentes:
        if (m_bSecondeTangente) {
            // The first tangent stays shown while the second one follows the pointer, parallel and as long.
            figure.push_back({{2 * m_ptA.x - m_ptB.x, 2 * m_ptA.y - m_ptB.y}, m_ptB});
            figure.push_back({p + m_ptA - m_ptB, p + m_ptB - m_ptA});
        } else if (m_bGlisse) {
            figure.push_back({{2 * m_ptA.x - p.x, 2 * m_ptA.y - p.y}, p});
        }
        break;
    case kTangentesDeplace:
        figure = apercuTangentes(p);
        break;
    case kRappels:
    case kRappelsDeplace: {
        const CGraphe* renderer = GetRenderer();
        if (!renderer) break;
        double x = 0, y = 0, yy = 0;
        valeurs(p, x, y, yy);
        // One segment rises from the lower bound of the Y axis to the pointer, the other runs from
        // the pointer to the lower bound of the X axis, so the two meet at the pointer.
        figure.push_back({pixel(x, renderer->m_min[CGraphe::kAxeY]), p});
        figure.push_back({p, pixel(renderer->m_min[CGraphe::kAxeX], y)});
        break;
    }
    case kAbaque:
    case kAbaqueDeplace:
        if (GetRenderer()) figure.push_back({pixel(0, 0), p});
        break;
    case kParalleles:
    case kParallelesDeplace: {
        const CGraphe* renderer = GetRenderer();
        if (!renderer) break;
        double x = 0, y = 0, yy = 0;
        valeurs(p, x, y, yy);
        const double ymin = renderer->m_min[CGraphe::kAxeY], ymax = renderer->m_max[CGraphe::kAxeY];
        // The axis bounds may be given in descending order, so they are sorted before the test.
        // With a range from 0 to 5 and the pointer at 3, the line at 3 is shown and the one at -3
        // is left out because it falls outside the plot.
        const double bas = std::min(ymin, ymax), haut = std::max(ymin, ymax);
        const double xmin = renderer->m_min[CGraphe::kAxeX], xmax = renderer->m_max[CGraphe::kAxeX];
        for (const double v : {y, -y})
            if (v >= bas && v <= haut) figure.push_back({pixel(xmin, v), pixel(xmax, v)});
        break;
    }
    case kMoments:
    case kMomentsDeplace: {
        double x = 0, t = 0, yy = 0, x1 = 0, x2 = 0;
        valeurs(p, x, t, yy);
        // The tie line is horizontal at the pointer's ordinate and joins the two phase
        // compositions. Where the diagram gives no pair of phases, nothing is previewed although
        // the drag goes on.
        if (phases(x, t, x1, x2)) figure.push_back({pixel(x1, t), pixel(x2, t)});
        break;
    }
    default:
        break;
    }
    return figure;
}

// Writes the equation of the line through two client points, against Y when axe is 1 and against
// YY otherwise. Points (1,3) and (3,7) give a slope of 6 - 2 = 4 over 2, that is 2, and an
// ordinate at the origin of 3 - 2 × 1 = 1.
std::string COutilsGraphe::TexteEquation(CPoint p, CPoint q, int axe) const {
    const CDataGraphe* graphe = GetGraphe();
    if (!graphe) return {};
    double x1 = 0, y1 = 0, yy1 = 0, x2 = 0, y2 = 0, yy2 = 0;
    valeurs(p, x1, y1, yy1);
    valeurs(q, x2, y2, yy2);
    const std::string nomX = graphe->GetTitreAxe(CDataGraphe::kAxeX);
    const std::string nom = graphe->GetTitreAxe(axe == 1 ? CDataGraphe::kAxeY : CDataGraphe::kAxeYY);
    const double v1 = axe == 1 ? y1 : yy1, v2 = axe == 1 ? y2 : yy2;
    // Equal abscissas are dealt with before the slope is computed, which would otherwise divide by
    // zero. The text then gives the constant abscissa alone.
    if (x1 == x2) return nomX + " = " + nombre(x1);
    const double pente = (v2 - v1) / (x2 - x1);
    const double ordonnee = v1 - pente * x1;
    // The sign is written apart and the number without it, so an ordinate of -1 reads "- 1"
    // instead of "+ -1".
    return nom + " = " + nombre(pente) + " * " + nomX + (ordonnee > 0 ? " + " : " - ") + nombre(std::abs(ordonnee));
}

void COutilsGraphe::modifie() {
    if (!m_document) return;
    m_document->SetModifiedFlag(true);
}

// A negative id means the construction has no text on the page. The owner id may also lead to
// nothing, or to an object that is not a text; in both cases the document is left as it is.
void COutilsGraphe::rafraichitTexte(int texteId, const std::string& texte) {
    if (texteId < 0 || !m_document) return;
    auto* boite = dynamic_cast<CDrawText*>(m_document->FindObjectByOwner(texteId));
    if (!boite) return;
    boite->m_texte = texte;
    m_document->UpdateAllViews(kHintObjet, boite);
}

// Takes the ids as the removal calls return them, negative ones included: those stand for
// constructions without a text and are skipped.
void COutilsGraphe::retireTextes(const std::vector<int>& texteIds) {
    if (!m_document) return;
    for (int id : texteIds)
        if (id >= 0) m_document->RemoveObjectsOfOwner(id);
}

// Writes the line held in m_ptA and m_ptB, as a new one when nothing is selected. Coefficients are
// kept twice, set 0 for the Y axis and set 1 for YY, because the same pixels have a different
// slope on each scale.
void COutilsGraphe::MajDroite() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double x1 = 0, y1 = 0, yy1 = 0, x2 = 0, y2 = 0, yy2 = 0;
    valeurs(m_ptA, x1, y1, yy1);
    valeurs(m_ptB, x2, y2, yy2);
    const bool verticale = x1 == x2;
    // A vertical line has no slope: kPenteVerticale marks it and the ordinate field holds its
    // abscissa instead. A line from (2,1) to (2,5) is stored with 2 there, so code reading the
    // ordinate must check the slope first.
    const double pente0 = verticale ? kPenteVerticale : (y1 - y2) / (x1 - x2);
    const double pente1 = verticale ? kPenteVerticale : (yy1 - yy2) / (x1 - x2);
    const double ordonnee0 = verticale ? x1 : y1 - x1 * pente0;
    const double ordonnee1 = verticale ? x1 : yy1 - x1 * pente1;
    if (m_iDroite < 0) {
        c.AddDroite(x1, y1, x2, y2);
        c.AddCoefficientsDroite(0, pente0, ordonnee0);
        c.AddCoefficientsDroite(1, pente1, ordonnee1);
        // The display settings go to the last line because AddDroite has just appended it.
        // m_iDroite stays negative; the next hit test on one of its ends selects it.
        c.SetAffichageDroite(c.m_nbDroites - 1, 1, -1, graphe->GetTitreAxe(CDataGraphe::kAxeX),
                             graphe->GetTitreAxe(CDataGraphe::kAxeY));
    } else {
        c.SetPointsDroite(m_iDroite, x1, y1, x2, y2);
        c.SetCoefficientsDroite(m_iDroite, 0, pente0, ordonnee0);
        c.SetCoefficientsDroite(m_iDroite, 1, pente1, ordonnee1);
        COLORREF couleur = 0;
        int epaisseur = 1, affichage = 0, texteId = -1;
        std::string nomX, nomY;
        // The text box is rewritten only in the display mode that shows the equation, and only
        // when the line is changed, since a new line starts with no text id.
        if (c.GetProprietesDroite(m_iDroite, couleur, epaisseur, affichage, texteId, nomX, nomY) && affichage == 3)
            rafraichitTexte(texteId, TexteEquation(m_ptA, m_ptB, 1));
    }
    modifie();
}

// Stores only the three defining points; the far ends and the middle parallel are derived from
// them. An index beyond the count, left by an erase, is treated like no selection and adds a set.
void COutilsGraphe::MajTangentes() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0, yy = 0;
    valeurs(m_ptA, xa, ya, yy);
    valeurs(m_ptB, xb, yb, yy);
    valeurs(m_ptC, xc, yc, yy);
    if (m_iTangente < 0 || m_iTangente >= c.m_nbTangentes) {
        c.AddTangente(xa, ya, xb, yb, xc, yc);
        // The set just made is the one the next drag of a handle moves.
        m_iTangente = c.m_nbTangentes - 1;
    } else {
        c.SetTangente(m_iTangente, xa, ya, xb, yb, xc, yc);
    }
    modifie();
}

// The corner in m_ptA is the only thing stored; the two segments follow from it and from the axis
// bounds.
void COutilsGraphe::MajRappels() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double x = 0, y = 0, yy = 0;
    valeurs(m_ptA, x, y, yy);
    if (m_iRappel < 0)
        c.AddRappel(x, y);
    else
        c.SetRappel(m_iRappel, x, y);
    modifie();
}

void COutilsGraphe::MajAbaque() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double x = 0, y = 0, yy = 0;
    valeurs(m_ptA, x, y, yy);
    if (m_iAbaque < 0) {
        c.AddAbaque(x, y);
    } else {
        c.SetAbaque(m_iAbaque, x, y);
        COLORREF couleur = 0;
        int epaisseur = 1, affichage = 0, texteId = -1;
        std::string nomX, nomPente;
        // The text is refreshed in the two display modes that use one. An empty text leaves the
        // box with its former content rather than blanking it.
        if (c.GetProprietesAbaque(m_iAbaque, couleur, epaisseur, affichage, texteId, nomX, nomPente) &&
            (affichage == 3 || affichage == 5))
            if (const std::string texte = c.GetTexteAbaque(m_iAbaque); !texte.empty()) rafraichitTexte(texteId, texte);
    }
    modifie();
}

void COutilsGraphe::MajParalleles() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double x = 0, y = 0, yy = 0;
    valeurs(m_ptA, x, y, yy);
    if (m_iParallele < 0) {
        // Only the ordinate is kept; the pointer's abscissa has no effect on a pair of
        // horizontals.
        c.AddParallele(y);
    } else {
        c.SetParallele(m_iParallele, y);
        COLORREF couleur = 0;
        int epaisseur = 1, affichage = 0, texteId = -1;
        std::string nom;
        if (c.GetProprietesParallele(m_iParallele, couleur, epaisseur, affichage, texteId, nom) &&
            (affichage == 3 || affichage == 5))
            if (const std::string texte = c.GetTexteParallele(m_iParallele); !texte.empty())
                rafraichitTexte(texteId, texte);
    }
    modifie();
}

void COutilsGraphe::MajMoment() {
    CDataGraphe* graphe = GetGraphe();
    if (!graphe) return;
    CConstruction& c = graphe->GetConstruction();
    double x = 0, t = 0, yy = 0, x1 = 0, x2 = 0;
    valeurs(m_ptA, x, t, yy);
    // The compositions are worked out again from the new position before storing, so they stay in
    // step with the point. If no phases are found, x1 and x2 both equal x and the point is still
    // stored.
    phases(x, t, x1, x2);
    if (m_iMoment < 0) {
        c.AddMoment(x, t, x1, x2);
    } else {
        c.SetMoment(m_iMoment, x, t, x1, x2);
        COLORREF couleur = 0;
        int epaisseur = 1, affichage = 0, texteId = -1;
        std::string nomX, nomPente;
        if (c.GetProprietesMoment(m_iMoment, couleur, epaisseur, affichage, texteId, nomX, nomPente) &&
            (affichage == 3 || affichage == 5))
            if (const std::string texte = c.GetTexteMoment(m_iMoment); !texte.empty()) rafraichitTexte(texteId, texte);
    }
    modifie();
}

// Runs when the pointer passes over the page and prepares the next press: it selects what is under
// the pointer, loads its points and sets the placing or moving state. OnButtonDown repeats the hit
// test only for lines, so the other moving tools depend on this call having come first.
COutilsGraphe::Survol COutilsGraphe::SurvolPointeur(CPoint p) {
    Survol s;
    if (!m_document) return s;
    const CPoint logique = m_view.ClientToDoc(p);
    m_nGrapheSurvole = m_document->GetGrapheIdAt(logique);
    if (m_nGrapheSurvole < 0) return s;
    m_nLegendeSurvolee = -1;
    CDrawGraphe* frame = m_document->FindGraphe(m_nGrapheSurvole);
    if (!frame) return s;
    const std::string nomGraphe = "Graphe n° " + std::to_string(m_nGrapheSurvole + 1);
    int legende = -1;
    const int zone = frame->GetRenderer().HitTest(logique, legende);
    if (zone == CGraphe::kHitZone) {
        if (m_nOutilGraphe >= kRappels) m_ptDernier = p;
        // While a drag or the two-press tangent is under way the points belong to it: no hit test.
        const bool libre = !m_bGlisse;
        switch (m_nOutilGraphe) {
        case kCoordonnees:
            s.curseur = kCurseurCoordonnees;
            m_ptDernier = p;
            s.statut = nomGraphe + " : " + frame->GetRenderer().GetCoordonnees(logique);
            break;
        case kDroite:
        case kDroiteDeplace:
        case kTangentes:
        case kTangentesDeplace:
            // Lines are tested before tangents, and the second test runs only if the first misses.
            // Both load m_ptA and m_ptB, so the order makes sure the points belong to the
            // construction that was hit.
            if (libre && TesteDroites(p.x, p.y) >= 0) {
                s.curseur = kCurseurDeplace;
                m_nOutilGraphe = kDroiteDeplace;
            } else if (libre && TesteTangentes(p.x, p.y) >= 0) {
                s.curseur = kCurseurDeplace;
                m_nOutilGraphe = kTangentesDeplace;
            } else {
                s.curseur = kCurseurDroite;
                if (libre && m_nOutilGraphe == kDroiteDeplace) m_nOutilGraphe = kDroite;
                if (libre && m_nOutilGraphe == kTangentesDeplace) m_nOutilGraphe = kTangentes;
            }
            break;
        case kRappels:
        case kRappelsDeplace:
        case kAbaque:
        case kAbaqueDeplace:
        case kParalleles:
        case kParallelesDeplace:
        case kMoments:
        case kMomentsDeplace: {
            // Placing states are odd and each moving state is the even number just after, so this
            // brings either one back to the placing state. The pairs follow one another from
            // kRappels: kAbaqueDeplace is kRappels + 3, place becomes kRappels + 2, and the index
            // (2 / 2 = 1) picks kCurseurAbaque. New tools must keep this numbering and the order
            // of the cursor table.
            const int place = m_nOutilGraphe % 2 == 1 ? m_nOutilGraphe : m_nOutilGraphe - 1;
            const int curseurs[] = {kCurseurRappels, kCurseurAbaque, kCurseurParalleles, kCurseurMoments};
            const int indexOutil = (place - kRappels) / 2;
            int trouve = -1;
            if (libre) {
                switch (place) {
                case kRappels:
                    trouve = TesteRappels(p.x, p.y);
                    break;
                case kAbaque:
                    trouve = TesteAbaques(p.x, p.y);
                    break;
                case kParalleles:
                    trouve = TesteParalleles(p.x, p.y);
                    break;
                default:
                    trouve = TesteMoments(p.x, p.y);
                    break;
                }
                // The state is decided afresh at each hover, so leaving a construction returns the
                // tool to placing. During a drag it stays as it was, or the release would be
                // handled under another state.
                m_nOutilGraphe = trouve >= 0 ? place + 1 : place;
            }
            s.curseur = trouve >= 0 ? kCurseurDeplace : curseurs[indexOutil];
            break;
        }
        default:
            break;
        }
    } else if (zone == CGraphe::kHitLegende) {
        // The legend reacts only when no tool is active, so a construction being drawn across it
        // cannot change the cursor or select an entry.
        if (m_nOutilGraphe == kAucun) {
            m_nLegendeSurvolee = legende;
            s.statut = "Cliquez pour modifier la légende sélectionnée.";
            s.curseur = kCurseurLegende;
        }
    } else {
        s.statut = nomGraphe;
    }
    return s;
}

// Starts a gesture and returns true when the press is taken; false leaves it to the caller.
// Nothing is written to the document until the release.
bool COutilsGraphe::OnButtonDown(CPoint p) {
    if (m_nGrapheCourant < 0) return false;
    // Values are read through the current graph's renderer: a press anywhere else would store them in
    // another graph's units.
    if (EstOutilConstruction() && GrapheDuTrace(p) != m_nGrapheCourant) return false;
    switch (m_nOutilGraphe) {
    case kDroite:
    case kDroiteDeplace:
        // A hit loads the two ends of the existing line. A miss starts a new one with both ends at
        // the pointer, and the index cleared by the test makes MajDroite add it.
        if (TesteDroites(p.x, p.y) < 0) m_ptA = m_ptB = p;
        m_bGlisse = true;
        return true;
    case kTangentes:
        // The drag flag stays set between the two presses of the tangent tool, so finding it set
        // here means the first tangent is held and this press begins the second.
        if (m_bGlisse) {
            m_ptC = p;
            m_bSecondeTangente = true;
            m_bPremiereTangente = false;
        } else {
            m_ptA = m_ptB = p;
            m_bGlisse = true;
            m_bSecondeTangente = m_bPremiereTangente = false;
        }
        return true;
    // The points and the handle number are those loaded by the last hover; the press itself only
    // starts the drag.
    case kTangentesDeplace:
        m_bGlisse = true;
        return true;
    case kAbaque:
    case kAbaqueDeplace:
        // The fixed end is the origin of the values, kept in m_ptB so that OnMouseMove can write
        // the equation of the line from there to the pointer.
        m_ptB = pixel(0, 0);
        m_ptA = p;
        m_bGlisse = true;
        return true;
    case kMoments:
    case kMomentsDeplace:
        // Only a diagram that exists and cannot be read stops the press with a message. A graph
        // without a diagram goes through, and its point is stored without distinct phases.
        if (const CDiagrammePhases* diagramme = GetDiagrammePhases(); diagramme && !diagramme->IsLisible()) {
            ShowMessage(kMomentIllisible, MessageKind::information);
            return false;
        }
        m_ptA = p;
        m_bGlisse = true;
        return true;
    case kRappels:
    case kRappelsDeplace:
    case kParalleles:
    case kParallelesDeplace:
        m_ptA = p;
        m_bGlisse = true;
        return true;
    default:
        return false;
    }
}

// Follows the drag and returns the status text, or nothing when the present one should stay.
// Coordinates and equations are read on the current graph's scales, even while the pointer is over
// another frame.
std::optional<std::string> COutilsGraphe::OnMouseMove(CPoint p) {
    std::optional<std::string> statut;
    if (!m_document) return statut;
    m_nGrapheSurvole = m_document->GetGrapheIdAt(m_view.ClientToDoc(p));
    if (m_nGrapheSurvole < 0) return statut;
    const CGraphe* renderer = GetRenderer();
    auto coordonnees = [&] { return renderer ? renderer->GetCoordonnees(m_view.ClientToDoc(p)) : std::string(); };
    // The text is built only when the pointer has really moved, as repeated messages can arrive
    // for the same position. The drag below is updated in any case.
    if (p != m_dernierMessage) {
        m_dernierMessage = p;
        switch (m_nOutilGraphe) {
        case kDroite:
            statut = m_bGlisse ? TexteEquation(m_ptA, p, 1) + " Déplacez la souris pour positionner le second point"
                               : std::string(" Cliquez pour positionner le premier point");
            break;
        case kDroiteDeplace:
            statut = TexteEquation(m_ptA, m_ptB, 1) +
                     (m_bGlisse ? " Déplacez la souris pour modifier la position du point" : kPlaceLigne);
            break;
        case kTangentes:
            if (m_bSecondeTangente)
                statut = " Déplacez la souris sur la courbe pour positionner la seconde tangente";
            else if (m_bGlisse && m_bPremiereTangente)
                statut = " Cliquez puis délacez la souris sur la courbe pour positionner la seconde tangente";
            else if (m_bGlisse)
                statut = " Déplacez la souris pour tracer la première tangente";
            else
                statut = " Cliquez sur la courbe puis déplacez la souris pour tracer la première tangente";
            break;
        case kTangentesDeplace:
            statut = m_bGlisse ? " Déplacez la souris pour modifier les tangentes"
                               : " Cliquez puis déplacez la souris pour modifier les tangentes";
            break;
        case kRappels:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour positionner les traits de rappel"
                                                : " Cliquez pour positionner les traits de rappel");
            break;
        case kRappelsDeplace:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour modifier la position des traits de rappel"
                                                : " Cliquez pour modifier la position des traits de rappel");
            break;
        case kAbaque:
            statut = m_bGlisse ? TexteEquation(m_ptB, p, 1) + " Déplacez la souris pour positionner l'abaque"
                               : std::string(" Cliquez pour positionner l'abaque");
            break;
        case kAbaqueDeplace:
            statut = m_bGlisse ? TexteEquation(m_ptB, p, 1) + " Déplacez la souris pour modifier la position de l'abaque"
                               : std::string(" Cliquez pour modifier la position de l'abaque");
            break;
        case kParalleles:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour positionner les parallèles"
                                                : " Cliquez pour positionner les parallèles ");
            break;
        case kParallelesDeplace:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour modifier la position des parallèles"
                                                : " Cliquez pour modifier la position des parallèles");
            break;
        case kMoments:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour positionner les coordonnées du système "
                                                  "pour l'application du théorème des moments chimiques"
                                                : " Cliquez pour positionner les coordonnées du système pour "
                                                  "l'application du théorème des moments chimiques");
            break;
        case kMomentsDeplace:
            statut = coordonnees() + (m_bGlisse ? " Déplacez la souris pour modifier la position des coordonnées "
                                                  "du système pour l'application du théorème des moments chimiques"
                                                : " Cliquez pour modifier la position des coordonnées du système "
                                                  "pour l'application du théorème des moments chimiques");
            break;
        default:
            break;
        }
    }
    switch (m_nOutilGraphe) {
    case kDroite:
    case kDroiteDeplace:
        if (m_bGlisse) {
            m_ptB = p;
            m_apercu = Apercu(p);
        }
        break;
    case kTangentes:
        // The second tangent follows the pointer through m_ptC while m_ptA and m_ptB stay fixed,
        // since they give its direction and length.
        if (m_bSecondeTangente) {
            m_ptC = p;
            m_ptTangenteFin = p + m_ptA - m_ptB;
            m_apercu = Apercu(p);
        } else if (m_bGlisse && !m_bPremiereTangente) {
            m_ptB = p;
            m_ptTangenteFin = {2 * m_ptA.x - p.x, 2 * m_ptA.y - p.y};
            m_apercu = Apercu(p);
        }
        break;
    case kTangentesDeplace:
        if (m_bGlisse) {
            // The grabbed handle's own point is left alone until the release, because the preview
            // is worked out from the original points at each move.
            m_ptDernier = p;
            m_apercu = Apercu(p);
        }
        break;
    default:
        // These tools are defined by a single point, so m_ptA simply follows the pointer. The
        // comparison avoids rebuilding the preview when it has not moved.
        if (m_nOutilGraphe >= kRappels && m_bGlisse && p != m_ptA) {
            m_ptA = p;
            m_apercu = Apercu(p);
        }
        break;
    }
    return statut;
}

// Ends the gesture and stores the construction. True means the release completed something; statut
// is written only when the status line should change, and an empty string clears it.
bool COutilsGraphe::OnButtonUp(CPoint p, std::optional<std::string>& statut) {
    if (m_nGrapheCourant < 0) return false;
    auto finDrag = [this] {
        m_bGlisse = false;
        m_apercu.clear();
    };
    switch (m_nOutilGraphe) {
    case kCoordonnees:
        return true;
    case kDroite:
    case kDroiteDeplace:
        if (!m_bGlisse) return false;
        // The end point has to be set before MajDroite, which reads it. The tool then passes to
        // the moving state, ready for an adjustment of the line just drawn.
        m_ptB = p;
        finDrag();
        MajDroite();
        m_nOutilGraphe = kDroiteDeplace;
        statut = TexteEquation(m_ptA, m_ptB, 1) + kPlaceLigne;
        return true;
    case kTangentes:
        if (m_bSecondeTangente) {
            m_ptC = p;
            m_bSecondeTangente = m_bPremiereTangente = false;
            statut = std::string();
            finDrag();
            MajTangentes();
            m_nOutilGraphe = kTangentesDeplace;
            // The second point of contact has just been placed and MajTangentes has selected the
            // set, so handle 3 is the one a further drag should move.
            m_nPoigneeTangente = 3;
            return true;
        }
        // Once the first tangent is held, only a second press moves things on: a release after a press
        // that started nothing leaves it as it is.
        if (m_bGlisse && !m_bPremiereTangente) {
            // The first tangent stays shown until the second press; the drag goes on.
            m_ptB = p;
            m_bPremiereTangente = true;
            m_apercu = {{{2 * m_ptA.x - m_ptB.x, 2 * m_ptA.y - m_ptB.y}, m_ptB}};
            // Clearing the selection makes the final MajTangentes add a new set; an index left by
            // an earlier hover would overwrite an existing one.
            m_iTangente = -1;
        }
        // Nothing has been stored yet: the first tangent lives only in the preview, and the
        // document changes when the second one is released.
        return false;
    case kTangentesDeplace:
        if (!m_bGlisse) return false;
        // Only the grabbed handle takes the release position. The other two points come from the
        // hit test, and together the three replace the stored set.
        if (m_nPoigneeTangente == 1) m_ptA = p;
        else if (m_nPoigneeTangente == 2) m_ptB = p;
        else if (m_nPoigneeTangente == 3) m_ptC = p;
        m_bSecondeTangente = m_bPremiereTangente = false;
        finDrag();
        MajTangentes();
        statut = TexteEquation(m_ptA, m_ptB, 1) + kPlaceLigne;
        return true;
    case kRappels:
    case kRappelsDeplace:
        if (!m_bGlisse) return false;
        m_ptA = p;
        finDrag();
        MajRappels();
        m_nOutilGraphe = kRappelsDeplace;
        statut = "Cliquez puis déplacez la souris pour modifier la position des traits de rappel";
        return true;
    case kAbaque:
    case kAbaqueDeplace:
        if (!m_bGlisse) return false;
        m_ptA = p;
        finDrag();
        MajAbaque();
        m_nOutilGraphe = kAbaqueDeplace;
        statut = "Cliquez puis déplacez la souris pour modifier l'abaque";
        return true;
    case kParalleles:
    case kParallelesDeplace:
        if (!m_bGlisse) return false;
        m_ptA = p;
        finDrag();
        MajParalleles();
        m_nOutilGraphe = kParallelesDeplace;
        statut = "Cliquez puis déplacez la souris pour modifier la position des parallèles";
        return true;
    case kMoments:
    case kMomentsDeplace:
        if (!m_bGlisse) return false;
        m_ptA = p;
        finDrag();
        MajMoment();
        m_nOutilGraphe = kMomentsDeplace;
        statut = "Cliquez puis déplacez la souris pour modifier les coordonnées du système pour l'application du "
                 "théorème des moments chimiques";
        return true;
    default:
        return false;
    }
}

namespace {

// Removes the construction at index (an index made stale by an earlier erase removes nothing) and hands back
// its text id through the remover.
template <class Remove> bool effaceUne(CDataGraphe* graphe, int& index, int nombre, Remove remove) {
    if (!graphe || index < 0 || index >= nombre) {
        index = -1;
        return false;
    }
    remove(index);
    index = -1;
    return true;
}

} // namespace

// Removes the selected line together with its text on the page. The tool goes back to placing even
// when there was nothing to remove, because the moving state needs a selected line; the document
// is marked modified only after a real removal.
bool COutilsGraphe::EffaceDroite() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iDroite, g ? g->GetConstruction().m_nbDroites : 0,
                                [&](int i) { retireTextes({g->GetConstruction().RemoveDroite(i)}); });
    m_nOutilGraphe = kDroite;
    if (fait) modifie();
    return fait;
}

// Tangents carry no text box, so unlike lines there is no id to pass on to retireTextes.
bool COutilsGraphe::EffaceTangente() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iTangente, g ? g->GetConstruction().m_nbTangentes : 0,
                                [&](int i) { g->GetConstruction().RemoveTangente(i); });
    m_nOutilGraphe = kTangentes;
    if (fait) modifie();
    return fait;
}

bool COutilsGraphe::EffaceRappel() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iRappel, g ? g->GetConstruction().m_nbRappels : 0,
                                [&](int i) { g->GetConstruction().RemoveRappel(i); });
    m_nOutilGraphe = kRappels;
    if (fait) modifie();
    return fait;
}

bool COutilsGraphe::EffaceAbaque() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iAbaque, g ? g->GetConstruction().m_nbAbaques : 0,
                                [&](int i) { retireTextes({g->GetConstruction().RemoveAbaque(i)}); });
    m_nOutilGraphe = kAbaque;
    if (fait) modifie();
    return fait;
}

// Removing one entry takes away both horizontals, at d and at -d, since they are a single
// construction.
bool COutilsGraphe::EffaceParallele() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iParallele, g ? g->GetConstruction().m_nbParalleles : 0,
                                [&](int i) { retireTextes({g->GetConstruction().RemoveParallele(i)}); });
    m_nOutilGraphe = kParalleles;
    if (fait) modifie();
    return fait;
}

bool COutilsGraphe::EffaceMoment() {
    CDataGraphe* g = GetGraphe();
    const bool fait = effaceUne(g, m_iMoment, g ? g->GetConstruction().m_nbMoments : 0,
                                [&](int i) { retireTextes({g->GetConstruction().RemoveMoment(i)}); });
    m_nOutilGraphe = kMoments;
    if (fait) modifie();
    return fait;
}

// Removes all lines of the current graph. The ids of their texts are collected while clearing,
// because they cannot be read from the construction afterwards. With no line the document is not
// marked modified. The tool state is left unchanged, unlike in EffaceDroite.
bool COutilsGraphe::EffaceDroites() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbDroites == 0) return false;
    std::vector<int> ids;
    g->GetConstruction().ClearDroites(ids);
    retireTextes(ids);
    m_iDroite = -1;
    modifie();
    return true;
}

bool COutilsGraphe::EffaceTangentes() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbTangentes == 0) return false;
    g->GetConstruction().ClearTangentes();
    m_iTangente = -1;
    modifie();
    return true;
}

bool COutilsGraphe::EffaceRappels() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbRappels == 0) return false;
    g->GetConstruction().ClearRappels();
    m_iRappel = -1;
    modifie();
    return true;
}

bool COutilsGraphe::EffaceAbaques() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbAbaques == 0) return false;
    std::vector<int> ids;
    g->GetConstruction().ClearAbaques(ids);
    retireTextes(ids);
    m_iAbaque = -1;
    modifie();
    return true;
}

bool COutilsGraphe::EffaceParalleles() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbParalleles == 0) return false;
    std::vector<int> ids;
    g->GetConstruction().ClearParalleles(ids);
    retireTextes(ids);
    m_iParallele = -1;
    modifie();
    return true;
}

// The ids gathered here may include negative ones for points without a text; retireTextes passes
// over them.
bool COutilsGraphe::EffaceMoments() {
    CDataGraphe* g = GetGraphe();
    if (!g || g->GetConstruction().m_nbMoments == 0) return false;
    std::vector<int> ids;
    g->GetConstruction().ClearMoments(ids);
    retireTextes(ids);
    m_iMoment = -1;
    modifie();
    return true;
}

// Chooses by the graph under the pointer first, then by the selection. The indexes come from
// separate hit tests and several can be set at once, so the order of the tests decides: with a
// line and a tangent both selected, the line's 405 is returned. 407 applies to the current graph
// with nothing selected, 408 to another graph, and 0 means no graph is hovered.
int COutilsGraphe::MenuContextuel() const {
    if (m_nGrapheSurvole < 0) return 0;
    if (m_nGrapheSurvole != m_nGrapheCourant) return 408;
    if (m_iDroite >= 0) return 405;
    if (m_iTangente >= 0) return 220;
    if (m_iRappel >= 0) return 233;
    if (m_iParallele >= 0) return 403;
    if (m_iMoment >= 0) return 404;
    if (m_iAbaque >= 0) return 406;
    return 407;
}
