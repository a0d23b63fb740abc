// quillvue-cli eval: evaluates measurement labels on one data file through the project,
// its simulator and the measurement classes the GUI uses, and prints the traces as CSV.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_data_options.h"
#include "app/cli/cli_exit.h"
#include "app/project_items.h"
#include "datafile/data_file_kind.h"
#include "datafile/display_reference.h"
#include "datafile/file_data_document.h"
#include "datafile/interp_settings.h"
#include "graph/output_data_table.h"
#include "measure/measurement.h"
#include "platform/doc_manager.h"
#include "platform/double_text.h"
#include "platform/fp_errors.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/sim_data_record.h"
#include "units/units.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillvue-cli eval [--raw] [--interpolate POINTS WINDOW] [--z0 R | --z0 R1,R2,...] "
    "[--pairs adjacent|halves] FILE LABEL...\n";

// Installs a factory for the lifetime of the command.
class TFactoryInstall {
 public:
  // The constructor stores the factory that InstallItemFactory hands back, the one installed
  // before, so the destructor can put it back. Copying is deleted so that only one object restores
  // it.
  explicit TFactoryInstall(KProjectItemFactory* f)
      : previous_(quill::project::InstallItemFactory(f)) {}
  ~TFactoryInstall() { quill::project::InstallItemFactory(previous_); }
  TFactoryInstall(const TFactoryInstall&) = delete;
  TFactoryInstall& operator=(const TFactoryInstall&) = delete;

 private:
  // The factory that was installed before this object, reinstalled by the destructor.
  KProjectItemFactory* previous_;
};

// The shortest text that reads back as the same double: exact, and far cheaper than
// printf's 17 digits on a large file.
void AppendNumber(std::string& row, double v) {
  // The buffer holds the longest text WriteShortest can write. Its returned count is appended as
  // is, with no terminating character.
  char buffer[quill::kShortestDoubleMaxChars];
  row.append(buffer, quill::WriteShortest(buffer, v));
}

// The text of a failed measurement: its own error, and for a dependent error the error of
// the data file or simulator it depends on.
std::string FailureText(TMeasurement& m, TSimDataDocument* document) {
  std::string text;
  // The message starts with the measurement's own error, if it has one.
  if (const TBaseException* e = m.GetError()) text = e->Message();
  // Error level 2, or a failure with no message of its own, also looks at the cached source and
  // then at the document. Only the first of these that holds an error is used, joined with ": ",
  // for example "own text: file error".
  if (m.GetErrorLevel() == 2 || text.empty()) {
    for (TGraphNode* source :
         {static_cast<TGraphNode*>(m.CachedSource()), static_cast<TGraphNode*>(document)}) {
      if (source != nullptr && source->GetError() != nullptr) {
        text += (text.empty() ? "" : ": ") + source->GetError()->Message();
        break;
      }
    }
  }
  // Used when neither the measurement nor its sources hold an error message.
  if (text.empty()) text = "the data file has no frequency points";
  return text;
}

