#pragma once

#include <map>
#include <string>

// The application's persistent settings (the registry key "Molvaria_V1.3.0" of the original): the gui
// implements it with QSettings; tests and tools use MemoryProfile.
class Profile {
public:
    virtual ~Profile() = default;
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) const = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

// The application-wide profile; a MemoryProfile until one is installed. The caller keeps ownership.
Profile& GetProfile();
void SetProfile(Profile* profile);

class MemoryProfile : public Profile {
public:
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

private:
    std::map<std::string, std::string> m_values; // "section/key" -> text
};
