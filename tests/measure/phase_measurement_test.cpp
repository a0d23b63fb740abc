// Group delay and unwrapped phase over sweeps whose phase is known in closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fake_source.h"
#include "measure/measurement.h"
#include "units/units.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A delay line of tau seconds on S21 at the given frequencies: phase -2 pi f tau, which
// wraps many times over the sweep.
Points DelayLine(const std::vector<double>& freqs, double tau) {
  Points points;
  for (double f : freqs) {
    const complex s21 = polar(0.5, -2.0 * kPi * f * tau);
    points.push_back({0.1, s21, s21, 0.1});
  }
  return points;
}

TOutputData* Evaluate(TFakeProject& project, const std::string& name) {
  TMeasurement* m = project.measurements.FindOrCreate(name);
  if (m == nullptr) {
    ADD_FAILURE() << name << ": not created";
    return nullptr;
  }
  if (!m->UpdateData(1)) {
    ADD_FAILURE() << name << ": " << m->GetDescription();
    return nullptr;
  }
  return m->GetTraceData(1);
}

}  // namespace

// A delay line's phase is linear in frequency: on uneven spacing the second-order
// differences are exact, so is the aperture slope, and unwrapping the many turns over the
// sweep restores -360 f tau from the first point's principal value. Group delay is held
// in ns, the unit graphs show it in.
TEST(PhaseMeasurement, DelayLineGivesItsDelayAndLinearPhase) {
  const double tau = 0.7e-9;
  std::vector<double> freqs;
  for (int i = 0; i < 200; ++i)
    freqs.push_back(1e9 + 1e7 * i + (i % 3) * 1e6);
  TFakeProject project;
  project.AddSource("src", freqs, DelayLine(freqs, tau));
  for (const char* name :
       {"src:GD(S[2,1])", "src:GD(S[1,2],1)", "src:GD(S[2,1],3)", "src:GD(S[2,1],500)"}) {
    TOutputData* t = Evaluate(project, name);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->PointCount(), 200);
    for (int32_t k = 1; k <= 200; ++k)
      EXPECT_NEAR(t->Value(k, 1), tau * 1e9, 1e-6 * tau * 1e9) << name << " point " << k;
  }
  TOutputData* phase = Evaluate(project, "src:UPH(S[2,1])");
  ASSERT_NE(phase, nullptr);
  const double first = std::remainder(-360.0 * freqs[0] * tau, 360.0);
  for (size_t k = 0; k < freqs.size(); ++k) {
    const double expected = first - 360.0 * (freqs[k] - freqs[0]) * tau;
    EXPECT_NEAR(phase->Value(static_cast<int32_t>(k + 1), 1), expected, 1e-9) << "point " << k;
  }
}

// Values worked out by hand on a three-point sweep of a quadratic phase, the case where
// the gradient's uneven-spacing weights and the clipped aperture differ.
TEST(PhaseMeasurement, GradientAndApertureOnUnevenSpacing) {
  // phase(f) = -0.2 (f / 1 GHz)^2 radians at 1, 2 and 4 GHz: -0.2, -0.8, -3.2 (the last
  // read as 3.083 and unwrapped back).
  const std::vector<double> freqs = {1e9, 2e9, 4e9};
  Points points;
  for (double f : freqs)
    points.push_back({polar(1.0, -0.2 * (f / 1e9) * (f / 1e9))});
  TFakeProject project;
  project.AddSource("src", freqs, points);
  const double w = 2 * kPi * 1e9;  // omega of 1 GHz
  // numpy.gradient: ends one-sided, (-0.8 + 0.2) / w and (-3.2 + 0.8) / (2 w); the middle
  // with hs = w, hd = 2w: weights -hd/(hs(hs+hd)), (hd-hs)/(hd hs), hs/(hd(hs+hd)).
  const double middle = (-2.0 / 3) * -0.2 + 0.5 * -0.8 + (1.0 / 6) * -3.2;
  const double deg = 180.0 / kPi;
  struct Case {
    const char* name;
    double values[3];
  };
  const double ns = 1e9;  // group delay in ns
  const Case cases[] = {
      {"src:GD(S[1,1])", {0.6 * ns / w, -middle * ns / w, 1.2 * ns / w}},
      {"src:GD(S[1,1],1)", {0.6 * ns / w, 3.0 * ns / (3 * w), 1.2 * ns / w}},
      {"src:UPH(S[1,1])", {-0.2 * deg, -0.8 * deg, -3.2 * deg}},
  };
  for (const auto& c : cases) {
    TOutputData* t = Evaluate(project, c.name);
    ASSERT_NE(t, nullptr);
    for (int32_t k = 1; k <= 3; ++k)
      EXPECT_NEAR(t->Value(k, 1), c.values[k - 1], 1e-13 * std::fabs(c.values[k - 1]))
          << c.name << " point " << k;
  }
}

TEST(PhaseMeasurement, LabelsAndFailures) {
  struct Case {
    const char* name;
    std::vector<double> freqs;
    const char* label;    // the built label, or the error when message is set
    const char* message;  // null: the measurement computes
  };
  const Case cases[] = {
      {"src:GD(S[2,1],0)", {1e9, 2e9}, "GD(S[2,1])", nullptr},
      {"src:DB(GD(S[2,1],2))", {1e9, 2e9}, "GD(S[2,1],2)", nullptr},  // real: dB ignored
      {"src:Ang(UPH(Y[1,2]))", {1e9, 2e9}, "UPH(Y[1,2])", nullptr},
      {"src:GD(S[2,1])",
       {1e9},
       "GD(S[2,1])",
       "Group delay needs at least two frequency points in 'src'"},
      {"src:UPH(S[2,1])", {1e9}, "UPH(S[2,1])", nullptr},
      {"src:GD(S[1,3])", {1e9, 2e9}, "GD(S[1,3])", "Port index exceeds number of ports in 'src'"},
      {"src:UPH(Z[0,1])", {1e9, 2e9}, "UPH(Z[0,1])", "Port index below 1 in 'src'"},
      {"src:GD(S[2,1],-2)", {1e9, 2e9}, "GD(S[2,1],-2)", "Group delay aperture below 0 in 'src'"},
      {"src:GD(S[2,1])",
       {1e9, 1e9},
       "GD(S[2,1])",
       "Math error in measurement computation (Processor Error: float invalid operation)"},
  };
  for (const auto& c : cases) {
    TFakeProject project;
    project.AddSource("src", c.freqs, Points(c.freqs.size(), {0.1, 0.2, 0.3, 0.4}));
    TMeasurement* m = project.measurements.FindOrCreate(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->GetLabel(), c.label) << c.name;
    EXPECT_EQ(m->GetValueKind(), 1) << c.name;
    const bool ok = m->UpdateData(1);
    if (c.message == nullptr) {
      EXPECT_TRUE(ok) << c.name << ": " << m->GetDescription();
      continue;
    }
    EXPECT_FALSE(ok) << c.name;
    ASSERT_NE(m->GetError(), nullptr) << c.name;
    EXPECT_EQ(m->GetError()->Message(), c.message) << c.name;
    EXPECT_EQ(m->GetTraceData(1), nullptr) << c.name;
  }
  // A two-port-only kind inside keeps its own message.
  TFakeProject onePort;
  onePort.AddSource("src", {1e9, 2e9}, {{0.5}, {0.4}});
  TMeasurement* h = onePort.measurements.FindOrCreate("src:GD(H[1,1])");
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->UpdateData(1));
  EXPECT_EQ(h->GetError()->Message(), "H-parameters can only be computed for two-port data files");
}
