// Message boxes with German buttons and their test seam, the core hooks
// installed for Qt, and the beep counter.
#include "core/Hooks.h"
#include "platform/Beep.h"
#include "platform/FirstPaint.h"
#include "platform/FrameStyle.h"
#include "platform/MessageDlg.h"
#include "platform/QtHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tessaro;

namespace {

class MessageDlgTest : public testing::Test {
protected:
  // Each test starts with an empty answer queue and message record; TearDown turns automatic
  // answers back on, since RealBoxHasGermanButtons switches them off.
  void SetUp() override {
    ClearAnswers();
    ClearShownMessages();
  }
  void TearDown() override { SetAutoAnswers(true); }
};

TEST_F(MessageDlgTest, AutomaticAnswersComeFromTheQueueThenTheDefault) {
  // A queued answer is used first; with the queue empty the default button answers, the one passed
  // or else the first, so mbYesNo with mbNo gives mrNo and without it mrYes; the caption follows
  // the message type unless a title is given.
  QueueAnswer(mrCancel);
  EXPECT_EQ(MessageDlg(std::string("Änderungen an \"Neu 1.bmp\" speichern?"), mtWarning, mbYesNoCancel),
            mrCancel);
  EXPECT_EQ(MessageDlg(QStringLiteral("Frage"), mtConfirmation, mbYesNo, mbNo), mrNo);
  EXPECT_EQ(MessageDlg(QStringLiteral("Frage"), mtConfirmation, mbYesNo), mrYes); // first button
  EXPECT_EQ(MessageDlg(QStringLiteral("Fehler"), mtError, mbOK, 0, QStringLiteral("Eigener Titel")), mrOk);
  ASSERT_EQ(ShownMessages().size(), 4u);
  EXPECT_EQ(ShownMessages()[0].Text, QStringLiteral("Änderungen an \"Neu 1.bmp\" speichern?"));
  EXPECT_EQ(ShownMessages()[0].Caption, QStringLiteral("Warnung"));
  EXPECT_EQ(ShownMessages()[0].Buttons, unsigned(mbYesNoCancel));
  EXPECT_EQ(ShownMessages()[0].Result, mrCancel);
  EXPECT_EQ(ShownMessages()[1].Caption, QStringLiteral("Bestätigung"));
  EXPECT_EQ(ShownMessages()[1].DefaultButton, unsigned(mbNo));
  EXPECT_EQ(ShownMessages()[3].Caption, QStringLiteral("Eigener Titel"));
}

// Presses a button of the box that is about to open, after checking what it shows.
void AnswerBox(const QString &buttonText, QStringList *seenButtons, QString *seenText, QString *seenTitle) {
  // A zero timer fires once events run, which happens inside the modal loop of the box MessageDlg
  // opens; every button text is recorded before a click closes the box, and nothing is recorded if
  // no message box is modal.
  QTimer::singleShot(0, [=] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
      return;
    *seenText = box->text();
    *seenTitle = box->windowTitle();
    for (QAbstractButton *b : box->buttons())
      seenButtons->append(b->text());
    for (QAbstractButton *b : box->buttons())
      if (b->text() == buttonText)
        b->click();
  });
}

TEST_F(MessageDlgTest, RealBoxHasGermanButtons) {
  SetAutoAnswers(false);
  struct {
    TMsgDlgButtons Buttons;
    QString Press;
    int Result;
    QStringList Texts;
  } cases[] = {
      {mbYesNoCancel, "&Nein", mrNo, {"&Ja", "&Nein", "&Abbrechen"}},
      {mbYesNo, "&Ja", mrYes, {"&Ja", "&Nein"}},
      {mbOK, "&OK", mrOk, {"&OK"}},
      {mbOKCancel, "&Abbrechen", mrCancel, {"&OK", "&Abbrechen"}},
  };
  for (const auto &c : cases) {
    QStringList buttons;
    QString text, title;
    AnswerBox(c.Press, &buttons, &text, &title);
    EXPECT_EQ(MessageDlg(QStringLiteral("Zeile 1\r\rZeile 3"), mtWarning, c.Buttons), c.Result);
    // Both lists are sorted before comparing, since the box may lay its buttons out in its
    // platform's order.
    buttons.sort();
    QStringList expected = c.Texts;
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(text, QStringLiteral("Zeile 1\n\nZeile 3")); // single carriage returns break lines
    EXPECT_EQ(title, QStringLiteral("Warnung"));
  }
  EXPECT_TRUE(ShownMessages().empty()); // recorded only by the seam
}

