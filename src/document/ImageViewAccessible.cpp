/*
 * Connects the picture control and its scroll box to Qt accessibility. One factory, registered
 * once, makes an interface for each of the two classes, and each computes its text when asked. The
 * view's description is rebuilt from its bitmap size, zoom and the colour under the drawing cursor
 * or the mouse. NotifyImageViewDescription sends a change event only while accessibility is
 * active.
 */
#include "document/ImageViewAccessible.h"

#include "controls/ColorNames.h"
#include "document/ImageView.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tessaro {

namespace {

class TImageViewAccessible : public QAccessibleWidget {
public:
  explicit TImageViewAccessible(TImageView *view) : QAccessibleWidget(view, QAccessible::Client) {}

  QString text(QAccessible::Text t) const override {
    // Only the description is computed here; every other text comes from the widget as usual.
    if (t == QAccessible::Description)
      return ImageViewDescription(*static_cast<const TImageView *>(widget()));
    return QAccessibleWidget::text(t);
  }
};

// The scroll box around the picture takes the keyboard too: it is called
// after its picture (not by the same name, which belongs to the picture).
class TImageScrollBoxAccessible : public QAccessibleWidget {
public:
  explicit TImageScrollBoxAccessible(TImageScrollBox *box) : QAccessibleWidget(box, QAccessible::Client) {}

  QString text(QAccessible::Text t) const override {
    // A name set on the box itself wins; findChild searches all descendants, so the view inside
    // the client area is found.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (const auto *view = widget()->findChild<TImageView *>())
        return QStringLiteral("Ausschnitt von %1").arg(view->accessibleName());
    }
    return QAccessibleWidget::text(t);
  }
};

// The interfaces made here are kept by Qt's accessibility cache.
QAccessibleInterface *Factory(const QString &key, QObject *object) {
  // Qt passes the class name as the key; qobject_cast still guards against a mismatched object.
  if (key == QLatin1String(TImageView::staticMetaObject.className())) {
    if (auto *view = qobject_cast<TImageView *>(object))
      return new TImageViewAccessible(view);
  } else if (key == QLatin1String(TImageScrollBox::staticMetaObject.className())) {
    if (auto *box = qobject_cast<TImageScrollBox *>(object))
      return new TImageScrollBoxAccessible(box);
  }
  // Null lets Qt fall back to its other factories or the default interface.
  return nullptr;
}

} // namespace

QString ImageViewDescription(const TImageView &view) {
  const TBitmap *bitmap = view.Bitmap().get();
  if (!bitmap || bitmap->Empty())
    return QStringLiteral("Kein Bild");
  QString text =
      QStringLiteral("%1 × %2 Pixel, Zoom %3 %").arg(bitmap->Width()).arg(bitmap->Height()).arg(view.Zoom());
  // The drawing cursor of the keyboard while it shows, else the mouse.
  const bool keys = view.KeyCursorShown();
  const QPoint at = keys ? view.KeyCursorPos() : view.LastMousePos();
  if (view.rect().contains(at)) {
    // At zoom 200, control point (101, 51) gives image pixel (50, 25).
    const QPoint p = view.ImagePoint(at.x(), at.y());
    // Keeps GetPixel inside the bitmap.
    if (p.x() >= 0 && p.y() >= 0 && p.x() < bitmap->Width() && p.y() < bitmap->Height())
      text += (keys ? QStringLiteral(", Farbe unter dem Zeichencursor: ")
                    : QStringLiteral(", Farbe unter dem Zeiger: ")) +
              ColorName(bitmap->GetPixel(p.x(), p.y()));
  }
  return text;
}

void InstallImageViewAccessible() {
  // A function-local static is initialised once, so repeated calls register the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void NotifyImageViewDescription(TImageView *view) {
  if (!QAccessible::isActive())
    return;
  QAccessibleEvent changed(view, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

} // namespace tessaro
