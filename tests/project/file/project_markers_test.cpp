// A graph's markers on real data files: what they read (interpolated values, complex
// values, deltas, bandwidth, the reasons a marker has no value), tracking when a data file
// changes on disk, and their stored form (round trip, older files, templates, damage).

#include <cmath>
#include <cstring>

#include "graph/marker.h"
#include "project_file_fixture.h"

namespace {

using quill::KMarker;
using quill::KMarkerReading;
using quill::KMarkerSearch;

// A band-pass response in dB, peaking at 2 GHz: 0.5-GHz steps from 1 to 3 GHz.
constexpr const char* kFilter =
    "# GHz S DB R 50\n"
    "1   -20 0  -30 10 -30 10 -20 0\n"
    "1.5  -6 0   -9 20  -9 20  -6 0\n"
    "2   -10 0   -1 30  -1 30 -10 0\n"
    "2.5  -7 0   -8 40  -8 40  -7 0\n"
    "3   -25 0  -28 50 -28 50 -25 0\n";

// The same filter a year later: its peak moved to 2.5 GHz.
constexpr const char* kFilterMoved =
    "# GHz S DB R 50\n"
    "1   -20 0  -30 10 -30 10 -20 0\n"
    "1.5  -6 0   -9 20  -9 20  -6 0\n"
    "2   -10 0   -5 30  -5 30 -10 0\n"
    "2.5  -7 0   -2 40  -2 40  -7 0\n"
    "3   -25 0  -28 50 -28 50 -25 0\n";

constexpr const char* kGain = "bpf:DB(|S[2,1]|)";

struct MarkerTest : ProjectFileTest {
  quill::TOutputDocument* graph = nullptr;
  void Build() {
    WriteText(dir / "bpf.s2p", kFilter);
    AddFile(dir / "bpf.s2p", kDataFileTouchstone);
    graph = &AddGraph("G", KNewGraphDlg::kIdRect);
    graph->AddTemplate(kGain);
    graph->AddTemplate("bpf:S[2,1]");
    project->Update();
  }
  static KMarker Marker(std::int32_t number, const std::string& trace, double frequency) {
    KMarker m;
    m.number = number;
    m.trace = trace;
    m.frequency = frequency;
    return m;
  }
  KMarkerReading Read(std::size_t i) { return quill::ReadMarkers(*graph).at(i); }
};

TEST_F(MarkerTest, ValuesBetweenPointsDeltasAndWhyAMarkerHasNoValue) {
  Build();
  KMarker delta = Marker(3, kGain, 2.5e9);
  delta.reference = 1;
  KMarker complexDelta = Marker(4, "bpf:S[2,1]", 2.5e9);
  complexDelta.reference = 2;
  graph->SetMarkers({Marker(1, kGain, 1.75e9), Marker(2, "bpf:S[2,1]", 2e9), delta, complexDelta,
                     Marker(5, kGain, 12e9), Marker(6, "nofile:K", 2e9)});
  const std::vector<KMarkerReading> r = quill::ReadMarkers(*graph);
  ASSERT_EQ(r.size(), 6u);
  // Halfway between -9 and -1 dB.
  ASSERT_TRUE(r[0].hasValue);
  EXPECT_FALSE(r[0].complex);
  EXPECT_DOUBLE_EQ(r[0].value, -5.0);
  // The complex value at a point: -1 dB at 30 degrees.
  ASSERT_TRUE(r[1].hasValue);
  EXPECT_TRUE(r[1].complex);
  EXPECT_NEAR(std::abs(r[1].z), std::pow(10.0, -1.0 / 20), 1e-12);
  EXPECT_NEAR(std::arg(r[1].z) * 180 / M_PI, 30.0, 1e-9);
  // Delta of a dB trace: the difference; of a complex one: the ratio in dB and degrees.
  ASSERT_TRUE(r[2].hasDelta);
  EXPECT_DOUBLE_EQ(r[2].deltaFrequency, 0.75e9);
  EXPECT_DOUBLE_EQ(r[2].deltaValue, -8.0 - -5.0);
  ASSERT_TRUE(r[3].hasDelta);
  EXPECT_NEAR(r[3].deltaDb, -8.0 - -1.0, 1e-9);
  EXPECT_NEAR(r[3].deltaDegrees, 10.0, 1e-9);
  // Outside the data, and a trace the graph does not have: a reason, no number.
  EXPECT_FALSE(r[4].hasValue);
  EXPECT_EQ(r[4].problem, "no data at 12 GHz");
  EXPECT_FALSE(r[5].hasValue);
  EXPECT_EQ(r[5].problem, "no trace nofile:K");

  // A delta on a marker without a value says so.
  KMarker late = Marker(7, kGain, 2e9);
  late.reference = 5;
  graph->SetMarkers({Marker(5, kGain, 12e9), late});
  EXPECT_FALSE(Read(1).hasDelta);
  EXPECT_EQ(Read(1).deltaProblem, "marker 5 has no value");
}

TEST_F(MarkerTest, BandwidthAroundTheMaximumOfTheTrace) {
  Build();
  const auto peak = quill::SearchFrequency(*graph->TraceData(1, 1), KMarkerSearch::kMaximum);
  ASSERT_TRUE(peak);
  EXPECT_EQ(*peak, 2e9);
  KMarker m = Marker(1, kGain, *peak);
  m.bandwidth = true;
  graph->SetMarkers({m});
  const KMarkerReading r = Read(0);
  ASSERT_TRUE(r.bandwidth);
  ASSERT_TRUE(r.bandwidth->Complete()) << r.bandwidth->problem;
  // -4 dB: a quarter of the way from -1 to -9 (below) and from -1 to -8 (above, 3/7).
  EXPECT_NEAR(*r.bandwidth->lower, 2e9 - 0.5e9 * 3 / 8, 1);
  EXPECT_NEAR(*r.bandwidth->upper, 2e9 + 0.5e9 * 3 / 7, 1);
  // The complex trace searches its magnitude in dB.
  EXPECT_EQ(quill::SearchFrequency(*graph->TraceData(2, 1), KMarkerSearch::kMinimum), 1e9);
}

TEST_F(MarkerTest, ATrackingMarkerFollowsTheDataAPlainOneReadsTheNewValue) {
  Build();
  KMarker tracking = Marker(1, kGain, 2e9);
  tracking.search = KMarkerSearch::kMaximum;
  tracking.tracking = true;
  KMarker search = tracking;  // placed by a search, but not tracking
  search.number = 2;
  search.tracking = false;
  graph->SetMarkers({tracking, search, Marker(3, kGain, 2e9)});
  const auto time = fs::last_write_time(dir / "bpf.s2p");
  WriteText(dir / "bpf.s2p", kFilterMoved);
  fs::last_write_time(dir / "bpf.s2p", time + std::chrono::seconds(2));
  project->Update();
  EXPECT_EQ(graph->Markers()[0].frequency, 2.5e9);
  EXPECT_EQ(graph->Markers()[1].frequency, 2e9);
  EXPECT_EQ(graph->Markers()[2].frequency, 2e9);
  EXPECT_DOUBLE_EQ(Read(0).value, -2.0);
  EXPECT_DOUBLE_EQ(Read(2).value, -5.0);

  // The trace's file gone from the project: the marker stays, greyed with a reason.
  ASSERT_TRUE(project->DeleteDataFile("bpf"));
  project->Update();
  EXPECT_EQ(graph->Markers().size(), 3u);
  EXPECT_FALSE(Read(2).hasValue);
  EXPECT_FALSE(Read(2).problem.empty());
}

TEST_F(MarkerTest, RemovingAMeasurementRemovesItsMarkers) {
  Build();
  KMarker delta = Marker(3, kGain, 2e9);
  delta.reference = 2;
  graph->SetMarkers({Marker(1, kGain, 1.5e9), Marker(2, "bpf:S[2,1]", 2e9), delta});
  ASSERT_TRUE(graph->RemoveTemplate("bpf:S[2,1]"));
  ASSERT_EQ(graph->Markers().size(), 2u);
  EXPECT_EQ(graph->Markers()[0].number, 1);
  EXPECT_EQ(graph->Markers()[1].number, 3);
  EXPECT_EQ(graph->Markers()[1].reference, 0);  // its reference went
}

TEST_F(MarkerTest, SavedWithTheProjectReadBackAndKeptByTemplatesOnAllFilesEntries) {
  Build();
  graph->AddTemplate("All Files:K");
  ASSERT_TRUE(SaveAs(dir / "plain.prj"));
  const auto plain = ReadBytes(dir / "plain.prj");

  KMarker bw = Marker(2, kGain, 2e9);
  bw.search = KMarkerSearch::kMaximum;
  bw.tracking = true;
  bw.bandwidth = true;
  bw.bandwidthDb = 6;
  KMarker delta = Marker(9, "bpf:K", 1.5e9);
  delta.reference = 2;
  const std::vector<KMarker> markers = {Marker(1, "bpf:S[2,1]", 1.25e9), bw, delta};
  graph->SetMarkers(markers);
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto written = ReadBytes(dir / "p.prj");
  // The markers follow what a project without them holds, which stays as it was.
  ASSERT_GT(written.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), written.begin()));

  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(Graph("G").Markers(), markers);
  ASSERT_TRUE(project->Commit(true));
  EXPECT_EQ(ReadBytes(dir / "p.prj"), written);

  ASSERT_NE(OpenProject(dir / "plain.prj"), nullptr);
  EXPECT_TRUE(Graph("G").Markers().empty());

  // A template keeps the marker on the All-Files entry only, named by the entry; in a
  // project made from it the marker sits on the first data file.
  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr);
  project->SetDirty(true);
  platform.ui.fileAnswers.push_back(KFileDialogResult{(dir / "t.pjt").string(), 2});
  ASSERT_TRUE(manager.SaveDocumentAs(*project));
  ASSERT_NE(OpenProject(dir / "t.pjt", "pjt"), nullptr);
  ASSERT_EQ(Graph("G").Markers().size(), 1u);
  EXPECT_EQ(Graph("G").Markers()[0].trace, "All Files:K");
  EXPECT_EQ(Graph("G").Markers()[0].reference, 0);  // its reference was not kept
  EXPECT_TRUE(project->MakeUntitled("prj"));
  WriteText(dir / "new.s2p", kFilter);
  AddFile(dir / "new.s2p", kDataFileTouchstone);
  project->Update();
  graph = &Graph("G");
  ASSERT_TRUE(Read(0).hasValue) << Read(0).problem;
}

