#pragma once

#include <QObject>
#include <QString>

#include <functional>

// While a long command runs in the core (Plot, Solve, curve formulas), the interface is repainted now and
// then and Esc stops the command. Meanwhile every other key, click and close request is held back, so that
// nothing starts a second command inside the first. Installed as the core's poll while it lives.
class CCommandInterrupt : public QObject {
public:
    // status: shows a text in the status bar for a moment; each poll shows it again.
    explicit CCommandInterrupt(std::function<void(const QString&)> status = {}, QObject* parent = nullptr);
    ~CCommandInterrupt() override;

    // Lets pending events through; true when Esc was pressed since the last poll.
    bool Poll();

    static inline const QString kTexteEnCours = QStringLiteral("Calcul en cours… Échap pour l'interrompre");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_status;
    bool m_stop = false;
    bool m_polling = false;
};
