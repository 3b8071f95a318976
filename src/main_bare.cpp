// Starts the program with an empty window while the main window is not part of the build.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Velmora 3D"));
  w.resize(1000, 700);
  w.show();
  return app.exec();
}
