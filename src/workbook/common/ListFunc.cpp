#include "workbook/common/ListFunc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>

#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

int ListCount(const std::vector<double>& list) { return static_cast<int>(list.size()); }

bool InList(const std::vector<double>& list, double value, int& start, Direction direction) {
    int n = ListCount(list);
    if (direction == Direction::Forward) {
        for (int i = std::max(start, 1); i <= n; ++i)
            if (ApproxEqual(list[static_cast<std::size_t>(i - 1)], value)) {
                start = i;
                return true;
            }
    } else if (direction == Direction::Backward) {
        for (int i = std::min(start, n); i >= 1; --i)
            if (ApproxEqual(list[static_cast<std::size_t>(i - 1)], value)) {
                start = i;
                return true;
            }
    }
    start = -1;
    return false;
}

bool FindDuplicate(const std::vector<double>& list, double& value, int& index) {
    // From the end: each item against the set of those after it, where the nearest one above
    // and the nearest one below are the only ones that can lie within ApproxEqual (rounded
    // differences grow with the distance). The last hit is the first item repeated later.
    std::set<double> later;
    int first = -1;
    for (std::size_t i = list.size(); i-- > 0;) {
        const double x = list[i];
        if (std::isnan(x)) continue;  // equal to nothing, and no place in an order
        const auto above = later.lower_bound(x);
        if ((above != later.end() && ApproxEqual(*above, x)) ||
            (above != later.begin() && ApproxEqual(*std::prev(above), x)))
            first = static_cast<int>(i) + 1;
        later.insert(x);
    }
    index = first;
    if (first < 0) return false;
    value = list[static_cast<std::size_t>(first - 1)];
    return true;
}

bool HasRepeatedItem(const std::vector<std::string>& items, int& index, int base) {
    // Items are compared whole, so an apostrophe inside an item cannot make a false match.
    // The first item that has an equal anywhere is the first of the earliest repeated name.
    std::unordered_map<std::string, std::size_t> firstOf;
    firstOf.reserve(items.size());
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto [at, added] = firstOf.try_emplace(ToLower(items[i]), i);
        if (!added) first = std::min(first.value_or(at->second), at->second);
    }
    if (!first) return false;
    index = static_cast<int>(*first) + base;
    return true;
}

bool HasRepeatedItem(const std::vector<double>& items, int& index, int base) {
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (double v : items) texts.push_back(NumToText(v));
    return HasRepeatedItem(texts, index, base);
}

bool HasBlankItem(const std::vector<std::string>& items) {
    for (const auto& s : items)
        if (Trim(s).empty()) return true;
    return false;
}

int GetColorByte(long long color, int n) {
    if (n < 1 || n > 3 || color < 0 || color >= 16777216) return -1;
    return static_cast<int>((color >> (8 * (n - 1))) & 255);
}

}  // namespace fundara
