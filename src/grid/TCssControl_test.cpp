/*
 * Checks how a styled control resolves its style, turns it into margins and paint, and follows its
 * sheet. The fixture shows the control first, since a restyle measures the frame only when the
 * window handle exists. Tests then change the sheet, the class or the handler and read margins,
 * flags or grabbed pixels; margins change within the call, so those checks need no event loop.
 * Sheet component and control are owned separately, so a test can delete either one first and look
 * at what the other does.
 */
#include "grid/TCssControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <bit>
#include <memory>

#include "css/TCSSStyleParser.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "css/TStylesheet.h"

namespace zelqo {
namespace {

// Opens inherited members to the tests: viewportMargins shows the result of the border measure,
// and OnPaint can be called with a painter of the test's own.
class TTestGrid : public TCssControl {
 public:
  using TCssControl::TCssControl;
  using QAbstractScrollArea::viewportMargins;
  using TCssControl::OnPaint;
};

// Counts the LoadStyle questions and answers them with Answer (nil: let the sheet answer).
class StyleHandler : public TObject {
 public:
  int Calls = 0;
  TObject* Sender = nullptr;
  CObject Source;
  Ref<IStyle> Answer;
  void Load(TObject* sender, LoadStyleEventArgs* e) {
    ++Calls;
    Sender = sender;
    Source = e->get_Source();
    if (Answer) e->set_Style(Answer);
  }
};

// A chain of one selector that has an element name and leaves class and inline style null.
Ref<IStyleSelectorList> Chain(const char16_t* element) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject::FromInterface(MakeRef<TStyleSelector>(CString(element), CString(), CString(), CString(), CObject())));
  return chain;
}

// A shown 200 x 100 control.
class StyledControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Control_ = std::make_unique<TTestGrid>();
    Control_->resize(200, 100);
    Control_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control_.get()));
  }
  // A style-sheet component over text, owned by the test.
  TStylesheet* Sheet(const char16_t* css) {
    // Each call destroys the component of the call before. A control still using that one is told
    // of the removal and has no sheet until the new one is assigned.
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString(css));
    return Sheet_.get();
  }

  // Members are destroyed in reverse order, so the control goes before the sheet component unless
  // a test resets one itself.
  std::unique_ptr<TStylesheet> Sheet_;
  std::unique_ptr<TTestGrid> Control_;
};

TEST_F(StyledControlTest, WithoutSheetOrHandlerStylesComeFromOneEmptyInternalSheet) {
  Ref<IStyle> first = Control_->DoLoadStyle(Chain(u"td"), CObject());
  // Fetched between the two lookups and compared after them, so that a parser rebuilt by the
  // second lookup would show.
  Ref<ICSSStyleParser> parser = Control_->GetStyleSheet();
  Ref<IStyle> second = Control_->DoLoadStyle(Chain(u"tr"), CObject());

  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(Control_->GetStyleSheet().get(), parser.get());
  // The fallback parser stays internal: get_StyleSheet reports only an assigned sheet.
  EXPECT_EQ(Control_->get_StyleSheet(), nullptr);
  auto* internal = dynamic_cast<TCSSStyleParser*>(parser.get());
  ASSERT_NE(internal, nullptr);
  // 4/3 as the nearest single-precision value.
  EXPECT_EQ(std::bit_cast<uint32_t>(internal->MulPixelsToPoints()), 0x3FAAAAABu);
  EXPECT_FALSE(internal->get_CssString().IsNull());
  EXPECT_FALSE(Control_->HasBorders());
}

TEST_F(StyledControlTest, ALoadStyleHandlerAnswersOrLetsTheCascadeAnswer) {
  StyleHandler handler;
  Control_->set_LoadStyle(LoadStyleEvent::Of<&StyleHandler::Load>(&handler));
  const CObject source = CObject::FromInteger(12);

  // Answer is still null here, so the handler is asked once and the sheet then gives the style.
  Ref<IStyle> cascaded = Control_->DoLoadStyle(Chain(u"td"), source);
  EXPECT_TRUE(cascaded);
  EXPECT_EQ(handler.Calls, 1);
  EXPECT_EQ(handler.Sender, static_cast<TObject*>(Control_.get()));
  EXPECT_EQ(handler.Source, source);

  // Asking the parser directly bypasses the handler, so this style comes from the th chain.
  // Getting the same pointer back for td shows that the handler's answer won over the cascade.
  handler.Answer = Control_->GetStyleSheet()->GetStyle(Chain(u"th"));
  EXPECT_EQ(Control_->DoLoadStyle(Chain(u"td"), source).get(), handler.Answer.get());
}

