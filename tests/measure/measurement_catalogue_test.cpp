/*
 * Tests the registered measurement catalogue, the measurement manager and measurement streaming.
 * The catalogue is checked for its categories, names, descriptions and parameters in sorted order.
 * Names must build into measurements whose node names and value kinds are checked, and malformed
 * names must be refused. The manager, built over the fake project, keeps one measurement per node
 * name and purges those with no dependents. Every kind must read back equal after writing, while
 * unknown wrapped labels and out-of-range modifiers fail the read.
 */
#include <gtest/gtest.h>

#include "fake_source.h"
#include "measure/group_delay_meas.h"
#include "measure/measurement_catalogue.h"
#include "measure/vswr_meas.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

#include <sstream>

TEST(MeasurementCatalogue, RegisteredKindsInSortedOrder) {
  const auto& cat = MeasurementCatalogue();
  ASSERT_EQ(cat.CategoryCount(), 5);
  EXPECT_EQ(cat.CategoryName(1), "Port Parameters");
  EXPECT_EQ(cat.CategoryName(2), "Port Parameters (Mixed Mode)");
  EXPECT_EQ(cat.CategoryName(3), "Real Measurements");
  EXPECT_EQ(cat.CategoryName(4), "Sweep Phase and Delay");
  EXPECT_EQ(cat.CategoryName(5), "Two-Port Noise Parameters");
  std::vector<std::string> names;
  // Categories 1 to 3 hold 6 port, 4 mixed-mode and 10 real kinds, listed here in order.
  for (int c = 1; c <= 3; ++c)
    for (int i = 1; i <= cat.TemplateCount(c); ++i)
      names.push_back(cat.TemplateName(c, i));
  EXPECT_EQ(names, (std::vector<std::string>{"ABCD", "G",   "H",    "S",     "Y",    "Z",   "SCC",
                                             "SCD",  "SDC", "SDD",  "B1",    "GMax", "K",   "MSG",
                                             "MU1",  "MU2", "PASS", "RECIP", "U",    "VSWR"}));
  EXPECT_EQ(cat.Description(1, 1), "Chain Matrix (ABCD Param, 2 port only)");
  EXPECT_EQ(cat.Description(2, 3), "Mixed-Mode S, differential out, common in (2N ports)");
  EXPECT_EQ(cat.Description(3, 10), "Voltage Standing Wave Ratio");
  EXPECT_EQ(cat.Description(3, 7), "Passivity: largest singular value of S");
  // S: data file, two ports, result kind complex.
  ASSERT_EQ(cat.ParameterCount(1, 4), 4);
  EXPECT_EQ(*cat.Parameter(1, 4, 1)->label, "Data File Name");
  EXPECT_EQ(cat.Parameter(1, 4, 1)->values, (std::array<int32_t, 3>{99, 1, 0}));
  EXPECT_EQ(*cat.Parameter(1, 4, 3)->label, "Port 2 Index");
  EXPECT_EQ(cat.Parameter(1, 4, 4)->kind, KTemplateParameter::kResultKind);
  EXPECT_EQ(cat.Parameter(1, 4, 4)->values[0], 2);
  // SDD likewise.
  ASSERT_EQ(cat.ParameterCount(2, 4), 4);
  EXPECT_EQ(cat.Parameter(2, 4, 4)->values[0], 2);
  // VSWR: data file, port, result kind real.
  EXPECT_EQ(*cat.Parameter(3, 10, 2)->label, "Port Index");
  EXPECT_EQ(cat.Parameter(3, 10, 3)->values[0], 1);
  EXPECT_FALSE(cat.FindTemplate("s"));
  // Group delay and unwrapped phase of every complex port-parameter kind; GD has an
  // aperture as its third number.
  names.clear();
  for (int i = 1; i <= cat.TemplateCount(4); ++i)
    names.push_back(cat.TemplateName(4, i));
  EXPECT_EQ(names,
            (std::vector<std::string>{"GD(ABCD)",  "GD(G)",    "GD(H)",    "GD(S)",  "GD(SCC)",
                                      "GD(SCD)",   "GD(SDC)",  "GD(SDD)",  "GD(Y)",  "GD(Z)",
                                      "UPH(ABCD)", "UPH(G)",   "UPH(H)",   "UPH(S)", "UPH(SCC)",
                                      "UPH(SCD)",  "UPH(SDC)", "UPH(SDD)", "UPH(Y)", "UPH(Z)"}));
  EXPECT_EQ(cat.Description(4, 4), "Group Delay of S[i,j] in seconds (N: points each side)");
  ASSERT_EQ(cat.ParameterCount(4, 4), 5);
  EXPECT_EQ(*cat.Parameter(4, 4, 4)->label, "Aperture N");
  EXPECT_EQ(cat.Parameter(4, 4, 4)->values, (std::array<int32_t, 3>{1000, 0, 0}));
  EXPECT_EQ(cat.Parameter(4, 4, 5)->values[0], 1);
  // The noise parameters: the data file only; GOPT is complex, the others real.
  names.clear();
  // The noise kinds take only the data file, so parameter 2 is the result kind. The loop pairs
  // each name with its first value.
  for (int i = 1; i <= cat.TemplateCount(5); ++i)
    names.push_back(cat.TemplateName(5, i) + ":" +
                    std::to_string(cat.Parameter(5, i, 2)->values[0]));
  EXPECT_EQ(names, (std::vector<std::string>{"GOPT:2", "NF50:1", "NFMIN:1", "RN:1"}));
}

