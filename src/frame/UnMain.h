// The main frame: a multiple-document frame composed of parts, each with its
// own files. It builds them in the order of the window, wires them together
// and is the host of the documents, answering each from the part that owns
// the answer.
#pragma once

#include "document/DocumentHost.h"

#include <QMainWindow>

#include <functional>

class QMenu;

namespace tessaro {

class TDocumentList;
class TDrawToolBar;
class TFileCommands;
class TFrameColors;
class TFrameMenus;
class TFrameShell;
class TImageBars;
class TOptionBars;
class TStandardBar;
class TStatusBars;
class TTextBars;
class TWinImageBars;
class TZoomBox;

class TfrmMain : public QMainWindow, public TDocumentHost {
  Q_OBJECT
public:
  // FormCreate.
  explicit TfrmMain(QWidget *parent = nullptr);
  ~TfrmMain() override;

  // The frame of the running program (the last one constructed), or null.
  static TfrmMain *Instance();

  // The parts.
  TDocumentList &DocumentList() const { return *FDocuments; }
  TFileCommands &Files() const { return *FFiles; }
  TFrameShell &Shell() const { return *FShell; }
  TFrameMenus &Menus() const { return *FMenus; }
  TStandardBar &Standard() const { return *FStandard; }
  TZoomBox &Zoom() const { return *FZoom; }
  TDrawToolBar &Tools() const { return *FTools; }
  TOptionBars &Options() const { return *FOptions; }
  TImageBars &ImageBars() const { return *FImageBars; }
  TWinImageBars &WinImage() const { return *FWinImage; }
  TTextBars &Text() const { return *FText; }
  TFrameColors &Colors() const { return *FColors; }
  TStatusBars &Status() const { return *FStatus; }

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
  // The host of the documents: each answer comes from the part that owns it.
  int DocumentNo() const override;
  const TSharedActions &SharedActions() const override;
  std::vector<TfrmChild *> Documents() const override;
  TfrmChild *ActiveChild() const override;
  void ShowDocument(TfrmChild &doc) override;
  void MinimizeDocument(TfrmChild &doc) override;
  void CloseDocument(TfrmChild &doc) override;
  void DocumentClosing(TfrmChild *child) override;
  bool SaveDocument(TfrmChild &doc, const std::string &fileName, bool askName) override;
  TfrmChild *CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) override;
  void ShowZoom(int zoom) override;
  void ApplyZoom() override;
  void SetStatusText(int panel, const QString &text) override;
  void ShowPaperColor(TColor color) override;
  void SetUndoHint(const QString &hint) override;
  void SetRedoHint(const QString &hint) override;
  void HideObjectToolBars() override;
  void ShowObjectToolBars() override;
  void ShowWinImagePosition(int x, int y) override;
  void ShowWinImageSize(int width, int height) override;
  void ShowWinImageTransparency(bool transparent, TColor color) override;
  int BlendPosition() const override;
  void SetBlendPosition(int position) override;
  void ShowObjectStatus() override;
  uint32_t WinImageCopyMode() const override;
  void ShowTextToolBars() override;
  void HideTextToolBars() override;
  void ShowTextAttributes(const TTextAttributes &attributes) override;
  void CombineTextObject(TfrmChild &doc) override;
  QProgressBar *ProgressBar() const override;
  void DisableUndoMark() override;
  void ToolBarsMenuShown() override;
  void ColorPaletteMenuShown() override;
  void BitmapColorsMenuShown() override;
  void StepZoom(TfrmChild &doc, int direction) override;
  TToolAttributes DrawAttributes() const override;
  void PipetteColor(unsigned targets, TColor color) override;
  TfrmChild *CreateDocumentFromBitmap(const QString &caption, const TBitmap &bitmap) override;
  TColor PaperColor() const override;
  bool ChooseColor(TColor &color) override;
  void ShowProgress(int percent) override;
  TLUMColorPalette *ColorPalette() const override;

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
  bool FShown = false;
  bool FClosed = false;
};

} // namespace tessaro
