// The toolbars of the current floating image: "Bewegliche Objekte" (its
// position and size typed in, the combine type and button) and
// "Transparenz" (cross-fade, see-through colour). The document fills the
// controls through the host whenever an object becomes current, moves or
// changes its size.
#pragma once

#include "core/Types.h"
#include "document/DocumentHost.h"
#include "frame/OptionToolBars.h"

#include <QObject>

#include <functional>

class QChar;
class QMainWindow;

namespace tessaro {

class TActiveDocument;
class TLUMWinImageEx;
class TOptionBars;

class TWinImageBars : public QObject, public TFloatingImageHost {
  Q_OBJECT
public:
  // statusText writes a panel of the document status bar.
  TWinImageBars(QMainWindow &window, const TActiveDocument &documents, const TOptionBars &options,
                std::function<void(int panel, const QString &text)> statusText);

  // Both bars, added to the window hidden.
  void Create();
  void ShowObjectToolBars() override;
  void HideObjectToolBars() override;

  // What the document shows of its current object.
  void ShowWinImagePosition(int x, int y) override;
  void ShowWinImageSize(int width, int height) override;
  void ShowWinImageTransparency(bool transparent, TColor color) override;
  // The four status texts (position and size) of the current object.
  void ShowObjectStatus() override;
  // The cross-fade position (0 to 100) that all floating images share.
  int BlendPosition() const override;
  void SetBlendPosition(int position) override;
  // The raster operation of the chosen combine type.
  uint32_t WinImageCopyMode() const override;

  // Handlers. The key handlers see the character typed ('\r' for Enter) and
  // set it to 0 when they swallow it; the check button's click handler
  // toggles it like a click.
  void EditWinImgXKeyPress(QChar &Key);
  void EditWinImgYKeyPress(QChar &Key);
  void EditWinImgWidthKeyPress(QChar &Key);
  void EditWinImgHeightKeyPress(QChar &Key);
  void EditWinImgTranspKeyPress(QChar &Key);
  void UpDownWinImgXPosClick();
  void UpDownWinImgYPosClick();
  void UpDownWinImgYWidthChanging();
  void UpDownWinImgYHeigthChanging();
  // The cross-fade of the active document's current floating image at the
  // track bar's position.
  void TrackBarWinImgTranspChange();
  void TBWinImgTranspClick();
  void ClPickCBWinImgTranspChanged();
  void SpBtnWinImgCombineClick();

  TToolBarWinImage ToolBarWinImage;
  TToolBarTransp ToolBarTransp;

private:
  enum class TObjectEdit { X, Y, Width, Height };
  TLUMWinImageEx *CurrentWinImage() const;
  // Enter in a position or size edit: the object's picture goes to the
  // typed place or gets the typed size. Without a current object every key
  // beeps.
  void ObjectEditKeyPress(TObjectEdit which, QChar &key);
  void EnterIn(TObjectEdit which);

  QMainWindow &FWindow;
  const TActiveDocument &FDocuments;
  const TOptionBars &FOptions;
  std::function<void(int panel, const QString &text)> FStatusText;
};

} // namespace tessaro
