// The time scale: one screen per scale of the main window's configuration, 800 pixels wide
// at 1 March 2010, styled by the program's style sheet.
#include <QVBoxLayout>

#include "ScreenCatalog.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebar.h"

namespace zelqo::screens {

namespace {

// A window that holds the configuration and the sheet its time scale shows.
class TimebarWindow : public QWidget {
 public:
  explicit TimebarWindow(int32_t scaleIndex) : Configuration_(nullptr), Sheet_(nullptr) {
    Configuration_.set_Scales(MainWindowScales());
    Sheet_.set_CssString(ApplicationStyleSheetText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* timebar = new TTimebar(this);
    timebar->setFixedSize(800, 40);
    timebar->set_StyleSheet(Sheet_.get_CssParser());
    timebar->set_Configuration(&Configuration_);
    timebar->set_ScaleIndex(scaleIndex);
    timebar->set_Date(CDateTime::Create(2010, 3, 1));
    layout->addWidget(timebar);
    setFixedSize(800, 40);
    setWindowTitle(QString::fromStdU16String(std::u16string(timebar->get_ActiveScale()->get_Name().View())));
  }

 private:
  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
};

}  // namespace

static void AddTimebarScreens(std::vector<ScreenEntry>& screens) {
  const char* names[] = {"timebar-hour-scale", "timebar-day-scale", "timebar-week-scale", "timebar-month-scale",
                         "timebar-year-scale"};
  for (int32_t i = 0; i < 5; ++i)
    screens.push_back({names[i], [i] { return std::unique_ptr<QWidget>(new TimebarWindow(i)); }});
}

static const ScreenRegistration kTimebarScreens(&AddTimebarScreens);

}  // namespace zelqo::screens
