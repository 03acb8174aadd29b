// PredecessorLineInfo: one dependency line as the last paint drew it (the polyline from
// predecessor to successor, the images at both ends with their rectangles and styles, the
// pen style), and PredecessorLineInfoList, the chart's list of them for hit-testing.
//
// Lifetime: reference-counted; the list holds its lines. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CArrayList.h"
#include "gantt/GanttHitIntf.h"

namespace zelqo {

class PredecessorLineInfo : public Implements<TBaseInterfacedObject, IPredecessorLineInfo> {
 public:
  Ref<CBitmap> get_EndImage() override { return EndImage_; }
  void set_EndImage(const Ref<CBitmap>& value) override { EndImage_ = value; }
  CRectangle get_EndImageRect() override { return EndImageRect_; }
  void set_EndImageRect(const CRectangle& value) override { EndImageRect_ = value; }
  Ref<IStyle> get_EndImageStyle() override { return EndImageStyle_; }
  void set_EndImageStyle(const Ref<IStyle>& value) override { EndImageStyle_ = value; }
  PointArray& get_Points() override { return Points_; }
  void set_Points(PointArray value) override { Points_ = std::move(value); }
  Ref<CBitmap> get_StartImage() override { return StartImage_; }
  void set_StartImage(const Ref<CBitmap>& value) override { StartImage_ = value; }
  CRectangle get_StartImageRect() override { return StartImageRect_; }
  void set_StartImageRect(const CRectangle& value) override { StartImageRect_ = value; }
  Ref<IStyle> get_StartImageStyle() override { return StartImageStyle_; }
  void set_StartImageStyle(const Ref<IStyle>& value) override { StartImageStyle_ = value; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }

 private:
  Ref<CBitmap> EndImage_;
  CRectangle EndImageRect_;
  Ref<IStyle> EndImageStyle_;
  PointArray Points_;
  Ref<CBitmap> StartImage_;
  CRectangle StartImageRect_;
  Ref<IStyle> StartImageStyle_;
  Ref<IStyle> Style_;
};

class PredecessorLineInfoList : public CArrayList, public virtual IPredecessorLineInfoList {
 public:
  using CArrayList::Add;
  Ref<IPredecessorLineInfo> get_Item_line(int32_t index) override;
  void set_Item_line(int32_t index, const Ref<IPredecessorLineInfo>& value) override;
  int32_t Add(const Ref<IPredecessorLineInfo>& line) override;
};

}  // namespace zelqo
