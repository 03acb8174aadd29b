// The published properties of the styling engine's form-stored classes (the Css helper and
// the style sheet component), registered by the drawing layer's start-up and withdrawn by
// its shut-down.
#pragma once

namespace zelqo {

void RegisterCssClasses();
void UnregisterCssClasses();

}  // namespace zelqo
