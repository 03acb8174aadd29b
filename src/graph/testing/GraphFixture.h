// What the graph's tests share: the time scale's fixture with a day scale of 20-px cells
// starting at 2010-01-01, a test sheet with the program's graph colours, and a shown graph
// 200 x 200 without scroll bars whose handlers and painting the tests may call.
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
#include "graph/TAvailabilityGraph.h"
#include "graph/testing/FakeGraphLine.h"
#include "timebar/testing/TimebarFixture.h"

namespace zelqo::graph::testing {

// A hint the graph asked to show (an empty text hides it).
struct ShownHint {
  QPoint GlobalPos;
  CString Text;
  int HideAfterMs;
};

// Opens the handlers to the tests, counts invalidations and records the hints instead of
// showing them.
class TestGraph : public TAvailabilityGraph {
 public:
  using TAvailabilityGraph::OnHScroll;
  using TAvailabilityGraph::OnPaint;
  using TAvailabilityGraph::UpdateHorizontalScrollBar;

  void Invalidate() override {
    ++Invalidations;
    TAvailabilityGraph::Invalidate();
  }
  void DisplayHint(const QPoint& globalPos, const CString& text, int hideAfterMs) override {
    Hints.push_back({globalPos, text, hideAfterMs});
  }
  int Invalidations = 0;
  std::vector<ShownHint> Hints;
};

class GraphFixture : public TimebarFixture {
 protected:
  void SetUp() override {
    Ref<ITimescale> scale = ScaleOfBands({{Scale_Day, 20}});
    scale->get_Bands()->get_Item_band(0)->set_CellWidth(20);
    AddScale(scale);
    Timebar = Make(0);
    Timebar->set_Date(At(2010, 1, 1));
    Graph = std::make_unique<TestGraph>();
    Graph->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
    Graph->set_ShowHint(true);
    Graph->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Graph.get()));
  }

  void UseSheet() {
    Sheet.set_CssString(CString(SheetText.c_str()));
    Graph->set_StyleSheet(Sheet.get_CssParser());
  }

  // A visible line over points (day of January 2010 from day 1, units).
  TAvailabilityGraphLine* AddLine(bool stepped, std::initializer_list<std::pair<int32_t, double>> points) {
    Ref<FakeGraphLine> data = MakeRef<FakeGraphLine>(stepped, std::initializer_list<std::pair<CDateTime, double>>{});
    for (const auto& [day, units] : points) data->get_Points()->Add(At(2010, 1, day), units, AvailabilityPointFlags());
    TAvailabilityGraphLine* line = Graph->get_Lines()->Add();
    line->set_Data(data);
    line->set_Visible(true);
    return line;
  }

  // One paint of the whole client area into a white image.
  QImage Paint() { return PaintClip(Graph->get_ClientRectangle()); }
  QImage PaintClip(const CRectangle& clip) {
    const CRectangle client = Graph->get_ClientRectangle();
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    PaintEventArgs e(&painter, clip);
    Graph->OnPaint(&e);
    return image;
  }

  // The program's graph rules.
  std::u16string SheetText =
      u"graph { background-color: White; font-family: Tahoma; }"
      u"xax { pen-color: black; }"
      u"yax { pen-color: black; text-align: right; color: gray; font-size: 12px; }"
      u"line { pen-color: #FF680000; pen-style: dot; shadow: #20680000 3 3; background-color: #20680000; }"
      u"overlay { background-color: argb(40,00,00,FF); }";
  TStylesheet Sheet{nullptr};
  std::unique_ptr<TestTimebar> Timebar;
  std::unique_ptr<TestGraph> Graph;
};

}  // namespace zelqo::graph::testing
