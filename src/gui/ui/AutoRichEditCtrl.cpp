#include "gui/ui/AutoRichEditCtrl.h"

#include "gui/ui/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>


namespace {

constexpr int kBulletOffsetTwips = 4;

// Every block the selection touches, the cursor's own block when nothing is selected.
std::vector<QTextBlock> SelectedBlocks(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    std::vector<QTextBlock> blocks;
    for (; block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

} // namespace

CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false); // pasted text comes in plain: only RTF carries formatting in and out
}

std::string CAutoRichEditCtrl::GetRTF() const {
    return WriteRtf(DocumentToRichText(*document()));
}

void CAutoRichEditCtrl::SetRTF(std::string_view rtf) {
    RichTextToDocument(ReadRtf(rtf), *document());
    document()->setModified(false);
}

QTextCharFormat CAutoRichEditCtrl::GetSelCharFormat() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return cursor.charFormat();
    QTextCharFormat common;
    bool first = true;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (first) {
                common = format;
                first = false;
                continue;
            }
            const auto properties = common.properties();
            for (auto p = properties.cbegin(); p != properties.cend(); ++p)
                if (format.property(p.key()) != p.value())
                    common.clearProperty(p.key());
        }
    }
    return common;
}

void CAutoRichEditCtrl::SetSelectedAlignment(Qt::Alignment alignment) {
    QTextCursor cursor = textCursor();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void CAutoRichEditCtrl::SetParagraphCenter() {
    SetSelectedAlignment(Qt::AlignHCenter);
}

void CAutoRichEditCtrl::SetParagraphLeft() {
    SetSelectedAlignment(Qt::AlignLeft);
}

bool CAutoRichEditCtrl::IsBulleted() const {
    const QTextCursor cursor = textCursor();
    return cursor.document()->findBlock(cursor.selectionStart()).textList() != nullptr;
}

void CAutoRichEditCtrl::ToggleBullets() {
    QTextCursor cursor = textCursor();
    const std::vector<QTextBlock> blocks = SelectedBlocks(cursor);
    cursor.beginEditBlock();
    if (IsBulleted()) {
        for (const QTextBlock& block : blocks) {
            if (QTextList* list = block.textList())
                list->remove(block);
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            SetBlockIndentsTwips(format, 0, 0);
            at.setBlockFormat(format);
        }
    } else {
        QTextList* list = nullptr;
        for (const QTextBlock& block : blocks) {
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            const int left = BlockLeftIndentTwips(format);
            const int firstLine = BlockFirstIndentTwips(format);
            // The rich edit's own terms: start indent and the offset of the lines after the first.
            const int startIndent = left + firstLine;
            int offset = -firstLine;
            if (offset == 0)
                offset = kBulletOffsetTwips;
            SetBlockIndentsTwips(format, startIndent + offset, -offset);
            at.setBlockFormat(format);
            if (list) {
                list->add(block);
            } else {
                QTextListFormat listFormat;
                listFormat.setStyle(QTextListFormat::ListDisc);
                listFormat.setIndent(1);
                list = at.createList(listFormat);
            }
        }
    }
    cursor.endEditBlock();
}
