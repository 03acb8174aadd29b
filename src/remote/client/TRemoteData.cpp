// The service client's components, address, retry, login, error boxes, proxy, event sink,
// configuration page and shutdown.
#include "remote/client/TRemoteData.h"

#include <utility>

#include "framework/system/CException.h"
#include "remote/ServiceAddress.h"
#include "remote/ServiceReturnHandler.h"
#include "remote/UserPrompt.h"
#include "remote/channel/ClientID.h"
#include "remote/mapping/OnlineRecords.h"

namespace zelqo {

namespace {

// Logout at shutdown must not keep a closing program waiting.
constexpr int64_t ShutdownRequestTimeout = 5000;  // ms

}  // namespace

TRemoteData::TRemoteData(std::vector<std::string> arguments, const Ref<IMainThreadDispatcher>& dispatcher)
    : Arguments_(std::move(arguments)) {
  binMessage.SetClientID(NewClientID());
  binMessage.OnInitializeMessage = [this] { binMessageInitializeMessage(); };
  SuperHttpChanel.OnFailure = [this](TROHttpChannel& channel, TROChannelFailure& failure) {
    SuperHttpChanelException(channel, failure);
  };
  for (TRORemoteService* service : {&ZelqoService, &LoginService}) {
    service->Message = &binMessage;
    service->Channel = &SuperHttpChanel;
  }
  ZelqoService.ServiceName = contract::ZelqoServiceName;
  LoginService.ServiceName = contract::LoginServiceName;
  ServerUpdates.ServiceName = contract::ZelqoServiceName;
  ServerUpdates.Message = &binMessage;
  ServerUpdates.Channel = &SuperHttpChanel;
  ServerUpdates.ServersideRegisterEvents = false;
  ServerUpdates.SynchronizeInvoke = true;
  ServerUpdates.Dispatcher = dispatcher;
  ServerUpdates.OnServiceBack = [this] {
    if (Ref<IServiceReturnHandler> handler =
            Query<IServiceReturnHandler>(ServerUpdates.RegisteredEventHandler(contract::ServerUpdateSinkName)))
      handler->ServiceAnswersAgain();
  };
  // Without a session the service pushes nothing to this client: it logs in again at once.
  ServerUpdates.OnPollRefused = [this](const std::exception& refusal) { PollRefused(refusal); };
  // An operation holds the pushed events back while it runs: its answer is awaited aside,
  // so that the windows repaint meanwhile, and no push merges into it.
  // The windows show that they wait meanwhile.
  SuperHttpChanel.SendAside = [this, dispatcher](const std::function<void()>& send) {
    if (!dispatcher || !ServerUpdates.Holding()) return send();
    Ref<IUserPrompt> prompt = UserPrompt();
    prompt->WaitingForService(true);
    struct Answered {
      IUserPrompt& Prompt;
      ~Answered() { Prompt.WaitingForService(false); }
    } answered{*prompt};
    dispatcher->RunAside(send);
  };
  DataModuleCreate();
}

TRemoteData::~TRemoteData() { DataModuleDestroy(); }

void TRemoteData::DataModuleCreate() { SuperHttpChanel.TargetUrl = GetServiceUrl(Arguments_); }

void TRemoteData::DataModuleDestroy() {
  if (std::exchange(Destroyed_, true)) return;
  if (SuperHttpChanel.Active) {
    SuperHttpChanel.RequestTimeout = ShutdownRequestTimeout;
    try {
      Logins()->Logout();
    } catch (...) {
      // The program ends either way; the service drops the session on its own.
    }
    if (ServerUpdates.get_Active()) {
      ServerUpdates.UnregisterEventHandlers(contract::ServerUpdateSinkName);
      ServerUpdates.set_Active(false);
    }
  }
  ClearUpdates();
}

void TRemoteData::binMessageInitializeMessage() {
  RetryCount_ = 0;
  // Before anything leaves the process: the digest and the session key never travel in clear.
  CheckServiceUrl(SuperHttpChanel.TargetUrl);
}

void TRemoteData::SuperHttpChanelException(TROHttpChannel&, TROChannelFailure& failure) {
  // Repeating a request the service may already have applied would apply it twice.
  failure.Retry = RetryCount_ == 0 && !failure.MayHaveReached;
  ++RetryCount_;
}

void TRemoteData::ShowConnectFailure(const EROException& error) {
  const CString text = CString::Format(u"Failed to connect to the server: {0}\r\n\r\nAre you using a proxy?",
                                       CObject(error.GetMessage()));
  if (UserPrompt()->Show(text, CString(u"Failed to connect"), PromptButtons::YesNoCancel) == PromptResult::Yes)
    UserPrompt()->OpenSetup();
}

void TRemoteData::ShowServerError(const EROException& error) { UserPrompt()->Show(ServerErrorText(error.GetMessage())); }

bool TRemoteData::Login(const CString& username, const CString& password, bool isNewAccount) {
  OperationHold hold(*this);
  user_ = nullptr;
  AccountName_ = AccountPassword_ = CString();
  SessionSpace_ = 0;
  LoginUnreachable_ = false;
  try {
    Ref<contract::User> wire = Logins()->Login(username, password, isNewAccount);
    if (!wire) return false;
    user_ = WireUserToUser(wire);
    AccountName_ = username;
    AccountPassword_ = password;
    ServerUpdates.set_Active(true);
    return true;
  } catch (const EROException& error) {
    // The service's own exception is its answer; anything else never reached it or never came back.
    LoginUnreachable_ = dynamic_cast<const contract::ZelqoServiceException*>(&error) == nullptr;
    ShowConnectFailure(error);
    return false;
  }
}

bool TRemoteData::SessionLost(const contract::ZelqoServiceException& error) {
  // The service's words for a client without a session; a revoked access says more.
  return error.GetMessage() == CString(u"Not logged in");
}

int64_t TRemoteData::ActiveSpaceOf(const Ref<contract::SpaceArray>& spaces) {
  for (int32_t i = 0; spaces && i < spaces->get_Count(); ++i)
    if (spaces->get_Items(i) && spaces->get_Items(i)->get_IsActive()) return spaces->get_Items(i)->get_ID();
  return 0;
}

void TRemoteData::PollRefused(const std::exception& refusal) {
  const auto* error = dynamic_cast<const contract::ZelqoServiceException*>(&refusal);
  if (!error || !SessionLost(*error)) return;
  OperationHold hold(*this);
  try {
    LoginAgain();
  } catch (const EROException&) {
    // The next refused poll tries again.
  }
}

bool TRemoteData::LoginAgain() {
  if (!user_) return false;
  // The same client ID: the service's new session is this client's, its events included.
  if (!Logins()->Login(AccountName_, AccountPassword_, false)) return false;
  // A session that starts in another space (the access to this one was revoked) is not
  // this client's: what the windows show belongs to the space it had.
  const int64_t space = ActiveSpaceOf(Zelqo()->Spaces());
  if (SessionSpace_ != 0 && space != SessionSpace_) {
    Logins()->Logout();
    return false;
  }
  SessionSpace_ = space;
  return true;
}

bool TRemoteData::ForgotPassword(const CString& email) {
  OperationHold hold(*this);
  try {
    return Logins()->ForgotPassword(email);
  } catch (const EROException& error) {
    ShowServerError(error);
    return false;
  }
}

void TRemoteData::Hello() {
  OperationHold hold(*this);
  UserPrompt()->Show(Logins()->Hello());
}

void TRemoteData::RegisterServerUpdateSink(const Ref<IInterface>& sink) {
  ServerUpdates.RegisterEventHandlers(contract::ServerUpdateSinkName, sink);
}

void TRemoteData::UnregisterServerUpdateSink(const Ref<IInterface>&) {
  ServerUpdates.UnregisterEventHandlers(contract::ServerUpdateSinkName);
}

Ref<IConfigurationPage> TRemoteData::CreateConfigurationForm() {
  Ref<IConfigurationPageFactory> factory = ConfigurationPageFactory();
  if (!factory) throw InvalidOperationException(CString(u"No connection-settings page is installed."));
  ConfigurationForm_ = factory->CreatePage();
  return ConfigurationForm_;
}

void TRemoteData::CloseConfigurationForm(bool doSave) {
  // Forgotten first, so a page that raises while closing is not closed twice.
  if (Ref<IConfigurationPage> page = std::exchange(ConfigurationForm_, nullptr)) page->Close(doSave);
}

ProxyConfiguration TRemoteData::GetProxy() {
  const THttpProxy proxy = SuperHttpChanel.ClientRequest.GetProxy();
  return {proxy.Host, proxy.Port, proxy.User, proxy.Pass};
}

void TRemoteData::SetProxy(const ProxyConfiguration& config) {
  const THttpProxy proxy{config.Host, config.Port, config.Login, config.Password};
  SuperHttpChanel.ClientRequest.SetProxy(proxy);
  SuperHttpChanel.ClientWait.SetProxy(proxy);
}

}  // namespace zelqo
