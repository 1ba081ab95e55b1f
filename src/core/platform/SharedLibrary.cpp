#include "core/platform/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(std::string soname, std::string purpose, std::vector<Function> functions)
    : m_soname(std::move(soname)), m_purpose(std::move(purpose)), m_functions(std::move(functions)) {}

bool SharedLibrary::Load() {
    std::call_once(m_once, [this] { open(); });
    return m_loaded;
}

void SharedLibrary::open() {
    const std::string intro = "La bibliothèque « " + m_soname + " » ";
    const std::string outro = " : " + m_purpose + ".";
    // Local binding: its symbols stay out of the program's global scope, where they could capture calls
    // meant for another library of the process.
    void* handle = ::dlopen(m_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* detail = ::dlerror();
        m_error = intro + "est introuvable ou ne peut pas être chargée" + outro;
        if (detail) m_error += "\n(" + std::string(detail) + ")";
        return;
    }
    for (const Function& function : m_functions) {
        ::dlerror();
        void* address = ::dlsym(handle, function.name);
        if (!address) {
            // A half-filled table is never used: the library counts as missing.
            m_error = intro + "ne fournit pas la fonction « " + function.name + " »" + outro;
            return;
        }
        function.store(function.slot, address);
    }
    m_loaded = true;
}
