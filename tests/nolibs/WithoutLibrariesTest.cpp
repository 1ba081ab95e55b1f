// This program runs with LD_LIBRARY_PATH on a folder where the libraries opened when first needed are
// empty files (tests/CMakeLists.txt), as on a machine where they are missing or broken.

#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace doctest;

namespace {

// A compound file (with a dangling item, which does not matter: nothing of it can be read).
const std::string kCompound =
    std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/document/embedded-item-dangling.mvr";
const std::string kCompoundMissing =
    "La bibliothèque « " MOLVARIA_GSF_SONAME " » est introuvable ou ne peut pas être chargée : les documents "
    "ne peuvent être ni ouverts ni enregistrés.";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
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
    const Bytes work = Store(doc);

    EXPECT_FALSE(doc.OnOpenDocument(kCompound));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(CMolvariaDoc::MessageLecture(kCompound) + "\n", 0), 0u)
        << messages.Texts()[0];
    EXPECT_TRUE(Contains(messages.Texts()[0], kCompoundMissing)) << messages.Texts()[0];
    EXPECT_EQ(Store(doc), work);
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
    EXPECT_EQ(Store(doc), work);
    EXPECT_TRUE(messages.Texts().empty());
}