TEST_F(MarkerTest, ADamagedMarkerListIsRefusedWithItsGraphNamed) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "plain.prj"));
  const std::size_t start = ReadBytes(dir / "plain.prj").size();
  KMarker second = Marker(2, kGain, 2e9);
  second.reference = 1;
  graph->SetMarkers({Marker(1, kGain, 1.5e9), second});
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto good = ReadBytes(dir / "p.prj");
  // Tag (4 + 12), graph count (4), marker count (4); then a marker: number (4), trace
  // (4 + 16), frequency (8), search (4), tracking (4), bandwidth (4), N (8), reference (4).
  const std::size_t first = start + 4 + 12 + 4 + 4;
  const std::size_t size = 4 + 4 + 16 + 8 + 4 + 4 + 4 + 8 + 4;
  ASSERT_EQ(good.size(), first + 2 * size);
  const std::size_t secondAt = first + size;

  auto word = [](std::uint32_t v) {
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  auto real = [](double v) {
    std::vector<std::uint8_t> b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  struct Case {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const std::string graphG = "Damaged markers of graph 'G': ";
  const Case cases[] = {
      {"count", first - 4, word(17), "17 markers, more than 16"},
      {"number", first, word(0), "marker number 0 out of range or repeated"},
      {"repeated", secondAt, word(1), "marker number 1 out of range or repeated"},
      {"search", first + 32, word(3), "marker 1: unknown search 3"},
      {"frequency", first + 24, real(std::nan("")),
       "marker 1: a frequency or bandwidth level that is not a number"},
      {"reference", secondAt + size - 4, word(2), "marker 2: reference marker 2 does not exist"},
      {"tag", start + 4, {'X'}, nullptr},
      {"graph count", start + 16, word(2), nullptr},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    WriteBytes(dir / "x.prj", bytes);
    platform.ui.boxes.clear();
    EXPECT_EQ(OpenProject(dir / "x.prj"), nullptr) << c.what;
    ASSERT_FALSE(platform.ui.boxes.empty()) << c.what;
    const std::string message = c.message != nullptr ? graphG + c.message : "Read failed";
    EXPECT_EQ(BoxTexts().at(0), "Error Opening Project: " + message) << c.what;
    EXPECT_EQ(ReadBytes(dir / "x.prj"), bytes) << c.what;  // nothing lost
  }
  // Every cut inside the markers is a short file.
  for (std::size_t n = start + 1; n < good.size(); ++n) {
    WriteBytes(dir / "x.prj",
               std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    platform.ui.boxes.clear();
    EXPECT_EQ(OpenProject(dir / "x.prj"), nullptr) << n;
    ASSERT_FALSE(platform.ui.boxes.empty()) << n;
  }
}

}  // namespace
