#pragma once
// A view that adds text fields to the frame's status bar while it is active (a graph view
// shows the values under the mouse there). The frame finds it by this interface.

#include <functional>
#include <string>
#include <vector>

class KStatusFieldOwner {
 public:
  using TStatusSink = std::function<void(const std::string&)>;
  virtual ~KStatusFieldOwner() = default;
  /// The number of fields the view adds.
  virtual int GetStatusFieldCount() const = 0;
  /// The frame hands the active view its fields and the message bar; empty sinks when the
  /// view is no longer active (the fields are gone then).
  virtual void AttachStatusBar(std::vector<TStatusSink> fields, TStatusSink messageBar) = 0;
};
