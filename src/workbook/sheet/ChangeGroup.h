#pragma once
// One group of changes of a book (Book::BeginChanges), open for the guard's life: the scope
// left normally commits it, left by any exception rolls it back; no path leaves it open.
//
//     const ChangeGroup group(project);
//     CopySheetBlock(...);  // a throw of any kind undoes every write of the group
#include "workbook/sheet/Book.h"

namespace fundara {

class ChangeGroup {
public:
    explicit ChangeGroup(Book& book);
    ~ChangeGroup();
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

    // End the group now, keeping or undoing its changes; the guard then does nothing more.
    void Commit();
    void Rollback();

private:
    Book& book_;
    int exceptions_;  // exceptions in flight when the group began
    bool open_ = true;
};

}  // namespace fundara
