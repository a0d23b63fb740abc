// Measurements evaluated on small sweeps whose values are known in closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fake_source.h"
#include "measure/measurement.h"
#include "units/units.h"

namespace {

// Imaginary unit used to build complex entries such as the 2j in the rotated sweep.
const complex j(0.0, 1.0);
// A matched amplifier: S11 = S22 = 0, S12 = 0.1, S21 = 2 (K 2.6, GMax 4, MSG 20, B1 0.96).
const Points kAmp = {{0, 0.1, 2, 0}};
// A 50 ohm series impedance: ABCD = [1, 50; 0, 1].
const Points kSeries = {{1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3}};

// One table row: a label evaluated on the given one-point sweep, with value1 holding the real part
// or the only value and value2 the imaginary part.
struct Expect {
  const char* name;
  const Points* points;
  double value1;
  double value2;  // NaN: one value column
};

// Relative 1e-12 above magnitude 1 and absolute 1e-12 below it, so MSG's 1e101 gets 1e89 of slack
// while 0.02 gets 1e-12.
double Tolerance(double v) {
  return 1e-12 * std::max(1.0, std::fabs(v));
}

}  // namespace

TEST(MeasurementCompute, ValuesOfEveryKindAndModifier) {
  const Points matched = {{0, 0, 0, 0}};
  // S11 = 0.5 and S21 = 2j: Ang gives 90 degrees, the zero S12 hits the dB floor, VSWR is (1 +
  // 0.5) / (1 - 0.5) = 3, and PASS is sqrt(0.25 + 4).
  const Points rotated = {{0.5, 0, 2.0 * j, 0}};
  // S12 = 0 with S21 = 10: GMax is |S21|^2 = 100, and the expected MSG equals 10 / 1e-100 rather
  // than a division by zero.
  const Points unilateral = {{0, 0, 10, 0}};
  // K = (1 + 1e-8) / (2 * 1e-4) is about 5000, so the expected 1000 shows the cap; DB of K uses 10
  // log10, giving 30.
  const Points weak = {{0, 0.01, 0.01, 0}};
  // S21 = 0 makes GMax exactly 0, so its dB is taken at the 1e-40 floor.
  const Points dead = {{0, 0.3, 0, 0}};
  // |S11| = 1 would make VSWR divide by zero; the expected value is capped at 1e15 instead.
  const Points open = {{1}};
  // A one-port with S11 = -0.5: VSWR depends on the magnitude only, so it matches the rotated
  // sweep's 3.
  const Points halfway = {{-0.5}};
  // S12 = j and S21 = 0, so PASS is the largest singular value (1 + sqrt 5) / 2 and RECIP is |j -
  // 0| = 1.
  const Points skew = {{1, j, 0, 1}};
  // A three-port written row by row; the 1e-310 entry is a subnormal double.
  const Points tinyCoupling = {{1, 0.5, 0, 0, 0.5, 1e-310, 0, 0, 0.3}};
  // A three-port permutation matrix: each singular value is 1, and each mirrored pair S[i,j],
  // S[j,i] holds one 1 and one 0.
  const Points circulator = {{0, 0, 1, 1, 0, 0, 0, 1, 0}};
  const double nan = std::nan("");
  const Expect cases[] = {
      {"S[2,1]", &rotated, 0.0, 2.0},
      {"Re(S[1,1])", &rotated, 0.5, nan},
      {"Im(S[2,1])", &rotated, 2.0, nan},
      {"|S[2,1]|", &rotated, 2.0, nan},
      {"Ang(S[2,1])", &rotated, 90.0, nan},
      {"DB(|S[2,1]|)", &rotated, 20 * std::log10(2.0), nan},
      {"DB(|S[1,2]|)", &rotated, -800.0, nan},  // clamped at 1e-40
      {"DB(S[2,1])", &rotated, 0.0, 2.0},       // dB ignored while complex
      {"Y[1,1]", &matched, 0.02, 0.0},
      {"Z[2,2]", &matched, 50.0, 0.0},
      {"Z[1,2]", &matched, 0.0, 0.0},
      {"H[1,1]", &matched, 50.0, 0.0},
      {"H[2,2]", &matched, 0.02, 0.0},
      {"G[1,1]", &matched, 0.02, 0.0},
      {"G[2,2]", &matched, 50.0, 0.0},
      {"ABCD[1,1]", &kSeries, 1.0, 0.0},
      {"ABCD[1,2]", &kSeries, 50.0, 0.0},
      {"Re(ABCD[2,2])", &kSeries, 1.0, nan},
      {"K", &kAmp, 2.6, nan},
      {"GMax", &kAmp, 4.0, nan},
      {"MSG", &kAmp, 20.0, nan},
      {"B1", &kAmp, 0.96, nan},
      {"DB(MSG)", &kAmp, 10 * std::log10(20.0), nan},
      {"GMax", &unilateral, 100.0, nan},
      {"MSG", &unilateral, 1e101, nan},
      {"K", &weak, 1000.0, nan},  // limited
      {"DB(K)", &weak, 30.0, nan},
      {"GMax", &dead, 0.0, nan},
      {"DB(GMax)", &dead, -400.0, nan},  // 10 log10 of the clamp
      {"VSWR[1]", &rotated, 3.0, nan},
      {"VSWR[1]", &open, 1e15, nan},
      {"VSWR[1]", &halfway, 3.0, nan},
      {"DB(VSWR[1])", &rotated, 20 * std::log10(3.0), nan},
      // The amplifier: D = -0.2, MU1 = MU2 = 1 / 0.2; U = 19^2 / (2 * 2.6 * 20 - 40).
      {"MU1", &kAmp, 5.0, nan},
      {"MU2", &kAmp, 5.0, nan},
      {"MU1", &kSeries, 1.0, nan},        // a lossless element sits on the stability edge
      {"MU2", &rotated, 1.0 / 0.5, nan},  // (1 - 0) / (|0.5 - 0| + 0)
      {"U", &kAmp, 361.0 / 64.0, nan},
      {"DB(U)", &kAmp, 10 * std::log10(361.0 / 64.0), nan},
      {"PASS", &kAmp, 2.0, nan},
      {"PASS", &rotated, std::sqrt(4.25), nan},
      {"PASS", &skew, (1 + std::sqrt(5.0)) / 2, nan},  // S^H S = [1, j; -j, 2]
      {"PASS", &circulator, 1.0, nan},
      {"PASS", &kSeries, 1.0, nan},
      // S^H S has the block [1, 0.5; 0.5, 0.5] and an element of 5e-311 whose rotation
      // angle must not overflow.
      {"PASS", &tinyCoupling, std::sqrt((1.5 + std::sqrt(1.25)) / 2), nan},
      {"PASS", &halfway, 0.5, nan},
      {"DB(PASS)", &kAmp, 20 * std::log10(2.0), nan},
      {"RECIP", &kAmp, 1.9, nan},
      {"RECIP", &circulator, 1.0, nan},
      {"RECIP", &skew, 1.0, nan},
      {"RECIP", &halfway, 0.0, nan},
  };
  // Each row gets a fresh project, so no trace or earlier failure carries over between rows.
  for (const auto& c : cases) {
    TFakeProject project;
    // A single frequency of 1 GHz, so row 1 is the only row of the trace.
    project.AddSource("src", {1e9}, *c.points);
    TMeasurement* m = project.measurements.FindOrCreate(std::string("src:") + c.name);
    ASSERT_NE(m, nullptr) << c.name;
    // On failure the measurement's description is printed to show why.
    ASSERT_TRUE(m->UpdateData(1)) << c.name << ": " << m->GetDescription();
    TOutputData* t = m->GetTraceData(1);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->X(1), 1e9);
    // Rows and columns are 1-based: row 1, column 1 is the real part or the only value.
    EXPECT_NEAR(t->Value(1, 1), c.value1, Tolerance(c.value1)) << c.name;
    // Real results must have exactly one column; complex ones carry the imaginary part in column
    // 2.
    if (std::isnan(c.value2)) {
      EXPECT_EQ(t->ValueColumnCount(), 1) << c.name;
    } else {
      ASSERT_EQ(t->ValueColumnCount(), 2) << c.name;
      EXPECT_NEAR(t->Value(1, 2), c.value2, Tolerance(c.value2)) << c.name;
    }
  }
}

