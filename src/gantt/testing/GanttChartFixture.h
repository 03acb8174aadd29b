// What the chart's tests share: a clock at Fri 2010-01-01 10:00, a day scale of 20-px cells
// starting at 2010-01-01, a task model whose fields live in a map (rows "T0", "T1", ...), a
// test sheet, and a shown chart 400 x 300 bound to all of them.
//
// Test code only.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "css/TStylesheet.h"
#include "data/testing/SmallTree.h"
#include "framework/system/CException.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "timebar/testing/TimebarFixture.h"

namespace zelqo {

// Opens the handlers to the tests.
class TestGanttChart : public TGanttControl {
 public:
  using TGanttControl::OnHScroll;
  using TGanttControl::OnPaint;
  using TGanttControl::OnVScroll;
  using TGanttControl::OnMouseDown;
  using TGanttControl::OnMouseMove;
  using TGanttControl::OnMouseUp;
  using TGanttControl::OnMouseLeave;
  using TGanttControl::OnMouseWheel;
  using TGanttControl::OnDragEnter;
  using TGanttControl::OnDragLeave;
  using TGanttControl::OnDragOver;
  using TGanttControl::OnDragDrop;
};

// The fixture's task model: values written through the model land in its map, and every
// edit and row move is recorded ("BeginEdit T0", "Set T0 Stop", "EndEdit T0", "Move T2 T0 3").
class GanttTaskModel : public testing::MapModel {
 public:
  std::vector<std::string> Edits;

  void BeginEdit(IDataRow* row) override { Edits.push_back("BeginEdit " + Name(row)); }
  void EndEdit(IDataRow* row) override { Edits.push_back("EndEdit " + Name(row)); }
  void CancelEdit(IDataRow* row) override { Edits.push_back("CancelEdit " + Name(row)); }
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override {
    if (RefuseWrites) throw InvalidOperationException(CString(u"refused"));
    Values[{row->get_Data().ToString().ToNativeString(), propertyName.ToNativeString()}] = data;
    Edits.push_back("Set " + Name(row) + " " + propertyName.ToUtf8());
  }
  void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) override {
    Edits.push_back("Move " + Name(row) + " " + Name(location) + " " + std::to_string(position.Value));
  }
  bool RefuseWrites = false;
  // Tells the model's listeners that the row at index changed.
  void Changed(int32_t index) { OnListChanged(ListChangedType::ItemChanged, index); }

 private:
  static std::string Name(IDataRow* row) { return row->get_Data().ToString().ToUtf8(); }
};

class GanttChartFixture : public TimebarFixture {
 protected:
  GanttChartFixture() { Clock.Utc = At(2010, 1, 1, 10); }

  void SetUp() override {
    Ref<ITimescale> scale = ScaleOfBands({{Scale_Day, 20}});
    scale->get_Bands()->get_Item_band(0)->set_CellWidth(20);
    AddScale(scale);
    Timebar = Make(0);
    Timebar->set_Date(At(2010, 1, 1));
    for (const char16_t* field : {u"Start", u"Stop", u"Name", u"Progress", u"ProgressStart"})
      Model->AddPropertyColumn(field);
  }

  // Adds the root row "T<n>" (or a child of parent) with start and stop days in January 2010
  // (0: no value).
  Ref<IDataRow> AddTask(int32_t startDay, int32_t stopDay, const char16_t* parent = nullptr) {
    const std::string name = "T" + std::to_string(TaskCount++);
    const std::u16string text(name.begin(), name.end());
    Ref<IDataRow> row = parent ? Model->Add(testing::Text(text.c_str()), testing::Text(parent), 3)
                               : Model->Add(testing::Text(text.c_str()), CObject(), 2);
    if (startDay > 0) Model->Set(text.c_str(), u"Start", At(2010, 1, startDay).ToCObject());
    if (stopDay > 0) Model->Set(text.c_str(), u"Stop", At(2010, 1, stopDay).ToCObject());
    Model->Set(text.c_str(), u"Name", CObject(CString(text.c_str())));
    return row;
  }

  // A template reading Start and Stop with the bar class cssClass.
  Ref<IGanttbarTemplate> AddTemplate(const char16_t* name, const char16_t* cssClass) {
    Ref<IGanttbarTemplate> barTemplate = MakeRef<TGanttbarTemplate>();
    barTemplate->set_Name(CString(name));
    barTemplate->set_StartField(CString(u"Start"));
    barTemplate->set_StopField(CString(u"Stop"));
    barTemplate->get_Css()->set_CssClass(CString(cssClass));
    EnsureChart();
    Chart->get_Templates()->Add(CObject::FromInterface(barTemplate));
    return barTemplate;
  }

  // The chart, made when first needed.
  void EnsureChart() {
    if (!Chart) Chart = std::make_unique<TestGanttChart>();
  }

  // The chart shown at 400 x 300 on the sheet, the time scale and the model's view.
  void MakeChart() {
    EnsureChart();
    Sheet.set_CssString(CString(SheetText.c_str()));
    Chart->resize(400, 300);
    Chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    Chart->set_StyleSheet(Sheet.get_CssParser());
    Chart->set_Timebar(Timebar.get());
    Chart->set_RowHeights(Heights);
    Chart->set_DataModelView(Model->get_DefaultView());
  }

  // One paint of the whole client area into a white image (states applied, rows made).
  QImage Paint() {
    const CRectangle client = Chart->get_ClientRectangle();
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    PaintEventArgs e(&painter, client);
    Chart->OnPaint(&e);
    return image;
  }

  Ref<IGanttRow> Row(int32_t index) { return Chart->get_View()->GetRow(index); }

  std::u16string SheetText =
      u"ganttrow { min-height: 20px; }"
      u".taskbar { top: 4px; height: 10px; background-color: #0000ff; }"
      u".taskbar:hover { background-color: #00ff00; }"
      u".taskbar:active { background-color: #ff0000; }";
  TStylesheet Sheet{nullptr};
  std::unique_ptr<TestTimebar> Timebar;
  Ref<GanttTaskModel> Model = MakeRef<GanttTaskModel>();
  Ref<IRowHeightCollection> Heights = MakeRef<TRowHeightCollection>();
  std::unique_ptr<TestGanttChart> Chart;
  int32_t TaskCount = 0;
};

}  // namespace zelqo
