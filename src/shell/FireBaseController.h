#pragma once
// Remote tuning, analytics and e-mail accounts. On every main-menu start with a network, the
// remote values are fetched and, once activated, overwrite the level table's difficulties,
// allowances and tear times and the economy values held by the level controller; a level
// already chosen keeps its own copy. Values that would break the table's invariants are refused
// one by one, as are missing, negative or outlandish prices, coin amounts and line strengths and
// missing lesson texts; a payload with a non-number where a number belongs changes nothing at all.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/AccountClient.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/ui/Widgets.h"

namespace brine {

class LevelController;

class FireBaseController : public bc::Behaviour {
 public:
  static inline bc::Ref<FireBaseController> instance;

  std::shared_ptr<bc::AccountClient> auth;
  std::optional<bc::AccountUser> user;  // the signed-in user last seen
  std::string displayname;
  bc::Ref<bc::InputField> inputFieldEmail;
  bc::Ref<bc::InputField> inputFieldPassword;
  bc::RemoteValueMap defaults;

  void GetValueFromServer();
  void FetchDataAsync();
  void FireLevelLogEvent(int i);
  void EventFire1();
  void SignUpUSer();
  void SighnInUser();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void AuthStateChanged();
  void FetchComplete(bc::FetchOutcome outcome);
  // Applies the activated values to the level controller, value by value; the payload's types
  // have been checked.
  void ApplyRemoteValues(const bc::RemoteConfigClient& config, LevelController& level);
  std::string takeText(bc::Ref<bc::InputField>& field, bool clear);
  int authListener_ = 0;
  bool listening_ = false;
};

}  // namespace brine
