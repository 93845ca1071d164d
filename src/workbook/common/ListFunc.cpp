#include "workbook/common/ListFunc.h"

#include <algorithm>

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
    int n = ListCount(list);
    for (int i = 1; i <= n - 1; ++i) {
        int s = i + 1;
        if (InList(list, list[static_cast<std::size_t>(i - 1)], s)) {
            value = list[static_cast<std::size_t>(i - 1)];
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

bool HasRepeatedItem(const std::vector<std::string>& items, int& index, int base) {
    // Items are compared whole, so an apostrophe inside an item cannot make a false match.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = 0; j < items.size(); ++j)
            if (i != j && EqualsNoCase(items[i], items[j])) {
                index = static_cast<int>(i) + base;
                return true;
            }
    return false;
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
