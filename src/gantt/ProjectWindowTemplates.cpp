/*
 * Builds a template list by writing the resource text into an in-memory stream and letting a
 * Serializer read it back; each call makes a new list, so callers do not share one.
 */
#include "gantt/ProjectWindowTemplates.h"

#include <string>

#include "framework/resources/ResourceManager.h"
#include "framework/serialization/Serializer.h"
#include "gantt/TGanttbarTemplateList.h"
#include "platform/TFiler.h"

namespace zelqo {

CString ProjectWindowTemplatesXml() {
  ResourceManager resources(CString(u"ApplicationResources"), nullptr);
  return resources.GetString(CString(u"ProjectWindowTemplates"));
}

Ref<IGanttbarTemplateList> ProjectWindowTemplates() {
  // The serializer reads a stored property value, as a form reader hands it over.
  std::string stream;
  platform::TWriter(stream).WriteWideString(ProjectWindowTemplatesXml().View());
  platform::TReader reader(stream);
  // Held by its class, since the serializer needs ISerializable and the caller gets
  // IGanttbarTemplateList.
  Ref<TGanttbarTemplateList> templates = MakeRef<TGanttbarTemplateList>();
  MakeRef<Serializer>(CString(u"Templates"), Ref<ISerializable>(templates))->ReadSerializable(reader);
  return templates;
}

}  // namespace zelqo
