// The Touchstone writer against the reader: what is written reads back as the same network
// (bit for bit in RI at the reference it was read at), in every version, format, unit and
// parameter; per-port references, noise data and the refused combinations.
#include "datafile/touchstone_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/decimal_number.h"
#include "reader_test_util.h"

namespace {

using quill::test::ReadTouchstone;

/// A network (S at 50 ohm) of n ports at odd frequencies with values that need all 17 digits, small
/// enough (|S| well under 1) for Y and Z to exist.
struct KTestNetwork {
  int ports;
  std::vector<double> frequencies;
  std::vector<complex> elements;
  std::vector<KNoiseRecord> noise;

  KTestNetwork(int n, unsigned seed) : ports(n) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> value(-0.9, 0.9);
    frequencies = {1.0e6 / 3.0, 1.23456789012345e8, 1.0e9, 2.0e9 / 3.0 + 1e9, 17.3e9};
    for (std::size_t k = 0; k < frequencies.size() * static_cast<std::size_t>(n * n); ++k)
      elements.emplace_back(value(random) / n, value(random) / n);
  }
  /// The same kind of network at `points` frequencies from 1 MHz up in steps of 1 MHz, as a
  /// reader reads them from a file in GHz (so that they read back exactly in GHz).
  KTestNetwork(int n, unsigned seed, std::size_t points) : KTestNetwork(n, seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> value(-0.9, 0.9);
    frequencies.resize(points);
    elements.resize(points * static_cast<std::size_t>(n * n));
    for (std::size_t k = 0; k < points; ++k) {
      double ghz = 0.0;
      ParseDecimal(std::to_string(k + 1) + "e-3", ghz);
      frequencies[k] = ghz * 1e9;
    }
    for (complex& e : elements)
      e = complex(value(random) / n, value(random) / n);
  }
  KNetworkSweep Sweep(std::vector<double> reference = {50.0}) const {
    return {ports, frequencies, elements, std::move(reference), noise};
  }
};

std::string Written(const KNetworkSweep& sweep, const KTouchstoneWriteOptions& options) {
  std::ostringstream out;
  WriteTouchstone(out, sweep, options);
  return out.str();
}

/// Reads text and compares its points with `expected` (S at 50 ohm): exactly, or within
/// `tolerance` of the largest value.
void ExpectReadsBack(const std::string& text, const KTestNetwork& network,
                     const std::vector<complex>& expected, double tolerance) {
  const auto result = ReadTouchstone(text);
  ASSERT_TRUE(result.ok()) << result.error << "\n" << text.substr(0, 400);
  const KDataFileReader& reader = *result.reader;
  ASSERT_EQ(reader.RecordCount(), static_cast<int>(network.frequencies.size()));
  ASSERT_EQ(reader.PortCount(), network.ports);
  const auto nn = static_cast<std::size_t>(network.ports * network.ports);
  for (int i = 1; i <= reader.RecordCount(); ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(reader.FrequencyAt(i), network.frequencies[k]) << "point " << i;
    const std::complex<double>* got = reader.ElementsAt(i);
    for (std::size_t e = 0; e < nn; ++e) {
      const complex want = expected[k * nn + e];
      if (tolerance == 0.0) {
        ASSERT_EQ(got[e].real(), want.real()) << "point " << i << " element " << e;
        ASSERT_EQ(got[e].imag(), want.imag()) << "point " << i << " element " << e;
      } else {
        ASSERT_NEAR(got[e].real(), want.real(), tolerance) << "point " << i << " element " << e;
        ASSERT_NEAR(got[e].imag(), want.imag(), tolerance) << "point " << i << " element " << e;
      }
    }
  }
}

struct KRoundTrip {
  int ports;
  int version;
  KTouchstoneFormat format;
  double unit;
  char parameter;
};

