// TComponent: the platform's component, GUI-free: an owner that frees what it owns, a name
// unique among its owner's components, free notification, and the DefineProperties hook of
// component streaming (TFiler.h).
//
//   auto* form = new TComponent(nullptr);
//   auto* grid = new TComponent(form);          // form owns grid and frees it
//   grid->SetName(u"Grid1");
//   other->FreeNotification(grid);              // grid->Notification(other, opRemove) when other dies
//
// Ownership: a component with an owner is freed by it (or may be deleted directly, which
// takes it out of its owner). A component without an owner belongs to whoever made it.
// Free notification holds plain pointers both ways and removes them when either side goes.
//
// Thread rules: components belong to the thread that made them (the GUI thread).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelqo::platform {

class TFiler;

enum class TOperation { opInsert, opRemove };

// Invalid or duplicate component names.
class EComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  // Tells the components that asked for free notification, frees the owned components,
  // and leaves the owner.
  virtual ~TComponent();

  TComponent* Owner() const noexcept { return Owner_; }
  const std::u16string& Name() const noexcept { return Name_; }
  // An identifier (letter or underscore, then letters, digits, underscores) or empty; a
  // name another component of the same owner has (ASCII case ignored) raises
  // EComponentError "A component named <name> already exists".
  void SetName(std::u16string_view name);

  int ComponentCount() const noexcept { return static_cast<int>(Components_.size()); }
  TComponent* Components(int index) const { return Components_.at(static_cast<size_t>(index)); }
  // The owned component of that name (ASCII case ignored), or null.
  TComponent* FindComponent(std::u16string_view name) const;
  // Takes component over from its current owner.
  void InsertComponent(TComponent* component);
  // Gives component up without freeing it.
  void RemoveComponent(TComponent* component);

  // component->Notification(this, opRemove) will be called when this one is freed (and
  // the other way round, so neither keeps a dangling pointer).
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Extra filer properties of the component; none by default.
  virtual void DefineProperties(TFiler& filer);

  // Loading: set while a form reader (or a test) applies stored properties; Loaded ends it,
  // after the whole form is read and its references are resolved. Overrides of Loaded
  // call the base first.
  bool IsLoading() const noexcept { return Loading_; }
  void BeginLoading() noexcept { Loading_ = true; }
  virtual void Loaded() { Loading_ = false; }

 protected:
  // Called when a component is inserted into or removed from this one's owner, and when a
  // component this one watches is freed. Overrides must call the base.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void NotifyOwned(TComponent* component, TOperation operation);
  void RemoveNotifier(TComponent* component);

  TComponent* Owner_ = nullptr;
  std::u16string Name_;
  std::vector<TComponent*> Components_;
  std::vector<TComponent*> FreeNotifies_;
  bool Loading_ = false;
};

}  // namespace zelqo::platform
