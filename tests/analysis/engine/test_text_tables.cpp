// Text tables: parsing into matrices and writing rows.
#include <gtest/gtest.h>

#include "analysis/engine/feMathFunc.h"
#include "analysis/engine/feStringFunc.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::feStringFunc;

TEST(TextTables, CountRowsCols) {
    struct Case {
        const char* text;
        std::int32_t rows, cols;
    };
    // Rows count CR-terminated lines, with at least one row; CR LF counts once. The column count
    // comes from the widest row, and an empty field between tabs still counts: "1\t\t3\r" gives 1
    // row and 3 columns.
    const Case cases[] = {
        {"", 1, 1},          {"5", 1, 1},       {"1\t2\t3\r4\t5\t6", 1, 3}, {"1\t\t3\r", 2 - 1, 3},
        {"a\tb\rc\r", 2, 2}, {"x\ty\tz", 1, 3}, {"1\r\n2\r\n", 2, 1},
    };
    for (const auto& c : cases) {
        // The -1 starting values make sure both outputs are written.
        std::int32_t r = -1, k = -1;
        CountRowsCols(c.text, r, k);
        EXPECT_EQ(r, c.rows) << c.text;
        EXPECT_EQ(k, c.cols) << c.text;
    }
}

TEST(TextTables, NumericParse) {
    struct Case {
        const char* text;
        std::int32_t rows, cols;
        std::vector<double> cells;  // row by row
    };
    // Cells fill row by row from the values read, skipping empty fields; cells left over read 0.
    // For example, 4, 5 then 6, 7, 8 fill row 2 with 4, 5, 6 and row 3 with 7, 8, 0. A field reads
    // its leading number: "12abc" gives 12, "1,5" gives 1, and FALSE gives 0.
    const Case cases[] = {
        {"", 1, 1, {0}},
        {"5", 1, 1, {5}},
        {"1\t2\t3\r4\t5\t6", 1, 3, {1, 2, 3}},  // unterminated last row ignored
        {"1\t\t3\r", 1, 3, {1, 3, 0}},          // an empty field is no field
        {"1\t2\t3\r4\t5\r6\t7\t8\r", 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 0}},  // short row borrows
        {"1\t2\r\n3\t4\r\n", 2, 2, {1, 2, 3, 4}},                         // CR LF like CR
        {"2.5E-3\t12abc\tFALSE\t1,5\r", 1, 4, {0.0025, 12, 0, 1}},
        {"-1E-05\t 7 \r", 1, 2, {-0.00001, 7}},
    };
    for (const auto& c : cases) {
        Matrix<double> m;
        TextToMatrix(c.text, true, m);
        ASSERT_EQ(m.Rows(), c.rows) << c.text;
        ASSERT_EQ(m.Cols(), c.cols) << c.text;
        std::size_t k = 0;
        for (std::int32_t r = 1; r <= m.Rows(); ++r)
            for (std::int32_t col = 1; col <= m.Cols(); ++col)
                EXPECT_EQ(m(r, col), c.cells[k++]) << c.text;
    }
}

