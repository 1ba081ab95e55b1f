#pragma once

#include "core/document/MolvariaDoc.h"
#include "gui/app/FrameTestSupport.h"

#include <QDir>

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
