// quillvue-cli: the headless command-line tool.
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/cli_command.h"

namespace quill::cli {

std::vector<CliCommand>& Commands() {
  static std::vector<CliCommand> commands;
  return commands;
}

CommandRegistrar::CommandRegistrar(CliCommand command) {
  Commands().push_back(std::move(command));
}

}  // namespace quill::cli

namespace {

/// The tool prints only its own messages. Qt's notes about the desktop session (no
/// XDG_RUNTIME_DIR, no display) mean nothing on a command line, and every failure that
/// matters is reported by the command in its own words. Only a fatal one, which ends the
/// run, is shown.
void QtMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type == QtFatalMsg)
    std::cerr << "quillvue-cli: internal error: " << message.toLocal8Bit().constData() << '\n';
}

std::string Usage() {
  std::ostringstream out;
  out << "Usage: quillvue-cli COMMAND [ARGS...]\n"
         "       quillvue-cli COMMAND --help\n"
         "       quillvue-cli --help | --version\n\n"
         "QuillView's command-line tool; it needs no display.\n\n"
         "Commands:\n";
  auto commands = quill::cli::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& c : commands) {
    out << "  " << c.synopsis << "\n      " << c.summary << '\n';
  }
  out << "\nOptions:\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QtMessages);
  if (argc < 2) {
    std::cerr << Usage();
    return 2;
  }
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage();
    return 0;
  }
  if (command == "--version") {
    std::cout << "quillvue-cli " << QUILL_VERSION << '\n';
    return 0;
  }
  for (const auto& c : quill::cli::Commands()) {
    if (c.name == command) {
      try {
        return c.run(std::vector<std::string>(argv + 2, argv + argc));
      } catch (const std::exception& e) {
        std::cerr << "quillvue-cli " << command << ": " << e.what() << '\n';
        return 1;
      }
    }
  }
  std::cerr << "quillvue-cli: unknown command '" << command << "'\n\n" << Usage();
  return 2;
}
