#pragma once
// Reading the engine's text tables (TAB between fields, CR after every row) in tests.
#include <cmath>
#include <string>
#include <vector>

#include "workbook/common/NumberText.h"

namespace fundara::test {

// A text table as rows of fields.
inline std::vector<std::vector<std::string>> TableRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    for (char c : text) {
        if (c == '\t') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    return rows;
}

// A field as a number; NaN when it is none.
inline double TableNumber(const std::string& field) {
    auto v = ParseNumber(field);
    return v ? *v : NAN;
}

// Column c (from 1) of every row as numbers.
inline std::vector<double> TableColumn(const std::string& text, std::size_t c) {
    std::vector<double> out;
    for (const auto& r : TableRows(text))
        out.push_back(c <= r.size() ? TableNumber(r[c - 1]) : NAN);
    return out;
}

}  // namespace fundara::test
