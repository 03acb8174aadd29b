// The control base's painting and the renderer: background images by layout, the error
// cross of a control whose paint failed, and cells drawn by the renderer from styles.
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <cstdlib>

#include "ScreenCatalog.h"
#include "css/CStyle.h"
#include "css/Renderer.h"
#include "drawing/CGraphics.h"
#include "drawing/SystemFonts.h"
#include "forms/CControl.h"
#include "framework/resources/CBitmap.h"

namespace zelqo::screens {

namespace {

// A 40 x 24 picture: a blue-to-green gradient with a dark diagonal, so scaling shows.
Ref<CBitmap> Picture() {
  auto picture = MakeRef<CBitmap>(40, 24, CPixelFormat::Format32bppRGB);
  auto& pixels = picture->MutablePixels().Pixels;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      // Dividing by 39, the last column, makes the ramp reach both ends: x = 0 gives 0, x = 20
      // gives 130 and x = 39 gives 255.
      const uint32_t green = static_cast<uint32_t>(x * 255 / 39);
      // The difference is zero on the line from corner to corner, and the limit of 40 gives it
      // width: in row 12 it is -24, 0 and 24 for x = 19 to 21, which are dark, but -48 for x = 18,
      // which is not.
      const bool diagonal = std::abs(x * 24 - y * 40) < 40;
      // Pixels lie row by row, 40 to a row. Green goes into bits 8 to 15 over a constant blue of
      // 0xC0, so the last column is 0xFF00FFC0.
      pixels[static_cast<size_t>(y * 40 + x)] = diagonal ? 0xFF202020u : 0xFF0000C0u | (green << 8);
    }
  return picture;
}

// The control is larger than the 40 x 24 picture and of another shape (130 / 40 = 3.25, 70 / 24 =
// about 2.9), so that filling it and scaling in proportion give different results. The parent owns
// the returned control.
CControl* ImageControl(QWidget* parent, ImageLayout layout) {
  auto* control = new CControl(parent);
  control->set_BackColor(CColor::FromArgb(0xFFFFFFE0u));
  control->set_BackgroundImage(Picture());
  control->set_BackgroundImageLayout(layout);
  control->setFixedSize(130, 70);
  return control;
}

// What a control shows once its paint has failed.
class FailedControl : public CControl {
 public:
  explicit FailedControl(QWidget* parent) : CControl(parent) {
    // The flag is set by hand, so the control starts in the failed state without any paint having
    // thrown.
    state |= STATE_EXCEPTIONWHILEPAINTING;
    setFixedSize(130, 70);
  }
};

std::unique_ptr<QWidget> ControlPaintingWindow() {
  auto window = std::make_unique<QWidget>();
  window->setWindowTitle(QStringLiteral("Control painting"));
  auto* grid = new QGridLayout(window.get());
  const struct {
    const char* Name;
    ImageLayout Layout;
  } layouts[] = {{"None", ImageLayout::None},
                 {"Tile", ImageLayout::Tile},
                 {"Center", ImageLayout::Center},
                 {"Stretch", ImageLayout::Stretch},
                 {"Zoom", ImageLayout::Zoom}};
  int column = 0;
  for (const auto& l : layouts) {
    grid->addWidget(new QLabel(QString::fromLatin1(l.Name), window.get()), 0, column);
    // The column moves on only here, so a label and its control share it; after the five layouts
    // it is 5, the place of the failed control.
    grid->addWidget(ImageControl(window.get(), l.Layout), 1, column++);
  }
  grid->addWidget(new QLabel(QStringLiteral("Paint failed"), window.get()), 0, column);
  grid->addWidget(new FailedControl(window.get()), 1, column);
  return window;
}

// Each call makes a new style, so a caller may change the one it gets without touching the others.
Ref<IStyle> CellStyle(int32_t horizontal, const CColor& background) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_Font(SystemFonts::DefaultFont());
  style->set_CColor(CColor::Black());
  style->set_HorizontalAlign(horizontal);
  style->set_VerticalAlign(Alignment_Middle);
  style->get_Background()->set_CColor(background);
  style->get_Padding()->set_Left(3);
  style->get_Padding()->set_Right(3);
  const Ref<IBorderStyle> border = style->get_Border();
  // Only the right and bottom sides get a line, so neighbouring cells do not draw their shared
  // edge twice.
  for (const auto& side : {border->get_Right(), border->get_Bottom()}) {
    side->set_Width(1);
    side->set_CColor(CColor::FromArgb(0xFFB0B0B0u));
    side->set_Style(LineStyle_Solid);
  }
  return style;
}

