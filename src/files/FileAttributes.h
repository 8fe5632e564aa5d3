// The read-only flag of a file, the one attribute of the classic set that
// exists here: it is the owner's write permission.
#pragma once

#include <string>

namespace tessaro {

// True when the owner may not write the file; false also when it cannot be
// inspected.
bool IsFileReadOnly(const std::string &fileName);
// Sets or clears the read-only flag; other permission bits stay as they
// were. A failure is reported through ShowAppMessage; the result tells
// whether it worked.
bool SetFileReadOnly(const std::string &fileName, bool readOnly);

} // namespace tessaro
