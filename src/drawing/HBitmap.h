// GetHBitmap: a bitmap as a platform image the caller keeps (a QImage of its own pixels,
// ARGB32 premultiplied), drawn over a background colour: Transparent by default.
//
//   QImage icon = GetHBitmap(*bitmap, CColor::White());
#pragma once

#include <QImage>

#include "framework/drawing/CColor.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

QImage GetHBitmap(const CBitmap& bitmap, const CColor& background = CColor::Transparent());

}  // namespace zelqo
