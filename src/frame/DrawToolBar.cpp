// ToolBarDraw: the tool buttons, the arrows of the tool families and their
// popup menus, and the hint line above the toolbars.
#include "frame/DrawToolBar.h"

#include "frame/ActiveDocument.h"
#include "frame/OptionBars.h"

#include "frame/ToolPictures.h"
#include "platform/Hints.h"
#include "platform/TextContrast.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

// Switching the 3D option in the option bars reaches TBUse3DToggled here.
TDrawToolBar::TDrawToolBar(QMainWindow &window, TOptionBars &options, const TActiveDocument &documents)
    : QObject(&window), FWindow(window), FOptions(options), FDocuments(documents) {
  connect(&FOptions, &TOptionBars::Use3DToggled, this, [this] { TBUse3DToggled(); });
}

void TDrawToolBar::CreateInfoBar() {
  ToolBarInfo = FWindow.addToolBar("Hinweis");
  ToolBarInfo->setObjectName("ToolBarInfo");
  ToolBarInfo->setMovable(false);
  // The label starts with StartInfo and expands to take whatever width the bar leaves, but never
  // less than 200 pixels.
  panInfo = new QLabel(StartInfo, ToolBarInfo);
  panInfo->setObjectName("panInfo");
  // Green where it reads on the toolbar, a darker or lighter green where not.
  QPalette infoPalette = panInfo->palette();
  // ReadableOn keeps the green if it contrasts enough with the toolbar background (by
  // CaptionContrast) and otherwise shifts it, which matters under a dark palette.
  infoPalette.setColor(QPalette::WindowText,
                       ReadableOn(QColor(0, 128, 0), infoPalette.color(QPalette::Window), CaptionContrast));
  panInfo->setPalette(infoPalette);
  panInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  panInfo->setMinimumWidth(200);
  ToolBarInfo->addWidget(panInfo);
}

