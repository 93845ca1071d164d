#include "workbook/common/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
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
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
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

}  // namespace

std::string NumToText(double value) { return GeneralText(value, 15); }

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

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    std::size_t intEnd = i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    bool anyDigit = (intEnd > digitsStart) || (i > intEnd + 1);
    if (!anyDigit) return 0.0;
    std::size_t numEnd = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expDigits) numEnd = j;
    }
    std::string s(text.substr(begin, numEnd - begin));
    if (!s.empty() && s.front() == '+') s.erase(s.begin());
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow as the largest magnitude.
        bool neg = !s.empty() && s.front() == '-';
        auto ePos = s.find_first_of("eE");
        bool tiny = ePos != std::string::npos && s.find('-', ePos) != std::string::npos;
        if (tiny) return 0.0;
        return neg ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return v;
}

std::optional<double> ParseNumber(std::string_view text) {
    std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    std::size_t e = text.find_last_not_of(" \t");
    std::string s(text.substr(b, e - b + 1));
    std::size_t p = 0;
    if (s[p] == '+' || s[p] == '-') ++p;
    std::size_t ds = p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    std::size_t ie = p;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    }
    if (ie == ds && p <= ie + 1) return std::nullopt;
    if (p < s.size() && (s[p] == 'E' || s[p] == 'e')) {
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
        std::size_t es = p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
        if (p == es) return std::nullopt;
    }
    if (p != s.size()) return std::nullopt;
    if (s.front() == '+') s.erase(s.begin());
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is no number.
        if (std::fabs(v) > 1.0) return std::nullopt;
        auto ePos = s.find_first_of("eE");
        if (ePos == std::string::npos || s.find('-', ePos) == std::string::npos) return std::nullopt;
        return 0.0;
    }
    if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int32_t RoundToInt32(double value) {
    std::int64_t v = RoundHalfEven(value);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int32_t>(v);
}

std::int16_t RoundToInt16(double value) {
    std::int64_t v = RoundHalfEven(value);
    if (v < -32768 || v > 32767) throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<std::int16_t>(v);
}

}  // namespace fundara
