/*
 * Checks that cursor objects carry the platform's numbers and that QCursorOf turns those numbers
 * into the expected Qt shapes or table pictures. The cursor table and the override cursor belong
 * to the whole application, so what one test leaves behind is there for the next. The table tests
 * therefore compare indices with each other instead of with fixed values, and the override test
 * puts the default back at its end. The clip test expects Qt's offscreen platform.
 */
#include "forms/services/Cursors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

TEST(Cursors, NumbersAndShapes) {
  // UpArrow and PanEast are both made by No(), so their rows expect -18 and the forbidden shape.
  struct Case {
    Ref<Cursor> cursor;
    int16_t number;
    Qt::CursorShape shape;
  } cases[] = {
      {Cursors::Default(), 0, Qt::ArrowCursor},       {Cursors::Arrow(), -2, Qt::ArrowCursor},
      {Cursors::SizeWE(), -9, Qt::SizeHorCursor},     {Cursors::SizeNS(), -7, Qt::SizeVerCursor},
      {Cursors::SizeNESW(), -6, Qt::SizeBDiagCursor}, {Cursors::SizeNWSE(), -8, Qt::SizeFDiagCursor},
      {Cursors::UpArrow(), -18, Qt::ForbiddenCursor}, {Cursors::PanEast(), -18, Qt::ForbiddenCursor},
      {Cursors::WaitCursor(), -11, Qt::WaitCursor},   {Cursors::Hand(), -21, Qt::PointingHandCursor},
      {Cursors::HSplit(), -14, Qt::SplitHCursor},     {Cursors::AppStarting(), -19, Qt::BusyCursor},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cursor->get_Handle(), c.number);
    EXPECT_EQ(QCursorOf(c.number).shape(), c.shape) << c.number;
  }
}

TEST(Cursors, ResourceCursorsTakeTheNextFreeTableIndex) {
  Ref<Cursor> first = MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"));
  // The same name loaded twice still takes two entries: if first gets 1, second must get 2.
  // Nothing may enter another cursor between these two lines.
  Ref<Cursor> second = MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"));
  EXPECT_GE(first->get_Handle(), 1);
  EXPECT_EQ(second->get_Handle(), first->get_Handle() + 1);
  QCursor picture = QCursorOf(first->get_Handle());
  EXPECT_EQ(picture.shape(), Qt::BitmapCursor);
  EXPECT_EQ(picture.pixmap().size(), QSize(32, 32));
  EXPECT_EQ(picture.hotSpot(), QPoint(15, 15));
  for (const char16_t* name : {u"MOVESTARTDATE", u"MOVESTOPDATE"})
    EXPECT_GE(MakeRef<CCursor>(0, CString(name))->get_Handle(), 1);
  EXPECT_EQ(MakeRef<CCursor>(0, CString(u"NOSUCHCURSOR"))->get_Handle(), 0);
}

TEST(Cursors, EveryCursorOfOneResourceShowsTheSamePictureAndHotSpot) {
  for (const char16_t* name : {u"MOVEGANTTBAR", u"MOVESTARTDATE", u"MOVESTOPDATE"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    // QCursorOf answers a QCursor by value, so the picture stays usable after the temporary
    // CCursor is gone.
    const QCursor first = QCursorOf(MakeRef<CCursor>(0, CString(name))->get_Handle());
    const QCursor again = QCursorOf(MakeRef<CCursor>(0, CString(name))->get_Handle());
    EXPECT_EQ(again.shape(), Qt::BitmapCursor);
    EXPECT_EQ(again.hotSpot(), first.hotSpot());
    // QPixmap has no equality operator, so the pixels are compared as images.
    EXPECT_EQ(again.pixmap().toImage(), first.pixmap().toImage());
  }
  // A name the blob lacks stays without a picture however often it is asked for.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(MakeRef<CCursor>(0, CString(u"NOSUCHCURSOR"))->get_Handle(), 0);
}

TEST(Cursors, OffscreenTheClipIsRefusedNamingTheReason) {
  Ref<Cursor> cursor = Cursors::Default();
  EXPECT_TRUE(cursor->get_Clip().IsEmpty());
  try {
    cursor->set_Clip(CRectangle::Create(0, 0, 10, 10));
    ADD_FAILURE() << "no refusal";
  } catch (const NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "Cursor.Clip: the display server (offscreen) cannot confine the pointer; only X11 can");
  }
  // PointerClip::Set stores a rectangle only after a successful grab, so the refused one must not
  // be reported.
  EXPECT_TRUE(cursor->get_Clip().IsEmpty());
  cursor->set_Clip(CRectangle::Empty());  // nothing to lift: no refusal
}

TEST(Cursors, CurrentSetsAndRestoresTheOverrideCursor) {
  Ref<Cursor> cursor = Cursors::Default();
  // The argument, not the object called on, becomes the override cursor.
  cursor->set_Current(Cursors::WaitCursor());
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(cursor->get_Current()->get_Handle(), -11);
  cursor->set_Current(Cursors::Default());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(cursor->get_Current()->get_Handle(), 0);
}

}  // namespace
}  // namespace zelqo
