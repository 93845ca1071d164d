#pragma once
// The built-in template's project with its "Combinations" sheet at hand: the fixture of the
// combination forms' tests.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

class CombinationsFixture : public ::testing::Test {
protected:
    CombinationsFixture() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        combos = project.SheetIndex(project::kCombinationsSheet);
    }
    std::string Cell(int row, int col) const { return project.SheetCellText(combos, row, col); }
    CellType Type(int row, int col) {
        project.SetCurrentSheet(combos);
        return project.GetCellType(row, col);
    }
    ScopedPlatform platform;
    Book project;
    int combos = 0;
};

}  // namespace fundara::test
