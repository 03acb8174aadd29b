// TAvailabilityGraphLine: one line of the availability graph, an item of the graph's Lines:
// the graph line data it plots (IGraphLine of the project model), its CSS, a description,
// and whether it shows or is drawn by the host (OwnerDraw). TAvailabilityGraphLines is the
// graph's typed collection of them.
//
//   TAvailabilityGraphLine* line = graph->get_Lines()->Add();
//   line->set_Data(profile);                 // an IAvailabilityProfile is a graph line
//   line->set_Visible(true);
//   graph->Invalidate();                     // the lines do not repaint the graph themselves
//
// Lifetime: owned by the collection, which the graph owns; the line holds its data.
// Thread rules: GUI thread only.
#pragma once

#include "css/TCssHelper.h"
#include "framework/system/CObject.h"
#include "platform/TCollection.h"
#include "projectmodel/AvailabilityInterfaces.h"

namespace zelqo::graph {

class TAvailabilityGraph;

class TAvailabilityGraphLine : public platform::TCollectionItem, public TObject {
 public:
  TAvailabilityGraphLine();

  Ref<ICssHelper> get_Css() const { return Css_; }
  CString get_Description() const { return Description_; }
  void set_Description(const CString& value);
  bool get_CanEdit() const noexcept { return CanEdit_; }
  void set_CanEdit(bool value) noexcept { CanEdit_ = value; }
  // The stored flag with data to show: a line without Data never shows.
  bool get_Visible() const { return Visible_ && Data_; }
  void set_Visible(bool value);
  const Ref<IGraphLine>& get_Data() const noexcept { return Data_; }
  void set_Data(const Ref<IGraphLine>& value);
  int32_t get_Group() const noexcept { return Group_; }
  void set_Group(int32_t value) noexcept { Group_ = value; }
  CObject get_Tag() const { return Tag_; }
  void set_Tag(const CObject& value) { Tag_ = value; }
  bool get_OwnerDraw() const noexcept { return OwnerDraw_; }
  void set_OwnerDraw(bool value);

  // Description, else the platform's name of the item.
  std::u16string DisplayName() const override;
  // From another line, inside one update of this line's collection: Description, the
  // source's effective Visible, Tag, CanEdit, Group, the CSS texts and the same Data.
  // Anything else: the platform's refusal.
  void Assign(platform::TPersistent* source) override;
  // Forms store the flags and Group that differ from a new line's, and Css_, Description_
  // and Tag_.
  void DefineProperties(platform::TFiler& filer) override;

 private:
  Ref<ICssHelper> Css_;
  CString Description_;
  bool CanEdit_ = false;
  bool Visible_ = false;
  Ref<IGraphLine> Data_;
  int32_t Group_ = -1;
  CObject Tag_;
  bool OwnerDraw_ = false;
};

class TAvailabilityGraphLines : public platform::TTypedCollection<TAvailabilityGraphLine>, public TObject {
 public:
  // graph: the owner; not owned.
  explicit TAvailabilityGraphLines(TAvailabilityGraph* graph) : Graph_(graph) {}
  TAvailabilityGraph* Owner() const noexcept { return Graph_; }

 private:
  TAvailabilityGraph* Graph_;
};

}  // namespace zelqo::graph
