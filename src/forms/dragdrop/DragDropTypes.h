// Drag-and-drop effects and actions, their mapping to the platform's drop-effect bits, and
// the argument classes of the drag events.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "forms/ole/OleInterfaces.h"
#include "framework/system/EventArgs.h"
#include "framework/system/EventHandler.h"

namespace zelqo {

enum class DragDropEffectFlag : uint8_t { DragDrop_Copy, DragDrop_Link, DragDrop_Move, DragDrop_None, DragDrop_Scroll };

// A set of effects, one bit per flag.
class DragDropEffectFlags {
 public:
  constexpr DragDropEffectFlags() = default;
  constexpr DragDropEffectFlags(std::initializer_list<DragDropEffectFlag> flags) {
    for (DragDropEffectFlag f : flags) Bits_ |= Bit(f);
  }
  constexpr bool Contains(DragDropEffectFlag f) const noexcept { return (Bits_ & Bit(f)) != 0; }
  constexpr void Include(DragDropEffectFlag f) noexcept { Bits_ |= Bit(f); }
  constexpr bool IsEmpty() const noexcept { return Bits_ == 0; }
  friend constexpr bool operator==(DragDropEffectFlags, DragDropEffectFlags) = default;

 private:
  static constexpr uint8_t Bit(DragDropEffectFlag f) noexcept { return static_cast<uint8_t>(1u << static_cast<int>(f)); }
  uint8_t Bits_ = 0;
};

enum class DragActionFlag : uint8_t { DragAction_Continue, DragAction_Drop, DragAction_Cancel };

// Each bit of the word that is set; an empty set becomes {None}.
DragDropEffectFlags EffectFlagsFromPlatform(uint32_t effects) noexcept;
// One effect by exact value: 1 copy, 2 move, 4 link, 0x80000000 scroll, else none.
DragDropEffectFlag EffectFlagFromPlatform(uint32_t effect) noexcept;
// None and scroll give 0.
uint32_t PlatformEffect(DragDropEffectFlag flag) noexcept;
uint32_t PlatformEffects(DragDropEffectFlags flags) noexcept;

class DragEventArgs : public EventArgs {
 public:
  DragEventArgs(const Ref<IDataObject>& data, int32_t keyState, int32_t x, int32_t y, DragDropEffectFlags allowedEffect,
                DragDropEffectFlag effect)
      : AllowedEffect(allowedEffect), Data(data), Effect(effect), KeyState(keyState), X(x), Y(y) {}

  DragDropEffectFlags AllowedEffect;
  Ref<IDataObject> Data;
  DragDropEffectFlag Effect;
  int32_t KeyState;
  int32_t X;  // screen coordinates
  int32_t Y;
};

class GiveFeedbackEventArgs : public EventArgs {
 public:
  GiveFeedbackEventArgs(DragDropEffectFlag effect, bool useDefaultCursors)
      : Effect(effect), UseDefaultCursors(useDefaultCursors) {}

  DragDropEffectFlag Effect;
  bool UseDefaultCursors;
};

class QueryContinueDragEventArgs : public EventArgs {
 public:
  QueryContinueDragEventArgs(DragActionFlag action, int32_t keyState, bool escapePressed)
      : Action(action), EscapePressed(escapePressed), KeyState(keyState) {}

  DragActionFlag Action;
  bool EscapePressed;
  int32_t KeyState;
};

using DragEventHandler = EventProc<DragEventArgs>;

}  // namespace zelqo
