/*
 * Exercises the three ways an assignment can go (the destination copies, the source copies itself,
 * or neither can) and the streaming of a held object under a path. TPen overrides Assign,
 * TPenMaker overrides AssignTo, and TBrush overrides nothing, so pairing them reaches each branch.
 * THolder puts a TPen inside a component, since writer and reader start from a TComponent.
 */
#include "platform/TPersistent.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo::platform {
namespace {

class TPen final : public TPersistent {
 public:
  int Width = 1;
  void Assign(TPersistent* source) override {
    if (auto* other = dynamic_cast<TPen*>(source)) {
      Width = other->Width;
      return;
    }
    TPersistent::Assign(source);
  }
  void DefineProperties(TFiler& filer) override {
    // The default of 1 is not stored, so a test needs another width to see the property in the
    // form.
    filer.DefineProperty(u"Width_", [this](TReader& r) { Width = r.ReadInteger(); },
                         [this](TWriter& w) { w.WriteInteger(Width); }, Width != 1);
  }
};

class TBrush final : public TPersistent {};

// A brush that knows how to copy itself into a pen (AssignTo), though the pen knows nothing of brushes.
class TPenMaker final : public TPersistent {
 protected:
  void AssignTo(TPersistent* dest) override {
    if (auto* pen = dynamic_cast<TPen*>(dest)) {
      pen->Width = 7;
      return;
    }
    TPersistent::AssignTo(dest);
  }
};

TEST(TPersistent, AssignCopiesFromItsOwnClass) {
  TPen a, b;
  b.Width = 3;
  a.Assign(&b);
  EXPECT_EQ(a.Width, 3);
}

TEST(TPersistent, AssignFromAnUnknownSourceNamesBothClasses) {
  const struct {
    TPersistent* source;
    const char* message;
  } cases[] = {
      {new TBrush, "Cannot assign a TBrush to a TPen"},
      {nullptr, "Cannot assign a nil to a TPen"},
  };
  for (const auto& c : cases) {
    TPen pen;
    try {
      pen.Assign(c.source);
      // Unlike FAIL, this does not leave the test, so the delete below still runs.
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A refused assignment leaves the destination as it was.
    EXPECT_EQ(pen.Width, 1);
    delete c.source;
  }
}

TEST(TPersistent, TheSourceMayCopyItselfIntoAClassItKnows) {
  TPen pen;
  TPenMaker maker;
  // TPen's cast fails, the base Assign calls maker.AssignTo(&pen), and that sets 7.
  pen.Assign(&maker);
  EXPECT_EQ(pen.Width, 7);
  TBrush brush;
  // Here the cast to TPen inside AssignTo fails as well, so the base raises the error.
  EXPECT_THROW(brush.Assign(&maker), EConvertError);
}

// A component that holds a pen and streams it under the path "Pen".
class THolder final : public TComponent {
 public:
  THolder() : TComponent(nullptr) {}
  TPen Pen;
  void DefineProperties(TFiler& filer) override { DefineNestedProperties(filer, u"Pen", Pen); }
};

TEST(TPersistent, NestedPropertiesStreamUnderTheirPath) {
  THolder source;
  source.Pen.Width = 5;
  std::string form;
  TWriter(form).WriteProperties(source);
  EXPECT_NE(form.find("Pen.Width_"), std::string::npos);

  THolder target;
  TReader(form).ReadProperties(target);
  EXPECT_EQ(target.Pen.Width, 5);

  // The bare name is not the nested property.
  std::string bare;
  TWriter writer(bare);
  writer.WritePropName(u"Width_");
  writer.WriteInteger(5);
  writer.WriteListEnd();
  // The reader compares with the full name "Pen.Width_", so "Width_" matches no definition.
  EXPECT_THROW(TReader(bare).ReadProperties(target), EReadError);
}

}  // namespace
}  // namespace zelqo::platform
