// The frame's toolbars and status bars.
#include "frame/UnMain.h"

#include "document/UndoCache.h"
#include "platform/HelpJump.h"
#include "platform/Hints.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// Order decides the layout: addToolBar appends to the current row and addToolBarBreak starts a new
// one. The hint bar sits alone in the first row, the standard, draw, edit, effects and
// colour-channel bars share the second, and the object and see-through bars form the third.
void TfrmMain::CreateToolBars() {
  QStyle *st = style();
  // The hint line of the chosen tool, a band of its own above the others.
  ToolBarInfo = addToolBar("Hinweis");
  // Qt's saveState and restoreState identify toolbars by object name, so each bar here gets a
  // fixed one.
  ToolBarInfo->setObjectName("ToolBarInfo");
  ToolBarInfo->setMovable(false);
  panInfo = new QLabel(StartInfo, ToolBarInfo);
  panInfo->setObjectName("panInfo");
  panInfo->setStyleSheet("color: #008000;");
  // Expanding lets the hint label take the bar's whole free width, but never less than 200 pixels.
  panInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  panInfo->setMinimumWidth(200);
  ToolBarInfo->addWidget(panInfo);
  addToolBarBreak();

  ToolBarStandard = addToolBar("Standard    ");
  ToolBarStandard->setObjectName("ToolBarStandard");
  TBNew = MakeButton(ToolBarStandard, "Neu", st->standardIcon(QStyle::SP_FileIcon));
  connect(TBNew, &QToolButton::clicked, this, [this] { TBNewClick(); });
  TBOpen = MakeButton(ToolBarStandard, "Öffnen", st->standardIcon(QStyle::SP_DialogOpenButton));
  // The open button calls the same handler as the open menu item.
  connect(TBOpen, &QToolButton::clicked, this, [this] { mnuOpenClick(); });
  TBSave = MakeButton(ToolBarStandard, "Speichern", st->standardIcon(QStyle::SP_DialogSaveButton));
  connect(TBSave, &QToolButton::clicked, this, [this] { TBSaveClick(); });
  ToolBarStandard->addSeparator();
  TBUndo = MakeButton(ToolBarStandard, UndoHintPlain, st->standardIcon(QStyle::SP_ArrowBack));
  connect(TBUndo, &QToolButton::clicked, this, [this] { TBUndoClick(); });
  TBReUndo = MakeButton(ToolBarStandard, RedoHintPlain, st->standardIcon(QStyle::SP_ArrowForward));
  connect(TBReUndo, &QToolButton::clicked, this, [this] { TBReUndoClick(); });
  ToolBarStandard->addSeparator();

  CBZoom = new QComboBox(ToolBarStandard);
  CBZoom->setObjectName("CBZoom");
  CBZoom->setEditable(true);
  // NoInsert keeps typed values from being added to the list of zoom steps.
  CBZoom->setInsertPolicy(QComboBox::NoInsert);
  // Every typed character zooms at once ("150" gives 1 %, 15 %, 150 %); a
  // completer would turn "25" into "250 %" behind the user's back.
  CBZoom->setCompleter(nullptr);
  SetHint(CBZoom, "Zoom");
  SetHint(CBZoom->lineEdit(), "Zoom");
  CBZoom->setMaxVisibleItems(16);
  CBZoom->setFixedWidth(76);
  // 48 preset steps from 10 % to 1200 %, each written as a number followed by " %".
  CBZoom->addItems({"  10 %", "  15 %", "  20 %", "  25 %", "  30 %", "  35 %", "  40 %", "  45 %",
                    "  50 %", "  55 %", "  60 %", "  65 %", "  70 %", "  75 %", "  80 %", "  85 %",
                    "  90 %", "  95 %", "100 %",  "110 %",  "120 %",  "125 %",  "130 %",  "140 %",
                    "150 %",  "160 %",  "170 %",  "175 %",  "180 %",  "190 % ", "200 %",  "225 %",
                    "250 %",  "275 %",  "300 %",  "325 %",  "350 %",  "375 %",  "400 %",  "425 %",
                    "450 %",  "475 %",  "500 %",  "550 %",  "600 %",  "800 %",  "1000 %", "1200 %"});
  // No item is selected while the field shows "100 %". The change signal is connected only after
  // this line, so this starting text does not call CBZoomChange.
  CBZoom->setCurrentIndex(-1);
  CBZoom->setEditText("100 %");
  connect(CBZoom, &QComboBox::editTextChanged, this, [this] { CBZoomChange(); });
  // Keys go to the combo's line edit rather than the combo itself, so both objects pass their
  // events through this window's event filter.
  CBZoom->installEventFilter(this);
  CBZoom->lineEdit()->installEventFilter(this);
  ToolBarStandard->addWidget(CBZoom);
  ToolBarStandard->addSeparator();
  TBWndCascade = MakeButton(ToolBarStandard, "Überlappend", QIcon());
  connect(TBWndCascade, &QToolButton::clicked, this, [this] { CascadeDocuments(); });
  TBWndTileVert = MakeButton(ToolBarStandard, "Nebeneinander", QIcon());
  connect(TBWndTileVert, &QToolButton::clicked, this, [this] { TileDocumentsVertically(); });
  TBWndTileHor = MakeButton(ToolBarStandard, "Übereinander", QIcon());
  connect(TBWndTileHor, &QToolButton::clicked, this, [this] { TileDocumentsHorizontally(); });
  ToolBarStandard->addSeparator();
  TBHelp = MakeButton(ToolBarStandard, "Hilfe", st->standardIcon(QStyle::SP_DialogHelpButton));
  // MenuButtonPopup splits the button into a part that emits clicked and an arrow for a menu; the
  // click opens the help contents.
  TBHelp->setPopupMode(QToolButton::MenuButtonPopup);
  connect(TBHelp, &QToolButton::clicked, this, [] { HelpContents(); });

  ToolBarDraw = addToolBar("Zeichnen   ");
  ToolBarDraw->setObjectName("ToolBarDraw");
  CreateToolBarDraw();
  ToolBarEdit = addToolBar("Bearbeiten ");
  ToolBarEdit->setObjectName("ToolBarEdit");
  ToolBarEffects = addToolBar("Effekte");
  ToolBarEffects->setObjectName("ToolBarEffects");
  ToolBarLayers = addToolBar("Farbkanäle");
  ToolBarLayers->setObjectName("ToolBarLayers");
  addToolBarBreak();
  // The object's own bar first: it keeps its whole width where the row is
  // short, and the see-through settings give way.
  ToolBarWinImage.Create(this);
  // The bar was created outside addToolBar, so it is added as it stands, into the third row opened
  // by the break above.
  addToolBar(ToolBarWinImage.Bar);
  ToolBarTransp.Create(this);
  addToolBar(ToolBarTransp.Bar);
  ConnectWinImageBars();
  CreateOptionToolBars();
}

