// The drawing layer's start-up and shut-down, after the framework's (it starts and stops the
// framework itself, counted as FrameworkStartup is).
//
//   QApplication app(argc, argv);
//   DrawingScope drawing;   // DrawingStartup() ... DrawingShutdown()
//
// Start-up reads the system colours once, registers the font aliases and publishes the styling
// engine's form-stored classes; it needs the QApplication. Shut-down first runs the shut-down hooks that units above the drawing layer
// added (latest first), then releases the drawing layer's shared objects. Calls are counted:
// only the first start-up and the matching last shut-down act. GUI thread only.
#pragma once

namespace zelqo {

void DrawingStartup();
void DrawingShutdown();

// Runs at the start of the next DrawingShutdown that acts, before the drawing layer
// releases anything; each hook runs once.
void AddDrawingShutdownHook(void (*hook)());

// Starts the drawing layer for its lifetime.
class DrawingScope {
 public:
  DrawingScope() { DrawingStartup(); }
  ~DrawingScope() { DrawingShutdown(); }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};

}  // namespace zelqo
