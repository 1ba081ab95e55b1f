#pragma once

#include "core/calculator/ScriptRun.h"
#include "core/calculator/ScriptValue.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptFrame;

// The only door to the script language. Parse runs a script (or, in expression mode, evaluates one
// expression) on the program-wide frame and gives back what it printed or its error message.
//
// Texts cross the door in UTF-8. Inside, the language works on Windows-1252 bytes: size("é") is 1 and a
// byte of a string reads as a signed character. A character with no Windows-1252 form, or a byte that is
// not UTF-8, is an error where code is expected ("Élément inattendu : caractère non valide") and reads as "?"
// inside a string.
//
// For the evaluator: every run is bounded (see ScriptRunOptions). A script that never ends stops with
// "Error(l,c): Calcul interrompu : nombre maximal d'étapes atteint", an endless recursion with
// "... trop d'appels de fonction imbriqués", a text nested too deeply with "... Parser stack overflow".
// Values are bounded too: a string holds at most 1 MiB ("Chaîne de caractères trop longue"), a vector a
// million elements ("Taille de tableau incorrecte"), and vectors or instances nest 256 deep ("Imbrication
// de valeurs trop profonde"). Read a value with ScriptValue::Kind, IsNumber and Number; its print form
// (ScriptValue::PrintText) is in the interpreter's bytes: pass it through Utf8FromScriptText.
// Formulas typed by users go through expression mode: ScriptRunOptions::expressionMode says what it
// accepts, refuses and undoes. A run uses at most about 3 MB of the calling thread's stack (nested
// parses stop there with "Parser stack overflow"): call it from a thread with the usual 8 MB.
class CParser {
public:
    CParser();
    // Runs on the given frame instead of the program-wide one (tests, private evaluations).
    explicit CParser(ScriptFrame& frame);
    virtual ~CParser();

    // The output list is emptied; then it receives what the last print or dump wrote (nothing when the
    // text is empty), or in expression mode the print form of the value; or, for a syntax or run-time
    // error, the one text "Error(line,column): message". Returns 0 for a run that ended normally, 1 for
    // an error. Changes made before an error stay in the frame (except in expression mode). value, when
    // given, receives the script's return value or the expression's value.
    int Parse(std::string script, std::vector<std::string>* output);
    int Parse(std::string script, std::vector<std::string>* output, const ScriptRunOptions& options,
              ScriptValue* value = nullptr);

    ScriptFrame& Frame() { return *m_frame; }
    // Steps the last Parse spent, whether it ended normally or not.
    std::int64_t LastSteps() const { return m_lastSteps; }

private:
    ScriptFrame* m_frame;
    std::int64_t m_lastSteps = 0;
};

// Conversions at the door of the interpreter.
std::string ScriptTextFromUtf8(const std::string& utf8);
std::string Utf8FromScriptText(const std::string& bytes);
