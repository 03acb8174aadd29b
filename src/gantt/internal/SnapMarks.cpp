/*
 * Loads the pair of snap pictures from a package whose name can be replaced at run time.
 */
#include "gantt/internal/SnapMarks.h"

#include <utility>

#include "framework/system/Exception.h"

namespace zelqo::internal {

namespace {

// Returned by reference, so that SetSnapMarksPackage can exchange the name later loads use.
CString& Package() {
  static CString package(u"Zelqo_Controls.bpl");
  return package;
}

Ref<CBitmap> Load(const char16_t* name) {
  Ref<CBitmap> bitmap = CBitmap::FromResource(Package(), CString(name));
  bitmap->MakeTransparent(CColor::FromArgb(0xFFFFFFFFu));
  return bitmap;
}

}  // namespace

SnapMarks LoadSnapMarks() {
  // Both pictures load or neither is returned: a failure of either ends in the one exception.
  try {
    return SnapMarks{Load(u"LEFTSNAP"), Load(u"RIGHTSNAP")};
  } catch (const std::exception&) {
    throw Exception(CString(u"Failed to load resource file Zelqo_Controls_2007.bpl"));
  }
}

CString SetSnapMarksPackage(const CString& blobName) { return std::exchange(Package(), blobName); }

}  // namespace zelqo::internal
