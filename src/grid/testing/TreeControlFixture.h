// A test fixture over a tree control of the type Tree (300 x 200, the test items' class
// registered): columns by property name, a sheet of the test's own, and items bound and built.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "css/TStylesheet.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/RecordingTreeControl.h"

namespace zelqo::testing {

template <class Tree>
class TreeControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Tree_ = std::make_unique<Tree>();
    Tree_->resize(300, 200);
  }

  // Captioned with its property name unless caption is given.
  Ref<TTreeColumn> AddColumn(const char16_t* propertyName, const char16_t* caption = nullptr) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    column->set_Caption(CString(caption ? caption : propertyName));
    Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }
  // A column whose cells carry the class cssClass.
  Ref<TTreeColumn> AddStyledColumn(const char16_t* propertyName, const char16_t* cssClass) {
    Ref<TTreeColumn> column = AddColumn(propertyName);
    column->get_Css()->set_CssClass(CString(cssClass));
    return column;
  }
  void UseSheet(const char16_t* css) {
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString(css));
    Tree_->set_StyleSheet(Sheet_->get_CssParser());
  }
  // Binds count items and builds the grid.
  Ref<ObservableCollection> Bind(int count) {
    Ref<ObservableCollection> items = GridItems(count);
    Tree_->set_Data(items);
    Tree_->Initialize();
    return items;
  }
  Ref<ITreeRow> Row(int32_t index) { return Tree_->get_View()->get_Row(index); }

  GridItemRegistration Registration_;
  std::unique_ptr<TStylesheet> Sheet_;
  std::unique_ptr<Tree> Tree_;
};

}  // namespace zelqo::testing
