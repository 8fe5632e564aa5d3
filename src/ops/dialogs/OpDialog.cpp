/*
 * Builds the shared frame of the operation dialogs and drives its preview and OK. The constructor
 * looks up the dialog's operation by name, lays out the picture boxes, a body layout for the
 * subclass's controls and the three buttons. Subclasses fill the body, then call BuildReducedCopy
 * and usually UpdatePreview. Track bars and edits call RefreshPreview, which FBusy keeps from
 * starting a second preview. OK applies pending edit text, collects Settings, checks them, runs
 * the operation on the document and accepts. The static runner and colour hook are shared by every
 * dialog and, when set, replace the modal loop and the host's colour dialog.
 */
#include "ops/dialogs/OpDialog.h"

#include "files/FitScale.h"
#include "ops/LUMGraphics.h"
#include "ops/dialogs/EditApply.h"
#include "ops/dialogs/NumberText.h"
#include "ops/dialogs/OpPicture.h"
#include "ops/dialogs/TrackEdit.h"
#include "platform/Beep.h"
#include "platform/HelpJump.h"
#include "platform/Hints.h"
#include "platform/TextContrast.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace tessaro {

// Each of these helpers sets only the member named after it; the others keep TOpArg's defaults.
TOpArg OpInt(long long value) {
  TOpArg a;
  a.Int = value;
  return a;
}

TOpArg OpFloat(float value) {
  TOpArg a;
  a.Float = value;
  return a;
}

TOpArg OpBool(bool value) {
  TOpArg a;
  a.Bool = value;
  return a;
}

TOpArg OpColor(TColor value) {
  TOpArg a;
  a.Color = value;
  return a;
}

// The name also serves as the accessible name. Items keep their order, so index 0 is the first
// item.
QComboBox *MakeList(QWidget *parent, const QString &name, const QStringList &items, bool editable) {
  auto *cb = new QComboBox(parent);
  cb->setEditable(editable);
  cb->addItems(items);
  cb->setAccessibleName(name);
  if (editable) {
    // NoInsert and no completer leave typed text as typed, so it is neither added to the items nor
    // completed.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setCompleter(nullptr);
  }
  return cb;
}

namespace {

// A function-local static that is empty by default and shared by all dialogs; SetRunner fills it.
TOpDialog::TRunner &Runner() {
  static TOpDialog::TRunner runner;
  return runner;
}

TOpDialog::TColorHook &ColorHook() {
  static TOpDialog::TColorHook hook;
  return hook;
}

// Throws when the operation table has no row of this name, so a dialog cannot be built for an
// unknown operation.
const TImageOp &OpNamed(const char *name) {
  const TImageOp *op = FindImageOp(name);
  if (!op)
    throw std::logic_error(std::string("no operation ") + name);
  return *op;
}

QPushButton *DialogButton(QWidget *parent, const QString &caption, const QString &hint, const QColor &color,
                          bool bold) {
  auto *b = new QPushButton(caption, parent);
  // Without autoDefault, focusing a button does not make it the default.
  b->setFixedSize(89, 25);
  b->setAutoDefault(false);
  if (!hint.isEmpty())
    SetHint(b, hint);
  // A shade of the colour that reads on the palette's buttons.
  QPalette pal = b->palette();
  pal.setColor(QPalette::ButtonText, ReadableOnButton(color, pal));
  b->setPalette(pal);
  if (bold) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  return b;
}

} // namespace

// Setting WA_DeleteOnClose here means every close path frees the dialog: OK, Abbrechen and the
// window's close button.
void TOpDialog::Execute(TOpDialog *dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (Runner()) {
    // The runner may close the dialog itself, which deletes it. The QPointer turns null in that
    // case, so close is only called on a dialog that still exists.
    QPointer<TOpDialog> alive(dialog);
    dialog->show();
    Runner()(*dialog);
    if (alive)
      alive->close();
    return;
  }
  // Without a runner, this is an ordinary modal loop.
  dialog->exec();
}

void TOpDialog::SetRunner(TRunner runner) {
  Runner() = std::move(runner);
}

void TOpDialog::SetColorDialogHook(TColorHook hook) {
  ColorHook() = std::move(hook);
}

