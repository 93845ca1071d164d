/*
 * Text helpers on byte strings, where the blank is the only separator: CleanSpaces turns CR, TAB
 * and LF into blanks, and Trim, NextWord and ParseNumbers split on them. Case folding goes byte by
 * byte through toupper and tolower, so lengths never change and ReplaceAll, EqualsNoCase and
 * FindNoCase can compare lowered copies position by position. Search results are 1-based, with 0
 * for absent.
 */
#include "workbook/common/StringFunc.h"

#include <algorithm>
#include <cctype>

#include "workbook/common/NumberText.h"

namespace fundara {

namespace {
// The cast to unsigned char keeps bytes above 127 from reaching toupper or tolower as negative
// values.
char Up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Low(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string CleanSpaces(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\t' || c == '\n') c = ' ';
    return out;
}

std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string NextWord(std::string& s) {
    s = Trim(s);
    std::size_t p = s.find(' ');
    if (p == std::string::npos) {
        std::string w = s;
        s.clear();
        return w;
    }
    std::string w = s.substr(0, p);
    // s keeps its leading blank, and the next call's Trim drops it: "  ab cd" returns "ab" and
    // leaves " cd".
    s = s.substr(p);
    return w;
}

std::vector<double> ParseNumbers(std::string_view text) {
    // The words NextWord would give, in one pass (engine tables run to thousands of numbers).
    const std::string s = CleanSpaces(text);
    const std::string_view v(s);
    std::vector<double> out;
    for (std::size_t i = v.find_first_not_of(' '); i != std::string_view::npos;
         i = v.find_first_not_of(' ', i)) {
        // j is the blank that ends the word, or npos at the end, where substr takes the rest; "2.5
        // 10" yields 2.5 and 10.
        const std::size_t j = v.find(' ', i);
        out.push_back(LeadingNumber(v.substr(i, j == std::string_view::npos ? j : j - i)));
        i = j;
        if (i == std::string_view::npos) break;
    }
    return out;
}

void ReplaceAll(std::string& s, std::string_view find, std::string_view replacement,
                bool matchCase) {
    if (find.empty()) return;
    // Lower case keeps every byte in its place, so positions found in the lowered copy hold
    // in the text itself.
    const std::string lowered = matchCase ? std::string() : ToLower(s);
    const std::string lowFind = matchCase ? std::string() : ToLower(find);
    const std::string_view where = matchCase ? std::string_view(s) : std::string_view(lowered);
    const std::string_view what = matchCase ? find : std::string_view(lowFind);
    std::string out;
    std::size_t pos = 0;
    // The search resumes after the matched text, so overlapping matches are skipped: "aa" in "aaa"
    // is replaced once and the last a is kept.
    for (std::size_t hit; (hit = where.find(what, pos)) != std::string::npos;
         pos = hit + find.size()) {
        out.append(s, pos, hit - pos);
        out.append(replacement);
    }
    out.append(s, pos);
    s = std::move(out);
}

std::string StripChar(std::string_view s, std::string_view ch, int count) {
    if (ch.empty()) return std::string(s);
    char c = ch.front();
    std::string out;
    int removed = 0;
    for (char x : s) {
        // Only the first count matches are dropped, so StripChar("a,b,c", ",", 1) gives "ab,c".
        if (x == c && (count < 1 || removed < count)) {
            ++removed;
            continue;
        }
        out.push_back(x);
    }
    return out;
}

int FindTab(std::string_view s) {
    std::size_t p = s.find('\t');
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string TextBeforeTab(std::string& s) {
    std::size_t p = s.find('\t');
    if (p != std::string::npos) s.resize(p);
    return s;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string ToUpper(std::string_view s) {
    std::string o(s);
    std::transform(o.begin(), o.end(), o.begin(), Up);
    return o;
}

std::string ToLower(std::string_view s) {
    std::string o(s);
    std::transform(o.begin(), o.end(), o.begin(), Low);
    return o;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Low(x) == Low(y); });
}

std::size_t FindNoCase(std::string_view s, std::string_view find, std::size_t start) {
    // start is 1-based, and 0 counts as 1; an empty find matches at start itself while start is at
    // most one past the end.
    if (start < 1) start = 1;
    if (find.empty()) return start <= s.size() + 1 ? start : 0;
    std::string ls = ToLower(s), lf = ToLower(find);
    std::size_t p = ls.find(lf, start - 1);
    return p == std::string::npos ? 0 : p + 1;
}

long FindSecond(std::string_view s, std::string_view find) {
    std::size_t first = FindNoCase(s, find, 1);
    if (first == 0) return 0;
    // Searching from first + 1 lets the second match overlap the first: "aa" in "aaa" gives 2.
    return static_cast<long>(FindNoCase(s, find, first + 1));
}

}  // namespace fundara
