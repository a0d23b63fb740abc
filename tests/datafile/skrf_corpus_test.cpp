// Every Touchstone file shipped with scikit-rf either loads with the S-parameters
// scikit-rf reads (at 50 ohm) and the noise parameters it holds, or is refused with the
// message of the rule it breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/file_data_document.h"

namespace {

namespace fs = std::filesystem;
using C = std::complex<double>;

// One file's expected values from the reference text: its port and point counts, sums over all
// points of absolute real and imaginary parts and of frequencies, some whole points, and its noise
// points.
struct Reference {
  std::string source;
  int ports = 0;
  int points = 0;
  double sumRe = 0, sumIm = 0, sumF = 0;
  struct Point {
    int index;
    double f;
    std::vector<C> s;
  };
  std::vector<Point> samples;
  struct Noise {
    double f, nfMin;
    C gamma;
    double rn;
  };
  std::vector<Noise> noise;
};

// Each line is keyed by its first word. A FILE line starts an entry, and the lines after it fill
// that entry until the next FILE. Lines before the first FILE and unknown keys are skipped, and a
// file that cannot be opened gives an empty map.
std::map<std::string, Reference> LoadReference(const std::string& path) {
  std::map<std::string, Reference> refs;
  std::ifstream in(path);
  std::string line;
  Reference* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "FILE") {
      // "FILE " is five characters. Taking the rest of the line rather than one word keeps names
      // with spaces whole. A name seen again adds to the same entry.
      current = &refs[line.substr(5)];  // names may hold spaces
    } else if (current == nullptr) {
      continue;
    } else if (key == "SOURCE") {
      words >> current->source;
    } else if (key == "SIZE") {
      words >> current->ports >> current->points;
    } else if (key == "SUM") {
      words >> current->sumRe >> current->sumIm >> current->sumF;
    } else if (key == "POINT") {
      Reference::Point p;
      words >> p.index >> p.f;
      double re = 0, im = 0;
      // Pairs are read until the line runs out, so a point holds as many elements as its line
      // gives.
      while (words >> re >> im)
        p.s.emplace_back(re, im);
      current->samples.push_back(std::move(p));
    } else if (key == "NOISE") {
      Reference::Noise n{};
      double re = 0, im = 0;
      // Frequency, minimum noise figure, optimum reflection as real and imaginary parts, then
      // noise resistance.
      words >> n.f >> n.nfMin >> re >> im >> n.rn;
      n.gamma = C(re, im);
      current->noise.push_back(n);
    }
  }
  return refs;
}

// Rejections the strict grammar must make, with the rule each file breaks.
const std::map<std::string, std::string> kRefused = {
    {"io/tests/simple_touchstone.s2p",  // complex reference impedance
     "Reference impedance must be a number: (50+50j)"},
};

// Files that hold more than a plain sweep: their version, and noise points.
const std::map<std::string, std::string> kVersion = {
    {"tests/cst_example_6ports_V2.s6p", "2.0"},
};

// Relative to b, with b's size floored at 1, so values near zero get an absolute bound; the 1e-12
// keeps exact zeros from needing an exact match.
bool Close(double a, double b, double rel) {
  return std::abs(a - b) <= rel * std::max(std::abs(b), 1.0) + 1e-12;
}

