// The main frame: a multiple-document frame composed of parts, each with its
// own files. It builds them in the order of the window, wires them together
// and is the host of the documents, answering each from the part that owns
// the answer.
#pragma once

#include "document/DocumentHost.h"
#include "frame/DocumentList.h"
#include "frame/DrawingState.h"
#include "frame/FileCommands.h"
#include "frame/FrameMenus.h"
#include "frame/StandardBar.h"
#include "frame/StatusBars.h"
#include "frame/TextBars.h"
#include "frame/WinImageBars.h"
#include "frame/ZoomBox.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QMenu;

namespace tessaro {

class TDrawToolBar;
class TFrameColors;
class TFrameShell;
class TImageBars;
class TOptionBars;

class TfrmMain : public QMainWindow, public TDocumentHost {
  Q_OBJECT
public:
  // FormCreate.
  explicit TfrmMain(QWidget *parent = nullptr);
  ~TfrmMain() override;

  // The frame of the running program (the last one constructed), or null.
  static TfrmMain *Instance();

  // The parts; the documents ask those that answer them through the host.
  TDocumentList &DocumentList() const override { return *FDocuments; }
  TFileCommands &Files() const override { return *FFiles; }
  TFrameShell &Shell() const { return *FShell; }
  TFrameMenus &Menus() const override { return *FMenus; }
  TStandardBar &Standard() const override { return *FStandard; }
  TZoomBox &Zoom() const override { return *FZoom; }
  TDrawToolBar &Tools() const { return *FTools; }
  TOptionBars &Options() const { return *FOptions; }
  TImageBars &ImageBars() const { return *FImageBars; }
  TWinImageBars &WinImage() const override { return *FWinImage; }
  TTextBars &Text() const override { return *FText; }
  TFrameColors &Colors() const { return *FColors; }
  TStatusBars &StatusBars() const override { return *FStatus; }
  TDrawingState &Drawing() const override { return *FDrawing; }

  // "Beenden".
  void mnuEndClick();
  // Removes the cache folder at exit (FormClose); tests can replace it.
  std::function<void()> RemoveCacheHook;
  QMenu *createPopupMenu() override;

protected:
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  // The steps of FormCreate.
  void CreateParts();
  void CreateToolBars();
  void CreateLayout();
  void ConnectParts();
  void RegisterFloatingKinds();
  void NameToolBarParts();
  void FormShow();
  void FormClose();

  TDocumentList *FDocuments;
  TFileCommands *FFiles;
  TFrameShell *FShell;
  TFrameMenus *FMenus;
  TStandardBar *FStandard;
  TZoomBox *FZoom;
  TDrawToolBar *FTools;
  TOptionBars *FOptions;
  TImageBars *FImageBars;
  TWinImageBars *FWinImage;
  TTextBars *FText;
  TFrameColors *FColors;
  TStatusBars *FStatus;
  std::unique_ptr<TDrawingState> FDrawing;
  bool FShown = false;
  bool FClosed = false;
};

} // namespace tessaro
