// Prepared single-line texts: laying a text out costs far more than drawing it, and a
// control draws the same texts in the same fonts paint after paint. A bounded, process-wide
// table of laid-out lines by text and font, each with the advance and height that Qt aligns
// a line by; emptied when it is full and at the drawing layer's shut-down. GUI thread only.
#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

namespace zelqo::internal {

struct PreparedLine {
  QStaticText Text;
  qreal Advance = 0;
  qreal Height = 0;
};

const PreparedLine& PreparedText(const QString& text, const QFont& font);
void ClearPreparedTexts();

}  // namespace zelqo::internal
