// IRemoteData: the service client's interface, 37 operations in a fixed order. Everyone but
// the program's entry reaches the service through it (RemoteData() in DataAccess.h).
//
//   if (RemoteData()->Login(email, digest, false)) RemoteData()->LoadCalendars(app, calendars);
//
// Every operation runs on the GUI thread and blocks it until the service answers. Failures
// of the service reach the caller as EROException, except where an operation says otherwise.
// IServerEventHold lets the application keep pushed server events back during work of its
// own (a save), as every operation does during its call.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/ConfigurationPage.h"
#include "remote/DataAccess.h"
#include "remote/ProxyConfiguration.h"
#include "remote/ServerUpdateHandler.h"

namespace zelqo {

class IRemoteData : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{CF9B2B26-6B77-4092-A65D-D9679BEAF4B1}");

  // 1: sends the pending updates; the answer's update structs, or none.
  virtual Ref<IList> ApplyLocalUpdates() = 0;
  // 2: applies returned or pushed update structs (a list of CObject) through handler.
  virtual void MergeServerUpdates(const Ref<IServerUpdateHandler>& handler, const Ref<IList>& updates) = 0;
  // 3, 4: the one object that receives the events of "ServerUpdateSink".
  virtual void RegisterServerUpdateSink(const Ref<IInterface>& sink) = 0;
  virtual void UnregisterServerUpdateSink(const Ref<IInterface>& sink) = 0;
  // 5: drops the pending updates and the last answer.
  virtual void ClearUpdates() = 0;
  // 6, 7: the connection-settings page while the setup dialog shows it.
  virtual Ref<IConfigurationPage> CreateConfigurationForm() = 0;
  virtual void CloseConfigurationForm(bool doSave) = 0;
  // 8: password is the caller's digest; false after a failure the user was shown.
  virtual bool Login(const CString& username, const CString& password, bool isNewAccount) = 0;
  // 9: true when the service mailed the password.
  virtual bool ForgotPassword(const CString& email) = 0;
  // 10: shows the service's greeting.
  virtual void Hello() = 0;
  // 11, 12: invitations to a space (ObjectType 0) or a project (5).
  virtual Ref<IUser> InviteNewUser(const CString& email, ObjectType inviteFor, int64_t invitationID,
                                   AccessRight rights) = 0;
  virtual bool InviteExistingUser(int64_t id, ObjectType inviteFor, int64_t invitationID, AccessRight rights) = 0;
  // 13–18: the loads; each adds what the service answers to target.
  virtual void LoadProjects(const Ref<IScheduleApplication>& application, const Ref<IList>& target) = 0;
  virtual void LoadProject(const Ref<IScheduleApplication>& application, const Ref<IProject>& project,
                           const Ref<IServerUpdateHandler>& handler) = 0;
  virtual void LoadCalendars(const Ref<IScheduleApplication>& application, const Ref<ICalendarList>& target) = 0;
  virtual void LoadResourceClasses(const Ref<IScheduleApplication>& application,
                                   const Ref<IS95ResourceClassList>& target) = 0;
  virtual void LoadResources(const Ref<IScheduleApplication>& application, const Ref<IResourceList>& target) = 0;
  virtual void LoadUnitsOfMeasure(const Ref<IScheduleApplication>& application,
                                  const Ref<IUnitOfMeasureList>& target) = 0;
  // 19
  virtual bool HasPendingUpdates() = 0;
  // 20–24: lists of ISpace, IShare and IUser in the service's order, never none.
  virtual Ref<IList> GetSpaces() = 0;
  virtual Ref<IList> GetShares(ObjectType type, int64_t id) = 0;
  virtual void SwitchSpace(int64_t spaceID) = 0;
  // True when the share was removed; a failure is shown to the user and gives false.
  virtual bool RevokeShare(ObjectType type, int64_t userID, int64_t objectID) = 0;
  virtual Ref<IList> GetUsers() = 0;
  // 25–33: queue local changes.
  virtual void AddCalendarUpdate(const Ref<ICalendar>& calendar, ListChangedType kind) = 0;
  virtual void AddProjectUpdate(const Ref<IProject>& project, ListChangedType kind) = 0;
  virtual void AddTaskUpdate(const Ref<ITask>& task, ListChangedType kind) = 0;
  virtual void AddDependencyUpdate(const Ref<ITaskDependency>& dependency, ListChangedType kind) = 0;
  virtual void AddResourceClassUpdate(const Ref<IS95ResourceClass>& resourceClass, ListChangedType kind) = 0;
  virtual void AddResourceUpdate(const Ref<IResource>& resource, ListChangedType kind) = 0;
  virtual void AddResourceRequirementUpdate(const Ref<IResourceRequirement>& requirement, ListChangedType kind) = 0;
  virtual void AddResourceRequirementPropertyUpdate(const Ref<IResourceRequirement>& requirement,
                                                    const Ref<IS95ResourceRequirementProperty>& property,
                                                    ListChangedType kind) = 0;
  virtual void AddUnitOfMeasureUpdate(const Ref<IUnitOfMeasure>& unit, ListChangedType kind) = 0;
  // 34: tells the service the project is closed; never raises.
  virtual void UnloadProject(const Ref<IProject>& project) = 0;
  // 35: the logged-in user, none before a login succeeds.
  virtual Ref<IUser> GetUser() = 0;
  // 36, 37: the channel's proxy settings.
  virtual ProxyConfiguration GetProxy() = 0;
  virtual void SetProxy(const ProxyConfiguration& config) = 0;
  // The last Login failed without the service's answer (it could not be reached, or did not
  // answer in time), not by a refusal.
  virtual bool LoginUnreachable() = 0;

 protected:
  ~IRemoteData() = default;
};

// Keeps pushed server events back between BeginHold and the matching EndHold (nested holds
// count); the held events are delivered after the last EndHold.
class IServerEventHold : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{F33E43EC-0C1C-40E5-BA43-3CF49B18FAF8}");

  virtual void BeginHold() = 0;
  virtual void EndHold() = 0;

 protected:
  ~IServerEventHold() = default;
};

}  // namespace zelqo