TEST(TouchstoneWriter, EveryVersionFormatUnitAndParameterReadsBack) {
  using F = KTouchstoneFormat;
  const std::vector<KRoundTrip> cases = {
      {1, 1, F::kRealImag, 1e9, 'S'}, {2, 1, F::kRealImag, 1.0, 'S'},
      {2, 2, F::kRealImag, 1e3, 'S'}, {3, 1, F::kMagAngle, 1e6, 'S'},
      {5, 1, F::kRealImag, 1e9, 'S'}, {5, 2, F::kDbAngle, 1e9, 'S'},
      {2, 1, F::kDbAngle, 1e6, 'S'},  {4, 2, F::kMagAngle, 1.0, 'S'},
      {2, 1, F::kRealImag, 1e9, 'Y'}, {2, 2, F::kMagAngle, 1e9, 'Y'},
      {3, 1, F::kDbAngle, 1e9, 'Z'},  {3, 2, F::kRealImag, 1e6, 'Z'},
  };
  for (const KRoundTrip& c : cases) {
    SCOPED_TRACE(std::to_string(c.ports) + " ports, version " + std::to_string(c.version) +
                 ", format " + std::to_string(static_cast<int>(c.format)) + ", " +
                 FrequencyUnitName(c.unit) + ", " + c.parameter);
    const KTestNetwork network(c.ports, static_cast<unsigned>(c.ports * 7 + c.version));
    KTouchstoneWriteOptions options;
    options.version = c.version;
    options.format = c.format;
    options.frequencyUnit = c.unit;
    options.parameter = c.parameter;
    const bool exact = c.format == F::kRealImag && c.parameter == 'S';
    ExpectReadsBack(Written(network.Sweep(), options), network, network.elements,
                    exact ? 0.0 : 1e-13);
  }
}

TEST(TouchstoneWriter, AReferenceOtherThan50IsWrittenAndRenormalisedOnReading) {
  const KTestNetwork network(2, 3);
  for (const int version : {1, 2}) {
    for (const char parameter : {'S', 'Y', 'Z'}) {
      SCOPED_TRACE(std::string("version ") + std::to_string(version) + " " + parameter);
      KTouchstoneWriteOptions options;
      options.version = version;
      options.parameter = parameter;
      const std::string text = Written(network.Sweep({75.0}), options);
      EXPECT_NE(text.find(std::string("# GHz ") + parameter + " RI R 75\n"), std::string::npos);
      ExpectReadsBack(text, network, network.elements, 1e-13);
    }
  }
  // What is written is S at 75 ohm: a load matched at 50 ohm reflects -0.2 there.
  const std::vector<double> f = {1e9};
  const std::vector<complex> matched = {{0.0, 0.0}};
  const std::string text = Written({1, f, matched, {75.0}, {}}, {});
  std::istringstream point(text.substr(text.find("R 75\n") + 5));
  double frequency = 0.0;
  double re = 1.0;
  double im = 1.0;
  point >> frequency >> re >> im;
  EXPECT_EQ(frequency, 1.0);
  EXPECT_NEAR(re, -0.2, 1e-16);
  EXPECT_EQ(im, 0.0);
}

// A matched port has no dB magnitude: it is written as -10000 dB, which reads back as 0.
TEST(TouchstoneWriter, AZeroMagnitudeInDbReadsBackAsZero) {
  const std::vector<double> f = {1e9};
  const std::vector<complex> matched = {{0.0, 0.0}};
  KTouchstoneWriteOptions options;
  options.format = KTouchstoneFormat::kDbAngle;
  const std::string text = Written({1, f, matched, {50.0}, {}}, options);
  EXPECT_NE(text.find("\n1 -10000 0\n"), std::string::npos) << text;
  const auto result = ReadTouchstone(text);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.reader->ElementsAt(1)[0], std::complex<double>(0.0, 0.0));
}

