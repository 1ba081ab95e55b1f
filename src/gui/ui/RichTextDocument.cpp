/*
 * Converts the core's rich text to a QTextDocument and back. Loading makes a text block of each
 * paragraph and inserts each run with its own character format; reading walks the blocks and their
 * fragments to rebuild paragraphs and runs. Indents are kept twice, as pixels for the layout and
 * as twips in user properties, and Twips decides which of the two counts.
 */
#include "gui/ui/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

// Twips per pixel at the 96 pixels per inch of the edit controls.
constexpr double kTwipsPerPixel = 15.0;
// These block properties carry the twips beside the pixel margins. SetBlockIndentsTwips writes
// both together, so that they agree.
constexpr int kLeftIndentProperty = QTextFormat::UserProperty + 1;
constexpr int kFirstIndentProperty = QTextFormat::UserProperty + 2;

QTextBlockFormat BlockFormat(const RichParagraph& paragraph) {
    QTextBlockFormat format;
    switch (paragraph.alignment) {
    case RichAlign::center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case RichAlign::right:
        format.setAlignment(Qt::AlignRight);
        break;
    case RichAlign::justify:
        format.setAlignment(Qt::AlignJustify);
        break;
    case RichAlign::left:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    SetBlockIndentsTwips(format, paragraph.leftIndent, paragraph.firstIndent);
    return format;
}

QTextCharFormat CharFormat(const RichRun& run) {
    QTextCharFormat format;
    format.setFontFamilies({QString::fromStdString(run.font)});
    format.setFontPointSize(run.halfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    // A run without a colour sets no foreground, which is how DocumentToRichText can tell that it
    // had none.
    if (run.hasColour)
        format.setForeground(QColor(GetRValue(run.colour), GetGValue(run.colour), GetBValue(run.colour)));
    return format;
}

// The stored twips while the block's margin still matches them, else the margin converted.
int Twips(const QTextBlockFormat& format, int property, double pixels) {
    const QVariant stored = format.property(property);
    // A change to the margin alone leaves the property stale. With 100 stored and a margin of
    // 6.667 pixels the two agree and 100 comes back; if the margin becomes 40, the stored value is
    // passed over and the result is 600. The tolerance is well below one twip, about 0.067 pixel.
    if (stored.isValid() && std::abs(stored.toInt() / kTwipsPerPixel - pixels) < 0.01)
        return stored.toInt();
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

} // namespace

int BlockLeftIndentTwips(const QTextBlockFormat& format) {
    return Twips(format, kLeftIndentProperty, format.leftMargin());
}

int BlockFirstIndentTwips(const QTextBlockFormat& format) {
    return Twips(format, kFirstIndentProperty, format.textIndent());
}

void SetBlockIndentsTwips(QTextBlockFormat& format, int leftTwips, int firstTwips) {
    format.setLeftMargin(leftTwips / kTwipsPerPixel);
    format.setTextIndent(firstTwips / kTwipsPerPixel);
    format.setProperty(kLeftIndentProperty, leftTwips);
    format.setProperty(kFirstIndentProperty, firstTwips);
}

void RichTextToDocument(const RichText& text, QTextDocument& document) {
    // Loading is not an edit the user could undo, and recording it costs as much as the loading.
    const bool undo = document.isUndoRedoEnabled();
    // Switching undo off also drops the history the document already had.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    bool first = true;
    for (const RichParagraph& paragraph : text.paragraphs) {
        const QTextBlockFormat blockFormat = BlockFormat(paragraph);
        // A cleared document still has one empty block. The first paragraph formats that block,
        // since inserting another would leave an empty paragraph in front.
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat, QTextCharFormat());
        first = false;
        // An inserted block takes only the format it is given, so it belongs to no list until it
        // is added here.
        if (paragraph.bullet) {
            if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat listFormat;
                listFormat.setStyle(QTextListFormat::ListDisc);
                listFormat.setIndent(1);
                list = cursor.createList(listFormat);
            }
        } else {
            // Ends the list, so bullets after a plain paragraph begin a new one.
            list = nullptr;
        }
        for (const RichRun& run : paragraph.runs) {
            QString runText = QString::fromStdString(run.text);
            // insertText starts a new block at a line feed, which would split the paragraph; a
            // line separator breaks the line within it.
            runText.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(runText, CharFormat(run));
        }
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

RichText DocumentToRichText(const QTextDocument& document) {
    RichText text;
    const QFont defaultFont = document.defaultFont();
    // Even an empty document has one block, so the loop adds at least one paragraph.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            paragraph.alignment = RichAlign::center;
        else if (align & Qt::AlignJustify)
            paragraph.alignment = RichAlign::justify;
        else if (align & (Qt::AlignRight | Qt::AlignTrailing))
            paragraph.alignment = RichAlign::right;
        paragraph.bullet = block.textList() != nullptr;
        paragraph.leftIndent = BlockLeftIndentTwips(format);
        paragraph.firstIndent = BlockFirstIndentTwips(format);
        // A fragment is a stretch of text with one character format and becomes one run; an empty
        // block gives a paragraph without runs.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat cf = fragment.charFormat();
            RichRun run;
            QString fragmentText = fragment.text();
            fragmentText.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
            run.text = fragmentText.toStdString();
            const QStringList families = cf.fontFamilies().toStringList();
            run.font = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
            const double points = cf.fontPointSize() > 0 ? cf.fontPointSize() : defaultFont.pointSizeF();
            // 10.5 points give 21. A default font sized in pixels has a point size of -1, and the
            // floor of 1 keeps the result positive.
            run.halfPoints = std::max(1, static_cast<int>(std::lround(points * 2)));
            // Weights from DemiBold up count as bold, and CharFormat writes them back as Bold.
            run.bold = cf.fontWeight() >= QFont::DemiBold;
            run.italic = cf.fontItalic();
            run.underline = cf.fontUnderline();
            if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush) {
                const QColor c = cf.foreground().color();
                run.hasColour = true;
                run.colour = RGB(c.red(), c.green(), c.blue());
            }
            paragraph.runs.push_back(std::move(run));
        }
        text.paragraphs.push_back(std::move(paragraph));
    }
    text.Normalise();
    return text;
}
