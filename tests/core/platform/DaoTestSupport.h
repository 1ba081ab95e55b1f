#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

// A fresh folder removed with its content at the end of the test.
class DaoTempDir {
public:
    DaoTempDir() {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path = base / ("molvaria-db-" + std::to_string(rd()));
            if (std::filesystem::create_directory(m_path)) return;
        }
        throw std::runtime_error("no temporary folder");
    }
    ~DaoTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    DaoTempDir(const DaoTempDir&) = delete;
    DaoTempDir& operator=(const DaoTempDir&) = delete;

    std::filesystem::path Path(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Creates a database file from SQL text directly with SQLite: the layer under test never creates files.
inline void CreateDatabaseFile(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}
