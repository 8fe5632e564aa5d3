// The frame: its parts built in the order of the window and wired together,
// its show and close, and the files dropped on it.
#include "frame/UnMain.h"

#include "core/TempFolder.h"
#include "document/ImageViewAccessible.h"
#include "document/UnChild.h"
#include "document/UndoCache.h"
#include "frame/DocumentList.h"
#include "frame/DrawToolBar.h"
#include "frame/FileCommands.h"
#include "frame/FrameColors.h"
#include "frame/FrameMenus.h"
#include "frame/FrameShell.h"
#include "frame/FrameWidgets.h"
#include "frame/ImageToolBars.h"
#include "frame/OptionBars.h"
#include "frame/StandardBar.h"
#include "frame/StatusBars.h"
#include "frame/TextBars.h"
#include "frame/ToolBarRows.h"
#include "frame/WinImageBars.h"
#include "frame/ZoomBox.h"
#include "platform/Accessibility.h"
#include "platform/Beep.h"
#include "platform/ClipboardImage.h"
#include "platform/FirstPaint.h"
#include "platform/Hints.h"
#include "platform/MessageDlg.h"
#include "platform/StartTrace.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaro {

namespace {

TfrmMain *GFrame = nullptr;

// The local files among dropped URLs, as the system names them.
std::vector<std::string> DroppedFiles(const QMimeData *data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls())
    return files;
  for (const QUrl &url : data->urls()) {
    if (url.isLocalFile())
      files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return files;
}

} // namespace

TfrmMain *TfrmMain::Instance() {
  return GFrame;
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent) {
  // Before the first control: giving a control its name asks for its
  // interface, which Qt keeps.
  InstallAccessibility();
  InstallImageViewAccessible();
  GFrame = this;
  setObjectName("frmMain");
  setWindowTitle("Tessaro");
  CreateParts();
  StartTraceMark("frame: parts");
  FMenus->CreateActions();
  StartTraceMark("frame: actions");
  CreateToolBars();
  StartTraceMark("frame: toolbars");
  FImageBars->CreateButtons();
  FStatus->Create();
  StartTraceMark("frame: image buttons, status bars");
  // The colour panels lie over panels 4 to 6.
  FColors->CreatePanels(*FStatus->StatusBarChild);
  FMenus->CreateMenus(*FColors, {FStandard->ToolBarStandard, FImageBars->ToolBarEdit, FTools->ToolBarDraw,
                                 FImageBars->ToolBarEffects, FImageBars->ToolBarLayers});
  CreateLayout();
  StartTraceMark("frame: menus, palette, layout");

  // These bars start hidden; the tools and objects that need them show them.
  FImageBars->ToolBarEdit->hide();
  FImageBars->ToolBarEffects->hide();
  FImageBars->ToolBarLayers->hide();
  FWinImage->HideObjectToolBars();
  // The pointer tool hides the option toolbars; the attributes start from
  // the bars' defaults.
  FTools->TBCursorClick();
  RegisterFloatingKinds();
  // The rows of option toolbars stay when a tool hides all their bars.
  const TOptionBars &o = *FOptions;
  ReserveToolBarRow(this, o.ToolBarLines.Bar,
                    {o.ToolBarLines.Bar, FImageBars->ToolBarEffects, FImageBars->ToolBarLayers});
  ReserveToolBarRow(this, o.ToolBarDim.Bar,
                    {o.ToolBarStdSize.Bar, o.ToolBarRect.Bar, o.ToolBarEllipse.Bar, o.ToolBar3D.Bar,
                     FWinImage->ToolBarTransp.Bar, o.ToolBarDim.Bar, FText->ToolBarText.Bar,
                     FText->ToolBarRenderText.Bar, FWinImage->ToolBarWinImage.Bar});
  NameToolBarParts();
  FMenus->ShowFrameMenus();
  resize(1024, 768);
  ConnectParts();
  StartTraceMark("frame: tool reset, rows, names");
  FShell->Create();
  StartTraceMark("frame: file class, timers");
  FText->FrameReady();
}

TfrmMain::~TfrmMain() {
  FDocuments->DeleteDocuments();
  if (GFrame == this)
    GFrame = nullptr;
}

