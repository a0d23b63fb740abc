#pragma once
// The graphical view of a polar, Smith or rectangular graph: it paints the page (the
// window background, the plot area with frame and shadow, the grid and the legend),
// redraws after every graph update and shows the whole page. Its window (Qt side)
// hands it device contexts for painting and measuring and asks it to repaint.

#include <functional>
#include <memory>

#include "draw/view_mapping.h"
#include "platform/kdc.h"
#include "platform/view.h"
#include "render/graph_page_painter.h"

namespace quill {

/// Background of a graph window: the 3-D face colour with the border option, else the
/// window colour.
inline constexpr KColour kFaceColour{240, 240, 240};

class TGridViewBase : public KView {
 public:
  /// What the window does for the view.
  struct TWindow {
    /// Repaint the whole window.
    std::function<void()> invalidate;
    /// A device context for text measures in page units (the legend layout), or null.
    std::function<std::unique_ptr<KDC>()> measureDC;
    /// Writes the page to a PNG, SVG or PDF file; false with a message on failure.
    std::function<bool(const std::string& path, std::string& error)> exportPage;
  };

  explicit TGridViewBase(TOutputDocument& document);
  ~TGridViewBase() override;

  std::string GetViewName() const override;
  int GetMenuId() const override;
  int GetAcceleratorId() const override;
  bool VnEvent(int event, long long item) override;

  TOutputDocument& Document() const { return document_; }
  KGraphPagePainter& Painter() { return painter_; }
  TViewMapping& Mapping() { return mapping_; }
  const TViewMapping& Mapping() const { return mapping_; }

  /// Connects the window; runs the set-up (default plot area, limits, legend layout).
  void AttachWindow(TWindow window);
  void DetachWindow() { window_ = {}; }
  /// The window's client size changed; the whole page stays in view.
  void SetClientSize(int width, int height);
  /// The whole page with its margin, centred.
  void ViewAll();
  /// Paints the client area (device pixels) on dc.
  void Paint(KDC& dc);
  /// The update of the graph (notification 120); repaints.
  void UpdateGraph(int type);
  /// Export...: asks for a file (starting in the folder of the last export) and writes
  /// the page there.
  void ExportPage();
  /// The folder the next export starts in (shared by all graph views of the run).
  static std::string& ExportFolder();

 private:
  void SetUp();
  void Invalidate();

  TOutputDocument& document_;
  KGraphPagePainter painter_;
  TViewMapping mapping_;
  TRect viewedExtent_;  // what the last View All showed
  TWindow window_;
  bool setUp_ = false;
};

}  // namespace quill
