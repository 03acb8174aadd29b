// Whether a version offered by the download site is newer than the running one. Versions are
// dot-separated decimal numbers ("1.2.3.0"), compared part by part from the left, as many
// parts as the offered text has; a part the running version lacks counts as 0.
//
//   IsNewerVersion(u"1.2.3.0", u"1.2.4.0");   // true
//   IsNewerVersion(u"1.2.3.0", u"1.2.x.0");   // false: a part that is no number is never newer
//
// An offered text without parts, or with a part (on either side) that is not a decimal
// number, is not newer.
#pragma once

#include <string_view>

namespace zelqo {

bool IsNewerVersion(std::u16string_view running, std::u16string_view offered);

}  // namespace zelqo
