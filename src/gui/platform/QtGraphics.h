#pragma once

#include "core/platform/Graphics.h"

class QPainter;

// Graphics on a QPainter that the caller owns and keeps active while this object is used.
class QtGraphics : public Graphics {
public:
    explicit QtGraphics(QPainter& painter);
    ~QtGraphics() override;
    QtGraphics(const QtGraphics&) = delete;
    QtGraphics& operator=(const QtGraphics&) = delete;

    void DrawLine(const PenDesc& pen, PointF from, PointF to) override;
    void DrawLines(const PenDesc& pen, std::span<const PointF> points) override;
    void DrawRectangle(const PenDesc& pen, const RectF& rect) override;
    void FillRectangle(const BrushDesc& brush, const RectF& rect) override;
    void DrawEllipse(const PenDesc& pen, const RectF& rect) override;
    void FillEllipse(const BrushDesc& brush, const RectF& rect) override;
    void DrawPolygon(const PenDesc& pen, std::span<const PointF> points) override;
    void FillPolygon(const BrushDesc& brush, std::span<const PointF> points, FillMode mode) override;
    void DrawPath(const PenDesc& pen, const GraphicsPath& path) override;
    void FillPath(const BrushDesc& brush, const GraphicsPath& path) override;

    void DrawText(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                  PointF origin) override;
    void DrawTextInRect(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                        const RectF& rect, const TextFormat& format) override;
    SizeF MeasureText(const std::string& text, const FontDesc& font, double maxWidth) override;

    void SetClip(const RectF& rect) override;
    void SetClipPath(const GraphicsPath& path) override;
    void IntersectClip(const RectF& rect) override;
    void ResetClip() override;

    void Save() override;
    void Restore() override;

    void TranslateTransform(double dx, double dy) override;
    void ScaleTransform(double sx, double sy) override;
    void RotateTransform(double degreesClockwise) override;
    void ResetTransform() override;

    void SetSmoothing(bool on) override;

private:
    void drawHeads(const PenDesc& pen, std::span<const PointF> points);

    QPainter& m_painter;
    int m_saved = 0;
};
