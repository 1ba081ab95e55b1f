#pragma once

#include "core/platform/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

// Formatted text as the rich-edit control and the documents exchange it: paragraphs of runs, read from
// and written to RTF. The gui maps it to and from its text documents.

struct RichRun {
    std::string text; // UTF-8; "\t" a tab, "\n" a line break inside the paragraph
    std::string font = "Arial";
    int halfPoints = 24; // RTF's \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColour = false; // false: the automatic colour
    COLORREF colour = 0;
    friend bool operator==(const RichRun&, const RichRun&) = default;
    // Same look, so that two neighbours can be one run.
    bool SameFormat(const RichRun& o) const {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               underline == o.underline && hasColour == o.hasColour && (!hasColour || colour == o.colour);
    }
};

enum class RichAlign { left = 0, center = 1, right = 2, justify = 3 };

struct RichParagraph {
    RichAlign alignment = RichAlign::left;
    bool bullet = false;
    int leftIndent = 0;  // twips, RTF's \li
    int firstIndent = 0; // twips, RTF's \fi (negative for a hanging first line)
    std::vector<RichRun> runs;
    friend bool operator==(const RichParagraph&, const RichParagraph&) = default;
    std::string PlainText() const;
};

struct RichText {
    std::vector<RichParagraph> paragraphs;
    friend bool operator==(const RichText&, const RichText&) = default;
    // Paragraphs joined by "\n".
    std::string PlainText() const;
    // Merges neighbouring runs of the same look and drops empty runs.
    void Normalise();
};

// Reads as far as the text makes sense: unknown control words are ignored, unknown "{\*...}" groups and
// the tables' contents skipped, groups nested deeper than a fixed bound skipped whole, a truncated or
// unbalanced text ends where it stops. A text that does not start with "{\rtf" is taken as plain UTF-8
// text, one paragraph a line. Memory stays proportional to the input.
RichText ReadRtf(std::string_view rtf);

// Code page 1252 with "\'hh" escapes, "\uN?" for characters outside it; bullets in the "\pn" form with
// its "\pntext" group; every paragraph ends with "\par".
std::string WriteRtf(const RichText& text);
