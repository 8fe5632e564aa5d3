/*
 * Keeps a document's menus in step with its state as they open: it enables the save and clipboard
 * items, ticks the image-type item of the current pixel format, puts the undo and redo hints on
 * both the menu bar and the popup, and rebuilds the document list after mnuSpaceWnd in "Fenster".
 */
#include "document/ChildMenus.h"

#include "platform/Hints.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace tessaro {

void TChildMenus::FileMenuShown(bool readOnly, bool fileExists) {
  mnuSave->setEnabled(!readOnly);
  mnuSaveAs->setEnabled(fileExists);
  mnuRestore->setEnabled(fileExists);
}

void TChildMenus::ClipboardShown(bool hasPicture) {
  mnuPaste->setEnabled(hasPicture);
  mnuClearClipBrd->setEnabled(hasPicture);
  ppMnuPaste->setEnabled(hasPicture);
}

void TChildMenus::ImageTypeMenuShown(TPixelFormat pf) {
  // A pf that matches none of the seven formats leaves every item unticked.
  const std::pair<QAction *, TPixelFormat> items[] = {
      {mnu1bit, pf1bit},   {mnu4bit, pf4bit},   {mnu8bit, pf8bit},  {mnu15bit, pf15bit},
      {mnu16bit, pf16bit}, {mnu24bit, pf24bit}, {mnu32bit, pf32bit}};
  for (const auto &[item, format] : items)
    item->setChecked(format == pf);
}

void TChildMenus::SetUndoHint(const QString &hint) {
  SetHint(mnuUndo, hint);
  SetHint(ppMnuUndo, hint);
}

void TChildMenus::SetRedoHint(const QString &hint) {
  SetHint(ppMnuRedo, hint);
  SetHint(mnuReUndo, hint);
}

std::vector<QAction *> TChildMenus::ListWindows(const std::vector<QString> &captions, const QString &own) {
  const QList<QAction *> items = mnuMainWindow->actions();
  // If mnuSpaceWnd is not in the menu, indexOf gives -1, so the loop starts at 0 and removes every
  // item.
  const qsizetype sep = items.indexOf(mnuSpaceWnd);
  for (qsizetype i = sep + 1; i < items.size(); ++i) {
    mnuMainWindow->removeAction(items[i]);
    items[i]->deleteLater();
  }
  std::vector<QAction *> added;
  for (const QString &caption : captions) {
    bool listed = false;
    // Duplicates are looked up by the hint (the bare caption), not by the shown text, which
    // carries a number prefix.
    const QList<QAction *> now = mnuMainWindow->actions();
    for (qsizetype i = now.indexOf(mnuSpaceWnd) + 1; i < now.size(); ++i) {
      if (Hint(now[i]) == caption)
        listed = true;
    }
    if (listed)
      continue;
    // The first nine carry their number as the key that picks them; an "&"
    // of the caption is shown as it is.
    QString text = QString(caption).replace('&', "&&");
    // Example: the third item added reads "&3 " plus the caption; the tenth gets no number.
    if (added.size() < 9)
      text = QString("&%1 ").arg(added.size() + 1) + text;
    QAction *item = mnuMainWindow->addAction(text);
    SetHint(item, caption);
    // Only this window's own item carries a tick; the others show no box.
    const bool self = caption == own;
    item->setCheckable(self);
    item->setChecked(self);
    added.push_back(item);
  }
  return added;
}

} // namespace tessaro
