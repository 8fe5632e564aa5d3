/*
 * A dialog whose single page lists one checkable row per extension from AssociationRows. A row is
 * ticked when the loaded MIME-apps list names DesktopFileId as the default for the extension's
 * MIME type. The list is filled on the first show; after that, RowChanged keeps rows of the same
 * type ticked alike. OK registers the file class through the shell, reloads the list, sets or
 * removes the default for each row's type, and saves before accepting. A click on a column header
 * sorts the rows without regard to case: each row is a TAssociationItem whose operator< asks the
 * dialog's compare routine.
 */
#include "frame/UnOptions.h"

#include "core/Hooks.h"
#include "frame/FrameShell.h"
#include "platform/Beep.h"
#include "platform/DialogButtons.h"
#include "platform/MessageDlg.h"
#include "platform/QtHooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// The data role under which column 0 of each row keeps its MIME type, which RowChanged compares.
constexpr int MimeRole = Qt::UserRole + 1;

// A row that sorts by the dialog's compare routine.
class TAssociationItem : public QTreeWidgetItem {
public:
  // The row keeps a reference to the dialog, so the dialog must outlive every row; the rows belong
  // to the dialog's own list.
  TAssociationItem(const TfrmOptions &dialog, QTreeWidget *list) : QTreeWidgetItem(list), FDialog(dialog) {}
  bool operator<(const QTreeWidgetItem &other) const override {
    // sortItems orders the rows through this operator, so sorting always follows
    // ListViewFileAssocCompare and its sort column.
    return FDialog.ListViewFileAssocCompare(this, &other) < 0;
  }

private:
  const TfrmOptions &FDialog;
};

} // namespace

TfrmOptions::TfrmOptions(TFrameShell &shell, QWidget *parent) : QDialog(parent), FShell(shell) {
  setObjectName("frmOptions");
  setWindowTitle("Optionen");
  // Removes the context-help button from the title bar.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  PageControl = new QTabWidget(this);
  TabSheetFiles = new QWidget;
  PageControl->addTab(TabSheetFiles, "Dateiformate");
  Label1 = new QLabel("Dateien, die mit Tessaro geöffnet werden:", TabSheetFiles);
  ListViewFileAssoc = new QTreeWidget(TabSheetFiles);
  ListViewFileAssoc->setObjectName("ListViewFileAssoc");
  ListViewFileAssoc->setAccessibleName("Dateien, die mit Tessaro geöffnet werden");
  ListViewFileAssoc->setColumnCount(2);
  ListViewFileAssoc->setHeaderLabels({"Typ", "Beschreibung"});
  ListViewFileAssoc->setRootIsDecorated(false);
  ListViewFileAssoc->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListViewFileAssoc->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListViewFileAssoc->setIconSize(QSize(16, 16));
  ListViewFileAssoc->setColumnWidth(0, 70);
  ListViewFileAssoc->setColumnWidth(1, 234);
  ListViewFileAssoc->header()->setSectionsClickable(true);
  // Headers react to clicks but show no indicator; sorting is always ascending.
  ListViewFileAssoc->header()->setSortIndicatorShown(false);
  Label1->setBuddy(ListViewFileAssoc);
  auto *page = new QVBoxLayout(TabSheetFiles);
  page->addWidget(Label1);
  page->addWidget(ListViewFileAssoc, 1);

  BitBtnOK =
      MakeDialogButton("&OK", "Schließt den Dialog und übernimmt alle Einstellungen", Qt::blue, true, this);
  BitBtnOK->setDefault(true);
  BitBtnCancel =
      MakeDialogButton("&Abbrechen", "Schließt den Dialog ohne etwas zu ändern", Qt::red, false, this);

  auto *column = new QVBoxLayout(this);
  column->addWidget(PageControl, 1);
  column->addLayout(DialogButtonRow({BitBtnOK, BitBtnCancel}));

  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
  connect(ListViewFileAssoc->header(), &QHeaderView::sectionClicked, this,
          [this](int section) { ListViewFileAssocColumnClick(section); });
  // Setting a check state emits itemChanged, which is how a tick reaches RowChanged.
  connect(ListViewFileAssoc, &QTreeWidget::itemChanged, this, &TfrmOptions::RowChanged);

  // The dialog is fixed at 359 by 328 pixels, or larger where the layout needs more room.
  setFixedSize(QSize(359, 328).expandedTo(sizeHint()));
}

void TfrmOptions::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormShow();
}

// showEvent calls this on every show, but FFilled lets the list be loaded and filled only once per
// dialog. Extensions arrive as Latin-1 and descriptions as UTF-8.
void TfrmOptions::FormShow() {
  if (FFilled)
    return;
  FFilled = true;
  TWaitCursor wait;
  FMimeApps.Load(MimeAppsListPath());
  for (const TAssociationRow &row : AssociationRows())
    AddAssociationRow(QString::fromLatin1(row.Extension), QString::fromUtf8(row.Description));
}

