/*
 * Checks how the main frame and its document work together when work is saved, reopened,
 * recovered, replaced or closed. The fixture joins a CMolvariaDoc to the frame and swaps in a
 * profile held in memory; a scoped runner answers the Save As dialog and m_messages answers the
 * questions. Answers must therefore be queued before the command that asks. Many tests then read
 * the file with a second CMolvariaDoc, so that they see what is on disk and not what the first
 * document holds in memory.
 */
#include "core/document/MolvariaDoc.h"
#include "core/platform/Profile.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace {

// The frame with a document, as the application sets them up; the recovery copy goes to "Temp/Temp.mvr".
class FrameDocumentTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The profile in force is reached through a global pointer. The earlier one is kept for
        // TearDown(), since m_profile dies with the fixture and the pointer would be left
        // dangling.
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        // Outside start-up: reading a file shows its study page.
        m_profile.WriteInt("util", "ininit", 0);
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        // Comes before the tests show a page, so that m_recording holds the pages they look up by
        // id.
        useRecordingPages();
        m_frame->SetDocument(m_document.get());
    }
    // The order matters: the frame holds a plain pointer to the document and must let go of it
    // before the document is destroyed. The profile is put back last, so that m_profile is still
    // in force while the document goes.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetProfile(m_previousProfile);
    }
    // Joins a name to the test's folder without checking that the file exists. Names are read as
    // UTF-8 and returned as UTF-8, which keeps the accents of "Récupéré.mvr".
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    // Save As answers with the name given.
    ScopedSaveFileNameRunner answerSaveAs(const std::string& name) {
        // The caller must keep the returned runner in a variable, as the answer holds only while
        // it lives. The name is captured by value because the callback outlasts this call. An
        // empty name stands for a cancelled dialog. Each request adds its filter to m_filters, so
        // a list still empty under this runner means that no name was asked.
        return ScopedSaveFileNameRunner(
            [this, name](QWidget*, const QString&, const QString&, const QString& filter) {
                m_filters << filter;
                return QString::fromStdString(name);
            });
    }

    MemoryProfile m_profile;
    Profile* m_previousProfile = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
    QStringList m_filters;
};

TEST_F(FrameDocumentTest, PagesTellTheDocumentTheirStudyCode) {
    m_frame->ShowStudyPage(12);
    EXPECT_EQ(m_document->GetCurrentStudyCode(), 12);
    m_frame->ShowToolPage(PAGE_TABLEUR);
    EXPECT_EQ(m_document->GetCurrentStudyCode(), 12) << "tool pages have no study code";
    // The document's hints reach every page made so far.
    m_document->UpdateAllViews(kHintModeUtilisateur);
    // Study code 12 is shown on page 376; m_recording is keyed by page id, not by study code.
    EXPECT_EQ(m_recording.at(376)->hints.back(), kHintModeUtilisateur);
    EXPECT_EQ(m_recording.at(PAGE_TABLEUR)->hints.back(), kHintModeUtilisateur);
}

TEST_F(FrameDocumentTest, SaveAsThenReopenShowsTheSavedStudyPage) {
    m_frame->ShowStudyPage(12);
    m_document->SetTexte("Pile Daniell");
    const std::string file = path("essai");
    QStringList saved;
    QObject::connect(m_frame.get(), &CMainFrame::documentSaved, [&](const QString& p) { saved << p; });
    {
        auto runner = answerSaveAs(file);
        m_frame->ExecuteCommand(ID_FILE_SAVE); // an unnamed document asks for its name
    }
    EXPECT_EQ(m_filters, QStringList({"Fichiers Molvaria (*.mvr)"}));
    const std::string written = file + ".mvr";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(written))) << "the extension is added";
    EXPECT_EQ(m_document->GetPathName(), written);
    EXPECT_EQ(saved, QStringList({QString::fromStdString(written)}));

    // Leaves page 376 before reopening, so that finding it active again shows that the file
    // brought it back.
    m_frame->ShowStudyPage(0);
    ASSERT_TRUE(m_document->OnNewDocument());
    EXPECT_EQ(m_document->GetTexte(), "");
    ASSERT_TRUE(m_document->OnOpenDocument(written));
    EXPECT_EQ(m_document->GetTexte(), "Pile Daniell");
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 376) << "the cell page, whose code the file holds";

    // Save again writes to the same file without asking.
    m_document->SetTexte("modifié");
    m_filters.clear();
    EXPECT_TRUE(m_frame->OnFileSave());
    EXPECT_TRUE(m_filters.isEmpty());
    // Reopening replaces the text in memory, so the next check sees what the second save wrote.
    ASSERT_TRUE(m_document->OnOpenDocument(written));
    EXPECT_EQ(m_document->GetTexte(), "modifié");
}

