// The least a Qt Widgets program shows: a 1024 x 768 main window with a
// menu, a toolbar, a status bar and an empty centre, and nothing else.
// bench/compare_start.sh starts it beside Tessaro and mtPaint, so that the
// figures show what Qt itself costs on the machine.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Qt-Fenster");
  window.menuBar()->addMenu("&Datei")->addAction("&Neu");
  window.addToolBar("Standard")->addAction("Neu");
  window.statusBar()->addWidget(new QLabel("Bereit"));
  window.setCentralWidget(new QWidget);
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
