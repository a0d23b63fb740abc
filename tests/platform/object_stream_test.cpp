// The persistent object stream: exact bytes, round trips, the older header-less form,
// and hostile input (truncation, corruption, absurd lengths and counts).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/streamable_registry.h"
#include "support/allocation_probe.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small streamable class: a number, a text and an optional owned child.
class TNode : public KStreamable {
 public:
  std::string StreamableName() const override { return "TNode"; }
  std::uint32_t StreamableVersion() const override { return 2; }
  // The fields go out as number, text, then child reference, so a null child costs one tag byte
  // and a present one nests its whole frame inside this node's frame; Read must take them in this
  // same order.
  void Write(KObjectStreamWriter& out) const override {
    out.WriteWord(value);
    out.WriteString(text);
    out.WriteObjectRef(child.get());
  }
  // version is the class version found in the stream; the default 99 shows when Read never ran.
  void Read(KObjectStreamReader& in, std::uint32_t version) override {
    readVersion = version;
    value = in.ReadWord();
    text = in.ReadString();
    child = in.ReadOwned<TNode>();
  }

  std::uint32_t value = 0;
  std::string text;
  std::unique_ptr<TNode> child;
  std::uint32_t readVersion = 99;
};

// Built once on first use; the reader finds TNode through it by the name StreamableName returns,
// and an unknown name fails, as the unknown-class case shows.
const KStreamableRegistry& Registry() {
  static const KStreamableRegistry registry = [] {
    KStreamableRegistry r;
    r.Register<TNode>();
    return r;
  }();
  return registry;
}

