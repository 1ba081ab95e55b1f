#pragma once

#include "core/platform/Graphics.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <memory>

// Graphics on a QPainter that the caller owns and keeps active while this object is used. The painter's
// transform when this object is made is the device mapping: ResetTransform and the mirror come back to it.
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
    void SetMirrorTransform() override;

    void DrawImage(const std::string& path, const RectF& dest, bool flipY) override;
    void DrawImageClipped(const std::string& path, const RectF& dest, bool flipY,
                          const GraphicsPath& clip) override;
    bool GetImageInfo(const std::string& path, ImageInfo& info) override;

    bool IsPrinter() const override { return m_printer; }
    // For pictures that do not come from files (embedded items).
    QPainter& GetPainter() { return m_painter; }
    void SetPrinter(bool printer) { m_printer = printer; }

    // The picture a document names, or a null image: only regular files under 32 MB are read, never a URL
    // nor a Windows-style path; each file is decoded once while it stays unchanged.
    static QImage LoadPicture(const std::string& path);

private:
    void drawHeads(const PenDesc& pen, std::span<const PointF> points);
    void fillShape(const BrushDesc& brush, const QPainterPath& shape);
    void fillPathGradient(const BrushDesc& brush, const QPainterPath& shape);
    void fillClampedTexture(const BrushDesc& brush, const QPainterPath& shape);
    QBrush toQBrush(const BrushDesc& desc) const;
    QPen toQPen(const PenDesc& desc) const;

    QPainter& m_painter;
    QTransform m_base;
    int m_saved = 0;
    bool m_printer = false;
};

// The wrapped text as the box shows it, one line per visual line: when the text needs more lines than the
// box's height holds, the last line that shows ends with an ellipsis (elided in the middle for
// Qt::ElideMiddle); a text that fits comes back unchanged. At least one line is kept.
QString ElideWrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width,
                         double height, Qt::TextElideMode mode);

// A picture of a page of 1/100 inch, y axis up and origin at its centre (spanning x from −W/2 to W − W/2 and
// y from −H/2 to H − H/2), drawn at scale pixels per page unit on a white image.
class PageImage {
public:
    PageImage(int pageWidth, int pageHeight, double scale);
    ~PageImage();
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;

    Graphics& GetGraphics() { return *m_graphics; }
    QtGraphics& GetQtGraphics() { return *m_graphics; }
    // Ends the drawing and gives the picture.
    QImage Finish();
    // The pixel under a page point.
    QPointF ToPixel(double x, double y) const { return m_transform.map(QPointF(x, y)); }
    static QTransform PageTransform(int pageWidth, int pageHeight, double scale);

private:
    QImage m_image;
    QTransform m_transform;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QtGraphics> m_graphics;
};
