#pragma once

#include "core/platform/Profile.h"

#include <QSettings>

#include <memory>

// The application's settings under the organisation "Molvaria_V1.3.0"; a section is a QSettings group.
class QSettingsProfile : public Profile {
public:
    static constexpr const char* kOrganisation = "Molvaria_V1.3.0";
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

private:
    std::unique_ptr<QSettings> m_settings;
};
