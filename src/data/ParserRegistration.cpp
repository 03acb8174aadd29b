// The parser's published properties, for streaming and property editors.
#include "data/Parser.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

void RegisterParserClasses() {
  RegisterClass<TParser, TObject>()
      .Property(u"CaseSensitive", &TParser::get_CaseSensitive, &TParser::set_CaseSensitive)
      .Property(u"CacheResults", &TParser::get_CacheResults, &TParser::set_CacheResults)
      .Property(u"Expression", &TParser::get_Expression, &TParser::set_Expression)
      .Event(u"OnNoIdent")
      .Event(u"OnNoStrIdent")
      .Event(u"OnGetRangeValues")
      .Event(u"OnStrUserFunc")
      .Event(u"OnUserFunc")
      .Property(u"DefaultVar", &TParser::get_DefaultVar, &TParser::set_DefaultVar)
      .Property(u"DefaultStrVar", &TParser::get_DefaultStrVar, &TParser::set_DefaultStrVar)
      .Property(u"DefaultVarAs", &TParser::get_DefaultVarAs, &TParser::set_DefaultVarAs)
      .Property(u"DefaultStrVarAs", &TParser::get_DefaultStrVarAs, &TParser::set_DefaultStrVarAs)
      .Property(u"ResultWasNA", &TParser::get_ResultWasNA)
      .Property(u"ResultWasString", &TParser::get_ResultWasString, &TParser::set_ResultWasString)
      .Property(u"Recording", &TParser::get_Recording, &TParser::set_Recording)
      .Property(u"RecFormula", &TParser::get_RecFormula);
}

void UnregisterParserClasses() { UnregisterClass<TParser>(); }

}  // namespace zelqo