// Ctrl+S and "Enregistrer sous" never replace a file without write permission (even as the super-user): they
// say why and offer another name beside it.
TEST_F(FrameDocumentTest, ProtectedFileKeptOnSaveAndSaveAs) {
    const std::string file = path("protege.mvr");
    m_document->SetTexte("original");
    // This first save also gives the document its path, which is why Ctrl+S below has a file to
    // write to before any name is asked.
    ASSERT_TRUE(m_document->OnSaveDocument(file));
    // Takes the write permission from owner, group and others. The system would still let the
    // super-user write, so the refusal has to come from looking at the permissions and not from a
    // failed write.
    QFile::setPermissions(QString::fromStdString(file), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    m_document->SetTexte("modifié");
    m_document->SetModifiedFlag(true);
    const std::string protege =
        "Le fichier « protege.mvr » est protégé en écriture : il n'est pas remplacé. Enregistrez le document sous "
        "un autre nom.";
    QStringList proposed;
    std::vector<std::string> answers;
    ScopedSaveFileNameRunner runner([&](QWidget*, const QString&, const QString& at, const QString&) {
        proposed << at;
        // Answers are used from the front. Once the list is empty the dialog counts as cancelled,
        // which is the case for the first Ctrl+S below.
        if (answers.empty()) return QString();
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        return QString::fromStdString(answer);
    });

    // Ctrl+S: the reason, then another name is offered; cancelled, nothing is written.
    m_frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{protege});
    EXPECT_EQ(proposed, QStringList{QString::fromStdString(path("protege (copie).mvr"))});
    EXPECT_TRUE(m_document->IsModified());

    // "Enregistrer sous" over the protected file: refused the same way, and asked again.
    const std::string copy = path("protege (copie).mvr");
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(command);
        m_messages.Clear();
        proposed.clear();
        // The protected file is chosen twice and refused twice, then the free name ends the loop.
        answers = {file, file, copy};
        m_frame->ExecuteCommand(command);
        // Ctrl+S first tries the document's own path, so it gives the reason once before the first
        // dialog and once after each of the two refused names: three messages. "Enregistrer sous"
        // starts with the dialog and gives only the last two. Both open the dialog three times.
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>(command == ID_FILE_SAVE ? 3 : 2, protege));
        EXPECT_EQ(proposed.size(), 3);
        EXPECT_EQ(proposed.back().toStdString(), copy) << "a name no file has yet";
        EXPECT_EQ(m_document->GetPathName(), copy);
        EXPECT_FALSE(m_document->IsModified());
        // Gone for the next round, which proposes it again.
        std::filesystem::remove(copy);
        // Set again so that the next round's check on IsModified() shows that its own save cleared
        // the flag.
        m_document->SetModifiedFlag(true);
    }
    CMolvariaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(file));
    EXPECT_EQ(reread.GetTexte(), "original");
    // The refused saves must not have given the file back a write permission: the three write bits
    // are still clear.
    EXPECT_EQ(QFileInfo(QString::fromStdString(file)).permissions() & (QFile::WriteOwner | QFile::WriteGroup |
                                                                      QFile::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(FrameDocumentTest, SaveAsCancelledWritesNothing) {
    auto runner = answerSaveAs("");
    m_frame->ExecuteCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_document->GetPathName(), "");
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(FrameDocumentTest, FailedSaveKeepsTheFileOnDisk) {
    const std::string file = path("garde.mvr");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // save is tried.
    std::ofstream(file) << "ancien contenu";
    // A folder that does not exist: the write fails.
    {
        auto runner = answerSaveAs(path("absent/garde.mvr"));
        EXPECT_FALSE(m_frame->OnFileSaveAs());
    }
    // The message names the reason after the general text.
    const std::vector<std::string> texts = m_messages.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // With a start position of 0, rfind() can match only at the beginning, so this checks that the
    // message starts with the general text and a line break.
    EXPECT_EQ(texts[0].rfind(std::string(CMolvariaDoc::kMessageEcriture) + "\n", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("fichier ou dossier introuvable"), std::string::npos) << texts[0];
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "ancien contenu");
}

TEST_F(FrameDocumentTest, RecoveryCopyOpensOnlyWhileItExists) {
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_RECUPERATION));
    m_frame->ShowStudyPage(20);
    m_document->SetTexte("avant le calcul");
    ASSERT_TRUE(m_document->SaveRecoveryFile());
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_RECUPERATION));

    // Shows another page and empties the document, so that the text and the page checked below can
    // only come from the recovery copy.
    m_frame->ShowStudyPage(0);
    m_document->OnNewDocument();
    m_frame->ExecuteCommand(ID_FILE_RECUPERATION);
    EXPECT_EQ(m_document->GetTexte(), "avant le calcul");
    // Page 277 is the one for study code 20: the copy keeps the study code as well as the text.
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 277);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(FrameDocumentTest, RecoveredWorkIsSavedUnderANameOfTheUsersChoice) {
    QStringList saved;
    QObject::connect(m_frame.get(), &CMainFrame::documentSaved, [&](const QString& p) { saved << p; });
    m_document->SetTexte("travail récupéré");
    ASSERT_TRUE(m_document->SaveRecoveryFile());
    m_document->OnNewDocument();
    ASSERT_TRUE(m_frame->OnFileRecuperation());
    EXPECT_EQ(m_document->GetPathName(), "") << "the recovered work belongs to no file yet";
    EXPECT_EQ(m_document->GetTitle(), "Simulation nouvelle");
    EXPECT_TRUE(m_document->IsModified()) << "closing asks before the recovered work is lost";

    // Ctrl+S asks for a name; the automatic copy itself is refused and the name asked again.
    QStringList proposed;
    // The first answer is the recovery path set in SetUp() and must be refused; the second is an
    // ordinary name in the same test folder.
    std::vector<std::string> answers{path("Temp/Temp.mvr"), path("Récupéré.mvr")};
    ScopedSaveFileNameRunner runner([&](QWidget*, const QString&, const QString& at, const QString&) {
        proposed << at;
        // front() needs a list that is not empty, so there must be at least as many answers as
        // requests. Two are expected here.
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        return QString::fromStdString(answer);
    });
    // The path of a file is given, but only its folder counts: "x.mvr" is never created, and the
    // proposal becomes the document's title in that folder.
    m_frame->SetLastFolder(QString::fromStdString(path("x.mvr")));
    m_frame->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed[0].toStdString(), path("Simulation nouvelle.mvr")) << "title, in the last folder";
    EXPECT_TRUE(m_messages.Contains(
        "Ce fichier est la copie de sauvegarde automatique de Molvaria : choisissez un autre nom."));
    EXPECT_EQ(m_document->GetPathName(), path("Récupéré.mvr"));
    // Neither opening the recovery copy nor the refused choice may emit documentSaved.
    ASSERT_EQ(saved.size(), 1) << "only the user's file enters the recent files";
    EXPECT_EQ(saved[0].toStdString(), path("Récupéré.mvr"));

    // The next automatic copy leaves the saved work alone.
    m_document->SetTexte("suite du travail");
    ASSERT_TRUE(m_document->SaveRecoveryFile());
    CMolvariaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path("Récupéré.mvr")));
    EXPECT_EQ(reread.GetTexte(), "travail récupéré");
}

