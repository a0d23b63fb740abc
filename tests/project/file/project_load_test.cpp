// Loading project files: a whole project written and read back, moved projects, missing
// data files, templates, Revert, and damaged files.

#include <cmath>
#include <cstring>

#include "graph/graph_kind.h"
#include "project/project_file_image.h"
#include "project_file_fixture.h"

namespace {

using quill::TOutputDocument;

std::vector<std::string> TemplateNames(const TOutputDocument& graph) {
  std::vector<std::string> names;
  for (const auto& t : graph.Templates())
    names.push_back(t.name);
  return names;
}

// Measurement indices are 1-based, up to MeasurementCount inclusive.
std::vector<std::string> RecordNames(const TOutputDocument& graph) {
  std::vector<std::string> names;
  for (int i = 1; i <= graph.MeasurementCount(); ++i)
    names.push_back(graph.RecordName(i));
  return names;
}

/// A project with both data file kinds, every graph kind, All-Files entries on two axes
/// and legend options.
struct FullProjectTest : ProjectFileTest {
  // The data files sit at three depths so that the stored relative paths include subfolders. bpf
  // has interpolation turned on and amp is read-only, so both flags are written as non-default
  // values.
  void Build() {
    WriteText(dir / "data" / "amp.s2p", kTwoPort);
    WriteText(dir / "data" / "raw" / "amp_raw.prn", kRawTwoPort);
    WriteText(dir / "bpf.s2p", kTwoPort);
    AddFile(dir / "data" / "amp.s2p", kDataFileTouchstone);
    AddFile(dir / "data" / "raw" / "amp_raw.prn", kDataFileRaw);
    AddFile(dir / "bpf.s2p", kDataFileTouchstone);
    project->ToggleInterpolation("bpf");
    project->ToggleReadOnly("amp");

    TOutputDocument& rect = AddGraph("Gain", KNewGraphDlg::kIdRect);
    // An All Files template expands to one record per data file. Together with amp's own template,
    // Gain ends up with four records, listed further down.
    rect.AddTemplate("All Files:DB(|S[2,1]|)");
    rect.AddTemplate("amp:DB(|S[1,1]|)");
    // The second template uses the right axis, a custom legend name and a flag, so that template
    // fields beyond the name are round-tripped.
    rect.Template(2).leftAxis = false;
    rect.Template(2).legendMeasName = "input match";
    rect.Template(2).flags = quill::TMeasurementTemplate::kDefaultDataName;
    rect.Settings().legendMode = 2;
    rect.Settings().legendBorder = false;
    rect.Settings().legendHidden = true;
    rect.TraceFormat(3).colour = 7;
    AddGraph("Smith", KNewGraphDlg::kIdSmith).AddTemplate("All Files:S[1,1]");
    AddGraph("Polar", KNewGraphDlg::kIdPolar).AddTemplate("bpf:S[2,1]");
    TOutputDocument& table = AddGraph("Table", KNewGraphDlg::kIdTabular);
    table.AddTemplate("amp_raw:S[2,1]");
    table.AddTemplate("All Files:K");
    SetUnit(kUnitFrequency, kCodeMHz);
    project->SetAutoUpdate(true);
    KProjectBase::InterpSettings() = {123, 12, 0.25, 3};
    KFileFormatBuffer format;
    format.numberFormat = 0;
    format.dB = false;
    project->SetRawDataFormat(format);
  }
};

TEST_F(FullProjectTest, WhatIsWrittenReadsBackAndWritesTheSameBytes) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  std::vector<quill::KGridData> settings;
  std::vector<std::vector<std::string>> templates;
  std::vector<std::vector<std::string>> records;
  for (const char* name : {"Gain", "Smith", "Polar", "Table"}) {
    settings.push_back(Graph(name).Settings());
    // The loaded graphs are expected to have legendChanged false, so the saved copies are compared
    // with that field cleared.
    settings.back().legendChanged = false;
    templates.push_back(TemplateNames(Graph(name)));
    records.push_back(RecordNames(Graph(name)));
  }
  const auto written = ReadBytes(dir / "p.prj");

  // The globals are reset, so the units and interpolation values checked after the load can only
  // have come from the file.
  ResetUnits();
  KProjectBase::InterpSettings() = KInterpSettings();
  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_TRUE(platform.ui.boxes.empty());
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(project->GetDocPath(), (dir / "p.prj").string());

