#pragma once

#include "core/graph2d/InfoGraphe.h"
#include "core/graph2d/Label.h"
#include "core/graph2d/OwnedArray.h"
#include "core/platform/Geometry.h"
#include "core/platform/Graphics.h"

#include <array>
#include <string>
#include <vector>

class CDataCourbe;
class CDataGraphe;
class CGrapheDocument;
class CLegende;
class CConstruction;
class CZoneIndicateur;

// Restyles the shared pen: the colour made opaque, the width, and the dash style for 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot; any other style keeps the pen's dash style.
void SetPenStyle(PenDesc& pen, int style, int epaisseur, COLORREF couleur);
// One point symbol (kinds 1 to 11 of a legend) centred on a page point, its size in page units.
void DrawSymbole(Graphics& g, const PenDesc& pen, int x, int y, int nature, int taille);
// The sample of a curve style in a rectangle (page units, any orientation), as the legend dialogs show it.
void DrawLegendeExemple(Graphics& g, PenDesc& pen, const CRect& rect, const CLegende& legende);

// A curve's caption fitted in a width of the font's text. One that names values ("T = 300, C = 0.100", a
// family's caption) keeps every value: its names are shortened first, all to the same length, then left out;
// only values that do not fit alone lose their beginning. Any other caption loses its beginning to an ellipsis.
// Empty when not even an ellipsis fits.
std::string EcourteLegende(Graphics& g, const std::string& texte, const FontDesc& font, double largeur);
// The captions of a graph's curves, each fitted in the width; where two that differ would then read alike,
// each of them keeps its curve's number whole at its end (the " (courbe n)" it ends with, else " (courbe n)"
// of its place in the list) and only what comes before it is shortened. Captions alike as written are the
// user's to tell apart.
std::vector<std::string> EcourteLegendes(Graphics& g, const std::vector<std::string>& textes,
                                         const FontDesc& font, double largeur);

// The renderer of one graph, owned by its graph frame. It works in page units (1/100 inch, y up): the
// Graphics it is given maps them to the device. Between drawings it keeps the geometry of the last layout,
// through which the graph page converts mouse positions into values and back.
class CGraphe {
public:
    enum : int { kAxeX = 0, kAxeY = 1, kAxeYY = 2 };
    enum : int { kModeCopieGraphe = 2 };
    enum : int { kHitRien = 0, kHitZone = 1, kHitLegende = 4 };

    CGraphe();
    virtual ~CGraphe();
    CGraphe(const CGraphe&) = delete;
    CGraphe& operator=(const CGraphe&) = delete;

    // Regenerates the graph's curves, settles the three ranges and their graduation and lays out the frame
    // (rect: left <= right, top >= bottom). Returns true when point labels became text boxes of the page,
    // which the caller then repaints. An index that no graph has changes nothing.
    bool LoadDataGraphe(const CRect& zone, Graphics& g, CGrapheDocument& document, int index);
    // Settles the ranges and lays out the frame from the curves the graph holds as drawn (GetGrapheAffiche),
    // computing none and leaving the page's objects alone: what a paint may do. False for an index that no
    // graph has, or whose drawing is not made yet.
    bool MiseEnPage(const CRect& zone, Graphics& g, CGrapheDocument& document, int index);
    // Lays out the frame, then turns the graph's pending point labels into text boxes of the page; true when
    // it did. Never called while the page's objects are being walked.
    bool PlaceLabels(const CRect& zone, Graphics& g, CGrapheDocument& document, int index);
    // mode: 0 painting, 1 printing, 2 copy of this graph alone, 3 copy of the page.
    void Draw(Graphics& g, CGrapheDocument& document, int index, int mode, bool imprimante = false);
    void SetActif(bool actif) { m_actif = actif; }
    bool IsActif() const { return m_actif; }

    // Value and page-point conversions on axis 2 (yy) or the main ordinate (any other axis).
    CPoint ValeurToPixel(int axe, double x, double y);
    void PixelToValeur(int axe, CPoint pixel, double& x, double& y) const;

    // kHitZone inside the plot (borders included), kHitLegende on a legend entry (index: its curve's
    // position in drawing order), else kHitRien.
    int HitTest(CPoint pixel, int& indexLegende) const;
    bool GetValeurs(CPoint pixel, double& x, double& y, double& yy) const;
    // "[x title = x : y title = y]" inside the plot, empty elsewhere.
    std::string GetCoordonnees(CPoint pixel) const;

    // The widening of one range to round graduations (exposed for the scales dialog and the tests): the
    // bounds change in place, the spacing is returned; 0 for a range that cannot be graduated.
    static double CalculeGraduation(double& min, double& max, bool impose);
    // The decimals the automatic labels of a spacing need (0 to 6).
    static int DecimalesEspacement(double espacement);

