#pragma once

#include <QApplication>

// Placeholder until the start-up sequence lands.
class CMolvariaApp : public QApplication {
    Q_OBJECT
public:
    CMolvariaApp(int& argc, char** argv);
    int Run();
};
