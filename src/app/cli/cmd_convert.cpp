// quillvue-cli convert: reads any data file the program reads and writes its network as a
// Touchstone file, in another version, format, unit or parameter, renormalised,
// interpolated or as mixed-mode data.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_data_options.h"
#include "app/cli/cli_exit.h"
#include "datafile/data_file_export.h"
#include "datafile/data_file_kind.h"
#include "datafile/display_reference.h"
#include "datafile/file_data_document.h"
#include "datafile/file_data_simulator.h"
#include "datafile/interp_settings.h"
#include "datafile/touchstone_writer.h"
#include "platform/errors.h"
#include "platform/fp_errors.h"
#include "platform/safe_file_system.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillvue-cli convert [--raw] [--version 1|2] [--format ri|ma|db] "
    "[--unit hz|khz|mhz|ghz] [--parameter s|y|z] [--z0 R | --z0 R1,R2,...] [--mixed-mode] "
    "[--pairs adjacent|halves] [--interpolate POINTS WINDOW] IN OUT\n";

/// What was chosen on the command line; unset choices follow the input file.
struct KConvertChoices {
  // 0 keeps the input's version; otherwise 1 or 2, from --version.
  int version = 0;
  // -1 keeps the input's format; otherwise it is the index into ri, ma, db.
  int format = -1;  // KTouchstoneFormat
  // Hertz per unit written: --unit ghz gives pow(1e3, 3) = 1e9. 0.0 keeps the input's unit.
  double unit = 0.0;
  char parameter = 'S';
  std::optional<KDisplayReference> reference;
  bool mixedMode = false;
  KPortPairing pairing = kPairAdjacent;
  bool interpolate = false;
  KInterpSettings interp;
};

