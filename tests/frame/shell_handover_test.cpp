// The hand-over file of a later start, the requests on the program's socket,
// and the running frame reading both.
#include "core/BmpFile.h"
#include "frame/HandOverFile.h"
#include "frame_fixture.h"
#include "platform/SingleInstance.h"

#include "shell_test_util.h"

#include "../common/TestUtil.h"

#include <QTimer>

#include <atomic>
#include <map>
#include <thread>

#include <filesystem>
#include <fstream>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Collects each open document's caption in the order DocumentList holds them, so a whole frame's
// contents can be compared with one vector.
std::vector<std::string> Captions(TfrmMain &frame) {
  std::vector<std::string> captions;
  for (TfrmChild *doc : frame.DocumentList().Documents())
    captions.push_back(doc->Caption().toStdString());
  return captions;
}

TEST(HandOverFile, LaterStartsAppendFullPathLinesAndTheReaderTakesThemAll) {
  TTempDir dir;
  const std::string list = dir.File("cache/LoadList.txt");
  ASSERT_TRUE(SaveBmpFile(TBitmap(2, 2), dir.File("a.bmp")));
  ASSERT_TRUE(SaveBmpFile(TBitmap(2, 2), dir.File("b.bmp")));
  // The folder is made when missing; each start adds its line.
  ASSERT_TRUE(WriteHandOverFile(list, dir.File("a.bmp")));
  ASSERT_TRUE(WriteHandOverFile(list, dir.File("b.bmp")));
  // Each line ends in CR LF, and the lines stand in the order of the writes.
  EXPECT_EQ(ReadText(list), dir.File("a.bmp") + "\r\n" + dir.File("b.bmp") + "\r\n");
  // HandOverLineWaiting finds a given full name among the waiting lines; once TakeHandOverFile has
  // removed the file it reports false for the same name.
  EXPECT_TRUE(HandOverLineWaiting(list, dir.File("b.bmp")));
  // A relative name is made full: the running program has another folder.
  const fs::path old = fs::current_path();
  // The current folder belongs to the whole process, so it is restored right after the relative
  // write and later paths resolve as before.
  fs::current_path(dir.Path());
  EXPECT_TRUE(WriteHandOverFile(list, "a.bmp"));
  fs::current_path(old);
  // Nothing is written for a missing file, a folder, no name or a name the
  // format cannot hold.
  WriteText(dir.File("zwei\nzeilen.bmp"), "x");
  for (const std::string &bad :
       {dir.File("fehlt.bmp"), dir.Path().string(), std::string(), dir.File("zwei\nzeilen.bmp")})
    EXPECT_FALSE(WriteHandOverFile(list, bad)) << bad;
  // Several names of one start go in one write; those the file cannot hold
  // are left out.
  EXPECT_TRUE(
      WriteHandOverFile(list, std::vector<std::string>{dir.File("b.bmp"), dir.File("fehlt.bmp"),
                                                       dir.File("zwei\nzeilen.bmp"), dir.File("a.bmp")}));
  // A vector in which every name is refused yields false and, as the take below shows, adds no
  // line.
  EXPECT_FALSE(WriteHandOverFile(list, std::vector<std::string>{dir.File("fehlt.bmp")}));
  std::vector<std::string> lines;
  // TakeHandOverFile returns every line and removes the file; a second take on the missing file
  // returns false.
  ASSERT_TRUE(TakeHandOverFile(list, lines));
  // Five lines in write order: a and b from the single writes, a from the relative name resolved
  // against dir, then b and a from the vector write with its missing and two-line names dropped.
  EXPECT_EQ(lines, (std::vector<std::string>{dir.File("a.bmp"), dir.File("b.bmp"), dir.File("a.bmp"),
                                             dir.File("b.bmp"), dir.File("a.bmp")}));
  EXPECT_FALSE(fs::exists(list));
  EXPECT_FALSE(HandOverLineWaiting(list, dir.File("b.bmp")));
  EXPECT_FALSE(TakeHandOverFile(list, lines));
  // No lock or temporary file is left beside it.
  EXPECT_TRUE(fs::is_empty(dir.File("cache")));
}

