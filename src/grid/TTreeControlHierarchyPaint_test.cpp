// The tree control painting a hierarchy over a data-model view: the outline of a parent
// scrolled out above stays visible, a view whose first rows are not at the top level paints,
// and the shortcuts of the paint pass give the same pixels as the plain way.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>

#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/FiveRowTree.h"
#include "grid/testing/StraightforwardTreeControl.h"

namespace zelqo {
namespace {

using testing::FiveRowTree;
using testing::MapModel;
using testing::StraightforwardTreeControl;
using testing::Text;

constexpr QRgb Grey = 0xFF808080u;
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb White = 0xFFFFFFFFu;

class PaintingTree : public TTreeControl {
 public:
  using TTreeControl::OnPaint;
};

template <class Tree>
QImage PaintOf(Tree& tree) {
  const CRectangle client = tree.get_ClientRectangle();
  QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
  image.fill(0xFF123456u);
  QPainter painter(&image);
  PaintEventArgs e(&painter, client);
  tree.OnPaint(&e);
  return image;
}

Ref<TTreeColumn> AddColumn(TTreeControl& tree, const char16_t* propertyName, const char16_t* cssClass) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(propertyName));
  column->set_Caption(CString(propertyName));
  if (cssClass) column->get_Css()->set_CssClass(CString(cssClass));
  column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  tree.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  return column;
}

// Parents grey, their children white, rows red underneath: a strip left of a child is grey only
// where a parent's outline reaches down over it.
constexpr const char16_t* OutlineSheet =
    u"table { background-color: #00FF00; }"
    u" tr { background-color: #FF0000; }"
    u" td { background-color: #FFFFFF; padding-right: 20px; }"
    u" td.tree { hierarchy-layout: indented; hierarchy-indent: 15px; }"
    u" td.tree[HasChildren=true] { background-color: #808080; }";

class TreeControlHierarchyPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sheet_.set_CssString(CString(OutlineSheet));
    Tree_.set_StyleSheet(Sheet_.get_CssParser());
    Tree_.resize(300, 200);
    AddColumn(Tree_, u"Name", u"tree");
    AddColumn(Tree_, u"Cost", nullptr);
  }
  void TearDown() override {
    if (FilterRemover_) FilterRemover_();
  }
  // Shows only the rows filter accepts (the filter must outlive the test).
  template <class Filter>
  void FilterWith(Filter& filter) {
    Five_.View->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&Filter::Filter>(&filter));
    FilterRemover_ = [this, &filter] {
      Tree_.set_DataModelView(nullptr);
      Five_.View->get_FilterRecord()->Remove(FilterEventHandlerProc::Of<&Filter::Filter>(&filter));
    };
    Five_.View->Fill();
  }
  // Binds the view with the second column current, so that the first is not highlighted.
  void Bind() {
    Tree_.set_DataModelView(Five_.View);
    Tree_.Initialize();
    Tree_.set_Column(1);
  }
  Ref<ITreeRow> Row(int32_t index) { return Tree_.get_View()->get_Row(index); }
  CRectangle CellRect(int32_t row, int32_t column) {
    return Tree_.GetCellRectangle(Row(row)->get_Cells()->get_Item_cell(column));
  }

  FiveRowTree Five_;
  TStylesheet Sheet_{nullptr};
  PaintingTree Tree_;
  std::function<void()> FilterRemover_;
};

TEST_F(TreeControlHierarchyPaintTest, AParentScrolledOutAboveStillDrawsItsOutlineDownItsChildren) {
  Bind();
  // A1 is the top row; its parent A lies above the view.
  Tree_.set_TopRow(1);
  ASSERT_EQ(Tree_.get_TopRow(), 1);
  const QImage image = PaintOf(Tree_);
  for (int32_t child : {1, 2}) {
    const CRectangle cell = CellRect(child, 0);
    ASSERT_EQ(cell.X(), 15);
    const int32_t y = cell.Y() + cell.Height() / 2;
    EXPECT_EQ(image.pixel(2, y), Grey) << child;
    EXPECT_EQ(image.pixel(13, y), Grey) << child;
    EXPECT_EQ(image.pixel(cell.Right() - 3, y), White) << child;
  }
}

// Drops every top-level row, so that the view starts at Level 1.
struct DropTopLevel {
  void Filter(TObject*, FilterEventArgs* e) { e->set_Accepted(e->get_Item()->get_Level() > 0); }
};

