#include "app/windows/calendar/CalendarReferences.h"

#include <string>

#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

namespace {

// Past this many characters a list of names is cut off with "...".
constexpr size_t kMaxNamesLength = 199;

class NameList {
 public:
  // False once the list is full.
  bool Add(const CString& name) {
    if (Full_) return false;
    if (!Text_.empty()) Text_ += u',';
    Text_ += name.View();
    if (Text_.size() > kMaxNamesLength) {
      Text_ += u"...";
      Full_ = true;
    }
    return !Full_;
  }
  CString Text() const { return CString(Text_); }

 private:
  std::u16string Text_;
  bool Full_ = false;
};

bool HasID(const Ref<ICalendar>& calendar, const CObject& id) { return calendar && calendar->get_ID() == id; }

}  // namespace

CalendarReferences FindCalendarReferences(const CObject& calendarID, const Ref<ICalendarList>& calendars,
                                          const Ref<IList>& projects, const Ref<IResourceList>& resources) {
  NameList children, users, owners;
  for (int32_t i = 0; calendars && i < calendars->Count(); ++i) {
    Ref<ICalendar> calendar = calendars->get_Item_calendar(i);
    if (HasID(calendar->get_Parent(), calendarID) && !children.Add(calendar->ToString())) break;
  }
  for (int32_t i = 0; projects && i < projects->Count(); ++i) {
    const CObject item = projects->get_Item(i);
    Ref<IProject> project = item.GetKind() == System_Interface ? Query<IProject>(item.ToInterface()) : nullptr;
    if (project && HasID(project->get_Calendar(), calendarID) && !users.Add(project->get_Description())) break;
  }
  for (int32_t i = 0; resources && i < resources->Count(); ++i) {
    Ref<IResource> resource = resources->get_Item_resource(i);
    if (HasID(resource->get_Calendar(), calendarID) && !owners.Add(resource->get_Description())) break;
  }
  return CalendarReferences{children.Text(), users.Text(), owners.Text()};
}

CString CalendarReferenceReport(const CString& calendarText, const CalendarReferences& references) {
  CString report =
      CString::Format(CString(u"Calendar '{0}' cannot be removed because this calendar is used by:\r\n\r\n"),
                      CObject(calendarText));
  if (!CString::IsNullOrEmpty(references.Calendars))
    report = report + CString::Format(CString(u"  Calendars: '{0}'\r\n"), CObject(references.Calendars));
  if (!CString::IsNullOrEmpty(references.Projects))
    report = report + CString::Format(CString(u"  Projects: '{0}'\r\n"), CObject(references.Projects));
  if (!CString::IsNullOrEmpty(references.Resources))
    report = report + CString::Format(CString(u"  Resources: '{0}'\r\n"), CObject(references.Resources));
  return report + CString(u"\r\nPlease remove these references before removing this calendar.");
}

}  // namespace zelqo