// Six threads each append 40 lines of their own name while this thread keeps taking the file, so
// appends and takes overlap; counting per name shows whether any line was lost or doubled.
TEST(HandOverFile, NoLineIsLostWhileTheProgramTakesTheFile) {
  TTempDir dir;
  const std::string list = dir.File("LoadList.txt");
  constexpr int Writers = 6, PerWriter = 40;
  for (int w = 0; w < Writers; ++w)
    ASSERT_TRUE(SaveBmpFile(TBitmap(1, 1), dir.File("w" + std::to_string(w) + ".bmp")));
  // Each writer decrements running when its loop ends; the atomic read tells the taking loop when
  // appends have stopped.
  std::atomic<int> running{Writers};
  std::vector<std::thread> writers;
  for (int w = 0; w < Writers; ++w)
    writers.emplace_back([&, w] {
      for (int k = 0; k < PerWriter; ++k)
        WriteHandOverFile(list, dir.File("w" + std::to_string(w) + ".bmp"));
      --running;
    });
  std::map<std::string, int> taken;
  std::vector<std::string> lines;
  // Spins without sleeping; it only ends when no writer runs and no file is left, so a file made
  // by the last appends is still taken.
  while (running > 0 || fs::exists(list)) {
    if (TakeHandOverFile(list, lines))
      for (const std::string &line : lines)
        ++taken[line];
  }
  for (std::thread &t : writers)
    t.join();
  // After the joins nothing can append any more, so this take empties whatever the loop left
  // between its last check and the joins.
  if (TakeHandOverFile(list, lines))
    for (const std::string &line : lines)
      ++taken[line];
  // Exactly one key per writer: no line came out torn or merged with another.
  ASSERT_EQ(taken.size(), size_t(Writers));
  for (const auto &[line, count] : taken)
    EXPECT_EQ(count, PerWriter) << line;
}

TEST(HandOverFile, ReadingSkipsEmptyLinesAndStopsAtItsLimit) {
  TTempDir dir;
  const std::string list = dir.File("LoadList.txt");
  std::vector<std::string> lines;
  // A missing file reads as false.
  EXPECT_FALSE(ReadHandOverFile(list, lines));
  // Mixed CR LF and bare LF endings, two blank lines and no final break: blanks are skipped, the
  // space inside a name stays, and the unterminated last line is still kept.
  WriteText(list, "/a.bmp\r\n\r\n\n/b c.png\n/d.jpg");
  ASSERT_TRUE(ReadHandOverFile(list, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"/a.bmp", "/b c.png", "/d.jpg"}));
  // A huge file is read up to its limit; the line cut there is dropped.
  std::string huge;
  while (huge.size() < MaxHandOverBytes)
    huge += "/" + std::string(5000, 'x') + ".bmp\r\n";
  WriteText(list, huge);
  ASSERT_TRUE(ReadHandOverFile(list, lines));
  // Only lines that end within the limit count, MaxHandOverBytes / 5007 of them; each comes back
  // without its CR LF, 5005 bytes long.
  EXPECT_EQ(lines.size(), MaxHandOverBytes / 5007);
  EXPECT_EQ(lines.back().size(), 5005u);
  // A folder in its place is no hand-over file and stays.
  fs::remove(list);
  // A directory takes the list's path, so reading must refuse something that is no regular file.
  fs::create_directory(list);
  EXPECT_FALSE(ReadHandOverFile(list, lines));
  DeleteHandOverFile(list);
  EXPECT_TRUE(fs::is_directory(list));
}

TEST(HandOverFile, LinesOpenOnlyForDroppableTypesAndBitmaps) {
  TTempDir dir;
  struct TCase {
    std::string Name;
    bool Opens;
  };
  // ".gif" is neither among the droppable types nor ".bmp".
  const TCase cases[] = {{"a.bmp", true},  {"b.PNG", true},  {"c.jpg", true}, {"d.tif", true},
                         {"e.gif", false}, {"f.txt", false}, {"g", false}};
  // Every file holds the text "x", no picture data, so acceptance rests on the extension and on
  // the name being an existing regular file; b.PNG shows the extension is matched ignoring case.
  for (const TCase &c : cases) {
    WriteText(dir.File(c.Name), "x");
    EXPECT_EQ(AcceptHandOverLine(dir.File(c.Name)), c.Opens) << c.Name;
  }
  EXPECT_FALSE(AcceptHandOverLine(dir.File("fehlt.bmp")));
  fs::create_directory(dir.File("ordner.bmp"));
  EXPECT_FALSE(AcceptHandOverLine(dir.File("ordner.bmp")));
  EXPECT_FALSE(AcceptHandOverLine("/" + std::string(10000, 'y') + ".bmp"));
}

