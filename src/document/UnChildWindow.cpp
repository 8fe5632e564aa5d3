// The document's "Fenster" menu: the list of open documents, minimizing and
// closing.
#include "document/UnChild.h"

#include "platform/Hints.h"

#include <QAction>

namespace tessaro {

// Builds the window list from every open document's caption, marking this document's caption, and
// connects each item to WindowMenuItemClick.
void TfrmChild::mnuMainWindowClick() {
  std::vector<QString> captions;
  for (TfrmChild *doc : FHost.DocumentList().Documents())
    captions.push_back(doc->Caption());
  for (QAction *item : Menus.ListWindows(captions, Caption()))
    connect(item, &QAction::triggered, this, [this, item] { WindowMenuItemClick(item); });
}

// The item's hint carries the caption. The first document with that caption is shown; if none
// matches, nothing happens.
void TfrmChild::WindowMenuItemClick(QAction *item) {
  const QString caption = Hint(item);
  for (TfrmChild *doc : FHost.DocumentList().Documents()) {
    if (doc->Caption() != caption)
      continue;
    FHost.DocumentList().ShowDocument(*doc);
    return;
  }
}

void TfrmChild::mnuMinimizeClick() {
  FHost.DocumentList().MinimizeDocument(*this);
}

// Minimizes every listed document, then this one once more.
void TfrmChild::mnuMinimizeAllClick() {
  for (TfrmChild *doc : FHost.DocumentList().Documents()) {
    FHost.DocumentList().MinimizeDocument(*doc);
  }
  mnuMinimizeClick();
}

void TfrmChild::mnuCloseClick() {
  FHost.DocumentList().CloseDocument(*this);
}

void TfrmChild::mnuCloseAllClick() {
  for (TfrmChild *doc : FHost.DocumentList().Documents()) {
    FHost.DocumentList().CloseDocument(*doc);
  }
}

} // namespace tessaro
