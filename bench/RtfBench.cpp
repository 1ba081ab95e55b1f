#include "BenchApplication.h"
#include "core/text/RichText.h"
#include "gui/ui/RichTextDocument.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// A calculator console of 2,000 lines as the rich edit stores it: commands in bold, results in colour,
// accents, a bullet now and then.
std::string ConsoleRtf() {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;"
                      "\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    char line[256];
    for (int i = 0; i < 2000; ++i) {
        if (i % 50 == 0)
            rtf += "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                   "\\fi-200\\li200 ";
        else if (i % 50 == 1)
            rtf += "\\pard ";
        if (i % 2 == 0)
            std::snprintf(line, sizeof line, "\\b > x%d = sqrt(%d) * 1,5e-3\\b0\\par\r\n", i, i);
        else
            std::snprintf(line, sizeof line, "\\cf1 r\\'e9sultat : %d,%03d \\cf2\\i (\\'e9tape %d)\\cf0\\i0\\par\r\n",
                          i, i % 1000, i);
        rtf += line;
    }
    return rtf + "}";
}

// From RTF to the edit control's document and back to RTF.
void BM_RtfAllerRetour(benchmark::State& state) {
    BenchApplication();
    const std::string rtf = ConsoleRtf();
    for (auto _ : state) {
        QTextDocument document;
        RichTextToDocument(ReadRtf(rtf), document);
        std::string back = WriteRtf(DocumentToRichText(document));
        benchmark::DoNotOptimize(back);
    }
}

} // namespace

BENCHMARK(BM_RtfAllerRetour)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
