/*
 * Implements the Graphics interface with empty bodies, so that painting code can run in a test
 * without a real drawing target. It keeps no state: clips, transforms and saved settings are
 * dropped, and calls may come in any order.
 */
#pragma once

#include "core/platform/Graphics.h"

#include <span>
#include <string>

// A drawing surface that draws nothing.
class NullGraphics : public Graphics {
public:
    void DrawLine(const PenDesc&, PointF, PointF) override {}
    void DrawLines(const PenDesc&, std::span<const PointF>) override {}
    void DrawRectangle(const PenDesc&, const RectF&) override {}
    void FillRectangle(const BrushDesc&, const RectF&) override {}
    void DrawEllipse(const PenDesc&, const RectF&) override {}
    void FillEllipse(const BrushDesc&, const RectF&) override {}
    void DrawPolygon(const PenDesc&, std::span<const PointF>) override {}
    void FillPolygon(const BrushDesc&, std::span<const PointF>, FillMode) override {}
    void DrawPath(const PenDesc&, const GraphicsPath&) override {}
    void FillPath(const BrushDesc&, const GraphicsPath&) override {}
    void DrawText(const std::string&, const FontDesc&, const BrushDesc&, PointF) override {}
    void DrawTextInRect(const std::string&, const FontDesc&, const BrushDesc&, const RectF&,
                        const TextFormat&) override {}
    // The same value-initialised size comes back for each text and font, so a layout computed on
    // this surface says nothing about real text widths or line heights.
    SizeF MeasureText(const std::string&, const FontDesc&, double) override { return {}; }
    void SetClip(const RectF&) override {}
    void SetClipPath(const GraphicsPath&) override {}
    void IntersectClip(const RectF&) override {}
    void ResetClip() override {}
    // No stack is kept, so an unbalanced Save or Restore goes unnoticed here.
    void Save() override {}
    void Restore() override {}
    void TranslateTransform(double, double) override {}
    void ScaleTransform(double, double) override {}
    void RotateTransform(double) override {}
    void ResetTransform() override {}
    void SetSmoothing(bool) override {}
};
