/*
 * Maps formula error codes to and from their display text, reads a CellValue as text or as a
 * number, and compares two values exactly. ErrorFromText is built on ErrorText, so the two
 * directions share one table. ToText and ToNumber switch on the kind and read only the field that
 * kind uses.
 */
#include "workbook/sheet/CellValue.h"

#include <cstring>

#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

std::string ErrorText(CellError error) {
    switch (error) {
    case CellError::None: return "";
    case CellError::Div0: return "#DIV/0!";
    case CellError::NA: return "#N/A";
    case CellError::Value: return "#VALUE!";
    case CellError::Ref: return "#REF!";
    case CellError::Name: return "#NAME?";
    case CellError::Num: return "#NUM!";
    }
    return "";
}

// Matching ignores case, so "#n/a" gives NA. None is not in the list, so it is returned only when
// no error text matches.
CellError ErrorFromText(std::string_view text) {
    for (CellError e : {CellError::Div0, CellError::NA, CellError::Value, CellError::Ref,
                        CellError::Name, CellError::Num})
        if (EqualsNoCase(text, ErrorText(e))) return e;
    return CellError::None;
}

std::string CellValue::ToText() const {
    switch (kind) {
    case Kind::Blank: return "";
    case Kind::Number: return NumToText(number);
    case Kind::Text: return text;
    case Kind::Logical: return logical ? "TRUE" : "FALSE";
    case Kind::Error: return ErrorText(error);
    }
    return "";
}

double CellValue::ToNumber() const {
    switch (kind) {
    case Kind::Number: return number;
    // A text that does not parse as a number reads as 0, not as an error, so Str("abc") and
    // Str("0") both give 0.
    case Kind::Text: return ParseNumber(text).value_or(0.0);
    case Kind::Logical: return logical ? 1.0 : 0.0;
    default: return 0.0;
    }
}

// Values of different kinds never compare equal, even when they print alike: Num(1) and Str("1")
// differ.
bool operator==(const CellValue& a, const CellValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case CellValue::Kind::Blank: return true;
    // Bitwise, so that -0 and NaN-free values compare exactly.
    case CellValue::Kind::Number: return std::memcmp(&a.number, &b.number, sizeof(double)) == 0;
    case CellValue::Kind::Text: return a.text == b.text;
    case CellValue::Kind::Logical: return a.logical == b.logical;
    case CellValue::Kind::Error: return a.error == b.error;
    }
    return false;
}

}  // namespace fundara
