/*
 * Parses TAB-and-CR text tables into 1-based matrices of doubles, 16-bit integers or words, and
 * writes rows of values back as such lines. Each TextToMatrix overload takes its shape from
 * CountRowsCols and its flat token list from SplitNumbers (numeric mode) or SplitFields (word
 * mode). Fill then pours the tokens into the cells row by row, with a store rule per element type.
 * Because tokens ignore row boundaries, a row shorter than the first shifts later tokens into
 * earlier cells. MatrixToText ends each row with a CR, so the text it writes counts back to the
 * same number of rows.
 */
#include "analysis/engine/feStringFunc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara::feStringFunc {

namespace {

constexpr char kTab = '\t';
constexpr char kCr = '\r';

// The blank-separated words of a text whose control characters are already blanks; runs of
// blanks act as one separator (the words NextToken would return one after the other).
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ') ++i;
        // Skips the empty word that a trailing run of blanks leaves behind.
        if (i > b) words.push_back(s.substr(b, i - b));
    }
    return words;
}

// LeadingNumber of a token. A token that is a plain decimal number as a whole (the usual
// case) reads directly, with the same result.
double TokenNumber(std::string_view token) {
    // Looks past a leading minus, so "-3" and "-.5" can take the direct path; callers pass only
    // non-empty tokens.
    const char first = token[0] == '-' && token.size() > 1 ? token[1] : token[0];
    if ((first >= '0' && first <= '9') || first == '.') {
        double v = 0;
        const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
        // Only a parse that consumes the whole token returns here; "12kN" stops early and falls
        // through to LeadingNumber.
        if (res.ec == std::errc() && res.ptr == token.data() + token.size()) return v;
    }
    return LeadingNumber(token);
}

// Converts a word to the element type of a matrix; false when it does not fit.
bool WordToCell(const std::string& word, double& cell) {
    auto v = ParseNumber(word);
    if (!v) return false;
    cell = *v;
    return true;
}

bool NumberToCell(double v, std::int16_t& cell) {
    // The half-unit margin admits values that round into range: -32768.5 rounds half-even to
    // -32768, while 32767.5 rounds to 32768 and is caught by the check below.
    if (!std::isfinite(v) || v < -32768.5 || v > 32767.5) return false;
    std::int64_t r = RoundHalfEven(v);
    if (r < -32768 || r > 32767) return false;
    cell = static_cast<std::int16_t>(r);
    return true;
}

bool WordToCell(const std::string& word, std::int16_t& cell) {
    auto v = ParseNumber(word);
    return v && NumberToCell(*v, cell);
}

template <typename T, typename Token, typename Store>
void Fill(std::string_view text, const std::vector<Token>& tokens, Matrix<T>& matrix, const T& zero,
          Store store) {
    std::int32_t rows = 0, cols = 0;
    CountRowsCols(text, rows, cols);
    matrix.Resize(rows, cols, zero);
    std::size_t k = 0;
    for (std::int32_t r = 1; r <= rows; ++r) {
        for (std::int32_t c = 1; c <= cols; ++c, ++k) {
            // k counts cells, not accepted tokens, so any tokens past rows x cols are dropped.
            if (k >= tokens.size() || !store(tokens[k], matrix(r, c))) matrix(r, c) = zero;
        }
    }
}

}  // namespace

void CountRowsCols(std::string_view text, std::int32_t& rows, std::int32_t& cols) {
    rows = 0;
    cols = 1;
    // With no CR, npos makes the whole text the first row.
    std::size_t firstCr = text.find(kCr);
    std::string_view firstRow = text.substr(0, firstCr);
    for (char ch : firstRow)
        if (ch == kTab) ++cols;
    // Text after the last CR is no row of its own: "1\t2\r3" gives 1 row and 2 columns, and Fill
    // drops the 3.
    rows = static_cast<std::int32_t>(std::count(text.begin(), text.end(), kCr));
    if (rows == 0) rows = 1;
}

std::string BlankControlChars(std::string_view text) { return CleanSpaces(text); }

std::string NextToken(std::string& text) { return NextWord(text); }

std::vector<double> SplitNumbers(std::string_view text) {
    // The words of BlankControlChars(text), read in place.
    auto blank = [](char c) { return c == ' ' || c == kCr || c == kTab || c == '\n'; };
    std::vector<double> out;
    // Guesses one number per four characters; the vector still grows past this.
    out.reserve(text.size() / 4);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        const std::size_t b = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (i > b) out.push_back(TokenNumber(text.substr(b, i - b)));
    }
    return out;
}

std::vector<std::string> SplitFields(std::string_view text) {
    std::string s = BlankControlChars(text);
    // Commas separate fields only in word mode: "a,b\tc" yields a, b and c.
    ReplaceAll(s, ",", " ");
    std::vector<std::string> out;
    // The views point into the local s, so each word is copied out before s is destroyed.
    for (std::string_view w : Words(s)) out.emplace_back(w);
    return out;
}

void TextToMatrix(std::string_view text, bool numericMode, Matrix<double>& matrix) {
    if (numericMode) {
        Fill(text, SplitNumbers(text), matrix, 0.0, [](double v, double& cell) {
            cell = v;
            return true;
        });
    } else {
        Fill(text, SplitFields(text), matrix, 0.0,
             [](const std::string& w, double& cell) { return WordToCell(w, cell); });
    }
}

void TextToMatrix(std::string_view text, bool numericMode, Matrix<std::int16_t>& matrix) {
    const std::int16_t zero = 0;
    if (numericMode) {
        Fill(text, SplitNumbers(text), matrix, zero,
             [](double v, std::int16_t& cell) { return NumberToCell(v, cell); });
    } else {
        Fill(text, SplitFields(text), matrix, zero,
             [](const std::string& w, std::int16_t& cell) { return WordToCell(w, cell); });
    }
}

void TextToMatrix(std::string_view text, bool numericMode, Matrix<std::string>& matrix) {
    const std::string zero = "0";
    if (numericMode) {
        Fill(text, SplitNumbers(text), matrix, zero, [](double v, std::string& cell) {
            cell = NumToText(v);
            return true;
        });
    } else {
        Fill(text, SplitFields(text), matrix, zero, [](const std::string& w, std::string& cell) {
            cell = w;
            return true;
        });
    }
}

std::string MatrixToText(const std::vector<TextField>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += kTab;
        const TextField& v = values[i];
        // A whole number goes through double, which holds every 32-bit value exactly.
        if (const auto* n = std::get_if<std::int32_t>(&v)) {
            out += NumToText(static_cast<double>(*n));
        } else if (const auto* d = std::get_if<double>(&v)) {
            out += NumToText(*d);
        } else {
            out += std::get<std::string>(v);
        }
    }
    // This closing CR is what CountRowsCols counts as a row.
    out += kCr;
    return out;
}

std::string MatrixToText(const std::vector<double>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += kTab;
        out += NumToText(values[i]);
    }
    out += kCr;
    return out;
}

}  // namespace fundara::feStringFunc
