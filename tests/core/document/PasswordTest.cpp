/*
 * Pins down how passwords are folded to lower case, hashed and checked. HashMotPasse turns a
 * password into a digest, and VerifieMotPasse compares a stored value with an entry. It returns
 * whether the entry is accepted and reports through its last argument whether the stored value is
 * still plain text to migrate. The stored value selects the path: a digest, an old plain password,
 * or empty for no password at all.
 */
#include "core/document/Password.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Password, LowerCaseFoldsAsciiAndWindows1252Capitals) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The \xff literals are split because a hex escape swallows every hex digit that follows, and
    // B and b are hex digits.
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
    // The search leaves out the accented initial, so it would find the password in clear in both
    // its typed and its folded form.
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
        // Starts at the opposite of the expected value, so the check shows that the call writes
        // the flag even when it refuses the entry.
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
        // Again the opposite of the expected result: "sECRET" must turn false into true, "Secrets"
        // must turn true into false.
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

TEST(Password, EmptyPasswordHasNoDigest) {
    EXPECT_EQ(HashMotPasse(""), "");
    EXPECT_FALSE(EstDigestMotPasse(""));
    EXPECT_FALSE(EstDigestMotPasse("motdepasse"));
}

} // namespace
