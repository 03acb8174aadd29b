// IGanttChart: the Gantt chart as its bars and drag copies know it. Its own operations are
// the chart's computed style.
#pragma once

#include "css/IStyle.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class IGanttChart : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{4CEB31E1-485E-4AB0-B0EC-DF299491DD38}");

  virtual Ref<IStyle> GetChartStyle() = 0;
  virtual void SetChartStyle(const Ref<IStyle>& value) = 0;

 protected:
  ~IGanttChart() = default;
};

}  // namespace zelqo
