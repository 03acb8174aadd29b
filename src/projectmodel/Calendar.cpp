/*
 * Collects the rules a calendar has itself and those it takes from its base calendars, and refuses
 * a base that would close a cycle. One walk of the parents serves both the cycle check in
 * set_Parent and a deep GetRules. set_Rules moves the change handler from the old rule list to the
 * new one, and RulesChanged passes what it hears to the calendar's own listeners. The list matches
 * parents by object when it removes a calendar, but by ID when it clones itself.
 */
#include "projectmodel/Calendar.h"

#include <unordered_set>
#include <vector>

#include "framework/collections/generic/CList.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

// The calendar and its parents, nearest first. The walk uses no recursion and stops at a
// calendar met before, as a cycle of parents can come from any implementation of ICalendar.
std::vector<Ref<ICalendar>> ParentChain(const Ref<ICalendar>& calendar) {
  std::vector<Ref<ICalendar>> chain;
  std::unordered_set<ICalendar*> met;
  // A null calendar gives an empty chain. The chain holds a reference to each calendar met, so no
  // address in the set can be freed and reused during the walk.
  for (Ref<ICalendar> c = calendar; c && met.insert(c.get()).second; c = c->get_Parent()) chain.push_back(c);
  return chain;
}

}  // namespace

TCalendar::TCalendar(const CObject& id) : Implements(id) { set_Rules(Factory::Instance()->CreateCalendarRuleList()); }

// The rule list is reference-counted and can outlive the calendar, while the handler is bound to
// this object.
TCalendar::~TCalendar() { Subscribe(false); }

void TCalendar::Subscribe(bool add) {
  Ref<INotifyCollectionChanged> notifier = Query<INotifyCollectionChanged>(Rules_);
  if (!notifier) return;
  if (add)
    notifier->get_CollectionChanged()->Add(Handler());
  else
    notifier->get_CollectionChanged()->Remove(Handler());
}

void TCalendar::set_Description(const CString& value) {
  if (value == Description_) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

void TCalendar::set_Parent(const Ref<ICalendar>& value) {
  if (value.get() == Parent_.get()) return;
  // With A based on B, B.set_Parent(A) walks A, B, finds B itself and throws before Parent_
  // changes. A null value skips the loop and makes this a root calendar.
  for (const Ref<ICalendar>& c : ParentChain(value))
    if (c.get() == static_cast<ICalendar*>(this))
      throw ArgumentException(CString::Format(u"Calendar '{0}' cannot be based on calendar '{1}': that would make a cycle of base calendars.",
                                              Description_, value->get_Description()));
  Parent_ = value;
  OnPropertyChanged(CString(u"Parent"));
}

void TCalendar::set_Rules(const Ref<ICalendarRuleList>& value) {
  // Subscribe works on the current Rules_, so the old list must be left before the assignment and
  // the new one joined after it.
  Subscribe(false);
  Rules_ = value;
  Subscribe(true);
}

void TCalendar::RulesChanged(TObject* sender, NotifyCollectionChangedEventArgs* args) {
  OnPropertyChanged(CString(u"Rules"), sender, args);
}

Ref<List<Ref<ICalendarRule>>> TCalendar::GetRules(const CDateTime& start, const CDateTime& stop,
                                                  CalendarRuleType filter, bool deep) {
  if (!deep || !Parent_) return Rules_->GetRules(start, stop, filter);
  const std::vector<Ref<ICalendar>> chain = ParentChain(Ref<ICalendar>::Retain(this));
  Ref<List<Ref<ICalendarRule>>> result = chain.back()->GetRules(start, stop, filter, false);
  // The chain runs nearest first, so it is read backwards: for own, parent, root the root's list
  // is the start and parent, then own, are appended. Passing false keeps each calendar to its own
  // rules, so none is added twice.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) result->AddRange((*it)->GetRules(start, stop, filter, false));
  return result;
}

CObject TCalendar::Clone() {
  Ref<ICalendar> copy = Factory::Instance()->CreateCalendar(ID_);
  copy->set_Description(Description_);
  copy->set_Parent(Parent_);
  Ref<ICloneable> rules = Query<ICloneable>(Rules_);
  // When the rules cannot be cloned, the copy keeps the list it was created with.
  if (rules) copy->set_Rules(Query<ICalendarRuleList>(rules->Clone().ToInterface()));
  return CObject(copy);
}

Ref<ICalendar> TCalendarList::get_Item_calendar(int32_t index) { return CalendarOf(get_Item(index)); }

void TCalendarList::set_Item_calendar(int32_t index, const Ref<ICalendar>& value) { set_Item(index, CObject(value)); }

Ref<ICalendar> TCalendarList::Lookup(const CObject& id) {
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICalendar> calendar = get_Item_calendar(i);
    if (calendar->get_ID() == id) return calendar;
  }
  return nullptr;
}

void TCalendarList::RemoveAt(int32_t index) {
  Ref<ICalendar> removed = get_Item_calendar(index);
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICalendar> calendar = get_Item_calendar(i);
    // Only direct children are detached; a grandchild keeps its parent, and the removed calendar
    // keeps its own.
    if (calendar->get_Parent().get() == removed.get()) calendar->set_Parent(nullptr);
  }
  ObservableCollectionEx::RemoveAt(index);
}

CObject TCalendarList::Clone() {
  Ref<ICalendarList> copy = Factory::Instance()->CreateCalendarList();
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICalendar> calendar = get_Item_calendar(i);
    Ref<ICloneable> cloneable = Query<ICloneable>(calendar);
    copy->Add(cloneable ? cloneable->Clone() : CObject(calendar));
  }
  // A second pass is needed because a child can stand before its parent in the list, so every copy
  // must be added before Lookup can find it.
  for (int32_t i = 0; i < copy->Count(); ++i) {
    Ref<ICalendar> calendar = copy->get_Item_calendar(i);
    if (Ref<ICalendar> parent = calendar->get_Parent()) calendar->set_Parent(copy->Lookup(parent->get_ID()));
  }
  return CObject(copy);
}

Ref<ICalendar> CalendarOf(const CObject& value) {
  Ref<ICalendar> calendar = Query<ICalendar>(value.ToInterface());
  if (!calendar) throw InvalidCastException(CString(u"The value is no calendar."));
  return calendar;
}

}  // namespace zelqo
