#pragma once
// Freed memory given back to the system.

namespace fundara {

// Gives back to the system the pages freed data used: the C library keeps freed pages
// otherwise, and the program would stay at the peak of what it last built.
void ReturnFreedMemory();

}  // namespace fundara
