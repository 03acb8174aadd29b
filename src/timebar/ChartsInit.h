// The charts library's start-up and shut-down, after the grid's (it starts and stops the
// grid library itself, counted as GridStartup is): registers the published properties of
// the time-scale configuration, of the time scale, of the Gantt model (bar templates,
// markers, option objects) and of the availability graph, and lets the serializer create scales, bands, templates and
// markers by class name when it reads the "Scales_", "Templates_" and "Markers.Items_"
// properties of a form.
//
//   QApplication app(argc, argv);
//   ChartsScope charts;   // ChartsStartup() ... ChartsShutdown()
//
// GUI thread only.
#pragma once

namespace zelqo {

void ChartsStartup();
void ChartsShutdown();

class ChartsScope {
 public:
  ChartsScope() { ChartsStartup(); }
  ~ChartsScope() { ChartsShutdown(); }
  ChartsScope(const ChartsScope&) = delete;
  ChartsScope& operator=(const ChartsScope&) = delete;
};

}  // namespace zelqo
