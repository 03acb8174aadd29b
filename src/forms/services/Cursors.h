// Cursors by the platform's numbers: 0 the default, negative numbers the built-in shapes
// (mapped to Qt's), positive numbers entries of the screen's cursor table, which
// CCursor::Create fills from the embedded blob "Cursors".
//
//   control->set_Cursor(Cursors::SizeWE());
//   Ref<Cursor> move = MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"));   // the next free table index
//
// Thread rules: GUI thread only.
#pragma once

#include <QCursor>

#include "framework/drawing/CRectangle.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo {

class Cursor : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C35E08E0-0333-4811-ACFA-C639C0710063}");

  // The pointer's confinement (PointerClip.h): reading answers the rectangle set (empty for
  // none), writing an empty rectangle lifts it; where the display server cannot confine,
  // writing raises NotSupportedException naming the reason.
  virtual CRectangle get_Clip() = 0;
  virtual void set_Clip(const CRectangle& value) = 0;
  // The screen's cursor; writing sets the application's override cursor (0 restores).
  virtual Ref<Cursor> get_Current() = 0;
  virtual void set_Current(const Ref<Cursor>& value) = 0;
  virtual int16_t get_Handle() = 0;

 protected:
  ~Cursor() = default;
};

class CCursor : public Implements<TBaseInterfacedObject, Cursor> {
 public:
  explicit CCursor(int16_t number) : Cursor_(number) {}
  // Loads the cursor picture resourceName with its hot spot and enters it in the screen's
  // table at the first index from 1 that still gives the default cursor; holds that index
  // (0 when none is free or the blob has no such picture). type is not used.
  CCursor(int32_t type, const CString& resourceName);

  CRectangle get_Clip() override;
  void set_Clip(const CRectangle& value) override;
  Ref<Cursor> get_Current() override;
  void set_Current(const Ref<Cursor>& value) override;
  int16_t get_Handle() override { return Cursor_; }

 private:
  int16_t Cursor_;
};

class Cursors {
 public:
  static Type GetType() { return Type::FromClass<Cursors>(); }
  static Ref<Cursor> Default() { return Make(0); }
  static Ref<Cursor> Arrow() { return Make(-2); }
  static Ref<Cursor> Cross() { return Make(-3); }
  static Ref<Cursor> IBeam() { return Make(-4); }
  static Ref<Cursor> SizeNESW() { return Make(-6); }
  static Ref<Cursor> SizeNS() { return Make(-7); }
  static Ref<Cursor> SizeNWSE() { return Make(-8); }
  static Ref<Cursor> SizeWE() { return Make(-9); }
  static Ref<Cursor> WaitCursor() { return Make(-11); }
  static Ref<Cursor> HSplit() { return Make(-14); }
  static Ref<Cursor> VSplit() { return Make(-15); }
  static Ref<Cursor> No() { return Make(-18); }
  static Ref<Cursor> AppStarting() { return Make(-19); }
  static Ref<Cursor> Help() { return Make(-20); }
  static Ref<Cursor> Hand() { return Make(-21); }
  static Ref<Cursor> SizeAll() { return Make(-22); }
  // The pan, no-move and up-arrow cursors are all the "no" cursor.
  static Ref<Cursor> NoMove2D() { return No(); }
  static Ref<Cursor> NoMoveHoriz() { return No(); }
  static Ref<Cursor> NoMoveVert() { return No(); }
  static Ref<Cursor> PanEast() { return No(); }
  static Ref<Cursor> PanNE() { return No(); }
  static Ref<Cursor> PanNorth() { return No(); }
  static Ref<Cursor> PanNW() { return No(); }
  static Ref<Cursor> PanSE() { return No(); }
  static Ref<Cursor> PanSouth() { return No(); }
  static Ref<Cursor> PanSW() { return No(); }
  static Ref<Cursor> PanWest() { return No(); }
  static Ref<Cursor> UpArrow() { return No(); }

 private:
  static Ref<Cursor> Make(int16_t number) { return MakeRef<CCursor>(number); }
};

// The Qt cursor of a cursor number: a built-in shape, a table entry, else the arrow.
QCursor QCursorOf(int16_t number);

}  // namespace zelqo
