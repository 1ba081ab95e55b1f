// Creates a SQLite database from SQL text files, in the order given: molvaria_mkdb out.db a.sql b.sql ...
// The file is built beside its target and renamed at the end, so a failed build never leaves half a base.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s output.db input.sql...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::remove(tmp, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    int rc = 0;
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=OFF; BEGIN;", nullptr, nullptr, &err) != SQLITE_OK) rc = 1;
    for (int i = 2; i < argc && rc == 0; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            rc = 1;
            break;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        if (sqlite3_exec(db, ss.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], err ? err : "error");
            rc = 1;
        }
    }
    if (rc == 0 && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, &err) != SQLITE_OK) rc = 1;
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc == 0) std::filesystem::rename(tmp, out, ec);
    if (rc != 0 || ec) {
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    return 0;
}
