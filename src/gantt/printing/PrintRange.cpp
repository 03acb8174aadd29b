/*
 * Clears the page geometry and the date bounds independently of each other.
 */
#include "gantt/printing/PrintRange.h"

namespace zelqo {

void PrintRange::Reset(bool pageSettings, bool dateBounds) {
  if (pageSettings) {
    PageSettingsOK = false;
    // Page coordinates count from 0, so -1 matches no page.
    PageCoord = PageCoordinate{-1, -1};
    HeaderRect = CRectangle();
    PrintRect = CRectangle();
    FooterRect = CRectangle();
  }
  if (dateBounds) {
    DateBoundsOK = false;
    StartDate = CDateTime::MinValue();
    EndDate = CDateTime::MinValue();
  }
}

}  // namespace zelqo
