#include "app/ui/app_entry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/file_viewer_app.h"
#include "app/startup.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_setup.h"
#include "app/ui/splash_window.h"
#include "app/ui/test_commands.h"
#include "platform/program_dir.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_strings.h"

namespace quill::app {

namespace {

void ExceptionBox(const char* text) {
  QMessageBox::critical(nullptr, QStringLiteral("Exception"), QString::fromUtf8(text));
}

/// An exception escaping an event handler ends the run the same way as one escaping the
/// entry: the "Exception" box and exit code -1.
class KQuillApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ExceptionBox(e.what());
    } catch (...) {
      ExceptionBox("Unknown error");
    }
    QCoreApplication::exit(-1);
    return false;
  }
};

/// The help pages: beside the program when installed, else the source tree's.
std::string HelpDirectory(const std::string& programDir) {
  for (const QString& dir :
       {quill::qt::ToQString(programDir + "help"), QStringLiteral(QUILL_HELP_DIR)})
    if (QFileInfo::exists(dir + QStringLiteral("/index.html"))) return quill::qt::ToStdString(dir);
  return QUILL_HELP_DIR;
}

}  // namespace

int RunQuillView(int argc, char** argv) {
  // The command line as given, before Qt takes its own options out of it.
  const std::vector<std::string> given(argv, argv + argc);
  KQuillApplication qapp(argc, argv);
  try {
    const std::string programDir = WithSlash(
        quill::platform::ProgramDirectory(given.empty() ? std::string() : given[0]).string());
    const bool testMode = ReadTestMode(programDir);
    KQtPlatform platform(HelpDirectory(programDir));

    std::unique_ptr<KSplashWindow> splash;
    if (!testMode) {
      splash = std::make_unique<KSplashWindow>(QStringLiteral(QUILL_VERSION));
      splash->ShowCentred();
    }
    if (testMode) WriteCommandLine(programDir, given);
    std::vector<std::string> args(argv, argv + argc);

    KFileViewerApp app(programDir, testMode, PendingFromArguments(args));
    KSplashWindow* splashWindow = splash.get();
    KMainFrame frame(app, splash.release());
    KProjectSetup project(app, &frame);
    KTestCommands tests(app);
    frame.show();
    // Without a window manager nothing keeps the splash above the frame shown after it.
    if (splashWindow) splashWindow->raise();
    app.InitInstance();
    return QApplication::exec();
  } catch (const std::exception& e) {
    ExceptionBox(e.what());
  } catch (...) {
    ExceptionBox("Unknown error");
  }
  return -1;
}

}  // namespace quill::app
