/*
 * Lays out one graph on a page and draws it. The layout copies the graph's appearance, rounds its
 * ranges to whole graduations, then derives the margins, the plot rectangle and the units per
 * pixel. The conversions between values and page units read those members, so a layout has to come
 * before drawing, hit testing or placing labels. Draw paints from the background to the curves,
 * cutting segments at the plot's border itself, and counts the legends that HitTest searches
 * afterwards. Page y grows upward, so text is flipped back as it is written.
 */
#include "core/graph2d/Graphe.h"

#include "core/graph2d/Construction.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GrapheDocument.h"
#include "core/graph2d/Legende.h"
#include "core/graph2d/ZoneIndicateur.h"
#include "core/text/FormatCode.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kPointsToUnits = 100.0 / 72.0; // page units are 1/100 inch
constexpr int kPixelMax = 1 << 28;              // far outside any page, well inside an int

// Truncation toward zero, after clamping so that huge or non-finite values stay inside an int.
int Trunc(double v) {
    // Clamping leaves a NaN as it is, and converting one to int is undefined, so it is caught
    // first.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -static_cast<double>(kPixelMax), static_cast<double>(kPixelMax)));
}

ARGB Opaque(COLORREF c) {
    return ArgbFromColorRef(c, 255);
}

// Takes a size in points: 10 points become 1000 / 72, about 13.9 page units.
FontDesc Font(const std::string& face, double points) {
    FontDesc font;
    font.face = face.empty() ? std::string("Arial") : face;
    font.size = points * kPointsToUnits;
    return font;
}

// The label font: a LOGFONT height in page units.
FontDesc FontFromHeight(const CLogFont& lf) {
    FontDesc font;
    font.face = lf.faceName;
    // The label heights set in this code are negative, so the sign is dropped to get a size.
    font.size = std::abs(lf.height);
    font.bold = lf.weight >= 600;
    return font;
}

PointF P(double x, double y) {
    return {x, y};
}

