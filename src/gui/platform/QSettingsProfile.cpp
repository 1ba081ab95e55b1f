/*
 * Stores the program's settings through QSettings, with an optional stage in memory. While
 * m_retaining is set, write() puts values in m_retained, and value() looks there before the
 * settings, so readers see what was just written. The end of a RetainedWrites passes the changed
 * values on and empties the map.
 */
#include "gui/platform/QSettingsProfile.h"

namespace {
// Section "A" and key "B" give "A/B", which QSettings reads as key B in group A.
QString keyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}
} // namespace

QSettingsProfile::QSettingsProfile()
    : m_settings(std::make_unique<QSettings>(QString::fromLatin1(kOrganisation), QString::fromLatin1(kCle))) {}

QSettingsProfile::QSettingsProfile(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QVariant QSettingsProfile::value(const QString& key) const {
    if (const auto found = m_retained.find(key); found != m_retained.end()) return found->second;
    return m_settings->value(key);
}

void QSettingsProfile::write(const QString& key, const QVariant& value) {
    if (m_retaining)
        m_retained[key] = value;
    else
        m_settings->setValue(key, value);
}

// The default also replaces a stored value that does not convert to an int, not just a missing
// one.
int QSettingsProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    bool ok = false;
    const int value = this->value(keyOf(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void QSettingsProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    write(keyOf(section, key), value);
}

// Only a missing key gives the default; a stored empty string is returned as it is.
std::string QSettingsProfile::GetString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
    const QVariant value = this->value(keyOf(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QSettingsProfile::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    write(keyOf(section, key), QString::fromStdString(value));
}

void QSettingsProfile::Sync() {
    m_settings->sync();
}

void QSettingsProfile::WriteStringNow(const std::string& section, const std::string& key, const std::string& value) {
    const QString name = keyOf(section, key);
    // Without this, an older retained value would overwrite the new one when the RetainedWrites
    // ends.
    m_retained.erase(name);
    m_settings->setValue(name, QString::fromStdString(value));
    m_settings->sync();
}

QSettingsProfile::RetainedWrites::RetainedWrites(QSettingsProfile& profile) : m_profile(profile) {
    m_profile.m_retaining = true;
}

QSettingsProfile::RetainedWrites::~RetainedWrites() {
    m_profile.m_retaining = false;
    // Stored values come back as text: compared as text, 0 and "0" are the same value.
    for (const auto& [key, value] : m_profile.m_retained) {
        const QVariant stored = m_profile.m_settings->value(key);
        // The isValid test matters for empty text: a missing key also reads as "", yet must still
        // be written.
        if (!stored.isValid() || stored.toString() != value.toString()) m_profile.m_settings->setValue(key, value);
    }
    m_profile.m_retained.clear();
}
