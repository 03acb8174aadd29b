/*
 * Presents the children of one Task element as typed values and writes changes straight back to
 * the XML. Reads get their node from FieldNode, which either searches at every call or serves
 * nodes kept from a single pass; the setters call Changed first, so the pass is made again after a
 * write. Start must be present, and so must Finish unless the task is a milestone, while Name and
 * Duration may be absent. The parent, the links and the assignments are made on request, as new
 * adapters over the same document.
 */
#include "projectmodel/mspdi/TXmlTask.h"

#include <iterator>
#include <string_view>

#include "framework/system/CException.h"
#include "framework/system/IFormatProvider.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlTaskLists.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

using namespace mspdi_internal;

namespace {

// Format "s" gives the sortable form, such as 2024-03-01T08:00:00, which DateOf reads back with
// the same format.
CString DateText(const CDateTime& value) { return value.ToString(u"s", nullptr); }

// A required date field: the plain sortable text the format writes is read in place, any
// other through the general parser.
CDateTime DateOf(pugi::xml_node field, std::u16string_view name) {
  CDateTime date;
  // A null node or a value without plain text skips this quick path, and plain text that does not
  // parse falls through as well, so the general parser alone decides what is an error.
  if (const char* plain = field ? MspdiDocument::PlainValueOf(field) : nullptr)
    if (CDateTime::TryParsePlainSortable(plain, date)) return date;
  return CDateTime::ParseExact(TXmlWrapper::FieldValue(field, name, false), u"s", nullptr);
}

// The names of TXmlTask's fields in the order of its Field enumeration.
constexpr MspdiName FieldNames[] = {
    MspdiName(u"ns:UID"),    MspdiName(u"ns:Name"),      MspdiName(u"ns:OutlineLevel"),
    MspdiName(u"ns:Start"),  MspdiName(u"ns:Finish"),    MspdiName(u"ns:Milestone"),
    MspdiName(u"ns:PercentComplete"), MspdiName(u"ns:Duration"), MspdiName(u"ns:Priority")};

}  // namespace

// With OnceKept, links must stay alive until the first field read, which can come long after
// construction, as just the pointer is held here.
TXmlTask::TXmlTask(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node, FieldLookUp lookUp,
                   std::vector<pugi::xml_node>* links)
    : Dom_(std::move(dom)), Node_(node ? node : Dom_->CreateElement(u"Task")), LookUp_(lookUp), Links_(links) {
  // Catches a field added to only one of the two lists. It cannot catch a swapped order, which
  // would make FieldNode return the wrong element.
  static_assert(std::size(FieldNames) == FieldCount);
}

pugi::xml_node TXmlTask::FieldNode(Field field) {
  if (LookUp_ == FieldLookUp::EveryRead) return MspdiDocument::Child(Node_, FieldNames[field]);
  if (!FieldsKept_) {
    if (Links_ != nullptr)
      MspdiDocument::Children(Node_, FieldNames, Fields_, PredecessorLinkName, *Links_);
    else
      MspdiDocument::Children(Node_, FieldNames, Fields_);
    // Changed clears FieldsKept_ but leaves this null, so a pass repeated after a write takes the
    // branch without links and the caller's vector gets no duplicates.
    Links_ = nullptr;
    FieldsKept_ = true;
  }
  return Fields_[field];
}

int32_t TXmlTask::get_OutlineLevel() {
  return TXmlWrapper::FieldInteger(FieldNode(OutlineLevel), FieldNames[OutlineLevel].Spelled());
}

void TXmlTask::set_OutlineLevel(int32_t value) {
  Changed();
  WriteObject(Node_, u"OutlineLevel", CObject(value));
}

CObject TXmlTask::get_ID() {
  return CObject(TXmlWrapper::FieldInteger(FieldNode(UID), FieldNames[UID].Spelled()));
}

void TXmlTask::set_ID(const CObject& value) {
  Changed();
  WriteObject(Node_, u"UID", value);
}

CString TXmlTask::get_Description() { return TXmlWrapper::FieldValue(FieldNode(Name), FieldNames[Name].Spelled(), true); }

void TXmlTask::set_Description(const CString& value) {
  Changed();
  TXmlWrapper::SafeSetString(Node_, u"Name", value);
}

