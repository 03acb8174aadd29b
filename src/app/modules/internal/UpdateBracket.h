// Raises a module's update count for one scope, lowered again also on an exception.
#pragma once

namespace zelqo::internal {

template <class Module>
class UpdateBracket {
 public:
  explicit UpdateBracket(Module& module) : Module_(module) { Module_.BeginUpdate(); }
  ~UpdateBracket() { Module_.EndUpdate(); }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

 private:
  Module& Module_;
};

}  // namespace zelqo::internal