TOpDialog::TOpDialog(TOpDocument &doc, const QString &caption, const QString &helpTopic, const char *opName,
                     bool pictures)
    : QDialog(doc.DialogParent()), FDoc(doc), FOp(&OpNamed(opName)), FHelpTopic(helpTopic) {
  setWindowTitle(caption);
  setModal(true);

  auto *grid = new QGridLayout(this);
  // SetFixedSize makes the dialog take exactly the size its contents need, so it cannot be
  // resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  if (pictures) {
    // The bevel with the two pictures at the top left.
    auto *bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setFixedSize(321, 177);
    auto *pics = new QGridLayout(bevel);
    pics->setContentsMargins(8, 4, 8, 8);
    pics->setHorizontalSpacing(15);
    pics->addWidget(new QLabel("Original:", bevel), 0, 0);
    pics->addWidget(new QLabel("Vorschau:", bevel), 0, 1);
    ImageOrig = new TOpPicture(OpPictureBox, false, bevel);
    ImagePreview = new TOpPicture(OpPictureBox, false, bevel);
    pics->addWidget(ImageOrig, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    pics->addWidget(ImagePreview, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(bevel, 0, 0);
  }
  FBody = new QVBoxLayout;
  // The body goes in row 1 below the bevel, or in row 0 when there are no pictures.
  grid->addLayout(FBody, pictures ? 1 : 0, 0);

  BitBtnOK = DialogButton(this, "&OK", "OK", QColor(0, 0, 255), true);
  BitBtnCancel = DialogButton(this, "&Abbrechen", "Abbrechen", QColor(255, 0, 0), false);
  BitBtnHelp = DialogButton(this, "&Hilfe", QString(), QColor(128, 0, 128), false);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  buttons->addWidget(BitBtnHelp);
  buttons->addStretch();
  // The button column spans both grid rows and is topped up with a stretch, so the buttons stay at
  // the top.
  grid->addLayout(buttons, 0, 1, 2, 1);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
  connect(BitBtnHelp, &QPushButton::clicked, this, [this] { BitBtnHelpClick(); });
}

TOpDialog::~TOpDialog() {
  DetachEdits();
}

void TOpDialog::BuildReducedCopy() {
  const TBitmap &source = FDoc.Picture();
  // One factor fits the image into the square box. It is used for both axes, so the aspect ratio
  // is kept, and it is passed to ResizeBitmap as a percentage.
  FScale = FitScale(OpPictureBox, OpPictureBox, source.Width(), source.Height());
  FReduced.Assign(source);
  // Forced to 24 bits before resizing, so the preview routines always get the same pixel format.
  FReduced.SetPixelFormat(pf24bit);
  ResizeBitmap(&FReduced, sftNearest, PaperColor(), FScale * 100, FScale * 100);
  ImageOrig->SetBitmap(FReduced);
  // The preview starts as an exact copy, so before the first UpdatePreview it shows the unchanged
  // reduced image.
  FPreview.Assign(FReduced);
  ImagePreview->SetBitmap(FPreview);
}

void TOpDialog::PaintPreview(TBitmap &preview) {
  TOpArgs args;
  // When Settings fails (after its message), the preview is left as the plain reduced copy.
  if (Settings(args))
    RunImageOp(preview, Op(), args);
}

void TOpDialog::UpdatePreview() {
  // Dialogs built without pictures have no preview to update.
  if (!ImagePreview)
    return;
  // Each preview starts again from the reduced copy, so effects never pile up from one change to
  // the next.
  FPreview.Assign(FReduced);
  try {
    PaintPreview(FPreview);
  } catch (const std::exception &) {
    // Settings the preview cannot be made of (a gradient too big for
    // memory) show the original; OK reports them.
    FPreview.Assign(FReduced);
  }
  ImagePreview->SetBitmap(FPreview);
}

void TOpDialog::RefreshPreview() {
  if (FBusy)
    return;
  FBusy = true;
  UpdatePreview();
  FBusy = false;
}

bool TOpDialog::AcceptSettings(const TOpArgs &) {
  return true;
}

bool TOpDialog::RunOnDocument(const TOpArgs &args) {
  return FDoc.ApplyImageOp(Op(), args);
}

void TOpDialog::BitBtnOKClick() {
  // The guard applies only to dialogs that set FGuardOK, and only while a preview or the operation
  // is running.
  if (FGuardOK && FBusy) {
    Beep();
    MessageDlg(FGuardOK->Text, FGuardOK->Type, mbOK);
    return;
  }
  // What was typed and not yet taken counts, as when the edit is left.
  for (TEditApply *edit : FEdits) {
    // An edit whose text cannot be taken stops OK and keeps the dialog open.
    if (edit->Dirty() && !edit->Apply())
      return;
  }
  TOpArgs args;
  if (!Settings(args) || !AcceptSettings(args))
    return;
  // Disabling OK during the run keeps a second click from starting the operation again while its
  // loop lets events in.
  if (FDisableOK)
    BitBtnOK->setEnabled(false);
  const bool ran = RunOnDocument(args);
  if (FDisableOK)
    BitBtnOK->setEnabled(true);
  if (!ran)
    return;
  // Geometric operations may change the picture's size, so the frame shows it at the zoom again.
  if (FGeometric)
    FDoc.ApplyZoom();
  accept();
}

void TOpDialog::BitBtnCancelClick() {
  reject();
}

void TOpDialog::BitBtnHelpClick() {
  HelpJump(FHelpTopic);
}

TEditApply *TOpDialog::AddEditApply(TEditApply *apply) {
  // The dialog only keeps the pointer. DetachEdits later removes each edit's event filter.
  FEdits.push_back(apply);
  return apply;
}

TTrackEdit *TOpDialog::AddTrackEdit(const QString &name, int min, int max, int position,
                                    const QString &text) {
  auto *te = new TTrackEdit(this, name, min, max, position, text);
  AddEditApply(te->Apply);
  return te;
}

TTrackEdit *TOpDialog::AddTrackRow(const QString &label, int min, int max, int position,
                                   const QString &text) {
  TTrackEdit *te = AddTrackEdit(label, min, max, position, text);
  te->TrackBar->setMinimumWidth(200);
  te->Edit->setFixedWidth(60);
  AddRow(label, {te->TrackBar, te->Edit});
  return te;
}

TTrackEdit *TOpDialog::AddAmountTrack(const QString &label) {
  // Example: an amount of 40 is position 295, which Format shows as "40". A typed "-300" is
  // clamped to -255, which gives position 0.
  TTrackEdit *te = AddTrackRow(label, 0, 510, 255, "0");
  te->Format = [](int position) { return QString::number(position - 255); };
  te->Read = [](const QString &text, int &position) {
    int v = 0;
    if (!ReadLenientInt(text, v))
      return false;
    position = std::clamp(v, -255, 255) + 255;
    return true;
  };
  return te;
}

void TOpDialog::AddRow(const QString &label, std::initializer_list<QWidget *> widgets) {
  auto *row = new QHBoxLayout;
  auto *l = new QLabel(label, this);
  // A minimum width lines up the controls of consecutive rows when their labels are short.
  l->setMinimumWidth(70);
  row->addWidget(l);
  for (QWidget *w : widgets)
    row->addWidget(w);
  FBody->addLayout(row);
}

void TOpDialog::TrackChanged(TTrackEdit &trackEdit, bool writeAlways) {
  // With writeAlways false, the edit is not rewritten while a preview runs. RefreshPreview then
  // also returns, so nothing is recomputed until the next change.
  if (writeAlways || !FBusy)
    trackEdit.WriteEdit();
  RefreshPreview();
}

TColor TOpDialog::PaperColor() const {
  return FDoc.ShownPaperColor();
}

bool TOpDialog::ChooseColor(TColor &color) {
  // When the hook is set, the document's colour dialog is never shown.
  if (ColorHook())
    return ColorHook()(color);
  return FDoc.ChooseColor(color);
}

bool TOpDialog::CheckResultSize(int64_t w, int64_t h) {
  // The row byte count times h is computed in 64 bits, so a large size does not overflow. The
  // width is capped so it fits the int parameter. A zero or negative w or h counts as 0 bytes and
  // passes.
  const uint64_t bytes =
      w > 0 && h > 0 ? uint64_t(RowBytesFor(int(std::min<int64_t>(w, INT32_MAX)), pf24bit)) * uint64_t(h) : 0;
  // Either side above INT32_MAX fails, as does more than MaxBitmapBytes in total.
  if (w <= INT32_MAX && h <= INT32_MAX && bytes <= MaxBitmapBytes)
    return true;
  Beep();
  MessageDlg(QString("Ein Bild mit %1 x %2 Pixeln ist zu groß und kann nicht angelegt werden!").arg(w).arg(h),
             mtError, mbOK);
  return false;
}

void TOpDialog::DetachEdits() {
  for (TEditApply *edit : FEdits)
    edit->Edit()->removeEventFilter(edit);
  FEdits.clear();
}

void TOpDialog::done(int result) {
  // FClosing makes FormCloseQuery run once, even if done is reached again, for example from inside
  // FormCloseQuery.
  if (!FClosing) {
    FClosing = true;
    // Hiding moves the focus out of an edit; that applies nothing any more.
    DetachEdits();
    FormCloseQuery();
  }
  QDialog::done(result);
}

} // namespace tessaro