TEST(TextTables, WordModeAndElementTypes) {
    Matrix<std::string> w;
    // In word mode commas split words within a tab column; the words then flow into cells as
    // numbers do.
    TextToMatrix("0.5,FALSE\r", false, w);
    ASSERT_EQ(w.Cols(), 1);  // the comma separates words, not columns
    TextToMatrix("0.5,FALSE\tTRUE\r", false, w);
    ASSERT_EQ(w.Cols(), 2);
    EXPECT_EQ(w(1, 1), "0.5");
    EXPECT_EQ(w(1, 2), "FALSE");
    // Row 2 has one word, so its second cell is filled with the word "0".
    TextToMatrix("0\tFALSE\tFALSE\r0.25\r", false, w);  // missing words read 0
    EXPECT_EQ(w(2, 1), "0.25");
    EXPECT_EQ(w(2, 2), "0");
    Matrix<double> n;
    // Numeric mode keeps only the leading number of "0.5,FALSE".
    TextToMatrix("0.5,FALSE\r", true, n);
    ASSERT_EQ(n.Rows(), 1);
    ASSERT_EQ(n.Cols(), 1);
    EXPECT_EQ(n(1, 1), 0.5);
    TextToMatrix("1.5\tFALSE\t-2\r", false, n);  // a word in a double matrix reads 0
    EXPECT_EQ(n(1, 1), 1.5);
    EXPECT_EQ(n(1, 2), 0);
    EXPECT_EQ(n(1, 3), -2);

    // Integer cells: halves to even, out of range reads 0.
    Matrix<std::int16_t> i;
    // Halves round to even (2.5 to 2, 3.5 to 4, -2.5 to -2). Values outside -32768 to 32767, and
    // non-numbers, read 0.
    TextToMatrix("4\t3.6\t5\r2.5\t3.5\t-2.5\r32767\t32768\t-32768\r-40000\t1E+30\tx\r", true, i);
    const std::int16_t want[4][3] = {{4, 4, 5}, {2, 4, -2}, {32767, 0, -32768}, {0, 0, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(i(r + 1, c + 1), want[r][c]) << r << "," << c;
    // Row 5 lies past the four parsed rows, so indexing it throws.
    EXPECT_THROW(i(5, 1), FundaraError);
}

// No length limit: a table of about 400 elements at full precision is well beyond 32,767
// characters.
TEST(TextTables, LongTablesParse) {
    std::string text;
    // Each row is about 45 characters, so 5,000 rows exceed 100,000.
    for (int k = 1; k <= 5000; ++k)
        text += std::to_string(k) + "\t0.0833333333333333\t-1.23456789012345E-05\r";
    ASSERT_GT(text.size(), 100000u);
    Matrix<double> m;
    TextToMatrix(text, true, m);
    ASSERT_EQ(m.Rows(), 5000);
    EXPECT_EQ(m(5000, 1), 5000);
    EXPECT_EQ(m(5000, 3), -1.23456789012345E-05);
}

TEST(TextTables, MatrixToText) {
    // Fields are tab-separated with a CR at the end. Small and large doubles take a signed
    // two-digit exponent (-1E-05, 1.5E+15), and -0.0 prints as 0.
    EXPECT_EQ(MatrixToText(std::vector<TextField>{3.0, 2.5, -0.00001, std::string("FALSE")}),
              "3\t2.5\t-1E-05\tFALSE\r");
    EXPECT_EQ(MatrixToText(std::vector<TextField>{std::int32_t{12}, std::string(" "), 1.5E15}),
              "12\t \t1.5E+15\r");
    EXPECT_EQ(MatrixToText(std::vector<double>{-0.0, 0.1}), "0\t0.1\r");
}

TEST(TextTables, SplittingSteps) {
    EXPECT_EQ(BlankControlChars("a\tb\rc\nd"), "a b c d");
    std::string t = "  ab  cd ";
    // NextToken consumes the token from t and returns an empty string once nothing is left.
    EXPECT_EQ(NextToken(t), "ab");
    EXPECT_EQ(NextToken(t), "cd");
    EXPECT_EQ(NextToken(t), "");
    // Splits on commas and tabs and drops the empty field between the two tabs.
    EXPECT_EQ(SplitFields("a,b\t\tc\r"), (std::vector<std::string>{"a", "b", "c"}));
    // SplitNumbers splits only on tabs, so "1,5" reads its leading 1.
    EXPECT_EQ(SplitNumbers("1,5\t-2\r"), (std::vector<double>{1, -2}));
}

TEST(TextTables, MaxIntegerAndIncrement) {
    using feMathFunc::MaxInteger;
    // Empty input and values below -32767 give -32767; a value above 32767 throws.
    EXPECT_EQ(MaxInteger({}), -32767);
    EXPECT_EQ(MaxInteger({-40000}), -32767);
    EXPECT_EQ(MaxInteger({3, 9, 1}), 9);
    EXPECT_THROW(MaxInteger({32768}), FundaraError);
    int x = 4;
    // The step defaults to 1: 4 + 1 + 3 = 8.
    feMathFunc::Increment(x);
    feMathFunc::Increment(x, 3);
    EXPECT_EQ(x, 8);
}
