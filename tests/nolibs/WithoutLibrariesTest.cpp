// This program runs with LD_LIBRARY_PATH on a folder where the libraries opened when first needed are
// empty files (tests/CMakeLists.txt), as on a machine where they are missing or broken.

#include "core/app/Password.h"
#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace doctest;

namespace {

// A compound file (with a dangling item, which does not matter: nothing of it can be read).
const std::string kCompound =
    std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/document/embedded-item-dangling.mvr";
const std::string kCompoundMissing =
    "La bibliothèque « " MOLVARIA_GSF_SONAME " » est introuvable ou ne peut pas être chargée : les documents "
    "ne peuvent être ni ouverts ni enregistrés.";

const std::string kPasswordMissing =
    "La bibliothèque « " MOLVARIA_SODIUM_SONAME " » est introuvable ou ne peut pas être chargée : le mot de "
    "passe du professeur ne peut être ni vérifié ni enregistré.";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One message, giving the reason (then the system's own detail on its next line).
::testing::AssertionResult OneMessageSaying(const MessageRecorder& messages, const std::string& reason) {
    const auto texts = messages.Texts();
    if (texts.size() == 1 && texts[0].rfind(reason, 0) == 0) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << texts.size() << " messages";
    for (const auto& text : texts)
        failure << "\n" << text;
    return failure;
}

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(WithoutCompoundFileLibrary, CompoundFilesFailWithTheReasonWhilePlainArchivesRead) {
    TempFolder folder;
    const std::string path = folder.Path("doc.mvr");
    const Bytes before = {1, 2, 3};
    WriteBytes(path, before);
    try {
        WriteCompoundFile(path, Bytes{4, 5}, {{"Objet 1", {6}}});
        ADD_FAILURE() << "written without the library";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_fileName, path);
        EXPECT_TRUE(Contains(e.Message(), kCompoundMissing)) << e.Message();
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(folder.Root()), 1u) << "no temporary file left behind";

    try {
        ParseDocumentFile(ReadFileBytes(kCompound), "compose.mvr");
        ADD_FAILURE() << "read without the library";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_fileName, "compose.mvr");
        EXPECT_TRUE(Contains(e.Message(), kCompoundMissing)) << e.Message();
    }

    const DocumentFileContents plain = ParseDocumentFile(before, "Temp.mvr");
    EXPECT_FALSE(plain.compound);
    EXPECT_EQ(plain.archive, before);
}

TEST(WithoutCompoundFileLibrary, TheDocumentStaysAsItWasAndTheRecoveryCopyStillWorks) {
    ProfileScope profile;
    profile.Get().WriteInt("util", "ininit", 0);
    MessageRecorder messages;
    RecordingFrame frame;
    TempFolder folder;
    CMolvariaDoc doc;
    doc.SetFrame(&frame);
    doc.SetRecoveryPath(folder.Path("Temp.mvr"));
    doc.SetTexte("travail en cours");
    doc.GetListeTextes1() = {"a", "b"};
    ASSERT_TRUE(doc.AddEmbeddedItem({"Objet 1", {9, 8, 7}}));
    doc.SetModifiedFlag(true);
    const Bytes work = ArchiveBytes(doc);

    EXPECT_FALSE(doc.OnOpenDocument(kCompound));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(CMolvariaDoc::MessageLecture(kCompound) + "\n", 0), 0u)
        << messages.Texts()[0];
    EXPECT_TRUE(Contains(messages.Texts()[0], kCompoundMissing)) << messages.Texts()[0];
    EXPECT_EQ(ArchiveBytes(doc), work);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");

    const std::string path = folder.Path("doc.mvr");
    const Bytes before = {1, 2, 3};
    WriteBytes(path, before);
    messages.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(CMolvariaDoc::kMessageEcriture, 0), 0u) << messages.Texts()[0];
    EXPECT_TRUE(Contains(messages.Texts()[0], kCompoundMissing)) << messages.Texts()[0];
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");

    // The recovery copy is a plain archive: it needs no library, and keeps the work.
    messages.Clear();
    ASSERT_TRUE(doc.SaveRecoveryFile());
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OpenRecoveryFile());
    EXPECT_EQ(ArchiveBytes(doc), work);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(WithoutPasswordLibrary, PasswordsFailWithTheReasonWhileNoPasswordStillOpens) {
    MessageRecorder messages;
    EXPECT_EQ(HashMotPasse("Secret"), "");
    EXPECT_TRUE(OneMessageSaying(messages, kPasswordMissing));

    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"digest", "$argon2id$v=19$m=65536,t=2,p=1$c2VsZGVtZXI$aGFjaMOpIGRlIHRlc3Q"},
        {"plain value of an older version", "Secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        bool migrate = true;
        EXPECT_FALSE(VerifieMotPasse(c.stored, "secret", migrate));
        EXPECT_FALSE(migrate);
        EXPECT_TRUE(OneMessageSaying(messages, kPasswordMissing));
    }

    // No password ever set: the teacher mode opens, with nothing to check.
    messages.Clear();
    bool migrate = true;
    EXPECT_TRUE(VerifieMotPasse("", "n'importe quoi", migrate));
    EXPECT_FALSE(migrate);
    EXPECT_TRUE(messages.Texts().empty());
}
