/*
 * Derives default Touchstone write options and reference impedances from an input data document,
 * and writes a simulator's network to a file. ExportNetwork collects frequencies, S elements,
 * references and any noise records into a sweep. It checks the sweep with TouchstoneWriteProblem
 * and checks the target folder, then writes through ReplaceFileSafely. IsSameFile lets callers
 * compare input and output paths.
 */
#include "datafile/data_file_export.h"

#include <filesystem>

#include "datafile/file_data_document.h"
#include "datafile/simulator.h"
#include "platform/errors.h"
#include "platform/safe_file_system.h"

KTouchstoneWriteOptions InputWriteOptions(KFileDataDocument& document) {
  KTouchstoneWriteOptions options;
  const std::string version = document.FormatVersion();
  if (version.empty()) return options;  // a raw file
  const KDataFileReader::KLayout layout = document.Layout();
  // Any version string that starts with "2" gives version 2 and everything else gives 1, so "2.1"
  // gives 2 and "1.1" gives 1.
  options.version = version.starts_with("2") ? 2 : 1;
  if (layout.numberFormat == kMagAngle)
    options.format = layout.dB ? KTouchstoneFormat::kDbAngle : KTouchstoneFormat::kMagAngle;
  // A unit with no name keeps the default unit already set in options.
  if (!FrequencyUnitName(layout.frequencyUnit).empty())
    options.frequencyUnit = layout.frequencyUnit;
  return options;
}

std::vector<double> InputReference(KFileDataDocument& document) {
  std::vector<double> reference = document.ReferenceImpedances();
  // With no per-port impedances, the single reference from the layout becomes a one-element list.
  if (reference.empty()) reference = {document.Layout().reference};
  return reference;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // When equivalent fails, for example because the output does not exist yet, the normalized
  // absolute paths are compared instead.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  if (ec) return false;
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  return !ec && ca == cb;
}

void ExportNetwork(TSimulator& simulator, const std::vector<double>& reference,
                   const KTouchstoneWriteOptions& options, const std::string& path) {
  const KSMatrixArray* s = simulator.GetS();
  if (s == nullptr || s->Empty()) {
    const TBaseException* error = simulator.GetError();
    throw TBaseException(error != nullptr ? error->Message() : "The data file has no network data");
  }
  std::vector<double> frequencies(static_cast<std::size_t>(s->Count()));
  // Simulator frequencies are indexed from 1, while the vector is indexed from 0.
  for (int i = 1; i <= s->Count(); ++i)
    frequencies[static_cast<std::size_t>(i - 1)] = simulator.FrequencyAt(i);
  KNetworkSweep sweep;
  sweep.ports = static_cast<int>(s->Ports());
  sweep.frequencies = frequencies;
  // Treats the elements as one block starting at point 1, holding count × ports × ports values; 3
  // points of a 2-port give 12.
  sweep.elements =
      std::span<const complex>(s->Elements(1), frequencies.size() * s->Ports() * s->Ports());
  sweep.reference = reference;
  if (const std::vector<KNoiseRecord>* noise = simulator.GetNoise()) sweep.noise = *noise;
  if (const std::string problem = TouchstoneWriteProblem(sweep, options); !problem.empty())
    throw TBaseException(problem);
  // Said plainly rather than as the temporary file's failure.
  const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw TBaseException("The folder '" + folder.string() + "' does not exist");
  ReplaceFileSafely(path, [&](std::ostream& file) { WriteTouchstone(file, sweep, options); });
}