void TfrmMain::CreateStatusBars() {
  // Three panels, each given as text and width. The middle panel holds a progress bar with a range
  // of 0 to 100, hidden until needed.
  StatusBarMain = new TStatusPanels({{"", 200}, {"", 268}, {"Zum Abbrechen ESC drücken", 89}}, this);
  StatusBarMain->setObjectName("StatusBarMain");
  PBarStatus = new QProgressBar(StatusBarMain->Panel(1));
  PBarStatus->setRange(0, 100);
  PBarStatus->setTextVisible(false);
  StatusBarMain->Panel(1)->layout()->addWidget(PBarStatus);
  PBarStatus->hide();

  // Ten panels, counted from 0. Panels 4 to 6 carry the colour names and are covered below.
  StatusBarChild = new TStatusPanels({{"X: 0", 100},
                                      {"Y: 0", 100},
                                      {"", 100},
                                      {"", 100},
                                      {"Füllfarbe", 68},
                                      {"Linienfarbe", 68},
                                      {"Papierfarbe", 68},
                                      {"100 %", 55},
                                      {"24-Bit", 55},
                                      {"", 50}},
                                     this);
  StatusBarChild->setObjectName("StatusBarChild");
  // The colour panels lie over panels 4 to 6.
  auto over = [this](int i, TColor c, const QString &hint) {
    QFrame *panel = StatusBarChild->Panel(i);
    for (QLabel *l : panel->findChildren<QLabel *>())
      l->hide();
    auto *p = new TColorPanel(c, hint, panel);
    panel->layout()->addWidget(p);
    return p;
  };
  panFillColor = over(4, clWhite, "Füllfarbe");
  panLineColor = over(5, clBlack, "Linienfarbe");
  panPaperColor = over(6, clWhite, "Papierfarbe");
}

} // namespace tessaro
