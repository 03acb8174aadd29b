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
// at each evaluation (a typed form keeps a variable's item only while the variable table
// is unchanged). Only the decimal separator (a number followed by a character that
// could be one) and the case setting change what a text means; an entry remembers the
// separator it was read under when it asked for it, and the parser drops its forms when
// the case setting or its set of variables changes.
//
// A text is parsed ahead on its second reading: most texts read once are never read again,
// and their first evaluation should cost what a scan costs.
//
// A call of an aggregate function on constant arguments is folded too; it keeps the call,
// which is evaluated instead when the nesting would pass the limit, so that the error
// names the text the scan would name.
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
#include "data/internal/DoubleForm.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

// Every kind but Constant and FoldedCall holds its Guards nesting guards while it runs (one
// for a prefix or a call, one for each logical expression around it).
enum class ParsedKind : uint8_t {
  Constant,     // Value; Guards nested guards were folded into it
  Statements,   // Children in order, the last one's value
  Chain,        // Children[0], then each Ops[i] with Children[i + 1], left to right
  Prefix,       // Op on Children[0]
  Get,          // the value of Name
  Assign,       // Children[0] assigned to Name
  NumericCall,  // the one-argument function Name of Children[0]
  ParamCall,    // the parameter function Name of the raw Arguments
  UserCall,     // the host function Name of the raw Arguments
  FoldedCall,   // Value: a call of SUM, MAX, MIN, AVG or COUNT on constants, Children[0],
                // whose evaluation passes Guards nesting guards; the call holds those of
                // the logical expressions around it
};

// The parameter functions whose arguments are numeric texts evaluated one by one; their
// calls keep the parsed forms of their arguments. Other parameter functions read their
// arguments as strings or as names and are called with the raw texts.
enum class ParamFunction : uint8_t { Other, If, Evaluate, And, Or, Round, Not, Sum, Max, Min, Avg, Count };

// The function of a parameter function's name as the parser spells it.
ParamFunction ParamFunctionOf(std::u16string_view name);

// What SUM, MAX, MIN, AVG or COUNT gives for its arguments' values (at least one), as the
// call computes it; raises as the call raises.
CObject AggregateOf(ParamFunction function, const std::vector<CObject>& values);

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
  // Its evaluation calls out to nothing: no resolver, hook or host, no read of another
  // text. Such a form needs no frame around it, and nothing can change while it runs.
  bool Closed = false;
  // The form of a whole text, kept by a parser that is a TParser itself: its typed form
  // (see DoubleForm.h), or null when it has none.
  std::unique_ptr<DoubleForm> Doubles;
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

  // The entry of the text, or null. The text found last is compared first, by its storage
  // before its characters: a summary row or a repainted cell reads the same text again and
  // again. The storage is held, so it cannot change or be reused for another text.
  const Entry* Find(const CString& text) {
    if (Last_) {
      if (text.Manager() == LastText_.Manager() && !text.IsNull()) return &Last_->second;
      if (SameText(Last_->first, text.View())) {
        LastText_ = text;
        return &Last_->second;
      }
    }
    const auto found = Entries_.find(text.View());
    if (found == Entries_.end()) return nullptr;
    Last_ = &*found;
    LastText_ = text;
    return &found->second;
  }
  // The form of the text found last when text is its storage and the form does not depend
  // on the decimal separator; null otherwise (Find tells more).
  const ParsedNode* SameTextForm(const CString& text) const {
    if (!Last_ || text.Manager() != LastText_.Manager() || text.IsNull() || Last_->second.AskedSeparator)
      return nullptr;
    return Last_->second.Form.get();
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
  // A text of Last_'s characters, as last looked up.
  CString LastText_;
  // Forms dropped while an evaluation may still run them.
  std::vector<ParsedForm> Dropped_;
  // Hashes of texts read once, by their low bits; a collision only parses a text early
  // or late.
  static constexpr size_t SeenSlots = 4096;
  std::array<size_t, SeenSlots> Seen_{};
};

}  // namespace zelqo::internal