// Builds a one-file project, evaluates every label as the measurement "datafile:label", checks
// that all traces share the first one's frequencies, then prints the CSV. Any failure returns 1.
int RunEval(const std::vector<std::string>& args) {
  bool raw = false;
  bool interpolate = false;
  KInterpSettings interp;
  std::optional<KDisplayReference> reference;
  KPortPairing pairing = kPairAdjacent;
  std::vector<std::string> positional;
  quill::cli::CliSyntax syntax{
      .command = "eval",
      .usage = kUsage,
      .options =
          {{"--raw",
            {},
            "read FILE as a raw data file in the default raw data format",
            [&](const auto&) {
              raw = true;
              return std::string();
            }},
           quill::cli::InterpolateOption(
               interp, interpolate, 1000000,
               "evaluate on POINTS points (2 to 1,000,000) by the project's interpolation, each "
               "from the WINDOW (1 to 1,000) data points around it"),
           quill::cli::ReferenceOption(
               reference,
               "take the S-based measurements at these real reference impedances in ohm "
               "instead of 50: one for every port, or one per port"),
           quill::cli::PairsOption(pairing,
                                   "the ports of the mixed-mode labels' logical ports: 1 & 2, 3 "
                                   "& 4, ... (the default) or 1 & 3, 2 & 4 (k and k+N)")},
      .arguments = {{"FILE", "the data file (Touchstone, or raw with --raw)"},
                    {"LABEL...", "measurement labels: DB(|S[2,1]|), Ang(Z[1,2]), GMax, K, ..."}},
      .takePositional =
          [&](const std::string& arg) {
            // Every positional is accepted. The first is taken as FILE and the rest as labels.
            positional.push_back(arg);
            return true;
          },
      .optionPrefix = "",  // anything else is FILE or a label
  };
  // A status from ParseArguments ends the command with that status.
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  // FILE alone, with no label, is a usage error.
  if (positional.size() < 2) return quill::cli::UsageError(syntax);
  const std::string file = positional.front();
  const std::vector<std::string> labels(positional.begin() + 1, positional.end());

  ResetUnits();  // angles in degrees
  quill::fp::ResetFloatingPoint();
  // --raw forces the raw reader; otherwise the reader kind is chosen from the file.
  const int readerKind = raw ? kReaderRaw : ReaderKindForFile(file);
  // The program's own item factory with the makers the GUI installs too.
  KDefaultProjectItemFactory factory;
  quill::app::InstallProjectItemMakers(factory);
  // Declared after the factory, so it is destroyed before it and restores the previous factory
  // while this one still exists. The project below is declared later and is destroyed first, while
  // this factory is still installed.
  TFactoryInstall install(&factory);
  // InterpSettings() is shared state. It is saved here, set to the options, and put back once the
  // measurements have been updated.
  const KInterpSettings savedInterp = KProjectBase::InterpSettings();
  KProjectBase::InterpSettings() = interp;
  KDocManager docManager("quillvue-cli");
  KFileViewProjectDoc project(docManager);
  const std::int32_t kind = readerKind == kReaderRaw ? kDataFileRaw : kDataFileTouchstone;
  // Exactly one data file must result from adding FILE.
  if (!project.AddDataFilePaths({file}, kind, true, false) || project.DataFileCount() != 1) {
    std::cerr << file << ": cannot be added as a data file\n";
    return 1;
  }
  // Data file records are numbered from 1.
  const std::string name = project.DataFileRecord(1).name;
  TSimDataDocument* document = project.FindDataFile(name);
  // Only a KFileDataDocument takes the reference impedances and the port pairing. Without --z0, a
  // default KDisplayReference is set.
  if (auto* fileDocument = dynamic_cast<KFileDataDocument*>(document)) {
    fileDocument->SetDisplayReference(reference.value_or(KDisplayReference()));
    fileDocument->SetPortPairing(pairing);
  }
  // The document is marked changed so that the update below computes with interpolation.
  if (interpolate && document != nullptr) {
    document->SetUseInterpolation(true);
    document->MarkChanged(TGraphNode::kMarkChanged);
  }

  std::vector<TMeasurement*> measurements;
  bool failed = false;
  for (const auto& label : labels) {
    // For a data file named "amp" and the label "GMax", the name looked up is "amp:GMax".
    auto* m =
        dynamic_cast<TMeasurement*>(project.Measurements().FindItem(name + ":" + label, true));
    if (m == nullptr) {
      std::cerr << label << ": not a measurement label\n";
      failed = true;
    } else if (!m->UpdateData(1)) {
      std::cerr << label << ": " << FailureText(*m, document) << '\n';
      failed = true;
    }
    // Null entries are kept so indices stay in step with labels. Every bad label is reported
    // before returning.
    measurements.push_back(m);
  }
  KProjectBase::InterpSettings() = savedInterp;
  if (failed) return 1;
  // One row per point: every label must have the first one's frequencies (the noise
  // parameters have the noise frequencies, not the network's).
  const TOutputData* firstTrace = measurements.front()->GetTraceData(1);
  for (size_t i = 1; i < labels.size(); ++i) {
    const TOutputData* t = measurements[i]->GetTraceData(1);
    // Counts must match, then every frequency must be exactly equal, compared from point 1.
    bool same = t->PointCount() == firstTrace->PointCount();
    for (int32_t k = 1; same && k <= t->PointCount(); ++k)
      same = t->X(k) == firstTrace->X(k);
    if (!same) {
      std::cerr << labels[i] << ": its frequencies are not those of " << labels.front()
                << "; evaluate it on its own\n";
      failed = true;
    }
  }
  if (failed) return 1;

  std::string header = "frequency_hz";
  for (size_t i = 0; i < labels.size(); ++i) {
    // A measurement whose value kind is 2 gets two columns, the label with " re" and with " im",
    // each passed through CsvField.
    if (measurements[i]->GetValueKind() == 2)
      header += "," + quill::CsvField(labels[i] + " re") + "," + quill::CsvField(labels[i] + " im");
    else
      header += "," + quill::CsvField(labels[i]);
  }
  std::cout << header << '\n';
  std::vector<const TOutputData*> traces;
  std::vector<double> toSi;  // group delay is held in ns and printed in seconds
  for (TMeasurement* m : measurements) {
    traces.push_back(m->GetTraceData(1));
    // The factor each value is multiplied by. Group delay of 2.5 ns with a factor of 1e-9 prints
    // 2.5e-09 s.
    toSi.push_back(m->ValueUnitToSi());
  }
  const TOutputData* first = traces.front();
  // Rows go out in blocks of about 64 KiB rather than one stream call each.
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  // The extra 1024 bytes leave room for the row that crosses the threshold.
  block.reserve(kBlock + 1024);
  for (int32_t k = 1; k <= first->PointCount(); ++k) {
    AppendNumber(block, first->X(k));
    for (std::size_t i = 0; i < traces.size(); ++i) {
      const TOutputData* t = traces[i];
      // Every value column of every trace, in label order, follows the frequency on one row.
      for (int32_t c = 1; c <= t->ValueColumnCount(); ++c) {
        block += ',';
        AppendNumber(block, toSi[i] == 1.0 ? t->Value(k, c) : t->Value(k, c) * toSi[i]);
      }
    }
    block += '\n';
    // The block is written once it reaches 65536 bytes and then emptied.
    if (block.size() >= kBlock) {
      std::cout << block;
      block.clear();
    }
  }
  // Writes the last, partly filled block.
  std::cout << block;
  std::cout.flush();
  // A failed stream, for example a closed pipe, gives status 1.
  return quill::cli::FinishRun(std::cout.good() ? 0 : 1);
}

// Registers eval under its name, synopsis and description, with RunEval as the handler.
const quill::cli::CommandRegistrar kRegisterEval({
    "eval",
    "eval [--raw] [--interpolate POINTS WINDOW] [--z0 R|R1,R2,...] [--pairs adjacent|halves] "
    "FILE LABEL...",
    "evaluates measurement labels such as DB(|S[2,1]|), Ang(Z[1,2]), GMax or VSWR[2] on a data "
    "file and prints one CSV row per frequency point (angles in degrees); --z0 shows the "
    "S-based ones at other real reference impedances (one for every port, or one per port); "
    "--pairs chooses the port pairs of the mixed-mode labels SDD, SDC, SCD and SCC",
    RunEval,
});

}  // namespace
