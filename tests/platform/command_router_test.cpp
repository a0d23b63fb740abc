/*
 * Tests KCommandRouter dispatch. A command goes to the first handler found along the chain: the
 * focused target, then its ParentTarget links upward, then the tail set by SetTail in order.
 * Enablers registered with OnEnable decide whether a command is greyed, and a disabled command is
 * not executed. An interceptor set with SetInterceptor sees the command first and can consume it.
 * Handlers append to the shared g_log, which each test clears before checking.
 */
#include "platform/command_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all Target handlers, it collects "name:id" strings in the order they ran.
std::vector<std::string> g_log;

class Target : public KCommandTarget {
 public:
  Target(std::string name, KCommandTarget* parent = nullptr)
      : name_(std::move(name)), parent_(parent) {}
  void Handle(int id) {
    OnCommand(id, [this, id] { g_log.push_back(name_ + ":" + std::to_string(id)); });
  }
  void Enabler(int id, bool on) {
    OnEnable(id, [on](KCommandEnabler& ce) { ce.Enable(on); });
  }
  // The router climbs from the focus through this link, which is how view reaches client and then
  // frame.
  KCommandTarget* ParentTarget() const override { return parent_; }

 private:
  std::string name_;
  KCommandTarget* parent_;
};

TEST(CommandRouter, ViewThenParentsThenApplicationThenDocManager) {
  Target frame("frame");
  Target client("client", &frame);
  Target view("view", &client);
  Target app("app");
  Target docs("docs");
  KCommandRouter router;
  KCommandTarget* focus = &view;
  router.SetFocusProvider([&] { return focus; });
  router.SetTail({&app, &docs});

  EXPECT_EQ(router.Chain(), (std::vector<KCommandTarget*>{&view, &client, &frame, &app, &docs}));

  for (Target* t : {&view, &client, &frame, &app, &docs})
    t->Handle(1);
  for (Target* t : {&client, &app, &docs})
    t->Handle(2);
  docs.Handle(3);
  g_log.clear();
  EXPECT_TRUE(router.Execute(1));
  EXPECT_TRUE(router.Execute(2));
  EXPECT_TRUE(router.Execute(3));
  // Each id stops at the first handler in the chain. Id 1 stops at view, id 2 passes view and
  // stops at client, and id 3 is handled only by docs.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:1", "client:2", "docs:3"}));

  focus = nullptr;  // no active view: straight to the application
  g_log.clear();
  EXPECT_TRUE(router.Execute(2));
  EXPECT_EQ(g_log, (std::vector<std::string>{"app:2"}));
}

TEST(CommandRouter, GreyingAndEnablers) {
  Target view("view");
  Target app("app");
  KCommandRouter router;
  router.SetFocusProvider([&]() -> KCommandTarget* { return &view; });
  router.SetTail({&app});
  app.Handle(10);  // handler, no enabler: enabled
  app.Handle(11);  // disabled at application level...
  app.Enabler(11, false);
  view.Enabler(11, true);  // ...but the view comes first and enables it
  app.Handle(12);
  app.Enabler(12, false);
  g_log.clear();

  EXPECT_TRUE(router.Query(10).enabled);
  EXPECT_FALSE(router.Query(99).enabled) << "no handler anywhere: greyed";
  EXPECT_FALSE(router.Execute(99));
  EXPECT_TRUE(router.Query(11).enabled);
  EXPECT_FALSE(router.Query(12).enabled);
  EXPECT_FALSE(router.Execute(12)) << "a disabled command is not carried out";
  EXPECT_TRUE(g_log.empty());
}

TEST(CommandRouter, InterceptorConsumesCommands) {
  Target app("app");
  app.Handle(5);
  KCommandRouter router;
  router.SetTail({&app});
  std::vector<int> intercepted;
  // Returning true consumes the command, so app's handler never runs, yet Execute still reports
  // success.
  router.SetInterceptor([&](int id) {
    intercepted.push_back(id);
    return true;
  });
  g_log.clear();
  EXPECT_TRUE(router.Execute(5));
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(intercepted, std::vector<int>{5});
}

}  // namespace
