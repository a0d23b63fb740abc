#include "datafile/touchstone_writer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>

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

/// Text of the file being made: numbers are written straight into the buffer, and a
/// caller reserves room for a whole line or point first, so that nothing is checked or
/// copied a number at a time.
class KTextSink {
 public:
  KTextSink() = default;
  KTextSink(const KTextSink&) = delete;
  KTextSink& operator=(const KTextSink&) = delete;

  /// Makes room for `bytes` more characters.
  void Reserve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) Grow(bytes);
  }
  void Text(std::string_view s) {
    Reserve(s.size());
    std::copy(s.begin(), s.end(), cursor_);
    cursor_ += s.size();
  }
  // Reserved for by the caller:
  void Char(char c) { *cursor_++ = c; }
  void Number(double v) { cursor_ = quill::WriteShortest(cursor_, v); }
  void Frequency(double f, double unit) { cursor_ = WriteFrequency(cursor_, f, unit); }

  std::size_t Size() const { return static_cast<std::size_t>(cursor_ - text_.get()); }
  void WriteTo(std::ostream& out) {
    out.write(text_.get(), static_cast<std::streamsize>(Size()));
    cursor_ = text_.get();
  }

 private:
  void Grow(std::size_t bytes) {
    const std::size_t size = Size();
    const std::size_t capacity = std::max({std::size_t{1} << 16, 2 * size, size + bytes});
    auto text = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy(text_.get(), cursor_, text.get());
    text_ = std::move(text);
    cursor_ = text_.get() + size;
    end_ = text_.get() + capacity;
  }

  std::unique_ptr<char[]> text_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
};

/// The most a point takes: a frequency and n*n pairs, each number with a space before it,
/// and a line end after every fourth pair at most.
std::size_t PointBytes(unsigned n) {
  const std::size_t numbers = 2 * std::size_t{n} * n + 1;
  return numbers * (quill::kShortestDoubleMaxChars + 1) + std::size_t{n} * n;
}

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
    plain_ = options.parameter == 'S' && !renormalise_ && !options.mixedMode;
  }

  /// The matrix written is the one held: no conversion, no floating-point checks.
  bool Plain() const { return plain_; }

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
  bool plain_ = false;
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
/// a line (at most four pairs on a line, as version 1 wants). element(r, c) is 1-based.
template <typename Element>
void WritePoint(KTextSink& sink, double f, const Element& element, unsigned n,
                const KTouchstoneWriteOptions& options) {
  sink.Reserve(PointBytes(n));
  sink.Frequency(f, options.frequencyUnit);
  if (n <= 2) {
    for (unsigned c = 1; c <= n; ++c) {
      for (unsigned r = 1; r <= n; ++r)
        WritePair(sink, element(r, c), options.format);
    }
    sink.Char('\n');
    return;
  }
  for (unsigned r = 1; r <= n; ++r) {
    for (unsigned c = 1; c <= n; ++c) {
      WritePair(sink, element(r, c), options.format);
      if (c % 4 == 0 && c < n) sink.Char('\n');
    }
    sink.Char('\n');
  }
}

/// Points [first, last) of the sweep.
void WritePoints(KTextSink& sink, KPointMatrix& matrices, const KNetworkSweep& sweep,
                 const KTouchstoneWriteOptions& options, std::size_t first, std::size_t last) {
  const auto n = static_cast<unsigned>(sweep.ports);
  if (matrices.Plain()) {
    for (std::size_t i = first; i < last; ++i) {
      const complex* e = sweep.elements.data() + i * n * n;
      const auto element = [&](unsigned r, unsigned c) { return e[(r - 1) * n + (c - 1)]; };
      WritePoint(sink, sweep.frequencies[i], element, n, options);
    }
    return;
  }
  for (std::size_t i = first; i < last; ++i) {
    const KComplexMatrix* m = nullptr;
    try {
      m = &matrices.At(i);
    } catch (const TEvalError& e) {
      char buffer[quill::kShortestDoubleMaxChars];
      const std::string f(buffer, WriteFrequency(buffer, sweep.frequencies[i], 1e9));
      throw TEvalError("No " + std::string(1, options.parameter) + "-parameters at " + f +
                       " GHz: " + e.Message());
    }
    const auto element = [&](unsigned r, unsigned c) { return (*m)(r, c); };
    WritePoint(sink, sweep.frequencies[i], element, n, options);
  }
}

/// Points formatted as one piece: about a megabyte of text.
std::size_t BlockPoints(unsigned n) {
  return std::max<std::size_t>(1, (std::size_t{1} << 15) / (std::size_t{n} * n));
}

/// Formats the blocks of points on several threads and writes them in order: each thread,
/// the caller's among them, takes the next block no one has taken, and the caller writes
/// the finished blocks in order between blocks of its own. A thread that the machine runs
/// late holds up the writing of its one block only. At most kSlots blocks are taken ahead
/// of the one written next, which bounds the text held however long the sweep.
class KParallelPoints {
 public:
  KParallelPoints(const KNetworkSweep& sweep, const KTouchstoneWriteOptions& options,
                  std::size_t block)
      : sweep_(sweep),
        options_(options),
        block_(block),
        blocks_((sweep.frequencies.size() + block - 1) / block) {}

