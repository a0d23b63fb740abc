// Feeds arbitrary bytes to the object stream reader through a small class with
// strings, doubles, counted lists and nested object references. The reader must
// fail cleanly: no crash, no leak, no allocation driven by a corrupt count.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/streamable_registry.h"

namespace {

// Write and Read handle the fields in the same order: name, value, child count, then one object
// reference per child.
class TFuzzNode : public quill::KStreamable {
 public:
  std::string StreamableName() const override { return "TFuzzNode"; }
  void Write(quill::KObjectStreamWriter& out) const override {
    out.WriteString(name);
    out.WriteDouble(value);
    out.WriteWord(static_cast<std::uint32_t>(children.size()));
    for (const auto& child : children)
      out.WriteObjectRef(child.get());
  }
  // The version argument is ignored. The loop stops as soon as the reader reports failure, so a
  // huge count on a truncated stream ends early. Only references that carry an owned object are
  // kept as children.
  void Read(quill::KObjectStreamReader& in, std::uint32_t /*version*/) override {
    name = in.ReadString();
    value = in.ReadDouble();
    const std::uint32_t count = in.ReadCount(1);
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
      quill::KObjectRef ref = in.ReadObjectRef();
      if (ref.owned) children.push_back(std::move(ref.owned));
    }
  }

  std::string name;
  double value = 0;
  std::vector<std::unique_ptr<quill::KStreamable>> children;
};

// Built once, on the first call, in a static initialiser with TFuzzNode as the only registered
// class. This registry lets the reader create nodes from the stream.
const quill::KStreamableRegistry& Registry() {
  static const quill::KStreamableRegistry registry = [] {
    quill::KStreamableRegistry r;
    r.Register<TFuzzNode>();
    return r;
  }();
  return registry;
}

}  // namespace

// Each pass reads one byte and uses its value mod 4 to choose how the next bytes are read: a
// string, a counted byte run, an object reference or an owned node. For example, byte 6 selects
// the object reference. The loop ends when the reader fails or the input runs out. kept owns every
// object read until return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quill::KObjectStreamReader in(std::vector<std::uint8_t>(data, data + size), Registry());
  std::vector<std::unique_ptr<quill::KStreamable>> kept;
  while (!in.Failed() && !in.AtEnd()) {
    switch (in.ReadByte() % 4) {
      case 0:
        in.ReadString();
        break;
      case 1:
        in.ReadBytes(in.ReadCount(1));
        break;
      case 2: {
        quill::KObjectRef ref = in.ReadObjectRef();
        if (ref.owned) kept.push_back(std::move(ref.owned));
        break;
      }
      default:
        if (auto node = in.ReadOwned<TFuzzNode>()) kept.push_back(std::move(node));
        break;
    }
  }
  return 0;
}
