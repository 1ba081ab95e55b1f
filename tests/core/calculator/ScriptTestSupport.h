#pragma once

#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"

#include <string>
#include <vector>

// A parser on a frame of its own, so that each case starts from nothing.
struct ScriptRunner {
    ScriptFrame frame;
    CParser parser{frame};
    int code = 0;

    // What the run gave back: the printed text, "" when nothing was printed, or the error text.
    std::string Run(const std::string& script, const ScriptRunOptions& options = {}) {
        std::vector<std::string> output;
        code = parser.Parse(script, &output, options);
        return output.empty() ? std::string() : output.front();
    }

    std::string Evaluate(const std::string& expression) {
        ScriptRunOptions options;
        options.expressionMode = true;
        return Run(expression, options);
    }

    const ScriptValue& Variable(const char* name) const { return frame.ValueAt(frame.FindVariable(name)); }
};

// A case expects either an output text or an error text; an error text begins with "Error(".
inline bool IsErrorText(const std::string& text) {
    return text.rfind("Error(", 0) == 0;
}
