/*
 * Keeps a row of toolbars from collapsing when all its bars hide, by inserting a nearly empty,
 * fixed-size bar before the row's first bar. Its height is the tallest size hint among `row` at
 * the time of the call, so the bars should already be filled.
 */
#include "frame/ToolBarRows.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>

namespace tessaro {

QToolBar *ReserveToolBarRow(QMainWindow *frame, QToolBar *first, const std::vector<QToolBar *> &row) {
  int height = 0;
  for (QToolBar *bar : row)
    height = std::max(height, bar->sizeHint().height());
  auto *reserve = new QToolBar(QStringLiteral("Werkzeugoptionen"), frame);
  reserve->setObjectName(first->objectName() + "Row");
  reserve->setAccessibleName(reserve->windowTitle());
  reserve->setMovable(false);
  reserve->setFloatable(false);
  // One pixel wide, so it takes almost no room beside the real bars.
  reserve->setFixedSize(1, height);
  reserve->setContextMenuPolicy(Qt::PreventContextMenu);
  // Nothing to show or hide in the frame's list of toolbars.
  reserve->toggleViewAction()->setVisible(false);
  frame->insertToolBar(first, reserve);
  return reserve;
}

} // namespace tessaro
