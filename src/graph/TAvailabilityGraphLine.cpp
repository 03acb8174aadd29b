/*
 * Implements the change reporting, copying and form storage of one graph line. The setters here
 * compare first and call Changed only for a real difference, while CanEdit, Group and Tag are
 * changed without a report. Loading goes through the same setters for Visible and OwnerDraw.
 */
#include "graph/TAvailabilityGraphLine.h"

#include "framework/serialization/CTypeSerializer.h"
#include "gantt/internal/CopyCss.h"
#include "platform/StoredProperties.h"

namespace zelqo::graph {

TAvailabilityGraphLine::TAvailabilityGraphLine() : Css_(MakeRef<TCssHelper>()) {}

void TAvailabilityGraphLine::set_Description(const CString& value) {
  if (Description_ == value) return;
  Description_ = value;
  Changed(false);
}

void TAvailabilityGraphLine::set_Visible(bool value) {
  if (Visible_ == value) return;
  Visible_ = value;
  Changed(false);
}

void TAvailabilityGraphLine::set_Data(const Ref<IGraphLine>& value) {
  // Compares identity, not content: another object with equal points counts as a change, the same
  // object with new points does not.
  if (Data_.get() == value.get()) return;
  Data_ = value;
  Changed(false);
}

void TAvailabilityGraphLine::set_OwnerDraw(bool value) {
  if (OwnerDraw_ == value) return;
  OwnerDraw_ = value;
  Changed(false);
}

std::u16string TAvailabilityGraphLine::DisplayName() const {
  if (!CString::IsNullOrEmpty(Description_)) return std::u16string(Description_.View());
  return platform::TCollectionItem::DisplayName();
}

void TAvailabilityGraphLine::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TAvailabilityGraphLine*>(source);
  if (!other) {
    platform::TCollectionItem::Assign(source);
    return;
  }
  platform::TCollection* lines = Collection();
  // A line need not belong to a collection, hence the null checks around the update.
  if (lines) lines->BeginUpdate();
  set_Description(other->Description_);
  // A source flagged visible but without Data is copied as hidden, and stays so when data is set
  // later.
  set_Visible(other->get_Visible());
  Tag_ = other->Tag_;
  CanEdit_ = other->CanEdit_;
  Group_ = other->Group_;
  internal::CopyCss(other->Css_, Css_);
  set_Data(other->Data_);
  if (lines) lines->EndUpdate();
}

void TAvailabilityGraphLine::DefineProperties(platform::TFiler& filer) {
  // Stores the raw flag and not get_Visible, so a line without Data keeps its setting.
  platform::DefineStoredBoolean(filer, u"Visible", Visible_, false, [this](bool v) { set_Visible(v); });
  platform::DefineStoredBoolean(filer, u"CanEdit", CanEdit_, false, [this](bool v) { CanEdit_ = v; });
  platform::DefineStoredBoolean(filer, u"OwnerDraw", OwnerDraw_, false, [this](bool v) { set_OwnerDraw(v); });
  platform::DefineStoredInteger(filer, u"Group", Group_, -1, [this](int32_t v) { Group_ = v; });
  // Css_, Description_ and Tag_.
  DefineSerializableProperties(*this, filer);
}

}  // namespace zelqo::graph
