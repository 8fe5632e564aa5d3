// The program's style: the desktop's own, except for the pictures of the
// toolbars' extension buttons. Qt reads those from image files for every
// toolbar it builds, and reading a picture file without naming its format
// loads every image-format plug-in (the SVG one with its library among
// them): with the program's many toolbars, that is a good part of a start.
// The style draws them in code instead, once, in the palette's text colour.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace tessaro {

class TFrameStyle : public QProxyStyle {
public:
  TFrameStyle();
  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;

private:
  mutable QIcon FHorizontal, FVertical;
};

} // namespace tessaro