  ASSERT_EQ(project->DataFileCount(), 3u);
  const struct {
    const char* name;
    fs::path path;
    std::int32_t kind;
    bool interp;
    bool readOnly;
  } files[] = {
      {"amp", dir / "data" / "amp.s2p", kDataFileTouchstone, false, true},
      {"amp_raw", dir / "data" / "raw" / "amp_raw.prn", kDataFileRaw, false, false},
      {"bpf", dir / "bpf.s2p", kDataFileTouchstone, true, false},
  };
  // Records are 1-based and keep the order in which the files were added.
  for (std::size_t i = 0; i < 3; ++i) {
    const TSimDataRecord& r = project->DataFileRecord(i + 1);
    EXPECT_EQ(r.name, files[i].name);
    EXPECT_EQ(fs::path(r.path), files[i].path);
    EXPECT_EQ(r.kind, files[i].kind);
    TSimDataDocument* document = project->FindDataFile(r.name);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->UseInterpolation(), files[i].interp) << r.name;
    EXPECT_EQ(document->IsReadOnly(), files[i].readOnly) << r.name;
    // The reader kind follows the stored file kind: raw files get the raw reader, and the rest get
    // the Touchstone reader.
    EXPECT_EQ(document->GetReaderKind(),
              files[i].kind == kDataFileRaw ? kReaderRaw : kReaderTouchstone);
  }

  ASSERT_EQ(project->GraphCount(), 4u);
  const char* names[] = {"Gain", "Smith", "Polar", "Table"};
  const int kinds[] = {kGraphRect, kGraphSmith, kGraphPolar, kGraphTable};
  for (std::size_t i = 0; i < 4; ++i) {
    TOutputDocument& g = Graph(names[i]);
    EXPECT_EQ(project->GraphName(i + 1), names[i]);
    EXPECT_EQ(g.GetGraphType(), kinds[i]);
    EXPECT_EQ(g.Settings(), settings[i]) << names[i];
    EXPECT_EQ(TemplateNames(g), templates[i]);
    EXPECT_EQ(RecordNames(g), records[i]);
    // Every loaded graph is attached to the manager's "grd" template.
    EXPECT_EQ(g.GetTemplate(), manager.FindTemplate("grd"));
    EXPECT_FALSE(g.IsDirty());
  }
  EXPECT_EQ(RecordNames(Graph("Gain")),
            (std::vector<std::string>{"amp:DB(|S[1,1]|)", "amp:DB(|S[2,1]|)",
                                      "amp_raw:DB(|S[2,1]|)", "bpf:DB(|S[2,1]|)"}));
  const quill::TMeasurementTemplate& right = Graph("Gain").Template(2);
  EXPECT_FALSE(right.leftAxis);
  EXPECT_EQ(right.legendMeasName, "input match");
  EXPECT_EQ(right.flags, quill::TMeasurementTemplate::kDefaultDataName);

  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeMHz);
  EXPECT_TRUE(project->AutoUpdate());
  // The auto-update timer follows (the project posts the same when it is made and goes).
  EXPECT_GE(platform.posted.PendingCount(), 1u);
  EXPECT_EQ(KProjectBase::InterpSettings(), (KInterpSettings{123, 12, 0.25, 3}));
  EXPECT_EQ(project->RawDataFormat().numberFormat, 0);
  EXPECT_FALSE(project->RawDataFormat().dB);

  // The graphs find their measurements through the data files read.
  project->Update();
  EXPECT_NE(project->Measurements().FindItem("amp_raw:DB(|S[2,1]|)", false), nullptr);
  EXPECT_NE(project->Measurements().FindItem("bpf:S[2,1]", false), nullptr);
  EXPECT_EQ(Graph("Gain").TraceCount(1), 1);
  // The first trace of Gain has two points, one per frequency row of kTwoPort, so the data was
  // actually read through the restored paths.
  const TOutputData* trace = Graph("Gain").TraceData(1, 1);
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->PointCount(), 2);

  // A forced save right after the load reproduces the original bytes, so saving and then loading
  // is a fixed point.
  ASSERT_TRUE(project->Commit(true));
  EXPECT_EQ(ReadBytes(dir / "p.prj"), written);
}

// The whole directory moves with the project. Because the data files are stored relative to the
// project file, they resolve in the new place and no prompt appears.
TEST_F(FullProjectTest, AProjectMovedWithItsDataFilesLoadsWithoutPrompts) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const fs::path moved = dir.string() + "_moved";
  fs::remove_all(moved);
  fs::rename(dir, moved);
  fs::create_directories(dir);  // the fixture cleans up here
  const bool opened = OpenProject(moved / "p.prj") != nullptr;
  EXPECT_TRUE(opened);
  EXPECT_TRUE(platform.ui.boxes.empty()) << ::testing::PrintToString(BoxTexts());
  if (opened) {
    EXPECT_FALSE(project->IsDirty());
    ASSERT_EQ(project->DataFileCount(), 3u);
    EXPECT_EQ(fs::path(project->DataFileRecord(2).path), moved / "data" / "raw" / "amp_raw.prn");
  }
  fs::remove_all(moved);
}

