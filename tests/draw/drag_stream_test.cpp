// Stored form of drawing objects and documents: exact bytes, round trips with group
// chains, older streams, refused versions, and damaged input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draw/drag_object_document.h"
#include "draw/drag_rectangle.h"
#include "draw/draw_streamables.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "support/allocation_probe.h"

namespace quill {
namespace {

// The static manager is built on the first call and then shared by every test and every document
// made in this file.
KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

using Bytes = std::vector<std::uint8_t>;

// Runs the write callback against a writer over an in-memory string stream and returns what it
// produced as bytes. It also records a test failure if the writer reports an error.
template <class F>
Bytes Written(F&& write) {
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  write(writer);
  EXPECT_FALSE(writer.Failed());
  const std::string s = out.str();
  return Bytes(s.begin(), s.end());
}

// Appends the value as four bytes, lowest byte first. For example, 14 becomes 0E 00 00 00, and -1
// becomes FF FF FF FF through the unsigned cast.
void Word(Bytes& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
void Text(Bytes& b, const std::string& s) {
  b.insert(b.end(), s.begin(), s.end());
}

// Registers the drawing classes in the global registry on every call, before the reader is built,
// so that any class name met in the stream can be resolved.
KObjectStreamReader Reader(Bytes bytes) {
  RegisterDrawStreamables(KStreamableRegistry::Global());
  return KObjectStreamReader(std::move(bytes));
}

TEST(DragStream, RectangleBytes) {
  TDragRectangle r({1, 2}, {30, 40});
  r.AddFlags(kDragNeverCut);
  const Bytes bytes = Written([&](KObjectStreamWriter& w) { w.WriteObjectRef(&r); });
  // The stream's five header bytes, then the two bytes that come before the class name's length
  // word.
  Bytes expected{0x3A, 0x01, 0x01, 0x00, 0x00, 0x02, 0x5B};
  Word(expected, 14);
  Text(expected, "TDragRectangle");
  // Every field is one little-endian word: three versions, then the rectangle's bounds, its
  // origin, the flags, the level, the orientation and the next-link, and finally the stretch mode.
  for (const std::int32_t v : {1, 2, 1,             // class, stretch part, object part versions
                               1, 2, 30, 40, 1, 2,  // bounds, origin
                               0x401, 0, 1, 0,      // flags, level, orientation, no next
                               3}) {                // stretchMode
    Word(expected, v);
  }
  expected.push_back(0x5D);
  EXPECT_EQ(bytes, expected);
}

TEST(DragStream, DocumentRoundTripKeepsGroupsAndResetsTransientState) {
  TDragObjectDocument doc(Manager());
  auto group = std::make_unique<TDragRectangle>(TPoint{0, 0}, TPoint{100, 100});
  auto inner = std::make_unique<TDragRectangle>(TPoint{10, 10}, TPoint{20, 20});
  inner->AttachChild(std::make_unique<TDragRectangle>(TPoint{12, 12}, TPoint{14, 14}));
  group->AttachChild(std::move(inner));
  group->AttachChild(std::make_unique<TDragRectangle>(TPoint{50, 50}, TPoint{60, 60}));
  TDragObject* g = doc.Container().InsertObject(std::move(group));
  auto turned = std::make_unique<TDragRectangle>(TPoint{-40, 5}, TPoint{-20, 5});
  // The object is rotated and flipped so that its orientation and origin differ from the defaults,
  // and the round trip has something real to carry.
  turned->Rotate(1, {0, 0});
  turned->Flip(0, {3, 3});
  turned->AddFlags(kDragExclusive | kDragNoCopy);
  turned->SetPriority(9);
  TDragObject* t = doc.Container().InsertObject(std::move(turned));
  doc.Container().Select(t);

  const Bytes bytes = Written([&](KObjectStreamWriter& w) { EXPECT_TRUE(doc.WriteTo(w)); });
  TDragObjectDocument copy(Manager());
  auto in = Reader(bytes);
  ASSERT_TRUE(copy.ReadFrom(in));
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(copy.Container().Count(), 2);

  const TDragObject* g2 = copy.Container().Object(1);
  // Compares the group's members position by position, so both sides must list their descendants
  // in the same order.
  const auto members = g2->Descendants();
  const auto original = g->Descendants();
  ASSERT_EQ(members.size(), original.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i]->GetRect(), original[i]->GetRect()) << i;
    EXPECT_EQ(members[i]->Level(), original[i]->Level()) << i;
    EXPECT_EQ(members[i]->Flags(), original[i]->Flags()) << i;
  }
  EXPECT_EQ(members[2]->Parent(), members[1]);  // the (12,12) member under (10,10)
  EXPECT_EQ(members[0]->Parent(), g2);

