#pragma once
// What a cell holds and what it shows: the stored kind of a cell and the value it reads as.
#include <string>
#include <string_view>

namespace fundara {

// The kind of entry stored in a cell.
enum class CellType : unsigned char { Blank, Number, Text, Logical, Formula };

// Error values a formula can produce.
enum class CellError { None, Div0, NA, Value, Ref, Name, Num };

// "#DIV/0!", "#N/A", "#VALUE!", "#REF!", "#NAME?", "#NUM!"; "" for None.
std::string ErrorText(CellError error);
// The error whose text is `text` (exactly, case ignored), or None.
CellError ErrorFromText(std::string_view text);

// The value of a cell: a constant's own value or a formula's last computed value.
struct CellValue {
    enum class Kind { Blank, Number, Text, Logical, Error };
    Kind kind = Kind::Blank;
    double number = 0;                  // Number
    std::string text;                   // Text
    bool logical = false;               // Logical
    CellError error = CellError::None;  // Error

    static CellValue Blank() { return {}; }
    static CellValue Num(double v) {
        CellValue c;
        c.kind = Kind::Number;
        c.number = v;
        return c;
    }
    static CellValue Str(std::string s) {
        CellValue c;
        c.kind = Kind::Text;
        c.text = std::move(s);
        return c;
    }
    static CellValue Bool(bool b) {
        CellValue c;
        c.kind = Kind::Logical;
        c.logical = b;
        return c;
    }
    static CellValue Err(CellError e) {
        CellValue c;
        c.kind = Kind::Error;
        c.error = e;
        return c;
    }

    bool IsBlank() const { return kind == Kind::Blank; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsLogical() const { return kind == Kind::Logical; }
    bool IsError() const { return kind == Kind::Error; }

    // General text form: numbers as NumToText, logicals "TRUE"/"FALSE", errors their text,
    // blank "".
    std::string ToText() const;
    // Numeric reading: blank 0, a text that reads as a number that number (else 0),
    // TRUE 1, FALSE 0, an error 0.
    double ToNumber() const;

    friend bool operator==(const CellValue& a, const CellValue& b);
};

}  // namespace fundara
