#include "datafile/touchstone_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "datafile/decimal_number.h"
#include "netmath/conversions.h"
#include "netmath/s_matrix.h"
#include "platform/double_text.h"
#include "platform/errors.h"
#include "platform/fp_errors.h"

namespace {

bool AllEqual(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [&](double v) { return v == values.front(); });
}

/// The impedances of every port, one value given or one per port.
std::vector<double> PortReferences(const KNetworkSweep& sweep) {
  if (sweep.reference.size() == 1)
    return std::vector<double>(static_cast<std::size_t>(sweep.ports), sweep.reference.front());
  return sweep.reference;
}

const char* FormatKeyword(KTouchstoneFormat format) {
  switch (format) {
    case KTouchstoneFormat::kMagAngle:
      return "MA";
    case KTouchstoneFormat::kDbAngle:
      return "DB";
    default:
      return "RI";
  }
}

/// Collects the text of the file and hands it on in large pieces.
class KTextSink {
 public:
  explicit KTextSink(std::ostream& out) : out_(out) { text_.reserve(kChunk + 4096); }
  ~KTextSink() = default;
  KTextSink(const KTextSink&) = delete;
  KTextSink& operator=(const KTextSink&) = delete;

  void Text(std::string_view s) { text_.append(s); }
  void Char(char c) { text_.push_back(c); }
  void Number(double v) {
    char buffer[quill::kShortestDoubleMaxChars];
    text_.append(buffer, quill::WriteShortest(buffer, v));
  }
  void Frequency(double f, double unit) {
    char buffer[quill::kShortestDoubleMaxChars];
    text_.append(buffer, WriteFrequency(buffer, f, unit));
  }
  void EndLine() {
    text_.push_back('\n');
    if (text_.size() >= kChunk) Flush();
  }
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;
  std::ostream& out_;
  std::string text_;
};

/// Turns each point's S matrix at 50 ohm into the matrix written: S at the references,
/// mixed-mode S at them, or Y or Z (normalised to R in version 1).
class KPointMatrix {
 public:
  KPointMatrix(const KNetworkSweep& sweep, const KTouchstoneWriteOptions& options)
      : sweep_(sweep), options_(options), n_(static_cast<unsigned>(sweep.ports)) {
    const std::vector<double> references = PortReferences(sweep);
    for (double r : references) {
      if (r != 50.0) renormalise_ = true;
    }
    if (renormalise_) {
      to_.Resize(n_);
      for (unsigned i = 1; i <= n_; ++i)
        to_[i] = complex(references[i - 1], 0.0);
    }
    scale_ = options.version == 1 ? references.front() : 1.0;
  }

  /// The matrix of point i (0-based).
  const KComplexMatrix& At(std::size_t i) {
    const complex* e = sweep_.elements.data() + i * n_ * n_;
    s_.Resize(n_, n_);
    s_.ResetDecomposition();
    for (unsigned r = 1; r <= n_; ++r) {
      for (unsigned c = 1; c <= n_; ++c)
        s_(r, c) = *e++;
    }
    quill::fp::Guarded([&] {
      if (options_.parameter == 'Y') {
        SToY(s_, kReferenceImpedance50, out_);
        out_.ScaleBy(scale_);  // version 1 holds Y*R
      } else if (options_.parameter == 'Z') {
        SToZ(s_, kReferenceImpedance50, out_);
        out_.DivideBy(scale_);  // version 1 holds Z/R
      } else if (renormalise_) {
        RenormalizeS(s_, nullptr, &to_, work_);
        std::swap(s_, work_);
      }
    });
    if (options_.parameter != 'S') return out_;
    if (!options_.mixedMode) return s_;
    out_.Resize(n_, n_);
    const unsigned pairs = n_ / 2;
    for (unsigned a = 0; a < n_; ++a) {
      for (unsigned b = 0; b < n_; ++b) {
        const auto outMode = a < pairs ? kModeDifferential : kModeCommon;
        const auto inMode = b < pairs ? kModeDifferential : kModeCommon;
        out_(a + 1, b + 1) =
            MixedModeElement(s_, options_.pairing, outMode, inMode, a % pairs + 1, b % pairs + 1);
      }
    }
    return out_;
  }

 private:
  const KNetworkSweep& sweep_;
  const KTouchstoneWriteOptions& options_;
  unsigned n_;
  bool renormalise_ = false;
  double scale_ = 1.0;
  KComplexVector to_;
  KComplexMatrix s_;
  KComplexMatrix work_;
  KComplexMatrix out_;
};

constexpr double kZeroDb = -10000.0;

