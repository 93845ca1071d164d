#pragma once
// Text routines: splitting, replacing, stripping and searching.
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

// Every CR, TAB and LF replaced by one blank.
std::string CleanSpaces(std::string_view s);
// Trims s; returns the text before its first blank and leaves s the rest from that blank on.
std::string NextWord(std::string& s);
// The numeric value (longest leading number) of each word.
std::vector<double> ParseNumbers(std::string_view s);
// Replaces every occurrence of find, left to right, in one pass: the search goes on behind
// each inserted replacement, so a replacement holding find is not replaced again. Without
// matchCase, find matches as FindNoCase finds it.
void ReplaceAll(std::string& s, std::string_view find, std::string_view replacement,
                bool matchCase = true);
// s without its first `count` occurrences of ch[0]; count < 1 means all.
std::string StripChar(std::string_view s, std::string_view ch, int count = 0);
// 1-based position of the first TAB, 0 when none.
int FindTab(std::string_view s);
// Cuts s at its first TAB; returns it.
std::string TextBeforeTab(std::string& s);
bool Contains(std::string_view text, std::string_view part);
// 1-based position of the second occurrence of find (case ignored; matches may overlap).
long FindSecond(std::string_view s, std::string_view find);

// Helpers of the same kind used across the program.
std::string Trim(std::string_view s);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// 1-based position of find in s from `start` (case ignored), 0 when absent.
std::size_t FindNoCase(std::string_view s, std::string_view find, std::size_t start = 1);

}  // namespace fundara
