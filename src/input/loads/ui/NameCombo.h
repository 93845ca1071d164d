#pragma once
// The load-case dialogs' name box: an edit field over an always-open list of names. Clicking
// an entry puts its text into the field; a double click also activates it.
#include <QWidget>

class QDialog;
class QLineEdit;
class QListWidget;

namespace fundara::ui {

class NameCombo : public QWidget {
    Q_OBJECT
public:
    // Named `name`; its field and list are named `name` + "Text" and `name` + "List".
    NameCombo(QWidget* parent, const char* name);
    QLineEdit* Field() const { return field_; }
    QListWidget* List() const { return list_; }

signals:
    // An entry was chosen by the user (a click or the arrow keys): its row.
    void chosen(int row);
    // An entry was double-clicked.
    void activated(int row);

private:
    QLineEdit* field_;
    QListWidget* list_;
};

// F1 in the dialog opens the help at `helpContext` (a `help::` name).
void HelpOnF1(QDialog* dialog, int helpContext);

}  // namespace fundara::ui
