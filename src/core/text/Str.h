#pragma once

#include "core/platform/Object.h"

#include <string>
#include <string_view>

// The titled data set of the 3D page: its title text and the text operations on it. The virtual
// operations keep this order after those of CObject: comparison, wildcard match, the match's step for "*",
// set from a number.
class CStr : public CObject {
    DECLARE_DYNAMIC(CStr)
public:
    CStr() = default;
    explicit CStr(std::string_view text) : m_text(text) {}
    CStr(const CStr&) = default;
    CStr& operator=(const CStr&) = default;
    ~CStr() override = default;

    // Byte comparison of the title with text: 0 when equal (so true when the two differ), negative when
    // the title sorts first, positive otherwise.
    virtual int Compare(std::string_view text) const;
    // Whether the whole text matches the pattern: "?" matches any one character, "*" any sequence
    // (possibly empty), every other character itself exactly. Time is at worst proportional to the
    // product of the two lengths, whatever the pattern.
    virtual bool Match(std::string_view pattern, std::string_view text) const;
    // The step for "*": whether "*" followed by pattern matches the whole text, that is whether pattern
    // matches some end of it.
    virtual bool MatchStar(std::string_view pattern, std::string_view text) const;
    // The title becomes x written with 16 significant digits in the shortest of fixed and exponent forms
    // ("0.1", "1e+020", "-2.5"), without a trailing ".".
    virtual void SetNombre(double x);

    void SetText(std::string_view text) { m_text.assign(text); }
    const std::string& GetText() const { return m_text; }
    // In bytes of UTF-8.
    int GetLength() const { return static_cast<int>(m_text.size()); }

private:
    std::string m_text;
};
