// The file class on the desktop and the options dialog that makes Tessaro the
// default program of picture types, read back the way the desktop reads it.
#include "frame/UnOptions.h"
#include "frame_fixture.h"
#include "platform/FileAssociations.h"

#include "shell_test_util.h"

#include "../common/TestUtil.h"

#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// These overloads take a QString path, convert it through toStdString and forward to the helpers
// of TestUtil.
std::string ReadText(const QString &path) {
  return tessaro::test::ReadText(std::filesystem::path(path.toStdString()));
}

void WriteText(const QString &path, const std::string &text) {
  tessaro::test::WriteText(std::filesystem::path(path.toStdString()), text);
}

// The desktop's own answer for a type's default program ("" without
// xdg-mime).
QString XdgDefault(const QString &mimeType) {
  const QString tool = QStandardPaths::findExecutable("xdg-mime");
  if (tool.isEmpty())
    return QString();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The desktop session variables are removed so xdg-mime uses no desktop-specific backend and
  // answers from the mimeapps.list files.
  for (const char *v :
       {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"})
    env.remove(v);
  p.setProcessEnvironment(env);
  p.start(tool, {"query", "default", mimeType});
  p.waitForFinished(10000);
  // The answer is trimmed of its line break; a failed run gives whatever was printed, usually
  // nothing.
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Texts of one column from top to bottom as currently shown, so orders before and after sorting
// can be compared.
QStringList Column(const TfrmOptions &dlg, int column) {
  QStringList texts;
  for (int i = 0; i < dlg.ListViewFileAssoc->topLevelItemCount(); ++i)
    texts << dlg.ListViewFileAssoc->topLevelItem(i)->text(column);
  return texts;
}

class ShellOptions : public FrameTest {
protected:
  // The user's mimeapps.list is removed before and after each case, so ticks start from nothing
  // and no associations are left behind.
  void SetUp() override {
    FrameTest::SetUp();
    QFile::remove(MimeAppsListPath());
  }
  void TearDown() override {
    QFile::remove(MimeAppsListPath());
    FrameTest::TearDown();
  }
  void Tick(TfrmOptions &dlg, const QString &ext, bool on) {
    // Row finds an extension's row; the tick is the check state of column 0.
    dlg.Row(ext)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
};

TEST_F(ShellOptions, ClassIsWrittenOnceAsADesktopEntryThatTheDesktopAccepts) {
  // The frame wrote it when it was built.
  const QString entry = DesktopEntryPath();
  ASSERT_TRUE(QFile::exists(entry));
  ASSERT_TRUE(QFile::exists(MimePackagePath()));
  const std::string text = ReadText(entry);
  // The Exec line names the running binary unquoted, followed by %F.
  EXPECT_NE(text.find("\nExec=" + QCoreApplication::applicationFilePath().toStdString() + " %F\n"),
            std::string::npos)
      << text;
  // MimeType lists OpenedMimeTypes joined by ';' with a closing ';'.
  EXPECT_NE(text.find("\nMimeType=" + OpenedMimeTypes().join(';').toStdString() + ";\n"), std::string::npos);
  if (const QString validate = QStandardPaths::findExecutable("desktop-file-validate"); !validate.isEmpty()) {
    QProcess p;
    p.start(validate, {entry});
    p.waitForFinished(10000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  }
  // Written once: an entry that names another program stays as it is.
  WriteText(entry, "[Desktop Entry]\nType=Application\nName=Alt\nExec=/anderswo/tessaro %f\n");
  // RegisterFileClass succeeds yet leaves a foreign entry untouched; once the file is removed it
  // writes its own entry again.
  EXPECT_TRUE(Frame->Shell().RegisterFileClass());
  EXPECT_EQ(ReadText(entry), "[Desktop Entry]\nType=Application\nName=Alt\nExec=/anderswo/tessaro %f\n");
  QFile::remove(entry);
  EXPECT_TRUE(Frame->Shell().RegisterFileClass());
  EXPECT_NE(ReadText(entry).find("Name=Tessaro"), std::string::npos);
}

TEST_F(ShellOptions, ExecLineQuotesWhatTheFormatReserves) {
  // A plain path stays bare, a blank forces quotes, and inside quotes $ and " get a backslash that
  // is itself doubled, while % is doubled; the C++ literal "\\\\" stands for two backslashes in
  // the text.
  EXPECT_EQ(DesktopExecLine("/usr/bin/tessaro"), "/usr/bin/tessaro %F");
  EXPECT_EQ(DesktopExecLine("/opt/Mein Programm/tessaro"), "\"/opt/Mein Programm/tessaro\" %F");
  EXPECT_EQ(DesktopExecLine("/opt/a$b/100%"), "\"/opt/a\\\\$b/100%%\" %F");
  EXPECT_EQ(DesktopExecLine("/opt/x\"y"), "\"/opt/x\\\\\"y\" %F");
}

TEST_F(ShellOptions, OwnMimeTypesAreDeclaredByThePackage) {
  const QString package = QString::fromUtf8(MimePackageText());
  // Only rows whose MIME type IsOwnMimeType accepts must be declared, each with its type and a
  // glob for the row's extension.
  for (const TAssociationRow &row : AssociationRows()) {
    const QString type = QString::fromLatin1(row.MimeType);
    if (!IsOwnMimeType(type))
      continue;
    EXPECT_TRUE(package.contains("<mime-type type=\"" + type + "\">")) << row.Extension;
    EXPECT_TRUE(package.contains(QString("<glob pattern=\"*") + row.Extension + "\"/>")) << row.Extension;
  }
}

TEST_F(ShellOptions, ListsThe43RowsInOrderAndSortsByAColumn) {
  TfrmOptions dlg(Frame->Shell());
  dlg.FormShow();
  EXPECT_EQ(dlg.windowTitle(), "Optionen");
  EXPECT_EQ(dlg.PageControl->tabText(0), "Dateiformate");
  // 43 rows: the classic ones up to .rle at index 37, then five current formats from index 38.
  ASSERT_EQ(dlg.ListViewFileAssoc->topLevelItemCount(), 43);
  const QStringList exts = Column(dlg, 0);
  EXPECT_EQ(exts.first(), ".rla");
  EXPECT_EQ(exts[14], ".psp");
  EXPECT_EQ(Column(dlg, 1)[14], "Paintshop Pro Bild (*.psd)");
  EXPECT_EQ(exts[37], ".rle");
  // The formats of today follow the classic rows.
  EXPECT_EQ(exts.mid(38), QStringList({".avif", ".heic", ".heif", ".jxl", ".webp"}));
  EXPECT_FALSE(exts.contains(".gif"));
  EXPECT_EQ(dlg.ListViewFileAssoc->headerItem()->text(0), "Typ");
  EXPECT_EQ(dlg.ListViewFileAssoc->headerItem()->text(1), "Beschreibung");
  EXPECT_EQ(dlg.ListViewFileAssoc->columnWidth(0), 70);
  EXPECT_EQ(dlg.ListViewFileAssoc->columnWidth(1), 234);
  EXPECT_EQ(dlg.BitBtnOK->text(), "&OK");
  EXPECT_EQ(dlg.BitBtnCancel->text(), "&Abbrechen");

  // A click on a header sorts by it, always ascending, ignoring case.
  dlg.show();
  Flush();
  // Clicks 20 pixels into the header section of column 1, so the click lands on that section.
  QTest::mouseClick(dlg.ListViewFileAssoc->header()->viewport(), Qt::LeftButton, {},
                    QPoint(dlg.ListViewFileAssoc->header()->sectionViewportPosition(1) + 20, 5));
  EXPECT_EQ(dlg.SortColumn(), 1);
  QStringList descriptions = Column(dlg, 1);
  EXPECT_EQ(descriptions[0], "Alias Wavefront Bild (*.rla)");
  EXPECT_EQ(descriptions[1], "Alias Wavefront Bild (*.rpf)");
  // A second click on the same column keeps the ascending order: the first row stays the same.
  dlg.ListViewFileAssocColumnClick(1);
  EXPECT_EQ(Column(dlg, 1)[0], "Alias Wavefront Bild (*.rla)");
  dlg.ListViewFileAssocColumnClick(0);
  QStringList sorted = exts;
  // The reference order compares extensions ignoring case, which puts .avif first.
  std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(Column(dlg, 0), sorted);
  EXPECT_EQ(Column(dlg, 0).first(), ".avif");
}

TEST_F(ShellOptions, TicksComeFromAndGoToTheUsersMimeAppsList) {
  // Another program owns PNG; JPEG is ours; TIFF has a list of programs.
  // The file is damaged: garbage before the first group and between the
  // entries.
  WriteText(MimeAppsListPath(),
            "# meine Liste\nlose=Zeile\n[Added Associations]\nimage/png=gimp.desktop;\n\n"
            "[Default Applications]\nimage/png=gimp.desktop;\nimage/jpeg=tessaro.desktop;\n"
            "image/tiff=tessaro.desktop;eog.desktop;\nunverständliche Zeile\n\x01\x02\xff\xfe=x\n"
            "[kaputt\n=ohne Schlüssel\n\n"
            "[Sonstiges]\nx=y\n");
  // FormShow reads the list: .png is unticked because gimp is its default, while the JPEG and TIFF
  // extensions are ticked, TIFF because tessaro heads its list.
  TfrmOptions dlg(Frame->Shell());
  dlg.FormShow();
  EXPECT_EQ(dlg.Row(".png")->checkState(0), Qt::Unchecked);
  for (const char *ext : {".jpg", ".jpeg", ".jpe", ".tif", ".tiff"})
    EXPECT_EQ(dlg.Row(ext)->checkState(0), Qt::Checked) << ext;
  EXPECT_EQ(dlg.Row(".jfif")->checkState(0), Qt::Unchecked); // a type of its own
  EXPECT_EQ(dlg.Row(".bmp")->checkState(0), Qt::Unchecked);

  // Extensions of one type share their tick.
  Tick(dlg, ".jpeg", false);
  EXPECT_EQ(dlg.Row(".jpg")->checkState(0), Qt::Unchecked);
  EXPECT_EQ(dlg.Row(".jpe")->checkState(0), Qt::Unchecked);
  Tick(dlg, ".tif", false);
  Tick(dlg, ".png", true);
  Tick(dlg, ".bmp", true);
  Tick(dlg, ".win", true);
  ASSERT_TRUE(dlg.BitBtnOKClick());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  // The lines before the first group, the garbage lines, the broken group header and the line
  // without a key are dropped, and the leading comment stays; jpeg is removed, tiff keeps only
  // eog, png becomes tessaro, the new types follow the existing entries, and the other groups stay
  // as they were.
  EXPECT_EQ(ReadText(MimeAppsListPath()),
            "# meine Liste\n[Added Associations]\nimage/png=gimp.desktop;\n\n"
            "[Default Applications]\nimage/png=tessaro.desktop;\nimage/tiff=eog.desktop;\n"
            "image/x-tessaro-win=tessaro.desktop;\nimage/bmp=tessaro.desktop;\n\n"
            "[Sonstiges]\nx=y\n");
  // The desktop agrees.
  if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
    GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
  EXPECT_EQ(XdgDefault("image/png"), "tessaro.desktop");
  EXPECT_EQ(XdgDefault("image/bmp"), "tessaro.desktop");
  EXPECT_EQ(XdgDefault("image/x-tessaro-win"), "tessaro.desktop");
  // JPEG was unticked, so the desktop must not name tessaro for it.
  EXPECT_NE(XdgDefault("image/jpeg"), "tessaro.desktop");
}

TEST_F(ShellOptions, OkWithoutChangesKeepsEveryTickAndCancelWritesNothing) {
  WriteText(MimeAppsListPath(), "[Default Applications]\nimage/png=tessaro.desktop;\n");
  {
    TfrmOptions dlg(Frame->Shell());
    dlg.FormShow();
    Tick(dlg, ".png", false);
    // Cancel leaves the file as it was despite the unticked .png.
    dlg.BitBtnCancelClick();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
  }
  EXPECT_EQ(ReadText(MimeAppsListPath()), "[Default Applications]\nimage/png=tessaro.desktop;\n");
  {
    TfrmOptions dlg(Frame->Shell());
    dlg.FormShow();
    // OK without changes leaves exactly the same bytes.
    ASSERT_TRUE(dlg.BitBtnOKClick());
  }
  EXPECT_EQ(ReadText(MimeAppsListPath()), "[Default Applications]\nimage/png=tessaro.desktop;\n");
  // A list without the group gets it.
  WriteText(MimeAppsListPath(), "[Added Associations]\nimage/png=gimp.desktop;");
  {
    TfrmOptions dlg(Frame->Shell());
    dlg.FormShow();
    Tick(dlg, ".ico", true);
    ASSERT_TRUE(dlg.BitBtnOKClick());
  }
  EXPECT_EQ(ReadText(MimeAppsListPath()),
            "[Added Associations]\nimage/png=gimp.desktop;\n\n"
            "[Default Applications]\nimage/vnd.microsoft.icon=tessaro.desktop;\n");
}

TEST_F(ShellOptions, ListThatCannotBeWrittenIsReportedAndKeepsTheDialogOpen) {
  const std::string list = MimeAppsListPath().toStdString();
  const std::vector<std::pair<const char *, std::function<void()>>> cases = {
      // A write-protected list (root may write it all the same).
      {"schreibgeschützt",
       [&] {
         WriteText(MimeAppsListPath(), "[Default Applications]\n");
         // Only the owner's read bit is left.
         fs::permissions(list, fs::perms::owner_read);
       }},
      // A folder in its place.
      {"Ordner", [&] { fs::create_directories(list); }},
  };
  for (const auto &[name, make] : cases) {
    SCOPED_TRACE(name);
    // root ignores permission bits, so the write would succeed and this case would show nothing.
    if (std::string(name) == "schreibgeschützt" && getuid() == 0)
      continue;
    make();
    ClearShownMessages();
    TfrmOptions dlg(Frame->Shell());
    dlg.FormShow();
    Tick(dlg, ".png", true);
    // OK fails with one error message, the button stays enabled, and result 0 shows the dialog was
    // not accepted.
    EXPECT_FALSE(dlg.BitBtnOKClick());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Type, mtError);
    EXPECT_TRUE(dlg.BitBtnOK->isEnabled());
    EXPECT_EQ(dlg.result(), 0);
    // Write permission is given back so remove_all can clear either case before the next one is
    // made.
    fs::permissions(list, fs::perms::owner_all);
    fs::remove_all(list);
  }
}

TEST_F(ShellOptions, MenuItemOpensTheDialog) {
  int shown = 0;
  // The hook stands in for showing the dialog; it counts calls and checks that the list is filled.
  Frame->Shell().OptionsDialogHook = [&](TfrmOptions &dlg) {
    ++shown;
    dlg.FormShow();
    EXPECT_EQ(dlg.ListViewFileAssoc->topLevelItemCount(), 43);
  };
  ASSERT_TRUE(Frame->Menus().ActOptions->isEnabled());
  // Triggering the menu action must reach the hook exactly once.
  Frame->Menus().ActOptions->trigger();
  EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace tessaro::test
