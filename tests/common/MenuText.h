// A menu item's caption as a person reads it: the mnemonic marks ("&") that
// QAction::text keeps are taken out ("&&" stands for one "&").
#pragma once

#include <QString>

namespace tessaro::test {

inline QString Plain(const QString &caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    plain += caption[i];
  }
  return plain;
}

} // namespace tessaro::test
