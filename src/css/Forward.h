// The main types of the styling engine, for headers that only pass them along.
#pragma once

namespace zelqo {

// The drawing layer's font interface.
class Font;

class IStyle;
class IStyleSelector;
class IStyleSelectorList;
class ICSSStyleParser;
class IBox;
class IHierarchy;
class IPen;
class IShadow;
class IScaling;
class ITicks;
class IBorderLineStyle;
class IBorderStyle;
class IBackground;
class CStyle;
class TCSSStyleParser;

}  // namespace zelqo
