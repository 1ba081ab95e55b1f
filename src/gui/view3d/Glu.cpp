/*
 * Opens GLU at run time and fills one shared table of its functions, keeping table, library and
 * load result in function-local statics.
 */
#include "gui/view3d/Glu.h"

#include "core/platform/Message.h"
#include "core/platform/SharedLibrary.h"

#ifndef MOLVARIA_GLU_SONAME
#error "MOLVARIA_GLU_SONAME names the runtime file of GLU (set by the build)"
#endif

const GluFunctions* Glu() {
    static GluFunctions functions;
#define MOLVARIA_GLU_BIND(name) SharedLibrary::Bind(#name, functions.name),
    // The bindings refer to members of the table, so it is declared before the library.
    static SharedLibrary library(
        MOLVARIA_GLU_SONAME, "les sphères, cylindres et disques des vues en 3D ne peuvent pas être dessinés",
        {MOLVARIA_GLU_FUNCTIONS(MOLVARIA_GLU_BIND)});
#undef MOLVARIA_GLU_BIND
    // A failure is kept too: later calls get null without another attempt.
    static const bool loaded = [] {
        const bool ok = library.Load();
        // Once: the views ask at every drawing.
        if (!ok) ShowMessage(library.Error(), MessageKind::warning);
        return ok;
    }();
    return loaded ? &functions : nullptr;
}
