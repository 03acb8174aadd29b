/*
 * Looks a text and font up in a process-wide hash and, on a miss, prepares the text for drawing,
 * measures it as one line and stores both.
 */
#include "drawing/internal/PreparedTexts.h"

#include <QHash>
#include <QTextLayout>
#include <QTransform>

#include "drawing/internal/Device96.h"

namespace zelqo::internal {

namespace {

struct TextKey {
  QString Text;
  QFont Font;
  friend bool operator==(const TextKey& a, const TextKey& b) { return a.Text == b.Text && a.Font == b.Font; }
};

size_t qHash(const TextKey& key, size_t seed = 0) { return ::qHash(key.Text, seed) ^ ::qHash(key.Font, seed); }

// Enough for every cell text of a few full-screen grids.
constexpr qsizetype kMaxPreparedTexts = 8192;

QHash<TextKey, PreparedLine>& Prepared() {
  static QHash<TextKey, PreparedLine> prepared;
  return prepared;
}

}  // namespace

// The returned reference points into the hash, so use it before the next call, which may insert,
// rehash or empty the table.
const PreparedLine& PreparedText(const QString& text, const QFont& font) {
  QHash<TextKey, PreparedLine>& prepared = Prepared();
  TextKey key{text, font};
  auto it = prepared.find(key);
  if (it != prepared.end()) return it.value();
  // The whole table goes at once; no record of use is kept to choose single entries by.
  if (prepared.size() >= kMaxPreparedTexts) prepared.clear();
  PreparedLine line;
  line.Text.setText(text);
  line.Text.setTextFormat(Qt::PlainText);
  line.Text.prepare(QTransform(), font);
  // The measures of the line as QPainter::drawText lays it out on a 96 dpi surface.
  QTextLayout layout(text, font, &MeasuringDevice());
  QTextOption option;
  // Lines break only where the text itself has a break, so a long text is measured in full.
  option.setWrapMode(QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine laidOut = layout.createLine();
  layout.endLayout();
  if (laidOut.isValid()) {
    line.Advance = laidOut.horizontalAdvance();
    line.Height = laidOut.height();
  }
  return prepared.insert(std::move(key), std::move(line)).value();
}

void ClearPreparedTexts() { Prepared().clear(); }

}  // namespace zelqo::internal