TEST(QtHooks, ProcessMessagesRunsEventsOnlyAfterTheInterval) {
  // With a 200 ms interval, ProcessMessages runs events only once that much time has passed since
  // the last run; ProcessMessagesNow starts the interval, and the 220 ms sleep passes it. The last
  // call reinstalls the hooks with their default interval.
  InstallQtCoreHooks(200);
  ProcessMessagesNow();
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  ProcessMessages(); // right after a run: only a clock read
  EXPECT_FALSE(ran);
  std::this_thread::sleep_for(std::chrono::milliseconds(220));
  ProcessMessages();
  EXPECT_TRUE(ran);
  InstallQtCoreHooks();
}

// The override cursor is set on entering the wait and removed when the scope ends, also when an
// exception leaves it; an inner wait ending leaves the outer wait's cursor in place.
TEST(QtHooks, WaitCursorIsTheOverrideCursorOnEveryPath) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  try {
    TWaitCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { TWaitCursor inner; }
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    throw std::runtime_error("Fehler");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtHooks, NoHourglassWhileOnlyTheSplashScreenShows) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  QWidget splash(nullptr, Qt::SplashScreen);
  splash.show();
  {
    TWaitCursor building;
    // While the only shown top-level widget is a splash screen, a wait sets no cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The frame shows in the middle of a wait: the next wait shows the
    // hourglass, and each end takes back only what its start set.
    QWidget frame;
    frame.show();
    {
      TWaitCursor working;
      EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// TFrameStyle paints its own toolbar extension arrows, each with at least ten mostly opaque pixels
// and different for the two directions; for other standard icons it gives a picture exactly when
// the desktop style does.
TEST(FrameStyleTest, DrawsTheToolbarChevronsAndLeavesTheRestToTheDesktopStyle) {
  TFrameStyle style;
  QImage pictures[2];
  int i = 0;
  for (QStyle::StandardPixmap sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    pictures[i] = style.standardIcon(sp).pixmap(QSize(16, 16)).toImage();
    int inked = 0;
    for (int y = 0; y < pictures[i].height(); ++y)
      for (int x = 0; x < pictures[i].width(); ++x)
        inked += pictures[i].pixelColor(x, y).alpha() > 128;
    EXPECT_GE(inked, 10) << "picture " << i;
    ++i;
  }
  EXPECT_NE(pictures[0], pictures[1]); // right for a row, down for a column
  for (QStyle::StandardPixmap sp : {QStyle::SP_TitleBarCloseButton, QStyle::SP_MessageBoxWarning})
    EXPECT_EQ(style.standardIcon(sp).isNull(), QApplication::style()->standardIcon(sp).isNull());
}

TEST(FirstPaintTest, WorkRunsOnceAfterTheFirstPaintOrAtTheLatestWithout) {
  int painted = 0, hidden = 0;
  QWidget shown, never;
  // winId creates the native windows, so windowHandle returns a window and not null.
  shown.winId();
  never.winId();
  // The work runs once after the window's first paint, or after the given timeout if it never
  // paints; a null window runs it at once, and showing the window again does not run it a second
  // time.
  AfterFirstPaint(shown.windowHandle(), [&] { ++painted; });
  AfterFirstPaint(
      never.windowHandle(), [&] { ++hidden; }, 50);
  EXPECT_EQ(painted, 0);
  shown.show();
  QTRY_COMPARE(painted, 1);
  EXPECT_EQ(hidden, 0);
  QTRY_COMPARE(hidden, 1);
  shown.hide();
  shown.show();
  QTest::qWait(1100); // past the latest moment of the first watch
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(hidden, 1);
  int none = 0;
  AfterFirstPaint(nullptr, [&] { ++none; });
  EXPECT_EQ(none, 1);
}

TEST(BeepTest, Counts) {
  // The counter counts only the calls made since the last reset.
  ResetBeepCount();
  Beep();
  Beep();
  EXPECT_EQ(BeepCount(), 2);
  ResetBeepCount();
  EXPECT_EQ(BeepCount(), 0);
}

} // namespace
