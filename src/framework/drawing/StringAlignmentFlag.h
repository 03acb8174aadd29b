// StringAlignmentFlag: where text lies in its layout rectangle along one axis.
#pragma once

namespace zelqo {

enum StringAlignmentFlag { StringAlignment_Near = 0, StringAlignment_Center = 1, StringAlignment_Far = 2 };

}  // namespace zelqo
