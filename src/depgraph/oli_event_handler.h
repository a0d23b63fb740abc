#pragma once
// The event interface through which project items talk to their owners (the project).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Event numbers used between project items and the project.
enum KProjectEvent : int {
  kEventItemsChanged = 6,      ///< the set of items changed: the project refreshes its tree views
  kEventQuery = 10,            ///< "is anyone there": the project answers by setting flagWord to 1
  kEventShowErrorReport = 11,  ///< open or refresh the error report
  kEventSubeleChange = 205,    ///< change of a sub-element; nothing raises it
  kEventPortChange = 206,      ///< change of a port; nothing raises it
};

/// The argument of an event; handlers read and write it.
struct KEventArg {
  std::int32_t flagWord = 0;
  std::string text;
};

/// An object that handles numbered events through a table of (event number, handler).
class KOLIEventHandler {
 public:
  using THandler = std::function<int(KEventArg&)>;

  KOLIEventHandler() = default;
  virtual ~KOLIEventHandler();
  KOLIEventHandler(const KOLIEventHandler&) = delete;
  KOLIEventHandler& operator=(const KOLIEventHandler&) = delete;

  /// Runs the table entry for `event` and returns its result. Without an entry the event goes
  /// to GetParentHandler() when `forward` is set (and there is a parent); otherwise -1.
  virtual int HandleEvent(int event, KEventArg& arg, bool forward);
  /// The handler that receives forwarded events, or none.
  virtual KOLIEventHandler* GetParentHandler() const;

 protected:
  /// Adds or replaces the table entry for `event`. Later entries of a subclass win.
  void AddEventEntry(int event, THandler handler);

 private:
  std::vector<std::pair<int, THandler>> table_;
};
