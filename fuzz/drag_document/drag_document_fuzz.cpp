// Reads arbitrary bytes as a drawing document, works on what was read (extent,
// selection, rotation, cloning) and writes it back: whatever a read accepts must
// write and read again to the same number of objects.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "draw/drag_object_document.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {
KDocManager& Manager() {
  static KDocManager manager("fuzz");
  return manager;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quill::TDragObjectDocument doc(Manager());
  quill::KObjectStreamReader in(std::vector<std::uint8_t>(data, data + size));
  if (!doc.ReadFrom(in)) return 0;

  auto& box = doc.Container();
  const quill::TRect extent = box.GetExtent();
  box.SelectInRect(extent);
  box.RotateSelection(1, {0, 0});
  box.FlipSelection(0, {0, 0});
  for (std::int32_t i = 1; i <= box.Count(); ++i)
    (void)box.Object(i)->Clone();

  std::ostringstream out;
  quill::KObjectStreamWriter writer(out);
  if (!doc.WriteTo(writer)) std::abort();
  const std::string bytes = out.str();
  quill::TDragObjectDocument again(Manager());
  quill::KObjectStreamReader back(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!again.ReadFrom(back) || again.Container().Count() != box.Count()) std::abort();
  return 0;
}
