/*
 * Tests KFileDataSimulator, which turns a KFileDataDocument's points into an S-matrix array. With
 * interpolation off it copies the points one to one. With it on, it resamples them onto a uniform
 * frequency grid. It also derives Y from S once per load. Each test writes its file to one
 * temporary path named after the test and builds a fresh document over it through Doc. Sweep
 * writes that file from a function of frequency, so interpolated values can be checked against the
 * function itself. Failures stay on the simulator as an error level and a message, as they do on
 * the document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "datafile/file_data_simulator.h"
#include "datafile/interpolation.h"

namespace {

namespace fs = std::filesystem;
using C = std::complex<double>;

// A 1-port or 2-port file whose elements follow value(f) (f in GHz).
template <class F>
std::string Sweep(int n, int points, double f1, double f2, F value) {
  std::ostringstream out;
  // Seventeen significant digits let every double read back exactly.
  out.precision(17);
  out << "# GHz S RI\n";
  for (int k = 0; k < points; ++k) {
    // The last point is set to f2 exactly rather than computed, so rounding cannot move the end of
    // the sweep. With one point only f2 is written and the division is never reached.
    const double f = k == points - 1 ? f2 : f1 + (f2 - f1) * k / (points - 1);
    out << f;
    // Elements go out in index order e, each as its real part then its imaginary part.
    for (int e = 0; e < n * n; ++e)
      out << ' ' << value(f, e).real() << ' ' << value(f, e).imag();
    out << '\n';
  }
  return out.str();
}

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ =
        (fs::temp_directory_path() /
         ("quill_sim_" +
          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".s2p"))
            .string();
  }
  void TearDown() override { fs::remove(path_); }
  KFileDataDocument& Doc(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    // The file is written before the document is made, and each call replaces the previous
    // document. The document is named "d.s2p" whatever the path is.
    doc_ = std::make_unique<KFileDataDocument>(path_, "d.s2p");
    return *doc_;
  }
  std::string path_;
  std::unique_ptr<KFileDataDocument> doc_;
};

// A bilinear function of frequency, which the rational form reproduces exactly.
C Bilinear(double f, int e) {
  // A constant plus a linear term over a constant plus a linear term in f. The numerator depends
  // on e, so each element differs.
  return (C(0.2, 0.1 * e) + C(0.3, -0.1) * f) / (1.0 + C(0.5, 0.2) * f);
}
// A delay line with loss: smooth, not rational.
C Line(double f, int e) {
  // The magnitude decays and the phase turns linearly with f. Each step of the element index
  // lowers the magnitude by 0.1.
  return (0.9 - 0.1 * e) * std::exp(C(-0.05 * f, -0.4 * std::numbers::pi * f));
}

TEST_F(SimulatorTest, CopiesThePointsWithoutInterpolation) {
  KFileDataDocument& doc = Doc(Sweep(2, 5, 1, 2, Bilinear));
  KFileDataSimulator sim(doc);
  // The simulator's name is "FIL:" followed by the document name.
  EXPECT_EQ(sim.GetName(), "FIL:d.s2p");
  EXPECT_EQ(sim.DocumentName(), "d.s2p");
  const KSMatrixArray* s = sim.GetS();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Count(), 5);
  EXPECT_EQ(sim.FrequencyCount(), 5);
  EXPECT_EQ(sim.FrequencyAt(5), 2e9);
  // The array's matrices index rows and columns from 1. SMatrixAt is flat, row by row from 0, so
  // (1,2) is flat index 1.
  EXPECT_EQ((*s)[1](1, 2).ToStd(), doc.SMatrixAt(1)[1]);
  // With no reference given, each port's reference impedance comes out as a real 50.
  EXPECT_EQ((*s)[1].ReferenceImpedance(2).real(), 50.0);
  const complex* first = s->Elements(1);
  doc.MarkOutOfDate();
  // IsChanged follows the document's out-of-date state.
  EXPECT_TRUE(sim.IsChanged());
  EXPECT_EQ(sim.GetS()->Elements(1), first);  // same sizes: the storage is reused
}

TEST_F(SimulatorTest, InterpolatesOntoAUniformGrid) {
  KFileDataDocument& doc = Doc(Sweep(2, 11, 1, 2, Line));
  doc.SetUseInterpolation(true);
  KInterpSettings settings;  // 200 points, window 8
  KFileDataSimulator sim(doc);
  sim.SetInterpSettings(&settings);
  const KSMatrixArray* s = sim.GetS();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(sim.FrequencyCount(), 200);
  // The grid runs from the first file frequency to the last: 1 GHz to 2 GHz in 200 points, a step
  // of 1/199 GHz.
  EXPECT_EQ(sim.FrequencyAt(1), 1e9);
  EXPECT_EQ(sim.FrequencyAt(200), 2e9);
  EXPECT_NEAR(sim.FrequencyAt(2) - sim.FrequencyAt(1), 1e9 / 199, 1e-3);
  EXPECT_EQ((*s)[1](2, 1).ToStd(), doc.SMatrixAt(1)[2]);  // input points pass unchanged
  // (2,2) is flat index 3, the last element of the last file point.
  EXPECT_EQ((*s)[200](2, 2).ToStd(), doc.SMatrixAt(11)[3]);
  for (int k = 1; k <= 200; ++k) {
    const double f = sim.FrequencyAt(k) / 1e9;
    for (unsigned e = 0; e < 4; ++e) {
      // e counts in file order, so e = 1 is row 2, column 1, the second element the file lists.
      const C got = (*s)[k](e % 2 + 1, e / 2 + 1).ToStd();  // the file lists column by column
      // The 11 file points of the smooth lossy line must be matched to 1e-9 at all 200 grid
      // points.
      EXPECT_NEAR(std::abs(got - Line(f, static_cast<int>(e))), 0.0, 1e-9) << k;
    }
  }
}

TEST_F(SimulatorTest, TwoPointsAreNotInterpolatedAndSmallWindowsWork) {
  KFileDataDocument& doc = Doc(Sweep(1, 2, 1, 2, Bilinear));
  doc.SetUseInterpolation(true);
  KFileDataSimulator sim(doc);
  // With interpolation on, a two-point file still gives its two frequencies, not a grid.
  EXPECT_EQ(sim.FrequencyCount(), 2);

  // three points with window 4 (and a stored window of 1) use a window of 3
  const std::vector<double> x = {1, 2, 3};
  std::vector<complex> y;
  for (double f : x)
    y.emplace_back(Bilinear(f, 1));
  // Seven points from 1 to 3, a step of 1/3, so most of them fall between the inputs.
  const std::vector<double> xo = UniformGrid(1, 3, 7);
  for (int window : {1, 4}) {
    std::vector<complex> yo;
    // Both windows must give the bilinear function back to 1e-13, since the rational form
    // reproduces it exactly.
    InterpolateElement(x, y, xo, yo, window);
    for (std::size_t k = 0; k < xo.size(); ++k) {
      EXPECT_NEAR(std::abs(yo[k].ToStd() - Bilinear(xo[k], 1)), 0.0, 1e-13) << window;
    }
  }
}

TEST(Interpolation, ZeroAndConstantColumns) {
  const std::vector<double> x = {1, 2, 3, 4, 5};
  const std::vector<double> xo = {1.5, 2.5};
  std::vector<complex> yo;
  // Window 4 in each case. A zero column and a constant imaginary column interpolate to
  // themselves, while a constant real column of 0.3 throws TEvalError.
  InterpolateElement(x, std::vector<complex>(5, complex(0, 0)), xo, yo, 4);
  for (const complex& v : yo)
    EXPECT_LT(abs(v), 1e-24);
  InterpolateElement(x, std::vector<complex>(5, complex(0, 0.3)), xo, yo, 4);
  for (const complex& v : yo)
    EXPECT_LT(abs(v - complex(0, 0.3)), 1e-24);
  EXPECT_THROW(InterpolateElement(x, std::vector<complex>(5, complex(0.3, 0)), xo, yo, 4),
               TEvalError);
}

TEST_F(SimulatorTest, InterpolationFailureIsRecorded) {
  // Every point holds the same 0.5+0.1j, a constant with a real part, which the interpolation
  // refuses as in the test above.
  KFileDataDocument& doc = Doc(Sweep(1, 5, 1, 2, [](double, int) { return C(0.5, 0.1); }));
  doc.SetUseInterpolation(true);
  KFileDataSimulator sim(doc);
  EXPECT_THROW(sim.GetS(), TEvalError);
  // The error is stored on the simulator at level 3 and wrapped with the step that failed. The
  // description adds "Simulator : " in front.
  EXPECT_EQ(sim.GetErrorLevel(), 3);
  EXPECT_EQ(std::string(sim.GetError()->what()),
            "Error in Interpolation -> Math error in interpolation");
  EXPECT_EQ(sim.GetDescription(),
            "Simulator : Error in Interpolation -> Math error in interpolation");
}

TEST_F(SimulatorTest, YIsDerivedOncePerLoad) {
  // S11 is 1/3 and then -1. With Y = (1 - S)/(50 (1 + S)), 1/3 gives (2/3)/(50 · 4/3) = 0.01, and
  // -1 makes the denominator zero.
  KFileDataDocument& doc = Doc("# GHz S RI\n1 0.3333333333333333 0\n2 -1 0\n");
  KFileDataSimulator sim(doc);
  EXPECT_EQ(sim.GetY(), nullptr);  // S11 = -1 is a short: no admittance
  // The failure is kept for the measurements that need Y; S stays good.
  EXPECT_EQ(sim.YError().rfind("Error in Y-Parameter conversion -> ", 0), 0u);
  // The failed Y conversion does not raise the simulator's error level, and asking for Y again
  // still gives null.
  EXPECT_EQ(sim.GetErrorLevel(), 0);
  EXPECT_NE(sim.GetS(), nullptr);
  EXPECT_EQ(sim.GetY(), nullptr);

  // Point 2 becomes S11 = 0, a matched load: Y = 1/50 = 0.02.
  std::ofstream(path_, std::ios::binary) << "# GHz S RI\n1 0.3333333333333333 0\n2 0 0\n";
  doc.MarkOutOfDate();
  // With the document out of date and the error cleared, the next GetY converts again.
  sim.ClearError();
  const KYMatrixArray* y = sim.GetY();
  ASSERT_NE(y, nullptr);
  EXPECT_NEAR((*y)[1](1, 1).real(), 0.01, 1e-15);  // (1 - S)/(50 (1 + S))
  EXPECT_NEAR((*y)[2](1, 1).real(), 0.02, 1e-15);
  // A second call within the same load returns the same array.
  EXPECT_EQ(sim.GetY(), y);
  EXPECT_TRUE(sim.YError().empty());
}

TEST(Simulator, WithoutItsDocument) {
  // Built from a name alone, the simulator finds no document: it has no S, zero frequencies, and
  // an error that names the document.
  KFileDataSimulator sim("missing.s2p");
  EXPECT_EQ(sim.GetS(), nullptr);
  EXPECT_EQ(sim.FrequencyCount(), 0);
  EXPECT_EQ(std::string(sim.GetError()->what()), "Cannot find document 'missing.s2p'");
}

}  // namespace
