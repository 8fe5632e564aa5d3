// "Seite einrichten": reading margins, first use, the nine values stored on
// OK and read back, cancel, bad stored values and bad margins, the date
// placeholder and the help button.
#include "platform/MessageDlg.h"
#include "print/PageLayout.h"
#include "print/PageShape.h"
#include "print/PaperSizes.h"
#include "print/UnSetPageProp.h"

#include "print_test_util.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tessaro::test {
namespace {

using PageSetupDialogTest = PageSetupTestBase;

// Parsing is lenient: a minus sign, letters and a unit are dropped, and either comma or dot serves
// as the decimal separator. For example, "1a,2b" keeps "1,2" and reads as 1.2, while "abc", "" and
// "," all read as 0 rather than failing.
TEST(StrToCentimetres, ReadsLeniently) {
  const struct {
    const char *Text;
    double Value;
  } cases[] = {{"0,5", 0.5}, {"1.5", 1.5}, {"abc", 0}, {"-2", 2},      {"", 0},          {",", 0},
               {"2 cm", 2},  {",5", 0.5},  {"5,", 5},  {"1a,2b", 1.2}, {"0012,50", 12.5}};
  for (const auto &c : cases) {
    const std::optional<double> v = StrToCentimetres(QString::fromUtf8(c.Text));
    ASSERT_TRUE(v.has_value()) << c.Text;
    EXPECT_DOUBLE_EQ(*v, c.Value) << c.Text;
  }
  QString error;
  // Two separators make the text unreadable, so nullopt comes back and the German message is
  // written to the optional error string.
  EXPECT_FALSE(StrToCentimetres(QStringLiteral("1,2,5"), &error).has_value());
  EXPECT_EQ(error, QStringLiteral("'1,2,5' ist kein gültiger Gleitkommawert"));
  // Mixing a dot and a comma counts as two separators, and the error argument may be left out.
  EXPECT_FALSE(StrToCentimetres(QStringLiteral("1.2,5")).has_value());
}

TEST_F(PageSetupDialogTest, FirstUseShowsTheDefaults) {
  TfrmSetPageProp d;
  // The window title and the fixed size of 391 by 343 are part of what the test expects, so a
  // layout change must update these numbers.
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Seite einrichten"));
  EXPECT_EQ(d.size(), QSize(391, 343));
  EXPECT_EQ(d.EditMargTop->text(), QStringLiteral("0,5"));
  EXPECT_EQ(d.EditMargLeft->text(), QStringLiteral("1,5"));
  EXPECT_EQ(d.EditMargBottom->text(), QStringLiteral("0,5"));
  EXPECT_EQ(d.EditMargRight->text(), QStringLiteral("1,5"));
  ASSERT_EQ(d.CBPaperFormat->count(), PaperSizeCount);
  EXPECT_EQ(d.CBPaperFormat->itemText(0), QStringLiteral("Standard"));
  EXPECT_EQ(d.CBPaperFormat->itemText(26), QStringLiteral("ESheet (10,0 x 10,0 cm)"));
  // DIN A4 is the preselected entry even though index 0 is "Standard", so the default is not
  // simply the first item.
  EXPECT_EQ(d.CBPaperFormat->currentText(), QStringLiteral("DIN A4 (21,0 x 29,7 cm)"));
  EXPECT_TRUE(d.RBPortrait->isChecked());
  // In portrait the orientation shape is 33 wide and 41 high; after switching to landscape it
  // becomes 49 by 33, so its geometry follows the chosen orientation.
  EXPECT_EQ(d.ShapeOrient->geometry(), QRect(24, 64, 33, 41));
  EXPECT_TRUE(d.RBSizeOriginal->isChecked());
  EXPECT_TRUE(d.EditHeadLine->text().isEmpty());
  EXPECT_TRUE(d.EditBottomLine->text().isEmpty());
  EXPECT_EQ(d.EditMargTop->accessibleName(), QStringLiteral("Oberer Rand in cm"));
  EXPECT_EQ(d.TBDateTime->accessibleName(), QStringLiteral("Datum und Uhrzeit einfügen"));
  EXPECT_TRUE(d.BitBtnOK->isDefault());
  // Only constructing the dialog must leave the settings store empty; writing happens on OK alone.
  EXPECT_FALSE(PageSetupStored()) << "opening writes nothing";
}

TEST_F(PageSetupDialogTest, OkStoresAllNineValuesAndTheDialogReadsThemBack) {
  {
    TfrmSetPageProp d;
    d.EditMargTop->setText(QStringLiteral("2,25"));
    // The typed text goes through the lenient parse on OK: "-3" is stored as 3, "abc" as 0 and
    // "1.75 cm" as 1.75, as the checks below show.
    d.EditMargLeft->setText(QStringLiteral("-3"));
    d.EditMargBottom->setText(QStringLiteral("abc"));
    d.EditMargRight->setText(QStringLiteral("1.75 cm"));
    d.CBPaperFormat->setCurrentIndex(11);
    d.RBLandscape->click();
    EXPECT_EQ(d.ShapeOrient->geometry(), QRect(16, 68, 49, 33));
    d.RBSizeResize->click();
    d.EditHeadLine->setText(QStringLiteral("Kopf [&DateTime]"));
    d.EditBottomLine->setText(QStringLiteral("Fuß"));
    d.BitBtnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  const TStoredPageSetup s = ReadPageSetup();
  EXPECT_DOUBLE_EQ(s.MarginTop.value(), 2.25);
  EXPECT_DOUBLE_EQ(s.MarginLeft.value(), 3);
  EXPECT_DOUBLE_EQ(s.MarginBottom.value(), 0);
  EXPECT_DOUBLE_EQ(s.MarginRight.value(), 1.75);
  EXPECT_EQ(s.PaperFormat.value(), 11);
  EXPECT_TRUE(s.Landscape.value());
  EXPECT_TRUE(s.ResizeImage.value());
  EXPECT_EQ(s.Headline.value(), QStringLiteral("Kopf [&DateTime]"));
  EXPECT_EQ(s.Bottomline.value(), QStringLiteral("Fuß"));
  WithPageSetupStore([](QSettings &st) {
    // Exactly nine keys are written, one per field, and none is left out when its value is a
    // default.
    EXPECT_EQ(st.childKeys().size(), 9);
    // The orientation is stored as the integer 1, not as a boolean string.
    EXPECT_EQ(st.value(QStringLiteral("Landscape")).toInt(), 1);
  });

  TfrmSetPageProp again;
  EXPECT_EQ(again.EditMargTop->text(), QStringLiteral("2,25"));
  // Stored numbers come back in the German format with a comma, so 1.75 is shown as "1,75".
  EXPECT_EQ(again.EditMargLeft->text(), QStringLiteral("3"));
  EXPECT_EQ(again.EditMargBottom->text(), QStringLiteral("0"));
  EXPECT_EQ(again.EditMargRight->text(), QStringLiteral("1,75"));
  EXPECT_EQ(again.CBPaperFormat->currentIndex(), 11);
  EXPECT_TRUE(again.RBLandscape->isChecked());
  EXPECT_EQ(again.ShapeOrient->geometry(), QRect(16, 68, 49, 33));
  EXPECT_TRUE(again.RBSizeResize->isChecked());
  EXPECT_EQ(again.EditHeadLine->text(), QStringLiteral("Kopf [&DateTime]"));
  EXPECT_EQ(again.EditBottomLine->text(), QStringLiteral("Fuß"));
}

TEST_F(PageSetupDialogTest, CancelLeavesTheStoreUntouched) {
  TfrmSetPageProp d;
  d.EditMargTop->setText(QStringLiteral("3"));
  d.RBLandscape->click();
  d.BitBtnCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(PageSetupStored());
}

TEST_F(PageSetupDialogTest, AMarginThatIsNoNumberWritesNothing) {
  ClearShownMessages();
  TfrmSetPageProp d;
  // The dialog is shown so that a failed OK can be seen to keep it open.
  d.show();
  d.EditMargRight->setText(QStringLiteral("1,2,5"));
  d.BitBtnOK->click();
  EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
  // Every margin is checked before any value is written, so a bad right margin also keeps the
  // valid top and left margins out of the store.
  EXPECT_FALSE(PageSetupStored()) << "not even the margins before it";
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Text, QStringLiteral("'1,2,5' ist kein gültiger Gleitkommawert"));
  EXPECT_EQ(ShownMessages()[0].Type, mtError);
  // The message list is cleared again so later tests do not see this error.
  ClearShownMessages();
  d.close();
}

TEST_F(PageSetupDialogTest, BadStoredValuesLeaveTheDefaults) {
  WithPageSetupStore([](QSettings &s) {
    s.setValue(QStringLiteral("MarginTop"), QStringLiteral("abc"));
    // A stored negative number is rejected, unlike the typed "-3" that the dialog turns into 3.
    s.setValue(QStringLiteral("MarginLeft"), -3.0);
    s.setValue(QStringLiteral("MarginRight"), QStringLiteral("inf"));
    s.setValue(QStringLiteral("PaperFormat"), 99);
    s.setValue(QStringLiteral("Landscape"), 7);
    s.setValue(QStringLiteral("ResizeImage"), QStringLiteral("vielleicht"));
  });
  TfrmSetPageProp d;
  EXPECT_EQ(d.EditMargTop->text(), QStringLiteral("0,5"));
  EXPECT_EQ(d.EditMargLeft->text(), QStringLiteral("1,5"));
  EXPECT_EQ(d.EditMargRight->text(), QStringLiteral("1,5"));
  // PaperFormat 99 is out of range, so the combo box keeps index 9, its default selection.
  EXPECT_EQ(d.CBPaperFormat->currentIndex(), 9);
  // Landscape is read as an integer, so 7 counts as true.
  EXPECT_TRUE(d.RBLandscape->isChecked()) << "any non-zero integer is true";
  EXPECT_TRUE(d.RBSizeOriginal->isChecked());
}

TEST_F(PageSetupDialogTest, MarginsOutsideThePaperLeaveTheDefaults) {
  // A4 portrait, 21 x 29,7 cm: each of these leaves no paper to print on.
  const struct {
    QString Name;
    QVariant Value;
  } bad[] = {{"MarginTop", 1e308}, {"MarginBottom", 99999999.0}, {"MarginLeft", 21.0}, {"MarginRight", 1e30}};
  for (const auto &b : bad) {
    SCOPED_TRACE(b.Name.toStdString());
    WithPageSetupStore([&](QSettings &s) {
      // Removing the empty key clears the whole group, so each case is tested with only its one
      // bad margin.
      s.remove(QString());
      s.setValue(b.Name, b.Value);
    });
    const TStoredPageSetup stored = ReadPageSetup();
    EXPECT_FALSE(stored.MarginTop || stored.MarginBottom || stored.MarginLeft || stored.MarginRight);
    TPrintReport report;
    // With the bad margin dropped, the report lays out the page with default margins, and its
    // detail area stays above 100.
    report.ReadPageSettings(stored, QDateTime::currentDateTime());
    EXPECT_GT(report.DetailHeight, 100) << "the preview is not blank";
    TfrmSetPageProp d;
    EXPECT_EQ(d.EditMargTop->text(), QStringLiteral("0,5"));
    EXPECT_EQ(d.EditMargBottom->text(), QStringLiteral("0,5"));
    EXPECT_EQ(d.EditMargLeft->text(), QStringLiteral("1,5"));
    EXPECT_EQ(d.EditMargRight->text(), QStringLiteral("1,5"));
  }
  // Two that fit alone but not together go both; in landscape the page is
  // wide enough for them.
  WithPageSetupStore([](QSettings &s) {
    s.remove(QString());
    // Each margin of 11 cm fits alone, but together they need 22 cm, which is wider than 21 cm, so
    // both are dropped.
    s.setValue(QStringLiteral("MarginLeft"), 11.0);
    s.setValue(QStringLiteral("MarginRight"), 11.0);
  });
  EXPECT_FALSE(ReadPageSetup().MarginLeft || ReadPageSetup().MarginRight);
  // The group is not cleared here, so the two margins stay in the store; in landscape the page is
  // 29,7 cm wide and the 22 cm fit.
  WithPageSetupStore([](QSettings &s) { s.setValue(QStringLiteral("Landscape"), 1); });
  EXPECT_DOUBLE_EQ(ReadPageSetup().MarginLeft.value_or(0), 11.0);
  EXPECT_DOUBLE_EQ(ReadPageSetup().MarginRight.value_or(0), 11.0);
}

TEST_F(PageSetupDialogTest, DatePlaceholderGoesIntoTheFocusedEdit) {
  TfrmSetPageProp d;
  d.show();
  // The window must be active before the edits can take keyboard focus.
  QApplication::setActiveWindow(&d);
  d.TBDateTime->click();
  // When neither edit has focus, the button inserts nothing.
  EXPECT_TRUE(d.EditHeadLine->text().isEmpty()) << "no edit has the focus";
  EXPECT_TRUE(d.EditBottomLine->text().isEmpty());

  d.EditHeadLine->setText(QStringLiteral("Stand: "));
  d.EditHeadLine->setFocus();
  // Processing events lets the focus change arrive before the check.
  QApplication::processEvents();
  ASSERT_TRUE(d.EditHeadLine->hasFocus());
  d.TBDateTime->click();
  EXPECT_TRUE(d.EditHeadLine->hasFocus()) << "the button takes no focus";
  // After setText the cursor is at the end, so the placeholder is appended there.
  EXPECT_EQ(d.EditHeadLine->text(), QStringLiteral("Stand: [&DateTime]"));

  d.EditBottomLine->setText(QStringLiteral("Seite XXX Ende"));
  d.EditBottomLine->setFocus();
  // The selection covers "XXX" at positions 6 to 8, and the insert replaces it instead of going in
  // beside it.
  d.EditBottomLine->setSelection(6, 3);
  d.TBDateTime->click();
  EXPECT_EQ(d.EditBottomLine->text(), QStringLiteral("Seite [&DateTime] Ende"));
  // Only the focused edit changes; the head line keeps its earlier text.
  EXPECT_EQ(d.EditHeadLine->text(), QStringLiteral("Stand: [&DateTime]"));
  d.close();
}

TEST_F(PageSetupDialogTest, HelpButtonOpensItsTopic) {
  TfrmSetPageProp d;
  d.BitBtnHelp->click();
  ASSERT_NE(HelpViewerWindow(), nullptr);
  // The help button opens the viewer at the page-setup topic without closing the dialog.
  EXPECT_EQ(HelpViewerWindow()->CurrentTopic(), QStringLiteral("Grundfunktionen.Seiteeinrichten"));
}

} // namespace
} // namespace tessaro::test