TEST(MeasurementCompute, DataKindAndAngleUnitReachTheTrace) {
  TFakeProject project;
  // Two points whose S21 is j and then -j, so the angle changes sign between them.
  project.AddSource("src", {1e9, 2e9}, {{0.5, 0, j, 0}, {0.5, 0, -j, 0}});
  struct Case {
    const char* name;
    int32_t dataKind;
  };
  // The |.| modifier keeps the data kind of S, and H reports 0, the same kind a freshly built
  // TOutputData starts with.
  for (const Case& c : {Case{"src:S[1,1]", 1}, Case{"src:Y[1,1]", 2}, Case{"src:Z[1,1]", 3},
                        Case{"src:H[1,1]", 0}, Case{"src:|S[1,1]|", 1}}) {
    TMeasurement* m = project.measurements.FindOrCreate(c.name);
    ASSERT_TRUE(m->UpdateData(1)) << c.name;
    EXPECT_EQ(m->GetTraceData(1)->DataKind(), c.dataKind) << c.name;
    EXPECT_EQ(m->GetTraceData(1)->RefImpedance(), 50.0);
  }
  // The angle unit is global state: it is reset before any ASSERT can return early, so a failed
  // check cannot leave radians set for the tests that follow.
  SetUnit(kUnitAngle, kCodeRad);
  TMeasurement* angle = project.measurements.FindOrCreate("src:Ang(S[2,1])");
  const bool ok = angle->UpdateData(1);
  ResetUnits();
  ASSERT_TRUE(ok);
  // In radians Ang(j) is pi/2 rather than 90.
  EXPECT_NEAR(angle->GetTraceData(1)->Value(1, 1), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(angle->GetTraceData(1)->Value(2, 1), -std::numbers::pi / 2, 1e-15);
  EXPECT_EQ(angle->GetTraceData(1)->X(2), 2e9);
}

TEST(MeasurementCompute, FailuresAreRecordedOnTheNode) {
  const Points onePort = {{0.5}};
  const Points open = {{1.0}};
  const Points matched = {{0, 0, 0, 0}};
  const Points noFeedback = {{0, 0, 10, 0}};
  struct Case {
    const char* name;
    const Points* points;
    const char* message;
    int32_t level;
  };
  // DB(U) reports plain U; the divisions by zero follow from S12 = 0 for U and K (a sweep on which
  // GMax succeeds), S21 = 0 for ABCD, and S11 = 1 making I - S singular for Z.
  const Case cases[] = {
      {"src:GMax", &onePort, "Gmax can only be computed for two-port data files", 3},
      {"src:K", &onePort, "K can only be computed for two-port data files", 3},
      {"src:B1", &onePort, "B1 can only be computed for two-port data files", 3},
      {"src:MSG", &onePort, "MSG can only be computed for two-port data files", 3},
      {"src:MU1", &onePort, "MU1 can only be computed for two-port data files", 3},
      {"src:MU2", &onePort, "MU2 can only be computed for two-port data files", 3},
      {"src:DB(U)", &onePort, "U can only be computed for two-port data files", 3},
      {"src:U", &noFeedback,
       "Math error in measurement computation (Processor Error: float divide by zero)", 3},
      {"src:H[1,1]", &onePort, "H-parameters can only be computed for two-port data files", 3},
      {"src:G[1,1]", &onePort, "G-parameters can only be computed for two-port data files", 3},
      {"src:ABCD[1,1]", &onePort, "ABCD parameters can only be computed for two-port data files",
       3},
      {"src:S[1,2]", &onePort, "Port index exceeds number of ports in 'src'", 3},
      {"src:VSWR[3]", &matched, "Port index exceeds number of ports in 'src'", 3},
      {"src:H[1,3]", &matched, "Port index exceeds number of ports in 'src'", 3},
      {"src:Y[0,1]", &matched, "Port index below 1 in 'src'", 3},
      {"src:VSWR[-1]", &matched, "Port index below 1 in 'src'", 3},
      {"src:K", &noFeedback,
       "Math error in measurement computation (Processor Error: float divide by zero)", 3},
      {"src:ABCD[1,1]", &matched,
       "Math error in measurement computation (Processor Error: float divide by zero)", 3},
      {"src:Z[1,1]", &open, "Math error in measurement computation (Singular matrix)", 3},
      {"nofile:S[1,1]", &onePort, "Can't find data file simulator for document 'nofile'", 3},
  };
  // A fresh project per case keeps the errors of earlier cases off the node.
  for (const auto& c : cases) {
    TFakeProject project;
    project.AddSource("src", {1e9}, *c.points);
    TMeasurement* m = project.measurements.FindOrCreate(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    // A failed update returns false, leaves an error object with its level, and keeps no trace.
    EXPECT_FALSE(m->UpdateData(1)) << c.name;
    ASSERT_NE(m->GetError(), nullptr) << c.name;
    EXPECT_EQ(m->GetError()->Message(), c.message) << c.name;
    EXPECT_EQ(m->GetErrorLevel(), c.level) << c.name;
    EXPECT_TRUE(m->IsChanged()) << c.name;  // tried again at the next update
    EXPECT_EQ(m->GetTraceData(1), nullptr) << c.name;
  }
}

// A short has no admittance: the measurement that needs Y fails with the conversion's
// message, while S of the same file is computed whatever the order.
TEST(MeasurementCompute, AFailedYConversionBelongsToTheMeasurementsThatNeedY) {
  // Running both orders checks that evaluating Y first does not break S and that evaluating S
  // first does not hide Y's failure.
  for (const bool yFirst : {true, false}) {
    TFakeProject project;
    // S11 = -1 is a short: 1 + S is zero, so the conversion to admittance meets a singular matrix.
    TFakeSimulator& sim = project.AddSource("src", {1e9, 2e9}, {{-1.0}, {-1.0}});
    TMeasurement* y = project.measurements.FindOrCreate("src:Y[1,1]");
    TMeasurement* s = project.measurements.FindOrCreate("src:S[1,1]");
    if (yFirst) {
      EXPECT_FALSE(y->UpdateData(1));
    }
    ASSERT_TRUE(s->UpdateData(1)) << yFirst;
    EXPECT_EQ(s->GetErrorLevel(), 0);
    ASSERT_NE(s->GetTraceData(1), nullptr);
    EXPECT_DOUBLE_EQ(s->GetTraceData(1)->Value(2, 1), -1.0);
    if (!yFirst) {
      EXPECT_FALSE(y->UpdateData(1));
    }
    ASSERT_NE(y->GetError(), nullptr);
    EXPECT_EQ(y->GetError()->Message(), "Error in Y-Parameter conversion -> Singular matrix");
    EXPECT_EQ(y->GetErrorLevel(), 3);
    // The failure is recorded on the Y measurement only; the source itself stays at level 0.
    EXPECT_EQ(sim.GetErrorLevel(), 0);
  }
}

TEST(MeasurementCompute, UpdateReusesTracesAndFollowsTheSource) {
  TFakeProject project;
  TFakeSimulator& sim = project.AddSource("src", {1e9, 2e9}, {{0.5}, {0.25}});
  TMeasurement* m = project.measurements.FindOrCreate("src:|S[1,1]|");
  ASSERT_TRUE(m->UpdateData(1));
  EXPECT_FALSE(m->IsChanged());
  TOutputData* first = m->GetTraceData(1);
  EXPECT_EQ(m->GetSource(), &sim);
  // Evaluating registers the measurement once as a user of its source.
  EXPECT_EQ(sim.GetUseCount(), 1);

  // Unchanged: nothing is computed again.
  EXPECT_TRUE(m->UpdateData(1));
  // The same pointer shows that no new trace was built.
  EXPECT_EQ(m->GetTraceData(1), first);

  // Same point count: the trace is refilled in place.
  sim.SetPoints({1e9, 2e9}, {{0.125}, {0.25}});
  // Replacing the source's points marks the dependent measurement as changed.
  EXPECT_TRUE(m->IsChanged());
  ASSERT_TRUE(m->UpdateData(1));
  EXPECT_EQ(m->TraceDataCount(), 1);
  // 0.125 is |S11| of the new first point, read from the refilled trace.
  EXPECT_EQ(m->GetTraceData(1)->Value(1, 1), 0.125);

  // Another point count: a new trace.
  sim.SetPoints({1e9, 2e9, 3e9}, {{0.5}, {0.5}, {0.5}});
  ASSERT_TRUE(m->UpdateData(1));
  EXPECT_EQ(m->GetTraceData(1)->PointCount(), 3);

  // No points: the traces go and the update fails without a message of its own.
  sim.SetPoints({}, {});
  // An empty sweep removes the traces and fails at error level 0, unlike the level 3 of port and
  // math errors.
  EXPECT_FALSE(m->UpdateData(1));
  EXPECT_EQ(m->TraceDataCount(), 0);
  EXPECT_EQ(m->GetErrorLevel(), 0);
}

TEST(MeasurementCompute, SourceErrorsMakeADependentError) {
  TFakeProject project;
  TFakeSimulator& sim = project.AddSource("src", {1e9}, {{0.5}});
  TMeasurement* m = project.measurements.FindOrCreate("src:S[1,1]");
  // The source's own message is not copied: the measurement records a generic error at level 2
  // while the source is at 3.
  sim.SetError(3, "Could not open file: /nowhere/src.s1p");
  EXPECT_FALSE(m->UpdateData(1));
  EXPECT_EQ(m->GetError()->Message(), "Error in simulation");
  EXPECT_EQ(m->GetErrorLevel(), 2);
}
