// What assistive tools see of the standard controls where Qt's own answer
// falls short on this desktop:
// - a list (combo box) is called by its accessible name, its label (buddy)
//   or its hint; its current item is its value, never its name;
// - a tool button is a button; a checkable one has its checked state and
//   stays pressed in, it is no check box;
// - a toolbar is called by its title without the blanks some titles end
//   in (Qt names a bar by the title it had when first asked).
// - scroll bars, the edits of editable lists and the frames of tab pages
//   get a name as they are first shown.
// Install it before the first control is made (and after the application
// object): Qt keeps the interface it made first for each control.
#pragma once

#include <QString>

class QWidget;

namespace tessaro {

// Makes Qt use the interfaces above (once; later calls do nothing).
void InstallAccessibility();

// The name a person would say for a control: its accessible name, the text
// of the label it is the buddy of, its caption or its hint, without "&"
// and blanks around it.
QString SpokenName(const QWidget *control);

} // namespace tessaro
