#include "workbook/sheet/ChangeGroup.h"

#include <exception>

namespace fundara {

ChangeGroup::ChangeGroup(Book& book) : book_(book), exceptions_(std::uncaught_exceptions()) {
    book_.BeginChanges();
}

ChangeGroup::~ChangeGroup() {
    if (!open_) return;
    if (std::uncaught_exceptions() <= exceptions_) {
        Commit();
        return;
    }
    try {
        Rollback();
    } catch (...) {  // already unwinding: the data is back, and the first failure goes on
    }
}

void ChangeGroup::Commit() {
    if (!open_) return;
    open_ = false;
    book_.CommitChanges();
}

void ChangeGroup::Rollback() {
    if (!open_) return;
    open_ = false;
    book_.RollbackChanges();
}

}  // namespace fundara