  void Write(std::ostream& out, std::size_t threads) {
    std::vector<std::jthread> helpers;
    // On the way out, also by an exception, the helpers stop before they are joined.
    struct KStop {
      KParallelPoints& self;
      ~KStop() {
        const std::scoped_lock lock(self.mutex_);
        self.stop_ = true;
        self.changed_.notify_all();
      }
    } stop{*this};
    for (std::size_t k = 1; k < threads; ++k)
      helpers.emplace_back([this] { Help(); });
    KPointMatrix matrices(sweep_, options_);
    std::unique_lock lock(mutex_);
    while (written_ < blocks_) {
      KSlot& slot = slots_[written_ % kSlots];
      if (slot.done) {
        lock.unlock();
        if (slot.error) std::rethrow_exception(slot.error);
        slot.text.WriteTo(out);
        lock.lock();
        slot.done = false;
        ++written_;
        changed_.notify_all();
      } else if (CanTake()) {
        FormatNext(lock, matrices);
      } else {
        changed_.wait(lock);
      }
    }
  }

 private:
  static constexpr std::size_t kSlots = 8;

  struct KSlot {
    KTextSink text;
    std::exception_ptr error;
    bool done = false;
  };

  bool CanTake() const { return next_ < blocks_ && next_ < written_ + kSlots; }

  /// Takes the next block and formats it, the lock released meanwhile.
  void FormatNext(std::unique_lock<std::mutex>& lock, KPointMatrix& matrices) {
    const std::size_t b = next_++;
    KSlot& slot = slots_[b % kSlots];
    lock.unlock();
    try {
      const std::size_t points = sweep_.frequencies.size();
      WritePoints(slot.text, matrices, sweep_, options_, b * block_,
                  std::min(points, (b + 1) * block_));
    } catch (...) {
      slot.error = std::current_exception();
    }
    lock.lock();
    slot.done = true;
    changed_.notify_all();
  }

  void Help() {
    KPointMatrix matrices(sweep_, options_);
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || next_ >= blocks_ || CanTake(); });
      if (stop_ || next_ >= blocks_) return;
      FormatNext(lock, matrices);
    }
  }

  const KNetworkSweep& sweep_;
  const KTouchstoneWriteOptions& options_;
  const std::size_t block_;
  const std::size_t blocks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;     ///< the first block no one has taken
  std::size_t written_ = 0;  ///< the first block not written
  bool stop_ = false;
  KSlot slots_[kSlots];
};

/// Writes the points to out, on as many threads as there are cores (or options.threads):
/// the same bytes as one thread writes. When a point cannot be converted, the error of the
/// first such point is thrown.
void WriteAllPoints(std::ostream& out, KTextSink& sink, const KNetworkSweep& sweep,
                    const KTouchstoneWriteOptions& options) {
  const std::size_t points = sweep.frequencies.size();
  const std::size_t block = BlockPoints(static_cast<unsigned>(sweep.ports));
  const std::size_t blocks = (points + block - 1) / block;
  const std::size_t threads = std::min<std::size_t>(
      blocks,
      options.threads > 0 ? options.threads : std::max(1U, std::thread::hardware_concurrency()));
  if (threads <= 1) {
    KPointMatrix matrices(sweep, options);
    for (std::size_t first = 0; first < points; first += block) {
      WritePoints(sink, matrices, sweep, options, first, std::min(points, first + block));
      sink.WriteTo(out);
    }
    return;
  }
  sink.WriteTo(out);  // the header
  KParallelPoints(sweep, options, block).Write(out, threads);
}

void WriteNoise(KTextSink& sink, const KNoiseRecord& point, double reference, double unit,
                bool normalised) {
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  // Held at 50 ohm; written at the file's reference.
  const complex gamma(point.optimumReflection.real(), point.optimumReflection.imag());
  const double g = (reference - 50.0) / (reference + 50.0);
  const complex at = (gamma - g) / (1.0 - g * gamma);
  sink.Reserve(5 * (quill::kShortestDoubleMaxChars + 1));
  sink.Frequency(point.frequency, unit);
  sink.Char(' ');
  sink.Number(point.minimumNoiseFigure);
  sink.Char(' ');
  sink.Number(std::hypot(at.real(), at.imag()));
  sink.Char(' ');
  sink.Number(std::atan2(at.imag(), at.real()) * kDegrees);
  sink.Char(' ');
  sink.Number(normalised ? point.noiseResistance / reference : point.noiseResistance);
  sink.Char('\n');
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
  const double x = f / unit;
  // The nearest double to f / unit, or one of its neighbours, usually reads back as f. The
  // shortest text of a double reads back as that double, so the choice is made on the
  // doubles and only the one chosen is written.
  if (x * unit == f) return quill::WriteShortest(out, x);
  for (const double candidate : {std::nextafter(x, -HUGE_VAL), std::nextafter(x, HUGE_VAL)}) {
    if (candidate * unit == f) return quill::WriteShortest(out, candidate);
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
  KTextSink sink;
  for (const std::string& line : options.comments) {
    sink.Text("! ");
    sink.Text(line);
    sink.Text("\n");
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
  WriteAllPoints(out, sink, sweep, options);
  if (!sweep.noise.empty()) {
    if (options.version == 2) sink.Text("[Noise Data]\n");
    // Version 1 gives the noise resistance normalised, version 2 in ohms.
    for (const KNoiseRecord& point : sweep.noise)
      WriteNoise(sink, point, references.front(), options.frequencyUnit, options.version == 1);
  }
  if (options.version == 2) sink.Text("[End]\n");
  sink.WriteTo(out);
}
