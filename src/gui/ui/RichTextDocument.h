#pragma once

#include "core/text/RichText.h"

class QTextBlockFormat;
class QTextDocument;

// The rich text of the core and the text documents of the edit controls, one to the other. Indents keep
// their twips in the blocks so that a round trip gives them back exactly.
void RichTextToDocument(const RichText& text, QTextDocument& document);
RichText DocumentToRichText(const QTextDocument& document);

// A block's indents in twips: left (RTF's \li) and first line (RTF's \fi, negative when hanging).
int BlockLeftIndentTwips(const QTextBlockFormat& format);
int BlockFirstIndentTwips(const QTextBlockFormat& format);
void SetBlockIndentsTwips(QTextBlockFormat& format, int leftTwips, int firstTwips);
