// Named variables and formulas of the expression parser, and the lists that hold them.
//
//   Ref<INamedVarList> vars = MakeRef<TNamedVarList>();
//   vars->set_Item(u"x", MakeRef<TNamedVar>(u"X"));
//
// A list maps a name (exact text, as written) to its item. A variable's Dependancies list
// holds the formulas that read it and a formula's dependency lists hold what it reads, so
// a formula object that keeps its lists refers back to its variables: whoever implements
// formulas must break that cycle when a formula is dropped.
//
// Lifetime: items live while a list or a caller holds them. Not thread-safe.
#pragma once

#include <vector>

#include "framework/collections/CHashtable.h"
#include "framework/collections/IDictionary.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {

class IFormula;
class IFormulaList;

class INamedVar : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{4C8B4EDB-D12C-4D4F-882F-7F38FEDF996A}");
  virtual double get_Value() = 0;
  virtual void set_Value(double value) = 0;
  virtual CString get_Name() = 0;
  virtual bool get_IsNA() = 0;
  virtual void set_IsNA(bool value) = 0;
  virtual Ref<IFormulaList> get_Dependancies() = 0;

 protected:
  ~INamedVar() = default;
};

// Shares the id of INamedVar: only the C++ type tells the two apart.
class INamedStrVar : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = INamedVar::IID;
  virtual CString get_Value() = 0;
  virtual void set_Value(const CString& value) = 0;
  virtual CString get_Name() = 0;
  virtual bool get_IsNA() = 0;
  virtual void set_IsNA(bool value) = 0;
  virtual Ref<IFormulaList> get_Dependancies() = 0;

 protected:
  ~INamedStrVar() = default;
};

class INamedVarList;
class INamedStrVarList;

// What the parser requires of a formula object.
class IFormula : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{58C1F396-51CE-42F0-B43F-7A33B7BDAFDC}");
  // The numeric variables the formula reads.
  virtual Ref<INamedVarList> get_VarDependencies() = 0;
  // True while the formula holds a current result.
  virtual bool get_Calculated() = 0;
  // The formulas that read this one.
  virtual Ref<IFormulaList> get_FormulaDependencies() = 0;
  virtual CString get_Name() = 0;
  virtual bool get_IsNA() = 0;
  virtual void set_IsNA(bool value) = 0;
  virtual Ref<INamedStrVarList> get_StrVarDependencies() = 0;
  // False marks the formula for recalculation.
  virtual void set_Calculated(bool value) = 0;
  // Evaluates when needed.
  virtual CObject get_Value() = 0;
  virtual CString get_StrValue() = 0;

 protected:
  ~IFormula() = default;
};

// The three lists are hash tables keyed by the name as a string value (exact text, as
// written) with the items as interface values. Each adds, to the dictionary's members,
// overloads that take the name as a CString and hand out the item's interface (nil when
// absent or when the stored value is not such an item).
class INamedVarList : public virtual IDictionary {
 public:
  using IDictionary::get_Item;
  using IDictionary::set_Item;
  using IDictionary::TryGetValue;
  virtual Ref<INamedVar> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<INamedVar>& Value) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<INamedVar>& Value) = 0;

 protected:
  ~INamedVarList() = default;
};

class INamedStrVarList : public virtual IDictionary {
 public:
  using IDictionary::Add;
  using IDictionary::ContainsKey;
  using IDictionary::get_Item;
  using IDictionary::set_Item;
  using IDictionary::TryGetValue;
  virtual Ref<INamedStrVar> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<INamedStrVar>& Value) = 0;
  // A name already present is the dictionary's duplicate-key error.
  virtual void Add(const CString& Name, const Ref<INamedStrVar>& Value) = 0;
  virtual bool ContainsKey(const CString& Name) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) = 0;

 protected:
  ~INamedStrVarList() = default;
};

class IFormulaList : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{F68C7B0D-CD7D-4938-ABC8-6ACE5AE24203}");
  using IDictionary::get_Item;
  using IDictionary::set_Item;
  using IDictionary::TryGetValue;
  virtual Ref<IFormula> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<IFormula>& Value) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<IFormula>& Value) = 0;

 protected:
  ~IFormulaList() = default;
};

// The items of a list, in the table's order; values that are not items are left out.
template <class Item>
std::vector<Ref<Item>> NamedItems(IDictionary& list) {
  const int32_t count = list.Count();
  if (count == 0) return {};
  ObjectArray values(static_cast<size_t>(count));
  list.Values()->CopyTo(values, 0);
  std::vector<Ref<Item>> items;
  items.reserve(values.size());
  for (const CObject& value : values) {
    if (Ref<Item> item = Query<Item>(value.ToInterface())) items.push_back(std::move(item));
  }
  return items;
}

class TFormulaList : public Implements<CHashtable, IFormulaList> {
 public:
  using CHashtable::get_Item;
  using CHashtable::set_Item;
  using CHashtable::TryGetValue;
  Ref<IFormula> get_Item(const CString& Name) override;
  void set_Item(const CString& Name, const Ref<IFormula>& Value) override;
  bool TryGetValue(const CString& Name, Ref<IFormula>& Value) override;
};

class TNamedVar : public Implements<TBaseInterfacedObject, INamedVar> {
 public:
  explicit TNamedVar(const CString& AName);
  double get_Value() override { return Value_; }
  void set_Value(double value) override { Value_ = value; }
  CString get_Name() override { return Name_; }
  bool get_IsNA() override { return IsNA_; }
  void set_IsNA(bool value) override { IsNA_ = value; }
  Ref<IFormulaList> get_Dependancies() override { return Dependancies_; }

 private:
  double Value_ = 0;
  CString Name_;
  bool IsNA_ = false;
  Ref<IFormulaList> Dependancies_;
};

class TNamedStrVar : public Implements<TBaseInterfacedObject, INamedStrVar> {
 public:
  explicit TNamedStrVar(const CString& AName);
  CString get_Value() override { return Value_; }
  void set_Value(const CString& value) override { Value_ = value; }
  CString get_Name() override { return Name_; }
  bool get_IsNA() override { return IsNA_; }
  void set_IsNA(bool value) override { IsNA_ = value; }
  Ref<IFormulaList> get_Dependancies() override { return Dependancies_; }

 private:
  CString Value_;
  CString Name_;
  bool IsNA_ = false;
  Ref<IFormulaList> Dependancies_;
};

class TNamedVarList : public Implements<CHashtable, INamedVarList> {
 public:
  using CHashtable::get_Item;
  using CHashtable::set_Item;
  using CHashtable::TryGetValue;
  Ref<INamedVar> get_Item(const CString& Name) override;
  void set_Item(const CString& Name, const Ref<INamedVar>& Value) override;
  bool TryGetValue(const CString& Name, Ref<INamedVar>& Value) override;
};

class TNamedStrVarList : public Implements<CHashtable, INamedStrVarList> {
 public:
  using CHashtable::Add;
  using CHashtable::ContainsKey;
  using CHashtable::get_Item;
  using CHashtable::set_Item;
  using CHashtable::TryGetValue;
  Ref<INamedStrVar> get_Item(const CString& Name) override;
  void set_Item(const CString& Name, const Ref<INamedStrVar>& Value) override;
  void Add(const CString& Name, const Ref<INamedStrVar>& Value) override;
  bool ContainsKey(const CString& Name) override;
  bool TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) override;
};

}  // namespace zelqo
