#include "forms/services/ScreenOverlay.h"

#include "forms/services/RootOverlay.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zelqo {

namespace {

bool operator==(const ReversibleItem& a, const ReversibleItem& b) {
  return a.IsFrame == b.IsFrame && a.Rect == b.Rect && a.Start == b.Start && a.End == b.End && a.Color == b.Color &&
         a.Rop == b.Rop && a.Thick == b.Thick;
}

// A shown item, and the program's windows that its drawing over other windows left out (the
// same region takes it away again).
struct Item : ReversibleItem {
  QRegion OwnWindows;
};

struct Overlay {
  std::vector<Item> Items;
  QImage DragImage;
  QPoint DragImageAt;
  bool DragImageShown = true;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

QPainter::CompositionMode ModeOf(int rop) {
  return rop == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination : QPainter::RasterOp_NotSourceXorDestination;
}

// The overlay child of one top-level window: covers it, lets every input through, and is
// kept above its siblings.
class OverlayWidget : public QWidget {
 public:
  explicit OverlayWidget(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("zelqo_screen_overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
    raise();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent()) {
      if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
      if (event->type() == QEvent::ChildAdded) raise();
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    const Overlay& overlay = TheOverlay();
    QPainter painter(this);
    const bool rasterOps = painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    for (const Item& item : overlay.Items) {
      if (rasterOps) painter.setCompositionMode(ModeOf(item.Rop));
      QPen pen(item.Color, item.Thick ? 2 : 1, item.IsFrame && !item.Thick ? Qt::DotLine : Qt::SolidLine,
               Qt::FlatCap, Qt::MiterJoin);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      if (item.IsFrame) {
        QRect r = item.Rect.translated(-origin);
        painter.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
      } else {
        painter.drawLine(item.Start - origin, item.End - origin);
      }
    }
    if (!overlay.DragImage.isNull() && overlay.DragImageShown) {
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.setOpacity(0.7);  // the drag image is translucent over what lies under it
      painter.drawImage(overlay.DragImageAt - origin, overlay.DragImage);
    }
  }
};

// Makes sure every shown top-level window has its overlay and repaints them.
void Refresh() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QWidget* overlay = window->findChild<QWidget*>(QStringLiteral("zelqo_screen_overlay"), Qt::FindDirectChildrenOnly);
    if (!overlay) overlay = new OverlayWidget(window);
    overlay->raise();
    overlay->update();
  }
}

// The program's shown top-level windows with their frames, in screen coordinates.
QRegion OwnWindows() {
  QRegion own;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) own += window->frameGeometry();
  return own;
}

void Toggle(const ReversibleItem& item) {
  auto& items = TheOverlay().Items;
  auto same = [&](const Item& shown) { return static_cast<const ReversibleItem&>(shown) == item; };
  if (auto it = std::find_if(items.begin(), items.end(), same); it != items.end()) {
    RootOverlay::Draw(*it, it->OwnWindows);
    items.erase(it);
  } else {
    Item shown{item, RootOverlay::Available() ? OwnWindows() : QRegion()};
    RootOverlay::Draw(shown, shown.OwnWindows);
    items.push_back(std::move(shown));
  }
  Refresh();
}

}  // namespace

void ScreenOverlay::ToggleFrame(const QRect& rect, const QColor& color, int rasterOperation, bool thick) {
  Toggle(ReversibleItem{true, rect, {}, {}, color, rasterOperation, thick});
}

void ScreenOverlay::ToggleLine(const QPoint& start, const QPoint& end, const QColor& color, int rasterOperation) {
  Toggle(ReversibleItem{false, {}, start, end, color, rasterOperation, false});
}

void ScreenOverlay::SetDragImage(const QImage& image, const QPoint& topLeft) {
  Overlay& overlay = TheOverlay();
  overlay.DragImage = image;
  overlay.DragImageAt = topLeft;
  overlay.DragImageShown = true;
  Refresh();
}

void ScreenOverlay::MoveDragImage(const QPoint& topLeft) {
  Overlay& overlay = TheOverlay();
  if (overlay.DragImage.isNull() || overlay.DragImageAt == topLeft) return;
  overlay.DragImageAt = topLeft;
  Refresh();
}

void ScreenOverlay::ShowDragImage(bool show) {
  Overlay& overlay = TheOverlay();
  if (overlay.DragImageShown == show) return;
  overlay.DragImageShown = show;
  Refresh();
}

int ScreenOverlay::ItemCount() { return static_cast<int>(TheOverlay().Items.size()); }

}  // namespace zelqo
