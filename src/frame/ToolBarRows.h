// Rows of toolbars that keep their height while their bars come and go.
// Choosing a tool shows and hides option toolbars; without a reserve a row
// that empties disappears and the pictures below jump under the pointer.
#pragma once

#include <vector>

class QMainWindow;
class QToolBar;

namespace tessaro {

// Puts a bar without contents at the start of the row that `first` begins,
// as tall as the tallest of `row`, so the row stays when all of them hide.
QToolBar *ReserveToolBarRow(QMainWindow *frame, QToolBar *first, const std::vector<QToolBar *> &row);

} // namespace tessaro