// The byte after the UTF-8 character that starts at byte i.
std::size_t CaractereSuivant(const std::string& texte, std::size_t i) {
    ++i;
    // Continuation bytes have the form 10xxxxxx and are skipped: for "é", stored on two bytes,
    // index 0 leads to index 2.
    while (i < texte.size() && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The number of bytes of the first n characters of a UTF-8 text (all of it when it holds fewer).
std::size_t OctetsDebut(const std::string& texte, std::size_t n) {
    // Cutting at the returned offset never splits a character: for "été" and n = 1 it is 2, the
    // whole first "é".
    std::size_t i = 0;
    for (std::size_t c = 0; i < texte.size() && c < n; ++c)
        i = CaractereSuivant(texte, i);
    return i;
}

std::size_t NombreCaracteres(const std::string& texte) {
    std::size_t n = 0;
    // Each character has exactly one byte that is not a continuation byte, so counting those
    // counts characters.
    for (const char c : texte)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The text, or an ellipsis followed by as much of its end as fits in the width; nothing when not even that
// fits.
std::string EcourteDebut(Graphics& g, const std::string& texte, const FontDesc& font, double largeur) {
    if (g.MeasureText(texte, font, 0).width <= largeur) return texte;
    // The first try already drops one character. For an empty text the start is 1, past the end,
    // so the loop is skipped and the result is empty.
    for (std::size_t debut = CaractereSuivant(texte, 0); debut < texte.size();
         debut = CaractereSuivant(texte, debut)) {
        const std::string essai = "…" + texte.substr(debut);
        if (g.MeasureText(essai, font, 0).width <= largeur) return essai;
    }
    return {};
}

bool Within(double v, double lo, double hi) {
    return v >= lo && v <= hi;
}

// The widening leaves a data extreme up to 1e-10 beyond a drawn bound, and a computed value (a log ratio of
// 1, an absorbance of 0.1) may sit a rounding error past it: such a point lies on the limit and is drawn.
double MargeEchelle(double lo, double hi) {
    // On a scale from 0 to 10 the margin is about 1.01e-8: far below a page unit, yet wider than a
    // rounding error.
    return 1e-10 + 1e-9 * std::abs(hi - lo);
}

bool SurEchelle(double v, double lo, double hi) {
    const double marge = MargeEchelle(lo, hi);
    return v >= lo - marge && v <= hi + marge;
}

struct Police {
    std::string nom = "Arial";
    int taille = 10;
    COLORREF couleur = RGB(0, 0, 0);
};

// The fallback font serves while the layout is not valid.
Police PoliceOuDefaut(bool valide, const CPoliceGraphe& p) {
    if (!valide) return {};
    return {p.m_nom, p.m_taille, p.m_couleur};
}

} // namespace

// Shortens a caption made of "name = value" pairs by cutting the names first, all to the same
// number of characters, and the values only as a last resort. "Pression = 2, Volume = 30" may
// become "Pre… = 2, Vol… = 30", then "… = 2, … = 30", then "2, 30".
std::string EcourteLegende(Graphics& g, const std::string& texte, const FontDesc& font, double largeur) {
    if (g.MeasureText(texte, font, 0).width <= largeur) return texte;
    struct Morceau {
        std::string separateur, nom, valeur; // valeur: " = " and the value, empty after the last value
    };
    std::vector<Morceau> morceaux;
    // Each turn reads one pair and moves at least past its " = ", so the loop ends.
    for (std::size_t i = 0; i < texte.size();) {
        Morceau m;
        // Only a pair after the first can have a separator, which is kept apart so that shortening
        // a name cannot eat it.
        if (!morceaux.empty() && texte.compare(i, 2, ", ") == 0) {
            m.separateur = ", ";
            i += 2;
        }
        const std::size_t egal = texte.find(" = ", i);
        // A tail without " = " becomes a last piece with a name and no value.
        if (egal == std::string::npos) {
            m.nom = texte.substr(i);
            morceaux.push_back(m);
            break;
        }
        // The search starts behind " = ", and needs a comma followed by a space: the comma in
        // "1,5" does not end a value.
        const std::size_t fin = texte.find(", ", egal + 3);
        m.nom = texte.substr(i, egal - i);
        m.valeur = texte.substr(egal, fin == std::string::npos ? fin : fin - egal);
        morceaux.push_back(m);
        i = fin == std::string::npos ? texte.size() : fin;
    }
    // Without a value in the first piece the text is not a list of pairs, so it is cut from its
    // start like any plain text.
    if (morceaux.empty() || morceaux.front().valeur.empty()) return EcourteDebut(g, texte, font, largeur);
    std::size_t plusLong = 0;
    for (const Morceau& m : morceaux)
        plusLong = std::max(plusLong, NombreCaracteres(m.nom));
    // Starts one character below the longest name, since the full text is known not to fit, and
    // goes down to 0, where each name is a bare ellipsis.
    for (std::size_t garde = plusLong; garde-- > 0;) {
        std::string essai;
        for (const Morceau& m : morceaux) {
            const std::size_t n = OctetsDebut(m.nom, garde);
            // The ellipsis goes only on names really cut: with 3 characters kept, "T" stays "T"
            // while "Volume" becomes "Vol…".
            essai += m.separateur + m.nom.substr(0, n) + (n < m.nom.size() ? "…" : "") + m.valeur;
        }
        if (g.MeasureText(essai, font, 0).width <= largeur) return essai;
    }
    std::string valeurs;
    // Position 3 skips the " = " stored in front of each value.
    for (const Morceau& m : morceaux)
        if (!m.valeur.empty()) valeurs += (valeurs.empty() ? "" : ", ") + m.valeur.substr(3);
    return EcourteDebut(g, valeurs, font, largeur);
}

// Shortens each caption on its own, then repairs those that became alike by ending them with a
// curve number. The result has the order and size of the input, which DrawLegende relies on to
// index it.
std::vector<std::string> EcourteLegendes(Graphics& g, const std::vector<std::string>& textes,
                                         const FontDesc& font, double largeur) {
    std::vector<std::string> courtes;
    for (const std::string& texte : textes)
        courtes.push_back(EcourteLegende(g, texte, font, largeur));
    std::vector<bool> pareille(courtes.size(), false);
    // Captions that were already identical before the cut are left alike; only a likeness caused
    // by shortening is marked.
    for (std::size_t i = 0; i < courtes.size(); ++i)
        for (std::size_t j = i + 1; j < courtes.size(); ++j)
            if (courtes[i] == courtes[j] && textes[i] != textes[j]) pareille[i] = pareille[j] = true;
    for (std::size_t i = 0; i < courtes.size(); ++i) {
        if (!pareille[i]) continue;
        std::string debut = textes[i];
        // The position in the list, counted from 1, serves as number: the third caption gets "
        // (courbe 3)".
        std::string numero = " (courbe " + FormatEntier(static_cast<int>(i) + 1) + ")";
        const std::size_t place = debut.rfind(" (courbe ");
        // A caption that already ends with such a number keeps its own, moved out of the part to
        // shorten so that it appears once and whole.
        if (place != std::string::npos && !debut.empty() && debut.back() == ')') {
            numero = debut.substr(place);
            debut.erase(place);
        }
        // The number's width is set aside first, so the shortened name and the number fit
        // together.
        const double reste = largeur - g.MeasureText(numero, font, 0).width;
        debut = reste > 0 ? EcourteLegende(g, debut, font, reste) : std::string();
        // With no room for a name the number stands alone, without its leading space, and is
        // itself cut if it is still too wide.
        courtes[i] = debut.empty() ? EcourteDebut(g, numero.substr(1), font, largeur) : debut + numero;
    }
    return courtes;
}

// Sets colour, width and dash on a pen that callers reuse from one item to the next, so each item
// sets its style again before drawing.
void SetPenStyle(PenDesc& pen, int style, int epaisseur, COLORREF couleur) {
    pen.color = Opaque(couleur);
    pen.width = epaisseur;
    switch (style) {
    case 0: pen.dashStyle = DashStyle::solid; break;
    case 1: pen.dashStyle = DashStyle::dash; break;
    case 2: pen.dashStyle = DashStyle::dot; break;
    case 3: pen.dashStyle = DashStyle::dashDot; break;
    case 4: pen.dashStyle = DashStyle::dashDotDot; break;
    // Another style, such as 5, leaves the previous dash in place; callers test for 5 themselves
    // and draw no line.
    default: break;
    }
}

// Draws a marker centred on (x, y) that reaches about taille units from the centre. Natures 4 to 7
// are outlines and 8 to 11 the same four shapes filled, in the pen's colour; a nature outside 1 to
// 11 draws nothing.
void DrawSymbole(Graphics& g, const PenDesc& pen, int x, int y, int nature, int taille) {
    // Page units on every device: a printer's page maps them to the paper as the screen maps them to pixels.
    const double s = taille;
    const double X = x, Y = y;
    auto line = [&](double x1, double y1, double x2, double y2) {
        g.DrawLine(pen, P(Trunc(x1), Trunc(y1)), P(Trunc(x2), Trunc(y2)));
    };
    const double r3 = std::sqrt(3.0);
    // Equilateral with sides of 2s: two corners lie r3/3 * s on one side of y and the third twice
    // as far on the other, which puts the centre of gravity on the point.
    const PointF triangle[3] = {P(Trunc(X - s), Trunc(Y + r3 / 3 * s)), P(Trunc(X + s), Trunc(Y + r3 / 3 * s)),
                                P(Trunc(X), Trunc(Y - 2 * r3 / 3 * s))};
    const PointF losange[4] = {P(Trunc(X - s), Trunc(Y)), P(Trunc(X), Trunc(Y + s)), P(Trunc(X + s), Trunc(Y)),
                               P(Trunc(X), Trunc(Y - s))};
    const RectF carre{static_cast<double>(Trunc(X - s)), static_cast<double>(Trunc(Y - s)), 2 * s, 2 * s};
    const BrushDesc brush = BrushDesc::Solid(pen.color);
    switch (nature) {
    case 1:
        line(X - s, Y, X + s, Y);
        line(X, Y - s, X, Y + s);
        break;
    case 2: {
        // The diagonal arms are scaled by the cosine of 45 degrees so that they are as long as
        // those of the upright cross.
        const double d = std::sqrt(2.0) / 2 * s;
        line(X + d, Y - d, X - d, Y + d);
        line(X - d, Y - d, X + d, Y + d);
        break;
    }
    case 3: {
        // Half of s and r3 / 2 of s are the cosine and sine of 60 degrees: the three strokes are
        // evenly spread and of equal length.
        const double e = r3 / 2 * s;
        line(X - s, Y, X + s, Y);
        line(X - s / 2, Y + e, X + s / 2, Y - e);
        line(X - s / 2, Y - e, X + s / 2, Y + e);
        break;
    }
    case 4: g.DrawEllipse(pen, carre); break;
    case 5: g.DrawPolygon(pen, triangle); break;
    case 6: g.DrawPolygon(pen, losange); break;
    case 7: g.DrawRectangle(pen, carre); break;
    case 8: g.FillEllipse(brush, carre); break;
    case 9: g.FillPolygon(brush, triangle, FillMode::alternate); break;
    case 10: g.FillPolygon(brush, losange, FillMode::alternate); break;
    case 11: g.FillRectangle(brush, carre); break;
    default: break;
    }
}

// Draws a sample of a legend's style in a rectangle: the line with a tenth of the width free at
// each end, and four markers on it. For a rectangle from 0 to 100, the line runs from 10 to 90 and
// the markers stand at 26, 42, 58 and 74.
void DrawLegendeExemple(Graphics& g, PenDesc& pen, const CRect& rect, const CLegende& legende) {
    SetPenStyle(pen, legende.m_natureTrait, legende.m_epaisseurTrait, legende.m_couleurTrait);
    const int c = (rect.right - rect.left) / 10;
    const int y = (rect.top + rect.bottom) / 2;
    if (legende.m_natureTrait != 5) g.DrawLine(pen, P(rect.left + c, y), P(rect.right - c, y));
    SetPenStyle(pen, 0, 1, legende.m_couleurPoint);
    const int a = (rect.right - c) - (rect.left + c);
    for (int k = 1; k <= 4; ++k)
        DrawSymbole(g, pen, rect.left + c + k * a / 5, y, legende.m_naturePoint, 6);
}

// A starting label font; CalculeMarges recomputes its height and weight at each layout.
CGraphe::CGraphe() {
    m_policeLabels.faceName = "Arial";
    m_policeLabels.weight = 400;
    m_policeLabels.height = -12;
}

CGraphe::~CGraphe() = default;

// Picks a step and widens min and max to multiples of it, returning 0 when no step can be found.
// The step starts at a power of ten and is halved until the range holds at least 5 steps. From 0
// to 12 it starts at 10 with bounds 0 and 20, then 5 with 0 and 15, then 2.5 with 0 and 12.5,
// which has 5 steps and is kept.
double CGraphe::CalculeGraduation(double& min, double& max, bool impose) {
    // An imposed range of exactly 0 to 14 keeps its bounds and gets steps of 2, without the
    // search.
    if (impose && min == 0.0 && max == 14.0) return 2.0;
    const double d = max - min;
    if (!std::isfinite(d) || d < 0) return 0.0;
    // A range of no width is opened to one unit ending at the next whole number: 3.4 gives 3 to 4.
    // This also keeps a zero out of the logarithm below.
    if (d == 0) {
        max = std::ceil(max);
        min = max - 1;
        return 1.0;
    }
    // The power of ten at or above a tenth of the width: 6.9 gives 1, and 20 gives 10.
    double s = std::pow(10.0, std::ceil(std::log10(d * 0.1)));
    if (!std::isfinite(s) || s <= 0) return 0.0;
    // Truncation may land below max, so one step is added then: with steps of 1, 7.2 gives 7, then
    // 8.
    double top = std::trunc(max / s) * s;
    if (top < max - 1e-10) top += s;
    double bottom = top;
    int k = 0;
    // Walks down from top until min is reached or passed, so bottom ends at or below min and k is
    // the number of steps.
    auto countDown = [&] {
        bottom = top;
        k = 0;
        // The count is bounded: s is at least a tenth of d, halved a few times at most.
        while (bottom >= min + 1e-10 && k < 10000) {
            bottom -= s;
            ++k;
        }
        // Repeated subtraction can leave a tiny residue instead of zero, which would show up as a
        // strange lowest graduation.
        if (std::abs(bottom) < 1e-10) bottom = 0.0;
    };
    countDown();
    while (k < 5 && s > 0) {
        s /= 2;
        // With a finer step the top may have become a whole step too high; it comes down only if
        // max still stays below it.
        if (top - s >= max + 1e-10) top -= s;
        countDown();
    }
    min = bottom;
    max = top;
    return s;
}

int CGraphe::DecimalesEspacement(double s) {
    for (int d = 0; d <= 6; ++d) {
        const double v = std::pow(10.0, d) * std::abs(s);
        // The tolerance grows with the value, so that a step such as 0.1, which has no exact
        // binary form, still counts as whole once multiplied.
        if (std::abs(v - std::round(v)) <= 1e-6 * std::max(1.0, v)) return d;
    }
    return 6;
}

// Settles bounds, step and decimals for the three axes. A stored spacing replaces only the step:
// the bounds keep the rounding of the automatic one, so 0 to 12 with a stored spacing of 4 is
// drawn from 0 to 12.5 with graduations at 0, 4, 8 and 12.
void CGraphe::CalculeEchelles() {
    for (int axe = 0; axe < 3; ++axe) {
        double m = m_min[axe], M = m_max[axe];
        double s = CalculeGraduation(m, M, m_impose[axe]);
        const double stocke = m_infoGraphe.m_espacement[static_cast<std::size_t>(axe)];
        // A kept spacing too fine for this range would draw thousands of ticks: the automatic one serves.
        if (m_infoGraphe.m_espacementModifie[static_cast<std::size_t>(axe)] > 0 && stocke > 0 &&
            std::isfinite(stocke) && (M - m) / stocke <= 200)
            s = stocke;
        m_min[axe] = m;
        m_max[axe] = M;
        m_espacement[axe] = s;
        // Without a step the decimals stay at the 0 set by the layout, and DrawAxe draws no
        // graduations.
        if (s == 0) continue;
        m_decimales[axe] = DecimalesEspacement(s);
    }
}

// Replots the graph, then lays it out and turns its waiting labels into drawing objects. False
// covers more than failure: it is also the answer when the layout succeeded but there were no
// labels to place.
bool CGraphe::LoadDataGraphe(const CRect& zone, Graphics& g, CGrapheDocument& document, int index) {
    m_zone = zone;
    m_direction = 1;
    if (!document.GetGrapheAt(index)) return false;
    // Cleared before the replot, so that if it fails the axis titles and graduations use the
    // fallback font until a layout succeeds.
    m_miseEnPageValide = false;
    if (document.ReplotGraphe(index) != 0) return false;
    return PlaceLabels(zone, g, document, index);
}

bool CGraphe::PlaceLabels(const CRect& zone, Graphics& g, CGrapheDocument& document, int index) {
    // The labels wait on the graph as stored, and are placed on its scales.
    CDataGraphe* graphe = document.GetGrapheAt(index);
    // The layout comes first because LabelsToObjets converts the label positions with its bounds
    // and plot rectangle.
    if (!miseEnPage(zone, g, graphe)) return false;
    return LabelsToObjets(g, *graphe, document);
}

// Lays out the graph as displayed, which is also the one Draw paints, and leaves waiting labels
// alone.
bool CGraphe::MiseEnPage(const CRect& zone, Graphics& g, CGrapheDocument& document, int index) {
    return miseEnPage(zone, g, document.GetGrapheAffiche(index));
}

// The layout proper. Order matters: ranges are read, rounded by CalculeEchelles, and only then
// measured by CalculeMarges, whose margins depend on the graduation texts. A null graph gives
// false and leaves the earlier layout in place apart from the zone.
bool CGraphe::miseEnPage(const CRect& zone, Graphics& g, CDataGraphe* graphe) {
    m_zone = zone;
    m_direction = 1;
    if (!graphe) return false;
    m_miseEnPageValide = true;
    // Drawing reads this copy of the appearance, so a change made on the graph shows only after
    // the next layout.
    m_infoGraphe = graphe->GetInfoGraphe();

    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, yymin = 0, yymax = 0;
    graphe->GetRange(xmin, xmax, ymin, ymax);
    m_titresAxes[kAxeX] = graphe->GetTitreAxe(kAxeX);
    m_titresAxes[kAxeY] = graphe->GetTitreAxe(kAxeY);
    m_titre = graphe->GetTitre();
    for (int axe = 0; axe < 3; ++axe)
        m_labelsGraduation[static_cast<std::size_t>(axe)] = graphe->GetAxes()[axe].m_labels;

    const int modeYY = m_infoGraphe.m_modeYY;
    // In mode 2 the right axis has a range and title of its own; otherwise it repeats those of the
    // left axis, and mode 1 shows that repeat.
    if (modeYY == 2) {
        graphe->GetRangeYY(2, yymin, yymax);
        m_titresAxes[kAxeYY] = graphe->GetTitreAxe(kAxeYY);
    } else {
        yymin = ymin;
        yymax = ymax;
        m_titresAxes[kAxeYY] = m_titresAxes[kAxeY];
    }
    m_yyAffiche = modeYY == 1 || modeYY == 2;

    m_couleurFond = m_infoGraphe.m_couleurFond;
    m_couleurTitre = m_infoGraphe.m_policeTitre.m_couleur;
    for (int& d : m_decimales) d = 0;
    m_legendesAffichees = m_infoGraphe.m_legendesAffichees > 0;
    m_titreAffiche = m_infoGraphe.m_titreAffiche == 1;
    m_grilleAffichee = m_infoGraphe.m_grille >= 0;
    for (int axe = 0; axe < 3; ++axe)
        m_graduationAffichee[static_cast<std::size_t>(axe)] = graphe->GetAxes()[axe].m_graduation > 0;
    m_axeZero = m_infoGraphe.m_axeZero > 0;

    // No point on an automatic axis leaves the search's start values (min above max): that, and only
    // that, is an empty axis.
    double mins[3] = {xmin, ymin, yymin}, maxs[3] = {xmax, ymax, yymax};
    for (int axe = 0; axe < 3; ++axe) {
        const CEchelle& echelle = graphe->GetAxes()[axe].m_echelle;
        m_impose[axe] = echelle.m_mode == CEchelle::kImposee;
        const bool vide = !m_impose[axe] && mins[axe] == CCourbe::kMinVide && maxs[axe] == CCourbe::kMaxVide;
        if (vide || !std::isfinite(mins[axe]) || !std::isfinite(maxs[axe])) {
            mins[axe] = 0;
            maxs[axe] = 10;
        }
        // A single value has no width to scale: a lone point at 3 gets the range 3 to 4 before
        // rounding.
        if (mins[axe] >= maxs[axe]) maxs[axe] = mins[axe] + 1;
        m_min[axe] = mins[axe];
        m_max[axe] = maxs[axe];
    }
    CalculeEchelles();
    for (int axe = 0; axe < 3; ++axe) {
        CEchelle& echelle = graphe->GetAxes()[axe].m_echelle;
        // Only automatic scales receive the rounded bounds. An imposed one keeps what was set,
        // even though the drawing may round it outward.
        if (!m_impose[axe]) {
            echelle.m_minimum = m_min[axe];
            echelle.m_maximum = m_max[axe];
        }
    }
    CalculeMarges(g, *graphe);
    // The automatic spacing is kept without the user's flag, so that the next range gets its own.
    CInfoGraphe& info = graphe->GetInfoGraphe();
    for (std::size_t axe = 0; axe < 3; ++axe) {
        if (info.m_espacementModifie[axe] > 0) continue;
        info.m_espacement[axe] = m_espacement[axe];
        m_infoGraphe.m_espacement[axe] = m_espacement[axe];
    }
    return true;
}

// Estimates the widest graduation text from three values only: the two bounds and the middle,
// which may have more digits than either bound.
int CGraphe::LargeurLabels(Graphics& g, int axe) {
    const double m = m_min[axe], M = m_max[axe];
    const std::size_t a = static_cast<std::size_t>(axe);
    int largeur = 0;
    for (double v : {m, M, (m + M) / 2}) {
        SizeF size;
        // An imposed format is measured through the text that will be drawn; otherwise the fixed
        // notation is measured with the label font.
        if (m_infoGraphe.m_formatImpose[a] > 0)
            size = g.MeasureText(TexteGraduation(axe, v, 2), Font(m_policeMesure, m_taillePoliceMesure), 0);
        else
            size = g.MeasureText(FormatNombreFixe(v, m_decimales[axe]), FontFromHeight(m_policeLabels), 0);
        largeur = std::max(largeur, Trunc(size.width));
    }
    return largeur;
}

// Turns text sizes into margins, margins into the plot rectangle, and that into units per pixel.
// The letter O in the measuring font gives the basic sizes: its height m_h with its half and
// quarter, and three times its width as the length of a legend sample.
void CGraphe::CalculeMarges(Graphics& g, const CDataGraphe& graphe) {
    const SizeF o = g.MeasureText("O", Font(m_policeMesure, m_taillePoliceMesure), 0);
    m_uniteLargeur = 3 * Trunc(o.width);
    m_h = Trunc(o.height);
    m_h2 = m_h / 2;
    m_h4 = m_h2 / 2;
    const int h = m_h;

    bool labelsHorsBornes = false;
    // Labels placed anywhere other than at 0 or 1 call for a taller bottom margin, 5 heights
    // instead of 3.
    for (const auto& label : m_labelsGraduation[kAxeX])
        if (label->m_x != 0 && label->m_x != 1) labelsHorsBornes = true;
    m_margeBas = (labelsHorsBornes ? 5 : 3) * h;

    // The height follows the plot size of the previous layout, as this one's is not known yet: 400
    // units give -20, and 100 would give -5 but is held at -12. It has to be set before
    // LargeurLabels and the captions are measured with it.
    m_policeLabels.height = std::min(Trunc(-0.05 * m_tailleTracePrecedente), -12);
    m_policeLabels.weight = 400;

    if (!m_titre.empty() && m_titreAffiche) {
        const SizeF t = g.MeasureText(m_titre, Font(m_policeMesure, m_taillePoliceMesure), 0);
        const int disponible = m_zone.Width() - 2 * m_uniteLargeur;
        // Counts the extra lines of a wrapped title: a width of 250 in 200 units gives 1, so 2
        // lines and a margin of 4 heights. With no room across, one line is assumed.
        const int n = disponible > 0 ? Trunc(t.width) / disponible : 0;
        const int lignes = n + 1;
        // Beyond 3 lines the margin grows by two heights for each line: 4 lines take 7.
        m_margeHaut = lignes <= 3 ? (lignes + 2) * h : (2 * lignes - 1) * h;
    } else {
        // With no title shown, the top needs only a third of the bottom margin.
        m_margeHaut = m_margeBas / 3;
    }

    m_margeGauche = LargeurLabels(g, kAxeY) + 3 * h;
    m_margeDroite = 3 * h;
    m_largeurLabelsYY = 0;
    if (m_yyAffiche) {
        m_largeurLabelsYY = LargeurLabels(g, kAxeYY);
        m_margeDroite += m_largeurLabelsYY;
    }
    if (m_legendesAffichees) {
        int plusLarge = 0;
        const FontDesc police = FontFromHeight(m_policeLabels);
        for (const auto* courbes : {&graphe.m_courbes, &graphe.m_courbesTableur, &graphe.m_courbesCalculatrice})
            for (const auto& courbe : *courbes)
                plusLarge =
                    std::max(plusLarge, Trunc(g.MeasureText(courbe->GetLegende().GetNom(), police, 0).width));
        if (plusLarge > 0) {
            // The legends leave the plot a third of the frame at least: beyond, their captions are shortened.
            const int sansLegendes = m_margeDroite;
            const int place = m_zone.Width() - m_margeGauche - m_zone.Width() / 3;
            // In a frame 900 wide with a left margin of 150, place is 450: a wish for 600 is cut
            // to 450 and the plot keeps 300. The outer maximum keeps at least the room of the
            // right axis.
            const int voulue = Trunc(1.5 * m_uniteLargeur + m_margeDroite + plusLarge);
            m_margeDroite = std::max(sansLegendes, std::min(voulue, place));
        }
    }
    // Negative, like the font height it comes from, which makes LegendeY step down the page.
    m_hauteurLegendes = m_policeLabels.height;

    m_zoneOrdonnee = m_zone;
    // With the direction at 1, top is the larger y and bottom the smaller, so the height computed
    // below is negative.
    m_trace.left = m_zone.left + m_margeGauche;
    m_trace.right = m_zone.right - m_margeDroite;
    m_trace.top = m_zone.top - m_margeHaut * m_direction;
    m_trace.bottom = m_zone.bottom + m_margeBas * m_direction;
    // A frame too small for its margins keeps a plot of one unit at least, the right way round: its axes run
    // as their scales say, never mirrored.
    m_trace.right = std::max(m_trace.right, m_trace.left + 1);
    if ((m_trace.top - m_trace.bottom) * m_direction < 1) m_trace.bottom = m_trace.top - m_direction;
    m_largeurTrace = m_trace.right - m_trace.left;
    m_hauteurTrace = m_trace.bottom - m_trace.top;
    // Divisions by the plot's sides are possible because both were just forced to at least one
    // unit. The y ratios come out negative, and ValeurToPixel counts on that sign.
    m_unitesParPixel[kAxeX] = (m_max[kAxeX] - m_min[kAxeX]) / m_largeurTrace;
    m_unitesParPixel[kAxeY] = (m_max[kAxeY] - m_min[kAxeY]) * m_direction / m_hauteurTrace;
    m_unitesParPixel[kAxeYY] = (m_max[kAxeYY] - m_min[kAxeYY]) * m_direction / m_hauteurTrace;
    // Kept for the next layout, which sizes the label font from it; DrawConstruction uses it as
    // well.
    m_tailleTracePrecedente = std::max(0, std::min(std::abs(m_hauteurTrace), m_largeurTrace));
}

// Converts values to page units and remembers the result as the current point for LineTo. An axis
// other than the right one means the left. With a plot from 100 to 600 across and x from 0 to 10,
// 2.5 gives 225; with bottom 100, top 400 and y from 0 to 10, 5 gives 250.
CPoint CGraphe::ValeurToPixel(int axe, double x, double y) {
    const int a = axe == kAxeYY ? kAxeYY : kAxeY;
    const int px = Trunc((x - m_min[kAxeX]) / m_unitesParPixel[kAxeX] + m_trace.left);
    const int py = Trunc(m_trace.bottom - (y - m_min[a]) * m_direction / m_unitesParPixel[a]);
    m_dernierPoint = {px, py};
    return m_dernierPoint;
}

// The inverse of ValeurToPixel, without touching the current point. As pixels are whole, a value
// sent there and back is exact only to within one unit of the page.
void CGraphe::PixelToValeur(int axe, CPoint pixel, double& x, double& y) const {
    const int a = axe == kAxeYY ? kAxeYY : kAxeY;
    x = (pixel.x - m_trace.left) * m_unitesParPixel[kAxeX] + m_min[kAxeX];
    y = (m_trace.bottom - pixel.y) * m_direction * m_unitesParPixel[a] + m_min[a];
}

// The conversion is called just for its side effect on the current point.
void CGraphe::MoveTo(int axe, double x, double y) {
    ValeurToPixel(axe, x, y);
}

void CGraphe::LineTo(Graphics& g, const PenDesc& pen, int axe, double x, double y) {
    // The start is saved first, because converting the end overwrites the current point.
    const CPoint depart = m_dernierPoint;
    const CPoint fin = ValeurToPixel(axe, x, y);
    g.DrawLine(pen, P(depart.x, depart.y), P(fin.x, fin.y));
}

// Legends start half a sample length right of the plot, and further right when the right axis and
// its graduation texts stand between.
int CGraphe::LegendeX() const {
    return m_trace.right + 2 * (m_uniteLargeur / 4) + (m_yyAffiche ? m_h + m_largeurLabelsYY : 0);
}

// Rows are counted from 1 and lie 1.5 font heights apart: with a height of -12 and a top of 500
// they are at 482, 464 and so on.
int CGraphe::LegendeY(int n) const {
    return Trunc(m_trace.top + n * 1.5 * m_hauteurLegendes * m_direction);
}

// Tells whether a pixel is in the plot, on a legend or on neither. indexLegende is left as it was
// in the plot, is -1 for neither, and otherwise counts from 0 through the three curve lists in
// drawing order.
int CGraphe::HitTest(CPoint pixel, int& indexLegende) const {
    const int haut = std::max(m_trace.top, m_trace.bottom), bas = std::min(m_trace.top, m_trace.bottom);
    if (pixel.x >= m_trace.left && pixel.x <= m_trace.right && pixel.y >= bas && pixel.y <= haut) return kHitZone;
    indexLegende = -1;
    if (m_nbLegendes == 0) return kHitRien;
    const int x = LegendeX();
    // Half a font height on each side of the row, so neighbouring rows, 1.5 heights apart, cannot
    // both match.
    const double demi = std::abs(m_hauteurLegendes) / 2.0;
    for (int n = 1; n <= m_nbLegendes; ++n) {
        // Only the line sample reacts, not the caption beside it.
        if (pixel.x >= x && pixel.x <= x + m_uniteLargeur && std::abs(pixel.y - LegendeY(n)) <= demi) {
            indexLegende = n - 1;
            return kHitLegende;
        }
    }
    return kHitRien;
}

// Gives the values under a pixel on both vertical axes; outside the plot it returns false with all
// three at zero.
bool CGraphe::GetValeurs(CPoint pixel, double& x, double& y, double& yy) const {
    x = y = yy = 0.0;
    int index = -1;
    if (HitTest(pixel, index) != kHitZone) return false;
    // Both calls write the same x, since the axis choice affects only the vertical conversion.
    PixelToValeur(kAxeYY, pixel, x, yy);
    PixelToValeur(kAxeY, pixel, x, y);
    return true;
}

std::string CGraphe::GetCoordonnees(CPoint pixel) const {
    double x = 0, y = 0, yy = 0;
    if (!GetValeurs(pixel, x, y, yy)) return {};
    // y in the automatic notation (fixed within the usual ranges, exponent beyond), one digit more than
    // its graduation.
    return "[" + m_titresAxes[kAxeX] + " = " + FormatNombreFixe(x, m_decimales[kAxeX] + 1) + " : " +
           m_titresAxes[kAxeY] + " = " + FormatNombre(y, 0, m_decimales[kAxeY] + 1) + "]";
}

// Writes a text whose vertical middle is at y and whose start, centre or end is at x for
// alignement 0, 1 or 2. Save and Restore confine the flip and rotation to this text.
void CGraphe::DrawTexte(Graphics& g, double x, double y, double angle, const std::string& texte, int alignement,
                        const std::string& police, int taille, COLORREF couleur) {
    if (texte.empty()) return;
    const FontDesc font = Font(police, taille);
    const SizeF size = g.MeasureText(texte, font, 0);
    g.Save();
    // Text is written upright through a flip of the page's upward y axis.
    g.ScaleTransform(1, -1);
    // After the flip a page height of 50 is written as -50, so each y below is negated.
    const double ax = x, ay = -y;
    if (angle != 0) {
        // Moving the anchor to the origin and back makes the text turn around (x, y) rather than
        // around the page's corner.
        g.TranslateTransform(ax, ay);
        g.RotateTransform(-angle);
        g.TranslateTransform(-ax, -ay);
    }
    double left = ax;
    if (alignement == 1) left -= size.width / 2;
    else if (alignement == 2) left -= size.width;
    g.DrawText(texte, font, BrushDesc::Solid(Opaque(couleur)), P(left, ay - size.height / 2));
    g.Restore();
}

// A printed or copied graph gets neither the background nor its border.
void CGraphe::DrawFond(Graphics& g, PenDesc& pen) {
    if (m_imprimante || m_mode == kModeCopieGraphe) return;
    CRect r = m_zone;
    r.NormalizeRect();
    const RectF rect{double(r.left), double(r.top), double(r.Width()), double(r.Height())};
    g.FillRectangle(BrushDesc::Solid(Opaque(m_couleurFond)), rect);
    g.DrawRectangle(pen, rect);
}

// Marks the graph with a red border 2 units wide, on screen only, like the background.
void CGraphe::DrawCadreActif(Graphics& g, PenDesc& pen) {
    if (m_imprimante || m_mode == kModeCopieGraphe) return;
    SetPenStyle(pen, 0, 2, RGB(255, 0, 0));
    CRect r = m_zone;
    r.NormalizeRect();
    g.DrawRectangle(pen, RectF{double(r.left), double(r.top), double(r.Width()), double(r.Height())});
}

void CGraphe::DrawTitreAxeX(Graphics& g, const std::string& texte) {
    const Police p = PoliceOuDefaut(m_miseEnPageValide, m_infoGraphe.m_policeAxes);
    // A third of the bottom margin above the frame's edge: with the frame at 0 and the plot's
    // bottom at 60 the title is at 20, below the graduation texts at 40.
    DrawTexte(g, (m_trace.left + m_trace.right) / 2, m_zone.bottom - (m_zone.bottom - m_trace.bottom) / 3, 0, texte,
              1, p.nom, p.taille, p.couleur);
}

void CGraphe::DrawTitreAxeY(Graphics& g, const std::string& texte) {
    const Police p = PoliceOuDefaut(m_miseEnPageValide, m_infoGraphe.m_policeAxes);
    // A fifth of the way into the left margin, turned by 90 degrees to run along the axis.
    DrawTexte(g, m_zone.left + (2 * m_margeGauche) / 10, (m_trace.top + m_trace.bottom) / 2, 90, texte, 1, p.nom,
              p.taille, p.couleur);
}

void CGraphe::DrawTitreAxeYY(Graphics& g, const std::string& texte) {
    const Police p = PoliceOuDefaut(m_miseEnPageValide, m_infoGraphe.m_policeAxes);
    // Placed beyond the width reserved for the right graduation texts and turned the other way
    // from the left title.
    DrawTexte(g, m_trace.right + m_largeurLabelsYY + (4 * m_margeGauche) / 10, (m_trace.top + m_trace.bottom) / 2,
              -90, texte, 1, p.nom, p.taille, p.couleur);
}

// Writes the title centred and wrapped in the top margin, whose height CalculeMarges chose from
// the expected number of lines. The text is remembered even when it is empty or there is no room
// to draw it.
void CGraphe::DrawTitre(Graphics& g, const std::string& texte) {
    m_titre = texte;
    if (texte.empty()) return;
    const CPoliceGraphe& p = m_infoGraphe.m_policeTitre;
    const double left = m_zone.left + m_uniteLargeur, right = m_zone.right - m_uniteLargeur;
    const double haut = std::max(m_zone.top, m_zone.bottom);
    if (right <= left || m_margeHaut <= 0) return;
    TextFormat format;
    format.horizontal = TextAlign::center;
    format.vertical = TextAlign::center;
    format.wrap = true;
    g.Save();
    g.ScaleTransform(1, -1);
    // The rectangle begins at the negated upper edge because y runs downward once flipped.
    g.DrawTextInRect(texte, Font(p.m_nom, p.m_taille), BrushDesc::Solid(Opaque(p.m_couleur)),
                     RectF{left, -haut, right - left, double(m_margeHaut)}, format);
    g.Restore();
}

// Draws the plot's border and the arrows at the axis ends, then the graduations.
void CGraphe::DrawCadre(Graphics& g, PenDesc& pen) {
    SetPenStyle(pen, 0, 1, m_couleurCadre);
    const CRect& t = m_trace;
    g.DrawRectangle(pen, RectF{double(t.left), double(std::min(t.top, t.bottom)), double(t.Width()),
                               double(std::abs(t.Height()))});
    const int a = 5;
    // (dx, dy): the arrow's direction, one unit long.
    auto fleche = [&](double x0, double y0, double dx, double dy) {
        // The tip is 15 units from the start and the two barbs begin 10 units along, 5 to each
        // side: for an upward arrow from (0, 0) the tip is (0, 15) and the barbs are at (-5, 10)
        // and (5, 10).
        const PointF pointe = P(x0 + 3 * a * dx, y0 + 3 * a * dy);
        g.DrawLine(pen, P(x0, y0), pointe);
        g.DrawLine(pen, pointe, P(x0 + 2 * a * dx - a * dy, y0 + 2 * a * dy - a * dx));
        g.DrawLine(pen, pointe, P(x0 + 2 * a * dx + a * dy, y0 + 2 * a * dy + a * dx));
    };
    fleche(t.left, t.top, 0, 1);
    fleche(t.right, t.bottom, 1, 0);
    if (m_yyAffiche) fleche(t.right, t.top, 0, 1);
    DrawAxes(g, pen);
}

void CGraphe::DrawAxes(Graphics& g, PenDesc& pen) {
    DrawAxe(g, pen, kAxeX);
    DrawAxe(g, pen, kAxeY);
    DrawAxe(g, pen, kAxeYY);
}

// Writes one graduation: fixed notation unless the user imposed a format, scientific if that
// format's name contains "Scient", and otherwise the format code itself.
std::string CGraphe::TexteGraduation(int axe, double v, int precisionScient) const {
    const std::size_t a = static_cast<std::size_t>(axe);
    const std::string& format = m_infoGraphe.m_format[a];
    if (m_infoGraphe.m_formatImpose[a] <= 0) return FormatNombreFixe(v, m_decimales[axe]);
    if (format.find("Scient") != std::string::npos) {
        std::string t = FormatNombreType(v, 3, precisionScient);
        auto replaceAll = [&t](const std::string& from, const std::string& to) {
            for (std::size_t pos = 0; (pos = t.find(from, pos)) != std::string::npos; pos += to.size())
                t.replace(pos, from.size(), to);
        };
        // The longer pattern goes first: "1.50E+003" becomes "1.50E3", whereas removing "E+0"
        // first would leave "E03". The change to a small "e" comes last because the other patterns
        // look for the capital.
        replaceAll("E+00", "E");
        replaceAll("E+0", "E");
        replaceAll("E-00", "E-");
        replaceAll("E-0", "E-");
        replaceAll(".E", "E");
        replaceAll("E", "e");
        return t;
    }
    CFormatNombre code(format);
    const auto texte = code.Format(v, true);
    // A format code that yields no text falls back to the fixed notation, so the graduation is not
    // left blank.
    return texte ? *texte : FormatNombreFixe(v, m_decimales[axe]);
}

// Returns n so that each nth major graduation gets a text without overlapping the next. It needs a
// positive step, as DrawAxe checks before calling: with 0 the loop would never advance.
int CGraphe::PasLabels(Graphics& g, int axe, const std::string& police, int taille, int precision) const {
    const double m = m_min[axe], M = m_max[axe], s = m_espacement[axe];
    const FontDesc font = Font(police, taille);
    // Along x the labels stand side by side, along y one above the other; a quarter of "O" keeps them apart.
    double place = 0;
    int majeurs = 0;
    for (double v = m; v <= M + s * 1e-9; v += s, ++majeurs) {
        const SizeF mesure = g.MeasureText(TexteGraduation(axe, v, precision), font, 0);
        place = std::max(place, axe == kAxeX ? mesure.width : mesure.height);
    }
    place += m_h4;
    // The distance on the page between two major graduations.
    const double ecart = s / (M - m) * std::abs(axe == kAxeX ? m_largeurTrace : m_hauteurTrace);
    // Written as a negation so that a NaN distance also gives 1, meaning a text on each
    // graduation.
    if (!(ecart > 0) || place <= ecart) return 1;
    // Texts needing 90 units on graduations 40 apart give 3, one text in three. The cap at the
    // number of graduations keeps the result a usable int when the distance is tiny.
    return static_cast<int>(std::min<double>(std::ceil(place / ecart), std::max(1, majeurs)));
}

// Draws the ticks, grid lines and texts of one axis, then, for x alone, the named labels. The
// first part can be skipped while the labels are still drawn.
void CGraphe::DrawAxe(Graphics& g, PenDesc& pen, int axe) {
    const double m = m_min[axe], M = m_max[axe], s = m_espacement[axe];
    const Police police = PoliceOuDefaut(m_miseEnPageValide, m_infoGraphe.m_policeGraduations);
    const CRect& t = m_trace;
    // Besides visibility, this guards the loops below: a positive finite step and at most 10000
    // steps across the range.
    const bool dessine = m_graduationAffichee[static_cast<std::size_t>(axe)] && (axe != kAxeYY || m_yyAffiche) &&
                         s > 0 && std::isfinite(s) && M > m && (M - m) / s <= 10000;
    if (dessine) {
        PenDesc trait;
        SetPenStyle(trait, 0, 1, police.couleur);
        PenDesc grille;
        SetPenStyle(grille, m_infoGraphe.m_grille, 1, m_couleurGrille);
        // The number of parts between two major ticks, chosen to suit the step: a step of 2 in 4
        // parts puts a minor tick at each 0.5, and a step of 3 in 6 parts does the same.
        const int u = (s == 2 || s == 4) ? 4 : (s == 3 || s == 6) ? 6 : 5;
        const double tolerance = s * 1e-9; // the accumulated sum may miss M by a rounding error
        int p = 2;
        if (m_infoGraphe.m_format[static_cast<std::size_t>(axe)].find("Scient") != std::string::npos) {
            // Finds, for each graduation, the first number of digits where one more changes
            // nothing, and keeps the largest with a minimum of 2: 1.125 calls for 3.
            for (double v = m; v <= M + tolerance; v += s) {
                for (int i = 0; i <= 6; ++i) {
                    if (ParseNombre(FormatNombreType(v, 3, i)) == ParseNombre(FormatNombreType(v, 3, i + 1))) {
                        p = std::max(p, i);
                        break;
                    }
                }
            }
        }
        const int pas = PasLabels(g, axe, police.nom, police.taille, p);
        int rang = 0; // of the major tick
        for (double V = m; V <= M + tolerance; V += s, ++rang) {
            const bool dernier = std::abs(V - M) <= tolerance;
            // Adding 0.1 ten times gives a little less than 1; snapping to M puts the last tick
            // exactly on the border and gives it a clean text.
            if (dernier) V = M;
            // The last major tick has no minor ones after it.
            const int nb = dernier ? 1 : u;
            const bool label = rang % pas == 0;
            for (int k = 0; k < nb; ++k) {
                const double v = k * s / u + V;
                // With a stored spacing the last major tick may fall short of M, and its minor
                // ticks could run past the border.
                if (v > M) continue;
                const bool majeur = k == 0;
                if (axe == kAxeX) {
                    const int px = Trunc((v - m) / (M - m) * t.Width() + t.left);
                    g.DrawLine(trait, P(px, t.bottom), P(px, t.bottom - (majeur ? m_h2 : m_h4)));
                    // Minor ticks stop here: grid lines and texts belong to major ticks, and
                    // PasLabels thins only the texts.
                    if (!majeur) continue;
                    if (m_grilleAffichee) g.DrawLine(grille, P(px, t.top - 1), P(px, t.bottom + 1));
                    if (label)
                        DrawTexte(g, px, t.bottom - m_margeBas / 3, 0, TexteGraduation(axe, v, p), 1, police.nom,
                                  police.taille, police.couleur);
                } else {
                    // Measured from the top, where v equals M, toward the bottom, where it equals
                    // m.
                    const int py = Trunc((M - v) / (M - m) * t.Height() + t.top);
                    const int longueur = majeur ? m_margeGauche / 10 : m_margeGauche / 20;
                    if (axe == kAxeY) {
                        g.DrawLine(trait, P(t.left - longueur, py), P(t.left, py));
                        if (!majeur) continue;
                        if (m_grilleAffichee) g.DrawLine(grille, P(t.left + 1, py), P(t.right - 1, py));
                        if (label)
                            DrawTexte(g, t.left - m_margeGauche / 6, py, 0, TexteGraduation(axe, v, p), 2,
                                      police.nom, police.taille, police.couleur);
                    } else {
                        g.DrawLine(trait, P(t.right + longueur, py), P(t.right, py));
                        // The right axis draws no grid lines, which already come from the left
                        // one.
                        if (!majeur || !label) continue;
                        DrawTexte(g, t.right + m_margeGauche / 6, py, 0, TexteGraduation(axe, v, p), 0, police.nom,
                                  police.taille, police.couleur);
                    }
                }
            }
        }
    }
    // Only the x axis has named labels to draw here, and an empty range would divide by zero
    // below.
    if (axe != kAxeX || !(M > m)) return;
    // A label beyond a range the user narrowed would stand outside the graph.
    const double marge = 1e-9 * (M - m);
    for (const auto& l : m_labelsGraduation[kAxeX]) {
        const CLabel& label = *l;
        if (!(label.m_x >= m - marge && label.m_x <= M + marge)) continue;
        const int px = Trunc((label.m_x - m) / (M - m) * t.Width() + t.left);
        DrawTexte(g, px, t.bottom - m_margeBas / 2, 0, label.m_texte, m_miseEnPageValide ? 1 : 0, police.nom,
                  police.taille, police.couleur);
        // A label on either border needs no mark of its own; one in between gets a tick twice as
        // long as a major one.
        if (label.m_x != m && label.m_x != M) {
            SetPenStyle(pen, 0, 1, m_couleurTitre);
            g.DrawLine(pen, P(px, t.bottom), P(px, t.bottom - 2 * m_h2));
        }
    }
}

// Paints an indicator's range as a horizontal band across the plot, on the left axis scale, with
// its name at the left.
void CGraphe::DrawZoneIndicateur(Graphics& g, const CZoneIndicateur& zone) {
    double bas = 0, milieu = 0, haut = 0;
    zone.GetValeurs(bas, milieu, haut);
    // A side with no width gets 0.06 so that the band can be seen: an indicator at 7 on all three
    // values covers 6.94 to 7.06.
    if (bas == milieu) bas = milieu - 0.06;
    if (haut == milieu) haut = milieu + 0.06;
    COLORREF premiere = 0, centre = 0, derniere = 0;
    zone.GetCouleurs(premiere, centre, derniere);
    const int pyBas = ValeurToPixel(kAxeY, 0, bas).y;
    const int pyHaut = ValeurToPixel(kAxeY, 0, haut).y;
    const RectF bande{double(m_trace.left + 1), double(std::min(pyBas, pyHaut)), double(m_largeurTrace - 2),
                      double(std::abs(pyHaut - pyBas))};
    // The name is still written when the band has no area to fill.
    if (bande.width > 0 && bande.height > 0) {
        // Half transparent, from the last colour at the upper value to the first at the lower one.
        auto demi = [](COLORREF c) { return MakeARGB(128, GetRValue(c), GetGValue(c), GetBValue(c)); };
        const double x = m_trace.left + 1;
        g.FillRectangle(BrushDesc::LinearGradient({x, double(pyHaut)}, {x, double(pyBas)}, demi(derniere),
                                                  demi(premiere)),
                        bande);
    }
    DrawTexte(g, m_trace.left + 2, (pyBas + pyHaut) / 2.0, 0, zone.GetNom(), 0, "Arial", 10, RGB(0, 0, 0));
}

// Draws the part of a segment that lies within the scales, working in values rather than pixels.
// There are three cases: both ends inside, one inside, or none, where the middle may still cross
// the plot.
void CGraphe::DrawSegment(Graphics& g, PenDesc& pen, int axe, double x1, double y1, double x2, double y2) {
    const int a = axe == kAxeYY ? kAxeYY : kAxeY;
    const double xmin = m_min[kAxeX], xmax = m_max[kAxeX], ymin = m_min[a], ymax = m_max[a];
    // An infinite or NaN end has no line equation, so the whole segment is dropped.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    // Ends and crossings computed from the line equation may miss the border by a rounding error.
    auto inside = [&](double x, double y) { return SurEchelle(x, xmin, xmax) && SurEchelle(y, ymin, ymax); };
    const auto& onR = inside;
    const bool in1 = inside(x1, y1), in2 = inside(x2, y2);
    if (in1 && in2) {
        MoveTo(axe, x1, y1);
        LineTo(g, pen, axe, x2, y2);
        return;
    }
    if (in1 || in2) {
        // Names the inner end a and the outer end b, so that one calculation serves both
        // directions.
        const double ax = in1 ? x1 : x2, ay = in1 ? y1 : y2, bx = in1 ? x2 : x1, by = in1 ? y2 : y1;
        MoveTo(axe, ax, ay);
        double ex = ax, ey = ay;
        if (ax != bx) {
            const double r = (by - ay) / (bx - ax), q = ay - r * ax;
            // The abscissas where the line meets the four borders. A horizontal line never meets
            // the upper or lower one; NAN then fails the comparisons below and is passed over.
            const double candidats[4] = {xmin, xmax, r != 0 ? (ymax - q) / r : NAN, r != 0 ? (ymin - q) / r : NAN};
            for (double x : candidats) {
                if (!(x > std::min(ax, bx) && x < std::max(ax, bx))) continue;
                const double y = r * x + q;
                // The first crossing on the plot's border wins. On scales from 0 to 10, going from
                // (5, 5) to (15, 10) crosses x = 10 at y = 7.5, and the line stops there.
                if (onR(x, y)) {
                    ex = x;
                    ey = y;
                    break;
                }
            }
        } else {
            // A vertical line leaves through the top if that bound lies between the two ends, and
            // otherwise through the bottom.
            ey = Within(ymax, std::min(ay, by), std::max(ay, by)) ? ymax : ymin;
        }
        LineTo(g, pen, axe, ex, ey);
        return;
    }
    if (x1 != x2) {
        const double r = (y2 - y1) / (x2 - x1), q = y1 - r * x1;
        const double candidats[4] = {xmin, xmax, r != 0 ? (ymax - q) / r : NAN, r != 0 ? (ymin - q) / r : NAN};
        double px[2] = {0, 0}, py[2] = {0, 0};
        int n = 0;
        for (double x : candidats) {
            // Two crossings are enough. A diagonal through two corners meets the side borders
            // first, and the same corners found again on the upper and lower ones are ignored.
            if (n == 2 || !(x >= std::min(x1, x2) && x <= std::max(x1, x2))) continue;
            const double y = r * x + q;
            if (onR(x, y)) {
                px[n] = x;
                py[n] = y;
                ++n;
            }
        }
        // With fewer than two crossings the segment misses the plot or only touches it, and
        // nothing is drawn.
        if (n == 2) {
            MoveTo(axe, px[0], py[0]);
            LineTo(g, pen, axe, px[1], py[1]);
        }
    } else if (SurEchelle(x1, xmin, xmax) && Within(ymin, std::min(y1, y2), std::max(y1, y2)) &&
               Within(ymax, std::min(y1, y2), std::max(y1, y2))) {
        // A vertical segment with both ends outside is seen only if it spans the full height, so
        // it is drawn from border to border.
        MoveTo(axe, x1, ymin);
        LineTo(g, pen, axe, x1, ymax);
    }
}

void CGraphe::DrawLabelCourbe(Graphics& g, const std::string& texte, CPoint pixel) {
    DrawTexte(g, pixel.x, pixel.y, 0, texte, 0, "Arial", 10, RGB(0, 0, 0));
}

// Does not check the points against the scales: DrawCourbe filters them and passes them one at a
// time.
void CGraphe::DrawSymbolesPoints(Graphics& g, PenDesc& pen, int axe, const double* x, const double* y, int nb,
                                 COLORREF couleur, int nature, int taille) {
    SetPenStyle(pen, 0, 1, couleur);
    for (int i = 0; i < nb; ++i) {
        const CPoint p = ValeurToPixel(axe, x[i], y[i]);
        DrawSymbole(g, pen, p.x, p.y, nature, taille);
    }
}

// Draws a curve's lines, then its labels, its markers and its legend. A numero below 1 draws the
// curve without a legend.
void CGraphe::DrawCourbe(Graphics& g, PenDesc& pen, const CDataCourbe& courbe, int numero) {
    const int axe = courbe.m_axeVertical == 2 ? kAxeYY : kAxeY;
    const CLegende& legende = courbe.GetLegende();
    SetPenStyle(pen, legende.m_natureTrait, legende.m_epaisseurTrait, legende.m_couleurTrait);
    // Line style 5 is the legend dialog's "no line": symbols only.
    if (legende.m_natureTrait != 5) {
        // Each segment is a polyline of its own: no line joins the end of one to the start of the
        // next, so breaks in a curve stay visible.
        for (const auto& seg : courbe.m_segments) {
            const CCourbe& segment = *seg;
            const int n = segment.GetCount();
            for (int i = 0; i + 1 < n; ++i) {
                const CDoublePoint& a = segment.m_points[i];
                const CDoublePoint& b = segment.m_points[i + 1];
                DrawSegment(g, pen, axe, a.m_x, a.m_y, b.m_x, b.m_y);
            }
        }
    }
    const double xmin = m_min[kAxeX], xmax = m_max[kAxeX], ymin = m_min[axe], ymax = m_max[axe];
    for (const auto& label : courbe.m_labels)
        if (SurEchelle(label->m_x, xmin, xmax) && SurEchelle(label->m_y, ymin, ymax))
            DrawLabelCourbe(g, label->m_texte, ValeurToPixel(axe, label->m_x, label->m_y));
    // Markers are drawn after the lines so that they lie on top, and only where the point is
    // within the scales.
    if (legende.m_naturePoint >= 1) {
        for (const auto& seg : courbe.m_segments) {
            for (const auto& point : seg->m_points) {
                const CDoublePoint& p = *point;
                if (SurEchelle(p.m_x, xmin, xmax) && SurEchelle(p.m_y, ymin, ymax))
                    DrawSymbolesPoints(g, pen, axe, &p.m_x, &p.m_y, 1, legende.m_couleurPoint, legende.m_naturePoint,
                                       6);
            }
        }
    }
    if (m_legendesAffichees && numero >= 1) {
        DrawLegende(g, pen, legende, numero);
        // HitTest uses this count to know how many rows to search.
        ++m_nbLegendes;
    }
}

// Draws the line sample, two markers on it and the caption on row numero, counted from 1.
void CGraphe::DrawLegende(Graphics& g, PenDesc& pen, const CLegende& legende, int numero) {
    const int x = LegendeX(), y = LegendeY(numero), c = m_uniteLargeur;
    // Set again because drawing the curve's markers has changed the pen.
    SetPenStyle(pen, legende.m_natureTrait, legende.m_epaisseurTrait, legende.m_couleurTrait);
    if (legende.m_natureTrait != 5) g.DrawLine(pen, P(x, y), P(x + c, y));
    SetPenStyle(pen, 0, 1, legende.m_couleurPoint);
    DrawSymbole(g, pen, x + c / 5, y, legende.m_naturePoint, 6);
    DrawSymbole(g, pen, x + 3 * c / 5, y, legende.m_naturePoint, 6);
    // A caption wider than its room beside the plot is shortened, its values kept: it is never drawn over the
    // page, nor cut into a number that reads as another value.
    const std::size_t n = static_cast<std::size_t>(numero - 1);
    // Uses the caption Draw prepared for this row; if there is none, it is shortened alone,
    // without comparison with the others.
    const std::string texte = n < m_legendesCourtes.size()
                                  ? m_legendesCourtes[n]
                                  : EcourteLegende(g, legende.GetNom(), Font("Arial", 10), PlaceLegende());
    DrawTexte(g, x + c + c / 4, y, 0, texte, 0, "Arial", 10, RGB(0, 0, 0));
}

// The room from the caption's start to the frame's edge, less a small gap. The start has to match
// the x used in DrawLegende. In a narrow frame the result may be negative, and the caption then
// ends up empty.
double CGraphe::PlaceLegende() const {
    const int texteX = LegendeX() + m_uniteLargeur + m_uniteLargeur / 4;
    return std::max(m_zone.left, m_zone.right) - texteX - m_h4;
}

void CGraphe::DrawCroix(Graphics& g, const PenDesc& pen, double x, double y) {
    const CPoint p = ValeurToPixel(kAxeY, x, y);
    const int k = m_h2 / 2;
    g.DrawLine(pen, P(p.x - k, p.y), P(p.x + k, p.y));
    g.DrawLine(pen, P(p.x, p.y - k), P(p.x, p.y + k));
}

// Draws the user's constructions on the left axis scale, kind by kind. An item its getter refuses
// is skipped. Converting a text or cross position moves the current point, so each line starts
// with its own MoveTo.
void CGraphe::DrawConstruction(Graphics& g, PenDesc& pen, const CConstruction& c) {
    const FontDesc mesure = FontFromHeight(CLogFont{std::min(Trunc(-0.04 * m_tailleTracePrecedente), -10), 0, 0, 0,
                                                    500, 0, 0, 0, 0, "Arial"});
    // This font is only measured, to space the texts from the lines; the texts themselves are in
    // Arial 10.
    const SizeF o = g.MeasureText("O", mesure, 0);
    const int w = Trunc(o.width), hO = Trunc(o.height);
    auto texte = [&](CPoint p, const std::string& t) { DrawTexte(g, p.x, p.y, 0, t, 0, "Arial", 10, RGB(0, 0, 0)); };
    const double xmin = m_min[kAxeX], xmax = m_max[kAxeX], ymin = m_min[kAxeY], ymax = m_max[kAxeY];
    COLORREF couleur = 0;
    int epaisseur = 1, affichage = 0, texteId = -1;
    std::string nom1, nom2;

    for (int i = 0; i < c.m_nbRappels; ++i) {
        double x = 0, y = 0;
        if (!c.GetRappel(i, x, y)) continue;
        c.GetProprietesRappel(i, couleur, epaisseur);
        SetPenStyle(pen, 0, epaisseur, couleur);
        // Up from the bottom of the plot to the point, then across to the left border, where the
        // two coordinates are written.
        MoveTo(kAxeY, x, ymin);
        LineTo(g, pen, kAxeY, x, y);
        LineTo(g, pen, kAxeY, xmin, y);
        const int dy = Trunc(0.667 * hO);
        // One decimal more than the graduations, since the point usually falls between them.
        texte(ValeurToPixel(kAxeY, x, ymin) + CPoint(w / 2, dy), FormatNombreFixe(x, m_decimales[kAxeX] + 1));
        texte(ValeurToPixel(kAxeY, xmin, y) + CPoint(w / 2, dy), FormatNombreFixe(y, m_decimales[kAxeY] + 1));
    }
    for (int i = 0; i < c.m_nbParalleles; ++i) {
        double d = 0;
        if (!c.GetParallele(i, d)) continue;
        c.GetProprietesParallele(i, couleur, epaisseur, affichage, texteId, nom1);
        SetPenStyle(pen, 0, epaisseur, couleur);
        // One distance gives two lines, on either side of zero, each drawn only if it is within
        // the scale.
        for (double y : {d, -d}) {
            if (!SurEchelle(y, ymin, ymax)) continue;
            MoveTo(kAxeY, xmin, y);
            LineTo(g, pen, kAxeY, xmax, y);
        }
    }
    for (int i = 0; i < c.m_nbMoments; ++i) {
        double x = 0, y = 0, x1 = 0, x2 = 0;
        if (!c.GetMoment(i, x, y, x1, x2)) continue;
        DrawCroix(g, pen, x, y);
        c.GetProprietesMoment(i, couleur, epaisseur, affichage, texteId, nom1, nom2);
        SetPenStyle(pen, 0, epaisseur, couleur);
        // A horizontal line at height y between the two compositions, with the cross marking the
        // point itself.
        MoveTo(kAxeY, x1, y);
        LineTo(g, pen, kAxeY, x2, y);
    }
    for (int i = 0; i < c.m_nbAbaques; ++i) {
        double x = 0, y = 0;
        if (!c.GetAbaque(i, x, y)) continue;
        c.GetProprietesAbaque(i, couleur, epaisseur, affichage, texteId, nom1, nom2);
        SetPenStyle(pen, 0, epaisseur, couleur);
        // Each of these lines starts from the origin of the values, wherever that falls on the
        // page.
        MoveTo(kAxeY, 0, 0);
        LineTo(g, pen, kAxeY, x, y);
        const CPoint p = ValeurToPixel(kAxeY, x, y) + CPoint(w, 0);
        // Numbers shown to the user start at 1, while the index starts at 0.
        if (affichage == 1) texte(p, FormatEntier(i + 1));
        else if (affichage == 2 || affichage == 4) texte(p, c.GetTexteAbaque(i));
    }
    for (int i = 0; i < c.m_nbDroites; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!c.GetDroite(i, x1, y1, x2, y2)) continue;
        DrawCroix(g, pen, x1, y1);
        DrawCroix(g, pen, x2, y2);
        c.GetProprietesDroite(i, couleur, epaisseur, affichage, texteId, nom1, nom2);
        SetPenStyle(pen, 0, epaisseur, couleur);
        MoveTo(kAxeY, x1, y1);
        LineTo(g, pen, kAxeY, x2, y2);
        // The text goes beside the middle of the line, one letter width to the right.
        const CPoint p = ValeurToPixel(kAxeY, (x1 + x2) / 2, (y1 + y2) / 2) + CPoint(w, 0);
        if (affichage == 1) texte(p, FormatEntier(i + 1));
        else if (affichage == 2) texte(p, c.GetEquationDroite(i));
    }
    for (int i = 0; i < c.m_nbTangentes; ++i) {
        double x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
        if (!c.GetTangente(i, x[0], y[0], x[1], y[1], x[2], y[2])) continue;
        for (int k = 0; k < 3; ++k) DrawCroix(g, pen, x[k], y[k]);
        c.GetProprietesTangente(i, couleur, epaisseur);
        SetPenStyle(pen, 0, epaisseur, couleur);
        auto ligne = [&](double ax, double ay, double bx, double by) {
            MoveTo(kAxeY, ax, ay);
            LineTo(g, pen, kAxeY, bx, by);
        };
        // Centred on the first point: the end is the second point and the start its mirror image.
        ligne(2 * x[0] - x[1], 2 * y[0] - y[1], x[1], y[1]);
        // Parallel to the first line and of the same length, centred on the third point.
        ligne(x[2] - x[1] + x[0], y[2] - y[1] + y[0], x[2] + x[1] - x[0], y[2] + y[1] - y[0]);
        // The third line is parallel to the others and centred halfway between the first and third
        // points. For (0, 0), (1, 2) and (4, 10) it runs from (1, 3) to (3, 7), whose middle is
        // (2, 5).
        const double m1x = 0.5 * x[2] - x[1] + 1.5 * x[0], m1y = 0.5 * y[2] - y[1] + 1.5 * y[0];
        const double m2x = 0.5 * x[2] + x[1] - 0.5 * x[0], m2y = 0.5 * y[2] + y[1] - 0.5 * y[0];
        ligne(m1x, m1y, m2x, m2y);
        // Placed a quarter of the way along the middle line, clear of its centre.
        texte(ValeurToPixel(kAxeY, (3 * m1x + m2x) / 4, (3 * m1y + m2y) / 4) + CPoint(w, 0), FormatEntier(i + 1));
    }
}

// Turns the labels waiting in the construction into objects of the document, at their place on the
// current scales. False means there were none, and the existing objects are then left alone.
bool CGraphe::LabelsToObjets(Graphics& g, CDataGraphe& graphe, CGrapheDocument& document) {
    CConstruction& c = graphe.GetConstruction();
    if (c.m_nbLabels <= 0) return false;
    // Objects from earlier labels go before the new ones are added, or they would pile up at each
    // replot.
    document.RemoveObjectsOfOwner(CGrapheDocument::kLienLabels);
    const FontDesc police = FontFromHeight(m_policeLabels);
    for (int i = 0; i < c.m_nbLabels; ++i) {
        double x = 0, y = 0;
        std::string texte;
        int numero = 0, code = 0;
        if (!c.GetLabel(i, x, y, texte, numero, code)) continue;
        const CPoint p = ValeurToPixel(kAxeY, x, y);
        const SizeF size = g.MeasureText(texte, police, 0);
        const int cx = Trunc(size.width), cy = Trunc(size.height);
        // The box reaches a full text width and height to each side of the point, twice the size
        // of the text. The label's number is passed on as its colour.
        document.AddLabelObject(CRect(p.x - cx, p.y - cy, p.x + cx, p.y + cy), graphe.m_numero,
                                static_cast<COLORREF>(numero), texte);
    }
    // Emptied once converted, so that the next call does not create the same objects again.
    c.ClearLabels();
    return true;
}

// Paints the graph from back to front, using the last layout. The pen is shared by the steps, each
// setting the style it needs.
void CGraphe::Draw(Graphics& g, CGrapheDocument& document, int index, int mode, bool imprimante) {
    m_mode = mode;
    m_imprimante = imprimante;
    CDataGraphe* graphe = document.GetGrapheAffiche(index);
    PenDesc pen;
    SetPenStyle(pen, 0, 1, RGB(0, 0, 0));
    DrawFond(g, pen);
    DrawTitreAxeX(g, m_titresAxes[kAxeX]);
    DrawTitreAxeY(g, m_titresAxes[kAxeY]);
    if (m_yyAffiche) DrawTitreAxeYY(g, m_titresAxes[kAxeYY]);
    if (m_titreAffiche) DrawTitre(g, m_titre);
    DrawCadre(g, pen);
    if (m_actif) DrawCadreActif(g, pen);
    if (m_axeZero) {
        MoveTo(kAxeY, m_min[kAxeX], 0.0);
        LineTo(g, pen, kAxeY, m_max[kAxeX], 0.0);
    }
    // Reset before the early return, so that HitTest finds no legend when there is no graph to
    // draw.
    m_nbLegendes = 0;
    if (!graphe) return;
    for (const auto& zone : graphe->m_zones) DrawZoneIndicateur(g, *zone);
    // Shortened together, so that captions that would read alike once cut keep what tells them apart.
    m_legendesCourtes.clear();
    if (m_legendesAffichees) {
        std::vector<std::string> noms;
        // The lists are taken in the order they are drawn below, so that a curve's number finds
        // its own caption.
        for (const auto* liste :
             {&graphe->m_courbes, &graphe->m_courbesTableur, &graphe->m_courbesCalculatrice})
            for (const auto& courbe : *liste)
                noms.push_back(courbe->GetLegende().GetNom());
        // Measured in the font DrawLegende writes with, not in the label font that served for the
        // margin.
        m_legendesCourtes = EcourteLegendes(g, noms, Font("Arial", 10), PlaceLegende());
    }
    // One numbering runs through the three lists, so the legend rows follow each other without a
    // gap.
    int numero = 0;
    for (const auto& courbe : graphe->m_courbes) DrawCourbe(g, pen, *courbe, ++numero);
    // Constructions cover the studies' curves and are covered by those of the spreadsheet and
    // calculator.
    DrawConstruction(g, pen, graphe->GetConstruction());
    for (const auto& courbe : graphe->m_courbesTableur) DrawCourbe(g, pen, *courbe, ++numero);
    for (const auto& courbe : graphe->m_courbesCalculatrice) DrawCourbe(g, pen, *courbe, ++numero);
}
