#pragma once
// The last catch of a window event: a failure that escapes the event's handler is shown in one
// message box, and the program goes on with the next event.
#include <functional>

namespace fundara {

// Runs handler and gives its result. A FundaraError that escapes it shows its own text, any
// other failure "Unexpected error: " and what it says (critical icon, title "Error"); the event
// then counts as handled (true).
bool AtEventBoundary(const std::function<bool()>& handler);

}  // namespace fundara
