#include "app/EventBoundary.h"

#include <exception>
#include <string>

#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"

namespace fundara {

namespace {

void Tell(const std::string& text) {
    try {
        MsgBox(text, MsgIcon::Critical, "Error");
    } catch (...) {  // no box could be shown: nothing is left to tell the user with
    }
}

}  // namespace

bool AtEventBoundary(const std::function<bool()>& handler) {
    try {
        return handler();
    } catch (const FundaraError& e) {
        Tell(e.what());
    } catch (const std::exception& e) {  // a fault of the program: said once, the run goes on
        Tell(std::string("Unexpected error: ") + e.what());
    } catch (...) {  // the same for a failure that is not even an exception class
        Tell("Unexpected error.");
    }
    return true;
}

}  // namespace fundara