// A 12-port with one impedance a port goes through version 2's [Reference].
TEST(TouchstoneWriter, PerPortReferencesOfATwelvePort) {
  const KTestNetwork network(12, 12);
  std::vector<double> reference;
  for (int i = 1; i <= 12; ++i)
    reference.push_back(10.0 * i + 0.5);
  KTouchstoneWriteOptions options;
  options.version = 2;
  const std::string text = Written(network.Sweep(reference), options);
  const auto result = ReadTouchstone(text);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.reader->ReferenceImpedances(), reference);
  ExpectReadsBack(text, network, network.elements, 1e-13);
}

TEST(TouchstoneWriter, NoiseDataAreKeptInBothVersionsAtAnyReference) {
  KTestNetwork network(2, 5);
  network.noise = {{0.5e9, 0.71, {0.3, -0.2}, 12.5}, {1.0e9, 0.93, {-0.1, 0.45}, 20.0}};
  for (const int version : {1, 2}) {
    for (const double r : {50.0, 75.0}) {
      SCOPED_TRACE(std::string("version ") + std::to_string(version) + " at " + std::to_string(r));
      KTouchstoneWriteOptions options;
      options.version = version;
      const auto result = ReadTouchstone(Written(network.Sweep({r}), options));
      ASSERT_TRUE(result.ok()) << result.error;
      const std::vector<KNoiseRecord>& noise = result.reader->Noise();
      ASSERT_EQ(noise.size(), network.noise.size());
      for (std::size_t k = 0; k < noise.size(); ++k) {
        EXPECT_EQ(noise[k].frequency, network.noise[k].frequency);
        EXPECT_EQ(noise[k].minimumNoiseFigure, network.noise[k].minimumNoiseFigure);
        EXPECT_NEAR(noise[k].noiseResistance, network.noise[k].noiseResistance, 1e-12);
        EXPECT_NEAR(noise[k].optimumReflection.real(), network.noise[k].optimumReflection.real(),
                    1e-14);
        EXPECT_NEAR(noise[k].optimumReflection.imag(), network.noise[k].optimumReflection.imag(),
                    1e-14);
      }
    }
  }
}

// Mixed-mode data: the written matrix is the mixed-mode matrix of the pairing, and the
// reader turns it back into the single-ended network.
TEST(TouchstoneWriter, MixedModeDataAreWrittenWithTheirOrderAndReadBackSingleEnded) {
  for (const KPortPairing pairing : {kPairAdjacent, kPairHalves}) {
    for (const int ports : {2, 4, 6}) {
      SCOPED_TRACE(std::to_string(ports) + " ports, pairing " + std::to_string(pairing));
      const KTestNetwork network(ports, static_cast<unsigned>(40 + ports));
      KTouchstoneWriteOptions options;
      options.version = 2;
      options.mixedMode = true;
      options.pairing = pairing;
      const std::string text = Written(network.Sweep(), options);
      const std::string order = ports == 2                             ? " D1,2 C1,2"
                                : ports == 4 && pairing == kPairHalves ? " D1,3 D2,4 C1,3 C2,4"
                                : ports == 4                           ? " D1,2 D3,4 C1,2 C3,4"
                                : pairing == kPairHalves ? " D1,4 D2,5 D3,6 C1,4 C2,5 C3,6"
                                                         : " D1,2 D3,4 D5,6 C1,2 C3,4 C5,6";
      EXPECT_NE(text.find("[Mixed-Mode Order]" + order + "\n"), std::string::npos) << text;
      ExpectReadsBack(text, network, network.elements, 1e-15);
      // The first value written is SDD[1,1] of the first point.
      const auto n = static_cast<unsigned>(ports);
      KComplexMatrix s(n, n);
      for (unsigned r = 1; r <= n; ++r) {
        for (unsigned c = 1; c <= n; ++c)
          s(r, c) = network.elements[(r - 1) * n + (c - 1)];
      }
      const complex sdd11 =
          MixedModeElement(s, pairing, kModeDifferential, kModeDifferential, 1, 1);
      const std::size_t data = text.find("[Network Data]\n") + 15;
      std::istringstream first(text.substr(data));
      double f = 0.0;
      double re = 0.0;
      double im = 0.0;
      first >> f >> re >> im;
      EXPECT_EQ(re, sdd11.real());
      EXPECT_EQ(im, sdd11.imag());
    }
  }
}

