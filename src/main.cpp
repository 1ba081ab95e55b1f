#include "gui/app/MolvariaApp.h"

int main(int argc, char** argv) {
    CMolvariaApp app(argc, argv);
    return app.Run();
}
