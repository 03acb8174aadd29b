// Windows virtual-key codes over Qt's keys, for every key of a PC keyboard: letters and
// digits keep their codes, the numeric pad (Qt's keypad modifier) is 0x60-0x6F, the OEM
// punctuation keys 0xBA-0xC0 and 0xDB-0xDE (US layout), F1 0x70 ... F24 0x87.
//
//   int vk = VirtualKeyFromQt(Qt::Key_Return, Qt::NoModifier);   // 13
//   QtKeyStroke k = QtKeyFromVirtualKey(0x65);                    // Key_5 with the keypad modifier
#pragma once

#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace zelqo {

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;

// The virtual-key code of a Qt key, 0 for a key no PC keyboard has.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

struct QtKeyStroke {
  Qt::Key Key = Qt::Key_unknown;
  Qt::KeyboardModifiers Modifiers;  // the keypad modifier for keys of the numeric pad
};

// The Qt key that gives code (unshifted), Key_unknown when none does.
QtKeyStroke QtKeyFromVirtualKey(int code);

// The key message's lParam for a Qt key event: repeat count 1, scan code in bits 16-23, bit
// 29 with Alt, bit 30 on auto-repeat, bit 31 on release.
int64_t KeyDataFromQt(const QKeyEvent* e, bool release);

}  // namespace zelqo
