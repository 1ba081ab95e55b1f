/*
 * Lets a long command keep the interface alive. The constructor registers Poll as the command's
 * callback; a poll runs the event loop briefly under an input filter, and the filter reports Esc
 * back through m_stop.
 */
#include "gui/app/CommandInterrupt.h"

#include "core/calculator/CommandBudget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

CCommandInterrupt::CCommandInterrupt(std::function<void(const QString&)> status, QObject* parent)
    : QObject(parent), m_status(std::move(status)) {
    SetCommandInterruptPoll([this] { return Poll(); });
}

CCommandInterrupt::~CCommandInterrupt() {
    // The registered lambda holds this object's address, so it must go before the object does.
    SetCommandInterruptPoll(nullptr);
}

bool CCommandInterrupt::Poll() {
    // A repaint that reached the core again must not poll inside the poll.
    if (m_polling) return false;
    m_polling = true;
    if (m_status) m_status(kTexteEnCours);
    // On the application object the filter sees events before their receivers do. It is removed
    // right after, so input works normally between polls.
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::instance()->removeEventFilter(this);
    m_polling = false;
    // Reading the flag clears it, so one press stops one command.
    return std::exchange(m_stop, false);
}

bool CCommandInterrupt::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) m_stop = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
