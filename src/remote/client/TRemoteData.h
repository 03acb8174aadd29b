// TRemoteData: the one client of the online service. It holds the remoting components (the
// binary message, the two remote services, the HTTP channel and the event receiver), picks
// the service address from the command line, logs in and out, shows the service's two error
// boxes through the user prompt, carries the channel's proxy settings and maps answers into
// the project model (mapping/).
//
//   Ref<TRemoteData> client = MakeRef<TRemoteData>(arguments, dispatcher);
//   SetRemoteData(client);                   // everyone else uses RemoteData()
//   ...
//   client->DataModuleDestroy();             // logout and release, as the owner frees it
//
// Every operation runs on the GUI thread, blocks it until the service answers, and holds the
// receiver's delivery of pushed events meanwhile. A request that could not reach the service
// (no connection, or 503) is sent once more; a call refused because the service knows no
// session of this client logs in again with the same account and is made once more; any
// other failure reaches the operation as EROException. DataModuleDestroy runs once: when the owner calls it, else in the destructor.
#pragma once

#include <string>
#include <vector>

#include "remote/RemoteData.h"
#include "remote/channel/MainThreadDispatcher.h"
#include "remote/channel/TROEventReceiver.h"
#include "remote/channel/TROHttpChannel.h"
#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/ZelqoServiceException.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "remote/contract/remoting/TRORemoteService.h"
#include "remote/updates/LocalUpdateQueue.h"

namespace zelqo {

class TRemoteData : public Implements<TBaseInterfacedObject, IRemoteData, IServerEventHold> {
 public:
  // arguments: the command line from the program path on; dispatcher: where pushed events
  // run (the GUI thread).
  TRemoteData(std::vector<std::string> arguments, const Ref<IMainThreadDispatcher>& dispatcher);
  ~TRemoteData() override;
  TRemoteData(const TRemoteData&) = delete;
  TRemoteData& operator=(const TRemoteData&) = delete;

  // Logs out when a call was made, stops the receiver and drops the pending updates; later
  // calls do nothing.
  void DataModuleDestroy();

  // IRemoteData, in its order.
  Ref<IList> ApplyLocalUpdates() override;
  void MergeServerUpdates(const Ref<IServerUpdateHandler>& handler, const Ref<IList>& updates) override;
  void RegisterServerUpdateSink(const Ref<IInterface>& sink) override;
  void UnregisterServerUpdateSink(const Ref<IInterface>& sink) override;
  void ClearUpdates() override;
  Ref<IConfigurationPage> CreateConfigurationForm() override;
  void CloseConfigurationForm(bool doSave) override;
  bool Login(const CString& username, const CString& password, bool isNewAccount) override;
  bool ForgotPassword(const CString& email) override;
  void Hello() override;
  Ref<IUser> InviteNewUser(const CString& email, ObjectType inviteFor, int64_t invitationID,
                           AccessRight rights) override;
  bool InviteExistingUser(int64_t id, ObjectType inviteFor, int64_t invitationID, AccessRight rights) override;
  void LoadProjects(const Ref<IScheduleApplication>& application, const Ref<IList>& target) override;
  void LoadProject(const Ref<IScheduleApplication>& application, const Ref<IProject>& project,
                   const Ref<IServerUpdateHandler>& handler) override;
  void LoadCalendars(const Ref<IScheduleApplication>& application, const Ref<ICalendarList>& target) override;
  void LoadResourceClasses(const Ref<IScheduleApplication>& application,
                           const Ref<IS95ResourceClassList>& target) override;
  void LoadResources(const Ref<IScheduleApplication>& application, const Ref<IResourceList>& target) override;
  void LoadUnitsOfMeasure(const Ref<IScheduleApplication>& application,
                          const Ref<IUnitOfMeasureList>& target) override;
  bool HasPendingUpdates() override;
  Ref<IList> GetSpaces() override;
  Ref<IList> GetShares(ObjectType type, int64_t id) override;
  void SwitchSpace(int64_t spaceID) override;
  bool RevokeShare(ObjectType type, int64_t userID, int64_t objectID) override;
  Ref<IList> GetUsers() override;
  void AddCalendarUpdate(const Ref<ICalendar>& calendar, ListChangedType kind) override;
  void AddProjectUpdate(const Ref<IProject>& project, ListChangedType kind) override;
  void AddTaskUpdate(const Ref<ITask>& task, ListChangedType kind) override;
  void AddDependencyUpdate(const Ref<ITaskDependency>& dependency, ListChangedType kind) override;
  void AddResourceClassUpdate(const Ref<IS95ResourceClass>& resourceClass, ListChangedType kind) override;
  void AddResourceUpdate(const Ref<IResource>& resource, ListChangedType kind) override;
  void AddResourceRequirementUpdate(const Ref<IResourceRequirement>& requirement, ListChangedType kind) override;
  void AddResourceRequirementPropertyUpdate(const Ref<IResourceRequirement>& requirement,
                                            const Ref<IS95ResourceRequirementProperty>& property,
                                            ListChangedType kind) override;
  void AddUnitOfMeasureUpdate(const Ref<IUnitOfMeasure>& unit, ListChangedType kind) override;
  void UnloadProject(const Ref<IProject>& project) override;
  Ref<IUser> GetUser() override { return user_; }
  ProxyConfiguration GetProxy() override;
  void SetProxy(const ProxyConfiguration& config) override;
  bool LoginUnreachable() override { return LoginUnreachable_; }