TEST(ShellRequests, FramesParseAndGarbageOrCutFramesDoNot) {
  // Three frames in one buffer come out one per call, each call cutting its frame off the front;
  // once the buffer is empty the parser asks for more rather than reporting garbage.
  std::string buffer = ShellRequestBytes({TShellRequest::Raise, {}}) +
                       ShellRequestBytes({TShellRequest::Execute, {"/bilder/a.bmp", "zweite Zeile"}}) +
                       ShellRequestBytes({TShellRequest::LoadList, {}});
  TShellRequest r;
  ASSERT_EQ(TakeShellRequest(buffer, r), TShellParse::Request);
  EXPECT_EQ(r.Kind, TShellRequest::Raise);
  ASSERT_EQ(TakeShellRequest(buffer, r), TShellParse::Request);
  EXPECT_EQ(r.Kind, TShellRequest::Execute);
  // Execute keeps all its lines in order, including a second line that is no file name.
  EXPECT_EQ(r.Macro, (std::vector<std::string>{"/bilder/a.bmp", "zweite Zeile"}));
  ASSERT_EQ(TakeShellRequest(buffer, r), TShellParse::Request);
  EXPECT_EQ(r.Kind, TShellRequest::LoadList);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(TakeShellRequest(buffer, r), TShellParse::NeedMore);

  // An open request carries one name, line breaks and all.
  buffer = ShellRequestBytes({TShellRequest::Open, {"/bilder/zwei\nzeilen.bmp"}});
  ASSERT_EQ(TakeShellRequest(buffer, r), TShellParse::Request);
  EXPECT_EQ(r.Kind, TShellRequest::Open);
  EXPECT_EQ(r.Macro, std::vector<std::string>{"/bilder/zwei\nzeilen.bmp"});

  // A frame cut off waits for its rest.
  std::string cut = ShellRequestBytes({TShellRequest::Execute, {"/a.bmp"}});
  // Dropping the last byte leaves an incomplete frame; NeedMore instead of Garbage lets a reader
  // wait for the next read from the socket.
  cut.pop_back();
  EXPECT_EQ(TakeShellRequest(cut, r), TShellParse::NeedMore);
  // Inputs to be refused outright rather than waited on: a foreign request line, headers unlike
  // those ShellRequestBytes writes, an unknown kind, negative and too large counts, and 100 bytes
  // without any line break.
  const std::string garbage[] = {"GET / HTTP/1.0\n",          "TESSARO/1 RAISE\n",
                                 "TESSARO/1 RAISE 1\nx",      "TESSARO/1 FORMAT 0\n",
                                 "TESSARO/1 EXECUTE -5\n",    "TESSARO/1 EXECUTE 9999999\n",
                                 "TESSARO/1 EXECUTE 70000\n", std::string(100, 'A')};
  // g is a copy because TakeShellRequest consumes the buffer it is given, and the array is const.
  for (std::string g : garbage)
    EXPECT_EQ(TakeShellRequest(g, r), TShellParse::Garbage) << g;
}

using ShellFrame = FrameTest;

