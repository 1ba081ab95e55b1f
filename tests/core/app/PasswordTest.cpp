#include "core/app/Password.h"

#include "core/app/LogFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The application's log in a file of its own while it lives.
class TempLog {
public:
    TempLog()
        : m_path(std::filesystem::temp_directory_path() / ("molvaria-log-" + std::to_string(::getpid()))) {
        m_log = std::make_unique<CLogFile>(m_path.string());
        SetAppLog(m_log.get());
    }
    ~TempLog() {
        SetAppLog(nullptr);
        m_log.reset();
        std::filesystem::remove(m_path);
    }
    std::string Text() const {
        std::ifstream in(m_path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_path;
    std::unique_ptr<CLogFile> m_log;
};

TEST(Password, LowerCaseFoldsAsciiAndWindows1252Capitals) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Chimie 2024", "chimie 2024"},
        {"ÀÂÇÉÈÊËÎÏÔÖÙÛÜ", "àâçéèêëîïôöùûü"},
        {"ŒŠŽŸ", "œšžÿ"},
        {"× ß € ÿ", "× ß € ÿ"}, // no capital form to fold
        {"A\xff"
         "B",
         "a\xff"
         "b"}, // a byte that is no UTF-8 stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MotPasseMinuscules(c.in), c.out);
    }
}

TEST(Password, DigestAcceptsTheEntryWhateverItsCase) {
    const std::string digest = HashMotPasse("Éprouvette");
    ASSERT_TRUE(EstDigestMotPasse(digest)) << digest;
    EXPECT_EQ(digest.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(digest.find("prouvette"), std::string::npos);
    struct Case {
        const char* entry;
        bool accepted;
    };
    const Case cases[] = {
        {"Éprouvette", true},  {"éPROUVETTE", true}, {"ÉPROUVETTE", true},
        {"Eprouvette", false}, {"éprouvett", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        bool aMigrer = true;
        EXPECT_EQ(VerifieMotPasse(digest, c.entry, aMigrer), c.accepted);
        EXPECT_FALSE(aMigrer);
    }
    const std::string again = HashMotPasse("Éprouvette");
    EXPECT_NE(again, digest) << "each digest has its own salt";
    bool aMigrer = false;
    EXPECT_TRUE(VerifieMotPasse(again, "éprouvette", aMigrer));
}

TEST(Password, PlainOldValueMatchesWithoutCaseAndAsksForMigration) {
    struct Case {
        const char* stored;
        const char* entry;
        bool accepted;
    };
    const Case cases[] = {
        {"Secret", "sECRET", true},
        {"Œuvre", "œUVRE", true},
        {"Secret", "Secrets", false},
        {"Secret", "", false},
        {"$argon2id$abimé", "$argon2id$abimé", false}, // a damaged digest is no plain password
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        bool aMigrer = !c.accepted;
        EXPECT_EQ(VerifieMotPasse(c.stored, c.entry, aMigrer), c.accepted);
        EXPECT_EQ(aMigrer, c.accepted);
    }
}

TEST(Password, EmptyStoredValueMeansNoPasswordConfigured) {
    for (const char* entry : {"", "nimporte", "PROF"}) {
        SCOPED_TRACE(entry);
        bool aMigrer = true;
        EXPECT_TRUE(VerifieMotPasse("", entry, aMigrer));
        EXPECT_FALSE(aMigrer);
    }
}

// A digest written elsewhere with settings beyond the interactive ones (what HashMotPasse writes) is damaged:
// it is refused before libsodium runs, so a hostile digest cannot keep the check busy or take gigabytes.
TEST(Password, DigestBeyondTheProgramsOwnSettingsIsRefusedBeforeAnyCheck) {
    const std::string ours = HashMotPasse("labo");
    ASSERT_TRUE(DigestDansLesLimites(ours)) << ours;
    // The same salt and hash with other settings: only the settings field changes.
    const std::size_t debut = ours.find("$m=") + 1;
    const std::size_t fin = ours.find('$', debut);
    const auto avec = [&](const std::string& reglages) {
        return ours.substr(0, debut) + reglages + ours.substr(fin);
    };
    struct Case {
        const char* reglages;
        bool dansLesLimites;
    };
    const Case cases[] = {
        {"m=65536,t=2,p=1", true}, // crypto_pwhash_*_INTERACTIVE of libsodium: 64 MiB, 2 passes
        {"m=8,t=1,p=1", true},     // weaker: verified, then migrated
        {"m=8,t=4000000000,p=1", false},
        {"m=4194304,t=2,p=1", false}, // 4 GiB
        {"m=65536,t=2,p=4", false},
        {"m=65536,t=0,p=1", false},
        {"m=65536,p=1", false},
        {"m=-1,t=2,p=1", false},
        {"m=99999999999999999999,t=2,p=1", false},
        {"t=2,m=65536,p=1", true}, // order does not matter to the check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reglages);
        EXPECT_EQ(DigestDansLesLimites(avec(c.reglages)), c.dansLesLimites);
    }
    for (const char* damaged : {"$argon2id$", "$argon2id$v=19$m=8,t=1,p=1", "$argon2id$$$$$"})
        EXPECT_FALSE(DigestDansLesLimites(damaged)) << damaged;

    TempLog log;
    bool aMigrer = true;
    EXPECT_FALSE(VerifieMotPasse(avec("m=8,t=4000000000,p=1"), "labo", aMigrer));
    EXPECT_FALSE(aMigrer);
    EXPECT_NE(log.Text().find(kLogDigestEndommage), std::string::npos) << log.Text();
}

TEST(Password, EmptyPasswordHasNoDigest) {
    EXPECT_EQ(HashMotPasse(""), "");
    EXPECT_FALSE(EstDigestMotPasse(""));
    EXPECT_FALSE(EstDigestMotPasse("motdepasse"));
}

} // namespace
