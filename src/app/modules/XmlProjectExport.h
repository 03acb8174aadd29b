// TXmlProjectExport: what the export dialog does, without its widgets: writes a project as
// a Microsoft Project XML file, with the fields that only this system keeps: the project's
// "MinutesPerDay", "MinutesPerWeek" (its hours per day and per week in whole minutes) and
// "DaysPerMonth", and each task's comments as its "Notes".
//
//   TXmlProjectExport exporter;
//   exporter.OnProgress = [&](const CString& text) { label.setText("(" + text + ")"); };
//   exporter.Export(projectDataModel, u"plant.xml");
//
// OnProgress gets the text of every tenth object written. Errors of the model or the file
// raise. Thread rules: the GUI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/system/CString.h"
#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

class TXmlProjectExport {
 public:
  void Export(const Ref<IProjectDataModel>& projectDataModel, const CString& fileName);

  std::function<void(const CString& objectText)> OnProgress;

  // days x 1440 + hours x 60 + minutes: the span's whole minutes, seconds dropped.
  static int64_t WholeMinutes(const CTimeSpan& span);

 private:
  int32_t ExportCount_ = 0;
};

}  // namespace zelqo
