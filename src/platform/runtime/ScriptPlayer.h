#pragma once
// Scripted input: drives the game as a person would, one command a line ('#' starts a comment).
//   wait S             S seconds
//   waitfor TEXT [S]   until a log line written after the command starts contains TEXT
//                      (at most S seconds, 120 by default); trywaitfor goes on at the timeout
//   click NAME         press and release an active, interactable button named NAME (or whose
//                      path ends with "/NAME" when NAME holds a "/"); waits up to 10 s;
//                      tryclick waits 3 s and goes on quietly
//   slider NAME V      touch the slider, drag to value V, release
//   hold NAME V        touch the slider and drag to V, keeping hold; release NAME lets go
//   hold NAME          press the button and keep it pressed until release
//   key KEY [down|up]  press and release a key (Escape, Left, Space, C, ...); with down or up,
//                      press it and keep it held, or let it go
//   pad connect        a gamepad plugged in ("Gamepad connected: Script pad"); pad disconnect
//                      unplugs it, letting go of its buttons and axes
//   pad BUTTON [down|up]  press and release a pad button (A, B, Start, DpadUp, ...), or hold it
//                      down or let it go; needs a connected pad
//   padaxis AXIS V     set a pad axis (LeftX, LeftY, RightX, RightY: -1..1, y up; TriggerLeft,
//                      TriggerRight: 0..1) and leave it there; needs a connected pad
//   swipe DX DY        drag across the screen by DX, DY pixels
//   screenshot FILE    write a PNG of the next drawn frame
//   monkey S [SEED]    S seconds (unscaled) of random taps, drags, holds and keys (ScriptMonkey)
//   quit               end the run
// Game verbs (autoreel on|off) are added by the game. An unknown command, a NAME that matches
// nothing in time or a waitfor that times out stops the run with a clear message.
//
// Waits and timeouts count unscaled time (the frame times the runtime feeds in, whatever the
// time scale), so a frozen game (time scale 0 at time up) cannot hang a run. A script file must
// be a regular file of at most kMaxScriptBytes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/runtime/ScriptMonkey.h"
#include "platform/ui/UiSystem.h"

namespace bc {

struct ScriptCommand {
  std::string verb;
  std::vector<std::string> args;  // words after the verb
  std::string rest;               // everything after the verb, as written
  int line = 0;
};

// The pointer as the script and game verbs drive it, in screen pixels (bottom left).
class ScriptPointer {
 public:
  explicit ScriptPointer(Input& input) : input_(input) {}
  void press(glm::vec2 p);
  void move(glm::vec2 p);
  void release(glm::vec2 p);
  void release() { release(position_); }
  bool held() const { return held_; }
  glm::vec2 position() const { return position_; }

 private:
  Input& input_;
  bool held_ = false;
  glm::vec2 position_{0.0f};
};

class ScriptPlayer {
 public:
  // A game verb: runs when the command is reached; returns an error text to stop the run.
  using Verb = std::function<std::string(const ScriptCommand&)>;
  // Runs every frame while registered, after the script's own command (autoreel).
  using Controller = std::function<void(ScriptPointer&)>;

  // Known verbs must be registered before parse() so unknown ones fail at once.
  void addVerb(std::string name, Verb verb) { verbs_[std::move(name)] = std::move(verb); }
  void setController(const std::string& name, Controller controller);
  void clearController(const std::string& name) { controllers_.erase(name); }

  static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
  bool loadFile(const std::string& path);
  bool parse(const std::string& text, const std::string& sourceName = "script");

  // Called each frame at the input step.
  void step(Engine& engine, Input& input);

  bool finished() const { return index_ >= commands_.size() || failed_ || quit_; }
  bool failed() const { return failed_; }
  bool quitRequested() const { return quit_; }
  const std::string& error() const { return error_; }
  std::size_t commandCount() const { return commands_.size(); }

  // For verbs that need the screen position of a widget (canvas rect centre or slider value).
  static bool widgetCentre(GameObject& object, glm::vec2& screenPoint);
  static bool sliderPoint(class Slider& slider, float value, glm::vec2& screenPoint);
  ScriptPointer* pointer() { return pointer_.get(); }

  // Screenshot hook: the runtime asks the renderer; false = could not (headless).
  std::function<bool(const std::string&)> screenshot;

 private:
  void fail(const ScriptCommand& c, const std::string& message);
  bool timedOut(Engine& e, float seconds) const;
  void next(Engine& e);
  // One step of the current command; true when the next command may start in this frame.
  bool run(const ScriptCommand& c, Engine& engine, Input& input);

  std::vector<ScriptCommand> commands_;
  std::map<std::string, Verb> verbs_;
  std::map<std::string, Controller> controllers_;
  std::unique_ptr<ScriptPointer> pointer_;
  std::unique_ptr<ScriptMonkey> monkey_;
  std::size_t index_ = 0;
  int phase_ = 0;
  double startReal_ = 0.0;
  std::size_t logMark_ = 0;
  Ref<GameObject> target_;
  glm::vec2 point_{0.0f};
  bool failed_ = false;
  bool quit_ = false;
  bool started_ = false;
  std::string error_;
  std::string source_;
};

}  // namespace bc
