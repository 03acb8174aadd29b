// TMarkerOptions: the chart's published Markers: the marker list (made on first read) and
// the index of the marker that follows the current time (-1 = none).
//
//   options->get_Items()->Add(CObject(marker));   // repaints the chart
//   options->set_CurrentTimeMarker(0);             // starts the chart's current-time timer
//
// Every change of the list keeps CurrentTimeMarker at most the last index and repaints the
// chart. In a form file: "Markers.Items_" (XML) and "Markers.CurrentTimeMarker".
//
// Lifetime: owned by its chart, which outlives it (the site is a plain pointer; null for
// options without a chart). Holds its list and listens to it until it goes.
// Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "gantt/GanttChartSite.h"
#include "gantt/GanttMarkerIntf.h"
#include "platform/TPersistent.h"

namespace zelqo {

class TMarkerOptions : public platform::TPersistent, public TObject {
 public:
  // CurrentTimeMarker -1, no list yet.
  explicit TMarkerOptions(IGanttChartSite* owner) : Owner_(owner) {}
  ~TMarkerOptions() override;

  // Makes and installs an empty TMarkerList when there is none.
  Ref<IMarkerList> get_Items();
  // Stops listening to the old list, listens to the new one and repaints the chart.
  void set_Items(const Ref<IMarkerList>& value);
  int32_t get_CurrentTimeMarker() const { return CurrentTimeMarker_; }
  // An unchanged value does nothing; -1 is stored without telling the chart; any other
  // value is stored unchecked and sends GanttState_TimeMarker.
  void set_CurrentTimeMarker(int32_t value);
  // CurrentTimeMarker names a marker of the list.
  bool HasCurrentTimeMarker() const;

  // From other marker options: CurrentTimeMarker (without telling the chart), then a clone
  // of their list, which shares their markers. Any other source raises the platform's
  // EConvertError.
  void Assign(platform::TPersistent* source) override;
  void DefineProperties(platform::TFiler& filer) override;

 private:
  void ItemsChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TMarkerOptions::ItemsChanged>(this);
  }

  IGanttChartSite* Owner_;
  int32_t CurrentTimeMarker_ = -1;
  Ref<IMarkerList> Items_;
};

}  // namespace zelqo
