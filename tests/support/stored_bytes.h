#pragma once
// The bytes a drawing document (a graph page) stores, as its project file holds them:
// tests compare them before and after an edit, an undo or a redo.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/object_stream_writer.h"

namespace quill::testing {

template <class Document>
std::string StoredBytes(const Document& doc) {
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  EXPECT_TRUE(doc.WriteTo(writer));
  writer.Flush();
  return out.str();
}

}  // namespace quill::testing
