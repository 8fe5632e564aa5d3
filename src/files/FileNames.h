// What the name of a file or drive tells.
#pragma once

#include <string>

namespace tessaro {

// Whether the extension is one of those accepted for dropped and handed-over
// files.
bool IsDroppableImageFile(const std::string &fileName);

// The drive of the first character, 1 .. 26 ("c:\" gives 3); anything else throws
// std::invalid_argument with the German text of the pattern.
int DriveNumber(const std::string &drive);

} // namespace tessaro
