// The one thing most parts of the frame need to know about the documents:
// which one the user works on. The document list answers it.
#pragma once

namespace tessaro {

class TfrmChild;

class TActiveDocument {
public:
  virtual ~TActiveDocument() = default;
  // The active document, or null while there is none.
  virtual TfrmChild *ActiveChild() const = 0;
};

} // namespace tessaro
