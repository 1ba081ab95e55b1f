#pragma once

#include "core/app/Databases.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "gui/app/FrameTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A frame on a new document whose recovery file stays in the test's folder, large enough for any study page.
class PageEtudeFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1100, 800);
    }
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
    }

    std::unique_ptr<CMolvariaDoc> m_document;
};

// The same frame and document over the shipped database; the database in place before is put back.
class PageEtudeBaseDocumentFixture : public FrameFixture {
public:
    // Quitting now: whether the question comes (it is answered "Annuler").
    bool QuitterDemande() {
        m_messages.Clear();
        m_document->UpdateAllViews(kHintAvantSauvegarde);
        if (m_document->IsModified()) m_messages.QueueAnswer(MessageAnswer::cancel);
        const bool demande = !m_frame->SaveModified();
        EXPECT_EQ(m_messages.Texts().size(), demande ? 1u : 0u);
        m_messages.Clear();
        return demande;
    }

protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_db.Open(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria", true);
        m_mainPrecedente = GetMainDatabase();
        SetMainDatabase(&m_db);
        ResetElementCache();
        m_document = std::make_unique<CMolvariaDoc>();
        m_document->SetRecoveryPath(QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
    }
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetMainDatabase(m_mainPrecedente);
        ResetElementCache();
    }

    CDaoDatabase m_db;
    CDaoDatabase* m_mainPrecedente = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
};

// With the page of the study under test opened as a teacher opens it.
template <class Page>
class PageEtudeBaseFixture : public PageEtudeBaseDocumentFixture {
protected:
    void SetUp() override {
        PageEtudeBaseDocumentFixture::SetUp();
        m_page = std::make_unique<Page>(m_frame.get());
        m_page->resize(1100, 700);
        m_page->OnInitialUpdate();
    }
    void TearDown() override {
        m_page.reset();
        PageEtudeBaseDocumentFixture::TearDown();
    }

    std::unique_ptr<Page> m_page;
};
