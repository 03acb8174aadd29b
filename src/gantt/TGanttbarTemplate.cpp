/*
 * Holds the settings from which bars are made, compares and copies them, and publishes them to the
 * class registry for the serializer. Equality looks at the name alone, while Clone carries every
 * field. A new property therefore needs its line in Clone and its entry in the registration, or
 * copies and stored templates lose it.
 */
#include "gantt/TGanttbarTemplate.h"

#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CException.h"
#include "gantt/internal/CopyCss.h"

namespace zelqo {

// Each helper is an object of its own, so styling one part of a bar leaves the other parts alone.
TGanttbarTemplate::TGanttbarTemplate()
    : Css_(MakeRef<TCssHelper>()),
      MilestoneImage_(MakeRef<TCssHelper>()),
      StartImage_(MakeRef<TCssHelper>()),
      StopImage_(MakeRef<TCssHelper>()) {}

bool TGanttbarTemplate::Equals(const CObject& other) {
  if (other.GetKind() != System_Interface) return false;
  Ref<IGanttbarTemplate> otherTemplate = Query<IGanttbarTemplate>(other.ToInterface());
  // Case counts, and a null name differs from an empty one.
  return otherTemplate && CString::Equals(Name_, otherTemplate->get_Name());
}

CString TGanttbarTemplate::ToString() { return CString::IsNullOrEmpty(Name_) ? ClassName() : Name_; }

CObject TGanttbarTemplate::Clone() {
  Ref<TGanttbarTemplate> copy = MakeRef<TGanttbarTemplate>();
  copy->BarRepeat_ = BarRepeat_;
  copy->CaptionField_ = CaptionField_;
  // The copy already has its own helpers from the constructor, so only their contents are carried
  // over; sharing the pointer would let a style change in one template show up in the other.
  internal::CopyCss(Css_, copy->Css_);
  copy->Name_ = Name_;
  internal::CopyCss(MilestoneImage_, copy->MilestoneImage_);
  copy->MileStoneField_ = MileStoneField_;
  copy->Options_ = Options_;
  copy->Progressbar_ = Progressbar_;
  internal::CopyCss(StartImage_, copy->StartImage_);
  copy->StartField_ = StartField_;
  internal::CopyCss(StopImage_, copy->StopImage_);
  copy->StopField_ = StopField_;
  copy->Visible_ = Visible_;
  // Wrapped as the interface, because Equals and GanttbarTemplateOf accept only values of the
  // interface kind.
  return CObject(Ref<IGanttbarTemplate>(copy));
}

Ref<IGanttbarTemplate> GanttbarTemplateOf(const CObject& value) {
  Ref<IGanttbarTemplate> result;
  // The kind is tested first, so a number or a string ends in the exception below instead of an
  // interface conversion.
  if (value.GetKind() == System_Interface) result = Query<IGanttbarTemplate>(value.ToInterface());
  if (!result) throw InvalidCastException(CString(u"The value is no Gantt bar template."));
  return result;
}

void RegisterGanttbarTemplateClass() {
  using T = TGanttbarTemplate;
  RegisterClass<T, TObservableObject>()
      .SetProperty(u"BarRepeat", BarRepeatFlagsTypeInfo, &T::get_BarRepeat, &T::set_BarRepeat)
      .Property(u"CaptionField", &T::get_CaptionField, &T::set_CaptionField)
      .Property(u"Css", &T::get_Css)
      .Property(u"MilestoneImage", &T::get_MilestoneImage)
      .Property(u"MileStoneField", &T::get_MileStoneField, &T::set_MileStoneField)
      .Property(u"Name", &T::get_Name, &T::set_Name)
      .SetProperty(u"Options", GanttbarOptionsTypeInfo, &T::get_Options, &T::set_Options)
      .Property(u"Progressbar", &T::get_Progressbar, &T::set_Progressbar)
      .Property(u"StartField", &T::get_StartField, &T::set_StartField)
      .Property(u"StartImage", &T::get_StartImage)
      .Property(u"StopField", &T::get_StopField, &T::set_StopField)
      .Property(u"StopImage", &T::get_StopImage)
      .Property(u"Visible", &T::get_Visible, &T::set_Visible);
  Assembly::RegisterClass<T>();
}

void UnregisterGanttbarTemplateClass() {
  // Taken back in the reverse order of registering: first creation by name, then the properties.
  Assembly::UnRegisterClass<TGanttbarTemplate>();
  UnregisterClass<TGanttbarTemplate>();
}

}  // namespace zelqo