int RunConvert(const std::vector<std::string>& args) {
  bool raw = false;
  KConvertChoices c;
  std::vector<std::string> files;
  // Makes a taker that matches the value against names, case-sensitively, and passes its index to
  // store; a miss lists the names, as in "--format is ri, ma or db".
  const auto choice = [](const std::string& option, std::vector<std::string> names, auto store) {
    return [option, names, store](const std::vector<std::string>& v) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (v[0] == names[i]) {
          store(static_cast<int>(i));
          return std::string();
        }
      }
      std::string list;
      for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
      return option + " is " + list;
    };
  };
  quill::cli::CliSyntax syntax{
      .command = "convert",
      .usage = kUsage,
      .options =
          {{"--raw",
            {},
            "read IN as a raw data file in the default raw data format",
            [&](const auto&) {
              raw = true;
              return std::string();
            }},
           {"--version",
            {"1|2"},
            "the Touchstone version written (default: the input's, 1 for a raw file)",
            choice("--version", {"1", "2"}, [&](int i) { c.version = i + 1; })},
           {"--format",
            {"ri|ma|db"},
            "real and imaginary, magnitude and angle, or dB and angle (default: the input's, "
            "RI for a raw file)",
            choice("--format", {"ri", "ma", "db"}, [&](int i) { c.format = i; })},
           {"--unit",
            {"hz|khz|mhz|ghz"},
            "the frequency unit written (default: the input's, GHz for a raw file)",
            choice("--unit", {"hz", "khz", "mhz", "ghz"},
                   [&](int i) { c.unit = std::pow(1e3, i); })},
           {"--parameter",
            {"s|y|z"},
            "the parameters written: S (the default), Y or Z",
            choice("--parameter", {"s", "y", "z"}, [&](int i) { c.parameter = "SYZ"[i]; })},
           quill::cli::ReferenceOption(
               c.reference,
               "write S at these real reference impedances in ohm (renormalised): one for "
               "every port, or one per port (version 2); default: the input's"),
           {"--mixed-mode",
            {},
            "write the mixed-mode S matrix (differential pairs, then common) with its "
            "[Mixed-Mode Order]; version 2 only",
            [&](const auto&) {
              c.mixedMode = true;
              return std::string();
            }},
           quill::cli::PairsOption(c.pairing,
                                   "the ports of the logical ports with --mixed-mode: 1 & 2, 3 "
                                   "& 4, ... (the default) or 1 & 3, 2 & 4 (k and k+N)"),
           quill::cli::InterpolateOption(
               c.interp, c.interpolate, 100000,
               "write POINTS points (2 to 100,000) by the project's interpolation, each from "
               "the WINDOW (1 to 1,000) data points around it")},
      .arguments = {{"IN", "the data file read (Touchstone, or raw with --raw)"},
                    {"OUT", "the Touchstone file written"}},
      .takePositional =
          [&](const std::string& arg) {
            // A third positional argument is refused, which reports extraPositional with that
            // argument.
            if (files.size() == 2) return false;
            files.push_back(arg);
            return true;
          },
      .unknownOption = "unexpected argument '{}'",
      .extraPositional = "unexpected argument '{}'",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  // Fewer than two files shows the usage alone, with status 2.
  if (files.size() != 2) return quill::cli::UsageError(syntax);
  const std::string& in = files[0];
  const std::string& out = files[1];
  // Checked before anything is read, so the input file is never written over.
  if (IsSameFile(in, out)) {
    std::cerr << "quillvue-cli convert: " << out << " is the input file; write to another file\n";
    return 1;
  }

  quill::fp::ResetFloatingPoint();
  // --raw forces the raw reader; otherwise the reader is chosen from IN's name.
  const int readerKind = raw ? kReaderRaw : ReaderKindForFile(in);
  KFileDataDocument document(in, in, readerKind);
  KFileDataSimulator simulator(document);
  simulator.SetInterpSettings(&c.interp);
  if (c.interpolate) document.SetUseInterpolation(true);
  try {
    // An empty network and a read error share one report; the document's message, when it has one,
    // wins over the exception's text.
    if (document.PortCount() <= 0) throw TBaseException("the file holds no network data");
  } catch (const std::exception& e) {
    const TBaseException* error = document.GetError();
    std::cerr << in << ": " << (error != nullptr ? error->Message() : std::string(e.what()))
              << '\n';
    return 1;
  }
  const int ports = document.PortCount();
  // Without --z0, the input's references are written.
  std::vector<double> reference = InputReference(document);
  if (c.reference) {
    std::string error;
    const auto values = c.reference->ForPorts(ports, &error);
    if (!values) {
      std::cerr << "quillvue-cli convert: --z0: " << error << '\n';
      return 1;
    }
    // ForPorts checks the values against the port count. For four ports, a single "--z0 50" is
    // kept as one value, while "50,50,75,75" gives the four per-port values.
    reference = c.reference->Values().size() == 1 ? c.reference->Values() : *values;
  }
  KTouchstoneWriteOptions options = InputWriteOptions(document);
  // Mixed-mode data exist only in version 2.
  if (c.mixedMode) options.version = 2;
  // Applied after the mixed-mode default, so --version 1 together with --mixed-mode asks for
  // version 1 and leaves the outcome to the options check below.
  if (c.version != 0) options.version = c.version;
  if (c.format >= 0) options.format = static_cast<KTouchstoneFormat>(c.format);
  if (c.unit != 0.0) options.frequencyUnit = c.unit;
  // Always set, so the parameter written is S unless --parameter says otherwise, never the input's
  // parameter.
  options.parameter = c.parameter;
  options.mixedMode = c.mixedMode;
  options.pairing = c.pairing;
  // Describes only what TouchstoneDescription is given here: the port count and the references
  // that will be written.
  KNetworkSweep described;
  described.ports = ports;
  described.reference = reference;
  // Two header comments: the input file's name, and the network as written, with ", interpolated"
  // added when --interpolate was given.
  options.comments = {
      "Written by quillvue-cli convert from " + std::filesystem::path(in).filename().string(),
      TouchstoneDescription(described, options) + (c.interpolate ? ", interpolated" : "")};
  // Checked before ExportNetwork is called, so an impossible combination writes nothing to OUT.
  if (const std::string problem = TouchstoneOptionsProblem(ports, reference, options);
      !problem.empty()) {
    std::cerr << "quillvue-cli convert: " << problem << '\n';
    return 1;
  }
  try {
    // Write failures arrive as TBaseException and are reported against OUT with status 1.
    ExportNetwork(simulator, reference, options, out);
  } catch (const TBaseException& e) {
    std::cerr << out << ": cannot be written: " << e.Message() << '\n';
    return 1;
  }
  // Only the success path goes through FinishRun; every failure above returns its status directly.
  return quill::cli::FinishRun(0);
}

const quill::cli::CommandRegistrar kRegisterConvert({
    "convert",
    "convert [--raw] [--version 1|2] [--format ri|ma|db] [--unit hz|khz|mhz|ghz] "
    "[--parameter s|y|z] [--z0 R|R1,R2,...] [--mixed-mode] [--pairs adjacent|halves] "
    "[--interpolate POINTS WINDOW] IN OUT",
    "reads a data file and writes its network as a Touchstone file (version 1 or 2, RI, MA "
    "or DB, S, Y or Z), renormalised with --z0, interpolated, or as mixed-mode data; "
    "without options in the input's version, format and unit",
    RunConvert,
});

}  // namespace
