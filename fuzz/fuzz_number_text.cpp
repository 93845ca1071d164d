// Number text: ParseNumber and LeadingNumber against the C library's strtod in the "C" locale,
// the decimal comma of number fields against its rule, and the general text form of any double
// reading back. The input is the text; its first
// eight bytes are also taken as the bits of a double.
#include <locale.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

using namespace fundara;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Only what both readers agree is a decimal number: digits, point, sign, exponent letter.
bool DecimalCharsOnly(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789.+-eE") == std::string::npos;
}

// The text of the largest double rounded to 15 digits: texts up to it read as the largest.
bool AtOrBelowLargest15(const std::string& s) {
    static const long double limit = strtold_l("1.79769313486232e308", nullptr, CLocale());
    return std::fabs(strtold_l(s.c_str(), nullptr, CLocale())) <= limit;
}

void CheckParse(const std::string& text) {
    std::optional<double> got = ParseNumber(text);
    // Blanks and tabs around the number are allowed; strip them for strtod.
    std::size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
    std::string core = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    if (!DecimalCharsOnly(core)) {
        FUZZ_CHECK(!got);
        return;
    }
    char* end = nullptr;
    double ref = strtod_l(core.c_str(), &end, CLocale());
    if (end != core.c_str() + core.size()) {
        FUZZ_CHECK(!got);
        return;
    }
    if (std::isinf(ref)) {
        if (got) FUZZ_CHECK(*got == std::copysign(kMax, ref) && AtOrBelowLargest15(core));
        return;  // refused unless the overshoot of the largest double's 15-digit form
    }
    FUZZ_CHECK(got.has_value());
    FUZZ_CHECK(Same(*got, ref));
}

void CheckLeading(const std::string& text) {
    double got = LeadingNumber(text);
    std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) {
        FUZZ_CHECK(got == 0);
        return;
    }
    std::string rest = text.substr(b);
    // strtod also reads hexadecimal, "inf" and "nan": compare only on a leading decimal number.
    std::size_t n = rest.find_first_not_of("0123456789.+-eE");
    std::string head = rest.substr(0, n);
    if (head.empty() || !std::strchr("+-.0123456789", head[0])) {
        FUZZ_CHECK(got == 0);
        return;
    }
    if (n != std::string::npos && (rest[n] == 'x' || rest[n] == 'X')) return;  // 0x...: hexadecimal
    char* end = nullptr;
    double ref = strtod_l(head.c_str(), &end, CLocale());
    if (end == head.c_str()) {
        FUZZ_CHECK(got == 0);
        return;
    }
    if (std::isinf(ref)) {
        FUZZ_CHECK(got == std::copysign(kMax, ref));
        return;
    }
    FUZZ_CHECK(Same(got, ref) || (got == 0 && ref == 0));
}

// The text, whose one comma stands at `comma`, reads as a number whose comma groups thousands:
// blanks, a sign, one to three digits not starting with 0, the comma and exactly three digits.
bool ThousandsGroup(const std::string& text, std::size_t comma) {
    const std::size_t b = text.find_first_not_of(" \t");
    std::string lead = text.substr(b, comma - b);
    if (!lead.empty() && (lead[0] == '+' || lead[0] == '-')) lead.erase(0, 1);
    if (lead.empty() || lead.size() > 3 || lead[0] == '0' ||
        lead.find_first_not_of("0123456789") != std::string::npos)
        return false;
    std::size_t digits = 0;
    while (comma + 1 + digits < text.size() && text[comma + 1 + digits] >= '0' &&
           text[comma + 1 + digits] <= '9')
        ++digits;
    return digits == 3;
}

// A field's text changes only where it holds one comma and no point, does not read as a
// thousands group, and with the comma as the point reads wholly as a number; it then is that
// text. A number field reads its whole text so: a blank text 0, any other the number the read
// text is, or none.
void CheckDecimalComma(const std::string& text) {
    const std::string read = DecimalCommaText(text);
    const std::size_t comma = text.find(',');
    bool changes = false;
    std::string pointed = text;
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
        text.find('.') == std::string::npos) {
        pointed[comma] = '.';
        changes = !ThousandsGroup(text, comma) && ParseNumber(pointed).has_value();
    }
    FUZZ_CHECK(read == (changes ? pointed : text));
    const std::optional<double> field = FieldNumber(text);
    if (text.find_first_not_of(" \t") == std::string::npos) {
        FUZZ_CHECK(field.has_value() && *field == 0);
        return;
    }
    const std::optional<double> whole = ParseNumber(read);
    FUZZ_CHECK(field.has_value() == whole.has_value());
    if (field) FUZZ_CHECK(Same(*field, *whole));
}

void CheckReadsBack(double v) {
    if (!std::isfinite(v)) return;
    const std::string t = NumToText(v);
    std::optional<double> back = ParseNumber(t);
    FUZZ_CHECK(back.has_value());
    double ref = strtod_l(t.c_str(), nullptr, CLocale());
    FUZZ_CHECK(*back == (std::isinf(ref) ? std::copysign(kMax, ref) : ref));
    // Fifteen significant digits are off by at most half a unit of the fifteenth (5e-15 of
    // the value when its first digit is 1), and reading the text back rounds once more (2^-53).
    FUZZ_CHECK(std::fabs(*back - v) <= std::max(std::fabs(v) * 5.12e-15, 1e-323));
    // The text against the C library's "%.15G", and its value formed without the text.
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.15G", v);
    if (v != 0) FUZZ_CHECK(t == printed);
    double value = v;
    NumTextValues(&value, 1);
    FUZZ_CHECK(Same(NumTextValue(v), *back) || (v == 0 && NumTextValue(v) == 0));
    FUZZ_CHECK(Same(value, NumTextValue(v)));
    float f = static_cast<float>(v);
    if (std::isfinite(f)) FUZZ_CHECK(ParseNumber(SingleToText(f)).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    CheckLeading(text);
    CheckDecimalComma(text);
    if (size >= 8) {
        std::uint64_t bits;
        std::memcpy(&bits, data, 8);
        CheckReadsBack(std::bit_cast<double>(bits));
        CheckReadsBack(LeadingNumber(text.substr(8)));
        // A pattern from the rest of the text formats any value without failing.
        (void)FormatNumber(std::bit_cast<double>(bits), text.substr(8, 40));
    }
    try {
        (void)RoundToInt16(LeadingNumber(text));
    } catch (const FundaraError&) {
    }
    return 0;
}