  // IServerEventHold
  void BeginHold() override { ServerUpdates.BeginHold(); }
  void EndHold() override { ServerUpdates.EndHold(); }

  // The components; the message and the channel outlive the services and the receiver that
  // point at them.
  TROBinMessage binMessage;
  TROHttpChannel SuperHttpChanel;
  TRORemoteService ZelqoService;
  TRORemoteService LoginService;
  TROEventReceiver ServerUpdates;

  // The pending local updates and the answer of the last exchange, as they stand.
  const LocalUpdateQueue& Updates() const noexcept { return Updates_; }

 private:
  // Holds pushed events back for the life of one operation.
  class OperationHold {
   public:
    explicit OperationHold(TRemoteData& owner) : Owner_(owner) { Owner_.BeginHold(); }
    ~OperationHold() { Owner_.EndHold(); }
    OperationHold(const OperationHold&) = delete;
    OperationHold& operator=(const OperationHold&) = delete;

   private:
    TRemoteData& Owner_;
  };

  void DataModuleCreate();
  void binMessageInitializeMessage();
  void SuperHttpChanelException(TROHttpChannel& channel, TROChannelFailure& failure);
  void ShowConnectFailure(const EROException& error);
  void ShowServerError(const EROException& error);
  Ref<contract::IZelqoService> Zelqo() { return ZelqoService.GetService<contract::IZelqoService>(); }
  Ref<contract::ILoginService> Logins() { return LoginService.GetService<contract::ILoginService>(); }
  // Runs call, a call of the service; when the service answers that it knows no session of
  // this client (it was restarted, or the session idled out), logs in once more with the
  // account of the last login and runs call again. The refused call did nothing.
  template <class Call>
  auto WithSession(Call call) -> decltype(call()) {
    try {
      return call();
    } catch (const contract::ZelqoServiceException& error) {
      if (!SessionLost(error) || !LoginAgain()) throw;
    }
    return call();
  }
  static bool SessionLost(const contract::ZelqoServiceException& error);
  // A poll the service refused: a lost session is logged in again, so that the pushes of
  // other users' changes reach this client again.
  void PollRefused(const std::exception& refusal);
  // Logs in with the account of the last login; false when that fails or the new session is
  // in another space than the one this client works in.
  bool LoginAgain();
  static int64_t ActiveSpaceOf(const Ref<contract::SpaceArray>& spaces);

  std::vector<std::string> Arguments_;
  Ref<IConfigurationPage> ConfigurationForm_;
  Ref<IUser> user_;
  // The account of the last successful login, for logging in again; in memory only.
  CString AccountName_, AccountPassword_;
  // The space of the session as this client last learnt it (0: not known yet).
  int64_t SessionSpace_ = 0;
  bool LoginUnreachable_ = false;
  // The pending local updates and the answer of the last exchange.
  LocalUpdateQueue Updates_;
  int RetryCount_ = 0;
  bool Destroyed_ = false;
};

}  // namespace zelqo
