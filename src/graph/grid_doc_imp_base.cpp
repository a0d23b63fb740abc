#include "graph/grid_doc_imp_base.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "draw/drag_rectangle.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
std::unique_ptr<TDragObject> DefaultBox() {
  const TRect r = TGridDocImpBase::kInitialRect;
  return std::make_unique<TDragRectangle>(TPoint{r.left, r.top}, TPoint{r.right, r.bottom});
}
}  // namespace

TGridDocImpBase::TGridDocImpBase(TDragObjectDocument* owner)
    : TDragDocImplementBase(owner), plotArea_(DefaultBox()), legend_(DefaultBox()) {}

TGridDocImpBase::~TGridDocImpBase() = default;

TDragObject* TGridDocImpBase::Object(std::int32_t ordinal) const {
  if (ordinal == 1) return plotArea_.get();
  if (ordinal == 2) return legend_.get();
  if (ordinal < 1 || ordinal > Count()) throw std::out_of_range("drawing object ordinal");
  return objects_[static_cast<std::size_t>(ordinal - 3)].get();
}

void TGridDocImpBase::AddObject(std::unique_ptr<TDragObject> object) {
  if (object) objects_.push_back(std::move(object));
}

void TGridDocImpBase::AddObjectAtBack(std::unique_ptr<TDragObject> object) {
  if (object) objects_.insert(objects_.begin(), std::move(object));
}

std::unique_ptr<TDragObject> TGridDocImpBase::DetachObject(TDragObject* object) {
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const auto& o) { return o.get() == object; });
  if (found == objects_.end()) return nullptr;
  auto taken = std::move(*found);
  objects_.erase(found);
  return taken;
}

void TGridDocImpBase::Clear() {
  TDragDocImplementBase::Clear();
  objects_.clear();
}

void TGridDocImpBase::SetPlotArea(std::unique_ptr<TDragObject> object) {
  if (object) plotArea_ = std::move(object);
}

void TGridDocImpBase::SetLegend(std::unique_ptr<TDragObject> object) {
  if (object) legend_ = std::move(object);
}

void TGridDocImpBase::Write(KObjectStreamWriter& out) const {
  out.WriteObjectRef(plotArea_.get());
  out.WriteObjectRef(legend_.get());
  out.WriteInt32(static_cast<std::int32_t>(objects_.size()));
  for (const auto& o : objects_)
    out.WriteObjectRef(o.get());
}

void TGridDocImpBase::Read(KObjectStreamReader& in) {
  // A page without its plot area or legend is not a graph page.
  auto plot = in.ReadOwned<TDragObject>();
  auto legend = in.ReadOwned<TDragObject>();
  if (in.Failed() || !plot || !legend) {
    in.Fail();
    return;
  }
  plotArea_ = std::move(plot);
  legend_ = std::move(legend);
  objects_.clear();
  // Each entry takes at least its one-byte reference tag.
  const std::uint32_t count = in.ReadCount32(1);
  for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
    if (auto object = in.ReadOwned<TDragObject>()) objects_.push_back(std::move(object));
  }
}

}  // namespace quill
