#pragma once
// What the Test menu of test mode asks of the regression test harness. The harness side
// hands it to the application at start-up (KFileViewerApp::SetTestHooks); without it the
// two commands do nothing.

class KTestHooks {
 public:
  virtual ~KTestHooks() = default;
  /// "Run Output Test Script" (5203).
  virtual void RunOutputTestScript() = 0;
  /// "Make Regression Test Case" (5205).
  virtual void MakeRegressionTestCase() = 0;
};
