/*
 * Builds the text once, so Text() and what() return the same characters.
 */
#include "core/calculator/ErrorMessage.h"

ErrorDiagnostic::ErrorDiagnostic(int line, int column, const std::string& message)
    : m_text("Error(" + std::to_string(line) + "," + std::to_string(column) + "): " + message) {}
