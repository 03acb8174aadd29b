/*
 * Sets the project window's marker and line options from XML resource texts. Each text goes
 * through an in-memory stream to a Serializer, which fills an object the caller supplies: a new
 * marker list, or the end image helper the options already have.
 */
#include "gantt/ProjectWindowChartOptions.h"

#include <string>

#include "framework/resources/ResourceManager.h"
#include "framework/serialization/Serializer.h"
#include "gantt/TMarkerList.h"
#include "platform/TFiler.h"

namespace zelqo {

namespace {

// Reads the resource text into object as the form reader hands a stored property over.
void ReadResource(const char16_t* resource, const char16_t* root, const Ref<ISerializable>& object) {
  ResourceManager resources(CString(u"ApplicationResources"), nullptr);
  const CString xml = resources.GetString(CString(resource));
  std::string stream;
  platform::TWriter(stream).WriteWideString(xml.View());
  platform::TReader reader(stream);
  MakeRef<Serializer>(CString(root), object)->ReadSerializable(reader);
}

}  // namespace

void LoadProjectWindowMarkers(TMarkerOptions& markers) {
  Ref<TMarkerList> items = MakeRef<TMarkerList>();
  ReadResource(u"ProjectWindowMarkers", u"Items", items);
  // The list is filled before it is installed, so the options take it over complete, and index 0
  // then has a marker to point at.
  markers.set_Items(items);
  markers.set_CurrentTimeMarker(0);
}

void LoadProjectWindowLineOptions(TPredecessorLineOptions& lines) {
  lines.set_Visible(true);
  lines.get_Css()->set_CssClass(CString());
  lines.get_Css()->set_CssStyle(CString());
  lines.get_StartImage()->set_CssClass(CString());
  ReadResource(u"ProjectWindowLineEndImage", u"EndImage", Query<ISerializable>(lines.get_EndImage()));
}

}  // namespace zelqo
