/*
 * Keeps recovery copies of modified, unsaved documents and offers them after a run that did not
 * clean up after itself. Watch starts a timer whose Tick follows the document list: each modified
 * document whose raster has been idle long enough gets a BMP snapshot in the recovery folder, and
 * a state file lists caption, file name, pixel format and paper colour for each snapshot. At start
 * TakeOverPreviousRun moves the previous run's cache and recovery folders aside and reads their
 * state, Offer restores the pictures on request and RemovePrevious deletes the folders.
 * WriteAllNow writes everything at exit without dialog boxes, and Finish stops watching and
 * removes the recovery folder.
 */
#include "frame/CrashRecovery.h"

#include "core/BmpFile.h"
#include "core/FileUtil.h"
#include "core/TempFolder.h"
#include "document/UnChild.h"
#include "document/UndoCache.h"
#include "frame/DocumentList.h"
#include "frame/HandOverFile.h"
#include "platform/MessageDlg.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// First line of every state file; ReadState ignores a file that starts with anything else.
constexpr const char *StateHeader = "Tessaro Wiederherstellung 1";
// Prefix of the folders a start moves the previous run's data into, followed by the seconds and
// the process id.
constexpr const char *PreviousPrefix = "Tessaro.previous-";

// Percent-encoding keeps tabs and line breaks out of a field, so each document stays one
// tab-separated line.
std::string Encode(const std::string &text) {
  return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

std::string Decode(const std::string &text) {
  return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// symlink_status does not follow links, so a link to a folder does not count; an error yields
// false.
bool IsFolder(const fs::path &p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

bool Exists(const fs::path &p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Writes to path plus ".neu" and renames that over path; a failed write or rename removes the
// temporary file, returns false and leaves the old file in place.
bool WriteFileAtomically(const fs::path &path, const std::string &content) {
  const fs::path temp = path.string() + ".neu";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << content;
    out.flush();
    // Flushing first makes buffered write errors show in the stream state.
    if (!out) {
      std::error_code ec;
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec)
    fs::remove(temp, ec);
  return !ec;
}

} // namespace

// One entry per watched document: its raster subscription, snapshot number and the data last
// written to the state file.
struct TCrashRecovery::TWatched {
  struct TChange {
    bool Changed = false;
    QElapsedTimer Since;
  };
  // QPointer turns null when the document is destroyed, which is how Tick sees closed documents.
  QPointer<TfrmChild> Doc;
  TBitmap *Bitmap = nullptr;
  // Returned by Subscribe and needed to unsubscribe.
  int Token = 0;
  // The number from the document's cache folder name, used as the snapshot's file name.
  int No = 0;
  // Shared with the subscription callback, which keeps its own reference, so the callback never
  // points at a destroyed entry.
  std::shared_ptr<TChange> Change = std::make_shared<TChange>();
  // True while a snapshot file for this document exists and Info describes it.
  bool HasSnapshot = false;
  TRecoverable Info;
};

TCrashRecovery::TCrashRecovery(QObject *parent) : QObject(parent) {}

// The raster belongs to the document, so only a live document is unsubscribed from.
TCrashRecovery::~TCrashRecovery() {
  for (const auto &w : FWatched) {
    if (w->Doc)
      w->Bitmap->Unsubscribe(w->Token);
  }
}

std::string TCrashRecovery::RecoveryFolder() {
  const std::string temp = PrivateTempFolder();
  // The name is appended directly to PrivateTempFolder's result, which therefore needs its
  // trailing separator.
  return temp.empty() ? std::string() : temp + "Tessaro.recovery";
}

// One line per document: number, pixel format, paper colour, caption and file name, separated by
// tabs; caption "Neu 1.bmp" is written as Neu%201.bmp.
std::string TCrashRecovery::StateText(const std::vector<std::pair<int, TRecoverable>> &docs) {
  std::ostringstream out;
  out << StateHeader << "\n";
  for (const auto &[no, r] : docs) {
    out << no << '\t' << int(r.ImageType) << '\t' << uint32_t(r.PaperColor) << '\t' << Encode(r.Caption)
        << '\t' << Encode(r.FileName) << '\n';
  }
  return out.str();
}

std::vector<TCrashRecovery::TRecoverable> TCrashRecovery::ReadState(const std::string &folder) {
  std::vector<TRecoverable> result;
  std::ifstream in(fs::path(folder) / "state", std::ios::binary);
  std::string line;
  // A missing file, an empty one or a wrong header gives an empty list.
  if (!in || !std::getline(in, line) || line != StateHeader)
    return result;
  // A state file holds a line per open document; anything much longer is no
  // state file of ours.
  for (int count = 0; count < 10000 && std::getline(in, line); ++count) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');)
      fields.push_back(f);
    // Lines with any other number of fields are skipped.
    if (fields.size() != 5)
      continue;
    // stoi and stoul throw on fields that are not numbers; such lines are skipped.
    try {
      const int no = std::stoi(fields[0]);
      const int type = std::stoi(fields[1]);
      const unsigned long paper = std::stoul(fields[2]);
      // Negative numbers and pixel formats outside pf1bit..pf32bit are skipped.
      if (no < 0 || type < int(pf1bit) || type > int(pf32bit))
        continue;
      TRecoverable r;
      r.ImageType = TPixelFormat(type);
      r.PaperColor = TColor(paper);
      r.Caption = Decode(fields[3]);
      r.FileName = Decode(fields[4]);
      // The snapshot sits beside the state file under the line's number; entries whose BMP is gone
      // are dropped.
      r.Snapshot = (fs::path(folder) / (std::to_string(no) + ".bmp")).string();
      std::error_code ec;
      if (fs::is_regular_file(r.Snapshot, ec))
        result.push_back(std::move(r));
    } catch (const std::exception &) {
      continue;
    }
  }
  return result;
}

// Collects the folders of earlier runs, moves this run's leftover cache and recovery folders into
// a fresh one, carries pending hand-over files over and reads every state; true when any previous
// folder exists.
bool TCrashRecovery::TakeOverPreviousRun() {
  const std::string temp = PrivateTempFolder();
  if (temp.empty())
    return false;
  std::error_code ec;
  // Folders an earlier start moved aside and never finished with.
  for (auto it = fs::directory_iterator(temp, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().rfind(PreviousPrefix, 0) == 0 && IsFolder(it->path()))
      FPrevious.push_back(it->path().string());
  }
  // Sorted so they are handled in a fixed order; a folder made now is appended after them.
  std::sort(FPrevious.begin(), FPrevious.end());
  const fs::path cache = CacheRootFolder();
  const fs::path recovery = RecoveryFolder();
  if (Exists(cache) || Exists(recovery)) {
    const fs::path aside =
        temp + PreviousPrefix + std::to_string(long(std::time(nullptr))) + "-" + std::to_string(getpid());
    if (fs::create_directory(aside, ec)) {
      if (Exists(cache)) {
        // rename fails when the cache lies on another file system, which the branch below handles.
        fs::rename(cache, aside / "cache", ec);
        if (ec) {
          // The cache lies on another file system (on the disk while the
          // temporary folder is in memory): its hand-over file comes along,
          // the old snapshots go.
          std::error_code ec2;
          fs::create_directories(aside / "cache", ec2);
          fs::rename(cache / "LoadList.txt", aside / "cache" / "LoadList.txt", ec2);
          // When even the hand-over file cannot be moved, its lines are taken out and written into
          // the new place.
          if (ec2) {
            std::vector<std::string> lines;
            TakeHandOverFile((cache / "LoadList.txt").string(), lines);
            std::string text;
            for (const std::string &line : lines)
              text += line + "\r\n";
            std::ofstream(aside / "cache" / "LoadList.txt", std::ios::binary) << text;
          }
          // The old cache goes only after its hand-over file has been saved.
          RemoveCacheFolder(cache.string());
        }
      }
      if (Exists(recovery))
        fs::rename(recovery, aside / "recovery", ec);
      FPrevious.push_back(aside.string());
    }
  }
  // Files handed over to the earlier run that it never took open in this one.
  for (const std::string &previous : FPrevious) {
    std::vector<std::string> lines;
    // Lines still waiting in an earlier run's hand-over file join this run's hand-over file.
    if (TakeHandOverFile((fs::path(previous) / "cache" / "LoadList.txt").string(), lines))
      WriteHandOverFile(lines);
  }
  // The recoverable documents of all previous folders, in the sorted folder order.
  for (const std::string &previous : FPrevious) {
    for (TRecoverable &r : ReadState((fs::path(previous) / "recovery").string()))
      FRecoverable.push_back(std::move(r));
  }
  return !FPrevious.empty();
}

// Asks once, listing every caption; on yes each loadable snapshot becomes a new document. Either
// way the previous folders are removed afterwards; returns how many documents were made.
int TCrashRecovery::Offer(TDocumentList &documents) {
  int made = 0;
  if (!FRecoverable.empty()) {
    QString list;
    for (const TRecoverable &r : FRecoverable)
      list += "\r    " + QString::fromStdString(r.Caption);
    const int answer = MessageDlg(QString("Tessaro wurde beim letzten Mal nicht ordnungsgemäß beendet. "
                                          "Diese Bilder waren noch nicht gespeichert:\r") +
                                      list + "\r\rSollen sie wiederhergestellt werden?",
                                  mtConfirmation, mbYesNo);
    if (answer == mrYes) {
      // An untitled caption such as "Neu 3.bmp" passes 3 to FinishDocument; any other caption
      // passes 0.
      static const QRegularExpression untitled("^Neu (\\d+)\\.bmp$");
      for (const TRecoverable &r : FRecoverable) {
        TBitmap picture;
        // A snapshot that cannot be read is skipped without a message.
        if (!LoadBmpFile(r.Snapshot, picture))
          continue;
        TfrmChild *child = documents.CreateChild();
        child->Bitmap().AssignMove(std::move(picture));
        child->SetPaperColor(r.PaperColor);
        // Under its old name without a folder: the first "Speichern" asks
        // where to put it instead of writing over the file it came from.
        const QString caption = QString::fromStdString(r.Caption);
        child->SetDocument(caption, fs::path(r.FileName).filename().string(), false, true);
        child->SetImageType(r.ImageType);
        const QRegularExpressionMatch m = untitled.match(caption);
        documents.FinishDocument(*child, m.hasMatch() ? m.captured(1).toInt() : 0);
        ++made;
      }
    }
  }
  RemovePrevious();
  return made;
}

// Clears both lists too, so a second call does nothing.
void TCrashRecovery::RemovePrevious() {
  for (const std::string &previous : FPrevious)
    RemoveCacheFolder(previous);
  FPrevious.clear();
  FRecoverable.clear();
}

// The timer runs at half the idle time, kept within 50..500 ms: idleMs 3000 gives 500, 400 gives
// 200, 60 or a negative value gives 50.
void TCrashRecovery::Watch(TDocumentList &documents, int idleMs) {
  FDocuments = &documents;
  FIdleMs = std::max(idleMs, 0);
  // The timer is made once; a later Watch only restarts it with the new interval.
  if (!FTimer) {
    FTimer = new QTimer(this);
    connect(FTimer, &QTimer::timeout, this, [this] { Tick(); });
  }
  FTimer->start(std::clamp(FIdleMs / 2, 50, 500));
}

void TCrashRecovery::WritePending() {
  Tick();
}

void TCrashRecovery::WriteAllNow() {
  // The program is ending: no box may hold it up.
  FQuiet = true;
  Tick(); // takes in the documents opened since the last tick
  // Tick also returns early without a document list, so nothing is written before Watch.
  if (!FDocuments)
    return;
  // Unlike Tick, this ignores the idle time, pressed buttons and half-drawn figures, and also
  // writes a modified document that has no snapshot yet.
  for (const auto &w : FWatched) {
    if (w->Doc && w->Doc->Modified() && (w->Change->Changed || !w->HasSnapshot) && WriteSnapshot(*w)) {
      w->Change->Changed = false;
      FStateDirty = true;
    }
  }
  if (FStateDirty)
    WriteState();
}

// Each tick drops closed documents, adopts new ones, then removes or writes each snapshot, and
// finally rewrites the state file if anything changed.
void TCrashRecovery::Tick() {
  if (!FDocuments)
    return;
  // Documents that closed take their snapshots with them.
  for (auto it = FWatched.begin(); it != FWatched.end();) {
    // A closed document's snapshot is deleted and the state is marked for rewriting.
    if (!(*it)->Doc) {
      if ((*it)->HasSnapshot) {
        std::error_code ec;
        fs::remove((*it)->Info.Snapshot, ec);
        FStateDirty = true;
      }
      it = FWatched.erase(it);
    } else
      ++it;
  }
  for (TfrmChild *doc : FDocuments->Documents()) {
    const bool known =
        std::any_of(FWatched.begin(), FWatched.end(), [doc](const auto &w) { return w->Doc == doc; });
    if (known)
      continue;
    auto w = std::make_unique<TWatched>();
    w->Doc = doc;
    w->Bitmap = &doc->Bitmap();
    // A cache folder name that is not a number leaves the document unwatched for this tick; the
    // next tick tries again.
    try {
      w->No = std::stoi(fs::path(doc->CacheDir()).filename().string());
    } catch (const std::exception &) {
      continue;
    }
    // A document that is already modified has a state to keep.
    w->Change->Changed = doc->Modified();
    w->Change->Since.start();
    // Every change of the raster marks the document changed and restarts its idle clock.
    w->Token = doc->Bitmap().Subscribe([change = w->Change](const TRect &) {
      change->Changed = true;
      change->Since.restart();
    });
    FWatched.push_back(std::move(w));
  }
  // A pressed mouse button anywhere in the application delays every snapshot.
  const bool pressed = QGuiApplication::mouseButtons() != Qt::NoButton;
  for (const auto &w : FWatched) {
    // Every entry has a live document here: closed ones were erased above, and new ones were just
    // taken from the list.
    TfrmChild &doc = *w->Doc;
    if (!doc.Modified()) {
      // Saved: the file holds the picture now.
      w->Change->Changed = false;
      if (w->HasSnapshot) {
        std::error_code ec;
        fs::remove(w->Info.Snapshot, ec);
        w->HasSnapshot = false;
        FStateDirty = true;
      }
      continue;
    }
    // A renamed or recoloured document with an unchanged raster only updates the state file, not
    // the snapshot.
    if (w->HasSnapshot &&
        (w->Info.Caption != doc.Caption().toStdString() || w->Info.FileName != doc.FileName() ||
         w->Info.ImageType != doc.ImageType() || w->Info.PaperColor != doc.PaperColor())) {
      w->Info.Caption = doc.Caption().toStdString();
      w->Info.FileName = doc.FileName();
      w->Info.ImageType = doc.ImageType();
      w->Info.PaperColor = doc.PaperColor();
      FStateDirty = true;
    }
    // Half a figure (a rubber band in the raster) is no state to keep; the
    // point a drag tool leaves behind is no figure.
    const bool drawing = doc.Engine().FigureInProgress();
    // With FIdleMs 2000 and the last change 1500 ms ago, the document waits for a later tick.
    if (!w->Change->Changed || w->Change->Since.elapsed() < FIdleMs || pressed || drawing)
      continue;
    if (WriteSnapshot(*w)) {
      w->Change->Changed = false;
      FStateDirty = true;
    }
  }
  if (FStateDirty)
    WriteState();
}

// Writes the BMP to "<No>.bmp.neu" and renames it into place, so a failed write leaves the last
// snapshot whole; Info is updated only on success.
bool TCrashRecovery::WriteSnapshot(TWatched &w) {
  const std::string folder = RecoveryFolder();
  if (folder.empty())
    return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = folder + "/" + std::to_string(w.No) + ".bmp";
  const std::string temp = path + ".neu";
  // A full or read-only disk keeps the last snapshot; the next change tries
  // again, and the user hears of it once.
  std::string error;
  if (!SaveBmpFile(*w.Bitmap, temp, &error)) {
    fs::remove(temp, ec);
    ReportFailure(w, error);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    // The error value is saved before remove overwrites ec.
    const int err = ec.value();
    fs::remove(temp, ec);
    ReportFailure(w,
                  "Die Datei \"" + path + "\" kann nicht geschrieben werden: " + SystemErrorText(err) + ".");
    return false;
  }
  // Info takes the document's data at the time of this snapshot, which Tick compares against
  // later.
  TfrmChild &doc = *w.Doc;
  w.Info.Caption = doc.Caption().toStdString();
  w.Info.FileName = doc.FileName();
  w.Info.ImageType = doc.ImageType();
  w.Info.PaperColor = doc.PaperColor();
  w.Info.Snapshot = path;
  w.HasSnapshot = true;
  return true;
}

// At most one report for this object's lifetime, and none while WriteAllNow runs.
void TCrashRecovery::ReportFailure(const TWatched &w, const std::string &reason) {
  if (FFailureReported || FQuiet)
    return;
  FFailureReported = true; // before the box: the timer goes on meanwhile
  const QString caption = w.Doc ? w.Doc->Caption() : QString();
  MessageDlg("Die Sicherungskopie des ungespeicherten Bildes \"" + caption +
                 "\" kann nicht geschrieben werden. Nach einem Absturz wäre es verloren.\r" +
                 QString::fromStdString(reason),
             mtWarning, mbOK);
}

// Lists every entry with a snapshot; with none the state file is removed. A failed write leaves
// FStateDirty set, so the next tick tries again.
void TCrashRecovery::WriteState() {
  const std::string folder = RecoveryFolder();
  if (folder.empty())
    return;
  std::vector<std::pair<int, TRecoverable>> docs;
  for (const auto &w : FWatched) {
    if (w->HasSnapshot)
      docs.emplace_back(w->No, w->Info);
  }
  std::error_code ec;
  if (docs.empty()) {
    fs::remove(fs::path(folder) / "state", ec);
    FStateDirty = false;
    return;
  }
  fs::create_directories(folder, ec);
  if (WriteFileAtomically(fs::path(folder) / "state", StateText(docs)))
    FStateDirty = false;
}

// Stopping the timer and clearing the document list makes later ticks do nothing before the
// recovery folder is removed.
void TCrashRecovery::Finish() {
  if (FTimer)
    FTimer->stop();
  FDocuments = nullptr;
  const std::string folder = RecoveryFolder();
  if (!folder.empty())
    RemoveCacheFolder(folder);
}

} // namespace tessaro
