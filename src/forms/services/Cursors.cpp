/*
 * Turns cursor numbers into Qt cursors and keeps the application's current one. Built-in numbers
 * map to Qt shapes; a CCursor made from a resource name puts its picture into the screen's table
 * and carries the index as its number. QCursorOf resolves both kinds, and set_Current applies the
 * result as Qt's override cursor. The table, the decoded pictures and the current number live in
 * one static Screen.
 */
#include "forms/services/Cursors.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <map>
#include <optional>

#include "forms/services/PointerClip.h"
#include "framework/io/CStream.h"
#include "framework/io/TStream.h"
#include "framework/resources/CBitmap.h"
#include "framework/resources/CResourceSet.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo {

namespace {

constexpr int16_t LastTableIndex = 32767;

// The screen's cursor table (index -> picture) and its current cursor number.
struct Screen {
  std::map<int16_t, QCursor> Table;
  // Entries are never removed, so every index below this one is taken.
  int16_t FirstFree = 1;
  int16_t Current = 0;
  // The pictures read from the blob by resource name (nothing for a name it lacks): every
  // Gantt chart asks for the same ones, and decoding them was most of building a chart.
  std::map<std::u16string, std::optional<QCursor>, std::less<>> Pictures;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// Numbers without a shape give nothing, which lets QCursorOf go on to the table. The shapes use 0
// and negative numbers and the table starts at 1, so the two cannot clash.
std::optional<Qt::CursorShape> BuiltInShape(int16_t number) {
  switch (number) {
    case 0:
    case -2:
      return Qt::ArrowCursor;
    case -3:
      return Qt::CrossCursor;
    case -4:
      return Qt::IBeamCursor;
    case -6:
      return Qt::SizeBDiagCursor;
    case -7:
      return Qt::SizeVerCursor;
    case -8:
      return Qt::SizeFDiagCursor;
    case -9:
      return Qt::SizeHorCursor;
    case -11:
      return Qt::WaitCursor;
    case -14:
      return Qt::SplitHCursor;
    case -15:
      return Qt::SplitVCursor;
    case -18:
      return Qt::ForbiddenCursor;
    case -19:
      return Qt::BusyCursor;
    case -20:
      return Qt::WhatsThisCursor;
    case -21:
      return Qt::PointingHandCursor;
    case -22:
      return Qt::SizeAllCursor;
    default:
      return std::nullopt;
  }
}

// The picture and hot spot of resourceName in the blob "Cursors", or nothing.
std::optional<QCursor> LoadCursorResource(const CString& resourceName) {
  auto set = MakeRef<CResourceSet>(MakeRef<CStream>(std::make_unique<TResourceStream>(CString(u"Cursors"))));
  CObject picture = set->GetObject(resourceName, true);
  if (picture.IsNull()) return std::nullopt;
  Ref<IBaseInterface> held = picture.ToInterface();
  auto* bitmap = held ? dynamic_cast<CBitmap*>(held->GetObject()) : nullptr;
  if (!bitmap) return std::nullopt;
  QImage image;
  const std::vector<uint8_t>& bytes = bitmap->ImageBytes();
  // The bitmap's bytes are an encoded picture, so Qt decodes them here; bytes it cannot read count
  // as no picture.
  if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
  std::u16string base(resourceName.View());
  CObject x = set->GetObject(CString(base + u"_HOTSPOTX"), true);
  CObject y = set->GetObject(CString(base + u"_HOTSPOTY"), true);
  // A missing hot spot becomes -1, which Qt takes as the centre of the picture.
  return QCursor(QPixmap::fromImage(image), x.IsNull() ? -1 : x.ToInteger(), y.IsNull() ? -1 : y.ToInteger());
}

const std::optional<QCursor>& CursorResource(const CString& resourceName) {
  auto& pictures = TheScreen().Pictures;
  auto it = pictures.find(resourceName.View());
  // A failed load is stored too, so a missing name is looked up in the blob once. Map entries stay
  // in place when others are added, so the returned reference remains valid.
  if (it == pictures.end()) it = pictures.emplace(std::u16string(resourceName.View()), LoadCursorResource(resourceName)).first;
  return it->second;
}

}  // namespace

QCursor QCursorOf(int16_t number) {
  if (auto shape = BuiltInShape(number)) return QCursor(*shape);
  auto& table = TheScreen().Table;
  if (auto it = table.find(number); it != table.end()) return it->second;
  // An unknown number shows the arrow instead of failing.
  return QCursor(Qt::ArrowCursor);
}

CCursor::CCursor(int32_t, const CString& resourceName) : Cursor_(0) {
  const std::optional<QCursor>& picture = CursorResource(resourceName);
  // Without a picture the number stays 0, the default arrow.
  if (!picture) return;
  Screen& screen = TheScreen();
  // Each cursor takes an index of its own, even for a picture already in the table: the first gets
  // 1 and FirstFree becomes 2. Once 32767 is taken, the increment wraps to a negative index, index
  // > 0 ends the loop and the number stays 0.
  for (int16_t index = screen.FirstFree; index > 0 && index <= LastTableIndex; ++index) {
    if (screen.Table.count(index)) continue;
    screen.Table.emplace(index, *picture);
    Cursor_ = index;
    screen.FirstFree = static_cast<int16_t>(index < LastTableIndex ? index + 1 : LastTableIndex);
    return;
  }
}

CRectangle CCursor::get_Clip() { return PointerClip::Get(); }

void CCursor::set_Clip(const CRectangle& value) { PointerClip::Set(value); }

// Wraps the stored number in a new object on each call, so compare handles and not references.
Ref<Cursor> CCursor::get_Current() { return MakeRef<CCursor>(TheScreen().Current); }

void CCursor::set_Current(const Ref<Cursor>& value) {
  // A null cursor counts as number 0.
  const int16_t number = value ? value->get_Handle() : 0;
  TheScreen().Current = number;
  // 0 removes every override, so widgets show their own cursors again; -2 instead forces the arrow
  // everywhere.
  if (number == 0) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else if (QApplication::overrideCursor()) {
    // Replaces the top override instead of pushing another, so repeated changes do not pile up on
    // Qt's stack.
    QApplication::changeOverrideCursor(QCursorOf(number));
  } else {
    QApplication::setOverrideCursor(QCursorOf(number));
  }
}

}  // namespace zelqo
