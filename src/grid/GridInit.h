// The grid library's start-up and shut-down, after the layers below (it starts and stops the
// drawing layer and the data layer's registrations itself, counted as they are): registers
// the published properties of the grid's classes and the column classes by name.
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
