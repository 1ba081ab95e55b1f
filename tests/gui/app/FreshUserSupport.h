#pragma once

#include "gui/shell/MolvariaApp.h"

#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

// A user with an empty home folder and settings of his own, who starts the program from an empty folder: a
// temporary root holding "home" and "cwd", HOME and the XDG folders pointed there. The environment variables
// set through it come back as they were, and the root goes, when it goes.
class FreshUser {
public:
    FreshUser() = default;
    FreshUser(const FreshUser&) = delete;
    FreshUser& operator=(const FreshUser&) = delete;
    ~FreshUser() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        std::error_code ec;
        if (m_owned) std::filesystem::remove_all(m_root, ec);
    }

    // False when the temporary root cannot be made; its name starts with the prefix.
    bool Make(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return false;
        m_root = pattern;
        m_owned = true;
        std::filesystem::create_directories(m_root / "home");
        std::filesystem::create_directories(m_root / "cwd");
        SetVariable("HOME", (m_root / "home").string().c_str());
        SetVariable("XDG_DATA_HOME", nullptr);
        SetVariable("XDG_CONFIG_HOME", (m_root / "home/.config").string().c_str());
        return true;
    }

    const std::filesystem::path& Root() const { return m_root; }

    // For a test that a death test runs again from its start in a new process: the first run names its root in
    // the variable, and the new process works in that root in place of its own, which it leaves to the first.
    void ShareRootThrough(const char* variable) {
        const char* shared = std::getenv(variable);
        if (!shared) {
            SetVariable(variable, m_root.string().c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        m_root = shared;
        m_owned = false;
        SetVariable("HOME", (m_root / "home").string().c_str());
        SetVariable("XDG_CONFIG_HOME", (m_root / "home/.config").string().c_str());
    }

    // Sets the variable (removes it when null) until the user goes.
    void SetVariable(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

    // A start of the program: from "cwd" unless told otherwise, with the shipped data of the build and the
    // settings file of the root; the command line is "molvaria" alone unless given.
    CMolvariaApp::Environment Environment(const std::string& current = {}, QStringList arguments = {}) const {
        CMolvariaApp::Environment environment;
        environment.currentDirectory = current.empty() ? (m_root / "cwd").string() : current;
        environment.shippedDirectory = MOLVARIA_SHARE_DIR;
        environment.settingsFile = QString::fromStdString((m_root / "settings.ini").string());
        environment.arguments = arguments.isEmpty() ? QStringList{QStringLiteral("molvaria")} : arguments;
        return environment;
    }

private:
    std::filesystem::path m_root;
    bool m_owned = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