// A frequency read from a file (a decimal in the file's unit) is written in that unit so
// that it reads back exactly; in another unit it comes back within one unit in the last
// place (not every double is a decimal times 1e9, rounded).
TEST(TouchstoneWriter, FrequenciesReadBackExactlyInTheirOwnUnit) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<std::int64_t> digits(1, 999'999'999'999);
  std::uniform_int_distribution<int> exponent(-12, 3);
  const double units[] = {1.0, 1e3, 1e6, 1e9};
  const auto readBack = [](double f, double unit) {
    char buffer[32];
    const char* end = WriteFrequency(buffer, f, unit);
    double back = 0.0;
    EXPECT_TRUE(
        ParseDecimal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), back));
    return back * unit;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string text =
        std::to_string(digits(random)) + "e" + std::to_string(exponent(random));
    double decimal = 0.0;
    ASSERT_TRUE(ParseDecimal(text, decimal));
    const double own = units[i % 4];
    const double f = decimal * own;  // as the reader reads `text` in that unit
    ASSERT_EQ(readBack(f, own), f) << text << " in unit " << own;
    for (const double unit : units) {
      const double back = readBack(f, unit);
      ASSERT_LE(std::fabs(back - f), std::nextafter(f, HUGE_VAL) - f) << text;
    }
  }
}

TEST(TouchstoneWriter, RefusedCombinationsAreNamedBeforeAnythingIsWritten) {
  const KTestNetwork two(2, 1);
  const KTestNetwork three(3, 1);
  KTestNetwork noisy(2, 1);
  noisy.noise = {{40e9, 1.0, {0.1, 0.0}, 10.0}};
  struct Case {
    KNetworkSweep sweep;
    int version;
    char parameter;
    bool mixedMode;
    std::string message;
  };
  const std::vector<Case> cases = {
      {two.Sweep({50.0, 75.0}), 1, 'S', false,
       "Version 1 holds one reference impedance for all ports; write version 2 for one per "
       "port"},
      {two.Sweep({50.0, 75.0, 100.0}), 2, 'S', false,
       "Give one reference impedance, or one for each of the 2 ports"},
      {two.Sweep({0.0}), 2, 'S', false, "A reference impedance must be a number above 0: '0'"},
      {three.Sweep(), 2, 'S', true, "Mixed-mode parameters need an even number of ports"},
      {two.Sweep(), 1, 'S', true, "Mixed-mode data need Touchstone version 2"},
      {two.Sweep(), 2, 'Y', true, "Mixed-mode data are written as S-parameters"},
      {two.Sweep(), 2, 'H', false, "Touchstone files are written as S, Y or Z parameters"},
      {noisy.Sweep(), 1, 'S', false,
       "Version 1 cannot hold noise data that start above the last network frequency; write "
       "version 2"},
  };
  for (const Case& c : cases) {
    KTouchstoneWriteOptions options;
    options.version = c.version;
    options.parameter = c.parameter;
    options.mixedMode = c.mixedMode;
    EXPECT_EQ(TouchstoneWriteProblem(c.sweep, options), c.message);
    std::ostringstream out;
    EXPECT_THROW(WriteTouchstone(out, c.sweep, options), std::invalid_argument);
    EXPECT_TRUE(out.str().empty()) << c.message;
  }
  // Version 2 takes what version 1 refused.
  KTouchstoneWriteOptions v2;
  v2.version = 2;
  EXPECT_EQ(TouchstoneWriteProblem(two.Sweep({50.0, 75.0}), v2), "");
  EXPECT_EQ(TouchstoneWriteProblem(noisy.Sweep(), v2), "");
}