CTimeSpan TXmlTask::get_Duration() {
  const pugi::xml_node field = FieldNode(Duration);
  // An absent Duration and an empty one both read as zero; plain text is parsed in place, without
  // building a CString.
  if (const char* plain = field ? MspdiDocument::PlainValueOf(field) : nullptr)
    return *plain == 0 ? CTimeSpan::Zero() : TXmlWrapper::ParseXmlTimespan(std::string_view(plain));
  const CString text = TXmlWrapper::FieldValue(field, FieldNames[Duration].Spelled(), true);
  if (CString::IsNullOrEmpty(text)) return CTimeSpan::Zero();
  return TXmlWrapper::ParseXmlTimespan(text);
}

void TXmlTask::set_Duration(const CTimeSpan& value) {
  Changed();
  TXmlWrapper::SafeSetString(Node_, u"Duration", TXmlWrapper::TimespanToXmlDuration(value));
  // 7: the duration is shown in days.
  TXmlWrapper::SafeSetString(Node_, u"DurationFormat", u"7");
}

StatusCode TXmlTask::get_ScheduleStatus() { throw NotImplementedException(); }

StatusCode TXmlTask::get_Status() { throw NotImplementedException(); }

int32_t TXmlTask::get_Progress() {
  return TXmlWrapper::FieldInteger(FieldNode(PercentComplete), FieldNames[PercentComplete].Spelled());
}

void TXmlTask::set_Progress(int32_t value) {
  Changed();
  WriteObject(Node_, u"PercentComplete", CObject(value));
}

int32_t TXmlTask::get_Priority() {
  return TXmlWrapper::FieldInteger(FieldNode(Priority), FieldNames[Priority].Spelled());
}

void TXmlTask::set_Priority(int32_t value) {
  Changed();
  WriteObject(Node_, u"Priority", CObject(value));
}

CDateTime TXmlTask::get_Start() {
  const pugi::xml_node start = FieldNode(Start);
  if (start && !MspdiDocument::HasValue(start)) return CDateTime();
  // No Start: DateOf raises what a missing field raises.
  return DateOf(start, FieldNames[Start].Spelled());
}

void TXmlTask::set_Start(const CDateTime& value) {
  Changed();
  TXmlWrapper::SafeSetString(Node_, u"Start", DateText(value));
}

bool TXmlTask::IsMilestone() {
  const pugi::xml_node field = FieldNode(Milestone);
  // Only the exact text 1 makes a milestone; an absent or empty element reads as false.
  if (const char* plain = field ? MspdiDocument::PlainValueOf(field) : nullptr) return std::string_view(plain) == "1";
  return TXmlWrapper::FieldValue(field, FieldNames[Milestone].Spelled(), true).View() == u"1";
}

CDateTime TXmlTask::get_Stop() {
  // Finish is not looked at for a milestone, so it may be absent or differ from Start without
  // effect.
  if (IsMilestone()) return get_Start();
  return DateOf(FieldNode(Finish), FieldNames[Finish].Spelled());
}

void TXmlTask::set_Stop(const CDateTime& value) {
  Changed();
  TXmlWrapper::SafeSetString(Node_, u"Finish", DateText(value));
}

Ref<ITask> TXmlTask::GetParent() {
  // This test keeps top-level tasks away from the exception below, since having no parent is
  // normal for them.
  if (get_OutlineLevel() <= 1) return nullptr;
  pugi::xml_node parent = Dom_->OutlineParent(Node_);
  if (!parent)
    throw ImportException(CString::Format(u"Failed to locate parent for Task '{0}'.", get_Description()));
  return MakeRef<TXmlTask>(Dom_, parent);
}

Ref<ITaskDependencyList> TXmlTask::get_Predecessors() {
  // The list holds a counted reference to this adapter, so the task lives on for a caller that
  // keeps just the list.
  return MakeRef<TXmlTaskDependencyList>(Dom_, Ref<ITask>::Retain(this));
}

Ref<IResourceRequirementList> TXmlTask::get_ResourceRequirements() {
  // The list takes the task's UID when it is made, so the UID must be written before this call.
  return MakeRef<TXmlResourceRequirementList>(Dom_, Ref<ITask>::Retain(this));
}

}  // namespace zelqo
