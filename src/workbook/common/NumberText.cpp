#include "workbook/common/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "workbook/common/Error.h"

namespace fundara {
namespace {

// Decimal digits of a value rounded to `digits` significant digits: the digit string with
// trailing zeros removed and the decimal exponent of its first digit.
struct Decimal {
    bool negative = false;
    std::string digits;  // "15" for 1.5E+15
    int exponent = 0;
};

template <typename T>
Decimal ToDecimal(T value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto e = s.find('e');
    std::string_view mant = s.substr(0, e);
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    int exp = 0;
    std::string_view es = s.substr(e + 1);
    if (!es.empty() && es.front() == '+') es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), exp);
    d.exponent = exp;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string ExponentText(int exp, int minDigits, bool plusSign) {
    std::string out = exp < 0 ? "-" : (plusSign ? "+" : "");
    std::string digits = std::to_string(exp < 0 ? -exp : exp);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return out + digits;
}

template <typename T>
std::string GeneralText(T value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    Decimal d = ToDecimal(value, significant);
    std::string out = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent > significant - 1) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += "E" + ExponentText(d.exponent, 2, true);
        return out;
    }
    if (d.exponent >= 0) {
        std::string ip = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.exponent + 1));
        while (static_cast<int>(ip.size()) < d.exponent + 1) ip.push_back('0');
        out += ip;
        if (d.digits.size() > static_cast<std::size_t>(d.exponent + 1))
            out += "." + d.digits.substr(d.exponent + 1);
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return out;
}

// Shortest exact decimal digits of a double (round-trip form), as sign, digits, exponent.
Decimal ShortestDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    std::string_view es = s.substr(e + 1);
    if (!es.empty() && es.front() == '+') es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), d.exponent);
    return d;
}

// Rounds a digit string, keeping `keep` digits (half away from zero). May carry into a new
// leading digit, which raises the exponent.
void RoundDigits(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits = "0";
        d.exponent = 0;
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)]++;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        d.exponent = 0;
    }
}

bool IsZeroDigits(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

std::string GroupThousands(const std::string& ip) {
    std::string out;
    int n = static_cast<int>(ip.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(ip[static_cast<std::size_t>(i)]);
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out.push_back(',');
    }
    return out;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^-7 .. 10^15, as doubles.
constexpr double kPow10Compare[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
                                    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                    1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

__extension__ using Uint128 = unsigned __int128;

// 5^k for k = 0 .. 22.
constexpr auto kPow5 = [] {
    std::array<std::uint64_t, 23> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
}();

// The 15 significant digits of a finite a > 0 without a text: a rounded to n * 10^-k with
// 10^14 <= n <= 10^15 and 0 <= k <= 22. With a = m * 2^q, a * 10^k = m * 5^k * 2^(q + k) and
// m * 5^k is exact in 128 bits, so the rounding is exact. False where that does not apply
// (a >= 1E15, a < about 1E-8, subnormals) and on an exact tie; the caller then asks the
// library.
bool FastDigits15(double a, std::uint64_t& n, int& k) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;  // a = m * 2^q
    const int e2 = q + 52;        // floor(log2(a))
    // floor(log10(a)): floor(e2 * log10(2)) or one more. Near a power of ten the compared
    // double may be a unit off; the range check below then sends the value to the library.
    int e10 = (e2 * 78913) >> 18;
    if (e10 < -8 || e10 > 14) return false;
    e10 += a >= kPow10Compare[static_cast<std::size_t>(e10 + 8)] ? 1 : 0;
    k = 14 - e10;
    if (k < 0 || k > 22) return false;
    const Uint128 p = Uint128{m} * kPow5[static_cast<std::size_t>(k)];
    const int shift = -(q + k);  // 2 .. 58: the scaled value lies below 2^50
    if (shift < 2 || shift > 63) return false;
    const auto high = static_cast<std::uint64_t>(p >> 64), low = static_cast<std::uint64_t>(p);
    const std::uint64_t whole = (high << (64 - shift)) | (low >> shift);
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest == half || (high >> shift) != 0 || whole < 100000000000000 ||
        whole >= 1000000000000000)
        return false;
    n = whole + (rest > half ? 1 : 0);
    return true;
}

}  // namespace

