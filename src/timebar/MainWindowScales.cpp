#include "timebar/MainWindowScales.h"

#include <string>

#include "framework/resources/ResourceManager.h"
#include "framework/serialization/Serializer.h"
#include "platform/TFiler.h"
#include "timebar/TTimescaleList.h"

namespace zelqo {

Ref<ITimescaleList> MainWindowScales() {
  ResourceManager resources(CString(u"ApplicationResources"), nullptr);
  const CString xml = resources.GetString(CString(u"MainWindowScales"));
  // The serializer reads a stored property value, as a form reader hands it over.
  std::string stream;
  platform::TWriter(stream).WriteWideString(xml.View());
  platform::TReader reader(stream);
  Ref<TTimescaleList> scales = MakeRef<TTimescaleList>();
  MakeRef<Serializer>(CString(u"Scales"), Ref<ISerializable>(scales))->ReadSerializable(reader);
  return scales;
}

}  // namespace zelqo
