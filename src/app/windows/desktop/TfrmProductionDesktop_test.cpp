#include "app/windows/desktop/TfrmProductionDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/desktop/testing/DesktopFixture.h"
#include "app/windows/main/TMainForm.h"
#include "grid/TTreeControl.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

namespace seed = testing::desktopseed;

// The production space "Plant" instead of "Team".
class ProductionDesktopTest : public testing::DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    Master->DataModuleDestroy();
    Remote->SwitchSpace(seed::Plant);
    Plant = MakeRef<TdmMaster>();
    SetDmMaster(Plant);
    Plant->LoadData();
  }
  void TearDown() override {
    Plant->DataModuleDestroy();
    SetDmMaster(Master);
    DesktopFixture::TearDown();
  }
  TfrmProductionDesktop* NewPage() {
    TfrmProductionDesktop* page = Keep(new TfrmProductionDesktop(nullptr));
    page->resize(900, 500);
    return page;
  }
  // "Description: Status" of each order shown.
  static std::vector<std::string> Orders(TfrmProductionDesktop& page) {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < RowCount(page.ProductionOrders); ++i)
      rows.push_back(Shown(page.ProductionOrders, i, 1) + ": " + Shown(page.ProductionOrders, i, 2));
    return rows;
  }

  Ref<TdmMaster> Plant;
};

// The box stood empty until it was opened: the page opens with the first area chosen, its
// orders shown and the load window pointed at it.
TEST_F(ProductionDesktopTest, OffersTheSpacesProjectsAsAreasAndChoosesTheFirst) {
  testing::FakeLoadWindow* window = Keep(new testing::FakeLoadWindow(nullptr, Events));
  SetResourceLoadGraphs(window);
  TfrmProductionDesktop* page = NewPage();
  page->show();
  ASSERT_EQ(page->cbProductionAreas->count(), 2);
  EXPECT_EQ(page->cbProductionAreas->itemText(0).toStdString(), "Line");
  EXPECT_EQ(page->cbProductionAreas->itemText(1).toStdString(), "Line 2");
  EXPECT_EQ(page->cbProductionAreas->currentIndex(), 0);
  EXPECT_EQ(page->cbProductionAreas->currentText().toStdString(), "Line");
  EXPECT_TRUE(page->acOpenProject->isEnabled());
  EXPECT_TRUE(page->acUpdate->isEnabled());
  EXPECT_TRUE(page->cbFilterOrders->isEnabled());
  EXPECT_EQ(page->cbFilterOrders->currentText().toStdString(), "Released");
  for (QAction* action : {page->acAdd, page->acDeleteProject, page->acProjectProperties, page->acRelease})
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  EXPECT_EQ(page->StatusCodeFilter().Value, 22);
  EXPECT_EQ(Calls("Project").size(), 1u);
  EXPECT_EQ(Orders(*page).size(), 4u);
  EXPECT_EQ(Events, (std::vector<std::string>{"SetOperationMode 1", "SetProject Line", "Refresh(false)"}));
  delete page;
  SetResourceLoadGraphs(nullptr);
}

TEST_F(ProductionDesktopTest, EveryActionShowsOnTheDesktopOfTheMainWindowAtItsDefaultSize) {
  testing::SettingsFolders folders;
  TSettings settings(nullptr, folders.Location());
  TMainForm main(settings);
  TfrmDesktop* desktop = nullptr;
  main.SetDesktopFactory([&desktop]() -> QWidget* {
    DesktopOptions options;
    options.Sleep = [](int32_t) {};
    desktop = new TfrmDesktop(nullptr, std::move(options));
    return desktop;
  });
  main.show();
  QApplication::processEvents();
  ASSERT_NE(desktop, nullptr);
  auto* page = dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->ToolBar1->actions().size(), 6);
  for (QAction* action : page->ToolBar1->actions()) {
    QWidget* button = page->ToolBar1->widgetForAction(action);
    EXPECT_TRUE(button && button->isVisible()) << action->text().toStdString();
  }
  auto* more = page->ToolBar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  EXPECT_TRUE(!more || !more->isVisible());
}

