/*
 * A frameless splash window that stays on top, 368 by 245 pixels, centred on the primary screen.
 * It paints a gradient-and-tile picture drawn in code, with the icon, a title and a bottom line
 * shown as labels above it. GSplashScreen lets SplashScreen() reach the window; it is cleared when
 * the window closes or is destroyed, and WA_DeleteOnClose deletes the window once it is closed.
 * TimerClose, when started, closes the window after two seconds.
 */
#include "frame/UnSplashScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tessaro {

namespace {

// A QPointer becomes null by itself when the widget it points to is destroyed.
QPointer<TfrmSplashScreen> GSplashScreen;

// The picture: a deep blue ground with a band of mosaic tiles.
QPixmap SplashPicture(const QSize &size, qreal ratio) {
  // The pixmap is sized in device pixels and then told its ratio, so drawing stays in logical
  // pixels: 368×245 at ratio 2 gives 736×490.
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  QPainter p(&picture);
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, QColor(0x3d, 0x6f, 0xb6));
  ground.setColorAt(1, QColor(0x12, 0x2a, 0x55));
  p.fillRect(QRect(QPoint(0, 0), size), ground);
  static const QColor tiles[] = {QColor(0xe8, 0x47, 0x3c), QColor(0xf7, 0xd0, 0x38),
                                 QColor(0x4c, 0xb8, 0x5c), QColor(0x41, 0xa8, 0xe6),
                                 QColor(0x9a, 0x5c, 0xc6), QColor(0xf7, 0xf7, 0xf2)};
  const int tile = 22, gap = 4;
  p.setPen(QPen(QColor(0x10, 0x26, 0x4a), 1));
  for (int row = 0; row < 3; ++row) {
    // The tile step is 26 pixels. At a width of 368 this gives columns 0 to 14, because 14×26=364
    // is still less than 368.
    for (int col = 0; col * (tile + gap) < size.width(); ++col) {
      // Even rows start at x=−11, so their first tile is half cut off; odd rows shift by 11 and
      // start at 0.
      const int x = col * (tile + gap) + (row % 2) * (tile / 2) - tile / 2;
      const int y = 118 + row * (tile + gap);
      // Row 0, column 1 gives (5+0)%6=5, the near-white tile; row 1, column 0 gives 3.
      QColor c = tiles[(col * 5 + row * 3) % 6];
      // Alpha rises by row: 150, 185, 220.
      c.setAlpha(150 + 35 * row);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, tile, tile), 3, 3);
    }
  }
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  // The faint line sits 26 pixels above the bottom, just above the ESC label that starts 24 pixels
  // up.
  p.drawLine(0, size.height() - 26, size.width(), size.height() - 26);
  return picture;
}

// White captions on the picture (through the palette: a style sheet would
// build Qt's style-sheet machinery before the frame needs it).
void SetWhiteText(QLabel &label) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label.setPalette(palette);
}

} // namespace

TfrmSplashScreen *SplashScreen() {
  return GSplashScreen.data();
}

TfrmSplashScreen::TfrmSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  GSplashScreen = this;
  setObjectName("frmSplashScreen");
  setWindowTitle("Tessaro 1.0");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(368, 245);

  ImageIcon = new QLabel(this);
  ImageIcon->setGeometry(8, 8, 40, 40);
  ImageIcon->setPixmap(QApplication::windowIcon().pixmap(QSize(32, 32)));
  ImageIcon->setAlignment(Qt::AlignCenter);
  ImageIcon->setAccessibleName("Tessaro");

  lbTitle = new QLabel("Tessaro 1.0", this);
  QFont title("Arial");
  title.setPixelSize(24);
  title.setBold(true);
  lbTitle->setFont(title);
  SetWhiteText(*lbTitle);
  lbTitle->setGeometry(56, 12, 300, 32);

  lbEsc = new QLabel(" ESC Drücken, um schneller zu starten", this);
  SetWhiteText(*lbEsc);
  lbEsc->setGeometry(0, height() - 24, width(), 22);

  TimerClose = new QTimer(this);
  TimerClose->setInterval(2000);
  TimerClose->setSingleShot(true);
  connect(TimerClose, &QTimer::timeout, this, [this] { TimerCloseTimer(); });

  // Without a primary screen, the window keeps its default position.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - rect().center());
  }
}

TfrmSplashScreen::~TfrmSplashScreen() {
  if (GSplashScreen == this)
    GSplashScreen = nullptr;
}

void TfrmSplashScreen::TimerCloseTimer() {
  close();
}

void TfrmSplashScreen::SystemExecuteMacro(const std::vector<std::string> &macro) {
  (void)macro;
}

void TfrmSplashScreen::paintEvent(QPaintEvent *event) {
  (void)event;
  const qreal ratio = devicePixelRatioF();
  // The picture is redrawn only on the first paint or when the device pixel ratio changes, for
  // example on a move to another screen.
  if (FPicture.isNull() || FPicture.devicePixelRatio() != ratio)
    FPicture = SplashPicture(size(), ratio);
  QPainter p(this);
  p.drawPixmap(0, 0, FPicture);
}

void TfrmSplashScreen::closeEvent(QCloseEvent *event) {
  // FormClose: the global reference goes at once, the form with the event.
  GSplashScreen = nullptr;
  event->accept();
}

// Every key is accepted here, Escape included, so no key press closes the window.
void TfrmSplashScreen::keyPressEvent(QKeyEvent *event) {
  // Escape does not close the splash screen, whatever its bottom line says.
  event->accept();
}

} // namespace tessaro