  const TDragObject* t2 = copy.Container().Object(2);
  EXPECT_NE(dynamic_cast<const TDragRectangle*>(t2), nullptr);
  EXPECT_EQ(t2->GetRect(), t->GetRect());
  EXPECT_EQ(t2->GetOrigin(), t->GetOrigin());
  EXPECT_EQ(t2->Orientation(), t->Orientation());
  EXPECT_EQ(t2->Flags(), t->Flags());
  EXPECT_FALSE(t2->IsSelected());
  // Selection and priority are not carried through the stream. The copy comes back unselected,
  // with priority 1 instead of the 9 set before writing.
  EXPECT_EQ(t2->Priority(), 1);
  EXPECT_TRUE(copy.Container().Selection().IsEmpty());
}

TEST(DragStream, ChainsMarkedNotStoredAreCut) {
  auto group = std::make_unique<TDragRectangle>(TPoint{0, 0}, TPoint{100, 100});
  group->AttachChild(std::make_unique<TDragRectangle>(TPoint{1, 1}, TPoint{2, 2}));
  group->AddFlags(kDragChainNotStored);
  // The child is reached through the group's chain link, so it can also be written on its own as a
  // separate object reference.
  const TDragObject* child = group->Next();
  const Bytes bytes = Written([&](KObjectStreamWriter& w) {
    w.WriteObjectRef(group.get());
    w.WriteObjectRef(child);
  });
  auto in = Reader(bytes);
  auto g = in.ReadOwned<TDragObject>();
  auto c = in.ReadOwned<TDragObject>();
  ASSERT_TRUE(g && c);
  // Once the chain is cut, the child reads back as a free top-level object, with level 0 and no
  // parent.
  EXPECT_EQ(g->Next(), nullptr);
  EXPECT_EQ(c->Level(), 0);
  EXPECT_EQ(c->Parent(), nullptr);
}

Bytes OldRectangle(std::uint32_t flags) {
  // No header: version 0, one-byte string lengths, no versions.
  Bytes b{0x02, 0x5B, 14};
  Text(b, "TDragRectangle");
  for (const std::int32_t v : {5, 6, 7, 8, 5, 6})
    Word(b, v);
  Word(b, static_cast<std::int32_t>(flags));
  for (const std::int32_t v : {0, 1, 0, 3})
    Word(b, v);
  b.push_back(0x5D);
  return b;
}

TEST(DragStream, OldStreamsAndRefusedVersions) {
  auto in = Reader(OldRectangle(0));
  auto r = in.ReadOwned<TDragObject>();
  ASSERT_TRUE(r);
  // Even with flags written as 0, an old stream must come back stretchable.
  EXPECT_TRUE(r->HasFlag(kDragStretchable));  // stored before the flag existed
  EXPECT_EQ(r->GetRect(), (TRect{5, 6, 7, 8}));

  // A whole old document: the object count is a 32-bit word there too.
  Bytes oldDoc;
  Word(oldDoc, 1);
  const Bytes one = OldRectangle(0);
  oldDoc.insert(oldDoc.end(), one.begin(), one.end());
  TDragObjectDocument doc(Manager());
  auto docIn = Reader(oldDoc);
  ASSERT_TRUE(doc.ReadFrom(docIn));
  EXPECT_TRUE(docIn.AtEnd());
  EXPECT_EQ(doc.Container().Count(), 1);

  TDragRectangle rect;
  const Bytes good = Written([&](KObjectStreamWriter& w) { w.WriteObjectRef(&rect); });
  // Five header bytes, the two bytes before the length word, the 4-byte length word and the 14
  // characters of the class name: 25 bytes in all.
  const std::size_t versions = 5 + 1 + 1 + 4 + 14;  // offset of the class version
  struct Case {
    const char* what;
    std::size_t at;
  };
  for (const Case c : {Case{"class version", versions}, Case{"stretch part version", versions + 4},
                       Case{"object part version", versions + 8}}) {
    Bytes bad = good;
    // Each version fits in its lowest byte, so writing 7 there makes that one word read as 7, and
    // the reader must then refuse the object and stay failed.
    bad[c.at] = 7;
    auto reader = Reader(bad);
    EXPECT_EQ(reader.ReadOwned<TDragObject>(), nullptr) << c.what;
    EXPECT_TRUE(reader.Failed()) << c.what;
  }
}

TEST(DragStream, HostileEntriesAreDroppedOrRefused) {
  TDragRectangle rect({0, 0}, {10, 10});
  // A document stream is built by hand: a header, then an object count of 1, then the rectangle's
  // bytes without its own five-byte header.
  Bytes doc{0x3A, 0x01, 0x01, 0x00, 0x00};
  Word(doc, 1);
  const Bytes one = Written([&](KObjectStreamWriter& w) { w.WriteObjectRef(&rect); });
  doc.insert(doc.end(), one.begin() + 5, one.end());
  // Level 1 for a top-level entry: not insertable.
  Bytes nested = doc;
  // The offset is 9 bytes of header and count, 25 bytes up to the versions, 12 bytes of three
  // version words, and then 28 bytes (four bounds words, two origin words, one flags word). That
  // lands on the low byte of the level word.
  nested[9 + 1 + 1 + 4 + 14 + 12 + 28] = 1;
  TDragObjectDocument target(Manager());
  auto in = Reader(nested);
  EXPECT_TRUE(target.ReadFrom(in));
  EXPECT_EQ(target.Container().Count(), 0);
  // Coordinates far outside any drawing are pulled in.
  Bytes far = doc;
  for (int i = 0; i < 4; ++i)
    far[9 + 1 + 1 + 4 + 14 + 12 + 8 + static_cast<std::size_t>(i)] = 0x7F;
  auto farIn = Reader(far);
  ASSERT_TRUE(target.ReadFrom(farIn));
  // The same target is read again. Here a read succeeds and its one object's right edge is clamped
  // to the limit; objects are numbered from 1.
  EXPECT_EQ(target.Container().Object(1)->GetRect().right, TDragObject::kReadCoordinateLimit);
}

TEST(DragStream, DamagedDocumentsFailCleanly) {
  TDragObjectDocument doc(Manager());
  auto group = std::make_unique<TDragRectangle>(TPoint{0, 0}, TPoint{100, 100});
  group->AttachChild(std::make_unique<TDragRectangle>(TPoint{1, 1}, TPoint{2, 2}));
  doc.Container().InsertObject(std::move(group));
  doc.Container().InsertObject(std::make_unique<TDragRectangle>());
  const Bytes good = Written([&](KObjectStreamWriter& w) { doc.WriteTo(w); });

  // Each read below must keep probe.Largest() under 64 KiB, so damaged lengths or counts cannot
  // lead to a large allocation.
  testing::AllocationProbe probe;
  // Every cut from the end of the header up to one byte short of the full stream must make the
  // read fail.
  for (std::size_t cut = 5; cut < good.size(); ++cut) {
    TDragObjectDocument target(Manager());
    auto in = Reader(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_FALSE(target.ReadFrom(in)) << "cut at " << cut;
  }
  for (std::size_t at = 5; at < good.size(); ++at) {
    // Every byte after the header is replaced in turn by each of these values. 0x5B and 0x5D are
    // the two bytes that enclose each object in RectangleBytes.
    for (const int value : {0x00, 0x01, 0x02, 0x5B, 0x5D, 0x80, 0xFF}) {
      Bytes bad = good;
      bad[at] = static_cast<std::uint8_t>(value);
      TDragObjectDocument target(Manager());
      auto in = Reader(bad);
      // The result is ignored here. Only the allocation bound checked after the loop applies to
      // these reads.
      target.ReadFrom(in);
    }
  }
  EXPECT_LT(probe.Largest(), 64u * 1024u);
}

TEST(DragStream, DocumentFilesCommitOpenAndRevert) {
  const auto dir = std::filesystem::temp_directory_path() / "quill_drag_doc_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "drawing.drw";

  TDragObjectDocument doc(Manager());
  doc.SetDocPath(path.string());
  doc.Container().InsertObject(std::make_unique<TDragRectangle>(TPoint{3, 4}, TPoint{50, 60}));
  // Marking the container changed is what makes the document dirty, and Commit requires a dirty
  // document to have something to save.
  doc.Container().ChangeState(1);
  ASSERT_TRUE(doc.IsDirty());
  ASSERT_TRUE(doc.Commit(false));
  EXPECT_FALSE(doc.IsDirty());
  // A successful save must not leave the .tmp side file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "drawing.drw.tmp"));

  // Changes since the save are dropped by Revert.
  doc.Container().InsertObject(std::make_unique<TDragRectangle>());
  ASSERT_TRUE(doc.Revert(false));
  ASSERT_EQ(doc.Container().Count(), 1);
  EXPECT_EQ(doc.Container().Object(1)->GetRect(), (TRect{3, 4, 50, 60}));

  // A damaged file leaves an empty document, not half of one.
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Only three bytes are written, fewer than the five-byte header every stream above begins
    // with.
    out << ":\x01\x01";
  }
  EXPECT_FALSE(doc.Open(""));
  // A failed open must leave the container empty, not holding the rectangle from before.
  EXPECT_EQ(doc.Container().Count(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quill