TEST_F(FrameDocumentTest, SaveAsStartsInTheDocumentsFolderWithoutAnEarlierFile) {
    QString proposed;
    ScopedSaveFileNameRunner runner([&](QWidget*, const QString&, const QString& at, const QString&) {
        proposed = at;
        return QString();
    });
    // The empty answer cancels the save, hence false; by then the runner has noted the proposed
    // path. The document has no path and the test sets no last folder, so the proposal falls back
    // on GetDocumentFolder().
    EXPECT_FALSE(m_frame->OnFileSaveAs());
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("Simulation nouvelle.mvr"));
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), m_frame->GetDocumentFolder());
    EXPECT_FALSE(proposed.startsWith(QStringLiteral(MOLVARIA_SOURCE_DIR))) << "never the source folder";
}

TEST_F(FrameDocumentTest, FailedOpenKeepsDocumentAndTheDamagedFile) {
    const std::string lecon = path("lecon.mvr");
    m_document->SetTexte("leçon");
    m_frame->ShowStudyPage(12);
    // Gives the document a path and an unchanged state to start from. The text and the flag are
    // then changed, so that a failed open which reset the text, the path or the flag would show
    // below.
    ASSERT_TRUE(m_document->OnSaveDocument(lecon));
    m_document->SetTexte("travail en cours");
    m_document->SetModifiedFlag(true);
    const std::string file = path("abime.mvr");
    std::ofstream(file, std::ios::binary) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 abîmé";
    EXPECT_FALSE(m_document->OnOpenDocument(file));
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{"Erreur dans la lecture des données dans le fichier spécifié « " + file +
                                       " »"})
        << "the message names the file";
    EXPECT_EQ(m_document->GetTexte(), "travail en cours");
    EXPECT_EQ(m_document->GetPathName(), lecon);
    EXPECT_TRUE(m_document->IsModified());
    // Page 376 belongs to study code 12, shown before the failed open.
    EXPECT_EQ(m_frame->GetActivePage()->GetPageId(), 376) << "the page shown stays";
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("lecon.mvr - Molvaria"));
    // The damaged copy on disk is left as it was.
    std::ifstream in(file, std::ios::binary);
    // Filled with zeros first: if the file were shorter or missing, the comparison below would
    // fail. Binary mode keeps the bytes from being translated.
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

