// GdiplusObject: the base of the drawing classes (graphics, brushes, pens, paths, ...): plain
// objects, owned and deleted by whoever made them (Dispose is delete), that keep the status
// of their last operation and raise a failed one through GdiplusStatusCheck.
#pragma once

#include "framework/resources/GdiplusStatus.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class GdiplusObject : public TObject {
 public:
  GdiplusStatus GetLastStatus() const noexcept { return LastStatus_; }

 protected:
  GdiplusObject() = default;
  GdiplusObject(const GdiplusObject&) = default;
  GdiplusObject& operator=(const GdiplusObject&) = default;

  // Keeps the status, then raises unless it is Ok; the object stays usable.
  void Check(GdiplusStatus status) {
    LastStatus_ = status;
    GdiplusStatusCheck(status);
  }

 private:
  GdiplusStatus LastStatus_ = GdiplusStatus::Ok;
};

}  // namespace zelqo