TEST_F(FullProjectTest, AMissingDataFileIsOfferedForBrowsingAndDropped) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  fs::remove(dir / "bpf.s2p");
  fs::remove(dir / "data" / "amp.s2p");
  // Prompts come in record order, amp before bpf, so No applies to amp and Yes to bpf. Yes opens
  // the Add Data Document dialog once, yet both files end up dropped and the graphs stay.
  platform.ui.answers = {KMsgAnswer::No, KMsgAnswer::Yes};
  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr);
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "Could not find file 'amp'\nDo you want to browse for it?");
  EXPECT_EQ(platform.ui.boxes[0].icon, KMsgIcon::Question);
  EXPECT_EQ(platform.ui.boxes[0].buttons, KMsgButtons::YesNo);
  EXPECT_EQ(platform.ui.boxes[1].text, "Could not find file 'bpf'\nDo you want to browse for it?");
  ASSERT_EQ(dialogs.addRequests.size(), 1u);  // Yes for bpf only
  EXPECT_EQ(dialogs.addRequests[0].title, "Add Data Document");
  ASSERT_EQ(project->DataFileCount(), 1u);
  EXPECT_EQ(project->DataFileRecord(1).name, "amp_raw");
  EXPECT_EQ(project->GraphCount(), 4u);
  EXPECT_TRUE(project->IsDirty());  // so that saving is offered
}

TEST_F(FullProjectTest, ATemplateKeepsGraphsAndAllFilesEntriesOnly) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  // Save As a template through the document manager: the project stays as it was.
  project->SetDirty(true);
  // Choice 2 in the file dialog saves a template. The project itself keeps its path, document
  // template and dirty flag, and its graphs are not left in template mode.
  platform.ui.fileAnswers.push_back(KFileDialogResult{(dir / "t.pjt").string(), 2});
  ASSERT_TRUE(manager.SaveDocumentAs(*project));
  EXPECT_EQ(project->GetDocPath(), (dir / "p.prj").string());
  EXPECT_EQ(project->GetTemplate(), manager.FindTemplate("prj"));
  EXPECT_TRUE(project->IsDirty());
  EXPECT_FALSE(Graph("Gain").TemplateMode());

  // Loading the template keeps all four graphs and their settings but no data files. Only the All
  // Files entries survive, so Polar, which had only a bpf template, ends up with none.
  ASSERT_NE(OpenProject(dir / "t.pjt", "pjt"), nullptr);
  EXPECT_TRUE(project->IsTemplate());
  EXPECT_EQ(project->DataFileCount(), 0u);
  ASSERT_EQ(project->GraphCount(), 4u);
  EXPECT_EQ(TemplateNames(Graph("Gain")), (std::vector<std::string>{"All Files:DB(|S[2,1]|)"}));
  EXPECT_TRUE(TemplateNames(Graph("Polar")).empty());
  EXPECT_EQ(TemplateNames(Graph("Table")), (std::vector<std::string>{"All Files:K"}));
  EXPECT_EQ(Graph("Gain").Settings().legendMode, 2);

  // Turns the template into an untitled, dirty project of kind prj. A second call returns false
  // because the document is no longer a template.
  EXPECT_TRUE(project->MakeUntitled("prj"));
  EXPECT_EQ(project->GetDocPath(), "");
  EXPECT_EQ(project->GetTemplate(), manager.FindTemplate("prj"));
  EXPECT_TRUE(project->IsDirty());
  EXPECT_FALSE(project->MakeUntitled("prj"));

  // A data file added to the untitled project fills the All-Files entries.
  WriteText(dir / "new.s2p", kTwoPort);
  // Adding a data file fills each All Files entry with a record for that file.
  AddFile(dir / "new.s2p", kDataFileTouchstone);
  EXPECT_EQ(RecordNames(Graph("Gain")), (std::vector<std::string>{"new:DB(|S[2,1]|)"}));
}