double NumTextValue(double value) {
    if (value == 0) return 0.0;
    if (!std::isfinite(value)) return value;
    std::uint64_t n = 0;
    int k = 0;
    // n < 2^53 and 10^k exact: the quotient is the correctly rounded value of the text.
    if (FastDigits15(std::fabs(value), n, k))
        return std::copysign(static_cast<double>(n) / kPow10[k], value);
    return ParseNumber(NumToText(value)).value_or(0.0);
}

void NumTextValues(double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) values[i] = NumTextValue(values[i]);
}

std::string NumToText(double value) {
    if (value == 0 || !std::isfinite(value)) return GeneralText(value, 15);
    std::string out;
    AppendNumText(out, value);
    return out;
}

std::string SingleToText(float value) { return GeneralText(value, 7); }

std::string FormatNumber(double value, std::string_view pattern) {
    // Split the pattern into literal prefix, the number part and literal suffix.
    auto isNumChar = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    std::size_t start = 0;
    while (start < pattern.size() && !isNumChar(pattern[start])) ++start;
    std::size_t end = start;
    int intZeros = 0, fracDigits = 0, expDigits = 0;
    bool grouping = false, inFrac = false, scientific = false, expPlus = false;
    while (end < pattern.size()) {
        char c = pattern[end];
        if (c == '0' || c == '#') {
            if (inFrac) {
                ++fracDigits;
            } else if (c == '0') {
                ++intZeros;
            }
        } else if (c == '.') {
            inFrac = true;
        } else if (c == ',') {
            grouping = true;
        } else if ((c == 'E' || c == 'e') && end + 1 < pattern.size() &&
                   (pattern[end + 1] == '+' || pattern[end + 1] == '-')) {
            scientific = true;
            expPlus = pattern[end + 1] == '+';
            end += 2;
            while (end < pattern.size() && (pattern[end] == '0' || pattern[end] == '#')) {
                ++expDigits;
                ++end;
            }
            break;
        } else {
            break;
        }
        ++end;
    }
    std::string prefix(pattern.substr(0, start));
    std::string suffix(pattern.substr(end));
    if (start == end) return prefix + NumToText(value) + suffix;
    if (!std::isfinite(value)) return prefix + NumToText(value) + suffix;

    Decimal d = ShortestDecimal(value);
    std::string body;
    if (scientific) {
        if (value == 0) {
            d.digits = "0";
            d.exponent = 0;
        }
        int lead = intZeros > 0 ? intZeros : 1;
        RoundDigits(d, lead + fracDigits);
        int exp = d.exponent - (lead - 1);
        std::string digits = d.digits;
        // A carry (9.996 -> 10.00) leaves one digit too many; the exponent already took it.
        digits.resize(static_cast<std::size_t>(lead + fracDigits), '0');
        body = digits.substr(0, static_cast<std::size_t>(lead));
        if (fracDigits > 0) body += "." + digits.substr(static_cast<std::size_t>(lead));
        body += "E" + ExponentText(exp, expDigits > 0 ? expDigits : 1, expPlus);
    } else {
        // Keep the digits up to fracDigits places after the point.
        int keep = d.exponent + 1 + fracDigits;
        if (value == 0) {
            d.digits = "0";
            d.exponent = 0;
            keep = 1;
        }
        RoundDigits(d, keep);
        if (IsZeroDigits(d.digits)) {
            d.digits = "0";
            d.exponent = 0;
        }
        std::string ip, fp;
        if (d.exponent >= 0) {
            ip = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.exponent + 1));
            while (static_cast<int>(ip.size()) < d.exponent + 1) ip.push_back('0');
            if (d.digits.size() > static_cast<std::size_t>(d.exponent + 1))
                fp = d.digits.substr(d.exponent + 1);
        } else {
            fp = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
        }
        while (static_cast<int>(fp.size()) < fracDigits) fp.push_back('0');
        fp.resize(static_cast<std::size_t>(fracDigits));
        // Strip leading zeros of the whole part down to the number of '0' placeholders.
        std::size_t nz = ip.find_first_not_of('0');
        ip = nz == std::string::npos ? std::string() : ip.substr(nz);
        while (static_cast<int>(ip.size()) < intZeros) ip.insert(ip.begin(), '0');
        if (grouping) ip = GroupThousands(ip);
        body = ip;
        if (fracDigits > 0) body += "." + fp;
        if (IsZeroDigits(d.digits)) d.negative = false;
    }
    return prefix + (d.negative && value != 0 ? "-" : "") + body + suffix;
}