// Returns every byte the writer produced, header included; a failed writer is reported, but its
// bytes are still returned.
template <class F>
Bytes Written(F&& write) {
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  write(writer);
  EXPECT_FALSE(writer.Failed());
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

KObjectStreamReader Reader(Bytes bytes) {
  return KObjectStreamReader(std::move(bytes), Registry());
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}
// Every written stream starts with these five bytes; bytes 1 and 2 read as the little-endian
// stream version, 0x0101 = 257.
const Bytes kHeader{0x3A, 0x01, 0x01, 0x00, 0x00};

TEST(ObjectStream, EncodingsAreLittleEndianAndLengthPrefixed) {
  const Bytes bytes = Written([](KObjectStreamWriter& w) {
    w.WriteWord(0x04030201);
    w.WriteInt32(-2);
    w.WriteBool(true);
    w.WriteDouble(1.0);
    w.WriteString("QUILLVIEW+");
    w.WriteString("");
    w.WriteNullString();
    w.WriteByte(0x7F);
  });
  // A bool takes a whole word, the double its eight IEEE bytes, and a string a four-byte length
  // and its bytes: the empty string has length 0, a null string length 0xFFFFFFFF and no bytes.
  const Bytes expected = Cat({kHeader,
                              {0x01, 0x02, 0x03, 0x04},
                              {0xFE, 0xFF, 0xFF, 0xFF},
                              {0x01, 0x00, 0x00, 0x00},
                              {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
                              {10, 0, 0, 0},
                              Text("QUILLVIEW+"),
                              {0, 0, 0, 0},
                              {0xFF, 0xFF, 0xFF, 0xFF},
                              {0x7F}});
  EXPECT_EQ(bytes, expected);

  auto r = Reader(bytes);
  EXPECT_EQ(r.StreamVersion(), 257u);
  EXPECT_EQ(r.ReadWord(), 0x04030201u);
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_EQ(r.ReadDouble(), 1.0);
  EXPECT_EQ(r.ReadString(), "QUILLVIEW+");
  // Starts true, so the check below proves ReadString cleared it for a present, empty string.
  bool isNull = true;
  EXPECT_EQ(r.ReadString(&isNull), "");
  EXPECT_FALSE(isNull);
  EXPECT_EQ(r.ReadString(&isNull), "");
  EXPECT_TRUE(isNull);
  EXPECT_EQ(r.ReadByte(), 0x7F);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ObjectStream, ObjectsAreFramedNumberedAndReferencedBack) {
  TNode a;
  a.value = 7;
  a.text = "a";
  a.child = std::make_unique<TNode>();
  a.child->value = 8;
  const Bytes bytes = Written([&](KObjectStreamWriter& w) {
    w.WriteObjectRef(&a);             // new: tag 2 and the frame; a is 1, its child 2
    w.WriteObjectRef(a.child.get());  // written before: tag 1 and number 2
    w.WriteObjectRef(nullptr);
  });
  // Bracket, name length 5 and name, class version 2, value 8, empty text, null child (tag 0),
  // closing bracket; its tag 2 sits just before it in the parent.
  const Bytes childFrame = Cat({{0x5B, 5, 0, 0, 0},
                                Text("TNode"),
                                {2, 0, 0, 0},
                                {8, 0, 0, 0},
                                {0, 0, 0, 0},
                                {0x00},
                                {0x5D}});
  // Numbers follow the order objects are opened: a is 1 and its child 2, so the second reference
  // is tag 1 with number 2.
  const Bytes expected = Cat({kHeader,
                              {0x02, 0x5B, 5, 0, 0, 0},
                              Text("TNode"),
                              {2, 0, 0, 0},
                              {7, 0, 0, 0},
                              {1, 0, 0, 0},
                              Text("a"),
                              {0x02},
                              childFrame,
                              {0x5D},
                              {0x01, 2, 0, 0, 0},
                              {0x00}});
  EXPECT_EQ(bytes, expected);

  auto r = Reader(bytes);
  auto first = r.ReadOwned<TNode>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->readVersion, 2u);
  EXPECT_EQ(first->value, 7u);
  EXPECT_EQ(first->text, "a");
  ASSERT_TRUE(first->child);
  EXPECT_EQ(first->child->value, 8u);
  // A back-reference yields the object already read, not a new owned copy; first still owns it.
  const KObjectRef back = r.ReadObjectRef();
  EXPECT_FALSE(back.owned);
  EXPECT_EQ(back.earlier, first->child.get());
  EXPECT_EQ(r.ReadObjectRef().get(), nullptr);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ObjectStream, ReadsHeaderlessVersionZeroStreams) {
  // 16-bit words, one-byte string lengths (255 = missing), no class versions.
  const Bytes bytes = Cat({{0x34, 0x12},
                           {3},
                           Text("abc"),
                           {0xFF},
                           {0x78, 0x56, 0x34, 0x12},
                           {0x02, 0x5B, 5},
                           Text("TNode"),
                           {9, 0},
                           {1},
                           Text("x"),
                           {0x00},
                           {0x5D},
                           {0x01, 1, 0}});
  auto r = Reader(bytes);
  // Without the header, words are 16 bits, string lengths one byte and frames carry no class
  // version, so Read gets version 0 and ReadWord takes two bytes.
  EXPECT_EQ(r.StreamVersion(), 0u);
  EXPECT_FALSE(r.HasObjectVersions());
  EXPECT_EQ(r.ReadWord(), 0x1234u);
  EXPECT_EQ(r.ReadString(), "abc");
  bool isNull = false;
  EXPECT_EQ(r.ReadString(&isNull), "");
  EXPECT_TRUE(isNull);
  EXPECT_EQ(r.ReadWord32(), 0x12345678u);
  KObjectRef node = r.ReadObjectRef();
  auto* typed = dynamic_cast<TNode*>(node.owned.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->readVersion, 0u);
  EXPECT_EQ(typed->value, 9u);
  EXPECT_EQ(typed->text, "x");
  EXPECT_EQ(r.ReadObjectRef().earlier, typed);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ObjectStream, RefusesWhatItCannotInterpret) {
  TNode node;
  const Bytes good = Written([&](KObjectStreamWriter& w) { w.WriteObjectRef(&node); });
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes newerClass = good;
  // Offset 16 is header 5 + tag 1 + bracket 1 + name length 4 + name 5: the low byte of the class
  // version word.
  newerClass[5 + 1 + 1 + 4 + 5] = 3;  // class version 3 of a class that knows 2
  Bytes unknownClass = good;
  unknownClass[5 + 1 + 1 + 4] = 'X';
  Bytes badEnd = good;
  badEnd.back() = 0x00;
  // Header byte 1 set to 0x02 gives stream version 0x0102 = 258.
  const Case cases[] = {
      {"unknown stream version", Cat({{0x3A, 0x02, 0x01, 0x00, 0x00}, {0}})},
      {"class version newer than known", newerClass},
      {"unknown class name", unknownClass},
      {"missing closing bracket", badEnd},
      {"unknown reference tag", Cat({kHeader, {0x03}})},
      {"reference to an object never read", Cat({kHeader, {0x01, 1, 0, 0, 0}})},
      {"reference number 0", Cat({kHeader, {0x01, 0, 0, 0, 0}})},
  };
  for (const auto& c : cases) {
    auto r = Reader(c.bytes);
    EXPECT_EQ(r.ReadOwned<TNode>(), nullptr) << c.what;
    EXPECT_TRUE(r.Failed()) << c.what;
  }
  // A reference back to an earlier object where a new owned one is required.
  const Bytes twice = Written([&](KObjectStreamWriter& w) {
    w.WriteObjectRef(&node);
    w.WriteObjectRef(&node);
  });
  // The second reference is tag 1, back to the first node; ReadOwned needs a new object there and
  // fails.
  auto r = Reader(twice);
  EXPECT_NE(r.ReadOwned<TNode>(), nullptr);
  EXPECT_EQ(r.ReadOwned<TNode>(), nullptr);
  EXPECT_TRUE(r.Failed());
}

TEST(ObjectStream, FailedStateSticksAndYieldsDefaults) {
  // A version 257 word takes four bytes and only two remain, so the first read fails; later reads
  // give zero or empty, zero-fill buffers and report nothing remaining.
  auto r = Reader(Cat({kHeader, {1, 0}}));
  EXPECT_EQ(r.ReadWord(), 0u);  // only two bytes left
  EXPECT_TRUE(r.Failed());
  Bytes dummy(1, 0xAA);
  r.ReadBytes(dummy.data(), dummy.size());
  EXPECT_EQ(dummy[0], 0);
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadDouble(), 0.0);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadObjectRef().get(), nullptr);
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ObjectStream, HostileLengthsAndCountsAllocateNothingLarge) {
  // Both values exceed the bytes left; a largest allocation under 4096 bytes shows the reader
  // fails without sizing a buffer from them.
  const Bytes cases[] = {
      Cat({kHeader, {0xF0, 0xFF, 0xFF, 0xFF}, Text("short")}),  // string length 0xFFFFFFF0
      Cat({kHeader, {0x00, 0x00, 0x00, 0x80}, Bytes(64, 0)}),   // count 2^31
  };
  testing::AllocationProbe probe;
  {
    auto r = Reader(cases[0]);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.Failed());
  }
  {
    auto r = Reader(cases[1]);
    EXPECT_EQ(r.ReadCount(1), 0u);
    EXPECT_TRUE(r.Failed());
  }
  EXPECT_LT(probe.Largest(), 4096u);
  // A count the remaining input can hold is accepted.
  auto r = Reader(Cat({kHeader, {4, 0, 0, 0}, Bytes(8, 0)}));
  EXPECT_EQ(r.ReadCount(2), 4u);
  EXPECT_EQ(r.Remaining(), 8u);
  EXPECT_EQ(r.ReadCount(0), 0u);  // reads the next word: zero
}

