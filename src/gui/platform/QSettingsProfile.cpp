#include "gui/platform/QSettingsProfile.h"

namespace {
QString keyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}
} // namespace

QSettingsProfile::QSettingsProfile()
    : m_settings(std::make_unique<QSettings>(QString::fromLatin1(kOrganisation), QString::fromLatin1(kCle))) {}

QSettingsProfile::QSettingsProfile(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

int QSettingsProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    bool ok = false;
    const int value = m_settings->value(keyOf(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void QSettingsProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    m_settings->setValue(keyOf(section, key), value);
}

std::string QSettingsProfile::GetString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const {
    const QVariant value = m_settings->value(keyOf(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QSettingsProfile::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    m_settings->setValue(keyOf(section, key), QString::fromStdString(value));
}

void QSettingsProfile::Sync() {
    m_settings->sync();
}