namespace {

// A decimal number as written: optional sign, digits, optional point and digits (at least one
// digit in all), optional exponent. Besides its extent, the scan keeps what classifies a value
// out of range: the significant digits and the decimal exponent of the first of them.
struct DecimalScan {
    std::size_t end = 0;  // one past the number; 0 when there is none
    bool negative = false;
    std::string significant;  // no leading or trailing zeros; empty for zero
    long long exponent = 0;   // of the first significant digit
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the longest decimal number at the start of text. An exponent without digits is not
// part of it ("3E" is 3).
DecimalScan ScanDecimal(std::string_view text) {
    DecimalScan d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    long long position = 0;  // decimal exponent of the next digit read, relative to the point
    std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    std::size_t intEnd = i;
    std::size_t fracStart = i, fracEnd = i;
    if (i < text.size() && text[i] == '.') {
        fracStart = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        fracEnd = i;
    }
    if (intEnd == intStart && fracEnd == fracStart) return d;
    position = static_cast<long long>(intEnd - intStart) - 1;
    bool leading = true;
    auto digit = [&](char c) {
        if (leading && c == '0') {
            --position;
            return;
        }
        if (leading) d.exponent = position;
        leading = false;
        d.significant.push_back(c);
    };
    for (std::size_t k = intStart; k < intEnd; ++k) digit(text[k]);
    for (std::size_t k = fracStart; k < fracEnd; ++k) digit(text[k]);
    while (!d.significant.empty() && d.significant.back() == '0') d.significant.pop_back();
    d.end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        std::size_t expStart = j;
        long long e = 0;
        // Saturates far beyond any double's range.
        for (; j < text.size() && IsDigit(text[j]); ++j)
            if (e < 1'000'000'000) e = e * 10 + (text[j] - '0');
        if (j > expStart) {
            d.end = j;
            d.exponent += expNegative ? -e : e;
        }
    }
    return d;
}

// The 15-digit text of the largest double, 1.79769313486232E+308, lies above it: a value up to
// that text is the rounded form of a finite double and reads as the largest one.
bool RoundsToLargestDouble(const DecimalScan& d) {
    return d.exponent == 308 && d.significant <= std::string_view("179769313486232");
}

enum class Range { Finite, Overflow, Underflow };

// Converts the scanned number (text[0, d.end)); out of range is told from the value the text
// denotes, not from how it is written.
Range Convert(std::string_view text, const DecimalScan& d, double& value) {
    std::string_view s = text.substr(0, d.end);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc::result_out_of_range) return Range::Finite;
    // from_chars leaves value as it was: decide from the digits (a value out of range is
    // either below 1E-323 or above 1E+308).
    if (d.exponent < 0) {
        value = d.negative ? -0.0 : 0.0;
        return Range::Underflow;
    }
    value = d.negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return RoundsToLargestDouble(d) ? Range::Finite : Range::Overflow;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.remove_prefix(i);
    DecimalScan d = ScanDecimal(text);
    if (d.end == 0) return 0.0;
    double v = 0.0;
    Convert(text, d, v);  // overflow reads as the largest magnitude, underflow as 0
    return v;
}

std::optional<double> ParseNumber(std::string_view text) {
    std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    std::size_t e = text.find_last_not_of(" \t");
    text = text.substr(b, e - b + 1);
    DecimalScan d = ScanDecimal(text);
    if (d.end == 0 || d.end != text.size()) return std::nullopt;
    double v = 0.0;
    if (Convert(text, d, v) == Range::Overflow) return std::nullopt;  // too small reads as 0
    return v;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text reads as a number whose one comma groups thousands: a sign, one to three digits
// that do not start with 0, the comma and exactly three digits (whatever follows them).
bool GroupsThousands(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t lead = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == lead || i - lead > 3 || text[lead] == '0') return false;
    if (i == text.size() || text[i] != ',') return false;
    std::size_t digits = 0;
    while (i + 1 + digits < text.size() && IsDigit(text[i + 1 + digits])) ++digits;
    return digits == 3;
}

}  // namespace

