#pragma once
// A dialog's OK whose store failed: the last box is the failure's message in a critical box
// "Fundara", the dialog stays open, and the book is as it was before OK.
#include <gtest/gtest.h>

#include <QDialog>
#include <nlohmann/json.hpp>
#include <string>

#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"

namespace fundara::test {

inline void ExpectStoreRefused(const QDialog& d, const ScriptedPrompter& prompter,
                               const std::string& message, const Book& book,
                               const nlohmann::json& before) {
    ASSERT_FALSE(prompter.shown.empty());
    const MessageRequest& box = prompter.shown.back();
    EXPECT_EQ(box.text, message);
    EXPECT_EQ(box.title, "Fundara");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(BookContent(book) == before);
}

}  // namespace fundara::test
