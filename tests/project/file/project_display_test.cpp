// A data file's display settings (reference impedances, port pairing): set through the
// Display Options dialog, they move the graphs; they are saved with the project and read
// back; a project without them reads as 50 ohm; a damaged value is refused with a message
// that names the data file, and the file is left as it was.

#include <cstring>

#include "datafile/file_data_document.h"
#include "project_file_fixture.h"

namespace {

// A matched load: at R ohm its reflection is (50 - R) / (50 + R).
constexpr const char* kMatchedLoad = "# GHz S RI R 50\n1 0 0\n2 0 0\n";

struct DisplaySettingsTest : ProjectFileTest {
  void Build() {
    WriteText(dir / "load.s1p", kMatchedLoad);
    WriteText(dir / "amp.s2p", kTwoPort);
    AddFile(dir / "load.s1p", kDataFileTouchstone);
    AddFile(dir / "amp.s2p", kDataFileTouchstone);
    AddGraph("G", KNewGraphDlg::kIdRect).AddTemplate("load:Re(S[1,1])");
    project->Update();
  }
  KFileDataDocument& File(const std::string& name) {
    return dynamic_cast<KFileDataDocument&>(*project->FindDataFile(name));
  }
  double Reflection() {
    const TOutputData* trace = Graph("G").TraceData(1, 1);
    EXPECT_NE(trace, nullptr);
    return trace != nullptr ? trace->Value(1, 1) : 99.0;
  }
};

TEST_F(DisplaySettingsTest, TheDialogRefusesBadTextAndOkMovesTheGraphs) {
  Build();
  EXPECT_EQ(Reflection(), 0.0);
  project->SetDirty(false);

  // Typed: a value of 0, then text that is not a number, then 75 ohm.
  dialogs.displayAnswers.push_back(
      {{"0", kPairAdjacent}, {"75 ohm", kPairAdjacent}, {"75", kPairAdjacent}});
  ASSERT_TRUE(project->EditDataFileDisplay("load"));
  ASSERT_EQ(dialogs.displayRequests.size(), 1u);
  EXPECT_EQ(dialogs.displayRequests[0].first, "Display Options of 'load'");
  EXPECT_EQ(dialogs.displayRequests[0].second, "50");
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Parameter Entry Error: Reference impedance must be a number above 0: '0'",
                "Parameter Entry Error: Reference impedance must be a number above 0: '75 ohm'"}));
  EXPECT_EQ(File("load").DisplayReference().Text(), "75");
  EXPECT_TRUE(project->IsDirty());
  EXPECT_NEAR(Reflection(), -25.0 / 125.0, 1e-15);

  // Cancel changes nothing; the dialog shows the setting.
  project->SetDirty(false);
  ASSERT_FALSE(project->EditDataFileDisplay("load"));
  EXPECT_EQ(dialogs.displayRequests.back().second, "75");
  EXPECT_FALSE(project->IsDirty());

  // Back at 50 ohm the load is matched again.
  dialogs.displayAnswers.push_back({{"50", kPairHalves}});
  ASSERT_TRUE(project->EditDataFileDisplay("load"));
  EXPECT_TRUE(File("load").DisplayReference().IsDefault());
  EXPECT_EQ(File("load").PortPairing(), kPairHalves);
  EXPECT_EQ(Reflection(), 0.0);
  EXPECT_FALSE(project->EditDataFileDisplay("no such file"));
}

TEST_F(DisplaySettingsTest, SavedWithTheProjectAndReadBack) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "plain.prj"));
  const auto plain = ReadBytes(dir / "plain.prj");

  File("load").SetDisplayReference(*KDisplayReference::Parse("75", nullptr));
  File("amp").SetDisplayReference(*KDisplayReference::Parse("25,100", nullptr));
  File("amp").SetPortPairing(kPairHalves);
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto written = ReadBytes(dir / "p.prj");
  // The settings follow what a project without them holds, which stays as it was.
  ASSERT_GT(written.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), written.begin()));

  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(File("load").DisplayReference().Text(), "75");
  EXPECT_EQ(File("load").PortPairing(), kPairAdjacent);
  EXPECT_EQ(File("amp").DisplayReference().Text(), "25,100");
  EXPECT_EQ(File("amp").PortPairing(), kPairHalves);
  project->Update();
  EXPECT_NEAR(Reflection(), -25.0 / 125.0, 1e-15);
  ASSERT_TRUE(project->Commit(true));
  EXPECT_EQ(ReadBytes(dir / "p.prj"), written);

  // A project written without them reads as 50 ohm and adjacent pairs.
  ASSERT_NE(OpenProject(dir / "plain.prj"), nullptr);
  EXPECT_TRUE(File("load").DisplayReference().IsDefault());
  EXPECT_TRUE(File("amp").DisplayReference().IsDefault());
  EXPECT_EQ(File("amp").PortPairing(), kPairAdjacent);
}

TEST_F(DisplaySettingsTest, ADamagedSettingIsRefusedWithItsDataFileNamed) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "plain.prj"));
  const std::size_t start = ReadBytes(dir / "plain.prj").size();
  File("amp").SetDisplayReference(*KDisplayReference::Parse("25,100", nullptr));
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto good = ReadBytes(dir / "p.prj");
  // Tag (4 + 15), count (4); load: pairing, count 0; amp: pairing, count 2, 25, 100.
  const std::size_t load = start + 4 + 15 + 4;
  const std::size_t amp = load + 8;
  ASSERT_EQ(good.size(), amp + 8 + 16);

  struct Case {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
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
  const Case cases[] = {
      {"negative impedance", amp + 8, real(-5.0),
       "Damaged display settings of data file 'amp': Reference impedance must be a number "
       "above 0: '-5'"},
      {"not a number", amp + 16, real(std::nan("")),
       "Damaged display settings of data file 'amp': Reference impedance must be a number "
       "above 0: 'nan'"},
      {"pairing", load, word(7),
       "Damaged display settings of data file 'load': unknown port pairing 7"},
      {"tag", start + 4, {'X'}, "Read failed"},
      {"record count", start + 19, word(3), "Read failed"},
      {"value count", amp + 4, word(0x7FFFFFFF), "Read failed"},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    WriteBytes(dir / "x.prj", bytes);
    platform.ui.boxes.clear();
    EXPECT_EQ(OpenProject(dir / "x.prj"), nullptr) << c.what;
    ASSERT_FALSE(platform.ui.boxes.empty()) << c.what;
    EXPECT_EQ(BoxTexts().at(0), std::string("Error Opening Project: ") + c.message) << c.what;
    EXPECT_EQ(ReadBytes(dir / "x.prj"), bytes) << c.what;  // nothing lost
  }
  // Every cut inside the settings is a short file.
  for (std::size_t n = start + 1; n < good.size(); ++n) {
    WriteBytes(dir / "x.prj",
               std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    platform.ui.boxes.clear();
    EXPECT_EQ(OpenProject(dir / "x.prj"), nullptr) << n;
    EXPECT_EQ(BoxTexts().at(0), "Error Opening Project: Read failed") << n;
  }
}

}  // namespace
