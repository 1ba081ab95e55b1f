#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <string>

class Graphics;
#include <utility>

// The drawing style of one curve.
class CLegende : public CObject {
    DECLARE_SERIAL(CLegende)
public:
    CLegende() = default;
    CLegende(int natureTrait, COLORREF couleurTrait, int epaisseurTrait, int naturePoint,
             COLORREF couleurPoint, std::string nom, int dernier)
        : m_naturePoint(naturePoint), m_couleurPoint(couleurPoint), m_natureTrait(natureTrait),
          m_couleurTrait(couleurTrait), m_epaisseurTrait(epaisseurTrait), m_nom(std::move(nom)),
          m_dernier(dernier) {}
    CLegende(const CLegende&) = default;
    CLegende& operator=(const CLegende&) = default;

    void SetNom(const std::string& nom) { m_nom = nom; }
    const std::string& GetNom() const { return m_nom; }
    void Serialize(CArchive& ar) override;
    // The style's sample (line and four symbols) on a white rectangle, as the legend dialogs show it.
    void DrawExemple(Graphics& g, const CRect& rect) const;

    int m_naturePoint = 1; // 0 none, 1 "+", 2 "x", 3 "*", 4 "o", 5 triangle ... 11 filled square
    COLORREF m_couleurPoint = RGB(0, 0, 0);
    int m_natureTrait = 0; // 0 continuous ... 5 no line
    COLORREF m_couleurTrait = RGB(255, 0, 0);
    int m_epaisseurTrait = 1;
    std::string m_nom; // caption
    int m_dernier = 0; // kept, copied and archived; nothing reads it
};

// The text form: line colour, line style, line width, point colour, point kind, caption, last int, joined
// by the separator; with a separator holding "#", a "#" of the caption is written as the look-alike "＃".
// Reading gives 0 or an empty caption for missing fields and keeps a caption that holds the separator
// whole; it always succeeds.
std::string FormatLegende(const CLegende& legende, const std::string& separateur);
bool ParseLegende(CLegende& legende, const std::string& texte, const std::string& separateur);
// A legend the user edited as it was shown (lue, a student's copy of the stored one): the stored legend takes
// the edited style, and the edited caption only when the user changed it.
void ReporteLegende(CLegende& stockee, const CLegende& lue, const CLegende& editee);

// Number of curve styles of [InfoLegende] of the options database; 0 when the table cannot be read.
int CountInfoLegende();
// Gives the n-th curve of a graph (n >= 0) the style numbered (n + 1) modulo the number of styles: point
// kind and colour, line style, colour and width; the caption is left alone. False when no style was read.
bool GetInfoLegende(int n, CLegende& legende);
