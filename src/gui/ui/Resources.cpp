#include "gui/ui/Resources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>
#include <memory>

static void initMolvariaResources() {
    Q_INIT_RESOURCE(molvaria);
}

void EnsureResources() {
    static const bool done = (initMolvariaResources(), true);
    (void)done;
}

namespace {

// The cache holds each image as its pixels and a small header: reading it back is one copy, where a PNG
// must be inflated and unfiltered.
constexpr char kMagic[8] = {'M', 'V', 'I', 'M', 'G', '1', 0, 0};
struct EnTeteImage {
    char magic[8];
    qint32 width;
    qint32 height;
    qint32 format;
    qint32 bytesPerLine;
};

// A large picture is the file's own mapped pages, not a copy: fresh memory is what a start pays most for.
// The file stays open as long as the picture lives, so small icons, the many, are read into memory.
constexpr qint64 kTailleProjetee = 64 * 1024;

QImage lireImageCache(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return {};
    EnTeteImage head{};
    if (file->read(reinterpret_cast<char*>(&head), sizeof head) != sizeof head ||
        std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.width <= 0 || head.height <= 0 ||
        head.width > 4096 || head.height > 4096 || head.format <= QImage::Format_Invalid ||
        head.format >= QImage::NImageFormats)
        return {};
    const auto format = static_cast<QImage::Format>(head.format);
    // Rows as a QImage of that size and format lays them out (4-byte aligned), as they were written.
    const qsizetype bytesPerLine =
        (static_cast<qsizetype>(head.width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const qint64 pixels = static_cast<qint64>(bytesPerLine) * head.height;
    if (bytesPerLine <= 0 || head.bytesPerLine != bytesPerLine ||
        file->size() != static_cast<qint64>(sizeof head) + pixels)
        return {};
    if (pixels < kTailleProjetee) {
        QImage image(head.width, head.height, format);
        if (image.isNull() || file->read(reinterpret_cast<char*>(image.bits()), pixels) != pixels) return {};
        return image;
    }
    const uchar* bytes = file->map(sizeof head, pixels);
    if (!bytes) return {};
    // Read-only pixels: whoever would draw on the image gets its own copy.
    return QImage(bytes, head.width, head.height, bytesPerLine, format,
                  [](void* f) { delete static_cast<QFile*>(f); }, file.release());
}

void ecrireImageCache(const QString& path, const QImage& image) {
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).path())) return;
    EnTeteImage head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.width = image.width();
    head.height = image.height();
    head.format = image.format();
    head.bytesPerLine = static_cast<qint32>(image.bytesPerLine());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(reinterpret_cast<const char*>(&head), sizeof head);
    file.write(reinterpret_cast<const char*>(image.constBits()),
               static_cast<qint64>(image.bytesPerLine()) * image.height());
    file.commit();
}

// A name for an image of the program drawn at a size: it changes with the file's own bytes.
QString nomCache(const QString& path, const QString& contentKey, const QString& suffix) {
    const QString base = IconCacheDirectory();
    if (base.isEmpty() || contentKey.isEmpty()) return {};
    QString name = path;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
    return QStringLiteral("%1/%2-%3-%4.img").arg(base, name, contentKey, suffix);
}

QString cleContenu(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return QStringLiteral("%1-%2").arg(qHash(bytes, 0), 0, 16).arg(bytes.size());
}

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(QString path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Drawing a vector image costs far more than reading back a small bitmap: what was drawn once is kept
    // in the user's cache, under a name that changes with the image's own bytes.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (m_contentKey.isEmpty()) m_contentKey = cleContenu(m_path);
        const QString cached = nomCache(m_path, m_contentKey,
                                        QStringLiteral("%1x%2-%3%4")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(static_cast<int>(mode))
                                            .arg(static_cast<int>(state)));
        if (!cached.isEmpty()) {
            QImage image = lireImageCache(cached);
            if (!image.isNull()) return QPixmap::fromImage(std::move(image));
        }
        QPixmap pixmap = icon().pixmap(size, mode, state);
        if (!cached.isEmpty()) ecrireImageCache(cached, pixmap.toImage());
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyIconEngine(m_path); }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    bool isNull() override { return false; }

private:
    const QIcon& icon() {
        if (!m_icon) m_icon = std::make_unique<QIcon>(m_path);
        return *m_icon;
    }

    QString m_path;
    QString m_contentKey;
    std::unique_ptr<QIcon> m_icon;
};

} // namespace

QString IconCacheDirectory() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/icones");
}

QIcon LazyIcon(const QString& path) {
    EnsureResources();
    return QFile::exists(path) ? QIcon(new LazyIconEngine(path)) : QIcon();
}

QImage ImageALaTaille(const QString& path, const QSize& size) {
    EnsureResources();
    const QString cached =
        nomCache(path, cleContenu(path), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    if (!cached.isEmpty()) {
        QImage image = lireImageCache(cached);
        if (image.size() == size) return image;
    }
    // The reader's own scaling of a PNG is several times slower than decoding and scaling the
    // premultiplied picture.
    QImage image = QImageReader(path).read();
    if (image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!cached.isEmpty()) ecrireImageCache(cached, image);
    return image;
}