void TDrawToolBar::CreateDrawBar() {
  ToolBarDraw = FWindow.addToolBar("Zeichnen   ");
  ToolBarDraw->setObjectName("ToolBarDraw");
  // Icons are set to ToolPictureSize so picture buttons and menu icons share one size.
  ToolBarDraw->setIconSize(QSize(ToolPictureSize, ToolPictureSize));
  // Builds a picture button with its hint, adds it to the bar and calls the given member handler
  // on each click; the picture number selects the image from ToolPicture.
  auto tool = [this](int picture, const QString &hint, bool checkable, void (TDrawToolBar::*handler)()) {
    auto *b = new TPictureButton(picture, ToolBarDraw);
    b->setCheckable(checkable);
    SetHint(b, hint);
    ToolBarDraw->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  // A narrow, 13 pixel wide, flat down-arrow button placed right after its tool; a click calls the
  // given handler.
  auto arrow = [this](const QString &hint, void (TDrawToolBar::*handler)()) {
    auto *b = new QToolButton(ToolBarDraw);
    b->setArrowType(Qt::DownArrow);
    b->setFixedWidth(13);
    b->setAutoRaise(true);
    SetHint(b, hint);
    ToolBarDraw->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  // Adds a menu entry whose triggering calls the given member handler.
  auto item = [this](QMenu *menu, const QString &caption, void (TDrawToolBar::*handler)()) {
    QAction *a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };

  TBCursor = tool(0, "Zeiger", true, &TDrawToolBar::TBCursorClick);
  ToolBarDraw->addSeparator();
  TBLine = tool(1, "Linie", true, &TDrawToolBar::TBLineClick);
  SpBtnMoreLines = arrow("Weitere Linien", &TDrawToolBar::SpBtnMoreLinesClick);
  TBRect = tool(6, "Rechteck oder Polygon", true, &TDrawToolBar::TBRectClick);
  SpBtnMoreRects = arrow("Weitere Rechteckformen", &TDrawToolBar::SpBtnMoreRectsClick);
  TBEllipse = tool(8, "Ellipsen Form", true, &TDrawToolBar::TBEllipseClick);
  SpBtnMoreEllipses = arrow("Weitere Kreisformen", &TDrawToolBar::SpBtnMoreEllipsesClick);
  TBFont = tool(12, "Text", false, &TDrawToolBar::TBFontClick);
  ToolBarDraw->addSeparator();
  TBMark = tool(13, "Markieren", true, &TDrawToolBar::TBMarkClick);
  TBMarkMore = arrow("Weitere Markierungen", &TDrawToolBar::TBMarkMoreClick);
  // Nothing shows this arrow (through the bar's action that holds it): from
  // the toolbar the marking is always rectangular.
  ToolBarDraw->actions().constLast()->setVisible(false);
  TBUndoMark = tool(16, "Markierung löschen", false, &TDrawToolBar::TBUndoMarkClick);
  // Removing the marking starts disabled, since no marking exists when the bar is built.
  TBUndoMark->setEnabled(false);
  ToolBarDraw->addSeparator();
  TBPipette = tool(17, "Pipette", true, &TDrawToolBar::TBPipetteClick);
  TBErase = tool(18, "Radierer", true, &TDrawToolBar::TBEraseClick);
  TBFill = tool(19, "Fülleimer", true, &TDrawToolBar::TBFillClick);
  TBPen = tool(20, "Pinsel", true, &TDrawToolBar::TBPenClick);
  TBClone = tool(21, "Klonen", true, &TDrawToolBar::TBCloneClick);
  TBCutImage = tool(22, "Zuschneiden", true, &TDrawToolBar::TBCutImageClick);

  // The popups belong to the window and live as long as it does.
  PopupMenuLines = new QMenu(&FWindow);
  ppMnuLine = item(PopupMenuLines, "Linie", &TDrawToolBar::ppMnuLineClick);
  ppMnuPolyLine = item(PopupMenuLines, "Polylinie", &TDrawToolBar::ppMnuPolyLineClick);
  ppMnuFreeLine = item(PopupMenuLines, "Freihand Linie", &TDrawToolBar::ppMnuFreeLineClick);
  ppMnuBezier = item(PopupMenuLines, "Bézier Kurve", &TDrawToolBar::ppMnuBezierClick);
  PopupMenuLines->addSeparator();
  ppMnuDimHor = item(PopupMenuLines, "Horizontale Bemaßung", &TDrawToolBar::ppMnuDimHorClick);
  ppMnuDimVert = item(PopupMenuLines, "Vertikale Bemaßung", &TDrawToolBar::ppMnuDimVertClick);
  PopupMenuRect = new QMenu(&FWindow);
  ppMnuRect = item(PopupMenuRect, "Rechteck", &TDrawToolBar::ppMnuRectClick);
  ppMnuPolygon = item(PopupMenuRect, "Polygon", &TDrawToolBar::ppMnuPolygonClick);
  PopupMenuEllipse = new QMenu(&FWindow);
  ppMnuEllipse = item(PopupMenuEllipse, "Ellipse", &TDrawToolBar::ppMnuEllipseClick);
  ppMnuArc = item(PopupMenuEllipse, "Kreisbogen", &TDrawToolBar::ppMnuArcClick);
  ppMnuChord = item(PopupMenuEllipse, "Gefüllter Kreisbogen", &TDrawToolBar::ppMnuChordClick);
  ppmnuPie = item(PopupMenuEllipse, "Kuchenstück", &TDrawToolBar::ppmnuPieClick);
  PopupMenuMark = new QMenu(&FWindow);
  ppMnuMarkRect = item(PopupMenuMark, "Rechteckige Markierung", &TDrawToolBar::ppMnuMarkRectClick);
  ppMnuMarkEllipse = item(PopupMenuMark, "Elliptische Markierung", &TDrawToolBar::ppMnuMarkEllipseClick);
  ppMnuMarkHand = item(PopupMenuMark, "Freihand Markierung", &TDrawToolBar::ppMnuMarkHandClick);
  // The popup items show the pictures they choose.
  const std::pair<QAction *, int> pictures[] = {
      {ppMnuLine, 1},      {ppMnuPolyLine, 24},    {ppMnuFreeLine, 2}, {ppMnuBezier, 3},
      {ppMnuDimHor, 5},    {ppMnuDimVert, 4},      {ppMnuRect, 6},     {ppMnuPolygon, 7},
      {ppMnuEllipse, 8},   {ppMnuArc, 9},          {ppMnuChord, 11},   {ppmnuPie, 10},
      {ppMnuMarkRect, 13}, {ppMnuMarkEllipse, 14}, {ppMnuMarkHand, 15}};
  for (const auto &[action, picture] : pictures)
    action->setIcon(ToolPicture(picture));

  LMDGlobalHotKey = new QShortcut(QKeySequence(Qt::Key_Escape), &FWindow);
  // As an application-wide shortcut, Escape also fires while the focus is in a document window or
  // another window of the program.
  LMDGlobalHotKey->setContext(Qt::ApplicationShortcut);
  connect(LMDGlobalHotKey, &QShortcut::activated, this, [this] { LMDGlobalHotKeyKeyDown(); });
}

} // namespace tessaro