// The built name drops spaces inside the measurement part and leading spaces of the source. The
// space before the colon survives, so " amp : DB ( | S [ 2 , 1 ] | ) " becomes "amp
// :DB(|S[2,1]|)". A group-delay aperture of 0 is not written back. Ang around GD is dropped, since
// GD is already real. DB(S[1,1]) stays complex.
TEST(MeasurementCatalogue, NamesRoundTripThroughTheCatalogue) {
  struct Case {
    const char* name;
    const char* built;  // the node name of the measurement made from it
    int32_t valueKind;
  };
  const Case cases[] = {
      {"amp:S[1,1]", "amp:S[1,1]", 2},
      {"amp:Re(Z[2,2])", "amp:Re(Z[2,2])", 1},
      {"amp:DB(|S[2,1]|)", "amp:DB(|S[2,1]|)", 1},
      {"amp:Ang(ABCD[1,2])", "amp:Ang(ABCD[1,2])", 1},
      {"amp:Im(Y[2,1])", "amp:Im(Y[2,1])", 1},
      {"amp:DB(Ang(H[1,2]))", "amp:DB(Ang(H[1,2]))", 1},
      {"amp:G[2,2]", "amp:G[2,2]", 2},
      {"amp:DB(S[1,1])", "amp:DB(S[1,1])", 2},
      {"amp:GD(S[2,1])", "amp:GD(S[2,1])", 1},
      {"amp:GD(Z[1,2],0)", "amp:GD(Z[1,2])", 1},
      {"amp:Ang(GD(ABCD[1,2],4))", "amp:GD(ABCD[1,2],4)", 1},
      {"amp:UPH(Y[2,2])", "amp:UPH(Y[2,2])", 1},
      {"amp:VSWR[2]", "amp:VSWR[2]", 1},
      {"amp:DB(VSWR[1])", "amp:DB(VSWR[1])", 1},
      {"amp:GMax", "amp:GMax", 1},
      {"amp:DB(MSG)", "amp:DB(MSG)", 1},
      {"amp:K", "amp:K", 1},
      {"amp:B1", "amp:B1", 1},
      {"amp:|GMax|", "amp:GMax", 1},  // real kinds ignore the modifier
      {" amp : DB ( | S [ 2 , 1 ] | ) ", "amp :DB(|S[2,1]|)", 1},
      {"All Files:S[1,2]", "All Files:S[1,2]", 2},
  };
  for (const auto& c : cases) {
    auto m = MeasurementCatalogue().CreateFromName(c.name);
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->GetName(), c.built) << c.name;
    EXPECT_EQ(m->GetSourceName() + ":" + m->GetLabel(), c.built) << c.name;
    EXPECT_EQ(m->GetValueKind(), c.valueKind) << c.name;
  }
}

