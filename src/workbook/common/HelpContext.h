#pragma once
// Help context numbers of the dialogs, and the help call.
#include <string>

namespace fundara::help {

inline constexpr int None = 0;  // a Help button that does nothing
inline constexpr int Contents = 1;
inline constexpr int Columns = 28;
inline constexpr int Intervals = 29;
inline constexpr int Material = 25;
inline constexpr int ACI = 26;
inline constexpr int ColWidth = 71;
inline constexpr int Customize = 47;
inline constexpr int PageSetup = 53;
inline constexpr int Run = 19;
inline constexpr int Selfweight = 40;
inline constexpr int LoadCaseProperties = 32;
inline constexpr int AddLoadCase = 33;
inline constexpr int RemoveLoadCase = 34;
inline constexpr int LoadCaseFrm = 35;
inline constexpr int Template = 15;
inline constexpr int VariableUnits = 30;
inline constexpr int VariableUnits2 = 1;
inline constexpr int Springs = 79;
inline constexpr int Section = 24;
inline constexpr int Supports = 27;
inline constexpr int Combinations = 36;
inline constexpr int AddCombination = 37;
inline constexpr int RemoveCombination = 38;
inline constexpr int LoadCombinations = 39;
inline constexpr int PointLoads = 41;
inline constexpr int UniformLoads = 42;
inline constexpr int TrapLoads = 43;
inline constexpr int UniformPressures = 44;

// The program's help file, named without a folder.
inline const std::string HelpFileName = "Fundara.chm";

}  // namespace fundara::help

namespace fundara {
// Opens the help file at a context number through the installed help service.
void ShowHelp(int contextId);
}  // namespace fundara
