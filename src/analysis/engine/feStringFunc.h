#pragma once
// Text tables of the engine: fields separated by TAB, every row ended by CR, LF read as a
// blank. Parsing a table into a matrix and writing a row of values as a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "workbook/common/Error.h"

namespace fundara::feStringFunc {

// A two-dimensional array indexed (row, column), both from 1. Reading or writing outside
// its bounds fails with FundaraError ("Subscript out of range").
template <typename T>
class Matrix {
public:
    Matrix() = default;
    Matrix(std::int32_t rows, std::int32_t cols, const T& fill = T()) { Resize(rows, cols, fill); }
    // rows x cols cells given row by row.
    Matrix(std::int32_t rows, std::int32_t cols, std::vector<T> cells)
        : rows_(rows), cols_(cols), cells_(std::move(cells)) {
        if (rows < 0 || cols < 0 ||
            cells_.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
            throw FundaraError("Subscript out of range", ErrorKind::Model);
    }

    void Resize(std::int32_t rows, std::int32_t cols, const T& fill = T()) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), fill);
    }
    std::int32_t Rows() const { return rows_; }
    std::int32_t Cols() const { return cols_; }
    bool Empty() const { return cells_.empty(); }

    T& operator()(std::int32_t r, std::int32_t c) { return cells_[Index(r, c)]; }
    const T& operator()(std::int32_t r, std::int32_t c) const { return cells_[Index(r, c)]; }

private:
    std::size_t Index(std::int32_t r, std::int32_t c) const {
        if (r < 1 || r > rows_ || c < 1 || c > cols_)
            throw FundaraError("Subscript out of range", ErrorKind::Model);
        return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(c - 1);
    }
    std::int32_t rows_ = 0;
    std::int32_t cols_ = 0;
    std::vector<T> cells_;
};

// rows = the number of CR characters (at least 1); cols = 1 + the TABs before the first CR.
void CountRowsCols(std::string_view text, std::int32_t& rows, std::int32_t& cols);

// Parses a text table into a matrix of rows x cols (from CountRowsCols), filled row by row
// from the flat list of tokens. numericMode: every field read as its leading number; word
// mode: fields stay words and a comma also separates them. A cell without a token, or whose
// token does not fit the element type (a word in a double matrix, a value outside the 16-bit
// range in an integer matrix), receives 0 and filling goes on with the next token.
void TextToMatrix(std::string_view text, bool numericMode, Matrix<double>& matrix);
void TextToMatrix(std::string_view text, bool numericMode, Matrix<std::int16_t>& matrix);
// Word matrix: a cell without a token holds the word "0"; numeric mode stores the number's text.
void TextToMatrix(std::string_view text, bool numericMode, Matrix<std::string>& matrix);

// A field of a written row: a whole number (written as plain digits), a number (general text
// form) or a word (unchanged).
using TextField = std::variant<std::int32_t, double, std::string>;

// The values joined by TAB, followed by one CR.
std::string MatrixToText(const std::vector<TextField>& values);
std::string MatrixToText(const std::vector<double>& values);

// Steps of the parser.
std::vector<double> SplitNumbers(std::string_view text);
std::vector<std::string> SplitFields(std::string_view text);
// Strips blanks around text; returns the part before its first blank and leaves text the
// rest from that blank on (empty when there is none).
std::string NextToken(std::string& text);
// Each CR, TAB and LF replaced by one blank.
std::string BlankControlChars(std::string_view text);

}  // namespace fundara::feStringFunc