// Reads whatever a stream of nodes holds, as a reader of outside input would.
void Consume(const Bytes& bytes) {
  // Reads node after node until the reader fails or runs out of input.
  auto r = Reader(bytes);
  while (!r.Failed() && !r.AtEnd())
    r.ReadOwned<TNode>();
}

TEST(ObjectStream, TruncatedOrCorruptedStreamsFailCleanly) {
  TNode root;
  root.value = 3;
  root.text = "root text";
  TNode* tail = &root;
  // Children with texts of 0 to 3 letters, so cuts land in words, strings, tags and brackets at
  // several depths.
  for (int i = 0; i < 4; ++i) {
    tail->child = std::make_unique<TNode>();
    tail = tail->child.get();
    tail->text = std::string(static_cast<std::size_t>(i), 'z');
  }
  const Bytes good = Written([&](KObjectStreamWriter& w) {
    w.WriteObjectRef(&root);
    w.WriteObjectRef(root.child.get());
  });
  testing::AllocationProbe probe;
  // Each shorter prefix must leave the reader failed; only the empty prefix is exempt.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    auto r = Reader(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    r.ReadOwned<TNode>();
    r.ReadObjectRef();
    EXPECT_TRUE(r.Failed() || cut == 0) << "cut at " << cut;
  }
  // Only the absence of crashes and of large allocations is checked for corrupted bytes.
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const int value : {0x00, 0x01, 0x02, 0x5B, 0x5D, 0x80, 0xFF}) {
      Bytes bad = good;
      bad[at] = static_cast<std::uint8_t>(value);
      Consume(bad);
    }
  }
  EXPECT_LT(probe.Largest(), 4096u);
}

TEST(ObjectStream, DeepNestingIsRefusedNotOverflowed) {
  // Each level opens a node whose child reference opens the next one.
  Bytes bytes = kHeader;
  // One level: tag 2, bracket, name, class version 1, value 0, a null text; the next level's tag
  // stands where the child reference is read, and no level ever closes.
  const Bytes open = Cat({{0x02, 0x5B, 5, 0, 0, 0},
                          Text("TNode"),
                          {1, 0, 0, 0},
                          {0, 0, 0, 0},
                          {0xFF, 0xFF, 0xFF, 0xFF}});
  for (int i = 0; i < 5000; ++i)
    bytes.insert(bytes.end(), open.begin(), open.end());
  auto r = Reader(bytes);
  EXPECT_EQ(r.ReadOwned<TNode>(), nullptr);
  EXPECT_TRUE(r.Failed());
}

TEST(ObjectStream, WriterFailsWithItsStream) {
  std::ostringstream out;
  KObjectStreamWriter w(out);
  // The stream goes bad after the writer is built, so the failure must come from the write itself.
  out.setstate(std::ios::badbit);
  w.WriteWord(1);
  EXPECT_TRUE(w.Failed());
}

TEST(ObjectStream, ReadsFromAStreamUpToALimit) {
  // Nine bytes: the header and the word 5, well under the limit; the 100-byte stream exceeds its
  // limit of 50.
  std::istringstream small(std::string("\x3A\x01\x01\x00\x00\x05\x00\x00\x00", 9));
  auto r = KObjectStreamReader::FromStream(small, 1024, Registry());
  EXPECT_EQ(r.ReadWord(), 5u);
  EXPECT_TRUE(r.AtEnd());
  std::istringstream big(std::string(100, 'x'));
  EXPECT_TRUE(KObjectStreamReader::FromStream(big, 50, Registry()).Failed());
}

}  // namespace
}  // namespace quill