void WritePair(KTextSink& sink, const complex& v, KTouchstoneFormat format) {
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  sink.Char(' ');
  if (format == KTouchstoneFormat::kRealImag) {
    sink.Number(v.real());
    sink.Char(' ');
    sink.Number(v.imag());
    return;
  }
  const double magnitude = std::hypot(v.real(), v.imag());
  if (format == KTouchstoneFormat::kDbAngle) {
    // A magnitude of 0 has no dB value; -10000 dB reads back as exactly 0 (10^-500 is
    // below the smallest double), where "-inf" would not read at all.
    sink.Number(magnitude > 0.0 ? 20.0 * std::log10(magnitude) : kZeroDb);
  } else {
    sink.Number(magnitude);
  }
  sink.Char(' ');
  sink.Number(std::atan2(v.imag(), v.real()) * kDegrees);
}

/// One point: a 2-port on one line in the order 11 21 12 22, larger networks a matrix row
/// a line (at most four pairs on a line, as version 1 wants).
void WritePoint(KTextSink& sink, double f, const KComplexMatrix& m, unsigned n,
                const KTouchstoneWriteOptions& options) {
  sink.Frequency(f, options.frequencyUnit);
  if (n <= 2) {
    for (unsigned c = 1; c <= n; ++c) {
      for (unsigned r = 1; r <= n; ++r)
        WritePair(sink, m(r, c), options.format);
    }
    sink.EndLine();
    return;
  }
  for (unsigned r = 1; r <= n; ++r) {
    for (unsigned c = 1; c <= n; ++c) {
      WritePair(sink, m(r, c), options.format);
      if (c % 4 == 0 && c < n) sink.EndLine();
    }
    sink.EndLine();
  }
}

void WriteNoise(KTextSink& sink, const KNoiseRecord& point, double reference, double unit,
                bool normalised) {
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  // Held at 50 ohm; written at the file's reference.
  const complex gamma(point.optimumReflection.real(), point.optimumReflection.imag());
  const double g = (reference - 50.0) / (reference + 50.0);
  const complex at = (gamma - g) / (1.0 - g * gamma);
  sink.Frequency(point.frequency, unit);
  sink.Char(' ');
  sink.Number(point.minimumNoiseFigure);
  sink.Char(' ');
  sink.Number(std::hypot(at.real(), at.imag()));
  sink.Char(' ');
  sink.Number(std::atan2(at.imag(), at.real()) * kDegrees);
  sink.Char(' ');
  sink.Number(normalised ? point.noiseResistance / reference : point.noiseResistance);
  sink.EndLine();
}

std::string MixedModeOrder(const KNetworkSweep& sweep, KPortPairing pairing) {
  const auto n = static_cast<unsigned>(sweep.ports);
  std::string text;
  for (const char mode : {'D', 'C'}) {
    for (unsigned k = 1; k <= n / 2; ++k) {
      const auto ports = PairedPorts(pairing, n, k);
      text += ' ';
      text += mode;
      text += std::to_string(ports->first) + "," + std::to_string(ports->second);
    }
  }
  return text;
}

std::string NumberText(double v) {
  char buffer[quill::kShortestDoubleMaxChars];
  return std::string(buffer, quill::WriteShortest(buffer, v));
}

}  // namespace

std::string FrequencyUnitName(double factor) {
  if (factor == 1.0) return "Hz";
  if (factor == 1e3) return "kHz";
  if (factor == 1e6) return "MHz";
  if (factor == 1e9) return "GHz";
  return {};
}

char* WriteFrequency(char* out, double f, double unit) {
  double x = f / unit;
  // The nearest double to f / unit, or one of its neighbours, usually reads back as f.
  for (const double candidate : {x, std::nextafter(x, -HUGE_VAL), std::nextafter(x, HUGE_VAL)}) {
    char* end = quill::WriteShortest(out, candidate);
    double back = 0.0;
    if (ParseDecimal(std::string_view(out, static_cast<std::size_t>(end - out)), back) &&
        back * unit == f)
      return end;
  }
  return quill::WriteShortest(out, x);
}

std::string TouchstoneDescription(const KNetworkSweep& sweep,
                                  const KTouchstoneWriteOptions& options) {
  std::string text = options.version == 2 ? "Touchstone 2.0, " : "Touchstone 1, ";
  text += options.mixedMode ? "mixed-mode S" : std::string(1, options.parameter);
  text += std::string("-parameters in ") + FormatKeyword(options.format) + ", " +
          FrequencyUnitName(options.frequencyUnit) + ", reference";
  for (double r : sweep.reference)
    text += " " + NumberText(r);
  text += " ohm";
  if (options.mixedMode) {
    text += ", pairs";
    const auto n = static_cast<unsigned>(sweep.ports);
    for (unsigned k = 1; k <= n / 2; ++k) {
      const auto ports = PairedPorts(options.pairing, n, k);
      if (!ports) break;
      text += (k == 1 ? " " : ", ") + std::to_string(ports->first) + " & " +
              std::to_string(ports->second);
    }
  }
  return text;
}

