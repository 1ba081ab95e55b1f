#include "gui/ui/Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList CacheFiles() {
    return QDir(IconCacheDirectory()).entryList(QDir::Files);
}

// Tests running at the same time draw icons into the shared cache: one that counts its files has its own.
class OwnCache {
public:
    OwnCache() : m_home(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toLocal8Bit()); }
    ~OwnCache() { qputenv("HOME", m_home); }
    OwnCache(const OwnCache&) = delete;
    OwnCache& operator=(const OwnCache&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
};

// What is read back from the cache is what was drawn; a damaged cache file is drawn again and replaced.
TEST(Resources, CachedImagesAreTheImagesDrawn) {
    const OwnCache own;
    ASSERT_FALSE(IconCacheDirectory().isEmpty());
    ASSERT_TRUE(IconCacheDirectory().startsWith(QDir::homePath()));
    ASSERT_TRUE(CacheFiles().isEmpty());

    const QSize size(320, 200);
    const QImage drawn = ImageALaTaille(QStringLiteral(":/images/112.png"), size);
    ASSERT_EQ(drawn.size(), size);
    ASSERT_EQ(CacheFiles().size(), 1);
    const QImage cached = ImageALaTaille(QStringLiteral(":/images/112.png"), size);
    EXPECT_EQ(cached, drawn);
    // Another size is another entry.
    EXPECT_EQ(ImageALaTaille(QStringLiteral(":/images/112.png"), QSize(64, 40)).size(), QSize(64, 40));
    EXPECT_EQ(CacheFiles().size(), 2);

    const QIcon icon = LazyIcon(QStringLiteral(":/images/150.svg"));
    const QImage first = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first, disabled);
    EXPECT_EQ(CacheFiles().size(), 4);
    const QIcon again = LazyIcon(QStringLiteral(":/images/150.svg"));
    EXPECT_EQ(again.pixmap(QSize(32, 32)).toImage().convertToFormat(first.format()), first);
    EXPECT_EQ(again.pixmap(QSize(32, 32), QIcon::Disabled).toImage().convertToFormat(disabled.format()),
              disabled);

    // Truncated, emptied or foreign files are not trusted.
    const QByteArray foreign = QByteArray("MVIMG1\0\0", 8) + QByteArray(16, '\xff');
    for (const QByteArray& damage : {QByteArray(), QByteArray("PNG"), foreign}) {
        for (const QString& name : CacheFiles()) {
            QFile file(IconCacheDirectory() + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damage);
        }
        EXPECT_EQ(ImageALaTaille(QStringLiteral(":/images/112.png"), size), drawn);
        EXPECT_EQ(LazyIcon(QStringLiteral(":/images/150.svg")).pixmap(QSize(32, 32)).toImage().convertToFormat(
                      first.format()),
                  first);
    }
    // Both were written again.
    int rewritten = 0;
    for (const QString& name : CacheFiles())
        rewritten += QFileInfo(IconCacheDirectory() + QLatin1Char('/') + name).size() > 64;
    EXPECT_EQ(rewritten, 2);
}

} // namespace