// Ctrl+S on a document opened through a link writes the file the link leads to.
TEST_F(FrameDocumentTest, SaveThroughLinkWithCtrlS) {
    std::filesystem::create_directory(path("partage"));
    const std::string lecon = path("partage/lecon.mvr");
    const std::string lien = path("lien.mvr");
    m_document->SetTexte("original");
    ASSERT_TRUE(m_document->OnSaveDocument(lecon));
    // A relative target is resolved from the folder that holds the link, not from the current
    // directory, so it leads to the file saved above.
    std::filesystem::create_symlink("partage/lecon.mvr", lien);
    ASSERT_TRUE(m_document->OnOpenDocument(lien));
    m_document->SetTexte("modifié");
    m_document->SetModifiedFlag(true);
    // Would cancel a Save As dialog if one came, and would leave its filter in m_filters.
    auto runner = answerSaveAs("");
    m_frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_filters.isEmpty()) << "no name asked";
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_FALSE(m_document->IsModified());
    // A save that put a new file in place of the path it was given would turn the link into a
    // plain file and leave the shared one unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(lien));
    CMolvariaDoc reread;
    // Read through the real path, so that the text is seen to have reached the target.
    ASSERT_TRUE(reread.OnOpenDocument(lecon));
    EXPECT_EQ(reread.GetTexte(), "modifié");
}

