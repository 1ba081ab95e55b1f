/*
 * Keeps one process-wide pointer to the current settings store, with a MemoryProfile built on
 * first need when the pointer is null. That in-memory store keeps integers as text in the same map
 * as strings, so a value written by one type of call can be read by the other.
 */
#include "core/platform/Profile.h"

#include <charconv>

namespace {
Profile*& installed() {
    static Profile* profile = nullptr;
    return profile;
}
} // namespace

Profile& GetProfile() {
    static MemoryProfile fallback;
    Profile* p = installed();
    return p ? *p : fallback;
}

void SetProfile(Profile* profile) {
    installed() = profile;
}

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const auto it = m_values.find(section + "/" + key);
    if (it == m_values.end()) return defaultValue;
    int value = defaultValue;
    const auto& s = it->second;
    // Text that does not start with a number, or one too large for int, gives the default.
    // Trailing characters are ignored: "12px" reads as 12.
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc()) return defaultValue;
    return value;
}

void MemoryProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    m_values[section + "/" + key] = std::to_string(value);
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    const auto it = m_values.find(section + "/" + key);
    return it == m_values.end() ? defaultValue : it->second;
}

void MemoryProfile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
    m_values[section + "/" + key] = value;
}