// A small table drawn cell by cell with the renderer.
class RendererSample : public QWidget {
 public:
  RendererSample() {
    setWindowTitle(QStringLiteral("Renderer"));
    setFixedSize(360, 170);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The painter is declared before the graphics object that draws through it, and so outlives
    // it.
    QPainter painter(this);
    auto g = CGraphics::FromHdc(&painter);
    g->FillRectangle(SolidBrush(CColor::White()), CRectangle::Create(0, 0, width(), height()));
    const Ref<IStyle> header = CellStyle(Alignment_Center, CColor::FromArgb(0xFFE4E8F0u));
    // Only the header's own style gets the thicker, darker line; text and number stay at width 1.
    header->get_Border()->get_Bottom()->set_Width(2);
    header->get_Border()->get_Bottom()->set_CColor(CColor::FromArgb(0xFF6070A0u));
    const Ref<IStyle> text = CellStyle(Alignment_Left, CColor::Empty());
    const Ref<IStyle> number = CellStyle(Alignment_Right, CColor::Empty());
    const char16_t* headers[] = {u"Task", u"Duration", u"Start"};
    const char16_t* rows[][3] = {{u"Design the schedule", u"5 d", u"3/1/2027"},
                                 {u"A task whose name does not fit", u"12 d", u"3/8/2027"},
                                 {u"Review", u"1 d", u"3/24/2027"}};
    const int widths[] = {170, 80, 100};
    int x = 5;
    for (int c = 0; c < 3; ++c) {
      // The columns start at x = 5, 175 and 255 and end at 355, 5 short of the widget's width. The
      // header covers y = 5 to 29 and the three rows follow at 29, 51 and 73, ending at 95.
      const CRectangle cell = CRectangle::Create(x, 5, widths[c], 24);
      Renderer::RenderBackground(*g, header.get(), cell);
      Renderer::RenderBorders(*g, header.get(), cell, Borders::All);
      Renderer::RenderText(*g, header.get(), cell, CString(headers[c]));
      for (int r = 0; r < 3; ++r) {
        const CRectangle row = CRectangle::Create(x, 29 + r * 22, widths[c], 22);
        IStyle* style = c == 0 ? text.get() : number.get();
        Renderer::RenderBackground(*g, style, row);
        Renderer::RenderBorders(*g, style, row, Borders::All);
        Renderer::RenderText(*g, style, row, CString(rows[r][c]));
        // The highlight is drawn last, over the finished cell, and only in the middle row, whose
        // task name is the long one.
        if (r == 1) Renderer::RenderHighLight(*g, style, row);
      }
      x += widths[c];
    }
    // An image with its drop shadow, and a dashed line from the style's pen.
    const Ref<IStyle> image = MakeRef<CStyle>(nullptr);
    // One style serves both drawings: its shadow for the image, its pen for the line. The picture
    // takes x = 10 to 50 and its shadow reaches 53, so the line starting at 70 stays clear of
    // both.
    image->get_Shadow()->set_CColor(CColor::FromArgb(0xFF808080u));
    image->get_Shadow()->set_OffsetX(3);
    image->get_Shadow()->set_OffsetY(3);
    Renderer::RenderImage(*g, image.get(), 10, 110, *Picture());
    image->get_Pen()->set_CColor(CColor::FromArgb(0xFFC04040u));
    image->get_Pen()->set_Width(2);
    image->get_Pen()->set_Style(static_cast<int32_t>(DashStyle::Dash));
    Renderer::RenderLine(*g, image.get(), CPoint::Create(70, 130), CPoint::Create(350, 130));
  }
};

}  // namespace

static void AddControlPaintScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"control-painting", [] { return ControlPaintingWindow(); }});
  screens.push_back({"renderer-cells", [] { return std::unique_ptr<QWidget>(new RendererSample()); }});
}

static const ScreenRegistration kControlPaintScreens(&AddControlPaintScreens);

}  // namespace zelqo::screens