std::string TouchstoneOptionsProblem(int ports, const std::vector<double>& reference,
                                     const KTouchstoneWriteOptions& options) {
  const auto n = static_cast<std::size_t>(ports);
  if (ports < 1) return "The data file holds no network data";
  if (options.version != 1 && options.version != 2) return "The version is 1 or 2";
  if (FrequencyUnitName(options.frequencyUnit).empty())
    return "The frequency unit is Hz, kHz, MHz or GHz";
  if (options.parameter != 'S' && options.parameter != 'Y' && options.parameter != 'Z')
    return "Touchstone files are written as S, Y or Z parameters";
  if (reference.size() != 1 && reference.size() != n)
    return "Give one reference impedance, or one for each of the " + std::to_string(n) + " ports";
  for (double r : reference) {
    if (!(r > 0.0) || !std::isfinite(r))
      return "A reference impedance must be a number above 0: '" + NumberText(r) + "'";
  }
  if (options.version == 1 && !AllEqual(reference))
    return "Version 1 holds one reference impedance for all ports; write version 2 for one "
           "per port";
  if (options.mixedMode) {
    if (ports % 2 != 0) return "Mixed-mode parameters need an even number of ports";
    if (options.version != 2) return "Mixed-mode data need Touchstone version 2";
    if (options.parameter != 'S') return "Mixed-mode data are written as S-parameters";
  }
  return {};
}

std::string TouchstoneWriteProblem(const KNetworkSweep& sweep,
                                   const KTouchstoneWriteOptions& options) {
  const auto n = static_cast<std::size_t>(sweep.ports);
  if (const std::string problem = TouchstoneOptionsProblem(sweep.ports, sweep.reference, options);
      !problem.empty())
    return problem;
  if (sweep.frequencies.empty()) return "The data file has no frequency points";
  if (sweep.elements.size() != sweep.frequencies.size() * n * n)
    throw std::logic_error("network sweep of the wrong size");
  if (!sweep.noise.empty() && options.version == 1 &&
      sweep.noise.front().frequency > sweep.frequencies.back())
    return "Version 1 cannot hold noise data that start above the last network frequency; "
           "write version 2";
  return {};
}

void WriteTouchstone(std::ostream& out, const KNetworkSweep& sweep,
                     const KTouchstoneWriteOptions& options) {
  if (const std::string problem = TouchstoneWriteProblem(sweep, options); !problem.empty())
    throw std::invalid_argument(problem);
  const auto n = static_cast<unsigned>(sweep.ports);
  const std::vector<double> references = PortReferences(sweep);
  const bool perPort = !AllEqual(references);
  KTextSink sink(out);
  for (const std::string& line : options.comments) {
    sink.Text("! ");
    sink.Text(line);
    sink.EndLine();
  }
  if (options.version == 2) sink.Text("[Version] 2.0\n");
  sink.Text("# " + FrequencyUnitName(options.frequencyUnit) + " " + options.parameter + " " +
            FormatKeyword(options.format) + " R " + NumberText(references.front()) + "\n");
  if (options.version == 2) {
    sink.Text("[Number of Ports] " + std::to_string(n) + "\n");
    if (n == 2) sink.Text("[Two-Port Data Order] 21_12\n");
    sink.Text("[Number of Frequencies] " + std::to_string(sweep.frequencies.size()) + "\n");
    if (!sweep.noise.empty())
      sink.Text("[Number of Noise Frequencies] " + std::to_string(sweep.noise.size()) + "\n");
    if (perPort) {
      sink.Text("[Reference]");
      for (double r : references)
        sink.Text(" " + NumberText(r));
      sink.Text("\n");
    }
    if (options.mixedMode)
      sink.Text("[Mixed-Mode Order]" + MixedModeOrder(sweep, options.pairing) + "\n");
    sink.Text("[Network Data]\n");
  }
  KPointMatrix matrices(sweep, options);
  for (std::size_t i = 0; i < sweep.frequencies.size(); ++i) {
    const KComplexMatrix* m = nullptr;
    try {
      m = &matrices.At(i);
    } catch (const TEvalError& e) {
      char buffer[quill::kShortestDoubleMaxChars];
      const std::string f(buffer, WriteFrequency(buffer, sweep.frequencies[i], 1e9));
      throw TEvalError("No " + std::string(1, options.parameter) + "-parameters at " + f +
                       " GHz: " + e.Message());
    }
    WritePoint(sink, sweep.frequencies[i], *m, n, options);
  }
  if (!sweep.noise.empty()) {
    if (options.version == 2) sink.Text("[Noise Data]\n");
    // Version 1 gives the noise resistance normalised, version 2 in ohms.
    for (const KNoiseRecord& point : sweep.noise)
      WriteNoise(sink, point, references.front(), options.frequencyUnit, options.version == 1);
  }
  if (options.version == 2) sink.Text("[End]\n");
  sink.Flush();
}
