/*
 * Routes each ShowAppMessage call to the installed handler, kept in one file-local function
 * object.
 */
#include "files/AppMessage.h"

#include <cstdio>

namespace tessaro {

namespace {

TAppMessageHandler GMessageHandler;

} // namespace

void SetAppMessageHandler(TAppMessageHandler handler) {
  GMessageHandler = std::move(handler);
}

int ShowAppMessage(const std::string &text, unsigned flags) {
  if (GMessageHandler)
    return GMessageHandler(text, flags);
  std::fprintf(stderr, "%s\n", text.c_str());
  // Only the low four bits pick the buttons, so MB_OK | MB_ICONERROR still answers IDOK.
  switch (flags & 0xF) {
  case MB_OK:
    return IDOK;
  case MB_YESNO:
    return IDNO;
  default:
    return IDCANCEL;
  }
}

} // namespace tessaro
