#pragma once
// A workbook's content for comparisons: its file text without the current sheet and the
// selections, which reading named cells moves.
#include <nlohmann/json.hpp>

#include "workbook/sheet/Book.h"

namespace fundara::test {

inline nlohmann::json BookContent(const Book& book) {
    nlohmann::json j = nlohmann::json::parse(book.BookJson());
    j.erase("currentSheet");
    for (auto& sheet : j["sheets"])
        for (const char* key : {"selection", "activeCell", "firstVisible"}) sheet.erase(key);
    return j;
}

}  // namespace fundara::test
