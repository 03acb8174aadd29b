// TTreeControlDrawInfo: what one paint pass of a tree covers: the flat columns, rows and
// header rows to paint (inclusive ranges, -1 for nothing), the clip rectangle, the graphics
// painted on and the vertical offset of the top row. The control fills it before it paints.
//
// Lifetime: reference-counted, one per paint pass; the graphics belongs to the paint pass
// and is not owned. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/drawing/CRectangle.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class CGraphics;

class ITreeControlDrawInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{26C7D5EA-6EB0-478F-B445-3D2BE263661D}");

  // Flat column indexes.
  virtual int32_t get_FirstColumn() = 0;
  virtual void set_FirstColumn(int32_t value) = 0;
  virtual int32_t get_LastColumn() = 0;
  virtual void set_LastColumn(int32_t value) = 0;
  virtual int32_t get_FirstRow() = 0;
  virtual void set_FirstRow(int32_t value) = 0;
  virtual int32_t get_LastRow() = 0;
  virtual void set_LastRow(int32_t value) = 0;
  virtual int32_t get_FirstHeaderRow() = 0;
  virtual void set_FirstHeaderRow(int32_t value) = 0;
  virtual int32_t get_LastHeaderRow() = 0;
  virtual void set_LastHeaderRow(int32_t value) = 0;
  virtual CRectangle get_ClipRectangle() = 0;
  virtual void set_ClipRectangle(const CRectangle& value) = 0;
  // Not owned.
  virtual CGraphics* get_Graphics() = 0;
  virtual void set_Graphics(CGraphics* value) = 0;
  virtual int32_t get_TopRowPosition() = 0;
  virtual void set_TopRowPosition(int32_t value) = 0;

 protected:
  ~ITreeControlDrawInfo() = default;
};

class TTreeControlDrawInfo : public Implements<TBaseInterfacedObject, ITreeControlDrawInfo> {
 public:
  int32_t get_FirstColumn() override { return FirstColumn_; }
  void set_FirstColumn(int32_t value) override { FirstColumn_ = value; }
  int32_t get_LastColumn() override { return LastColumn_; }
  void set_LastColumn(int32_t value) override { LastColumn_ = value; }
  int32_t get_FirstRow() override { return FirstRow_; }
  void set_FirstRow(int32_t value) override { FirstRow_ = value; }
  int32_t get_LastRow() override { return LastRow_; }
  void set_LastRow(int32_t value) override { LastRow_ = value; }
  int32_t get_FirstHeaderRow() override { return FirstHeaderRow_; }
  void set_FirstHeaderRow(int32_t value) override { FirstHeaderRow_ = value; }
  int32_t get_LastHeaderRow() override { return LastHeaderRow_; }
  void set_LastHeaderRow(int32_t value) override { LastHeaderRow_ = value; }
  CRectangle get_ClipRectangle() override { return clipRectangle_; }
  void set_ClipRectangle(const CRectangle& value) override { clipRectangle_ = value; }
  CGraphics* get_Graphics() override { return graphics_; }
  void set_Graphics(CGraphics* value) override { graphics_ = value; }
  int32_t get_TopRowPosition() override { return TopRowPosition_; }
  void set_TopRowPosition(int32_t value) override { TopRowPosition_ = value; }

 private:
  // -1: nothing to paint.
  int32_t FirstColumn_ = -1;
  int32_t LastColumn_ = -1;
  int32_t FirstRow_ = -1;
  int32_t LastRow_ = -1;
  int32_t FirstHeaderRow_ = -1;
  int32_t LastHeaderRow_ = -1;
  CRectangle clipRectangle_;
  CGraphics* graphics_ = nullptr;
  int32_t TopRowPosition_ = 0;
};

}  // namespace zelqo
