// A failure that escapes a window event's handler is shown once; the program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/EventBoundary.h"
#include "support/ScriptedPlatform.h"
#include "workbook/common/Error.h"

using namespace fundara;

// Each case runs a handler through AtEventBoundary and checks both its returned value and what the
// prompter recorded.
TEST(EventBoundary, AFailureIsShownOnceAndTheEventCountsAsHandled) {
    struct Case {
        const char* what;
        std::function<bool()> handler;
        bool result;
        const char* shown;  // nullptr: no message
    };
    // A FundaraError's text is shown unchanged; another std::exception gets "Unexpected error: "
    // before its what(); any other thrown value gets the bare "Unexpected error.". Every failure
    // returns true.
    const Case cases[] = {
        {"handled", [] { return true; }, true, nullptr},
        {"ignored", [] { return false; }, false, nullptr},
        {"our failure", []() -> bool { throw FundaraError("Sheet : X\nNot found."); }, true,
         "Sheet : X\nNot found."},
        {"a fault of the program", []() -> bool { throw std::out_of_range("vector index"); }, true,
         "Unexpected error: vector index"},
        {"not an exception class", []() -> bool { throw 42; }, true, "Unexpected error."},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each case starts with an empty record of shown messages.
        test::ScopedPlatform platform;
        EXPECT_EQ(AtEventBoundary(c.handler), c.result) << c.what;
        if (!c.shown) {
            EXPECT_TRUE(platform.prompter.shown.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(platform.prompter.shown[0].text, c.shown);
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.prompter.shown[0].title, "Error");
    }
}

// Unlike the test above, no ScopedPlatform is installed here.
TEST(EventBoundary, NoBoxAvailableStillEndsQuietly) {
    // Without an installed prompter a message box throws: the boundary still returns.
    EXPECT_TRUE(AtEventBoundary([]() -> bool { throw std::logic_error("x"); }));
}
