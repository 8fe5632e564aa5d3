// The frame's file commands: open (the dialog, the command line, drops and
// hand-overs all end in OpenPictureFile), save with the save dialog and the
// quality dialogs of JPEG, WebP, AVIF, JPEG XL and HEIC, and the merge of
// the floating objects that saving asks for first.
#pragma once

#include "document/DocumentHost.h"
#include "files/FileFormats.h"
#include "frame/FloatingObjects.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tessaro {

class TDocumentList;
class TfrmChild;
class TfrmJPEGCompression;
class TfrmPictureQuality;
class TPicturePreload;

class TFileCommands : public QObject, public TDocumentFiles {
  Q_OBJECT
public:
  TFileCommands(QWidget &window, TDocumentList &documents);

  // Opens one file as a new document; null when the file is missing,
  // refused or unreadable.
  TfrmChild *OpenPictureFile(const std::string &fileName);
  void mnuOpenClick();
  // Files dropped on the frame, in order.
  void DropFileTargetDrop(const std::vector<std::string> &files);
  // Saves a document; askName (or a name that cannot be written) asks for a
  // file name first. True when the file was written.
  bool SaveDocument(TfrmChild &doc, const std::string &fileName, bool askName) override;
  // Paints every floating object of the document into its raster after
  // asking; false when the user says no.
  bool MergeFloatingObjects(TfrmChild &doc);

  // "caption|patterns|caption|patterns|" as the filter list of a Qt file
  // dialog: one "caption (pattern pattern ...)" entry per pair.
  static QStringList DialogFilters(const std::string &filter);

  // The kinds of floating objects the merge knows (the objects bring them).
  std::vector<TFloatingKind> FloatingKinds;
  // The command line's picture, read ahead by the program entry (or none).
  TPicturePreload *Preload = nullptr;
  // The dialogs; tests replace them. A file name to save under (preset
  // without folder; false when cancelled), the files to open (none when
  // cancelled), and the quality dialogs run in place of exec.
  std::function<bool(std::string &fileName)> SaveDialogHook;
  std::function<std::vector<std::string>()> OpenDialogHook;
  std::function<void(TfrmJPEGCompression &dialog)> JPEGDialogHook;
  std::function<void(TfrmPictureQuality &dialog)> QualityDialogHook;

private:
  bool AskFileName(std::string &fileName);
  bool SaveAsJPEG(TfrmChild &doc, const std::string &fileName);
  // WebP, AVIF, JPEG XL and HEIC: their quality dialog does the save.
  bool SaveWithQualityDialog(TfrmChild &doc, const std::string &fileName, TFileFormat format);

  QWidget &FWindow;
  TDocumentList &FDocuments;
};

// The message when a file cannot be opened: the file on the first line, the
// German reason on the second (a reason that names the file stands alone).
std::string OpenFailedText(const std::string &fileName, const std::string &reason);

// Why fileName, though something of that name is there, is no file to open
// (a folder, a link to nothing, a loop of links); empty for a regular file
// and for a name that is not there at all.
std::string NotAFileReason(const std::string &fileName);

} // namespace tessaro
