#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

// While alive, every Qt message saying that a paint was entered from inside another (a synchronous repaint
// during a paint, a painter left active on the window's backing store) fails the running test. Other messages
// go on to the handler installed before.
class PaintWarningGuard {
public:
    PaintWarningGuard() : m_previous(qInstallMessageHandler(&PaintWarningGuard::handler)) { instance() = this; }
    ~PaintWarningGuard() {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    PaintWarningGuard(const PaintWarningGuard&) = delete;
    PaintWarningGuard& operator=(const PaintWarningGuard&) = delete;

    // The painting warnings seen so far.
    const QStringList& Warnings() const { return m_warnings; }

    static bool IsPaintWarning(const QString& message) {
        for (const char* mark : {"endPaint", "active painter", "ecursive repaint", "Recursive repaint"})
            if (message.contains(QLatin1String(mark))) return true;
        return false;
    }

private:
    static PaintWarningGuard*& instance() {
        static PaintWarningGuard* current = nullptr;
        return current;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        PaintWarningGuard* guard = instance();
        if (guard && IsPaintWarning(message)) {
            // Dozens follow the first one: one failure says it.
            if (guard->m_warnings.isEmpty()) ADD_FAILURE() << "Qt painting warning: " << message.toStdString();
            guard->m_warnings << message;
            return;
        }
        if (guard && guard->m_previous) guard->m_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    QStringList m_warnings;
};
