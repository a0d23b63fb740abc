#pragma once
// The object container of a drawing document: its objects in painting order (bottom
// first), the selection, snapping options, and the notifications its changes send
// to the document's views.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/drag_list.h"
#include "draw/drag_notice.h"
#include "draw/drag_object.h"
#include "draw/geometry.h"

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;
class TDragObjectDocument;

class TDragDocImplementBase {
 public:
  /// The extent of a drawing with no objects.
  static constexpr TRect kEmptyExtent{0, 0, 4096, 4096};

  explicit TDragDocImplementBase(TDragObjectDocument* owner = nullptr) : owner_(owner) {}
  virtual ~TDragDocImplementBase() = default;
  TDragDocImplementBase(const TDragDocImplementBase&) = delete;
  TDragDocImplementBase& operator=(const TDragDocImplementBase&) = delete;

  TDragObjectDocument* Owner() const { return owner_; }
  void SetOwner(TDragObjectDocument* owner) { owner_ = owner; }

  // --- Objects (ordinal 1 ... Count, bottom first) -------------------------------------------
  virtual std::int32_t Count() const = 0;
  virtual TDragObject* Object(std::int32_t ordinal) const = 0;
  /// Appends on top.
  virtual void AddObject(std::unique_ptr<TDragObject> object) = 0;
  /// Adds at the bottom.
  virtual void AddObjectAtBack(std::unique_ptr<TDragObject> object) = 0;
  /// Adds so that it becomes the object of that ordinal (undo puts objects back where
  /// they were); on top when the ordinal is beyond the others.
  virtual void AddObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) = 0;
  /// Takes a top-level object out; null when it is not one of this container's.
  virtual std::unique_ptr<TDragObject> DetachObject(TDragObject* object) = 0;

  // --- Changes of the drawing ---------------------------------------------------------------
  virtual void NotifyAll(const TDragNotice& notice);
  virtual void MoveSelection(TPoint offset);
  virtual void RotateSelection(std::int32_t quarterTurns, TPoint pivot);
  virtual void FlipSelection(std::int32_t axisFlag, TPoint pivot);
  /// Only top-level objects can be inserted.
  virtual bool CanInsert(const TDragObject& object) const { return object.Level() == 0; }
  virtual void BringToFront();
  virtual void SendToBack();
  /// The union of every object's bounding rectangle; kEmptyExtent with no objects.
  virtual TRect GetExtent() const;
  /// Empties the selection (destroying nothing) and sets modified; derived containers
  /// destroy their objects too.
  virtual void Clear();
  virtual void Write(KObjectStreamWriter& out) const;
  virtual void Read(KObjectStreamReader& in);
  TPoint GetGridSpacing() const { return gridSpacing_; }
  /// Returns the previous spacing.
  TPoint SetGridSpacing(TPoint spacing);
  /// Rotate, Flip, View Area, Zoom Out, View All.
  virtual std::vector<std::int32_t> GetDefaultPopupCommands() const;
  /// 0 and 8 mark the document clean, 7 clean, any other dirty; all but 7 set modified.
  virtual void ChangeState(std::int32_t reason);
  void ClearModified() { modified_ = false; }
  void SetModified() { modified_ = true; }
  bool IsModified() const { return modified_; }

  // --- Inserting and removing with selection and repaint --------------------------------------
  /// Adds a top-level object on top; refused (and destroyed) otherwise. Returns it or null.
  TDragObject* InsertObject(std::unique_ptr<TDragObject> object);
  /// InsertObject at an ordinal.
  TDragObject* InsertObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal);
  /// The ordinal of a top-level object, 0 when it is not one.
  std::int32_t OrdinalOf(const TDragObject* object) const;
  /// Takes an object out (kept); refused for an attached group child.
  std::unique_ptr<TDragObject> TakeObject(TDragObject* object);
  /// Takes an object out and destroys it; refused for an attached group child.
  bool RemoveObject(TDragObject* object);
  void InvalidateObject(const TDragObject& object);
  /// No rectangle: everything.
  void InvalidateRect(const std::optional<TRect>& rect);

  // --- Selection --------------------------------------------------------------------------------
  const KDragList& Selection() const { return selection_; }
  void Select(TDragObject* object);
  void Deselect(TDragObject* object);
  void DeselectAll();
  /// Selects the outermost object of each group that lies wholly inside rect (never
  /// an exclusive one).
  void SelectInRect(const TRect& rect);
  /// The topmost object hit at point, or null.
  TDragObject* ObjectAt(TPoint point, float tolerance) const;
  /// Among the selected objects hit at point, the one with the highest priority (the
  /// first in selection order on a tie), or null.
  TDragObject* SelectedObjectAt(TPoint point, float tolerance) const;

  // --- Options
  // ------------------------------------------------------------------------------------
  bool Snap() const { return snap_; }
  void SetSnap(bool snap) { snap_ = snap; }
  bool Constrain() const { return constrain_; }
  void SetConstrain(bool constrain) { constrain_ = constrain; }
  const std::string& FontFace() const { return fontFace_; }
  std::int32_t FontSize() const { return fontSize_; }
  bool RelativeStatus() const { return relativeStatus_; }
  void SetRelativeStatus(bool relative) { relativeStatus_ = relative; }

 protected:
  /// The union of the bounding rectangles of the selected objects, none when empty.
  std::optional<TRect> SelectionArea() const;
  template <class F>
  void ChangeSelection(F&& change);

 private:
  TDragObjectDocument* owner_;
  TPoint gridSpacing_{100, 100};
  bool snap_ = true;
  bool constrain_ = true;
  KDragList selection_;
  bool modified_ = false;
  std::string fontFace_ = "Courier New";
  std::int32_t fontSize_ = 100;
  bool relativeStatus_ = true;
};

}  // namespace quill
