// Nesting: brackets, prefixes, calls and nested evaluations all count towards one depth,
// whether the parser scans a text or evaluates its parsed form.
#pragma once

#include "data/Parser.h"
#include "data/internal/ParserServices.h"

namespace zelqo {

class TParser::DepthGuard {
 public:
  explicit DepthGuard(TParser& parser) : Parser_(parser) {
    if (++Parser_.Depth_ > MaxNestingDepth) {
      --Parser_.Depth_;
      Parser_.RaiseError(internal::ParserCatalogueText(internal::ParserText::SyntaxError));
    }
  }
  ~DepthGuard() { --Parser_.Depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  TParser& Parser_;
};

}  // namespace zelqo
