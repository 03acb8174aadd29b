// SystemColors: the 33 process-wide system colours, read once when the drawing layer starts
// (DrawingStartup) from the application palette, and kept until the process ends; a later
// change of the palette does not reach them.
//
//   painter.fillRect(r, ToQColor(SystemColors::Control()));
//
// Before start-up they answer the Windows defaults. Read them on the GUI thread.
#pragma once

#include <array>
#include <span>

#include "framework/drawing/CColor.h"

namespace zelqo {

class SystemColors {
 public:
  SystemColors() = delete;

  static CColor ActiveBorder() noexcept { return Colors_[0]; }
  static CColor ActiveCaption() noexcept { return Colors_[1]; }
  static CColor ActiveCaptionText() noexcept { return Colors_[2]; }
  static CColor AppWorkspace() noexcept { return Colors_[3]; }
  static CColor ButtonFace() noexcept { return Colors_[4]; }
  static CColor ButtonHighlight() noexcept { return Colors_[5]; }
  static CColor ButtonShadow() noexcept { return Colors_[6]; }
  static CColor Control() noexcept { return Colors_[7]; }
  static CColor ControlDark() noexcept { return Colors_[8]; }
  static CColor ControlDarkDark() noexcept { return Colors_[9]; }
  static CColor ControlLight() noexcept { return Colors_[10]; }
  static CColor ControlLightLight() noexcept { return Colors_[11]; }
  static CColor ControlText() noexcept { return Colors_[12]; }
  static CColor Desktop() noexcept { return Colors_[13]; }
  static CColor GradientActiveCaption() noexcept { return Colors_[14]; }
  static CColor GradientInactiveCaption() noexcept { return Colors_[15]; }
  static CColor GrayText() noexcept { return Colors_[16]; }
  static CColor Highlight() noexcept { return Colors_[17]; }
  static CColor HighlightText() noexcept { return Colors_[18]; }
  static CColor HotTrack() noexcept { return Colors_[19]; }
  static CColor InactiveBorder() noexcept { return Colors_[20]; }
  static CColor InactiveCaption() noexcept { return Colors_[21]; }
  static CColor InactiveCaptionText() noexcept { return Colors_[22]; }
  static CColor Info() noexcept { return Colors_[23]; }
  static CColor InfoText() noexcept { return Colors_[24]; }
  static CColor Menu() noexcept { return Colors_[25]; }
  static CColor MenuBar() noexcept { return Colors_[26]; }
  static CColor MenuHighlight() noexcept { return Colors_[27]; }
  static CColor MenuText() noexcept { return Colors_[28]; }
  static CColor ScrollBar() noexcept { return Colors_[29]; }
  static CColor Window() noexcept { return Colors_[30]; }
  static CColor WindowFrame() noexcept { return Colors_[31]; }
  static CColor WindowText() noexcept { return Colors_[32]; }

  struct NamedSystemColor {
    const char16_t* Name;
    CColor (*Make)() noexcept;
  };
  // The 33 colours above, in their order.
  static std::span<const NamedSystemColor> All() noexcept;

  // Reads the colours from the application palette (Windows defaults where no palette role
  // serves). Called by DrawingStartup; needs the QApplication.
  static void Load();

  static constexpr int Count = 33;

 private:
  static std::array<CColor, Count> Colors_;
};

}  // namespace zelqo
