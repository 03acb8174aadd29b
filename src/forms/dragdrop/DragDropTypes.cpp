/*
 * Translates between the platform's drop-effect words and the flag types, reading through one
 * table and writing through a switch. Reading keeps the scroll bit and writing drops it, so copy
 * plus scroll, 0x80000001, goes in as two flags and comes back as 1.
 */
#include "forms/dragdrop/DragDropTypes.h"

namespace zelqo {

namespace {
using F = DragDropEffectFlag;
struct EffectBit {
  F Flag;
  uint32_t Bit;
};
constexpr EffectBit EffectBits[] = {
    {F::DragDrop_Copy, DROPEFFECT_COPY},
    {F::DragDrop_Move, DROPEFFECT_MOVE},
    {F::DragDrop_Link, DROPEFFECT_LINK},
    {F::DragDrop_Scroll, DROPEFFECT_SCROLL},
};
}  // namespace

DragDropEffectFlags EffectFlagsFromPlatform(uint32_t effects) noexcept {
  DragDropEffectFlags flags;
  for (const EffectBit& e : EffectBits)
    if (effects & e.Bit) flags.Include(e.Flag);
  // Word 0, or one with only unknown bits such as 8, would otherwise give an empty set, which does
  // not equal {None}.
  if (flags.IsEmpty()) flags.Include(F::DragDrop_None);
  return flags;
}

DragDropEffectFlag EffectFlagFromPlatform(uint32_t effect) noexcept {
  for (const EffectBit& e : EffectBits)
    if (effect == e.Bit) return e.Flag;
  return F::DragDrop_None;
}

uint32_t PlatformEffect(DragDropEffectFlag flag) noexcept {
  switch (flag) {
    case F::DragDrop_Copy:
      return DROPEFFECT_COPY;
    case F::DragDrop_Move:
      return DROPEFFECT_MOVE;
    case F::DragDrop_Link:
      return DROPEFFECT_LINK;
    default:
      return DROPEFFECT_NONE;
  }
}

uint32_t PlatformEffects(DragDropEffectFlags flags) noexcept {
  uint32_t effects = 0;
  for (F f : {F::DragDrop_Copy, F::DragDrop_Move, F::DragDrop_Link})
    if (flags.Contains(f)) effects |= PlatformEffect(f);
  return effects;
}

}  // namespace zelqo