std::string DecimalCommaText(std::string_view text) {
    std::string pointed(text);
    if (pointed.find(',') == std::string::npos || GroupsThousands(text)) return pointed;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return ParseNumber(pointed) ? pointed : std::string(text);
}

std::optional<double> FieldNumber(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), IsBlank)) return 0.0;
    return ParseNumber(DecimalCommaText(text));
}

std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int32_t RoundToInt32(double value) {
    std::int64_t v = RoundHalfEven(value);
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int32_t>(v);
}

std::int16_t RoundToInt16(double value) {
    std::int64_t v = RoundHalfEven(value);
    if (v < -32768 || v > 32767) throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int16_t>(v);
}

namespace {

// Writes the `count` decimal digits of v (with leading zeros) ending at end.
void WriteDigits(char* end, std::uint32_t v, int count) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2, v /= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
    }
    if (count == 1) *--end = static_cast<char>('0' + v % 10);
}

}  // namespace

void AppendNumText(std::string& out, double value) {
    if (std::isnan(value) || std::isinf(value) || value == 0) {
        out += GeneralText(value, 15);
        return;
    }
    // The digits as GeneralText takes them: 15 significant, trailing zeros dropped.
    char digits[24];
    int nd = 0;
    int exp = 0;
    std::uint64_t n = 0;
    int k = 0;
    if (FastDigits15(std::fabs(value), n, k)) {
        exp = 14 - k;
        if (n == 1000000000000000) {  // rounded up to the next power of ten
            n /= 10;
            ++exp;
        }
        WriteDigits(digits + 7, static_cast<std::uint32_t>(n / 100000000), 7);
        WriteDigits(digits + 15, static_cast<std::uint32_t>(n % 100000000), 8);
        nd = 15;
    } else {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                       std::chars_format::scientific, 14);
        const char* e = std::find(buf, res.ptr, 'e');
        for (const char* q = buf; q < e; ++q)
            if (*q != '.') digits[nd++] = *q;
        const char* es = e + 1;
        if (es < res.ptr && *es == '+') ++es;
        std::from_chars(es, res.ptr, exp);
    }
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    // At most sign, "0.", four zeros and 15 digits, or sign, 16 characters and "E+308".
    char text[40];
    char* p = text;
    auto put = [&p](const char* from, int count) {
        std::memcpy(p, from, static_cast<std::size_t>(count));
        p += count;
    };
    if (std::signbit(value)) *p++ = '-';
    if (exp < -4 || exp > 14) {
        *p++ = digits[0];
        if (nd > 1) {
            *p++ = '.';
            put(digits + 1, nd - 1);
        }
        *p++ = 'E';
        *p++ = exp < 0 ? '-' : '+';
        const int a = exp < 0 ? -exp : exp;
        const int width = a < 100 ? 2 : 3;
        WriteDigits(p + width, static_cast<std::uint32_t>(a), width);
        p += width;
    } else if (exp >= 0) {
        const int ip = exp + 1;
        if (nd > ip) {
            put(digits, ip);
            *p++ = '.';
            put(digits + ip, nd - ip);
        } else {
            put(digits, nd);
            for (int z = nd; z < ip; ++z) *p++ = '0';
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int z = 1; z < -exp; ++z) *p++ = '0';
        put(digits, nd);
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

}  // namespace fundara
