// Drawing by keyboard: the arrow keys move the picture's drawing cursor, Space
// and Enter press and release at it, Shift+Enter double-clicks there. The
// tools get what the mouse would give them at the same points, at every zoom,
// and the frame's keys keep working while the picture has the focus.
#include "frame_fixture.h"
#include "tools/tool_fixture.h"

#include <QStatusBar>
#include <QTest>

namespace tessaro::test {
namespace {

// Moves the drawing cursor of a view by picture pixels: tens with Shift, the
// rest one press at a time.
void Walk(QWidget *view, int dx, int dy) {
  const auto keys = [view](int d, Qt::Key less, Qt::Key more) {
    const Qt::Key key = d < 0 ? less : more;
    for (int i = 0; i < std::abs(d) / 10; ++i)
      QTest::keyClick(view, key, Qt::ShiftModifier);
    for (int i = 0; i < std::abs(d) % 10; ++i)
      QTest::keyClick(view, key);
  };
  keys(dx, Qt::Key_Left, Qt::Key_Right);
  keys(dy, Qt::Key_Up, Qt::Key_Down);
}

class KeyboardDrawing : public ToolTest {
protected:
  // A fresh picture at a zoom, the cursor hidden at the top-left corner.
  void Start(int zoom, TDrawTool tool) {
    Load(pf24bit);
    Host.Attributes.Tool = tool;
    Doc->SetZoom(zoom);
    QApplication::processEvents();
    Move({1, 1}, Qt::NoButton);
    Move({0, 0}, Qt::NoButton);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::keyClick(Doc->Image, key, keys);
  }
  void Walk(int dx, int dy) { test::Walk(Doc->Image, dx, dy); }
  // Control coordinate of a picture coordinate, as the mouse reaches it.
  static int At(int v, int zoom) { return (v * zoom + 99) / 100; }
};

TEST_F(KeyboardDrawing, RectangleByKeysEqualsTheMousesAtEveryZoom) {
  for (int zoom : {100, 200, 300, 50}) {
    SCOPED_TRACE(zoom);
    Start(zoom, dtRoundRect);
    Drag({At(10, zoom), At(12, zoom)}, {{At(40, zoom), At(30, zoom)}}, {At(34, zoom), At(27, zoom)});
    const TBitmap byMouse(Doc->Bitmap());
    ASSERT_NE(byMouse.GetStored(10, 12), Before->GetStored(10, 12));

    Start(zoom, dtRoundRect);
    if (zoom >= 100) {
      Walk(10, 12);
      Key(Qt::Key_Space);
      Walk(30, 18); // the rubber band over the corner and back
      Walk(-6, -3);
      Key(Qt::Key_Return);
    } else {
      // Below 100 % a press moves one control pixel: the steps the mouse has.
      Walk(At(10, zoom), At(12, zoom));
      Key(Qt::Key_Space);
      Walk(At(34, zoom) - At(10, zoom), At(27, zoom) - At(12, zoom));
      Key(Qt::Key_Space);
    }
    EXPECT_FALSE(Doc->Image->KeyButtonDown());
    ExpectPixels(byMouse);
    EXPECT_EQ(Doc->Undo().UndoHint(), "Rückgängig (Abgerundetes Rechteck)");
  }
}

TEST_F(KeyboardDrawing, StepsShowInTheStatusBarAndStayOnThePicture) {
  const struct {
    int Zoom, Dx, Dy;
    const char *X, *Y;
  } cases[] = {
      {100, 3, 2, "X: 3 (", "Y: 2 ("},      {200, 3, 2, "X: 3 (", "Y: 2 ("},
      {100, 25, 10, "X: 25 (", "Y: 10 ("},  {50, 3, 2, "X: 6 (", "Y: 4 ("},
      {100, 500, -5, "X: 119 (", "Y: 0 ("}, // the picture is 120 x 90
      {400, -3, 300, "X: 0 (", "Y: 89 ("},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.X);
    Start(c.Zoom, dtRoundRect);
    Walk(c.Dx, c.Dy);
    EXPECT_TRUE(Host.Status[0].startsWith(c.X)) << Host.Status[0].toStdString();
    EXPECT_TRUE(Host.Status[1].startsWith(c.Y)) << Host.Status[1].toStdString();
    // Moving draws nothing.
    ExpectUnchanged();
  }
  // At 200 % one press is two control pixels.
  Start(200, dtRoundRect);
  Walk(3, 1);
  EXPECT_EQ(Doc->Image->KeyCursorPos(), QPoint(6, 2));
}

TEST_F(KeyboardDrawing, EscapeEndsTheKeyboardsPressAsTheMousesDrag) {
  Start(100, dtRoundRect);
  Walk(5, 5);
  Key(Qt::Key_Space);
  Walk(30, 20);
  EXPECT_TRUE(Doc->Engine().FigureInProgress());
  // What the frame's Escape calls.
  Doc->CancelDrawing();
  ExpectUnchanged();
  EXPECT_FALSE(Doc->Image->KeyButtonDown());
  // The next Space is a new press, not the release of the cancelled one.
  Key(Qt::Key_Space);
  EXPECT_TRUE(Doc->Image->KeyButtonDown());
  Walk(10, 10);
  Key(Qt::Key_Space);
  ExpectPixels(Expected([](TCanvas &c) { c.Rectangle(35, 25, 45, 35); }));
}

TEST_F(KeyboardDrawing, ShiftEnterEndsAPolylineAsADoubleClick) {
  Start(100, dtPolyLine);
  int stepsBefore = Steps();
  Click({10, 10});
  Click({60, 15});
  DoubleClick({20, 80});
  const TBitmap byMouse(Doc->Bitmap());
  const int mouseSteps = Steps() - stepsBefore;

  Start(100, dtPolyLine);
  stepsBefore = Steps();
  Walk(10, 10);
  Key(Qt::Key_Space);
  Key(Qt::Key_Space);
  Walk(50, 5);
  Key(Qt::Key_Enter);
  Key(Qt::Key_Enter);
  Walk(-40, 65);
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_FALSE(Doc->Engine().FigureInProgress());
  EXPECT_EQ(Steps() - stepsBefore, mouseSteps);
  ExpectPixels(byMouse);
}

TEST_F(KeyboardDrawing, TheMouseRulesAndTheKeysGoOnFromIt) {
  Start(100, dtRoundRect);
  Key(Qt::Key_Right);
  EXPECT_TRUE(Doc->Image->KeyCursorShown());
  // The cursor's mark is all that is painted again.
  QApplication::processEvents();
  Doc->Image->ResetPaintStats();
  Key(Qt::Key_Right);
  QApplication::processEvents();
  const QRect painted = Doc->Image->PaintedRegion().boundingRect();
  EXPECT_FALSE(painted.isEmpty());
  EXPECT_LE(painted.width() * painted.height(), 8 * 8);

  Move({40, 30}, Qt::NoButton);
  EXPECT_FALSE(Doc->Image->KeyCursorShown());
  Key(Qt::Key_Down);
  EXPECT_TRUE(Doc->Image->KeyCursorShown());
  EXPECT_EQ(Doc->Image->KeyCursorPos(), QPoint(40, 31));
  // A mouse press ends a press of the keyboard where the cursor was.
  Key(Qt::Key_Space);
  Walk(20, 20);
  Press({100, 80});
  EXPECT_FALSE(Doc->Image->KeyButtonDown());
  Doc->CancelDrawing();
  Release({100, 80});
  ExpectPixels(Expected([](TCanvas &c) { c.Rectangle(40, 31, 60, 51); }));
}

// In the frame: the picture takes the focus, draws by keys, its press ends
// at the real Escape key, and the frame's shortcuts stay.
using KeyboardDrawingInFrame = FrameTest;

TEST_F(KeyboardDrawingInFrame, KeysDrawWhileTheFramesShortcutsStay) {
  TfrmChild *doc = First();
  const TBitmap before(doc->Bitmap());
  Frame->activateWindow();
  doc->Image->setFocus(Qt::TabFocusReason);
  Flush();
  ASSERT_TRUE(doc->Image->hasFocus());
  EXPECT_TRUE(doc->Image->KeyCursorShown());
  EXPECT_EQ(doc->Image->KeyCursorPos(), QPoint(0, 0));

  Frame->Tools().ppMnuRectClick();
  Walk(doc->Image, 20, 20);
  QTest::keyClick(doc->Image, Qt::Key_Space);
  Walk(doc->Image, 50, 30);
  QTest::keyClick(doc->Image, Qt::Key_Escape);
  EXPECT_FALSE(doc->Image->KeyButtonDown());
  EXPECT_FALSE(doc->Engine().FigureInProgress());

  QTest::keyClick(doc->Image, Qt::Key_Space);
  Walk(doc->Image, 30, 20);
  QTest::keyClick(doc->Image, Qt::Key_Space);
  EXPECT_NE(doc->Bitmap().GetPixel(70, 50), before.GetPixel(70, 50));
  EXPECT_EQ(doc->Undo().UndoHint(), "Rückgängig (Abgerundetes Rechteck)");
  // Ctrl+Z still reaches the document's menu.
  QTest::keyClick(doc->Image, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Bitmap().GetPixel(70, 50), before.GetPixel(70, 50));

  // Tab leaves the document for the frame's controls, Shift+Tab comes back
  // to the picture with its cursor where it was.
  QTest::keyClick(doc->Image, Qt::Key_Tab);
  QWidget *next = QApplication::focusWidget();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(Frame->DocumentList().SubWindowOf(doc)->isAncestorOf(next));
  QTest::keyClick(next, Qt::Key_Backtab);
  EXPECT_TRUE(doc->Image->hasFocus());
  EXPECT_TRUE(doc->Image->KeyCursorShown());
  EXPECT_EQ(doc->Image->KeyCursorPos(), QPoint(100, 70));
}

} // namespace
} // namespace tessaro::test
