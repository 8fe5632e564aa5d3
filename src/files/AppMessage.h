// The application's message box, reachable from the imaging library: the
// user interface installs the handler that shows it.
#pragma once

#include <functional>
#include <string>

namespace tessaro {

// Message box flags and button ids of ShowAppMessage.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message box captioned with the application's title. The user interface
// installs the handler; without one the text goes to standard error and the
// answer is OK for a plain message, otherwise Cancel (or No).
using TAppMessageHandler = std::function<int(const std::string &text, unsigned flags)>;
void SetAppMessageHandler(TAppMessageHandler handler);
int ShowAppMessage(const std::string &text, unsigned flags);

} // namespace tessaro
