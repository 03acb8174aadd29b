/*
 * Checks the key translation in both directions. One test compares chosen Qt keys with literal
 * codes; the other sends each code from 1 to 0xFF to a Qt key and back. The second catches table
 * entries whose order or modifier breaks the way back.
 */
#include "forms/KeyCodes.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

// The cases include keys that share a code, such as Semicolon and Colon, and end with VolumeUp,
// which has no code and must give 0.
TEST(KeyCodes, QtKeysGiveTheirVirtualKeyCodes) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  } cases[] = {
      {Qt::Key_A, {}, 65},          {Qt::Key_0, {}, 48},
      {Qt::Key_Return, {}, 13},     {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Escape, {}, 27},     {Qt::Key_Tab, {}, 9},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9},
      {Qt::Key_F2, {}, 113},        {Qt::Key_F24, {}, 0x87},
      {Qt::Key_Delete, {}, 46},     {Qt::Key_Up, {}, 38},
      {Qt::Key_Down, {}, 40},       {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
      {Qt::Key_Semicolon, {}, 0xBA}, {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
      {Qt::Key_Apostrophe, {}, 0xDE}, {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
      {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Control, {}, 17},
      {Qt::Key_Alt, {}, 18},        {Qt::Key_Space, {}, 32},
      {Qt::Key_PageUp, {}, 33},     {Qt::Key_Insert, {}, 45},
      {Qt::Key_Backspace, {}, 8},   {Qt::Key_VolumeUp, {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.key, c.modifiers), c.code) << std::hex << c.key;
}

TEST(KeyCodes, EveryCodeOfTheTableLeadsBackToAKeyWithThatCode) {
  for (int code = 1; code < 0x100; ++code) {
    QtKeyStroke stroke = QtKeyFromVirtualKey(code);
    // A code with no key is skipped, so the loop alone would pass if no code had one; the checks
    // after it pin known keys.
    if (stroke.Key == Qt::Key_unknown) continue;
    EXPECT_EQ(VirtualKeyFromQt(stroke.Key, stroke.Modifiers), code) << std::hex << code;
  }
  EXPECT_EQ(QtKeyFromVirtualKey(0x65).Key, Qt::Key_5);
  EXPECT_TRUE(QtKeyFromVirtualKey(0x65).Modifiers & Qt::KeypadModifier);
  EXPECT_EQ(QtKeyFromVirtualKey(0xBA).Key, Qt::Key_Semicolon);
  EXPECT_EQ(QtKeyFromVirtualKey(VK_DELETE).Key, Qt::Key_Delete);
}

}  // namespace
}  // namespace zelqo
