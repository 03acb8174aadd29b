// The tree scrolled by rows: the picture moves and only the rows that came into view (and the
// header rows) are painted, showing what a paint of everything shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "forms/testing/SamePixels.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

using testing::MapModel;

// Records the clip rectangle of every paint.
class ClipRecordingTree : public TTreeControl {
 public:
  std::vector<CRectangle> Clips;

 protected:
  void OnPaint(PaintEventArgs* e) override {
    Clips.push_back(e->ClipRectangle());
    TTreeControl::OnPaint(e);
  }
};

// Groups of a parent over three children with a child each, all open, under the program's
// sheet with the project window's hierarchy column: parents' outlines reach down over rows
// far below them.
class TreePictureScrollTest : public ::testing::Test {
 protected:
  static constexpr int32_t kGroups = 20;

  void SetUp() override {
    Model_->AddPropertyColumn(u"Name");
    Model_->AddPropertyColumn(u"Cost");
    View_->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    for (int32_t g = 0; g < kGroups; ++g) {
      const std::u16string group = Name(u"G", g);
      Add(group, nullptr);
      for (int32_t c = 0; c < 3; ++c) {
        const std::u16string child = group + Name(u".", c);
        Add(child, &group);
        Add(child + u".1", &child);
      }
    }
    View_->Fill();
    Sheet_.set_CssString(ApplicationStyleSheetText());
    Tree_.set_StyleSheet(Sheet_.get_CssParser());
    Tree_.set_BorderStyle(BorderStyleFlag::BorderStyle_None);
    Tree_.resize(320, 240);
    AddColumn(u"Name", u"hierarchy");
    AddColumn(u"Cost", nullptr);
    Tree_.set_DataModelView(View_);
    Tree_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree_));
    // The first paints make room for the scroll bar and make the rows' cells.
    for (int i = 0; i < 3 && !Tree_.get_BufferedSurface()->Updated(); ++i) Window();
    ASSERT_TRUE(Tree_.get_BufferedSurface()->Updated());
  }
  static std::u16string Name(const char16_t* prefix, int32_t n) {
    const std::string digits = std::to_string(n);
    return prefix + std::u16string(digits.begin(), digits.end());
  }
  void Add(const std::u16string& name, const std::u16string* parent) {
    Model_->Add(CObject(CString(name.c_str())), parent ? CObject(CString(parent->c_str())) : CObject(), parent ? 3 : 2);
    Model_->Set(name.c_str(), u"Name", CObject(CString(name.c_str())));
    Model_->Set(name.c_str(), u"Cost", CObject::FromInteger(static_cast<int32_t>(name.size())));
  }
  void AddColumn(const char16_t* propertyName, const char16_t* cssClass) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    column->set_Caption(CString(propertyName));
    if (cssClass) column->get_Css()->set_CssClass(CString(cssClass));
    column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
    Tree_.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  }
  // What the window shows: a paint event over the whole viewport, through the back buffer.
  QImage Window() { return Tree_.viewport()->grab().toImage(); }

  Ref<MapModel> Model_ = MakeRef<MapModel>();
  Ref<IDataModelView> View_ = Model_->get_DefaultView();
  TStylesheet Sheet_{nullptr};
  ClipRecordingTree Tree_;
};

TEST_F(TreePictureScrollTest, APictureMovedByAScrollShowsWhatAPaintOfEverythingShows) {
  const struct {
    const char* Name;
    std::function<void()> Scroll;
    // Only the header and strips are painted (else the tree is painted whole).
    bool Strips;
  } scrolls[] = {
      {"a row down", [&] { Tree_.set_TopRow(Tree_.get_TopRow() + 1); }, true},
      {"three rows down, a parent scrolled out", [&] { Tree_.set_TopRow(Tree_.get_TopRow() + 3); }, true},
      {"two rows up", [&] { Tree_.set_TopRow(Tree_.get_TopRow() - 2); }, true},
      {"a line down by the scroll bar",
       [&] { Tree_.SendMessage(WM_VSCROLL, static_cast<uint64_t>(SB_LINEDOWN), 0); }, true},
      {"twice down before a paint",
       [&] {
         Tree_.set_TopRow(Tree_.get_TopRow() + 1);
         Tree_.set_TopRow(Tree_.get_TopRow() + 5);
       },
       true},
      {"a row down with the current row changed",
       [&] {
         Tree_.set_TopRow(Tree_.get_TopRow() + 1);
         Tree_.set_Current(Tree_.get_TopRow() + 2);
       },
       false},
      {"further than the window is high", [&] { Tree_.set_TopRow(Tree_.get_TopRow() + 30); }, false},
      {"back to the first row", [&] { Tree_.set_TopRow(0); }, false},
  };
  const CRectangle client = Tree_.get_ClientRectangle();
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.Name);
    Tree_.Clips.clear();
    s.Scroll();
    const QImage moved = Window();
    ASSERT_FALSE(Tree_.Clips.empty());
    if (s.Strips) {
      for (const CRectangle& clip : Tree_.Clips) EXPECT_LT(clip.Height(), client.Height() / 2) << "a strip";
    }
    Tree_.Invalidate();
    testing::ExpectSamePixels(moved, Window());
  }
}

}  // namespace
}  // namespace zelqo
