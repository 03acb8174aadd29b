// The header strip of the desktop pages and the share dialogs: the dialog header picture
// (a label whose name begins with "HeaderImage", filled by LoadHeaderImages) 37 pixels high
// along the top, with a navy title and, under it, an optional navy line of explanation.
//
//   DialogHeader header = NewDialogHeader(this, "HeaderImage2", {"Label1", "Active projects", PixelFont(15)},
//                                         {"Label2", "This page contains ...", PixelFont(11)});
//   layout->addWidget(header.Image);
//
// GUI thread only.
#pragma once

#include <QFont>

class QLabel;
class QWidget;

namespace zelqo {

struct HeaderText {
  const char* Name = nullptr;  // none: no label
  const char* Text = "";
  QFont Font;
};

struct DialogHeader {
  QLabel* Image = nullptr;
  QLabel* Title = nullptr;
  QLabel* Subtitle = nullptr;
};

DialogHeader NewDialogHeader(QWidget* parent, const char* imageName, const HeaderText& title,
                             const HeaderText& subtitle = {});

// "Segoe UI" at a size in pixels or in points.
QFont SegoeFontPixels(int pixels);
QFont SegoeFontPoints(int points);

}  // namespace zelqo
