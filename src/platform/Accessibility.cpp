#include "platform/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace tessaro {

namespace {

QString WithoutMnemonic(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

QString BuddyText(const QWidget *control) {
  for (const QLabel *label : control->window()->findChildren<QLabel *>()) {
    if (label->buddy() == control)
      return WithoutMnemonic(label->text());
  }
  return {};
}

// Qt's combo box interface names a list by its current item on this
// platform (screen readers there were to take the label from a relation).
class TComboBoxAccessible : public QAccessibleWidget {
public:
  explicit TComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
    case QAccessible::Name:
      return SpokenName(widget());
    case QAccessible::Value: {
      const QVariant spoken = Combo()->currentData(Qt::AccessibleTextRole);
      if (Combo()->isEditable() && Combo()->lineEdit())
        return Combo()->lineEdit()->text();
      return spoken.isValid() && !spoken.toString().isEmpty() ? spoken.toString() : Combo()->currentText();
    }
    default:
      return QAccessibleWidget::text(t);
    }
  }

  // The drop-down list, and the edit of an editable list.
  int childCount() const override { return EditChild() ? 2 : 1; }
  QAccessibleInterface *child(int index) const override {
    if (index == 0)
      return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && EditChild())
      return QAccessible::queryAccessibleInterface(EditChild());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child)
      return -1;
    if (child->object() == Combo()->view())
      return 0;
    if (EditChild() && child->object() == EditChild())
      return 1;
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    QLineEdit *edit = EditChild();
    if (edit && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
      return QAccessible::queryAccessibleInterface(edit);
    return nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString &actionName) override {
    if (actionName == showMenuAction() || actionName == pressAction()) {
      if (Combo()->view()->isVisible())
        Combo()->hidePopup();
      else
        Combo()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QComboBox *Combo() const { return static_cast<QComboBox *>(widget()); }
  QLineEdit *EditChild() const { return Combo()->isEditable() ? Combo()->lineEdit() : nullptr; }
};

// A tool button: a button, which stays pressed in while it is checked
// (Qt calls a checkable one a check box).
class TToolButtonAccessible : public QAccessibleWidget {
public:
  explicit TToolButtonAccessible(QToolButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return SpokenName(widget());
    if (t == QAccessible::Description) {
      const QString hint = Button()->toolTip();
      return hint == SpokenName(widget()) ? QString() : hint;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = Button()->isCheckable();
    s.checked = Button()->isChecked();
    s.pressed = Button()->isDown() || Button()->isChecked();
    return s;
  }

  QStringList actionNames() const override {
    if (!Button()->isEnabled())
      return {};
    if (Button()->isCheckable())
      return {pressAction(), toggleAction()};
    return {pressAction()};
  }
  void doAction(const QString &actionName) override {
    if (Button()->isEnabled() && (actionName == pressAction() || actionName == toggleAction()))
      Button()->click();
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QToolButton *Button() const { return static_cast<QToolButton *>(widget()); }
};

class TToolBarAccessible : public QAccessibleWidget {
public:
  explicit TToolBarAccessible(QToolBar *bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName().trimmed();
      return name.isEmpty() ? widget()->windowTitle().trimmed() : name;
    }
    return QAccessibleWidget::text(t);
  }
};

// Each interface made here is kept by Qt's accessibility cache.
QAccessibleInterface *Factory(const QString &key, QObject *object) {
  if (key == QLatin1String("QComboBox")) {
    if (auto *combo = qobject_cast<QComboBox *>(object))
      return new TComboBoxAccessible(combo);
  } else if (key == QLatin1String("QToolButton")) {
    // A button with a menu keeps Qt's interface, which opens the menu.
    auto *button = qobject_cast<QToolButton *>(object);
    if (button && !button->menu() && button->popupMode() != QToolButton::MenuButtonPopup)
      return new TToolButtonAccessible(button);
  } else if (key == QLatin1String("QToolBar")) {
    if (auto *bar = qobject_cast<QToolBar *>(object))
      return new TToolBarAccessible(bar);
  }
  return nullptr;
}

// Names the parts that Qt makes without one as they are first shown: the
// scroll bars, the edit of an editable list (called as its list, once it is
// shown), the lists of Qt's file dialog and the frame around the pages of a
// dialog (called as its dialog).
class TNamer : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    const bool shown = event->type() == QEvent::Show;
    if ((event->type() != QEvent::Polish && !shown) || !object->isWidgetType())
      return false;
    auto *w = static_cast<QWidget *>(object);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
      // The edit (and the polish) comes before the list has its name: the
      // edit is named when the list is shown.
      if (QLineEdit *edit = combo->lineEdit(); edit && edit->accessibleName().isEmpty())
        edit->setAccessibleName(SpokenName(combo));
    } else if (auto *files = qobject_cast<QFileDialog *>(w)) {
      // Qt's own file dialog: its two lists by the words of their labels.
      const std::pair<const char *, const char *> lists[] = {{"lookInCombo", "Suchen in"},
                                                             {"fileTypeCombo", "Dateityp"}};
      for (const auto &[key, name] : lists) {
        if (auto *list = files->findChild<QComboBox *>(QLatin1String(key));
            list && SpokenName(list).isEmpty())
          list->setAccessibleName(QString::fromUtf8(name));
      }
    }
    if (shown || !w->accessibleName().isEmpty())
      return false;
    if (auto *bar = qobject_cast<QScrollBar *>(w)) {
      w->setAccessibleName(bar->orientation() == Qt::Horizontal
                               ? QStringLiteral("Waagerechte Bildlaufleiste")
                               : QStringLiteral("Senkrechte Bildlaufleiste"));
    } else if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget())) {
      w->setAccessibleName(SpokenName(w->parentWidget()));
    } else if (qobject_cast<QTabWidget *>(w)) {
      w->setAccessibleName(w->window()->windowTitle().trimmed());
    }
    return false;
  }
};

} // namespace

QString SpokenName(const QWidget *control) {
  QString name = control->accessibleName();
  if (name.isEmpty())
    name = BuddyText(control);
  if (name.isEmpty()) {
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
      name = WithoutMnemonic(button->text());
  }
  if (name.isEmpty())
    name = control->toolTip();
  return name.trimmed();
}

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
  static QPointer<TNamer> namer;
  if (!namer && qApp) {
    namer = new TNamer(qApp); // owned by the application
    qApp->installEventFilter(namer);
  }
}

} // namespace tessaro
