#pragma once

#include "core/platform/Profile.h"

#include <QSettings>

#include <map>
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
    // Written to the file at once, past any RetainedWrites: a mark that must be there even if the run is killed.
    void WriteStringNow(const std::string& section, const std::string& key, const std::string& value);
    // While one lives, writes are kept in the profile (and read back from there); when it ends, only those that
    // change what the settings hold pass on, so that writes ending where they began leave the file alone.
    class RetainedWrites {
    public:
        explicit RetainedWrites(QSettingsProfile& profile);
        ~RetainedWrites();
        RetainedWrites(const RetainedWrites&) = delete;
        RetainedWrites& operator=(const RetainedWrites&) = delete;

    private:
        QSettingsProfile& m_profile;
    };
    QString FileName() const { return m_settings->fileName(); }
    QSettings& Settings() { return *m_settings; }

private:
    QVariant value(const QString& key) const;
    void write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
    bool m_retaining = false;
    std::map<QString, QVariant> m_retained;
};
