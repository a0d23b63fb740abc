#pragma once
// Something that handles numbered commands: a view, a window, the application, the
// document manager. Handlers and enablers are registered per command number.
//
// Use (in a constructor):
//   OnCommand(quill::cmd::kUpdate, [this] { Update(); });
//   OnEnable(quill::cmd::kUpdate, [this](KCommandEnabler& ce) { ce.Enable(HasProject()); });
// A command with a handler but no enabler anywhere is enabled; one with neither is
// greyed (see KCommandRouter).

#include <functional>
#include <map>
#include <optional>

/// The state an enabler sets for one command.
struct KCommandEnabler {
  explicit KCommandEnabler(int commandId) : id(commandId) {}
  int id;
  bool enabled = true;
  std::optional<bool> checked;
  void Enable(bool on) { enabled = on; }
  void SetCheck(bool on) { checked = on; }
};

class KCommandTarget {
 public:
  using Handler = std::function<void()>;
  using Enabler = std::function<void(KCommandEnabler&)>;

  KCommandTarget() = default;
  KCommandTarget(const KCommandTarget&) = delete;
  KCommandTarget& operator=(const KCommandTarget&) = delete;
  virtual ~KCommandTarget() = default;

  /// Carries out id when this target has a handler for it; true then.
  virtual bool ProcessCommand(int id);
  virtual bool HasHandler(int id) const;
  /// Runs this target's enabler for ce.id, if it has one; true then.
  virtual bool RunEnabler(KCommandEnabler& ce);
  /// The next target along the chain (the window's parent), or none.
  virtual KCommandTarget* ParentTarget() const { return nullptr; }

 protected:
  /// Registering again replaces: a derived class overrides its base's handler this way.
  void OnCommand(int id, Handler handler);
  void OnEnable(int id, Enabler enabler);

 private:
  std::map<int, Handler> handlers_;
  std::map<int, Enabler> enablers_;
};
