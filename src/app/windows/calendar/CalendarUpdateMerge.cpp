#include "app/windows/calendar/CalendarUpdateMerge.h"

#include "app/windows/internal/GridCells.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

using internal::ItemAs;

// The new items of Add and Replace, else the old ones.
Ref<IList> ItemsOf(const NotifyCollectionChangedEventArgs& e) {
  const NotifyCollectionChangedAction action = e.Action();
  return action == NotifyCollectionChangedAction::Add || action == NotifyCollectionChangedAction::Replace ? e.NewItems()
                                                                                                          : e.OldItems();
}

void CopyRule(const Ref<ICalendarRule>& from, const Ref<ICalendarRule>& to) {
  Ref<IExtendedCalendarRule> described = Query<IExtendedCalendarRule>(from);
  Ref<IExtendedCalendarRule> target = Query<IExtendedCalendarRule>(to);
  if (described && target) target->set_Description(described->get_Description());
  to->set_Start(from->get_Start());
  to->set_Stop(from->get_Stop());
  to->set_Count(from->get_Count());
  to->set_Working(from->get_Working());
  to->set_Occurrences(from->get_Occurrences());
  to->set_RangeStart(from->get_RangeStart());
  to->set_RangeEnd(from->get_RangeEnd());
  to->set_RuleType(from->get_RuleType());
}

void MergeRuleEvent(const NestedNotifyCollectionChangedEventArgs& e, const Ref<ICalendarList>& target,
                    const std::function<int64_t()>& nextID) {
  Ref<ICalendar> parent = ItemAs<ICalendar>(e.ParentItem());
  Ref<ICalendar> calendar = parent ? target->Lookup(parent->get_ID()) : nullptr;
  const Ref<IList> items = ItemsOf(e);
  if (!calendar || !items) return;
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  for (int32_t i = 0; i < items->Count(); ++i) {
    Ref<ICalendarRule> item = ItemAs<ICalendarRule>(items->get_Item(i));
    if (!item) continue;
    if (e.Action() == NotifyCollectionChangedAction::Remove) {
      if (Ref<ICalendarRule> gone = rules->Lookup(item->get_ID())) rules->Remove(CObject(gone));
    } else if (e.Action() == NotifyCollectionChangedAction::Replace) {
      if (Ref<ICalendarRule> changed = rules->Lookup(item->get_ID())) CopyRule(item, changed);
    } else {
      Ref<ICalendarRule> added = Factory::Instance()->CreateCalendarRule(CObject(nextID()));
      CopyRule(item, added);
      rules->Add(added);
      item->set_ID(added->get_ID());
    }
  }
}

void MergeCalendarEvent(const NotifyCollectionChangedEventArgs& e, const Ref<ICalendarList>& target) {
  const Ref<IList> items = ItemsOf(e);
  for (int32_t i = 0; items && i < items->Count(); ++i) {
    Ref<ICalendar> item = ItemAs<ICalendar>(items->get_Item(i));
    if (!item) continue;
    if (e.Action() == NotifyCollectionChangedAction::Remove) {
      if (Ref<ICalendar> gone = target->Lookup(item->get_ID())) target->Remove(CObject(gone));
      return;
    }
    const bool replace = e.Action() == NotifyCollectionChangedAction::Replace;
    Ref<ICalendar> calendar = replace ? target->Lookup(item->get_ID()) : Factory::Instance()->CreateCalendar(item->get_ID());
    if (!calendar) continue;
    Ref<ICalendar> parent = item->get_Parent();
    calendar->set_Parent(parent ? target->Lookup(parent->get_ID()) : nullptr);
    calendar->set_Description(item->get_Description());
    if (!replace) target->Add(CObject(calendar));
  }
}

}  // namespace

void MergeCalendarEvents(const Ref<IList>& updates, const Ref<ICalendarList>& target,
                         const std::function<int64_t()>& nextID) {
  for (int32_t i = 0; updates && i < updates->Count(); ++i) {
    auto* e = dynamic_cast<NotifyCollectionChangedEventArgs*>(updates->get_Item(i).ToObject());
    if (!e) continue;
    if (auto* nested = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e))
      MergeRuleEvent(*nested, target, nextID);
    else
      MergeCalendarEvent(*e, target);
  }
}

}  // namespace zelqo
