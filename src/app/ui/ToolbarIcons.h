#pragma once
// The toolbar's pictures: our own SVG drawings (resources/icons), each rendered for the normal
// and the disabled look. A disabled button shows its picture in pale grey.
#include <QIcon>
#include <QString>

namespace fundara::ui {

// The drawing of toolbar button `index` (1 to 21); empty for a separator or placeholder.
QString ToolbarIconName(int index);

// The icon of a drawing named by `ToolbarIconName` (a null icon for an unknown name).
QIcon ToolbarIcon(const QString& name);

}  // namespace fundara::ui
