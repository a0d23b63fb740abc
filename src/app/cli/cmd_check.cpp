// quillvue-cli check: loads data files the way the project does and reports each one.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_exit.h"
#include "datafile/data_file_kind.h"
#include "datafile/file_data_document.h"

namespace {

// The shortest text that reads back as the same number (50, 15.063).
std::string Shortest(double value) {
  char text[32];
  // Without a format, to_chars writes the shortest form that reads back the same, so 50.0 prints
  // as "50"; 32 bytes hold the longest such text for a double.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

int RunCheck(const std::vector<std::string>& args) {
  bool raw = false;
  std::vector<std::string> files;
  quill::cli::CliSyntax syntax{
      .command = "check",
      .usage = "Usage: quillvue-cli check [--raw] FILE...\n",
      .options = {{"--raw",
                   {},
                   "read every FILE as a raw data file in the default raw data format",
                   [&](const auto&) {
                     raw = true;
                     return std::string();
                   }}},
      .arguments = {{"FILE...", "the data files to read"}},
      .takePositional =
          [&](const std::string& file) {
            files.push_back(file);
            return true;
          },
      .optionPrefix = "",  // anything else is a file name
  };
  // With an empty option prefix, --raw is the only option; any other argument, even "--x", is
  // taken as a file name.
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  // No files at all gives status 2 and the usage alone on standard error.
  if (files.empty()) return quill::cli::UsageError(syntax);
  int status = 0;
  for (const auto& file : files) {
    // --raw forces the raw reader; otherwise the reader is chosen from the file's name.
    const int kind = raw ? kReaderRaw : ReaderKindForFile(file);
    KFileDataDocument document(file, file, kind);
    try {
      // Read errors arrive as exceptions from these accessors, so the whole report line sits
      // inside the try.
      const int ports = document.PortCount();
      const int points = document.PointCount();
      std::cout << file << ": " << ports << " ports, " << points << " points";
      const std::string version = document.FormatVersion();
      if (!version.empty()) std::cout << ", Touchstone " << version;
      const std::vector<double> references = document.ReferenceImpedances();
      if (!references.empty()) {
        std::cout << ", reference";
        // A file with 50 and 75 ohm references prints ", reference 50 75 ohm".
        for (const double r : references)
          std::cout << ' ' << Shortest(r);
        std::cout << " ohm";
      }
      const std::size_t noise = document.Noise().size();
      if (noise > 0) std::cout << ", " << noise << " noise points";
      std::cout << '\n';
    } catch (const std::exception&) {
      // The document's own error is preferred over the exception's text; a failure is printed on
      // standard output alongside the results.
      const TBaseException* error = document.GetError();
      std::cout << file << ": error: " << (error != nullptr ? error->what() : "unknown error")
                << '\n';
      // One failed file sets status 1, but the remaining files are still read and reported.
      status = 1;
    }
  }
  return quill::cli::FinishRun(status);
}

const quill::cli::CommandRegistrar kRegisterCheck({
    "check",
    "check [--raw] FILE...",
    "reads each data file (Touchstone, or raw with --raw or a non-Touchstone extension) and "
    "prints its port and point counts, the Touchstone version, the reference impedances of a "
    "version 2 file and the count of noise points, or the error",
    RunCheck,
});

}  // namespace
