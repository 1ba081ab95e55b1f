#pragma once

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// A shared library opened the first time one of its functions is needed instead of at start-up: the
// program starts without mapping it and its dependencies, and works on without it until it is needed.
// The functions are resolved once into a table of typed pointers (declared with the library's own
// headers, so the compiler checks every call). The library is never closed: GObject types and the
// like cannot be unloaded.
class SharedLibrary {
public:
    // One function of the table: its exported name and the pointer to fill.
    struct Function {
        const char* name;
        void (*store)(void* slot, void* address);
        void* slot;
    };
    template <typename F> static Function Bind(const char* name, F*& slot) {
        return {name, &storeAs<F>, &slot};
    }

    // `soname` is the runtime name found when the program was built (as "libfoo.so.3"); `purpose` ends the
    // message of a failure, saying what cannot be done without it.
    SharedLibrary(std::string soname, std::string purpose, std::vector<Function> functions);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library and fills every pointer, once for all threads; false when the library or one of
    // its functions is missing, every later call then answering false at once.
    bool Load();
    // Why Load failed, in French, naming the library: empty while it has not failed.
    const std::string& Error() const { return m_error; }
    const std::string& SoName() const { return m_soname; }

private:
    template <typename F> static void storeAs(void* slot, void* address) {
        static_assert(sizeof(F*) == sizeof(void*));
        std::memcpy(slot, &address, sizeof address);
    }
    void open();

    std::string m_soname;
    std::string m_purpose;
    std::vector<Function> m_functions;
    std::once_flag m_once;
    bool m_loaded = false;
    std::string m_error;
};