TEST_F(FullProjectTest, RevertReadsTheFileAgainAndAFailedRevertChangesNothing) {
  Build();
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  project->DeleteGraph("Smith", kRemoveFull);
  ASSERT_TRUE(project->RenameDataFile("bpf", "filter") == kRenamed);
  // Revert rereads the file, undoing both the deleted graph and the rename, and clears the dirty
  // flag.
  ASSERT_TRUE(project->Revert(false));
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(project->GraphCount(), 4u);
  EXPECT_NE(project->FindDataFile("bpf"), nullptr);
  EXPECT_EQ(project->FindDataFile("filter"), nullptr);
  EXPECT_EQ(project->DataFileCount(), 3u);

  project->DeleteGraph("Smith", kRemoveFull);
  auto bytes = ReadBytes(dir / "p.prj");
  bytes.resize(bytes.size() - 3);
  WriteBytes(dir / "p.prj", bytes);
  // With three bytes cut from the file, Revert fails with one box. The project keeps its in-memory
  // state: three graphs after the second delete, and still dirty.
  EXPECT_FALSE(project->Revert(false));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error Opening Project: Read failed"}));
  EXPECT_EQ(project->GraphCount(), 3u);
  EXPECT_EQ(project->DataFileCount(), 3u);
  EXPECT_TRUE(project->IsDirty());
}

// ---- Damaged files

struct DamagedFileTest : FullProjectTest {
  // Each test starts from one saved full project, and good holds its bytes as the reference image.
  void SetUp() override {
    Build();
    ASSERT_TRUE(SaveAs(dir / "p.prj"));
    good = ReadBytes(dir / "p.prj");
  }
  /// Opens the bytes as a project; the message shown when it failed, "" when it opened.
  std::string Load(const std::vector<std::uint8_t>& bytes) {
    // Writes to x.prj, so p.prj itself is never damaged.
    WriteBytes(dir / "x.prj", bytes);
    platform.ui.boxes.clear();
    platform.ui.answers.clear();
    // Queues No answers so that any browse prompt raised for a data file path the damage makes
    // unfindable is declined.
    for (int i = 0; i < 8; ++i)
      platform.ui.answers.push_back(KMsgAnswer::No);
    // Returns an empty string when the open succeeds. Otherwise it returns the text of the first
    // Error Opening Project box, or "no message" when the open failed without one.
    if (OpenProject(dir / "x.prj") != nullptr) return "";
    for (const auto& b : platform.ui.boxes)
      if (b.caption == "Error Opening Project") return b.text;
    return "no message";
  }
  std::vector<std::uint8_t> good;
};

/// Every offset of the fixed part, then a stride through the graphs (the fuzz corpus
/// covers the rest).
std::vector<std::size_t> Offsets(std::size_t size) {
  // Covers every byte of the first 160, then every 11th, plus the last. For a 500-byte file that
  // gives 160 + 31 + 1 = 192 offsets.
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < size; at += at < 160 ? 1 : 11)
    offsets.push_back(at);
  offsets.push_back(size - 1);
  return offsets;
}

TEST_F(DamagedFileTest, WrongSignatureOrVersionIsNotAProjectFile) {
  auto bytes = good;
  // Byte 12 lies inside the signature at 9..18, and byte 19 starts the word after it.
  bytes[12] = 'X';
  EXPECT_EQ(Load(bytes), "Invalid project file");
  bytes = good;
  bytes[19] = 2;
  EXPECT_EQ(Load(bytes), "Invalid project file");
  // After the refusal, a second box comes from the document manager, and no project stays current.
  EXPECT_EQ(platform.ui.boxes.size(), 2u);  // then 32504
  EXPECT_EQ(platform.ui.boxes[1].text, "Unable to open document.");
  EXPECT_EQ(KFileViewProjectDoc::Current(), nullptr);  // no project remains
  // An empty file, a three-byte header and a file that does not exist all report Read failed.
  EXPECT_EQ(Load({}), "Read failed");
  EXPECT_EQ(Load({0x3A, 0x01, 0x01}), "Read failed");
  platform.ui.boxes.clear();
  EXPECT_EQ(OpenProject(dir / "none.prj"), nullptr);
  EXPECT_EQ(BoxTexts().at(0), "Error Opening Project: Read failed");
}