TEST(MeasurementCatalogue, RejectsNamesItCannotBuild) {
  for (const char* name :
       {"amp:s[1,1]", "amp:Q[1,1]", "amp:S[1,2", "amp:S[1]", "amp:S[]", "amp:S[1,2,3]", "amp:VSWR",
        "amp:VSWR[1,2]", "amp:K[1]", "amp:S[1,2,3,4,5,6,7,8,9,10,11]", "amp:"})
    EXPECT_FALSE(MeasurementCatalogue().CreateFromName(name)) << name;
}

// FindOrCreate returns the same object for names that build to the same node name. Names with no
// source part, or that fail to parse, give null. FindItem with false only looks and does not
// create. Add of a name already present returns the existing K measurement, so the count stays at
// 2.
TEST(MeasurementManager, OneObjectPerNameAndPurgeOfUnused) {
  TFakeProject project;
  auto& mm = project.measurements;
  TMeasurement* a = mm.FindOrCreate("amp:DB(|S[2,1]|)");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mm.FindOrCreate("amp:DB(|S[2,1]|)"), a);
  EXPECT_EQ(mm.FindOrCreate("amp: DB( |S[2,1]| )"), a);  // same node name once built
  EXPECT_EQ(mm.FindOrCreate("S[1,1]"), nullptr);         // no source part
  EXPECT_EQ(mm.FindOrCreate("amp:S[1,2"), nullptr);
  EXPECT_EQ(mm.FindItem("amp:K", false), nullptr);
  EXPECT_EQ(mm.Count(), 1);
  EXPECT_EQ(a->GetContainer(), &mm);

  // A user: a graph-like node that depends on the measurement.
  TBiGraphNode graph("g");
  a->AddDependent(graph);
  TMeasurement* k = mm.FindOrCreate("amp:K");
  EXPECT_EQ(mm.Add(MeasurementCatalogue().CreateFromName("amp:K")), k);
  EXPECT_EQ(mm.Count(), 2);
  // Only K has no dependent, so the first purge keeps a. Once the graph stops depending on a, the
  // second purge removes it as well.
  mm.PurgeUnused();
  ASSERT_EQ(mm.Count(), 1);
  EXPECT_EQ(&mm.At(1), a);
  a->RemoveDependent(graph);
  mm.PurgeUnused();
  EXPECT_EQ(mm.Count(), 0);
}

TEST(MeasurementStream, EveryKindReadsBackEqual) {
  // The stream classes are registered so the reader can rebuild each stored kind by name.
  RegisterMeasurementStreamClasses();
  for (const char* name :
       {"a:S[2,1]", "a:Re(Y[1,2])", "a:Im(Z[2,2])", "a:|H[1,1]|", "a:Ang(G[2,1])",
        "a:DB(|ABCD[1,2]|)", "a:GMax", "a:DB(K)", "a:B1", "a:DB(VSWR[3])", "a:MSG", "a:GD(S[2,1])",
        "a:GD(Y[1,2],3)", "a:UPH(Z[2,2])"}) {
    auto m = MeasurementCatalogue().CreateFromName(name);
    std::ostringstream out;
    quill::KObjectStreamWriter writer(out);
    writer.WriteObjectRef(m.get());
    const std::string bytes = out.str();
    quill::KObjectStreamReader reader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto back = reader.ReadOwned<TMeasurement>();
    ASSERT_TRUE(back) << name;
    EXPECT_TRUE(reader.AtEnd()) << name;
    EXPECT_EQ(back->StreamableName(), m->StreamableName());
    EXPECT_EQ(back->GetName(), name);
    EXPECT_EQ(back->GetLabel(), m->GetLabel());
    EXPECT_EQ(back->ComplexModifier(), m->ComplexModifier());
    EXPECT_EQ(back->DbFlag(), m->DbFlag());
    EXPECT_EQ(back->PowerQuantity(), m->PowerQuantity());
    EXPECT_EQ(back->UseAdmittanceSweep(), m->UseAdmittanceSweep());
    EXPECT_EQ(back->DataKind(), m->DataKind());
    // A measurement read back from a stream comes back marked changed.
    EXPECT_TRUE(back->IsChanged());
  }
}

