/*
 * Text and array helpers working on byte offsets: searching, replacing, cutting and joining packed
 * lists, renaming identifiers, and looking values up in arrays. The no-case functions search a
 * copy folded by TexteMinuscules; as folding never changes a length, an offset found there is used
 * directly on the original text. Both replace functions share one loop that differs only in the
 * text it searches. The number readers cut the text first and leave each piece to ParseNombre.
 * Nothing is kept between calls: results go to the return value or to the caller's references.
 */
#include "core/text/StringHelpers.h"

#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto npos = std::string_view::npos;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Without the test, a negative position cast to size_t would become a huge offset and count as
// past the end instead of as the start.
std::size_t clampPosition(int position) {
    return position < 0 ? 0 : static_cast<std::size_t>(position);
}

// Expects a size or index within the range of int, the type in which positions and counts are
// returned.
int toInt(std::size_t value) {
    return static_cast<int>(value);
}

// Replacement driven by a search in `haystack`, which is the text itself or a folded copy of the same
// length. The result is built apart, so oldText and newText may even view the text being changed.
int replaceOccurrences(std::string& text, std::string_view haystack, std::string_view needle,
                       std::string_view newText, bool all) {
    // An empty needle is found at every position without advancing pos, so with all set the loop
    // would never end.
    if (needle.empty()) return 0;
    std::size_t found = haystack.find(needle);
    if (found == npos) return 0;
    std::string out;
    out.reserve(text.size() + newText.size());
    std::size_t pos = 0;
    int count = 0;
    do {
        // Copied from text, not from haystack: the parts between matches keep their capitals when
        // haystack is folded.
        out.append(text, pos, found - pos);
        out.append(newText);
        // Continuing after the match in haystack, which is never modified, keeps matches from
        // overlapping and newText from being searched: "aaa" with "aa" -> "b" gives "ba" and a
        // count of 1.
        pos = found + needle.size();
        ++count;
    } while (all && (found = haystack.find(needle, pos)) != npos);
    out.append(text, pos);
    text = std::move(out);
    return count;
}

} // namespace

// Folds in place, one character at a time: É (C3 89) becomes é (C3 A9) by adding 0x20 to its
// second byte, as ASCII letters do with their only byte.
std::string TexteMinuscules(std::string_view texte) {
    std::string out(texte);
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& c = reinterpret_cast<unsigned char&>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c + 32);
            continue;
        }
        // The letters that fold are all two-byte characters led by 0xC3 or 0xC5.
        if ((c != 0xC3 && c != 0xC5) || i + 1 == n) continue;
        auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
        // The lead byte is not followed by a continuation byte: it stays as it is, and the next
        // pass examines the following byte on its own, so a capital there is still folded.
        if ((next & 0xC0) != 0x80) continue;
        if (c == 0xC3) {
            // U+00C0..U+00DE, except the multiplication sign U+00D7
            if (next <= 0x9E && next != 0x97) next = static_cast<unsigned char>(next + 0x20);
        } else if (next == 0xA0 || next == 0x92 || next == 0xBD) {
            ++next; // Š, Œ, Ž
        } else if (next == 0xB8) {
            // The only case where the lead byte changes too; c refers into out, so the assignment
            // is enough.
            c = 0xC3; // Ÿ U+0178 -> ÿ U+00FF
            next = 0xBF;
        }
        // Steps over the continuation byte, already dealt with as part of this character.
        ++i;
    }
    return out;
}

void InsertText(std::string& text, int position, std::string_view characters) {
    // Returns before any padding: inserting nothing past the end leaves the text at its length.
    if (characters.empty()) return;
    const std::size_t pos = clampPosition(position);
    // Built apart from text, so characters may be a view into it. "ab" with "x" at position 4
    // gives "ab", two blanks, then "x".
    std::string out;
    out.reserve(std::max(pos, text.size()) + characters.size());
    if (pos >= text.size()) {
        out = text;
        out.append(pos - text.size(), ' ');
        out.append(characters);
    } else {
        out.append(text, 0, pos);
        out.append(characters);
        out.append(text, pos);
    }
    text = std::move(out);
}

void DeleteText(std::string& text, int position, int count) {
    const std::size_t pos = clampPosition(position);
    if (pos >= text.size()) return;
    if (count < 0)
        text.erase(pos);
    else
        text.erase(pos, static_cast<std::size_t>(count));
}

