// The program's private temporary folder as a plain folder name.
#pragma once

#include <string>

namespace tessaro {

// The private per-user temporary folder without trailing "/" ("" when no
// safe folder can be had).
std::string GetTempFolder();

} // namespace tessaro
