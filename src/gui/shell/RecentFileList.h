#pragma once

#include <string>
#include <vector>

class Profile;

// The list of recently opened documents, most recent first, kept in the profile section
// "Recent File List" as "File1" to "File<n>".
class CRecentFileList {
public:
    static constexpr int kDefaultSize = 6;
    explicit CRecentFileList(int size = kDefaultSize);

    void ReadList(const Profile& profile);
    void WriteList(Profile& profile) const;

    // Puts the path first; an entry already in the list moves up, the oldest beyond the size drops out.
    void Add(const std::string& path);
    void Remove(std::size_t index);

    const std::vector<std::string>& Entries() const { return m_entries; }
    int GetSize() const { return m_size; }

private:
    int m_size;
    std::vector<std::string> m_entries;
};