// Two programs on one file: Ctrl+S over the other program's save asks, "Annuler" (the default) keeps it.
TEST_F(FrameDocumentTest, ChangedOnDiskAsksOnCtrlS) {
    const std::string file = path("commun.mvr");
    m_document->SetTexte("A");
    ASSERT_TRUE(m_document->OnSaveDocument(file));
    {
        // Plays the other program: it opens the file after "A" was saved and writes "B", so the
        // disk no longer holds what m_document last wrote.
        CMolvariaDoc other;
        ASSERT_TRUE(other.OnOpenDocument(file));
        other.SetTexte("B");
        ASSERT_TRUE(other.OnSaveDocument(file));
    }
    QStringList saved;
    QObject::connect(m_frame.get(), &CMainFrame::documentSaved, [&](const QString& p) { saved << p; });
    m_document->SetTexte("A2");
    m_document->SetModifiedFlag(true);
    m_messages.QueueAnswer(MessageAnswer::cancel);
    m_frame->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{CMolvariaDoc::QuestionModifieSurDisque("commun.mvr")});
    // Cancelling must leave no sign of a save: no signal, and the document still counts as
    // modified.
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(m_document->IsModified());
    {
        CMolvariaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(file));
        EXPECT_EQ(reread.GetTexte(), "B");
    }
    // Closing the window: "Oui" to saving meets the same question.
    m_messages.Clear();
    m_messages.QueueAnswer(MessageAnswer::yes);
    // The first answer agrees to save, the second refuses to replace the other program's work.
    // SaveModified() then returns false, which tells the caller not to go on closing.
    m_messages.QueueAnswer(MessageAnswer::cancel);
    EXPECT_FALSE(m_frame->SaveModified());
    EXPECT_EQ(m_messages.Texts().size(), 2u);
    m_messages.Clear();
    // This time the question is answered with yes, so "A2" replaces "B" on disk.
    m_messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_TRUE(m_frame->OnFileSave());
    CMolvariaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(file));
    EXPECT_EQ(reread.GetTexte(), "A2");
}

TEST_F(FrameDocumentTest, DroppedFilesGoToTheApplication) {
    QStringList dropped;
    QObject::connect(m_frame.get(), &CMainFrame::filesDropped, [&](const QStringList& p) { dropped = p; });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("un.mvr"))),
                  QUrl(QStringLiteral("https://exemple.org/deux.mvr"))});
    // The event keeps a pointer to `data`, which must outlive it. The call below goes through
    // QObject, where event() is public; being virtual, it still runs the frame's own handler.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application delivers drops only inside a drag it runs itself.
    static_cast<QObject*>(m_frame.get())->event(&drop);
    EXPECT_EQ(dropped, QStringList({QString::fromStdString(path("un.mvr"))})) << "only local files";
}

TEST_F(FrameDocumentTest, UnsavedWorkIsAskedAboutBeforeItIsReplaced) {
    const std::string file = path("travail.mvr");
    m_document->SetTexte("avant le calcul");
    // Made once for the whole test: the rounds below open this copy but do not write it again.
    ASSERT_TRUE(m_document->SaveRecoveryFile());

    struct Case {
        const char* name;
        MessageAnswer answer;
        bool replaced;      // the recovery copy took the document's place
        // Tells a save from a mere replacement: "non enregistré" is on disk only if the question
        // was answered with yes.
        const char* onDisk; // the text of the file afterwards
    };
    const Case cases[] = {
        {"saved first", MessageAnswer::yes, true, "non enregistré"},
        {"left unsaved", MessageAnswer::no, true, "enregistré"},
        {"cancelled", MessageAnswer::cancel, false, "enregistré"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document->SetTexte("enregistré");
        // Needed in each round: it puts "enregistré" back on disk and gives the document its path
        // again, which opening the recovery copy takes away. Without the path the question could
        // not name "travail.mvr".
        ASSERT_TRUE(m_document->OnSaveDocument(file));
        m_document->SetTexte("non enregistré");
        m_document->SetModifiedFlag(true);
        m_messages.Clear();
        m_messages.QueueAnswer(c.answer);

        m_frame->ExecuteCommand(ID_FILE_RECUPERATION);

        // Stops the test here if no message came, since the next lines read the first one.
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_EQ(m_messages.Messages()[0].first, "Enregistrer les modifications de « travail.mvr » ?");
        EXPECT_EQ(m_messages.Messages()[0].second, MessageKind::questionCancel);
        EXPECT_EQ(m_document->GetTexte(), c.replaced ? "avant le calcul" : "non enregistré");
        if (!c.replaced) {
            EXPECT_TRUE(m_document->IsModified());
            EXPECT_EQ(m_document->GetPathName(), file);
        }
        CMolvariaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(file));
        EXPECT_EQ(reread.GetTexte(), c.onDisk);
    }

    // Nothing to ask about an unchanged document.
    m_document->SetModifiedFlag(false);
    m_messages.Clear();
    m_frame->ExecuteCommand(ID_FILE_RECUPERATION);
    EXPECT_TRUE(m_messages.Messages().empty());
    EXPECT_EQ(m_document->GetTexte(), "avant le calcul");
}

