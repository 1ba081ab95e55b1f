#include "gui/ui/Resources.h"

#include <QtGlobal>

static void initMolvariaResources() {
    Q_INIT_RESOURCE(molvaria);
}

void EnsureResources() {
    static const bool done = (initMolvariaResources(), true);
    (void)done;
}
