/*
 * Keeps a bounded list of distinct, non-empty paths, newest first, and moves it to and from
 * numbered profile keys. Each change stays in memory until WriteList is called.
 */
#include "gui/shell/RecentFileList.h"

#include "core/platform/Profile.h"

#include <algorithm>

namespace {
constexpr const char* kSection = "Recent File List";
std::string keyOf(int i) {
    return "File" + std::to_string(i + 1);
}
} // namespace

CRecentFileList::CRecentFileList(int size) : m_size(std::max(size, 1)) {}

void CRecentFileList::ReadList(const Profile& profile) {
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        // Blank or repeated keys are skipped, so later paths close the gap: with File2 blank,
        // File3 becomes the second entry.
        const std::string path = profile.GetString(kSection, keyOf(i), {});
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(path);
    }
}

void CRecentFileList::WriteList(Profile& profile) const {
    for (int i = 0; i < m_size; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Unused places are written as empty strings; otherwise a removed path would come back at
        // the next ReadList.
        profile.WriteString(kSection, keyOf(i), index < m_entries.size() ? m_entries[index] : std::string());
    }
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<std::size_t>(m_size))
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(std::size_t index) {
    if (index < m_entries.size()) m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}
