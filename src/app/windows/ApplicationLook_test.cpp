// The program's look before the main window exists: the style sheet's text, the computed
// styles, the header pictures and the form base.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "app/windows/AppResources.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/TAppForm.h"
#include "css/IStyleParts.h"

namespace zelqo {
namespace {

TEST(ApplicationLook, TheSheetIsTheApplicationSheetALineBreakAndTheCustomSheet) {
  const CString application = get_ApplicationResources()->GetString(CString(u"ApplicationStyle"));
  const CString custom = get_CustomResources()->GetString(CString(u"CustomStyle"));
  ASSERT_FALSE(CString::IsNullOrEmpty(application));
  ASSERT_FALSE(CString::IsNullOrEmpty(custom));
  TStylesheet* sheet = ApplicationLook::Instance().Stylesheet();
  EXPECT_EQ(sheet->get_CssString(), CString::Concat(application, CString(u"\r\n"), custom));
  EXPECT_TRUE(CString::IsNullOrEmpty(sheet->get_FileName()));
}

TEST(ApplicationLook, TheResourceManagersAreMadeOnce) {
  EXPECT_EQ(get_ApplicationResources(), get_ApplicationResources());
  EXPECT_EQ(get_CustomResources(), get_CustomResources());
  EXPECT_NE(get_ApplicationResources(), get_CustomResources());
}

TEST(ApplicationLook, EachStyleIsComputedOnceAndKept) {
  ApplicationLook& look = ApplicationLook::Instance();
  Ref<IStyle> application = look.ApplicationStyle();
  ASSERT_TRUE(application);
  EXPECT_EQ(application.get(), look.ApplicationStyle().get());
  EXPECT_EQ(look.DialogStyle().get(), look.DialogStyle().get());
  EXPECT_EQ(look.CompanyStyle().get(), look.CompanyStyle().get());
  EXPECT_NE(application.get(), look.DialogStyle().get());
  // The shipped sheet gives the application a white background.
  EXPECT_EQ(BackgroundColorOf(application), QColor(Qt::white));
}

// A window owning "HeaderImage1" directly and "HeaderImageTop" and "HeaderImag1" through a
// panel.
struct HeaderWindow {
  HeaderWindow() {
    first->setObjectName("HeaderImage1");
    top->setObjectName("HeaderImageTop");
    shorter->setObjectName("HeaderImag1");
  }
  QWidget window;
  QLabel* first = new QLabel(&window);
  QWidget* panel = new QWidget(&window);
  QLabel* top = new QLabel(panel);
  QLabel* shorter = new QLabel(panel);
};

bool HasPicture(QLabel* label) { return !label->pixmap().isNull(); }

TEST(HeaderImages, PicturesWhoseNamesBeginWithHeaderImageGetTheHeader) {
  HeaderWindow w;
  LoadHeaderImages(&w.window);
  EXPECT_TRUE(HasPicture(w.first));
  EXPECT_TRUE(HasPicture(w.top));
  EXPECT_FALSE(HasPicture(w.shorter));
  EXPECT_EQ(w.top->pixmap().size(), HeaderImageOf(*get_CustomResources()).size());
}

TEST(HeaderImages, ABlobWithoutTheHeaderLeavesThePicturesEmpty) {
  // The application's own blob has no "dialogheaderimage".
  const QImage none = HeaderImageOf(*get_ApplicationResources());
  EXPECT_TRUE(none.isNull());
  HeaderWindow w;
  LoadHeaderImages(&w.window, none);
  EXPECT_FALSE(HasPicture(w.first));
  EXPECT_FALSE(HasPicture(w.top));
}

class TestForm : public TAppForm {
 public:
  explicit TestForm(bool applicationBackground) {
    auto* header = new QLabel(this);
    header->setObjectName("HeaderImageTop");
    if (applicationBackground) UseApplicationBackground();
  }
  QLabel* Header() const { return findChild<QLabel*>("HeaderImageTop"); }
};

TEST(TAppForm, FormsAreListedInCreationOrderWhileTheyLive) {
  const size_t before = TAppForm::Forms().size();
  auto* first = new TestForm(false);
  auto* second = new TestForm(false);
  std::vector<QWidget*> forms = TAppForm::Forms();
  ASSERT_EQ(forms.size(), before + 2);
  EXPECT_EQ(forms[before], first);
  EXPECT_EQ(forms[before + 1], second);
  delete first;
  forms = TAppForm::Forms();
  ASSERT_EQ(forms.size(), before + 1);
  EXPECT_EQ(forms[before], second);
  delete second;
  EXPECT_EQ(TAppForm::Forms().size(), before);
}

TEST(TAppForm, AFormLoadsItsHeaderPicturesWhenPolished) {
  TestForm form(false);
  EXPECT_FALSE(HasPicture(form.Header()));
  form.ensurePolished();
  EXPECT_TRUE(HasPicture(form.Header()));
}

TEST(TAppForm, AFormThatAsksForItTakesTheApplicationBackground) {
  TestForm form(true);
  form.resize(200, 120);
  QImage shot(form.size(), QImage::Format_ARGB32);
  shot.fill(Qt::black);
  form.render(&shot);
  // Below and right of the header picture, which sits at the top left.
  EXPECT_EQ(shot.pixelColor(150, 100), BackgroundColorOf(ApplicationLook::Instance().ApplicationStyle()));
}

TEST(TAppForm, NamedFontsFallBackToSansSerif) {
  const QFont font = TAppForm::NamedFont("Tahoma", 8);
  EXPECT_EQ(font.family(), QString("Tahoma"));
  EXPECT_EQ(font.pointSize(), 8);
  EXPECT_EQ(font.styleHint(), QFont::SansSerif);
}

}  // namespace
}  // namespace zelqo