TEST_F(ProductionDesktopTest, AReloadedProjectListRefillsTheAreasAndKeepsTheChosenOne) {
  TfrmProductionDesktop* page = NewPage();
  ASSERT_EQ(page->cbProductionAreas->count(), 2);
  page->cbProductionAreas->setCurrentIndex(1);
  ASSERT_EQ(Calls("Project").size(), 2u);
  // Another area goes: the chosen one stays chosen, not loaded again.
  DeleteOnTheService(seed::Line);
  Plant->LoadProjectSummaryList();
  ASSERT_EQ(page->cbProductionAreas->count(), 1);
  EXPECT_EQ(page->cbProductionAreas->itemText(0).toStdString(), "Line 2");
  EXPECT_EQ(page->cbProductionAreas->currentText().toStdString(), "Line 2");
  EXPECT_EQ(page->ActiveProjectDataModule()->Project()->get_Description().ToUtf8(), "Line 2");
  EXPECT_EQ(Calls("Project").size(), 2u);

  // A page that went is no longer told.
  delete page;
  Plant->LoadProjectSummaryList();
}

TEST_F(ProductionDesktopTest, AChosenAreaThatGoesGivesWayToTheFirstLeft) {
  TfrmProductionDesktop* page = NewPage();
  ASSERT_EQ(page->cbProductionAreas->currentText().toStdString(), "Line");
  DeleteOnTheService(seed::Line);
  Plant->LoadProjectSummaryList();
  EXPECT_EQ(page->cbProductionAreas->currentText().toStdString(), "Line 2");
  ASSERT_TRUE(page->ActiveProjectDataModule());
  EXPECT_EQ(page->ActiveProjectDataModule()->Project()->get_Description().ToUtf8(), "Line 2");
  EXPECT_EQ(Calls("Project").size(), 2u);
}

TEST_F(ProductionDesktopTest, TheFilterShowsTheReleasedStartedAndPausedOrdersOrAll) {
  TfrmProductionDesktop* page = NewPage();
  page->cbProductionAreas->setCurrentIndex(0);
  EXPECT_TRUE(page->cbFilterOrders->isEnabled());
  // The Scheduling order of a released project and the child of the started one count as
  // released and started.
  EXPECT_EQ(Orders(*page), (std::vector<std::string>{"Scheduled order: Released", "Started order: Started",
                                                     "Child order: Started", "Paused order: Paused"}));
  page->cbFilterOrders->setCurrentIndex(1);
  EXPECT_EQ(page->StatusCodeFilter().Value, 63);
  EXPECT_EQ(Orders(*page).size(), 6u);
  page->cbFilterOrders->setCurrentIndex(2);
  EXPECT_EQ(page->StatusCodeFilter().Value, 63);
  page->cbFilterOrders->setCurrentIndex(0);
  EXPECT_EQ(Orders(*page).size(), 4u);
}

TEST_F(ProductionDesktopTest, AnAreaIsLoadedOnceAndHandedToTheLoadWindowUntilAnotherIsChosen) {
  testing::FakeLoadWindow* window = Keep(new testing::FakeLoadWindow(nullptr, Events));
  SetResourceLoadGraphs(window);
  TfrmProductionDesktop* page = NewPage();
  page->cbProductionAreas->setCurrentIndex(0);
  EXPECT_EQ(Calls("Project").size(), 1u);
  EXPECT_EQ(Events, (std::vector<std::string>{"SetOperationMode 1", "SetProject Line", "Refresh(false)"}));
  EXPECT_EQ(window->Mode, OperationMode(1));
  EXPECT_TRUE(page->acOpenProject->isEnabled());
  EXPECT_TRUE(page->acUpdate->isEnabled());
  EXPECT_EQ(Calls("UnloadProject").size(), 0u);

  page->cbProductionAreas->setCurrentIndex(1);
  ASSERT_EQ(Calls("UnloadProject").size(), 1u);
  EXPECT_EQ(page->ActiveProjectDataModule()->Project()->get_Description().ToUtf8(), "Line 2");

  delete page;
  SetResourceLoadGraphs(nullptr);
  EXPECT_EQ(Calls("UnloadProject").size(), 2u);
}

}  // namespace
}  // namespace zelqo
