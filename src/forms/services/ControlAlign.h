// ControlAlign: the platform's Align of a control placed on a form. An aligned widget keeps
// to one side of its parent's client area (its full width at the top or bottom, its full
// height at the left or right) or fills it, and follows every resize of the parent.
//
//   ControlAlign align(grid);
//   align.Set(TAlign::alClient);   // the grid fills its parent from now on
//
// Aligned siblings do not share the parent's area between them: each is placed against the
// parent's whole client rectangle. Lifetime: a member of the widget it places; it watches the
// widget's parent through a Qt event filter that goes with it. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "framework/system/TypeInfo.h"

namespace zelqo {

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The names forms store an Align by.
extern TypeInfo AlignTypeInfo;

class ControlAlign : public QObject {
 public:
  explicit ControlAlign(QWidget* widget);

  TAlign Get() const noexcept { return Align_; }
  // Places the widget at once and again whenever its parent is resized; alNone leaves it.
  void Set(TAlign value);
  // Places the widget against its parent's client rectangle (nothing without a parent).
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* parent);

  QWidget* Widget_;
  QPointer<QWidget> Watched_;
  TAlign Align_ = TAlign::alNone;
};

}  // namespace zelqo
