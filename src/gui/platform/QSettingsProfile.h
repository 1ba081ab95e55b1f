#pragma once

#include "core/platform/Profile.h"

#include <QSettings>

#include <memory>

// The application's settings, kept under the versioned key "Molvaria_V1.3.0" as both organisation and
// application, so that each version has its own file (~/.config/Molvaria_V1.3.0/Molvaria_V1.3.0.conf);
// a section is a QSettings group.
class QSettingsProfile : public Profile {
public:
    static constexpr const char* kOrganisation = "Molvaria_V1.3.0";
    static constexpr const char* kCle = "Molvaria_V1.3.0";
    // The program's name, as windows and the system know it.
    static constexpr const char* kApplication = "Molvaria";

    // The user's settings of the application.
    QSettingsProfile();
    // An INI file of its own (tests, portable set-ups).
    explicit QSettingsProfile(const QString& iniFile);

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

    // Writes pending changes to storage.
    void Sync();
    QString FileName() const { return m_settings->fileName(); }
    QSettings& Settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};
