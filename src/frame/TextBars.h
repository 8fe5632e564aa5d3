// The text toolbars "Text" and "Text Renderen": their controls format the
// selection of the active document's current text object, the document
// shows that selection's attributes in them (which then acts on nothing),
// and "Mit Hintergrund kombinieren" puts the object into the raster, plain
// or drawn again. Also the edit commands of the focused text editor.
#pragma once

#include "document/DocumentHost.h"
#include "frame/OptionToolBars.h"

#include <QObject>

#include <functional>

class QMainWindow;
class QToolBar;

namespace tessaro {

class TActiveDocument;
class TCanvasRichEdit;
class TEditTextActions;
class TfrmChild;

class TTextBars : public QObject, public TTextHost {
  Q_OBJECT
public:
  TTextBars(QMainWindow &window, const TActiveDocument &documents);

  // Both bars, inserted before the given bar; the edit commands join the
  // shared actions.
  void Create(QToolBar *before, TSharedActions &actions);
  // The frame is built: changes of the font list are the user's from now on.
  void FrameReady() { FReady = true; }
  void ShowTextToolBars() override;
  void HideTextToolBars() override;
  // The attributes of the current object's selection (changing no text).
  void ShowTextAttributes(const TTextAttributes &attributes) override;
  // The document's current text object into its raster as the bars say.
  void CombineTextObject(TfrmChild &doc) override;

  // Handlers: they change the selection of the active document's current
  // text object (without one, only the toolbar).
  void LMDFontCBTextChange();
  void LMDFontSizeCBTextChange();
  void ClPickCBTextColorChanged();
  void TBBoldClick();
  void TBItalicClick();
  void TBUnderlineClick();
  void TBStrikeOutClick();
  void TBFontLeftClick();
  void TBFontCenterClick();
  void TBFontRightClick();
  void TBNumberingClick();
  void SpBtnTextCombineClick();

  TToolBarText ToolBarText;
  TToolBarRenderText ToolBarRenderText;
  // The edit commands of the focused text editor (the text objects' menu).
  TEditTextActions *EditTextActions = nullptr;

private:
  void Connect();
  // Writes a toolbar choice into the current text object's selection.
  void ApplyToSelection(const std::function<void(TCanvasRichEdit &editor)> &change);
  // After a choice in the text toolbar the keys go to the text again.
  void ReturnFocusToText();

  QMainWindow &FWindow;
  const TActiveDocument &FDocuments;
  bool FReady = false;
  // The bar is showing a selection's attributes: its controls' changes are
  // not the user's.
  bool FShowingTextAttributes = false;
};

} // namespace tessaro