void TfrmOptions::AddAssociationRow(const QString &extension, const QString &description) {
  // Without the blocker, setting the check state below would emit itemChanged and run RowChanged
  // on a half-built row.
  const QSignalBlocker block(ListViewFileAssoc);
  auto *item = new TAssociationItem(*this, ListViewFileAssoc);
  item->setText(0, extension);
  item->setText(1, description);
  item->setData(0, MimeRole, MimeTypeOfExtension(extension));
  // The row can be ticked but its text cannot be edited.
  item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  item->setCheckState(0, IsAssociated(extension) ? Qt::Checked : Qt::Unchecked);
  // The desktop's icon for files of the type; a row without one is still
  // offered.
  const QIcon icon = MimeTypeIcon(MimeTypeOfExtension(extension));
  if (!icon.isNull())
    item->setIcon(0, icon);
}

bool TfrmOptions::IsAssociated(const QString &extension) const {
  const QString type = MimeTypeOfExtension(extension);
  // An extension with no known MIME type never counts as associated.
  return !type.isEmpty() && FMimeApps.DefaultFor(type) == QLatin1String(DesktopFileId);
}

// Only the in-memory list changes; an extension with no MIME type is skipped.
void TfrmOptions::SetAssociation(const QString &extension, bool clear) {
  const QString type = MimeTypeOfExtension(extension);
  if (type.isEmpty())
    return;
  if (clear)
    FMimeApps.RemoveDefault(type, DesktopFileId);
  else
    FMimeApps.SetDefault(type, DesktopFileId);
}

// A linear search with a case-sensitive exact match that returns the first matching row.
QTreeWidgetItem *TfrmOptions::Row(const QString &extension) const {
  for (int i = 0; i < ListViewFileAssoc->topLevelItemCount(); ++i) {
    if (ListViewFileAssoc->topLevelItem(i)->text(0) == extension)
      return ListViewFileAssoc->topLevelItem(i);
  }
  return nullptr;
}

// Only column 0 carries the tick. Setting the other rows' states emits itemChanged again, and
// FSyncing stops that from recursing. If .jpg and .jpeg map to one type, ticking .jpg ticks .jpeg.
void TfrmOptions::RowChanged(QTreeWidgetItem *item, int column) {
  if (column != 0 || FSyncing)
    return;
  // The extensions of one type are one association: their ticks follow.
  FSyncing = true;
  const QString type = item->data(0, MimeRole).toString();
  for (int i = 0; i < ListViewFileAssoc->topLevelItemCount(); ++i) {
    QTreeWidgetItem *other = ListViewFileAssoc->topLevelItem(i);
    if (other != item && other->data(0, MimeRole).toString() == type)
      other->setCheckState(0, item->checkState(0));
  }
  FSyncing = false;
}

// OK is disabled during the work so that a second click cannot start it again. When
// RegisterFileClass fails, ok stays false and the dialog stays open without a message from this
// method.
bool TfrmOptions::BitBtnOKClick() {
  bool ok = false;
  {
    TWaitCursor wait;
    BitBtnOK->setEnabled(false);
    if (FShell.RegisterFileClass()) {
      // Read the list again: another program may have changed it meanwhile.
      // A list that cannot be read is never written over.
      if (!FMimeApps.Load(MimeAppsListPath())) {
        Beep();
        MessageDlg(QString("Die Datei \"%1\" kann nicht gelesen werden!").arg(MimeAppsListPath()), mtError,
                   mbOK);
        BitBtnOK->setEnabled(true);
        return false;
      }
      for (int i = 0; i < ListViewFileAssoc->topLevelItemCount(); ++i) {
        // Pending events are processed at rows 0, 10, 20 and so on, which keeps the window
        // responsive on long lists.
        if (i % 10 == 0)
          ProcessMessagesNow();
        const QTreeWidgetItem *item = ListViewFileAssoc->topLevelItem(i);
        // A row without a tick passes clear as true, which removes the default for its type.
        SetAssociation(item->text(0), item->checkState(0) != Qt::Checked);
      }
      QString error;
      ok = FMimeApps.Save(error);
      if (!ok) {
        Beep();
        MessageDlg(QString("Die Dateizuordnungen konnten nicht gespeichert werden!\r\r") + error, mtError,
                   mbOK);
      }
    }
    BitBtnOK->setEnabled(true);
  }
  if (ok)
    accept();
  return ok;
}

void TfrmOptions::BitBtnCancelClick() {
  reject();
}

// The column is stored before sorting because the compare routine reads it during sortItems.
void TfrmOptions::ListViewFileAssocColumnClick(int column) {
  FSortColumn = column;
  ListViewFileAssoc->sortItems(column, Qt::AscendingOrder);
}

int TfrmOptions::ListViewFileAssocCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const {
  // Any column other than 0 sorts by the description: section 1 compares column 1.
  const int column = FSortColumn == 0 ? 0 : 1;
  return QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
}

} // namespace tessaro
