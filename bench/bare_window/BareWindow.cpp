// The reference of the start-up benchmark: a plain Qt widgets window with a menu, a toolbar and a status
// bar, which ends once it has painted.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

class BareWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (!m_painted) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        m_painted = true;
    }

private:
    bool m_painted = false;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
    window.addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("Nouveau"));
    window.setCentralWidget(new QLabel(QStringLiteral("Molvaria"), &window));
    window.statusBar()->showMessage(QStringLiteral("Prêt"));
    window.showMaximized();
    return application.exec();
}