TEST(SkrfCorpus, EveryFileLoadsAsScikitRfReadsItOrIsRefusedByItsRule) {
  const fs::path root = QUILL_SKRF_DIR;
  // QUILL_SKRF_DIR may be empty or name a directory that does not exist; either way the test is
  // skipped.
  if (std::string(QUILL_SKRF_DIR).empty() || !fs::exists(root)) {
    GTEST_SKIP() << "python3-scikit-rf is not installed; its Touchstone corpus is not there";
  }
  const auto refs = LoadReference(std::string(QUILL_TEST_DATA_DIR) + "/corpus/skrf_reference.txt");
  // The lower bound stops a reference that failed to open or parse from passing with nothing
  // checked.
  ASSERT_GT(refs.size(), 80u);
  int loaded = 0, refused = 0, missing = 0;
  std::ostringstream table;
  for (const auto& [name, ref] : refs) {
    SCOPED_TRACE(name);
    const fs::path path = root / name;
    // Names the installed corpus lacks are counted and listed, not failed.
    if (!fs::exists(path)) {
      ++missing;
      table << "  " << name << ": not in this scikit-rf\n";
      continue;
    }
    KFileDataDocument doc(path.string(), name);
    std::string error;
    int ports = 0, points = 0;
    // PortCount triggers the read, and any TBaseException is kept as text to compare with the
    // refusal list.
    try {
      ports = doc.PortCount();
      points = doc.PointCount();
    } catch (const TBaseException& e) {
      error = e.what();
    }
    const auto refusal = kRefused.find(name);
    // A listed file must fail with exactly its message; if it loads, the error is empty and the
    // comparison fails.
    if (refusal != kRefused.end()) {
      EXPECT_EQ(error, refusal->second);
      ++refused;
      table << "  " << name << ": refused: " << error << '\n';
      continue;
    }
    if (!error.empty()) {
      ADD_FAILURE() << "failed to load: " << error;
      table << "  " << name << ": FAILED: " << error << '\n';
      continue;
    }
    ++loaded;
    table << "  " << name << ": loaded " << ports << " ports, " << points << " points ("
          << ref.source << ")\n";
    // These are ASSERTs, so a count mismatch ends the whole corpus test at that file.
    ASSERT_EQ(ports, ref.ports);
    ASSERT_EQ(points, ref.points);
    // Absolute values are summed, so signs play no part here; the sampled points below check them.
    double sumRe = 0, sumIm = 0, sumF = 0;
    for (int i = 1; i <= points; ++i) {
      sumF += doc.FrequencyAt(i);
      const C* s = doc.SMatrixAt(i);
      for (int k = 0; k < ports * ports; ++k) {
        sumRe += std::abs(s[k].real());
        sumIm += std::abs(s[k].imag());
      }
    }
    EXPECT_TRUE(Close(sumRe, ref.sumRe, 1e-9)) << sumRe << " vs " << ref.sumRe;
    EXPECT_TRUE(Close(sumIm, ref.sumIm, 1e-9)) << sumIm << " vs " << ref.sumIm;
    EXPECT_TRUE(Close(sumF, ref.sumF, 1e-12)) << sumF << " vs " << ref.sumF;
    const auto version = kVersion.find(name);
    // A file not listed in kVersion must report version "1".
    EXPECT_EQ(doc.FormatVersion(), version == kVersion.end() ? "1" : version->second);
    const auto& noise = doc.Noise();
    ASSERT_EQ(noise.size(), ref.noise.size());
    for (std::size_t k = 0; k < noise.size(); ++k) {
      const auto& want = ref.noise[k];
      EXPECT_TRUE(Close(noise[k].frequency, want.f, 1e-15)) << "noise point " << k;
      EXPECT_TRUE(Close(noise[k].minimumNoiseFigure, want.nfMin, 1e-9)) << "noise point " << k;
      EXPECT_LE(std::abs(noise[k].optimumReflection - want.gamma), 1e-9) << "noise point " << k;
      EXPECT_TRUE(Close(noise[k].noiseResistance, want.rn, 1e-9)) << "noise point " << k;
    }
    for (const auto& p : ref.samples) {
      EXPECT_TRUE(Close(doc.FrequencyAt(p.index), p.f, 1e-15)) << "point " << p.index;
      const C* s = doc.SMatrixAt(p.index);
      ASSERT_EQ(p.s.size(), static_cast<std::size_t>(ports * ports));
      for (std::size_t k = 0; k < p.s.size(); ++k) {
        // The floor of 1e-3 keeps the bound on near-zero elements from shrinking to nothing.
        const double scale = std::max(std::abs(p.s[k]), 1e-3);
        EXPECT_LE(std::abs(s[k] - p.s[k]), 1e-9 * scale + 1e-11)
            << "point " << p.index << " element " << k << ": " << s[k] << " vs " << p.s[k];
      }
    }
  }
  std::printf("scikit-rf corpus: %d loaded, %d refused, %d missing\n%s", loaded, refused, missing,
              table.str().c_str());
  // Every listed refusal must have been met, so a listed file that is not in the corpus fails
  // here.
  EXPECT_EQ(refused, static_cast<int>(kRefused.size()));
}

}  // namespace
