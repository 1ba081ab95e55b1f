#pragma once

#include "core/drawing/DrawObj.h"

// A text in an optional border: the labels typed with the text tool and those the graph page places. Its run-time
// class names CDrawObj as its base, so class tests for shapes do not count text boxes.
class CDrawText : public CDrawRect {
    DECLARE_SERIAL(CDrawText)
public:
    enum Border : int { borderRectangle = 0, borderRound = 1, borderEllipse = 2, borderNone = 3 };

    CDrawText();
    CDrawText(const CRect& position, int ownerGraphId);

    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    HandleCursor GetHandleCursor(int handle) const override;
    void Draw(Graphics& graphics) override;
    bool Intersects(const CRect& rect) const override;
    void MoveHandleTo(int handle, CPoint point, CDrawView* view) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    std::unique_ptr<CDrawObj> CloneTexte() const { return Clone(); }
    std::string GetFontFace() const override { return m_fontFace; }
    int GetFontSize() const override { return m_fontSize; }
    int GetFontStyle() const override { return m_fontStyle; }
    void SetTextColour(COLORREF colour, bool repaint) override;
    void SetCharFormat(const CCharFormat& format, CDrawView* view) override;
    void CopyAttributes(const CDrawObj& other) override;
    CCharFormat GetCharFormat() const override;
    COLORREF GetColour() const override;
    void Serialize(CArchive& ar) override;

    // The box takes the size of its text; without a view, the document's first graph page measures.
    void FitToTexte(CDrawView* view);
    // The box grows when its text needs more room; it never shrinks.
    virtual void GrowToTexte(CDrawView* view);

    // The text as the box shows it: its own, or what its document shows in its place (a graph's point label as
    // a student may read it). What the user reads of the box, in its dialogs and copies, is this text; a text
    // edited there is the box's own only when it differs from it.
    const std::string& GetTexteAffiche() const;

    // The font the text is drawn with, its size in page units.
    FontDesc GetFontDesc() const;
    // The text's size on the view's surface, truncated; an empty text is 1 high. 0 × 0 without a surface.
    int MeasureTexteWidth(CDrawView* view) const;
    int MeasureTexteHeight(CDrawView* view) const;

    std::string m_texte;
    int m_vAlign = 1;
    int m_borderKind = 0;
    ARGB m_textColour = 0xFF000000;
    std::string m_fontFace = "Arial";
    int m_fontSize = 12;
    int m_fontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strikeout
    int m_hAlign = 1;
    CLogFont m_logFont{0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
    int m_spareText = 0;
    int m_trimming = 0;
    int m_formatFlags = 1;

private:
    CDrawView* measuringView(CDrawView* view) const;
    SizeF measure(CDrawView* view) const;
    void copyTextFields(const CDrawText& other);
};
