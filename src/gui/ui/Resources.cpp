#include "gui/ui/Resources.h"

#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>

#include <memory>

static void initMolvariaResources() {
    Q_INIT_RESOURCE(molvaria);
}

void EnsureResources() {
    static const bool done = (initMolvariaResources(), true);
    (void)done;
}

namespace {

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(QString path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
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
    std::unique_ptr<QIcon> m_icon;
};

} // namespace

QIcon LazyIcon(const QString& path) {
    EnsureResources();
    return QFile::exists(path) ? QIcon(new LazyIconEngine(path)) : QIcon();
}
