// TBandRows: the layout of a cool bar's bands, which wrap to a new row where the bar's width
// ends (as a cool bar's bands do) instead of hiding their buttons behind an overflow. Each
// band keeps the width it asks for (at most the bar's); a row is as high as its highest band.
//
//   auto* bands = new TBandRows(coolBar, 8);
//   bands->addWidget(areaBand);
//   bands->addWidget(actionsBand);
//
// GUI thread only.
#pragma once

#include <QLayout>
#include <QList>

namespace zelqo::internal {

class TBandRows : public QLayout {
 public:
  TBandRows(QWidget* parent, int spacing);
  ~TBandRows() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(Items_.size()); }
  QLayoutItem* itemAt(int index) const override { return Items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // All bands on one row.
  QSize sizeHint() const override;
  // The widest band alone.
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the bands inside area (when place is set) and answers the height they take.
  int Arrange(const QRect& area, bool place) const;

  QList<QLayoutItem*> Items_;
};

}  // namespace zelqo::internal
