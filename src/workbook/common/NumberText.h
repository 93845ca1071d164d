#pragma once
// Numbers as text, the same under every locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fundara {

// General text form of a double: at most 15 significant digits, no trailing zeros,
// "0.5" not ".5", exponent form (1E-05, 1.5E+15) below 1E-4 or from 1E15 on; -0 is "0".
std::string NumToText(double value);

// NumToText(value) appended to out, without building a string of its own (for long tables).
void AppendNumText(std::string& out, double value);

// The double NumToText(value)'s text reads back as (value rounded to 15 significant digits),
// without forming the text. Non-finite values come back unchanged.
double NumTextValue(double value);
// NumTextValue of each of count values, in place.
void NumTextValues(double* values, std::size_t count);

// The same for a value held in single precision: 7 significant digits, exponent form from 1E7 on.
std::string SingleToText(float value);

// Formats by a pattern such as "0", "0.00", "0.0000", "#,##0.00", "0.00E+00" or "0.00E-".
// Rounds half away from zero on the decimal value. Text outside the number part of the
// pattern is copied as it stands.
std::string FormatNumber(double value, std::string_view pattern);

// The longest leading decimal number of a text (blanks before it skipped): "12abc" reads 12,
// "2.5E-3" 0.0025, "FALSE" 0, "1,5" 1. A magnitude beyond the largest double reads as the
// largest one, one too small for a double as 0. For texts read so by rule (the engine's
// tokens, the zoom box, report cells); a number field reads its text with FieldNumber.
double LeadingNumber(std::string_view text);

// The whole text (blanks around it allowed) as a decimal number, or nothing. Reads as the
// correctly rounded double, however many digits are written; a magnitude too small for a
// double reads as 0, one beyond the largest double is no number, except that the 15-digit
// form of the largest (1.79769313486232E+308) reads as it.
std::optional<double> ParseNumber(std::string_view text);

// A number field's text with a decimal comma read as the point: where the text holds a comma
// and, with every comma as a point, reads wholly as one number (ParseNumber), that text
// ("6,5" gives "6.5", "0,750" "0.750", ",500" ".500", "1234,567" "1234.567"); any other text
// unchanged ("1,234.5", "6,5,3", "abc", "2.5"). A text that reads as a number whose one comma
// groups thousands (a sign, one to three digits not starting with 0, the comma and exactly
// three digits: "1,200", "-29,000", "999,999") is never guessed and stays as it is, so that
// the field refuses it.
std::string DecimalCommaText(std::string_view text);

// The number a number field stores: its whole text (blanks around it allowed) read with the
// decimal comma rule, a blank text 0 ("6,5" 6.5, "" 0); nothing for any other text ("12abc",
// "-9O", "-", "6,5 ft", "1,200"), which the field refuses.
std::optional<double> FieldNumber(std::string_view text);

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4), as a value stored
// in an integer receives it. Fails with FundaraError when the result lies outside [lo, hi].
std::int64_t RoundHalfEven(double value);
std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);

}  // namespace fundara
