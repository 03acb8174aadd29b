// TCssClass: one rule of a style sheet: its selector name, the attribute filter written in
// square brackets after it, and its declarations.
//
//   auto rule = MakeRef<TCssClass>(u"tr[isoddrow='true';level=0]");   // lower-cased already
//   rule->ClassName();     // "tr"
//   rule->IsOddRow();      // 1
//
// Lifetime: reference counted; the filter never changes after creation.
#pragma once

#include "css/ICssClass.h"

namespace zelqo {

class TCssClass : public Implements<TBaseInterfacedObject, ICssClass> {
 public:
  // The lower-cased selector text. A level piece of digits that does not convert (an empty
  // one, or one beyond 32 bits) raises the framework's conversion error.
  explicit TCssClass(const CString& selector);

  CString ClassName() override { return ClassName_; }
  bool HasAttributes() override { return HasAttributes_; }
  int32_t HasChildren() override { return HasChildren_; }
  int32_t HasParent() override { return HasParent_; }
  int32_t IsExpanded() override { return IsExpanded_; }
  int32_t IsOddRow() override { return IsOddRow_; }
  int32_t IsRepeat() override { return IsRepeat_; }
  Ref<IList> Level() override { return Level_; }
  CString TaskType() override { return TaskType_; }
  Ref<ICssPropertyValueList> CssProperties() override { return CssProperties_; }
  bool Matches(IStyleSelector* element) override;

 private:
  void ParseAttributeFilter(const CString& filter);
  void SetCondition(const CString& name, const CString& value);
  bool MatchLevelFilter(int32_t level);
  bool MatchTaskType(const CString& taskType);

  CString ClassName_;
  bool HasAttributes_ = false;
  int32_t HasChildren_ = -1;
  int32_t HasParent_ = -1;
  int32_t IsExpanded_ = -1;
  int32_t IsOddRow_ = -1;
  int32_t IsRepeat_ = -1;
  Ref<IList> Level_;
  CString TaskType_;
  Ref<ICssPropertyValueList> CssProperties_;
};

}  // namespace zelqo
