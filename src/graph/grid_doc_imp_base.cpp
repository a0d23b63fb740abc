#include "graph/grid_doc_imp_base.h"

#include <utility>

#include "draw/drag_rectangle.h"
#include "graph/grid_menu_handler.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/streamable_registry.h"

namespace quill {

namespace {
constexpr TPoint kFirst{TGridDocImpBase::kInitialRect.left, TGridDocImpBase::kInitialRect.top};
constexpr TPoint kSecond{TGridDocImpBase::kInitialRect.right, TGridDocImpBase::kInitialRect.bottom};

// A page object read from a stream: the class itself, or a plain rectangle as pages
// written before the graph had its own objects hold, taken over with its bounds.
template <class T>
std::unique_ptr<T> PageObject(std::unique_ptr<TDragObject> object) {
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  if (dynamic_cast<TDragRectangle*>(object.get()) == nullptr) return nullptr;
  const TRect r = object->GetRect();
  return std::make_unique<T>(r.TopLeft(), TPoint{r.right, r.bottom});
}
}  // namespace

TGridDocImpBase::TGridDocImpBase(TDragObjectDocument* owner)
    : TDragDocImplement(owner, 2),
      plotArea_(std::make_unique<KGridDragRect>(kFirst, kSecond)),
      legend_(std::make_unique<KLegendDragRect>(kFirst, kSecond)) {
  // A graph page is laid out freely: no snapping, no stretching held to one axis.
  SetSnap(false);
  SetConstrain(false);
  auto& registry = KStreamableRegistry::Global();
  registry.Register<KGridDragRect>();
  registry.Register<KLegendDragRect>();
}

void TGridDocImpBase::AttachDocument(TOutputDocument* document) {
  document_ = document;
  plotArea_->SetDocument(document);
  legend_->SetDocument(document);
}

TGridDocImpBase::~TGridDocImpBase() = default;

TDragObject* TGridDocImpBase::Object(std::int32_t ordinal) const {
  if (ordinal == 1) return plotArea_.get();
  if (ordinal == 2) return legend_.get();
  return TDragDocImplement::Object(ordinal);
}

void TGridDocImpBase::Write(KObjectStreamWriter& out) const {
  out.WriteObjectRef(plotArea_.get());
  out.WriteObjectRef(legend_.get());
  out.WriteInt32(Objects().Size());
  for (const auto& o : Objects())
    out.WriteObjectRef(o.get());
}

void TGridDocImpBase::Read(KObjectStreamReader& in) {
  // A page without its plot area or legend is not a graph page.
  auto plot = PageObject<KGridDragRect>(in.ReadOwned<TDragObject>());
  auto legend = PageObject<KLegendDragRect>(in.ReadOwned<TDragObject>());
  if (in.Failed() || !plot || !legend) {
    in.Fail();
    return;
  }
  plotArea_ = std::move(plot);
  legend_ = std::move(legend);
  AttachDocument(document_);
  Objects().Clear();
  // Each entry takes at least its one-byte reference tag.
  const std::uint32_t count = in.ReadCount32(1);
  for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
    Objects().Add(in.ReadOwned<TDragObject>());
  }
}

std::vector<std::int32_t> TGridDocImpBase::GetDefaultPopupCommands() const {
  return WithFormatGraph(TDragDocImplement::GetDefaultPopupCommands());
}

}  // namespace quill
