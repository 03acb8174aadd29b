// TScheduleApplicationComponent: holds one schedule application (calendars, projects,
// resources) on a data module and lets a form watch its calendar and resource lists.
// TS95ScheduleApplicationComponent holds the ISA-95 application instead.
//
//   TScheduleApplicationComponent master(nullptr);
//   master.set_ResourceListChanged(NotifyCollectionChangedEventHandlerProc::Of<&TForm::Changed>(form));
//   engine.set_Application(master.Application());   // the engine forgets it when master goes
//
// Lifetime: a component; holds its application for its whole life. The application may
// outlive it (others hold references); it then no longer names this component.
// Thread rules: the GUI thread.
#pragma once

#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "platform/TComponent.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "scheduler/components/internal/ComponentReference.h"

namespace zelqo {

class TScheduleApplicationComponent : public platform::TComponent, public TObject {
 public:
  // With a TScheduleApplication.
  explicit TScheduleApplicationComponent(platform::TComponent* owner);
  // The application no longer names this component.
  ~TScheduleApplicationComponent() override;

  // Empties the application's lists.
  virtual void Clear();

  const Ref<IScheduleApplication>& Application() const { return ScheduleApplication_; }
  NotifyCollectionChangedEventHandlerProc get_CalendarListChanged() const { return CalendarListChanged_; }
  // The handler moves to the application's calendar list (when the list raises changes).
  void set_CalendarListChanged(const NotifyCollectionChangedEventHandlerProc& value);
  NotifyCollectionChangedEventHandlerProc get_ResourceListChanged() const { return ResourceListChanged_; }
  void set_ResourceListChanged(const NotifyCollectionChangedEventHandlerProc& value);

 protected:
  struct NoApplication {};
  // For a subclass whose constructor calls its own CreateApplication.
  TScheduleApplicationComponent(platform::TComponent* owner, NoApplication);

  // Makes the application (directly, not through the factory) and names this component as
  // its host.
  virtual void CreateApplication();
  // Keeps application as this component's and names this component as its host.
  void Adopt(const Ref<IScheduleApplication>& application);
  // Moves a list handler from stored to value on list.
  static void MoveHandler(NotifyCollectionChangedEventHandlerProc& stored,
                          const NotifyCollectionChangedEventHandlerProc& value, const Ref<IBaseInterface>& list);

  NotifyCollectionChangedEventHandlerProc CalendarListChanged_;
  NotifyCollectionChangedEventHandlerProc ResourceListChanged_;
  Ref<IScheduleApplication> ScheduleApplication_;

 private:
  Ref<internal::ComponentReference> Reference_ = MakeRef<internal::ComponentReference>(this);
};

}  // namespace zelqo