void TfrmMain::CreateParts() {
  FDocuments = new TDocumentList(*this, *this);
  FStatus = new TStatusBars(*this);
  FColors = new TFrameColors(*this, *FDocuments);
  FOptions = new TOptionBars(*this, *FColors);
  FTools = new TDrawToolBar(*this, *FOptions, *FDocuments);
  FWinImage = new TWinImageBars(*this, *FDocuments, *FOptions, [this](int panel, const QString &text) {
    FStatus->SetStatusText(panel, text);
  });
  FText = new TTextBars(*this, *FDocuments);
  FImageBars = new TImageBars(*this, *FDocuments);
  FFiles = new TFileCommands(*this, *FDocuments);
  FZoom = new TZoomBox(*FDocuments, *FStatus, this);
  FStandard = new TStandardBar(*this, *this, *FDocuments, *FFiles, *FColors);
  FMenus = new TFrameMenus(*this);
  FShell = new TFrameShell(*this, *FDocuments, *FFiles, *FStandard, *FTools);
  FDrawing = std::make_unique<TDrawingState>(*FTools, *FOptions, *FColors);
}

void TfrmMain::CreateToolBars() {
  // The hint line of the chosen tool, a band of its own above the others.
  FTools->CreateInfoBar();
  addToolBarBreak();
  FStandard->Create(*FZoom);
  FTools->CreateDrawBar();
  FImageBars->CreateBars();
  addToolBarBreak();
  // The object's own bar first: it keeps its whole width where the row is
  // short, and the see-through settings give way.
  FWinImage->Create();
  QToolBar *winImage = FWinImage->ToolBarWinImage.Bar;
  FOptions->Create(FImageBars->ToolBarEffects, FWinImage->ToolBarTransp.Bar, winImage);
  FText->Create(winImage, FMenus->SharedActions());
  FOptions->AddBar(otbText, FText->ToolBarText.Bar);
  FOptions->AddBar(otbRenderText, FText->ToolBarRenderText.Bar);
  FOptions->AddBar(otbWinImage, winImage);
  FOptions->AddBar(otbTransp, FWinImage->ToolBarTransp.Bar);
  // The standard bar is a band of its own; the drawing tools start the next
  // (with all its buttons it would push them out of sight).
  insertToolBarBreak(FTools->ToolBarDraw);
}

void TfrmMain::CreateLayout() {
  // The colour palette grid in a scroll box along the bottom edge, below a
  // splitter; the two status bars below it.
  QSplitter *palette = FColors->CreatePalette(FDocuments->Area(), FStatus->PBarStatus);
  auto *central = new QWidget(this);
  auto *column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  column->addWidget(palette, 1);
  column->addWidget(FStatus->StatusBarChild);
  column->addWidget(FStatus->StatusBarMain);
  setCentralWidget(central);
}

void TfrmMain::ConnectParts() {
  TFrameMenus &m = *FMenus;
  connect(m.ActNew, &QAction::triggered, FStandard, [this] { FStandard->TBNewClick(); });
  connect(m.ActOpen, &QAction::triggered, FFiles, [this] { FFiles->mnuOpenClick(); });
  connect(m.ActEnd, &QAction::triggered, this, [this] { mnuEndClick(); });
  connect(m.ActWndCascade, &QAction::triggered, FDocuments, [this] { FDocuments->CascadeDocuments(); });
  connect(m.ActWndTileHor, &QAction::triggered, FDocuments,
          [this] { FDocuments->TileDocumentsHorizontally(); });
  connect(m.ActWndTileVert, &QAction::triggered, FDocuments,
          [this] { FDocuments->TileDocumentsVertically(); });
  // "Neu aus Zwischenablage" follows the clipboard, in the frame's "Datei"
  // menu and in the documents' (which share the item).
  connect(m.ActNewFromClipboard, &QAction::triggered, FStandard,
          [this] { FStandard->mnuNewFromClipboardClick(); });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          [this] { FMenus->ActNewFromClipboard->setEnabled(ClipboardHasBitmap()); });
  m.ActNewFromClipboard->setEnabled(ClipboardHasBitmap());
  m.ActOptions->setEnabled(true);
  connect(m.ActOptions, &QAction::triggered, FShell, [this] { FShell->mnuOptionsClick(); });

  // The menu bar shows the active document's menus, the frame's own when
  // none is left.
  connect(FDocuments, &TDocumentList::Activated, this,
          [this](TfrmChild *child) { FMenus->ShowMenus(child->Menus.MainMenuChild); });
  connect(FDocuments, &TDocumentList::AllClosed, this, [this] { FMenus->ShowFrameMenus(); });
}

