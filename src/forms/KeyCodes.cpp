/*
 * Translates between Qt keys and virtual-key codes and packs a Qt key event into a key message's
 * data word. Letters, digits and function keys are converted by arithmetic on consecutive values,
 * the rest by linear search in two tables that both directions share. The keypad modifier tells
 * apart keys with the same Qt value, so it is an input one way and part of the answer the other
 * way.
 */
#include "forms/KeyCodes.h"

#include <QKeyEvent>

#include <array>

namespace zelqo {

namespace {

struct KeyPair {
  int Qt;
  int Code;
};

// Keys outside the letter, digit and function-key runs. The first entry of a code is its
// unshifted key, which the inverse answers.
constexpr KeyPair Keys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},  // Shift+Tab
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},  // the keypad's Enter
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // The digit row's shifted symbols are their digit keys.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    // OEM punctuation keys of the US layout, each with its shifted symbol.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// The numeric pad's operators (with the keypad modifier).
constexpr KeyPair KeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Comma, 0x6C},
    {Qt::Key_Minus, 0x6D},    {Qt::Key_Period, 0x6E}, {Qt::Key_Slash, 0x6F},
};

constexpr int FunctionKeys = 24;

}  // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  // The keypad has to come first, since its keys share Qt values with the main block: Key_5 gives
  // 0x65 with the modifier and 0x35 without. Keypad keys that are neither digits nor operators,
  // such as Enter, fall through to the common lookups.
  if (modifiers & Qt::KeypadModifier) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
    for (const KeyPair& k : KeypadKeys)
      if (k.Qt == qtKey) return k.Code;
  }
  // Qt numbers these keys by their ASCII capitals and digits, which are also the virtual-key
  // codes.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  // F24 gives 0x70 + 23 = 0x87; F25 and above match nothing below and end as 0.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeys) return VK_F1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : Keys)
    if (k.Qt == qtKey) return k.Code;
  return 0;
}

QtKeyStroke QtKeyFromVirtualKey(int code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return {static_cast<Qt::Key>(code), {}};
  if (code >= 0x60 && code <= 0x69) return {static_cast<Qt::Key>(Qt::Key_0 + code - 0x60), Qt::KeypadModifier};
  for (const KeyPair& k : KeypadKeys)
    if (k.Code == code) return {static_cast<Qt::Key>(k.Qt), Qt::KeypadModifier};
  if (code >= VK_F1 && code < VK_F1 + FunctionKeys) return {static_cast<Qt::Key>(Qt::Key_F1 + code - VK_F1), {}};
  // The first match wins, so 0x09 answers Key_Tab, not Key_Backtab. Digit codes have returned
  // above and never reach their shifted symbols here.
  for (const KeyPair& k : Keys)
    if (k.Code == code) return {static_cast<Qt::Key>(k.Qt), {}};
  return {};
}

int64_t KeyDataFromQt(const QKeyEvent* e, bool release) {
  // Values below 8 give 0 instead of wrapping round, and the mask keeps the scan code out of the
  // flag bits: 38 becomes 30, or 0x1E.
  uint32_t scan = e->nativeScanCode() >= 8 ? (e->nativeScanCode() - 8) & 0xFF : 0;  // X keycodes start at 8
  uint32_t data = 1 | (scan << 16);
  if (e->modifiers() & Qt::AltModifier) data |= 1u << 29;
  if (e->isAutoRepeat()) data |= 1u << 30;
  if (release) data |= 1u << 31;
  // The 32-bit cast extends the sign, so a release gives a negative result: 0x801E0001 becomes
  // 0xFFFFFFFF801E0001.
  return static_cast<int32_t>(data);
}

}  // namespace zelqo
