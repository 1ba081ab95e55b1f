/*
 * Lets drawing tests compare what was asked for without rendering anything. An overridden drawing
 * method starts a Call with make(), copies in its arguments and hands it to add(), which stamps
 * the current mirror state on it and appends it to calls. The list is therefore in drawing order.
 * The transform, Save and Restore methods record nothing and change only the mirror state that
 * later calls carry.
 */
#pragma once

#include "core/platform/NullGraphics.h"

#include <string>
#include <vector>

// A drawing surface that notes what it is asked to draw, with fixed text metrics: each character is 0.5 em
// wide and a line 1.2 em high.
class RecordingGraphics : public NullGraphics {
public:
    // One struct serves for all kinds of call. The what member tells which kind it is, and members
    // that the kind does not use keep their defaults, so a test should look at what first.
    struct Call {
        std::string what;
        BrushDesc brush;
        PenDesc pen;
        std::vector<PointF> points;
        RectF rect;
        GraphicsPath path;
        std::string text;
        FontDesc font;
        TextFormat format;
        bool mirrored = false;
    };

    void DrawLine(const PenDesc& pen, PointF from, PointF to) override {
        Call c = make("line");
        c.pen = pen;
        c.points = {from, to};
        add(c);
    }
    void DrawLines(const PenDesc& pen, std::span<const PointF> points) override {
        Call c = make("lines");
        c.pen = pen;
        // The points are copied because a span only refers to the caller's array, which may be
        // gone when the test looks.
        c.points.assign(points.begin(), points.end());
        add(c);
    }
    // The fill mode is not kept, so a test cannot tell from the record which one was used.
    void FillPolygon(const BrushDesc& brush, std::span<const PointF> points, FillMode) override {
        Call c = make("fill polygon");
        c.brush = brush;
        c.points.assign(points.begin(), points.end());
        add(c);
    }
    void FillRectangle(const BrushDesc& brush, const RectF& rect) override {
        Call c = make("fill rectangle");
        c.brush = brush;
        c.rect = rect;
        add(c);
    }
    void DrawPath(const PenDesc& pen, const GraphicsPath& path) override {
        Call c = make("draw path");
        c.pen = pen;
        c.path = path;
        add(c);
    }
    void FillPath(const BrushDesc& brush, const GraphicsPath& path) override {
        Call c = make("fill path");
        c.brush = brush;
        c.path = path;
        add(c);
    }
    void DrawEllipse(const PenDesc& pen, const RectF& rect) override {
        Call c = make("draw ellipse");
        c.pen = pen;
        c.rect = rect;
        add(c);
    }
    void FillEllipse(const BrushDesc& brush, const RectF& rect) override {
        Call c = make("fill ellipse");
        c.brush = brush;
        c.rect = rect;
        add(c);
    }
    void DrawPolygon(const PenDesc& pen, std::span<const PointF> points) override {
        Call c = make("draw polygon");
        c.pen = pen;
        c.points.assign(points.begin(), points.end());
        add(c);
    }
    void DrawRectangle(const PenDesc& pen, const RectF& rect) override {
        Call c = make("draw rectangle");
        c.pen = pen;
        c.rect = rect;
        add(c);
    }
    // The path member holds the clip here and the text member the file name.
    void DrawImageClipped(const std::string& path, const RectF& dest, bool, const GraphicsPath& clip) override {
        Call c = make("image");
        c.path = clip;
        c.rect = dest;
        c.text = path;
        add(c);
    }
    bool GetImageInfo(const std::string&, ImageInfo& info) override {
        // The info is filled in even when the answer is false; a test sets image and hasImage
        // beforehand to play a readable picture.
        info = image;
        return hasImage;
    }
    void DrawTextInRect(const std::string& text, const FontDesc& font, const BrushDesc& brush, const RectF& rect,
                        const TextFormat& format) override {
        Call c = make("text");
        c.brush = brush;
        c.rect = rect;
        c.text = text;
        c.font = font;
        c.format = format;
        add(c);
    }
    SizeF MeasureText(const std::string& text, const FontDesc& font, double) override {
        // The size counts bytes: five plain letters at size 10 measure 25 by 12, and a UTF-8
        // accented letter counts twice.
        return {0.5 * font.size * static_cast<double>(text.size()), text.empty() ? 0 : 1.2 * font.size};
    }
    void SetMirrorTransform() override { m_mirrored = true; }
    void ResetTransform() override { m_mirrored = false; }
    void ScaleTransform(double sx, double sy) override {
        // Only the exact flip (1, −1) is followed, and a second one cancels the first. Other
        // scales leave no trace in the record.
        if (sx == 1 && sy == -1) m_mirrored = !m_mirrored;
    }
    void Save() override { m_saved.push_back(m_mirrored); }
    void Restore() override {
        // A Restore without a Save is ignored, since back() on an empty vector is undefined.
        if (m_saved.empty()) return;
        m_mirrored = m_saved.back();
        m_saved.pop_back();
    }

    std::vector<Call> calls;
    ImageInfo image;
    bool hasImage = false;

    // The pointers lead into calls, so they hold only until the next drawing call, which may move
    // the vector's elements.
    std::vector<const Call*> Of(const std::string& what) const {
        std::vector<const Call*> found;
        for (const Call& c : calls)
            if (c.what == what) found.push_back(&c);
        return found;
    }

private:
    static Call make(const char* what) {
        Call c;
        c.what = what;
        return c;
    }
    void add(Call c) {
        // Stamped here, in one place, so that no drawing method can forget it.
        c.mirrored = m_mirrored;
        calls.push_back(std::move(c));
    }
    bool m_mirrored = false;
    std::vector<bool> m_saved;
};
