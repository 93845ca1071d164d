#pragma once
// Searches in one-based lists of numbers, and checks on lists of texts.
#include <string>
#include <vector>

namespace fundara {

// Lists here are zero-based vectors standing for one-based lists: item n is list[n - 1].
int ListCount(const std::vector<double>& list);

enum class Direction : int { Forward = 0, Backward = 1 };

// Searches items start..Count forwards or items start..1 backwards, comparing with
// ApproxEqual. A hit sets start to its 1-based index; otherwise start = -1.
bool InList(const std::vector<double>& list, double value, int& start,
            Direction direction = Direction::Forward);

// The first item (1-based index) that occurs again later in the list.
bool FindDuplicate(const std::vector<double>& list, double& value, int& index);

// The first item that occurs more than once (case ignored); index receives its position,
// counted from `base` (0 for list controls, 1 for collections and arrays from 1).
bool HasRepeatedItem(const std::vector<std::string>& items, int& index, int base = 0);
bool HasRepeatedItem(const std::vector<double>& items, int& index, int base = 1);

// True when an item is empty after trimming blanks.
bool HasBlankItem(const std::vector<std::string>& items);

// Byte n of an RGB colour: 1 red, 2 green, 3 blue; -1 for another n or a colour out of range.
int GetColorByte(long long color, int n);

}  // namespace fundara
