// The data-aware check box over a list dataset of the demo space's resources: it shows the
// field, follows the record, and a click edits the record and writes "True" or "False".
#include <gtest/gtest.h>

#include <QTest>

#include "app/widgets/TDBCheckBox.h"
#include "app/windows/resource/testing/ResourceFixture.h"
#include "data/TListDataset.h"
#include "data/dataset/TField.h"
#include "platform/TComponent.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;

// Builds the chain the tests need: the demo resources as a list dataset, a data source on it and a
// box bound to AllowMultiTasking.
class DBCheckBoxTest : public testing::ResourceFixture {
 protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    Resources = App()->get_Resources();
    Dataset = new TListDataset(&Owner);
    Dataset->SetDataList(Resources);
    Dataset->Open();
    Source = new TDataSource(&Owner);
    Source->SetDataSet(Dataset);
    Box = new TDBCheckBox(&Form);
    Box->SetDataSource(Source);
    Box->SetDataField(CString(u"AllowMultiTasking"));
    Form.show();
  }
  void TearDown() override {
    // The box goes first, while its source and dataset still exist; deleting it also removes it
    // from Form, which would otherwise delete it as its child.
    delete Box;
    Dataset->Close();
    ResourceFixture::TearDown();
  }
  Ref<IResource> Resource(int64_t id) { return Resources->Lookup(CObject(id)); }
  // Six pixels from the left edge and at half height the click is meant for the tick mark, not for
  // the empty part of the widget.
  void Click() { QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(6, Box->height() / 2)); }

  Ref<IResourceList> Resources;
  platform::TComponent Owner{nullptr};
  TListDataset* Dataset = nullptr;
  TDataSource* Source = nullptr;
  QWidget Form;
  TDBCheckBox* Box = nullptr;
};

TEST_F(DBCheckBoxTest, ShowsTheFieldAndFollowsTheRecord) {
  // Set on the resource itself and not through the field, so the dataset is resynchronised before
  // the box is looked at.
  Resource(demo::Bob)->set_AllowMultiTasking(true);
  Dataset->Resync(false, false);
  Dataset->SetRecNo(1);  // Ann
  EXPECT_FALSE(Box->isChecked());
  Dataset->SetRecNo(2);  // Bob
  EXPECT_TRUE(Box->isChecked());
  EXPECT_TRUE(Box->isEnabled());
}

TEST_F(DBCheckBoxTest, AClickEditsTheRecordAndWritesTrueThenFalse) {
  Dataset->SetRecNo(1);
  Click();
  // The click writes into the record being edited; the resource is compared only after Post.
  EXPECT_EQ(Dataset->State(), dsEdit);
  EXPECT_TRUE(Box->isChecked());
  EXPECT_EQ(Dataset->FieldByName(u"AllowMultiTasking")->Text().ToUtf8(), "True");
  Dataset->Post();
  EXPECT_TRUE(Resource(demo::Ann)->get_AllowMultiTasking());
  // Post has ended the edit, so this click has to start another.
  Click();
  EXPECT_FALSE(Box->isChecked());
  EXPECT_EQ(Dataset->FieldByName(u"AllowMultiTasking")->Text().ToUtf8(), "False");
  Dataset->Post();
  EXPECT_FALSE(Resource(demo::Ann)->get_AllowMultiTasking());
}

TEST_F(DBCheckBoxTest, OtherValuesAreComparedWithoutCase) {
  Box->SetDataField(CString(u"Description"));
  Box->SetValueChecked(CString(u"ann"));
  Box->SetValueUnchecked(CString(u"nobody"));
  Dataset->SetRecNo(1);
  EXPECT_TRUE(Box->isChecked());
  // The box is ticked, so the click writes the unticked value, and Description itself becomes
  // "nobody" after Post.
  Click();
  Dataset->Post();
  EXPECT_EQ(Resource(demo::Ann)->get_Description().ToUtf8(), "nobody");
}

TEST_F(DBCheckBoxTest, WithoutAFieldTheBoxIsDisabledAndUnticked) {
  Box->SetDataField(CString(u"NoSuchField"));
  EXPECT_FALSE(Box->isEnabled());
  EXPECT_FALSE(Box->isChecked());
}

}  // namespace
}  // namespace zelqo
