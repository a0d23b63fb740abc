#include "depgraph/graph_item_node.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TGraphItemNode::~TGraphItemNode() = default;

void TGraphItemNode::WriteContent(quill::KObjectStreamWriter& out, bool /*asTemplate*/) {
  // A graph without a persistent form must not leave a project file that drops it.
  out.Fail();
}

void TGraphItemNode::ReadContent(quill::KObjectStreamReader& in) {
  in.Fail();
}

void TGraphItemNode::WriteMarkers(quill::KObjectStreamWriter& out, bool /*asTemplate*/) const {
  out.WriteWord(0);  // no markers
}

void TGraphItemNode::ReadMarkers(quill::KObjectStreamReader& in, std::string* error) {
  if (in.ReadWord() == 0 && !in.Failed()) return;
  if (error != nullptr) *error = "this kind of graph has no markers";
  in.Fail();
}
