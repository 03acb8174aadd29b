// The splash window, offscreen: its lines repaint at once, the download panel, the version
// label, and the About box.
#include "app/windows/TfrmSplash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <regex>

#include "app/BuildInfo.h"
#include "app/windows/AppResources.h"
#include "app/windows/HeaderImages.h"

namespace zelqo {
namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  // Only paint events sent to this widget itself are counted; its children receive their own,
  // which do not pass through this filter.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    // Returning false lets the event go on to the widget, so counting does not suppress the
    // painting.
    return false;
  }
  int Paints = 0;
};

std::vector<std::string> ListLines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

TEST(SplashWindow, LooksAsAFramelessWhiteWindowOnTopWithItsTexts) {
  TfrmSplash splash;
  EXPECT_EQ(splash.windowTitle().toStdString(), "Welcome to Zarn");
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash.lblWelcome->text().toStdString(), "welcome to Zarn");
  EXPECT_EQ(splash.lblSlogan->text().toStdString(), "Zarn all your projects together");
  // isVisibleTo() asks whether the panel would be visible if the window were shown. isVisible()
  // would be false for every child here, since the window is not shown yet.
  EXPECT_FALSE(splash.ButtonPanel->isVisibleTo(&splash));
  EXPECT_FALSE(splash.pnlDownloading->isVisibleTo(&splash));
  splash.show();
  QApplication::processEvents();
  const QImage image = splash.grab().toImage();
  // Samples a point three pixels in from the bottom right corner, away from the texts and
  // pictures, where only the background shows.
  EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
}

TEST(SplashWindow, HeaderPictureIsTheDialogsHeaderImage) {
  TfrmSplash splash;
  const QImage header = HeaderImageOf(*get_CustomResources());
  // Holds with and without a header picture in the resources: both must be null or neither, and
  // sizes are compared only when there is one.
  EXPECT_EQ(splash.HeaderImage->pixmap().isNull(), header.isNull());
  if (!header.isNull()) {
    EXPECT_EQ(splash.HeaderImage->pixmap().size(), header.size());
  }
}

TEST(SplashWindow, VersionLabelShowsTheBuildsFourPartVersion) {
  TfrmSplash splash;
  const std::string text = splash.lblVersion->text().toStdString();
  EXPECT_EQ(text, std::string("version ") + ZELQO_VERSION);
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(version \d+\.\d+\.\d+\.\d+)"))) << text;
}

TEST(SplashWindow, EachAddAndAppendPaintsBeforeItReturns) {
  TfrmSplash splash;
  splash.show();
  // Works off the paints caused by showing the window before the counter is installed, so that
  // they do not add to its count.
  QApplication::processEvents();
  PaintCounter counter(&splash);
  splash.AddMessage(CString(u"Loading calendars: "));
  // No events are processed between the call and this check, so the paint must have happened
  // inside AddMessage().
  EXPECT_EQ(counter.Paints, 1);
  splash.AppendMessage(CString(u"2 calendars"));
  EXPECT_EQ(counter.Paints, 2);
  splash.AppendMessage(CString(u" loaded"));
  EXPECT_EQ(counter.Paints, 3);
  EXPECT_EQ(ListLines(*splash.ListBox1), std::vector<std::string>{"Loading calendars: 2 calendars loaded"});
  EXPECT_EQ(splash.Lines()->Count(), 1);
}

TEST(SplashWindow, LinesWrittenThroughTheSplashLogShowInTheList) {
  TfrmSplash splash;
  // From here the free functions write to this window's lines, the way start-up code reports
  // progress.
  SetSplashLog(splash.Lines());
  AddSplashMessage(CString(u"Autodetecting proxy: "));
  AppendSplashMessage(CString(u"no proxy in use"));
  AddSplashMessage(CString(u"Logging in"));
  // The splash log is global, so it is reset to keep later messages from going to this test's
  // lines.
  SetSplashLog(nullptr);
  EXPECT_EQ(ListLines(*splash.ListBox1),
            (std::vector<std::string>{"Autodetecting proxy: no proxy in use", "Logging in"}));
}

TEST(SplashWindow, DownloadProgressShowsThePanelAndAnUnknownLengthShowsNoProgress) {
  TfrmSplash splash;
  splash.show();
  bool cancel = false;
  // A maximum of 0 must still leave the bar with a real range, which the check on maximum() below
  // confirms.
  splash.DownloadProgress(nullptr, 0, 0, cancel);
  EXPECT_TRUE(splash.pnlDownloading->isVisible());
  EXPECT_EQ(splash.ProgressBar->value(), 0);
  EXPECT_GT(splash.ProgressBar->maximum(), 0);  // not the busy bar
  // Far below the point where scaling sets in, so the bar takes 1200 and 300 unchanged.
  splash.DownloadProgress(nullptr, 300, 1200, cancel);
  EXPECT_EQ(splash.ProgressBar->maximum(), 1200);
  EXPECT_EQ(splash.ProgressBar->value(), 300);
  EXPECT_FALSE(cancel);
  splash.DownloadComplete();
  EXPECT_FALSE(splash.pnlDownloading->isVisible());
}

TEST(SplashWindow, AboutBoxIsModalWithItsButtonPanelKeepsTheLinesAndStaysHiddenAfterwards) {
  TfrmSplash splash;
  splash.AddMessage(CString(u"Loading projects: 3 projects loaded"));
  bool modal = false, panelShown = false;
  std::vector<std::string> linesShown;
  // ShowAbout() blocks until the box is closed, so the checks have to run from inside its event
  // loop. The timer fires there, records the state and clicks Close; without that click the test
  // would not return.
  QTimer::singleShot(0, &splash, [&] {
    modal = splash.isModal() && QApplication::activeModalWidget() == &splash;
    panelShown = splash.ButtonPanel->isVisible();
    linesShown = ListLines(*splash.ListBox1);
    splash.btnClose->click();
  });
  splash.ShowAbout();
  // The recorded values are checked after the loop has ended, together with the result that the
  // Close button sets through accept().
  EXPECT_TRUE(modal);
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(linesShown, std::vector<std::string>{"Loading projects: 3 projects loaded"});
  EXPECT_EQ(splash.result(), QDialog::Accepted);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(splash.Lines()->Count(), 1);
}

// Both refused addresses fail the scheme check before the desktop is asked to open anything. The
// permitted ones are checked by prefix only, so the test starts no mail program or browser.
TEST(SplashWindow, LinksOpenOnlyMailAndHttpsAddresses) {
  EXPECT_FALSE(OpenSplashLink(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(OpenSplashLink(QStringLiteral("http://zelqo.example")));
  EXPECT_TRUE(TfrmSplash::ContactMailUrl().startsWith(QStringLiteral("mailto:")));
  EXPECT_TRUE(TfrmSplash::WebSiteUrl().startsWith(QStringLiteral("https://")));
}

}  // namespace
}  // namespace zelqo
