// Starts Velmora 3D: the OpenGL format, the Qt services and the forms' widgets, then the
// splash window, which hands over to the main window.
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QSurfaceFormat>
#include <clocale>
#include <memory>

#include "platform/forms/qt_form.h"
#include "platform/forms/qt_services.h"
#include "ui/main_window.h"
#include "ui/main_window_qt.h"
#include "ui/splash.h"

using namespace velmora;

int main(int argc, char** argv) {
  // The view draws with display lists and immediate mode: a compatibility profile with a
  // depth buffer, asked for before the application object exists.
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(format);

  QApplication app(argc, argv);
  // Numbers are read and written with "." whatever the user's locale says.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  app.setApplicationName(QString::fromUtf8(forms::qt::kApplicationTitle));
  app.setFont(QFont(QStringLiteral("Arial"), 9));
  // The program ends when the main window is closed, not when the splash window goes.
  app.setQuitOnLastWindowClosed(false);
  forms::qt::InstallQtServices();

  std::unique_ptr<ui::Fom3d> mainWindow;
  forms::qt::PresentFormsWithQt([&mainWindow](forms::Form& f) {
    if (mainWindow && &f == &mainWindow->form) return ui::MainWindowQtOptions(*mainWindow);
    return forms::qt::FormOptions{};
  });
  ui::Fomsplash splash([&mainWindow] {
    if (mainWindow) return;
    mainWindow = std::make_unique<ui::Fom3d>();
    ui::ConnectRealView(*mainWindow);
    mainWindow->InstallProgressService();
    // exit(), not quit(): quit() first asks every window to close, which the forms decide.
    mainWindow->Closed = [] { QCoreApplication::exit(0); };
    mainWindow->Show();
  });
  splash.form.Show();
  int rc = app.exec();

  // The widgets go first (they let go of their controls), then the windows' controls.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
  for (const QPointer<QWidget>& w : windows) delete w.data();
  mainWindow.reset();
  return rc;
}