TEST_F(StyledControlTest, TheControlsOwnStyleIsResolvedOnceUntilAReset) {
  StyleHandler handler;
  // Setting the handler does not itself drop a cached style, so the count starts with the reset
  // below.
  Control_->set_LoadStyle(LoadStyleEvent::Of<&StyleHandler::Load>(&handler));
  // A reset measures the borders again at once, which resolves the style.
  Control_->get_Css()->set_CssClass(CString(u"any"));
  EXPECT_EQ(handler.Calls, 1);
  EXPECT_EQ(handler.Source.ToInterface().get(), static_cast<IBaseInterface*>(Control_.get()));

  // Both reads find the style loaded and leave the count at 1.
  Control_->get_Style();
  Control_->get_Style();
  EXPECT_EQ(handler.Calls, 1);

  Control_->get_Css()->set_CssClass(CString(u"other"));
  // The reset has already resolved the style, so this read adds no call: one from the first reset
  // and one from the second make 2.
  Control_->get_Style();
  EXPECT_EQ(handler.Calls, 2);
}

TEST_F(StyledControlTest, ADeletedSheetComponentLeavesNoSheetAndResetsTheStyle) {
  Control_->set_StyleSheet(Sheet(u"control { border-top: 2px solid black; }")->get_CssParser());
  ASSERT_TRUE(Control_->get_StyleSheet());
  EXPECT_EQ(Control_->viewportMargins().top(), 2);

  // The dying component notifies the control, which clears its sheet. The measure that follows
  // resolves against the empty internal parser and takes the top margin from 2 back to 0.
  Sheet_.reset();

  EXPECT_EQ(Control_->get_StyleSheet(), nullptr);
  EXPECT_EQ(Control_->viewportMargins().top(), 0);
  EXPECT_FALSE(Control_->HasBorders());
}

TEST_F(StyledControlTest, ShowingBorderSidesBecomeMarginsAroundTheClientArea) {
  // A border on one side moves only that margin, and a line style of none hides a side despite its
  // width. The cases without borders come after those with them, so a HasBorders flag left over
  // from before would show.
  const struct {
    const char16_t* Css;
    QMargins Margins;
    bool HasBorders;
  } cases[] = {
      {u"control { border-top: 2px solid black; }", QMargins(0, 2, 0, 0), true},
      {u"control { border: 3px solid black; }", QMargins(3, 3, 3, 3), true},
      {u"control { color: red; }", QMargins(0, 0, 0, 0), false},
      {u"control { border-top: 2px none black; }", QMargins(0, 0, 0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.Css).ToUtf8());
    Control_->set_StyleSheet(Sheet(c.Css)->get_CssParser());
    EXPECT_EQ(Control_->viewportMargins(), c.Margins);
    EXPECT_EQ(Control_->HasBorders(), c.HasBorders);
    // Margins are taken from inside the control; its outer size must not grow with them.
    EXPECT_EQ(Control_->size(), QSize(200, 100));
  }
}

TEST_F(StyledControlTest, ANewCssClassRestylesAtTheSameSize) {
  Control_->set_StyleSheet(Sheet(u"control.thick { border-left: 4px solid black; }")->get_CssParser());
  // The rule asks for the class thick, which the helper does not have yet.
  EXPECT_EQ(Control_->viewportMargins().left(), 0);
  // Lets the pending repaint finish, so that Updated is true first and turns false through the
  // class change.
  QApplication::processEvents();
  ASSERT_TRUE(Control_->get_BufferedSurface()->Updated());

  Control_->get_Css()->set_CssClass(CString(u"thick"));

  EXPECT_EQ(Control_->viewportMargins().left(), 4);
  EXPECT_FALSE(Control_->get_BufferedSurface()->Updated());
  EXPECT_EQ(Control_->size(), QSize(200, 100));
}

TEST_F(StyledControlTest, BordersArePaintedOutsideTheClientArea) {
  Control_->set_StyleSheet(Sheet(u"control { border-top: 2px solid #0000FF; }")->get_CssParser());
  const QImage picture = Control_->grab().toImage();
  // A top border of 2 pixels covers rows 0 and 1 of the picture; x = 100 lies well away from the
  // side edges.
  EXPECT_EQ(picture.pixelColor(100, 0), QColor(Qt::blue));
  EXPECT_EQ(picture.pixelColor(100, 1), QColor(Qt::blue));
  // The client area below shows the default paint.
  EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::red));
}

