// What the documents see of the frame: every request of a document is
// answered by the part that owns it.
#include "frame/UnMain.h"

#include "frame/DocumentList.h"
#include "frame/DrawToolBar.h"
#include "frame/FileCommands.h"
#include "frame/FrameColors.h"
#include "frame/FrameMenus.h"
#include "frame/OptionBars.h"
#include "frame/StandardBar.h"
#include "frame/StatusBars.h"
#include "frame/TextBars.h"
#include "frame/WinImageBars.h"
#include "frame/ZoomBox.h"

namespace tessaro {

// --- the documents ----------------------------------------------------------

int TfrmMain::DocumentNo() const {
  // Each request below goes straight to the part that owns it, and the frame keeps no state of its
  // own for these requests.
  return FDocuments->DocumentNo();
}

std::vector<TfrmChild *> TfrmMain::Documents() const {
  return FDocuments->Documents();
}

TfrmChild *TfrmMain::ActiveChild() const {
  return FDocuments->ActiveChild();
}

void TfrmMain::ShowDocument(TfrmChild &doc) {
  FDocuments->ShowDocument(doc);
}

void TfrmMain::MinimizeDocument(TfrmChild &doc) {
  FDocuments->MinimizeDocument(doc);
}

void TfrmMain::CloseDocument(TfrmChild &doc) {
  FDocuments->CloseDocument(doc);
}

void TfrmMain::DocumentClosing(TfrmChild *child) {
  FDocuments->DocumentClosing(child);
}

TfrmChild *TfrmMain::CreateNewImage(int width, int height, TPixelFormat pf, TColor paper) {
  return FDocuments->CreateNewImage(width, height, pf, paper);
}

TfrmChild *TfrmMain::CreateDocumentFromBitmap(const QString &caption, const TBitmap &bitmap) {
  return FDocuments->CreateDocumentFromBitmap(caption, bitmap);
}

// Saving is answered by the file commands, not by the document list.
bool TfrmMain::SaveDocument(TfrmChild &doc, const std::string &fileName, bool askName) {
  return FFiles->SaveDocument(doc, fileName, askName);
}

// --- menus, zoom and status ---------------------------------------------------

const TSharedActions &TfrmMain::SharedActions() const {
  return FMenus->SharedActions();
}

// The menu-shown notices are handled by the owning parts' click handlers for those menus.
void TfrmMain::ToolBarsMenuShown() {
  FMenus->mnuToolBarsClick();
}

void TfrmMain::ColorPaletteMenuShown() {
  FColors->mnuColorPaletteClick();
}

void TfrmMain::BitmapColorsMenuShown() {
  FColors->mnuBitmapColorsClick();
}

void TfrmMain::ShowZoom(int zoom) {
  FZoom->ShowZoom(zoom);
}

// Applying the zoom runs the zoom box's change handler.
void TfrmMain::ApplyZoom() {
  FZoom->CBZoomChange();
}

void TfrmMain::StepZoom(TfrmChild &doc, int direction) {
  FZoom->StepZoom(doc, direction);
}

void TfrmMain::SetStatusText(int panel, const QString &text) {
  FStatus->SetStatusText(panel, text);
}

void TfrmMain::ShowProgress(int percent) {
  FStatus->ShowProgress(percent);
}

QProgressBar *TfrmMain::ProgressBar() const {
  // The status bar's own progress widget, for callers that drive it directly.
  return FStatus->PBarStatus;
}

void TfrmMain::SetUndoHint(const QString &hint) {
  FStandard->SetUndoHint(hint);
}

void TfrmMain::SetRedoHint(const QString &hint) {
  FStandard->SetRedoHint(hint);
}

// --- drawing ----------------------------------------------------------------------

TToolAttributes TfrmMain::DrawAttributes() const {
  // The tool comes from the drawing tool bar, and the option bars fill in the rest of the
  // attributes.
  TToolAttributes a;
  a.Tool = FTools->ActiveTool;
  FOptions->ReadAttributes(a);
  return a;
}

void TfrmMain::DisableUndoMark() {
  // Switches off the tool bar's undo mark.
  FTools->EnableUndoMark(false);
}

void TfrmMain::PipetteColor(unsigned targets, TColor color) {
  // Picked colours go to the colours part with their target flags unchanged.
  FColors->PipetteColor(targets, color);
}

TColor TfrmMain::PaperColor() const {
  return FColors->PaperColor();
}

void TfrmMain::ShowPaperColor(TColor color) {
  FColors->ShowPaperColor(color);
}

bool TfrmMain::ChooseColor(TColor &color) {
  return FColors->ChooseColor(color);
}

TLUMColorPalette *TfrmMain::ColorPalette() const {
  return FColors->LUMColorPalette;
}

// --- the floating objects -----------------------------------------------------------

void TfrmMain::HideObjectToolBars() {
  // The floating objects' tool bars are the window-image bars, while text objects have bars of
  // their own.
  FWinImage->Hide();
}

void TfrmMain::ShowObjectToolBars() {
  FWinImage->Show();
}

void TfrmMain::ShowWinImagePosition(int x, int y) {
  FWinImage->ShowWinImagePosition(x, y);
}

void TfrmMain::ShowWinImageSize(int width, int height) {
  FWinImage->ShowWinImageSize(width, height);
}

void TfrmMain::ShowWinImageTransparency(bool transparent, TColor color) {
  FWinImage->ShowWinImageTransparency(transparent, color);
}

int TfrmMain::BlendPosition() const {
  // The blend position lives in the window-image bars, so reading and setting it both go there.
  return FWinImage->BlendPosition();
}

void TfrmMain::SetBlendPosition(int position) {
  FWinImage->SetBlendPosition(position);
}

void TfrmMain::ShowObjectStatus() {
  FWinImage->ShowObjectStatus();
}

uint32_t TfrmMain::WinImageCopyMode() const {
  return FWinImage->WinImageCopyMode();
}

void TfrmMain::ShowTextToolBars() {
  FText->Show();
}

void TfrmMain::HideTextToolBars() {
  FText->Hide();
}

void TfrmMain::ShowTextAttributes(const TTextAttributes &attributes) {
  FText->ShowTextAttributes(attributes);
}

void TfrmMain::CombineTextObject(TfrmChild &doc) {
  // Combining a text object with its document is done by the text bars.
  FText->CombineTextObject(doc);
}

} // namespace tessaro
