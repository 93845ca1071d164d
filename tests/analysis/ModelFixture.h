#pragma once
// A project for the model and load tests: the program's books reset to the built-in
// template and its data sheets filled row by row, with readers of the analysis workbook.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/LoadFunc.h"
#include "analysis/ModelLayout.h"
#include "support/ScriptedPlatform.h"
#include "support/TextTables.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

using namespace fundara::layout;

// One row of a data sheet as typed entries ("" leaves a cell blank).
using Row = std::vector<std::string>;

inline std::string N(double v) { return NumToText(v); }

class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SeedSmallRandom(20240611);
        SetLoadOffsetSource(nullptr);
    }
    ~ModelTest() override { SetLoadOffsetSource(nullptr); }

    Book& project() { return RurururDataBook(); }
    Book& model() { return ElementDataBook(); }
    Book& calc() { return CalcBook(); }

    // Replaces the data rows of a project sheet.
    void SetRows(const char* sheetName, std::initializer_list<Row> rows) {
        SetRows(sheetName, std::vector<Row>(rows));
    }
    void SetRows(const char* sheetName, const std::vector<Row>& rows) {
        Book& b = project();
        ASSERT_TRUE(SelectSheet(b, sheetName));
        ClearSheet(b, ClearKind::Contents);
        int r = 1;
        for (const Row& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c)
                b.SetCellEntry(r, static_cast<int>(c) + 1, row[c]);
            ++r;
        }
    }
    void ClearRows(const char* sheetName) { SetRows(sheetName, {}); }

    // A named parameter's value, entered as typed.
    void SetParam(const char* name, const std::string& entry) {
        Book& b = project();
        b.SetSelection(name);
        b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
    }

    // Sections as stored: start width (ft), end width (ft), thickness (in), length (ft).
    void SetSections(std::initializer_list<Row> rows) { SetRows("Sections", rows); }

    // A bare model: the given sections, no columns, no supports, no locations, no removed
    // springs, no loads, spacing as given (0 switches it off).
    void BareModel(std::initializer_list<Row> sections, double spacing) {
        SetSections(sections);
        ClearRows("Columns");
        ClearRows("Supports");
        ClearRows("Intervals");
        ClearRows("Removed Springs");
        for (const char* s : {"PointLoads", "UniformLoads", "TrapezoidalLoads", "PressureLoads"})
            ClearRows(s);
        SetParam("vEnableLocations", "0");
        SetParam("vEnableSpacing", spacing > 0 ? "1" : "0");
        if (spacing > 0) SetParam("vIntervalSpacing", N(spacing));
    }

    // A 5 ft footing, nodes every foot and at the template's first column (4.25 ft), on springs
    // at every node but x = 2 and 3 ft (a removed range), release on: combination "UP" (active
    // as given) an upward line load of 10 per ft (case U), combination "DOWN" the same downward
    // (case W).
    void UpliftFooting(bool upliftActive) {
        BareModel({{"4", "4", "24", "5"}}, 1);
        SetRows("Columns", {{"30", "30", "4.25"}});
        SetParam("vSpringFlags", "3");
        SetRows("Removed Springs", {{"2", "3"}});
        SetRows("LoadCases", {{"Selfweight", "FALSE"}, {"W", "TRUE"}, {"U", "TRUE"}});
        SetRows("UniformLoads", {{"W", "TRUE", "-10", "0", "5"}, {"U", "TRUE", "10", "0", "5"}});
        SetRows("Combinations", {{"UP", "DOWN"},
                                 {upliftActive ? "TRUE" : "FALSE", "TRUE"},
                                 {"Selfweight", "Selfweight"},
                                 {"FALSE", "FALSE"},
                                 {"1", "1"},
                                 {"W", "W"},
                                 {"FALSE", "TRUE"},
                                 {"1", "1"},
                                 {"U", "U"},
                                 {"TRUE", "FALSE"},
                                 {"1", "1"}});
    }

    // The uplift footing's "Combinations" replaced: combination i named names[i], active as
    // given, carries U (upward, lift[i] "TRUE") or else W, times factors[i].
    void UpliftCombinations(const Row& names, const Row& active, const Row& lift,
                            const Row& factors) {
        Row down;
        for (const std::string& l : lift) down.push_back(l == "TRUE" ? "FALSE" : "TRUE");
        const Row self(names.size(), "Selfweight"), no(names.size(), "FALSE"),
            one(names.size(), "1"), w(names.size(), "W"), u(names.size(), "U");
        SetRows("Combinations", {names, active, self, no, one, w, down, factors, u, lift, factors});
    }

    // A cell of the analysis workbook by sheet name.
    double Cell(const char* sheet, int r, int c) {
        const int s = model().SheetIndex(sheet);
        EXPECT_GT(s, 0) << sheet;
        return model().SheetCellNumber(s, r, c);
    }
    CellValue Value(const char* sheet, int r, int c) {
        return model().SheetValue(model().SheetIndex(sheet), r, c);
    }

    ScopedPlatform platform;
};

}  // namespace fundara::test