// Past the end, DeleteText does nothing and InsertText pads up to the position. When the deletion
// reaches the end, the position equals the new length and the characters are simply appended.
void ReplaceTextAt(std::string& text, int position, int count, std::string_view characters) {
    const std::string copy(characters); // characters may view the text being changed
    DeleteText(text, position, count);
    InsertText(text, position, copy);
}

int FindText(std::string_view text, std::string_view searched, int start) {
    const std::size_t from = clampPosition(start);
    // A start equal to the length is accepted, so an empty searched text is found there; only a
    // start beyond it fails outright.
    if (from > text.size()) return -1;
    const std::size_t found = text.find(searched, from);
    return found == npos ? -1 : toInt(found);
}

int FindTextNoCase(std::string_view text, std::string_view searched, int start) {
    return FindText(TexteMinuscules(text), TexteMinuscules(searched), start);
}

int FindReplace(std::string& text, std::string_view oldText, std::string_view newText, bool all) {
    const std::string haystack = text;
    return replaceOccurrences(text, haystack, oldText, newText, all);
}

// Both sides are folded for the search only; newText is inserted exactly as given.
int FindReplaceNoCase(std::string& text, std::string_view oldText, std::string_view newText, bool all) {
    const std::string haystack = TexteMinuscules(text);
    return replaceOccurrences(text, haystack, TexteMinuscules(oldText), newText, all);
}

std::string ExtractField(std::string_view text, std::string_view separator, int n) {
    if (n < 0) return {};
    if (separator.empty()) return n == 0 ? std::string(text) : std::string();
    std::size_t pos = 0;
    for (int i = 0;; ++i) {
        const std::size_t found = text.find(separator, pos);
        // Tested before the missing separator, so that the last field, which has none after it, is
        // returned up to the end. In "a;;b", field 1 is empty and field 2 is "b".
        if (i == n) return std::string(text.substr(pos, found == npos ? npos : found - pos));
        if (found == npos) return {}; // the last field was taken: every later one is empty
        pos = found + separator.size();
    }
}

// Agrees with ExtractField on the number of fields, but not with SplitString after a final
// separator: "a;b;" counts 3 here and gives 2 texts there.
int CountFields(std::string_view text, std::string_view separator) {
    int count = 1;
    if (separator.empty()) return count;
    for (std::size_t pos = text.find(separator); pos != npos;
         pos = text.find(separator, pos + separator.size()))
        ++count;
    return count;
}

// Each "#" grows from one byte to three, so offsets into the original do not carry over to the
// result.
std::string SansDiese(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    for (char ch : texte) {
        if (ch == '#')
            r += "\xEF\xBC\x83";
        else
            r += ch;
    }
    return r;
}

std::string ExtractBetween(std::string_view text, std::string_view opening, std::string_view closing, int n) {
    if (n < 0) return {};
    std::size_t pos = 0;
    for (int i = 0;; ++i) {
        const std::size_t open = text.find(opening, pos);
        if (open == npos) return {};
        const std::size_t begin = open + opening.size();
        const std::size_t close = text.find(closing, begin);
        if (close == npos) return {};
        // Counted from the opening delimiter, not from the closing one found, so successive
        // results may overlap: in "<<a>", n = 0 gives "<a" and n = 1 gives "a".
        const std::size_t next = open + closing.size();
        // With an empty closing delimiter the search would stand still: every later candidate is this one.
        if (i == n || next == pos) return std::string(text.substr(begin, close - begin));
        pos = next;
    }
}

int SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& list) {
    // Cleared before text is read, so neither text nor separator may view a string held in list.
    list.clear();
    if (separator.empty()) {
        if (!text.empty()) list.emplace_back(text);
        return toInt(list.size());
    }
    // Every caller cuts at one character; a longer separator is skipped whole.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t found = text.find(separator, pos);
        // The last field runs to the end, and pos then passes the size and stops the loop. After a
        // final separator pos equals the size, hence no empty last field: "a;;b;" gives "a", ""
        // and "b".
        if (found == npos) found = text.size();
        list.emplace_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    return toInt(list.size());
}

std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator) {
    std::size_t length = 0;
    for (const auto& s : list)
        length += s.size() + separator.size();
    std::string out;
    out.reserve(length);
    for (const auto& s : list) {
        out += s;
        out += separator;
    }
    return out;
}

int ParseNombreListe(std::string_view text, std::string_view separator, std::vector<double>& values) {
    std::string dotted(text);
    // Done before the split, which is why a "," could no longer serve as separator: "1,5;2" is cut
    // into "1.5" and "2".
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    std::vector<std::string> fields;
    SplitString(dotted, separator, fields);
    values.clear();
    values.reserve(fields.size());
    for (const auto& field : fields)
        values.push_back(ParseNombre(field));
    return toInt(values.size());
}