// A stored group delay whose wrapped label names no complex kind is damage.
TEST(MeasurementStream, PhaseKindOfAnUnknownParameterIsRefused) {
  RegisterMeasurementStreamClasses();
  // Source "a", label "Q" and ports 1, 1. Writing succeeds; only reading refuses it.
  KGroupDelayMeas stray("a", "Q", 1, 1, 0);
  std::ostringstream out;
  quill::KObjectStreamWriter writer(out);
  writer.WriteObjectRef(&stray);
  const std::string bytes = out.str();
  quill::KObjectStreamReader reader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_FALSE(reader.ReadOwned<TMeasurement>());
}

TEST(MeasurementStream, BodyLayoutAndDamagedInput) {
  auto s = MeasurementCatalogue().CreateFromName("a:S[2,1]");
  std::ostringstream out;
  quill::KObjectStreamWriter writer(out);
  s->Write(writer);
  // The body of a TSParMeas: three base versions, the TMeasurement part (three strings with
  // 32-bit lengths, eight words), then the two ports.
  const std::string all = out.str();
  // Worked size: 3 version words (12), strings "a:S[2,1]" (4 + 8), "a" (4 + 1) and "S[2,1]" (4 +
  // 6), eight words (32) and two ports (8) make 79 bytes at the end of the stream.
  const size_t bodySize = 3 * 4 + (4 + 8) + (4 + 1) + (4 + 6) + 8 * 4 + 2 * 4;
  const size_t start = all.size() - bodySize;
  // Reads a little-endian 32-bit word: byte at + 3 is the most significant and byte at the lowest.
  auto word = [&](size_t at) {
    uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
      v = (v << 8) | static_cast<uint8_t>(all[at + static_cast<size_t>(b)]);
    return v;
  };
  EXPECT_EQ(word(start), 1u);
  EXPECT_EQ(word(start + 4), 1u);
  EXPECT_EQ(word(start + 8), 1u);
  // The last two words are the ports of S[2,1], so port 2 comes first, then port 1.
  EXPECT_EQ(word(all.size() - 8), 2u);
  EXPECT_EQ(word(all.size() - 4), 1u);

  // A complex modifier outside 0..4 fails the stream instead of making a strange object.
  auto k = MeasurementCatalogue().CreateFromName("a:Re(S[1,1])");
  std::ostringstream bad;
  quill::KObjectStreamWriter w2(bad);
  w2.WriteObjectRef(k.get());
  std::string bytes = bad.str();
  const std::string marker = "Re(S[1,1])";
  // rfind finds the stored label rather than the name, which precedes it. Three words past the
  // label's end is the modifier word, and writing 9 into its low byte sets it to 9.
  const size_t at = bytes.rfind(marker) + marker.size() + 3 * 4;  // reservedA, B, sourceKind
  bytes[at] = 9;
  RegisterMeasurementStreamClasses();
  quill::KObjectStreamReader reader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_FALSE(reader.ReadOwned<TMeasurement>());
  EXPECT_TRUE(reader.Failed());
}
