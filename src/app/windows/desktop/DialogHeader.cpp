#include "app/windows/desktop/DialogHeader.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/windows/TAppForm.h"

namespace zelqo {

namespace {

constexpr int HeaderHeight = 37;

QLabel* NewHeaderLabel(QWidget* image, const HeaderText& text) {
  auto* label = new QLabel(QString::fromUtf8(text.Text), image);
  label->setObjectName(QString::fromUtf8(text.Name));
  label->setFont(text.Font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  label->setPalette(palette);
  return label;
}

}  // namespace

DialogHeader NewDialogHeader(QWidget* parent, const char* imageName, const HeaderText& title,
                             const HeaderText& subtitle) {
  DialogHeader header;
  header.Image = new QLabel(parent);
  header.Image->setObjectName(QString::fromUtf8(imageName));
  header.Image->setFixedHeight(HeaderHeight);
  header.Image->setScaledContents(true);
  // The texts stand over the picture, one under the other.
  auto* lines = new QVBoxLayout(header.Image);
  lines->setContentsMargins(8, 2, 8, 2);
  lines->setSpacing(0);
  header.Title = NewHeaderLabel(header.Image, title);
  lines->addWidget(header.Title);
  if (subtitle.Name) {
    header.Subtitle = NewHeaderLabel(header.Image, subtitle);
    lines->addWidget(header.Subtitle);
  }
  lines->addStretch(1);
  return header;
}

QFont SegoeFontPixels(int pixels) {
  QFont font = TAppForm::NamedFont(QStringLiteral("Segoe UI"), 9);
  font.setPixelSize(pixels);
  return font;
}

QFont SegoeFontPoints(int points) { return TAppForm::NamedFont(QStringLiteral("Segoe UI"), points); }

}  // namespace zelqo