TEST_F(StyledControlTest, TheDefaultPaintFillsTheClipRectangleRed) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintEventArgs e(&painter, CRectangle::Create(5, 5, 10, 10));
    Control_->OnPaint(&e);
  }
  // The rectangle starts at 5 and is 10 long, so it covers pixels 5 to 14 in both directions; 4
  // and 15 are the nearest ones outside.
  EXPECT_EQ(image.pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(14, 14), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(4, 4), 0xFFFFFFFFu);
}

TEST_F(StyledControlTest, AnswersAsABaseInterfaceWithoutCounting) {
  Control_->SetName(u"Grid");
  IBaseInterface* face = Control_.get();
  EXPECT_EQ(face->ToString(), CString(u"Grid (TTestGrid)"));
  EXPECT_FALSE(face->Equals(CObject::FromInterface(Ref<IBaseInterface>::Retain(face))));
  EXPECT_EQ(face->GetRefCount(), -1);
  EXPECT_EQ(face->GetObject(), static_cast<TObject*>(Control_.get()));
  EXPECT_EQ(Query<IBaseInterface>(Ref<IInterface>::Retain(face)).get(), face);
}

TEST_F(StyledControlTest, AssignTakesSheetClassAndStyleOnlyFromAStyledControl) {
  TStylesheet* sheet = Sheet(u"control { color: red; }");
  TTestGrid source;
  source.set_StyleSheet(sheet->get_CssParser());
  source.get_Css()->set_CssClass(CString(u"a b"));
  source.get_Css()->set_CssStyle(CString(u"color: blue"));

  // A helper is an IBaseInterface as well, but its object is no TCssControl, so Assign returns
  // before touching anything.
  Ref<ICssHelper> helper = MakeRef<TCssHelper>();
  Control_->Assign(helper.get());
  EXPECT_EQ(Control_->get_StyleSheet(), nullptr);
  EXPECT_TRUE(Control_->get_Css()->get_CssClass().IsNull());

  Control_->Assign(&source);
  // Both controls share one parser; the sheet is not copied.
  EXPECT_EQ(Control_->get_StyleSheet().get(), source.get_StyleSheet().get());
  EXPECT_EQ(Control_->get_Css()->get_CssClass(), CString(u"a b"));
  EXPECT_EQ(Control_->get_Css()->get_CssStyle(), CString(u"color: blue"));

  // The copy hears of the sheet's removal as the original does.
  Sheet_.reset();
  EXPECT_EQ(Control_->get_StyleSheet(), nullptr);
  // Each control asked for its own free notification, so the source is told as well.
  EXPECT_EQ(source.get_StyleSheet(), nullptr);
}

TEST_F(StyledControlTest, ANewSheetTextRestylesTheControl) {
  TStylesheet* sheet = Sheet(u"control { color: red; }");
  Control_->set_StyleSheet(sheet->get_CssParser());
  EXPECT_EQ(Control_->viewportMargins().top(), 0);

  // The parser stays the same one: the new text arrives as a property change, without another
  // set_StyleSheet.
  sheet->set_CssString(CString(u"control { border-top: 5px solid black; }"));

  EXPECT_EQ(Control_->viewportMargins().top(), 5);
}

TEST_F(StyledControlTest, ASheetThatOutlivesItsControlNoLongerCallsIt) {
  TStylesheet* sheet = Sheet(u"control { color: red; }");
  Control_->set_StyleSheet(sheet->get_CssParser());
  // The destructor unsubscribes; otherwise the text change below would call into a destroyed
  // control.
  Control_.reset();

  sheet->set_CssString(CString(u"control { color: blue; }"));
  SUCCEED();
}

TEST_F(StyledControlTest, TheCornerBetweenTheBarsTakesTheBackgroundColour) {
  Control_->set_StyleSheet(Sheet(u"control { background-color: #00FF00; }")->get_CssParser());
  // A page of 10 in the range 0 to 999 leaves positions up to 999 - 10 + 1 = 990, so both bars
  // have something to scroll. The corner is filled only when both are visible.
  Control_->SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 999, 10, 0, 0}, true);
  Control_->SetScrollInfo(SB_HORZ, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 999, 10, 0, 0}, true);
  ASSERT_TRUE(Control_->verticalScrollBar()->isVisible());
  ASSERT_TRUE(Control_->horizontalScrollBar()->isVisible());

  const QImage picture = Control_->grab().toImage();
  // One pixel in from the last one, (199, 99), and so inside the square where the two bars meet.
  EXPECT_EQ(picture.pixelColor(198, 98), QColor(Qt::green));
}

TEST(StyledControl, AStyledControlHasNoWindowBorder) {
  TTestGrid control;
  EXPECT_EQ(control.get_BorderStyle(), BorderStyleFlag::BorderStyle_None);
}

}  // namespace
}  // namespace zelqo
