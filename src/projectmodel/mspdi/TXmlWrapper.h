// TXmlWrapper: what the Microsoft Project XML import and export share: the document, the
// project-level fields, the field readers and writers every adapter uses, the value codecs
// of the format, the loaded/progress events and the ID counter of imported objects.
//
//   TXmlWrapper w(MspdiDocument::LoadFile(path));
//   CString name = w.get_ProjectName();                       // null when absent or empty
//   CTimeSpan d = TXmlWrapper::ParseXmlTimespan(u"PT8H0M0S");  // 8 hours
//
// Numbers (units) are written and read with "." as the decimal separator, as the XML schema
// types require, whatever the user's locale.
//
// Lifetime: not reference counted; holds its document alive. Thread rules: the caller's
// thread; NextID is process-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo {

class TXmlWrapper;

// How an import step treated an item: 0 imported (created and added), 1 an existing object
// of the same name was used.
struct ImportStatus {
  int32_t Value = 0;
  constexpr ImportStatus(int32_t value) noexcept : Value(value) {}
  friend constexpr bool operator==(ImportStatus a, ImportStatus b) noexcept { return a.Value == b.Value; }
};

// Handlers get the wrapper, the object read from the file and the project's object; they
// clear Accept to refuse it.
using TCalendarLoaded =
    std::function<void(TXmlWrapper& sender, const Ref<ICalendar>& xmlCalendar, const Ref<ICalendar>& projectCalendar, bool& accept)>;
using TResourceLoaded =
    std::function<void(TXmlWrapper& sender, const Ref<IResource>& xmlResource, const Ref<IResource>& projectResource, bool& accept)>;
using TTaskLoaded =
    std::function<void(TXmlWrapper& sender, const Ref<ITask>& xmlTask, const Ref<ITask>& projectTask, bool& accept)>;
// Progress handlers get every item as it is imported or exported; their Continue answer is
// not consulted.
using TImportProgress =
    std::function<void(TXmlWrapper& sender, const Ref<IBaseInterface>& item, ImportStatus status, bool& cont)>;
using TExportProgress = std::function<void(TXmlWrapper& sender, const Ref<IBaseInterface>& source,
                                           pugi::xml_node destination, bool& cont)>;

class TXmlWrapper : public TObject {
 public:
  // A null document stands for "none yet": the project-level fields then raise CException
  // "Document not loaded.".
  explicit TXmlWrapper(std::shared_ptr<MspdiDocument> document);
  ~TXmlWrapper() override;

  const std::shared_ptr<MspdiDocument>& Document() const noexcept { return Xml_; }

  // Project-level fields.
  CString get_ProjectName() const;
  void set_ProjectName(const CString& value);
  CDateTime get_StartDate() const;
  void set_StartDate(const CDateTime& value);
  CDateTime get_FinishDate() const;
  void set_FinishDate(const CDateTime& value);
  // The calendar the project's CalendarUID names; null for none ("-1", empty, absent);
  // ImportException when no calendar has that UID.
  Ref<ICalendar> get_Calendar() const;
  pugi::xml_node ProjectCalendarElement() const;
  // A new adapter list over the document at every read.
  Ref<ICalendarList> get_Calendars() const;
  Ref<IResourceList> get_Resources() const;
  Ref<ITaskList> get_Tasks() const;
  // Whether the path selects a node of the document.
  bool Exists(std::u16string_view nodeName) const;

  // The element at an absolute path; ImportException when absent or without text.
  pugi::xml_node SelectRequiredNode(std::u16string_view path) const;
  // The date (format "s") at an absolute path; ImportException when absent.
  CDateTime ReadDate(std::u16string_view path) const;

  // The text of the first child of the node that nodeName selects from dom (a child name
  // with or without "ns:", or an absolute path). Absent or without text: null when allowNull,
  // otherwise ImportException "Failed to locate node '...' in document.".
  static CString SafeString(pugi::xml_node dom, std::u16string_view nodeName, bool allowNull);
  // The same for a field already found (null: absent); nodeName names it in the error.
  static CString FieldValue(pugi::xml_node field, std::u16string_view nodeName, bool allowNull);
  // Writes the child element of that name: null removes it, anything else (also "") sets its
  // first text, creating the element in the namespace as the last child when absent.
  static void SafeSetString(pugi::xml_node dom, std::u16string_view nodeName, const CString& nodeValue);

  // "PT{h}H{m}M{s}S" into a span; each number may carry a decimal fraction. Anything else
  // raises ImportException "Unexpected format for duration: '...'".
  static CTimeSpan ParseXmlTimespan(const CString& s);
  // The same for the document's own (UTF-8) text.
  static CTimeSpan ParseXmlTimespan(std::string_view utf8);
  // The span as "PT{days*24+hours}H{minutes}M{seconds}S"; milliseconds are dropped.
  static CString TimespanToXmlDuration(const CTimeSpan& value);

  // LinkLag counts tenths of a minute.
  static CTimeSpan LinkLagToTimeSpan(int64_t linkLag) noexcept;
  // Whole tenths of a minute of the span; what is below one is dropped.
  static int64_t TimeSpanToLinkLag(const CTimeSpan& lag) noexcept;

  // Type codes of PredecessorLink: "0" finish-finish, "1" finish-start, "2" start-finish,
  // any other text start-start.
  static DependencyType RelationFromXml(const CString& text);
  // The same for the document's own (UTF-8) text.
  static DependencyType RelationFromXml(std::string_view text);
  static CString RelationToXml(DependencyType relation);

  // Units with "." as decimal separator; bad text raises the framework's conversion error.
  static double ParseUnits(const CString& text);
  static CString UnitsToXml(double units);

  // An integer field (UID, level, priority, ...); bad text raises the framework's conversion
  // error.
  static int32_t ParseInteger(const CString& text);
  // ParseInteger(FieldValue(field, nodeName, false)); the plain decimal text the format
  // writes (up to nine digits) is read in place, without making a text object first.
  static int32_t FieldInteger(pugi::xml_node field, std::u16string_view nodeName);
  // The value FieldInteger gives a field whose text is in that plain decimal form; nothing
  // for a missing field or any other text.
  static std::optional<int32_t> PlainFieldInteger(pugi::xml_node field);

  // The IDs of imported objects: -1, -2, ... across every import of the process.
  static int64_t NextID() noexcept;

  virtual bool DoImportProgress(const Ref<IBaseInterface>& item, ImportStatus status);
  virtual bool DoExportProgress(const Ref<IBaseInterface>& source, pugi::xml_node destination);
  bool DoCalendarLoaded(const Ref<ICalendar>& xmlCalendar, const Ref<ICalendar>& projectCalendar);
  bool DoResourceLoaded(const Ref<IResource>& xmlResource, const Ref<IResource>& projectResource);
  bool DoTaskLoaded(const Ref<ITask>& xmlTask, const Ref<ITask>& projectTask);

  TCalendarLoaded CalendarLoaded;
  TResourceLoaded ResourceLoaded;
  TTaskLoaded TaskLoaded;

 protected:
  void SetDocument(std::shared_ptr<MspdiDocument> document) { Xml_ = std::move(document); }
  // The document; CException "Document not loaded." when there is none.
  const std::shared_ptr<MspdiDocument>& Loaded() const;

 private:
  std::shared_ptr<MspdiDocument> Xml_;
};

}  // namespace zelqo
