#pragma once

#include <stdexcept>
#include <string>

// Errors of the platform layer. Each carries the French text that the operation catching it may show.
class CException : public std::runtime_error {
public:
    explicit CException(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class CFileException : public CException {
public:
    enum class Cause { generic, fileNotFound, badPath, accessDenied, diskFull, endOfFile, sharingViolation };
    CFileException(Cause cause, std::string fileName, const std::string& message)
        : CException(message), m_cause(cause), m_fileName(std::move(fileName)) {}
    Cause m_cause;
    std::string m_fileName;
};

class CArchiveException : public CException {
public:
    enum class Cause { generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, badLength };
    explicit CArchiveException(Cause cause, const std::string& detail = {});
    Cause m_cause;
};

// A database failure: m_code is the SQLite result code (or -1 for one of our own checks).
class CDaoException : public CException {
public:
    CDaoException(int code, const std::string& message) : CException(message), m_code(code) {}
    int m_code;
};
