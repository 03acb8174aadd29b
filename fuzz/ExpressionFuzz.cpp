// The expression parser and evaluator: any text as a formula, evaluated as a number and as a
// text.
#include "FuzzSupport.h"
#include "data/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  const CString text(Utf8ToUtf16(fuzz::Text(data, size)));
  Ref<TParser> parser = MakeRef<TParser>();
  fuzz::Refusing([&] {
    parser->set_Expression(text);
    parser->get_ResultValue();
  });
  fuzz::Refusing([&] {
    parser->set_Expression(text);
    parser->get_StrResult();
  });
  return 0;
}
