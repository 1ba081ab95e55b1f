#pragma once

#include "core/drawing/DrawObj.h"

#include <string>

// Laboratory glassware drawn to fit its rectangle: beaker, burette, salt bridge, measuring apparatus,
// electrode, glass and cell. They are rectangles (eight handles, rectangle hit test, plain move) whose
// drawing uses their own colours (colour references) and glass width only, so the format commands, which
// change the common attributes, leave their look alone. A copy made by Clone is a plain rectangle.
class CDrawEquipement : public CDrawRect {
public:
    COLORREF m_glassColour = 0;
    int m_glassWidth = 1;

protected:
    CDrawEquipement() = default;
    CDrawEquipement(const CRect& position, int ownerGraphId, int glassWidth);

    // The rectangle ordered by value: L < R, B < T (T the top on the y-up page).
    struct Cadre {
        int L, R, B, T, W, H, cx;
    };
    Cadre GetCadre() const;
    PenDesc GlassPen(double widthFactor = 1) const;
    void DrawLine(Graphics& graphics, const PenDesc& pen, int x1, int y1, int x2, int y2) const;
    // A black label under the mirror transform, so that it stands upright on the page: vertically centred on
    // y, and centred on x, ending at x (farSide) or starting at x (nearSide).
    void DrawLabel(Graphics& graphics, const std::string& label, const FontDesc& font, int x, int y,
                   TextAlign halign) const;
};

// Beaker, burette and salt bridge share their fields and record.
class CDrawContenant : public CDrawEquipement {
public:
    COLORREF m_liquidColour = RGB(240, 255, 255);
    int m_empty = 0; // 0 with liquid; the dialogs store 0 or 1

    void Serialize(CArchive& ar) override;

protected:
    CDrawContenant() = default;
    CDrawContenant(const CRect& position, int ownerGraphId) : CDrawEquipement(position, ownerGraphId, 1) {}
};

class CDrawBecher : public CDrawContenant {
    DECLARE_SERIAL(CDrawBecher)
public:
    CDrawBecher() = default;
    CDrawBecher(const CRect& position, int ownerGraphId) : CDrawContenant(position, ownerGraphId) {}
    void Draw(Graphics& graphics) override;
};

// Always drawn with its liquid.
class CDrawBurette : public CDrawContenant {
    DECLARE_SERIAL(CDrawBurette)
public:
    CDrawBurette() = default;
    CDrawBurette(const CRect& position, int ownerGraphId) : CDrawContenant(position, ownerGraphId) {}
    void Draw(Graphics& graphics) override;
};

// An inverted U tube with walls 10 × the glass width thick.
class CDrawPont : public CDrawContenant {
    DECLARE_SERIAL(CDrawPont)
public:
    CDrawPont() = default;
    CDrawPont(const CRect& position, int ownerGraphId) : CDrawContenant(position, ownerGraphId) {}
    void Draw(Graphics& graphics) override;
};

// A dial with its label ("pH" at first) in 14-point Times.
class CDrawAppareil : public CDrawEquipement {
    DECLARE_SERIAL(CDrawAppareil)
public:
    CDrawAppareil() = default;
    CDrawAppareil(const CRect& position, int ownerGraphId) : CDrawEquipement(position, ownerGraphId, 1) {}
    void Draw(Graphics& graphics) override;
    void Serialize(CArchive& ar) override;

    COLORREF m_faceColour = RGB(240, 255, 255);
    int m_noFace = 0;
    std::string m_label = "pH";
};

// A rod with its material ("Pt" at first) in 12-point Arial: labelSide 0 left of the rod, 1 right of it,
// any other value no label.
class CDrawElectrode : public CDrawEquipement {
    DECLARE_SERIAL(CDrawElectrode)
public:
    CDrawElectrode() { m_glassWidth = 5; }
    CDrawElectrode(const CRect& position, int ownerGraphId) : CDrawEquipement(position, ownerGraphId, 5) {}
    void Draw(Graphics& graphics) override;
    void Serialize(CArchive& ar) override;

    std::string m_label = "Pt";
    int m_labelSide = 1;
};

// The glass and the cell: one straight line across the rectangle; the liquid colour is kept, not drawn.
class CDrawTrait : public CDrawEquipement {
public:
    void Draw(Graphics& graphics) override;
    void Serialize(CArchive& ar) override;

    COLORREF m_liquidColour = RGB(240, 255, 255);

protected:
    CDrawTrait() = default;
    CDrawTrait(const CRect& position, int ownerGraphId) : CDrawEquipement(position, ownerGraphId, 1) {}
};

class CDrawVerre : public CDrawTrait {
    DECLARE_SERIAL(CDrawVerre)
public:
    CDrawVerre() = default;
    CDrawVerre(const CRect& position, int ownerGraphId) : CDrawTrait(position, ownerGraphId) {}
};

class CDrawCellule : public CDrawTrait {
    DECLARE_SERIAL(CDrawCellule)
public:
    CDrawCellule() = default;
    CDrawCellule(const CRect& position, int ownerGraphId) : CDrawTrait(position, ownerGraphId) {}
};
