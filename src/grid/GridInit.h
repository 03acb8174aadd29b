// The grid library's start-up and shut-down, after the drawing layer's (it starts and stops
// the drawing layer itself, counted as DrawingStartup is): registers the published
// properties of the grid's classes.
//
//   QApplication app(argc, argv);
//   GridScope grid;   // GridStartup() ... GridShutdown()
//
// GUI thread only.
#pragma once

namespace zelqo {

void GridStartup();
void GridShutdown();

class GridScope {
 public:
  GridScope() { GridStartup(); }
  ~GridScope() { GridShutdown(); }
  GridScope(const GridScope&) = delete;
  GridScope& operator=(const GridScope&) = delete;
};

}  // namespace zelqo