TEST_F(TreeControlHierarchyPaintTest, AViewWithoutItsTopLevelBuildsItsRowsIndentedAndPaints) {
  static DropTopLevel filter;
  FilterWith(filter);
  Bind();
  QImage image;
  ASSERT_NO_THROW(image = PaintOf(Tree_));
  ASSERT_EQ(Tree_.get_View()->Count(), 3);
  EXPECT_EQ(Row(0)->Level(), 1);
  EXPECT_EQ(Row(0)->AbsParent(), nullptr);
  for (int32_t r = 0; r < 3; ++r) {
    EXPECT_EQ(Row(r)->get_Cells()->get_Item_cell(0)->get_Indent(), 15) << r;
    const CRectangle cell = CellRect(r, 0);
    EXPECT_EQ(image.pixel(cell.Right() - 3, cell.Y() + cell.Height() / 2), White) << r;
    // No parent reaches over the strip: the row shows through.
    EXPECT_EQ(image.pixel(5, cell.Y() + cell.Height() / 2), Red) << r;
  }
}

// Keeps only the top level: the parents stay expanded with no child in view.
struct TopLevelOnly {
  void Filter(TObject*, FilterEventArgs* e) { e->set_Accepted(e->get_Item()->get_Level() == 0); }
};

TEST_F(TreeControlHierarchyPaintTest, AnExpandedParentWithoutAChildInViewPaintsItsCellAlone) {
  static TopLevelOnly filter;
  FilterWith(filter);
  Bind();
  QImage image;
  ASSERT_NO_THROW(image = PaintOf(Tree_));
  ASSERT_EQ(Tree_.get_View()->Count(), 2);
  ASSERT_TRUE(Row(0)->HasChildren());
  ASSERT_TRUE(Row(0)->get_IsExpanded());
  const CRectangle cell = CellRect(0, 0);
  EXPECT_EQ(image.pixel(cell.Right() - 3, cell.Y() + cell.Height() / 2), Grey);
  EXPECT_EQ(image.pixel(cell.Right() - 3, CellRect(1, 0).Y() + 2), Grey);
}

// A tree of three roots with three children each and two grandchildren under each child (30
// rows), one child collapsed, under the program's sheet.
class ShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model_->AddPropertyColumn(u"Name")->set_DataType(Type(System_String));
    Model_->AddPropertyColumn(u"Cost")->set_DataType(Type(System_Int32));
    for (int root = 0; root < 3; ++root) {
      const std::u16string r = u"R" + std::u16string(1, static_cast<char16_t>(u'0' + root));
      Add(r, nullptr);
      for (int child = 0; child < 3; ++child) {
        const std::u16string c = r + u"." + std::u16string(1, static_cast<char16_t>(u'0' + child));
        Add(c, &r);
        for (int grand = 0; grand < 2; ++grand)
          Add(c + u"." + std::u16string(1, static_cast<char16_t>(u'0' + grand)), &c);
      }
    }
    View_->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    Ref<IRowList> rows = Model_->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (rows->get_Row(i)->get_Data().ToString() == CString(u"R1.1"))
        View_->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags()));
    View_->Fill();
    Sheet_.set_CssString(ApplicationStyleSheetText());
    for (TTreeControl* tree : {static_cast<TTreeControl*>(&Fast_), static_cast<TTreeControl*>(&Plain_)}) {
      tree->set_StyleSheet(Sheet_.get_CssParser());
      tree->resize(320, 160);
      AddColumn(*tree, u"Name", u"hierarchy");
      AddColumn(*tree, u"Cost", nullptr);
      tree->set_DataModelView(View_);
      tree->Initialize();
    }
  }
  void Add(const std::u16string& name, const std::u16string* parent) {
    if (parent)
      Model_->Add(CObject(CString(name.c_str())), CObject(CString(parent->c_str())), 3);
    else
      Model_->Add(CObject(CString(name.c_str())), CObject(), 2);
    Model_->Set(name.c_str(), u"Name", CObject(CString(name.c_str())));
    Model_->Set(name.c_str(), u"Cost", CObject::FromInteger(static_cast<int32_t>(name.size())));
  }

  Ref<MapModel> Model_ = MakeRef<MapModel>();
  Ref<IDataModelView> View_ = Model_->get_DefaultView();
  TStylesheet Sheet_{nullptr};
  PaintingTree Fast_;
  StraightforwardTreeControl Plain_;
};

TEST_F(ShortcutTest, TheShortcutsPaintTheSamePixelsAsThePlainWayAtEveryTopRow) {
  const int32_t count = Fast_.get_View()->Count();
  ASSERT_EQ(count, 28);
  for (int32_t top = 0; top < count; ++top) {
    Fast_.set_TopRow(top);
    Plain_.set_TopRow(top);
    ASSERT_EQ(Fast_.get_TopRow(), top);
    ASSERT_EQ(Plain_.get_TopRow(), top);
    EXPECT_TRUE(PaintOf(Fast_) == PaintOf(Plain_)) << "top row " << top;
  }
}

}  // namespace
}  // namespace zelqo