    // The geometry of the last layout.
    double m_min[3] = {0, 0, 0};
    double m_max[3] = {10, 10, 10};
    double m_espacement[3] = {1, 1, 1};
    int m_decimales[3] = {0, 0, 0};
    bool m_impose[3] = {false, false, false}; // the axis's scale is imposed
    double m_unitesParPixel[3] = {1, 1, 1};
    CRect m_zone;        // as received
    CRect m_zoneOrdonnee; // top is the upper edge
    int m_direction = 1;
    CRect m_trace; // the plot: top is the upper edge (larger y)
    int m_largeurTrace = 0;
    int m_hauteurTrace = 0; // negative: y points up
    int m_margeGauche = 0;
    int m_margeHaut = 0;
    int m_margeDroite = 0;
    int m_margeBas = 0;
    int m_tailleTracePrecedente = 0;
    int m_largeurLabelsYY = 0;
    int m_uniteLargeur = 0; // 3 x the width of "O"
    int m_h = 0;            // the height of "O", its half and its quarter
    int m_h2 = 0;
    int m_h4 = 0;
    CLogFont m_policeLabels;
    int m_nbLegendes = 0;
    std::vector<std::string> m_legendesCourtes; // the captions as the drawing in progress writes them
    int m_hauteurLegendes = -12;
    bool m_miseEnPageValide = false;
    CPoint m_dernierPoint;

    COLORREF m_couleurFond = RGB(250, 250, 250);
    COLORREF m_couleurGrille = RGB(192, 192, 192);
    COLORREF m_couleurCadre = RGB(0, 0, 0);
    COLORREF m_couleurTitre = RGB(255, 0, 0);
    std::array<std::string, 3> m_titresAxes{"x", "y", "z"};
    std::string m_titre;
    std::array<COwnedArray<CLabel>, 3> m_labelsGraduation;
    bool m_legendesAffichees = true;
    bool m_titreAffiche = true;
    bool m_grilleAffichee = true;
    std::array<bool, 3> m_graduationAffichee{true, true, true};
    bool m_axeZero = false;
    bool m_yyAffiche = false;
    int m_mode = 0;
    CInfoGraphe m_infoGraphe;
    std::string m_policeMesure = "Arial";
    int m_taillePoliceMesure = 12;

    // The drawing steps, in the order Draw calls them; public for the graph page's picture copies.
    void DrawTexte(Graphics& g, double x, double y, double angle, const std::string& texte, int alignement,
                   const std::string& police, int taille, COLORREF couleur);
    void DrawFond(Graphics& g, PenDesc& pen);
    void DrawTitreAxeX(Graphics& g, const std::string& texte);
    void DrawTitreAxeY(Graphics& g, const std::string& texte);
    void DrawTitreAxeYY(Graphics& g, const std::string& texte);
    void DrawTitre(Graphics& g, const std::string& texte);
    void DrawCadre(Graphics& g, PenDesc& pen);
    void DrawCadreActif(Graphics& g, PenDesc& pen);
    void DrawZoneIndicateur(Graphics& g, const CZoneIndicateur& zone);
    void DrawCourbe(Graphics& g, PenDesc& pen, const CDataCourbe& courbe, int numero);
    void DrawSegment(Graphics& g, PenDesc& pen, int axe, double x1, double y1, double x2, double y2);
    void DrawLegende(Graphics& g, PenDesc& pen, const CLegende& legende, int numero);
    double PlaceLegende() const;
    void DrawSymbolesPoints(Graphics& g, PenDesc& pen, int axe, const double* x, const double* y, int nb,
                            COLORREF couleur, int nature, int taille);
    void DrawLabelCourbe(Graphics& g, const std::string& texte, CPoint pixel);
    void DrawConstruction(Graphics& g, PenDesc& pen, const CConstruction& construction);
    void DrawCroix(Graphics& g, const PenDesc& pen, double x, double y);
    void MoveTo(int axe, double x, double y);
    void LineTo(Graphics& g, const PenDesc& pen, int axe, double x, double y);

    // Legend geometry: the x of the entries' sample lines and the y of entry n (from 1).
    int LegendeX() const;
    int LegendeY(int n) const;

private:
    bool miseEnPage(const CRect& zone, Graphics& g, CDataGraphe* graphe);
    void CalculeEchelles();
    void CalculeMarges(Graphics& g, const CDataGraphe& graphe);
    void DrawAxes(Graphics& g, PenDesc& pen);
    void DrawAxe(Graphics& g, PenDesc& pen, int axe);
    std::string TexteGraduation(int axe, double v, int precisionScient) const;
    // 1 when every graduation label of the axis has room beside the next, else every how many major ticks a
    // label is written so that none overlaps another.
    int PasLabels(Graphics& g, int axe, const std::string& police, int taille, int precisionScient) const;
    int LargeurLabels(Graphics& g, int axe);
    bool LabelsToObjets(Graphics& g, CDataGraphe& graphe, CGrapheDocument& document);

    bool m_actif = false;
    bool m_imprimante = false;
};