std::string JoinNombres(const std::vector<double>& values, std::string_view separator) {
    std::string out;
    for (double v : values) {
        out += FormatNombre(v, 0, 3);
        out += separator;
    }
    return out;
}

double ParseNombreAvantBlanc(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    // A text of blanks only passes an empty view. The comma in "0,05" is handed on unchanged,
    // unlike in ParseNombreListe.
    return ParseNombre(text.substr(begin, end - begin));
}

// Compares whole identifiers, so renaming x leaves x2 alone; an oldName that is not itself a
// complete identifier never matches.
std::string ReplaceIdentifier(std::string_view expression, std::string_view oldName,
                              std::string_view newName) {
    return RenameIdentifiers(expression, [&](const std::string& identifier, std::string& out) {
        out.append(identifier == oldName ? newName : std::string_view(identifier));
    });
}

// Collects letters, digits and "_" until another character ends the identifier, then hands it to
// ecrit. A digit or "_" outside an identifier goes straight to out, so "2x" passes only "x".
std::string RenameIdentifiers(std::string_view expression,
                              const std::function<void(const std::string& identifier, std::string& out)>& ecrit) {
    std::string out;
    out.reserve(expression.size());
    std::string identifier;
    bool inside = false;
    const auto flush = [&] {
        ecrit(identifier, out);
        identifier.clear();
        inside = false;
    };
    for (const char c : expression) {
        // Skipped before the state is looked at, so a blank does not end an identifier: "a b" is
        // handed over as "ab".
        if (isBlank(c)) continue;
        if (inside) {
            if (isLetter(c) || isDigit(c) || c == '_') {
                identifier += c;
                continue;
            }
            // The identifier must be written before the character that ended it, to keep the order
            // of the expression.
            flush();
            out += c;
        } else if (isLetter(c)) {
            identifier += c;
            inside = true;
        } else {
            out += c;
        }
    }
    // An identifier at the very end has no following character to trigger its writing.
    if (inside) flush();
    return out;
}

void CopyStringArray(const std::vector<std::string>& source, std::vector<std::string>& destination) {
    destination = source;
}

void CopyDoubleArray(const std::vector<double>& source, std::vector<double>& destination) {
    destination = source;
}

void CopyIntArray(const std::vector<int>& source, std::vector<int>& destination) {
    destination = source;
}

int FindInt(const std::vector<int>& values, int value) {
    const auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? -1 : toInt(static_cast<std::size_t>(it - values.begin()));
}

int FindString(const std::vector<std::string>& list, std::string_view text, bool exact) {
    if (exact) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == text) return toInt(i);
        return -1;
    }
    const std::string folded = TexteMinuscules(text);
    // Folding keeps the length, so texts of another size cannot match and are passed over without
    // making a folded copy.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].size() == folded.size() && TexteMinuscules(list[i]) == folded) return toInt(i);
    return -1;
}

int FindNearestValue(const std::vector<double>& values, double x, double tolerance, bool interval) {
    // A full pass of its own: a value within tolerance anywhere wins over an earlier enclosing
    // interval.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::fabs(values[i] - x) < tolerance) return toInt(i);
    if (!interval) return -1;
    // Neighbours may rise or fall, thanks to min and max. Writing j + 1 < size avoids the
    // wrap-around of size - 1 on an empty array. With {0, 10}, x = 4 gives index 0 and x = 5, a
    // tie, gives 1.
    for (std::size_t j = 0; j + 1 < values.size(); ++j) {
        const double a = values[j];
        const double b = values[j + 1];
        if (std::min(a, b) <= x && x <= std::max(a, b))
            return std::fabs(a - x) < std::fabs(b - x) ? toInt(j) : toInt(j + 1);
    }
    return -1;
}

double FindMaxValue(const std::vector<double>& values, int& index) {
    double best = -1e100;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The strict comparison keeps the first of equal maxima and passes over NaN. Callers
        // should set index beforehand, since it is written only here.
        if (values[i] > best) {
            best = values[i];
            index = toInt(i);
        }
    }
    return best;
}

void SortStringArray(std::vector<std::string>& list, bool ascending) {
    // std::string compares its bytes as unsigned char. In UTF-8 that is code point order, which puts
    // characters such as € and Œ after the Latin-1 letters, where Windows-1252 bytes put them before.
    if (ascending)
        std::stable_sort(list.begin(), list.end());
    else
        std::stable_sort(list.begin(), list.end(), std::greater<>());
}
