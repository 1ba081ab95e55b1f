#pragma once

#include <exception>
#include <string>

// Failure of a script operation; the interpreter places it at the rule that was running.
class ErrorMessage : public std::exception {
public:
    explicit ErrorMessage(std::string text) : m_text(std::move(text)) {}
    const std::string& Text() const { return m_text; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// A placed failure: "Error(line,column): message". It leaves every loop, call and run unchanged.
class ErrorDiagnostic : public std::exception {
public:
    ErrorDiagnostic(int line, int column, const std::string& message);
    const std::string& Text() const { return m_text; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};
