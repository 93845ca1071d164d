#pragma once
// The layouts of the analysis workbooks: the sheets of ElementData and the scratch sheet of
// Calc, their columns and the rows of the load tables. The code that writes them and the
// tests that read them use these names, never bare numbers or letters.
#include <string>

namespace fundara {

class Book;

namespace layout {

// ---- ElementData ------------------------------------------------------------------------------
inline constexpr const char* kElementSheet = "Sheet1";    // one row per element
inline constexpr const char* kNodeSheet = "Sheet2";       // one row per node
inline constexpr const char* kCaseNodalSheet = "Sheet3";  // nodal loads per load case
inline constexpr const char* kCaseEndSheet = "Sheet4";    // fixed-end actions per load case
inline constexpr const char* kCombNodalSheet = "Sheet5";  // nodal loads per combination
inline constexpr const char* kCombEndSheet = "Sheet6";    // fixed-end actions per combination
inline constexpr const char* kCasePointSheet = "Sheet7";  // point loads by position per case
inline constexpr const char* kCombPointSheet = "Sheet8";  // the same per combination
inline constexpr int kElementDataSheets = 8;

// "Sheet1", row e = element e (from node e to node e + 1). L to S hold formulas.
enum ElementColumn : int {
    kEleNo = 1,  // A  e
    kStart,      // B  start node e
    kEnd,        // C  end node e + 1
    kX1,         // D  x of the start node
    kX2,         // E  x of the end node
    kXAvg,       // F  (X1 + X2) / 2
    kLength,     // G  X2 - X1
    kWid1,       // H  section width at X1
    kWid2,       // I  section width at X2
    kWidAvg,     // J  (Wid1 + Wid2) / 2
    kThk,        // K  section thickness less the concrete cover
    kArea1,      // L  H * K
    kArea2,      // M  I * K
    kAreaAvg,    // N  J * K
    kInert1,     // O  H K^3 / 12
    kInert2,     // P  I K^3 / 12
    kInertAvg,   // Q  J K^3 / 12
    kPjArea1,    // R  contact area of the first half, (H + J) G / 4
    kPjArea2,    // S  contact area of the second half, (I + J) G / 4
    kKs1,        // T  spring of the first half (doubled on element 1)
    kKs2,        // U  spring of the second half (doubled on the last element)
    kWT1,        // V  self weight per length at X1
    kWT2,        // W  self weight per length at X2
};
inline constexpr int kElementColumns = kWT2;

// "Sheet2", row i = node i.
enum NodeColumn : int {
    kNode = 1,  // A  i
    kX,         // B  x
    kY,         // C  0
    kDispX,     // D  FALSE (free)
    kDispY,     // E  FALSE, or the prescribed vertical displacement
    kDispZ,     // F  FALSE, or the prescribed rotation of a fixed support
    kKX,        // G  0
    kKY,        // H  the vertical soil spring
    kKZ,        // I  0
    kPjArea,    // J  the tributary contact area
};
inline constexpr int kNodeColumns = kPjArea;

// "Sheet3" to "Sheet6": load case (or combination) k owns three columns, Fx, Fy, Mz.
inline constexpr int LoadColumn(int k) { return 3 * k - 2; }
// "Sheet4" and "Sheet6": two rows per element, its start and its end.
inline constexpr int StartRow(int element) { return 2 * element - 1; }
inline constexpr int EndRow(int element) { return 2 * element; }
// "Sheet7" and "Sheet8": A the position, then one column per load case (combination) k.
inline constexpr int kPositionColumn = 1;
inline constexpr int PointColumn(int k) { return k + 1; }

// ---- Calc "Sheet1" ------------------------------------------------------------------------------
inline constexpr int kCalcSheet = 1;
inline constexpr const char* kCalcSheetName = "Sheet1";
// The position list: x and its kind.
enum PositionColumn : int { kPositionX = 1, kPositionKind = 2 };
// The node table that replaces it: node number, x, y = 0.
enum CalcNodeColumn : int { kCalcNode = 1, kCalcNodeX = 2, kCalcNodeY = 3 };
// The node sums of the springs and contact areas: the half of the element starting at the
// node (A), the half of the element ending there (B, one row down), their sum (C).
enum CalcSumColumn : int { kSpringLeft = 1, kSpringRight = 2, kSpringSum = 3 };

// The letters of a column, as formulas and range references write it ("H" for kWid1).
std::string Letters(int column);

}  // namespace layout

// The index of a sheet of the book by its exact name; fails with FundaraError when missing.
int SheetOf(const Book& book, const char* name);

}  // namespace fundara