void TfrmMain::NameToolBarParts() {
  for (QMdiArea *area : findChildren<QMdiArea *>())
    area->setAccessibleName("Dokumente");
  // The buttons that show what does not fit into a short menu bar or
  // toolbar.
  for (QToolButton *more : menuBar()->findChildren<QToolButton *>("qt_menubar_ext_button"))
    SetHint(more, "Weitere Menüs");
  for (QToolBar *bar : findChildren<QToolBar *>()) {
    // Some titles end in blanks for the look of a floating bar; a screen
    // reader says the name without them.
    const QString name = bar->accessibleName().isEmpty() ? bar->windowTitle() : bar->accessibleName();
    bar->setAccessibleName(name.trimmed());
    for (QToolButton *more : bar->findChildren<QToolButton *>("qt_toolbar_ext_button"))
      SetHint(more, "Weitere Schaltflächen");
  }
}

bool TfrmMain::event(QEvent *event) {
  if (event->type() == QEvent::StatusTip) {
    FStatus->ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

QMenu *TfrmMain::createPopupMenu() {
  return FMenus->CreateToolBarsPopup();
}

void TfrmMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!FShown) {
    FShown = true;
    FormShow();
  }
}

void TfrmMain::FormShow() {
  FShell->FormShow();
  for (const std::string &file : FShell->CommandLineFiles()) {
    // A folder or a broken link is named, not passed over in silence.
    if (const std::string reason = NotAFileReason(file); !reason.empty()) {
      Beep();
      MessageDlg(OpenFailedText(file, reason), mtError, mbOK);
    } else {
      FFiles->OpenPictureFile(file);
    }
  }
  if (FDocuments->Documents().empty())
    FDocuments->CreateBlankDocument();
  StartTraceMark("show: documents");
  // The help menu and the timers wait for the window's first paint: nothing
  // before it needs them, and the window shows that much sooner.
  AfterFirstPaint(windowHandle(), [this] {
    FStandard->BuildHelpMenu();
    FShell->StartTimers();
  });
}

void TfrmMain::mnuEndClick() {
  // The item sits in a document's menu, and closing the frame frees the
  // documents: close once the menu has finished with its click.
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

void TfrmMain::closeEvent(QCloseEvent *event) {
  // Every document agrees first (each asking about its changes); one that
  // says no keeps the whole program open.
  for (TfrmChild *doc : FDocuments->Documents()) {
    if (!doc->FormCloseQuery()) {
      event->ignore();
      return;
    }
  }
  for (TfrmChild *doc : FDocuments->Documents())
    doc->SetCloseAgreed();
  FormClose();
  event->accept();
}

void TfrmMain::FormClose() {
  if (FClosed)
    return;
  FClosed = true;
  FShell->FormClose();
  FDocuments->DeleteDocumentsLater();
  if (RemoveCacheHook)
    RemoveCacheHook();
  else
    RemoveCacheFolder();
  FShell->RecoveryFinish();
}

void TfrmMain::RegisterFloatingKinds() {
  // Saving paints the floating images into the raster first, each made the
  // current one and combined.
  FFiles->FloatingKinds.push_back(TFloatingKind{[](const QObject *object) {
                                                  const auto *image =
                                                      qobject_cast<const TLUMWinImageEx *>(object);
                                                  return image && !image->Deleted();
                                                },
                                                [](TfrmChild &doc, QObject *object) {
                                                  if (auto *image = qobject_cast<TLUMWinImageEx *>(object)) {
                                                    doc.SetActiveWinImage(image);
                                                    doc.CombineWinImage(image, nullptr);
                                                  }
                                                }});
  // ... and the text objects, each made the current one and combined as the
  // text render toolbar says.
  FFiles->FloatingKinds.push_back(
      TFloatingKind{[](const QObject *object) {
                      const auto *richEdit = qobject_cast<const TLUMWinRichEdit *>(object);
                      return richEdit && !richEdit->Deleted();
                    },
                    [this](TfrmChild &doc, QObject *object) {
                      if (auto *richEdit = qobject_cast<TLUMWinRichEdit *>(object)) {
                        doc.SetActiveRichEdit(richEdit);
                        FText->CombineTextObject(doc);
                      }
                    }});
}

// --- files dropped on the frame (DropFileTarget) -----------------------------

void TfrmMain::dragEnterEvent(QDragEnterEvent *event) {
  if (!DroppedFiles(event->mimeData()).empty() && (event->possibleActions() & Qt::CopyAction)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
}

void TfrmMain::dragMoveEvent(QDragMoveEvent *event) {
  if (!DroppedFiles(event->mimeData()).empty() && (event->possibleActions() & Qt::CopyAction)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
}

void TfrmMain::dropEvent(QDropEvent *event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (files.empty())
    return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The files open once the drop is over, so that the program that dragged
  // them is not kept waiting by a message box.
  QMetaObject::invokeMethod(
      FFiles, [this, files] { FFiles->DropFileTargetDrop(files); }, Qt::QueuedConnection);
}

} // namespace tessaro
