// Named variables and formulas of the expression parser, and the lists that hold them.
//
//   Ref<INamedVarList> vars = MakeRef<TNamedVarList>();
//   vars->set_Item(u"x", MakeRef<TNamedVar>(u"X"));
//
// A list maps a name (exact text, as written) to its item. Items are shared counted
// objects; a variable's Dependancies list holds the formulas that read it, and a formula's
// dependency lists hold the variables and formulas it reads, so the two refer to each
// other only through names kept by the parser's lists.
//
// Lifetime: items live while a list or a caller holds them. Not thread-safe.
#pragma once

#include <map>
#include <string>
#include <vector>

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

namespace internal {
// Name -> item, ordered by the name's code units; one shape for the three lists.
template <class Item>
class TNamedItems {
 public:
  Ref<Item> Get(const CString& name) const {
    auto it = Items_.find(Key(name));
    return it == Items_.end() ? nullptr : it->second;
  }
  void Set(const CString& name, const Ref<Item>& value) { Items_[Key(name)] = value; }
  bool Contains(const CString& name) const { return Items_.count(Key(name)) != 0; }
  void Remove(const CString& name) { Items_.erase(Key(name)); }
  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  void Clear() { Items_.clear(); }
  std::vector<Ref<Item>> Values() const {
    std::vector<Ref<Item>> values;
    values.reserve(Items_.size());
    for (const auto& [name, item] : Items_) values.push_back(item);
    return values;
  }

 private:
  static std::u16string Key(const CString& name) { return std::u16string(name.View()); }
  std::map<std::u16string, Ref<Item>> Items_;
};
}  // namespace internal

class INamedVarList : public virtual IBaseInterface {
 public:
  // nil when absent.
  virtual Ref<INamedVar> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<INamedVar>& Value) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<INamedVar>& Value) = 0;
  // An absent name changes nothing.
  virtual void Remove(const CString& Name) = 0;
  virtual int32_t get_Count() = 0;
  virtual void Clear() = 0;
  virtual std::vector<Ref<INamedVar>> Values() = 0;

 protected:
  ~INamedVarList() = default;
};

class INamedStrVarList : public virtual IBaseInterface {
 public:
  virtual Ref<INamedStrVar> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<INamedStrVar>& Value) = 0;
  // A name already present raises ArgumentException ("Argument_AddingDuplicate").
  virtual void Add(const CString& Name, const Ref<INamedStrVar>& Value) = 0;
  virtual bool ContainsKey(const CString& Name) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) = 0;
  virtual void Remove(const CString& Name) = 0;
  virtual int32_t get_Count() = 0;
  virtual void Clear() = 0;
  virtual std::vector<Ref<INamedStrVar>> Values() = 0;

 protected:
  ~INamedStrVarList() = default;
};

class IFormulaList : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F68C7B0D-CD7D-4938-ABC8-6ACE5AE24203}");
  virtual Ref<IFormula> get_Item(const CString& Name) = 0;
  virtual void set_Item(const CString& Name, const Ref<IFormula>& Value) = 0;
  virtual bool TryGetValue(const CString& Name, Ref<IFormula>& Value) = 0;
  virtual bool ContainsKey(const CString& Name) = 0;
  virtual void Remove(const CString& Name) = 0;
  virtual int32_t get_Count() = 0;
  virtual void Clear() = 0;
  virtual std::vector<Ref<IFormula>> Values() = 0;

 protected:
  ~IFormulaList() = default;
};

class TFormulaList : public Implements<TBaseInterfacedObject, IFormulaList> {
 public:
  Ref<IFormula> get_Item(const CString& Name) override { return Items_.Get(Name); }
  void set_Item(const CString& Name, const Ref<IFormula>& Value) override { Items_.Set(Name, Value); }
  bool TryGetValue(const CString& Name, Ref<IFormula>& Value) override;
  bool ContainsKey(const CString& Name) override { return Items_.Contains(Name); }
  void Remove(const CString& Name) override { Items_.Remove(Name); }
  int32_t get_Count() override { return Items_.Count(); }
  void Clear() override { Items_.Clear(); }
  std::vector<Ref<IFormula>> Values() override { return Items_.Values(); }

 private:
  internal::TNamedItems<IFormula> Items_;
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

class TNamedVarList : public Implements<TBaseInterfacedObject, INamedVarList> {
 public:
  Ref<INamedVar> get_Item(const CString& Name) override { return Items_.Get(Name); }
  void set_Item(const CString& Name, const Ref<INamedVar>& Value) override { Items_.Set(Name, Value); }
  bool TryGetValue(const CString& Name, Ref<INamedVar>& Value) override;
  void Remove(const CString& Name) override { Items_.Remove(Name); }
  int32_t get_Count() override { return Items_.Count(); }
  void Clear() override { Items_.Clear(); }
  std::vector<Ref<INamedVar>> Values() override { return Items_.Values(); }

 private:
  internal::TNamedItems<INamedVar> Items_;
};

class TNamedStrVarList : public Implements<TBaseInterfacedObject, INamedStrVarList> {
 public:
  Ref<INamedStrVar> get_Item(const CString& Name) override { return Items_.Get(Name); }
  void set_Item(const CString& Name, const Ref<INamedStrVar>& Value) override { Items_.Set(Name, Value); }
  void Add(const CString& Name, const Ref<INamedStrVar>& Value) override;
  bool ContainsKey(const CString& Name) override { return Items_.Contains(Name); }
  bool TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) override;
  void Remove(const CString& Name) override { Items_.Remove(Name); }
  int32_t get_Count() override { return Items_.Count(); }
  void Clear() override { Items_.Clear(); }
  std::vector<Ref<INamedStrVar>> Values() override { return Items_.Values(); }

 private:
  internal::TNamedItems<INamedStrVar> Items_;
};

}  // namespace zelqo