TEST_F(ShellFrame, HandOverTimerOpensLinesInOrderAndDeletesTheFile) {
  TTempDir dir;
  for (const char *name : {"drei.gif", "vier.txt"})
    WriteText(dir.File(name), "x");
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 2), dir.File("eins.bmp")));
  ASSERT_TRUE(SaveBmpFile(TBitmap(4, 2), dir.File("fünf.BMP")));
  const std::string list = HandOverFilePath();
  ASSERT_FALSE(list.empty());
  // Lines: a bitmap, a .gif and a .txt that AcceptHandOverLine refuses, a blank, a missing file,
  // the folder itself, and an upper-case .BMP with a non-ASCII name.
  WriteText(list, dir.File("eins.bmp") + "\r\n" + dir.File("drei.gif") + "\r\n\r\n" + dir.File("fehlt.bmp") +
                      "\r\n" + dir.File("vier.txt") + "\r\n" + dir.Path().string() + "\r\n" +
                      dir.File("fünf.BMP") + "\r\n");
  // The running frame polls the hand-over file every 2500 ms.
  EXPECT_EQ(Frame->Shell().TimerLoadFile->interval(), 2500);
  EXPECT_TRUE(Frame->Shell().TimerLoadFile->isActive());
  // Called directly instead of waiting out the interval.
  Frame->Shell().TimerLoadFileTimer();
  // "Neu 1.bmp" is the document the frame starts with; only the two bitmaps follow, in file order,
  // and the refused lines open nothing and show no message.
  EXPECT_EQ(Captions(*Frame), (std::vector<std::string>{"Neu 1.bmp", "eins.bmp", "fünf.BMP"}));
  EXPECT_FALSE(fs::exists(list));
  EXPECT_TRUE(ShownMessages().empty());
  // The timer keeps running after a take, so later hand-overs are still polled.
  EXPECT_TRUE(Frame->Shell().TimerLoadFile->isActive());
  // Without a file nothing happens.
  Frame->Shell().TimerLoadFileTimer();
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 3u);
}

TEST_F(ShellFrame, AFileHandedOverWhileOpeningIsReadRightAfter) {
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 2), dir.File("a.bmp")));
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 2), dir.File("b.bmp")));
  WriteText(dir.File("c.png"), "kein Bild");
  const std::string list = HandOverFilePath();
  WriteText(list, dir.File("c.png") + "\r\n" + dir.File("a.bmp") + "\r\n");
  // c.png cannot be read: its message box runs the event loop, and a later
  // start hands over b.bmp and nudges meanwhile.
  QueueAnswer(mrOk);
  SetAutoAnswers(false);
  // Fires while TimerLoadFileTimer is still busy with the first list: it writes b.bmp and sends a
  // LoadList request as a later start would, then closes the box.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(WriteHandOverFile(dir.File("b.bmp")));
    Frame->Shell().ShellRequest({TShellRequest::LoadList, {}});
    SetAutoAnswers(true);
    if (QWidget *box = QApplication::activeModalWidget())
      box->close();
  });
  Frame->Shell().TimerLoadFileTimer();
  SetAutoAnswers(true);
  // b.bmp opens right after a.bmp within the same timer call, so a hand-over arriving during
  // opening is neither lost nor left waiting for the next tick.
  EXPECT_EQ(Captions(*Frame), (std::vector<std::string>{"Neu 1.bmp", "a.bmp", "b.bmp"}));
  EXPECT_FALSE(fs::exists(list));
}

TEST_F(ShellFrame, OpenRequestOpensItsFirstLineUnlessTheFrameIsBeingBuilt) {
  TTempDir dir;
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 2), dir.File("a.bmp")));
  ASSERT_TRUE(SaveBmpFile(TBitmap(3, 2), dir.File("b.bmp")));
  // While FCreating is set, an execute macro opens nothing; only the start document is there.
  Frame->Shell().FCreating = true;
  Frame->Shell().SystemExecuteMacro({dir.File("a.bmp")});
  EXPECT_EQ(Frame->DocumentList().Documents().size(), 1u);
  Frame->Shell().FCreating = false;
  // An empty macro and a missing file both open nothing and show no message.
  Frame->Shell().SystemExecuteMacro({});
  Frame->Shell().SystemExecuteMacro({dir.File("fehlt.bmp")});
  EXPECT_TRUE(ShownMessages().empty());
  // Of the two names only the first is opened.
  Frame->Shell().ShellRequest({TShellRequest::Execute, {dir.File("a.bmp"), dir.File("b.bmp")}});
  EXPECT_EQ(Captions(*Frame), (std::vector<std::string>{"Neu 1.bmp", "a.bmp"}));
  // Unlike a handed-over line, a request with a foreign type gets the
  // warning of opening.
  WriteText(dir.File("x.gif"), "x");
  WriteText(dir.File("x.txt"), "x");
  Frame->Shell().SystemExecuteMacro({dir.File("x.txt")});
  // The .txt request shows one warning, whereas the handed-over .txt line in the timer case showed
  // no message at all.
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].Type, mtWarning);
}

} // namespace
} // namespace tessaro::test