TEST_F(DamagedFileTest, EveryTruncationFailsCleanly) {
  for (std::size_t n : Offsets(good.size())) {
    const std::string message = Load(
        std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    // A cut inside the header or signature may report Invalid project file instead of Read failed.
    EXPECT_TRUE(message == "Read failed" || message == "Invalid project file")
        << "cut at " << n << ": " << message;
  }
}

TEST_F(DamagedFileTest, CorruptedBytesNeverCrash) {
  const std::uint8_t values[] = {0x00, 0xFF, 0x80, 0x7F};
  for (std::size_t at : Offsets(good.size())) {
    auto bytes = good;
    // The written value depends on offset % 4, so neighbouring bytes get different values. A
    // changed byte may still load, for example inside a name, and an empty message is accepted.
    const std::uint8_t value = values[at % 4];
    bytes[at] = value;
    const std::string message = Load(bytes);
    EXPECT_TRUE(message.empty() || message == "Read failed" || message == "Invalid project file")
        << "byte " << at << " = " << int{value} << ": " << message;
  }
}

// The raw data format block follows the header: values the Raw Data Format dialog could
// never store make the file damaged.
TEST_F(DamagedFileTest, ARawDataFormatOutOfRangeIsRefused) {
  // Block A starts at 23. Its angle unit is at +8 and its impedance at +24, and both are checked
  // on the good file before patching.
  constexpr std::size_t kRawFormat = 23;
  std::int32_t angleUnit = 0;
  std::memcpy(&angleUnit, good.data() + kRawFormat + 8, 4);
  double impedance = 0.0;
  std::memcpy(&impedance, good.data() + kRawFormat + 24, 8);
  ASSERT_EQ(angleUnit, 19);
  ASSERT_EQ(impedance, 50.0);
  struct Case {
    std::size_t offset;
    std::int32_t value;
  };
  for (const Case c :
       {Case{0, 3}, Case{0, -1}, Case{4, 3}, Case{8, 17}, Case{8, 9}, Case{12, 5}, Case{12, 11}}) {
    auto bytes = good;
    std::memcpy(bytes.data() + kRawFormat + c.offset, &c.value, 4);
    EXPECT_EQ(Load(bytes), "Read failed") << c.offset << " = " << c.value;
  }
  // Zero, negative and NaN impedances are all refused.
  for (const double z : {0.0, -50.0, std::nan("")}) {
    auto bytes = good;
    std::memcpy(bytes.data() + kRawFormat + 24, &z, 8);
    EXPECT_EQ(Load(bytes), "Read failed") << z;
  }
  auto specified = good;  // matrix size 0 while the size is specified
  const std::int32_t zero = 0;
  // Offset +20 is the matrix size field, the word the byte layout test found holding 3.
  std::memcpy(specified.data() + kRawFormat + 20, &zero, 4);
  std::memcpy(specified.data() + kRawFormat + 36, &zero, 4);
  EXPECT_EQ(Load(specified), "Read failed");
  auto radians = good;
  const std::int32_t code = 18;
  std::memcpy(radians.data() + kRawFormat + 8, &code, 4);
  // Code 18 in the angle field loads, so only the listed values are refused, not any change to the
  // field.
  EXPECT_EQ(Load(radians), "");
}

TEST_F(DamagedFileTest, HostileCountsAreRefusedBeforeAnythingIsMade) {
  auto patch = [this](std::size_t at, std::uint32_t value) {
    auto bytes = good;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  // The signature length is patched to a value far larger than the file.
  EXPECT_EQ(Load(patch(5, 0xFFFFFFF0u)), "Read failed");   // signature length
  EXPECT_EQ(Load(patch(63, 0x7FFFFFFFu)), "Read failed");  // data file count
  // A data file count equal to the file's byte size is more records than could possibly fit in it.
  EXPECT_EQ(Load(patch(63, static_cast<std::uint32_t>(good.size()))), "Read failed");
  EXPECT_EQ(Load(patch(67, 0xFFFFFFF0u)), "Read failed");  // first record's name
  std::uint32_t nameLength = 0;
  std::memcpy(&nameLength, good.data() + 67, 4);
  std::uint32_t pathLength = 0;
  std::memcpy(&pathLength, good.data() + 71 + nameLength, 4);
  // A record is laid out as name length, name, path length and path, so its kind sits at 67 + 4 +
  // name + 4 + path = 75 + name + path.
  EXPECT_EQ(Load(patch(75 + nameLength + pathLength, 4)), "Read failed");  // its kind
  // The graph count follows the three data file records.
  std::size_t at = 67;
  for (int i = 0; i < 3; ++i) {
    std::uint32_t len = 0;
    std::memcpy(&len, good.data() + at, 4);
    at += 4 + len;
    std::memcpy(&len, good.data() + at, 4);
    // Skips each record's name and path, each preceded by its length, plus its three words.
    at += 4 + len + 12;
  }
  std::uint32_t graphs = 0;
  std::memcpy(&graphs, good.data() + at, 4);
  ASSERT_EQ(graphs, 4u);
  graphsMade = 0;
  // graphsMade stays 0, so this count is refused before any graph maker runs.
  EXPECT_EQ(Load(patch(at, 0x80000000u)), "Read failed");
  EXPECT_EQ(graphsMade, 0);
  // One more graph than the four that were written means reading runs past the end and fails.
  EXPECT_EQ(Load(patch(at, 5)), "Read failed");
}

}  // namespace
