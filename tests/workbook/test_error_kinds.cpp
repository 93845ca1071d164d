// Failures carry the kind a caller acts on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

// Each case's lambda must throw a FundaraError. If it returns, ADD_FAILURE records the failure and
// the loop goes on to the next case.
TEST(ErrorKinds, EachFailureSaysWhatFailed) {
    const std::string dir = ::testing::TempDir();
    struct Case {
        const char* what;
        std::function<void()> fail;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"missing file", [&] { Book().ReadBook(dir + "/no-such-file.fdn"); }, ErrorKind::File},
        {"unwritable file", [&] { Book().WriteBook(dir + "/no/such/dir.fdn", FileType::Workbook); },
         ErrorKind::File},
        {"bad formula", [] { Book().SetCellFormula(1, 1, "=1+"); }, ErrorKind::BadInput},
        {"integer overflow", [] { RoundToInt16(40000); }, ErrorKind::BadInput},
        {"missing built-in book", [] { BuiltinBookText("NoSuchBook"); }, ErrorKind::NotFound},
        {"cell outside the sheet", [] { Book().SetCellNumber(0, 1, 1); }, ErrorKind::None},
    };
    // Only FundaraError is caught. Any other exception type escapes the loop, and gtest reports
    // the test as failed.
    for (const Case& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const FundaraError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
        }
    }
}

TEST(ErrorKinds, TheMessageAloneGivesNoKind) {
    // Without a kind argument the kind is None. The message comes back from what() unchanged,
    // whatever kind is given.
    EXPECT_EQ(FundaraError("x").kind(), ErrorKind::None);
    EXPECT_STREQ(FundaraError("x", ErrorKind::Model).what(), "x");
}
