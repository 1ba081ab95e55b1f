/*
 * Two plain global pointers back these accessors; a setter only overwrites its pointer, so the
 * previous database is neither closed nor deleted.
 */
#include "core/app/Databases.h"

namespace {
CDaoDatabase* g_mainDatabase = nullptr;
CDaoDatabase* g_optionsDatabase = nullptr;
} // namespace

void SetMainDatabase(CDaoDatabase* database) {
    g_mainDatabase = database;
}

CDaoDatabase* GetMainDatabase() {
    return g_mainDatabase;
}

void SetOptionsDatabase(CDaoDatabase* database) {
    g_optionsDatabase = database;
}

CDaoDatabase* GetOptionsDatabase() {
    return g_optionsDatabase;
}
