#pragma once
// The graphical view of a polar, Smith or rectangular graph: it paints the page (the
// window background, the plot area with frame and shadow, the grid and the legend),
// redraws after every graph update and shows the whole page. Its window (Qt side)
// hands it device contexts for painting and measuring and asks it to repaint.

#include <functional>
#include <memory>

#include "draw/drag_object_view.h"
#include "platform/kdc.h"
#include "platform/printout.h"
#include "platform/status_fields.h"
#include "render/graph_page_painter.h"

namespace quill {

/// Background of a graph window: the 3-D face colour with the border option, else the
/// window colour.
inline constexpr KColour kFaceColour{240, 240, 240};

class TGridViewBase : public TDragObjectView, public KStatusFieldOwner, public KPrintableView {
 public:
  /// What the window does for the view.
  struct TWindow {
    /// Repaint the whole window.
    std::function<void()> invalidate;
    /// A device context for text measures in page units (the legend layout), or null.
    std::function<std::unique_ptr<KDC>()> measureDC;
    /// Writes the page to a PNG, SVG or PDF file; false with a message on failure.
    std::function<bool(const std::string& path, std::string& error)> exportPage;
    /// Puts a picture of the whole page (or of the part in view) on the clipboard as an
    /// image and as SVG; false with a message on failure.
    std::function<bool(bool wholePage, std::string& error)> copyPicture;
    /// (Re)starts the 30 ms status timer, which calls ShowPendingStatus; none: the
    /// status is shown at once.
    std::function<void()> statusSoon;
  };

  explicit TGridViewBase(TOutputDocument& document);
  ~TGridViewBase() override;

  std::string GetViewName() const override;
  int GetMenuId() const override;
  int GetAcceleratorId() const override;
  bool VnEvent(int event, long long item) override;

  TOutputDocument& Document() const { return document_; }
  KGraphPagePainter& Painter() { return painter_; }
  /// The tool buttons the view adds to the frame's tool bar.
  std::vector<int> GetToolBarButtons() const override;
  /// Three status fields (frequency and the two values under the mouse).
  int GetStatusFieldCount() const override { return 3; }
  void AttachStatusBar(std::vector<TStatusSink> fields, TStatusSink messageBar) override;

  /// Connects the window; runs the set-up (default plot area, limits, legend layout).
  void AttachWindow(TWindow window);
  void DetachWindow() { window_ = {}; }
  /// The window's client size changed: the zoom stays (a page never zoomed stays whole).
  void SetClientSize(int width, int height) { Resize(width, height); }
  /// The page's extent (its objects with the shadow margin).
  TRect DrawingExtent() const override;
  /// Paints the page on the client area (device pixels) on dc; the overlay comes on top.
  /// A picture of the view (the clipboard's) has the grid dots but not the limit frame.
  void Paint(KDC& dc, bool picture = false);
  /// The status timer ran out: the read-out under the mouse goes to the status fields.
  void ShowPendingStatus();
  /// Prints the whole page (and a paged print) or, for Print View, the part in view, as
  /// large as fits the page with its proportions kept, at the page's top.
  void PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& setup, int mode,
                     int pageNumber) override;
  bool CanPrintVisible() const override { return true; }
  /// The window is drawn again after a print (the print drew the graph at another scale).
  void EndPrint() override { Invalidate(); }
  /// The update of the graph (notification 120); repaints.
  void UpdateGraph(int type);
  /// Export...: asks for a file (starting in the folder of the last export) and writes
  /// the page there.
  void ExportPage();
  /// All To Clipboard (whole page) and View To Clipboard; a failure shows "Clipboard Error".
  void CopyPicture(bool wholePage);
  /// The folder the next export starts in (shared by all graph views of the run).
  static std::string& ExportFolder();

 protected:
  /// A new scale lays the legend's text out again.
  void ZoomChanged() override;
  /// The status fields follow the mouse over the plot box.
  void MouseAt(TPoint logical) override;

 private:
  void SetUp();
  void Invalidate();

  TOutputDocument& document_;
  KGraphPagePainter painter_;
  TWindow window_;
  bool setUp_ = false;
};

}  // namespace quill