TEST_F(FrameDocumentTest, ClosingTheWindowAsksAboutUnsavedWork) {
    struct Case {
        const char* name;
        bool modified;
        MessageAnswer answer;
        bool closes;
        // Also decides whether an answer is queued, so the answer given in the "unchanged" row is
        // not used.
        bool asked;
    };
    const Case cases[] = {
        {"unchanged", false, MessageAnswer::ok, true, false},
        {"left unsaved", true, MessageAnswer::no, true, true},
        {"cancelled", true, MessageAnswer::cancel, false, true},
        // Save As is answered with no name: nothing is written and the window stays.
        {"saving cancelled", true, MessageAnswer::yes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document->SetModifiedFlag(c.modified);
        m_messages.Clear();
        if (c.asked) m_messages.QueueAnswer(c.answer);
        // Used when the question is answered with yes: the document has no path, so saving it asks
        // for a name, and the empty one makes the save fail and the close be refused.
        auto runner = answerSaveAs("");
        QCloseEvent close;
        // Delivers the event without destroying the frame, so the same window serves the next
        // round. A QCloseEvent starts out accepted: to stay open, the frame has to ignore it.
        QApplication::sendEvent(m_frame.get(), &close);
        EXPECT_EQ(close.isAccepted(), c.closes);
        EXPECT_EQ(m_messages.Contains("Enregistrer les modifications de « Simulation nouvelle » ?"), c.asked);
    }
}

TEST_F(FrameDocumentTest, TitleNamesTheDocument) {
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Simulation nouvelle - Molvaria"));
    const std::string file = path("essai.mvr");
    {
        auto runner = answerSaveAs(file);
        ASSERT_TRUE(m_frame->OnFileSaveAs());
    }
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("essai.mvr - Molvaria"));
    // Called on the document and not through a frame command, so the title has to follow the
    // document itself.
    m_document->OnNewDocument();
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Simulation nouvelle - Molvaria"));
    ASSERT_TRUE(m_document->OnOpenDocument(file));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("essai.mvr - Molvaria"));

    // A file that cannot be read leaves the open document, and its name, as they were.
    const std::string damaged = path("abime.mvr");
    std::ofstream(damaged, std::ios::binary) << "pas un document";
    EXPECT_FALSE(m_document->OnOpenDocument(damaged));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("essai.mvr - Molvaria"));
    // With no document there is no name to show, and the title is reduced to the application's.
    m_frame->SetDocument(nullptr);
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Molvaria"));
}

TEST_F(FrameDocumentTest, DocumentCommandsNeedADocument) {
    m_frame->SetDocument(nullptr);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SAVE_AS));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_RECUPERATION));
    // The same document is given back, and the command must be available again at once.
    m_frame->SetDocument(m_document.get());
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
}

} // namespace
