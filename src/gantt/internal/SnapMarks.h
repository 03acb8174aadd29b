// The pictures the chart draws above a dragged bar whose start ("LEFTSNAP") or stop
// ("RIGHTSNAP") snapped, read from the controls package's embedded blob with white made
// transparent.
//
// Thread rules: GUI thread only.
#pragma once

#include "framework/resources/CBitmap.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

struct SnapMarks {
  Ref<CBitmap> Left;
  Ref<CBitmap> Right;
};

// Exception "Failed to load resource file Zelqo_Controls_2007.bpl" when the package or one
// of its two pictures cannot be read.
SnapMarks LoadSnapMarks();

// The blob the pictures are read from (tests name one that does not exist); answers the
// previous name.
CString SetSnapMarksPackage(const CString& blobName);

}  // namespace zelqo::internal
