#pragma once
// The hub the splash leads to. Its start does the per-visit bookkeeping: level 1 unlocked, the
// line-break count reset, the remote fetch when online (else the offline defaults and the
// starting coins), and the schedule of the one automatic rating prompt, which shows on the
// first visit at least 12 hours after the first visit ever.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

namespace brine {

class MainMenu : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> settingPanel;  // carries an Animator with "Open" and "Close"
  bc::Ref<bc::Button> music;
  bc::Ref<bc::Button> sound;
  std::vector<bc::TexturePtr> musicImages;  // 0: music off, 1: on
  std::vector<bc::TexturePtr> soundImages;  // 0: sound off, 1: on
  bc::Ref<bc::GameObject> ratePanel;
  bc::Ref<bc::GameObject> pausePanel;
  bc::Ref<bc::GameObject> quitPanel;

  bool isSettingsOpen() const { return IsOpen; }

  void Play();
  void Shop();
  void ShowLeaderBoard();
  void SettingOnclick();
  // The page's own Done and backdrop: only ever close, so a second press while the page is
  // still animating away does not open it again.
  void CloseSettings();
  void ChangeMusic();
  void ChangeSound();
  void RatePanel();
  void MoreGames();
  void QuitApp();

  void start() override;
  void update() override;

 private:
  void ChangeMusicImage();
  void ChangeSoundImage();
  bc::Routine NewRatePanelArriving();
  void grantStartingCoins();
  void clickSound();
  // Loads through the scene loader; a scene that is not in this build is a log line instead.
  void openScene(const std::string& name);

  bool IsOpen = false;
};

}  // namespace brine