// A network with no impedance matrix (an ideal short on port 1) cannot be written as Z;
// the message names the frequency.
TEST(TouchstoneWriter, APointWithoutZSaysWhichFrequency) {
  const std::vector<double> frequencies = {1e9, 2e9};
  const std::vector<complex> elements = {{0.1, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.2, 0.0},
                                         {1.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.2, 0.0}};
  const KNetworkSweep sweep{2, frequencies, elements, {50.0}, {}};
  KTouchstoneWriteOptions options;
  options.parameter = 'Z';
  std::ostringstream out;
  try {
    WriteTouchstone(out, sweep, options);
    FAIL() << "written";
  } catch (const TEvalError& e) {
    EXPECT_EQ(e.Message().rfind("No Z-parameters at 2 GHz: ", 0), 0u) << e.Message();
  }
}

// Large sweeps are formatted on several threads, a block of points each, and written in
// order: the bytes are those one thread writes, for a sweep of many blocks with a short
// last one, however many threads, with conversions or without.
TEST(TouchstoneWriter, ThreadsWriteTheSameBytesAsOneThread) {
  using F = KTouchstoneFormat;
  struct Case {
    int ports;
    std::size_t points;
    int version;
    F format;
    char parameter;
    double reference;
  };
  const Case cases[] = {
      {2, 5 * 8192 + 17, 1, F::kRealImag, 'S', 50.0},  // blocks of 8192 2-port points
      {1, 32768 * 2 + 1, 2, F::kDbAngle, 'S', 50.0},
      {2, 3 * 8192, 2, F::kMagAngle, 'Y', 75.0},
      {12, 1000, 2, F::kRealImag, 'S', 60.0},  // renormalised, blocks of 227 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ports) + " ports, " + std::to_string(c.points) + " points");
    const KTestNetwork network(c.ports, 21, c.points);
    KTouchstoneWriteOptions options;
    options.version = c.version;
    options.format = c.format;
    options.parameter = c.parameter;
    options.threads = 1;
    const std::string serial = Written(network.Sweep({c.reference}), options);
    for (const unsigned threads : {2U, 3U, 0U}) {
      options.threads = threads;
      const std::string parallel = Written(network.Sweep({c.reference}), options);
      ASSERT_EQ(parallel.size(), serial.size()) << threads << " threads";
      EXPECT_TRUE(parallel == serial) << threads << " threads";
    }
    if (c.format == F::kRealImag && c.parameter == 'S' && c.reference == 50.0)
      ExpectReadsBack(serial, network, network.elements, 0.0);
  }
}

// When points in several blocks have no Z matrix (port 1 shorted), the error names the
// first of them whichever thread met it first, and nothing after it is written.
TEST(TouchstoneWriter, TheFirstPointWithoutZIsNamedWhateverTheThreads) {
  KTestNetwork network(2, 8, 6 * 8192);
  constexpr std::size_t kBlock = 8192;  // 2-port points a thread formats at a time
  for (const std::size_t k : {4 * kBlock + 3, 2 * kBlock + 100, 5 * kBlock + 1}) {
    complex* e = network.elements.data() + 4 * k;
    e[0] = complex(1.0, 0.0);
    e[1] = e[2] = complex(0.0, 0.0);
  }
  char buffer[32];
  const std::string f(buffer, WriteFrequency(buffer, network.frequencies[2 * kBlock + 100], 1e9));
  for (const unsigned threads : {1U, 2U, 4U}) {
    KTouchstoneWriteOptions options;
    options.parameter = 'Z';
    options.threads = threads;
    std::ostringstream out;
    try {
      WriteTouchstone(out, network.Sweep(), options);
      ADD_FAILURE() << "written with " << threads << " threads";
    } catch (const TEvalError& e) {
      EXPECT_EQ(e.Message().rfind("No Z-parameters at " + f + " GHz: ", 0), 0u)
          << threads << " threads: " << e.Message();
    }
    EXPECT_EQ(out.str().find("\n" + f + " "), std::string::npos) << threads << " threads";
  }
}

}  // namespace
