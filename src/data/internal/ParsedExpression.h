// The parsed form of a numeric expression text and the parser's cache of such forms.
//
// A form is a tree of the steps the grammar takes while it reads the text: operands in
// the order the scan evaluates them, the nesting guards it passes, names and raw argument
// texts as the resolvers and parameter functions receive them. A call of a numeric
// parameter function (IF, SUM, ...) also holds the forms of its argument texts, which it
// evaluates as nested reads of those texts without scanning or looking them up.
// Evaluating a form calls the same operations, resolvers and hooks in the same order as
// reading the text anew, so results, side effects and errors are the same; only the
// scanning is spared. Operations
// on constants alone are done once when the form is made (an error there leaves the
// operation to the evaluation, which raises it where the scan would).
//
// Forms hold no names bound to variables or hosts: everything the text reads is resolved
// at each evaluation. Only the decimal separator (a number followed by a character that
// could be one) and the case setting change what a text means; an entry remembers the
// separator it was read under when it asked for it, and the parser drops its forms when
// the case setting or its set of variables changes.
//
// A text is parsed ahead on its second reading: most texts read once are never read again,
// and their first evaluation should cost what a scan costs.
//
// Evaluations run a form by plain pointer: a form the cache drops (a case change or a full
// cache during an evaluation) is kept until the parser starts an evaluation that is not
// nested in another.
//
// Thread rules: owned by one parser, so one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/ParserTypes.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

enum class ParsedKind : uint8_t {
  Constant,     // Value; Guards nested guards were folded into it
  Statements,   // Children in order, the last one's value
  Guarded,      // one nesting guard around Children[0] (a logical expression)
  Chain,        // Children[0], then each Ops[i] with Children[i + 1], left to right
  Prefix,       // a guard, then Op on Children[0]
  Get,          // the value of Name
  Assign,       // Children[0] assigned to Name
  NumericCall,  // a guard, then the one-argument function Name of Children[0]
  ParamCall,    // a guard, then the parameter function Name of the raw Arguments
  UserCall,     // a guard, then the host function Name of the raw Arguments
};

// The parameter functions whose arguments are numeric texts evaluated one by one; their
// calls keep the parsed forms of their arguments. Other parameter functions read their
// arguments as strings or as names and are called with the raw texts.
enum class ParamFunction : uint8_t { Other, If, Evaluate, And, Or, Round, Not, Sum, Max, Min, Avg, Count };

// The function of a parameter function's name as the parser spells it.
ParamFunction ParamFunctionOf(std::u16string_view name);

struct ParsedNode {
  ParsedKind Kind = ParsedKind::Constant;
  TokenFlag Op = TokenFlag::Token_tkEOF;
  // A ParamCall with ArgumentForms: which function it calls.
  ParamFunction Function = ParamFunction::Other;
  std::vector<TokenFlag> Ops;
  int32_t Guards = 0;
  CObject Value;
  CString Name;
  std::vector<std::unique_ptr<ParsedNode>> Children;
  std::vector<CString> Arguments;
  // A ParamCall of a numeric parameter function: the form of each argument text (null
  // where only a scan of the text can evaluate it), read as a nested evaluation of that
  // text would read it. Empty when the call passes its raw texts.
  std::vector<std::unique_ptr<ParsedNode>> ArgumentForms;
};

using ParsedForm = std::unique_ptr<const ParsedNode>;

class ParsedExpressionCache {
 public:
  // Enough for every formula of a project's columns and summary rows; when full, the
  // cache starts again rather than track use.
  static constexpr size_t Capacity = 1024;
  // Longer texts are read anew each time: keeping them would hold their copies for little.
  static constexpr size_t MaxTextLength = 4096;

  struct Entry {
    // Null when the text cannot be read ahead (an error or an operation left to the scan).
    ParsedForm Form;
    bool AskedSeparator = false;
    char16_t Separator = 0;
  };

  // The entry of the text, or null. The text found last is compared first: a summary row
  // or a repainted cell reads the same text again and again.
  const Entry* Find(std::u16string_view text) {
    if (Last_ && SameText(Last_->first, text)) return &Last_->second;
    const auto found = Entries_.find(text);
    if (found == Entries_.end()) return nullptr;
    Last_ = &*found;
    return &found->second;
  }
  // The form stays valid until ReleaseDropped, also when the cache drops it.
  const ParsedNode* Store(std::u16string_view text, Entry entry);
  // Notes a reading of a text the cache has no entry for; true the first time (as far as a
  // table of recent texts' hashes tells).
  bool FirstSight(std::u16string_view text);
  void Clear();
  size_t Count() const { return Entries_.size(); }
  // Frees the forms dropped since the last call; only when no evaluation runs.
  void ReleaseDropped() {
    if (!Dropped_.empty()) Dropped_.clear();
  }

 private:
  // The character traits compare char16_t texts one by one; the bytes are compared at once.
  static bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
  }
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return SameText(a, b); }
  };
  std::unordered_map<std::u16string, Entry, TextHash, TextEqual> Entries_;
  const std::pair<const std::u16string, Entry>* Last_ = nullptr;
  // Forms dropped while an evaluation may still run them.
  std::vector<ParsedForm> Dropped_;
  // Hashes of texts read once, by their low bits; a collision only parses a text early
  // or late.
  static constexpr size_t SeenSlots = 4096;
  std::array<size_t, SeenSlots> Seen_{};
};

}  // namespace zelqo::internal
