/*
 * Reads a script of one command per line and plays it as input to the running game. loadFile() and
 * parse() turn the text into commands_, refusing unknown verbs up front; step() then hands the
 * command at index_ to run() once or more per frame. A command that needs several frames keeps its
 * place in phase_, target_ and point_, and next() clears the progress and restarts the clock and
 * log marks for the following one. Pointer input goes through one ScriptPointer, shared with the
 * monkey and the controllers. The first failure sets error_ and failed_.
 */
#include "platform/runtime/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace bc {
namespace {
// parse() accepts a verb that is listed here or registered in verbs_, so a new built-in needs both
// an entry here and a branch in run().
const char* const kBuiltinVerbs[] = {"wait", "waitfor", "trywaitfor", "click", "tryclick", "slider", "hold", "release",
                                     "key", "pad", "padaxis", "swipe", "screenshot", "monkey", "quit"};

constexpr const char* kScriptPadName = "Script pad";

// stof stops at the first character it can't use, so the count of used characters is what rejects
// "3s". It also accepts "inf" and "nan"; callers that can't take those test isfinite themselves.
bool toFloat(const std::string& s, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Read as a 64-bit integer, not through toFloat, because a float would round large seeds. A sign,
// a fraction or a value too big for 64 bits is refused.
bool toSeed(const std::string& s, std::uint64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Dropping the carriage return lets scripts with Windows line ends parse the same way.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The text of a waitfor: everything but a trailing number of seconds; quotes are optional.
void splitTextAndSeconds(const ScriptCommand& c, std::string& text, float& seconds, float fallback) {
  // For "Level ready 30" the last word is a number, so the text is "Level ready" and the limit 30
  // s. A lone "42" is the text itself, as a limit needs two words. Quotes keep a final number in
  // the text: in "took 5" with quotes the last word ends in a quote mark, so it doesn't parse as a
  // number.
  seconds = fallback;
  text = c.rest;
  if (c.args.size() >= 2) {
    float s = 0.0f;
    if (toFloat(c.args.back(), s)) {
      seconds = s;
      text = trim(c.rest.substr(0, c.rest.rfind(c.args.back())));
    }
  }
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
}

Canvas* canvasOf(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) return c;
  return nullptr;
}

template <typename T>
T* findWidget(Engine& engine, const std::string& name) {
  T* found = nullptr;
  // A name with a slash matches the end of an object's path, and the character before the match
  // must be a slash too: "Menu/Play" finds "Root/Menu/Play" but not "Root/SubMenu/Play".
  bool byPath = name.find('/') != std::string::npos;
  engine.forEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy() || o.isMarkedForDestroy()) return;
    bool match = false;
    if (byPath) {
      std::string p = o.path();
      match = p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
              p[p.size() - name.size() - 1] == '/';
    } else {
      match = o.name() == name;
    }
    if (!match) return;
    // A matching name without a usable T doesn't end the search, so a later object of the same
    // name can still be found. The first usable one wins.
    if (auto* w = o.getComponent<T>())
      if (w->isActiveAndEnabled() && w->interactable) found = w;
  });
  return found;
}
}  // namespace

void ScriptPointer::press(glm::vec2 p) {
  position_ = p;
  held_ = true;
  input_.pointerPress(p);
}
void ScriptPointer::move(glm::vec2 p) {
  position_ = p;
  input_.pointerMove(p);
}
void ScriptPointer::release(glm::vec2 p) {
  position_ = p;
  held_ = false;
  input_.pointerRelease(p);
}

void ScriptPlayer::setController(const std::string& name, Controller controller) {
  controllers_[name] = std::move(controller);
}

bool ScriptPlayer::loadFile(const std::string& path) {
  auto refuse = [this](std::string message) {
    error_ = std::move(message);
    failed_ = true;
    return false;
  };
  // A folder would run nothing and pass; a device such as /dev/zero would never end.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return refuse("script " + path + " cannot be read");
  if (status.type() != std::filesystem::file_type::regular) return refuse("script " + path + " is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("script " + path + " cannot be read");
  // One byte more than the limit is asked for, so a file that is too large shows itself by filling
  // the extra byte, without being read to its end.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes)
    return refuse("script " + path + " is larger than " + std::to_string(kMaxScriptBytes / 1024) + " KiB");
  return parse(text, path);
}

// Verbs the game adds must be in verbs_ before this runs, or the lines that use them are refused.
// Blank lines and lines starting with # are skipped but still counted, so the line numbers in
// errors match the file.
bool ScriptPlayer::parse(const std::string& text, const std::string& sourceName) {
  source_ = sourceName;
  commands_.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand c;
    c.line = lineNo;
    auto sp = line.find_first_of(" \t");
    c.verb = line.substr(0, sp);
    c.rest = sp == std::string::npos ? "" : trim(line.substr(sp));
    std::istringstream words(c.rest);
    for (std::string w; words >> w;) c.args.push_back(w);
    bool known = verbs_.count(c.verb) > 0;
    for (const char* v : kBuiltinVerbs) known = known || c.verb == v;
    if (!known) {
      error_ = source_ + ":" + std::to_string(lineNo) + ": unknown command '" + c.verb + "'";
      failed_ = true;
      return false;
    }
    commands_.push_back(std::move(c));
  }
  return true;
}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& message) {
  error_ = source_ + ":" + std::to_string(c.line) + ": " + c.verb + (c.rest.empty() ? "" : " " + c.rest) + ": " + message;
  failed_ = true;
  logLine("Script stopped: " + error_);
}

bool ScriptPlayer::timedOut(Engine& e, float seconds) const { return e.clock().unscaledTime - startReal_ >= seconds; }

void ScriptPlayer::next(Engine& e) {
  // The log mark moves to the present here, so a waitfor sees only lines logged after the command
  // before it finished. A line that came earlier, even in the same frame, doesn't count.
  ++index_;
  phase_ = 0;
  target_.reset();
  started_ = false;
  startReal_ = e.clock().unscaledTime;
  logMark_ = Log::count();
}

bool widgetCentreImpl(GameObject& o, glm::vec2& out) {
  auto* r = o.getComponent<UiRect>();
  Canvas* c = canvasOf(o);
  Engine* e = Engine::current();
  if (!r || !c || !e) return false;
  out = UiSystem::toScreen(*c, r->rect.center(), e->screen());
  return true;
}

bool ScriptPlayer::widgetCentre(GameObject& object, glm::vec2& p) { return widgetCentreImpl(object, p); }

bool ScriptPlayer::sliderPoint(Slider& s, float value, glm::vec2& out) {
  auto* r = s.gameObject().getComponent<UiRect>();
  Canvas* c = canvasOf(s.gameObject());
  Engine* e = Engine::current();
  if (!r || !c || !e) return false;
  float span = s.maxValue - s.minValue;
  // The value becomes a fraction of the track, clamped so that the point stays on it; a slider
  // with equal ends gives 0 instead of dividing by zero. With a range of 0 to 10, value 2.5 gives
  // 0.25: on a track at x 100 and 200 wide that is x 150 left to right, and x 250 right to left.
  float t = span != 0.0f ? std::clamp((value - s.minValue) / span, 0.0f, 1.0f) : 0.0f;
  glm::vec2 cp = r->rect.center();
  switch (s.direction) {
    case SliderDirection::LeftToRight: cp.x = r->rect.x + t * r->rect.w; break;
    case SliderDirection::RightToLeft: cp.x = r->rect.x + (1 - t) * r->rect.w; break;
    case SliderDirection::BottomToTop: cp.y = r->rect.y + (1 - t) * r->rect.h; break;
    case SliderDirection::TopToBottom: cp.y = r->rect.y + t * r->rect.h; break;
  }
  out = UiSystem::toScreen(*c, cp, e->screen());
  return true;
}

void ScriptPlayer::step(Engine& engine, Input& input) {
  if (!pointer_) pointer_ = std::make_unique<ScriptPointer>(input);
  // next() hasn't run before the first command, so its start time and log mark are set here.
  // Otherwise its time limits would count from zero rather than from the script's first step.
  if (!started_ && index_ == 0 && phase_ == 0 && logMark_ == 0) {
    startReal_ = engine.clock().unscaledTime;
    logMark_ = Log::count();
  }
  // Widgets shown this frame have no rect until laid out: lay out before aiming at them.
  if (UiSystem* ui = UiSystem::current()) ui->layout();
  // A handful of instant commands may run in one frame; pointer actions take a frame each.
  for (int guard = 0; guard < 32 && !finished(); ++guard) {
    // True from run() means the command is done and the next may run in this same frame. False
    // ends the frame's batch: the command is waiting, has given input the game must see first, has
    // failed or has quit.
    if (!run(commands_[index_], engine, input)) break;
  }
  // Controllers run after the commands, also in frames where a command is still waiting, and stop
  // once the script has failed.
  if (!failed_)
    for (auto& [name, controller] : controllers_) controller(*pointer_);
}

bool ScriptPlayer::run(const ScriptCommand& c, Engine& e, Input& input) {
  started_ = true;
  const std::string& v = c.verb;
  auto needArgs = [&](std::size_t n) {
    if (c.args.size() < n) {
      fail(c, "needs " + std::to_string(n) + " argument" + (n > 1 ? "s" : ""));
      return false;
    }
    return true;
  };
  if (v == "wait") {
    float s = 0;
    if (!needArgs(1)) return false;
    if (!toFloat(c.args[0], s)) {
      fail(c, "needs seconds");
      return false;
    }
    // The small slack lets a sum of frame times that lands a hair under the target count as
    // reached.
    if (e.clock().unscaledTime - startReal_ + 1e-6 < s) return false;
    next(e);
    return true;
  }
  if (v == "waitfor" || v == "trywaitfor") {
    std::string text;
    float s = 120.0f;
    splitTextAndSeconds(c, text, s, 120.0f);
    if (text.empty()) {
      fail(c, "needs a text to wait for");
      return false;
    }
    // The log is searched before the time limit is tested, so a line that arrives in the last
    // frame still counts.
    if (Log::containsSince(logMark_, text)) {
      next(e);
      return true;
    }
    if (timedOut(e, s)) {
      if (v == "waitfor") {
        fail(c, "no log line with '" + text + "' within " + c.args.back() + " s");
        return false;
      }
      next(e);
      return true;
    }
    return false;
  }
  if (v == "click" || v == "tryclick") {
    if (!needArgs(1)) return false;
    float limit = v == "click" ? 10.0f : 3.0f;
    // Phase 0 tries again in later frames until the button can be pressed or the limit passes: 10
    // s for click, which then fails the script, and 3 s for tryclick, which moves on. Phase 1 lets
    // go one frame later at the point that was pressed, even if the button has moved since.
    if (phase_ == 0) {
      Button* b = findWidget<Button>(e, c.args[0]);
      glm::vec2 p;
      UiSystem* ui = UiSystem::current();
      // Pressable only when nothing covers it, as for a person.
      if (b && widgetCentre(b->gameObject(), p) && (!ui || ui->selectableAt(p) == b)) {
        target_ = &b->gameObject();
        point_ = p;
        pointer_->press(p);
        phase_ = 1;
        return false;
      }
      if (timedOut(e, limit)) {
        if (v == "click") {
          fail(c, "no active, interactable button named '" + c.args[0] + "' within 10 s");
          return false;
        }
        next(e);
        return true;
      }
      return false;
    }
    pointer_->release(point_);
    next(e);
    return false;
  }
  if (v == "hold" && c.args.size() == 1) {  // a button: pressed and kept pressed until release
    Button* b = findWidget<Button>(e, c.args[0]);
    glm::vec2 p;
    UiSystem* ui = UiSystem::current();
    if (b && widgetCentre(b->gameObject(), p) && (!ui || ui->selectableAt(p) == b)) {
      pointer_->press(p);
      next(e);
      return false;
    }
    if (timedOut(e, 10.0f)) fail(c, "no active, interactable button named '" + c.args[0] + "' within 10 s");
    return false;
  }
  // Takes three frames: press at the slider's current value, move to the wanted one, release. hold
  // ends after the move and leaves the pointer down for a later release command.
  if (v == "slider" || v == "hold") {
    if (!needArgs(2)) return false;
    float value = 0;
    if (!toFloat(c.args[1], value)) {
      fail(c, "needs a slider value");
      return false;
    }
    if (phase_ == 0) {
      Slider* s = findWidget<Slider>(e, c.args[0]);
      glm::vec2 p;
      if (s && sliderPoint(*s, s->value(), p)) {
        target_ = &s->gameObject();
        pointer_->press(p);
        phase_ = 1;
        return false;
      }
      if (timedOut(e, 10.0f)) fail(c, "no active, interactable slider named '" + c.args[0] + "' within 10 s");
      return false;
    }
    // The slider may have gone since the press. Then p stays at the pointer's last position and
    // the remaining phases still run, so the pointer isn't left down.
    Slider* s = target_ ? target_->getComponent<Slider>() : nullptr;
    glm::vec2 p = pointer_->position();
    if (s) sliderPoint(*s, value, p);
    if (phase_ == 1) {
      pointer_->move(p);
      phase_ = 2;
      if (v == "hold") next(e);
      return false;
    }
    pointer_->release(p);
    next(e);
    return false;
  }
  if (v == "release") {
    if (pointer_->held()) pointer_->release();
    next(e);
    return false;
  }
  if (v == "key") {
    if (!needArgs(1)) return false;
    Key k = keyFromName(c.args[0]);
    if (k == Key::None) {
      fail(c, "unknown key '" + c.args[0] + "'");
      return false;
    }
    const std::string how = c.args.size() > 1 ? c.args[1] : "";
    if (how == "down" || how == "up") {  // pressed (or let go) and left so: a held key
      if (how == "down") input.keyPress(k);
      else input.keyRelease(k);
      next(e);
      return false;
    }
    if (!how.empty()) {
      fail(c, "needs down or up after the key, or nothing");
      return false;
    }
    // Without down or up the key is pressed in one frame and released in the next, so the game
    // gets a frame with it held.
    if (phase_ == 0) {
      input.keyPress(k);
      phase_ = 1;
      return false;
    }
    input.keyRelease(k);
    next(e);
    return false;
  }
  if (v == "pad") {
    if (!needArgs(1)) return false;
    if (c.args[0] == "connect" || c.args[0] == "disconnect") {
      const bool connect = c.args[0] == "connect";
      // Repeating a connect or disconnect changes nothing and logs nothing, so a waitfor on the
      // message needs a real change.
      if (connect != input.padConnected()) {
        input.setPadConnected(connect);
        logLine(std::string(connect ? "Gamepad connected: " : "Gamepad disconnected: ") + kScriptPadName);
      }
      next(e);
      return true;
    }
    const PadButton b = padButtonFromName(c.args[0]);
    if (b == PadButton::Count) {
      fail(c, "unknown pad button '" + c.args[0] + "'");
      return false;
    }
    if (!input.padConnected()) {
      fail(c, "no pad connected (pad connect first)");
      return false;
    }
    const std::string how = c.args.size() > 1 ? c.args[1] : "";
    if (how == "down" || how == "up") {
      if (how == "down") input.padPress(b);
      else input.padRelease(b);
      next(e);
      return false;
    }
    if (!how.empty()) {
      fail(c, "needs down or up after the button, or nothing");
      return false;
    }
    if (phase_ == 0) {
      input.padPress(b);
      phase_ = 1;
      return false;
    }
    input.padRelease(b);
    next(e);
    return false;
  }
  if (v == "padaxis") {
    if (!needArgs(2)) return false;
    const PadAxis a = padAxisFromName(c.args[0]);
    float value = 0.0f;
    if (a == PadAxis::Count) {
      fail(c, "unknown pad axis '" + c.args[0] + "'");
      return false;
    }
    // toFloat lets "nan" and "inf" through, and neither is a stick position.
    if (!toFloat(c.args[1], value) || !std::isfinite(value)) {
      fail(c, "needs an axis value");
      return false;
    }
    if (!input.padConnected()) {
      fail(c, "no pad connected (pad connect first)");
      return false;
    }
    input.setPadAxis(a, value);  // stays there until the next padaxis, as a held stick does
    next(e);
    return false;
  }
  if (v == "swipe") {
    if (!needArgs(2)) return false;
    float dx = 0, dy = 0;
    if (!toFloat(c.args[0], dx) || !toFloat(c.args[1], dy)) {
      fail(c, "needs two numbers of pixels");
      return false;
    }
    constexpr int kSteps = 8;
    glm::vec2 start(e.screen().width * 0.5f, e.screen().height * 0.5f);
    // Ten frames in all: the press at the screen's centre, eight equal moves, then the release.
    // "swipe 80 0" moves 10 pixels to the right per frame until it is 80 from the centre.
    if (phase_ == 0) pointer_->press(start);
    else if (phase_ <= kSteps) pointer_->move(start + glm::vec2(dx, dy) * (static_cast<float>(phase_) / kSteps));
    else {
      pointer_->release(start + glm::vec2(dx, dy));
      next(e);
      return false;
    }
    ++phase_;
    return false;
  }
  if (v == "screenshot") {
    if (!needArgs(1)) return false;
    // The whole rest of the line is passed on, so a name may contain spaces.
    if (screenshot) screenshot(c.rest);
    // The picture is drawn at the end of this frame: the next command's input waits for the next
    // frame, or a key pressed right after would show its effect in the picture meant to be before.
    next(e);
    return false;
  }
  if (v == "monkey") {
    float s = 0;
    if (!needArgs(1)) return false;
    std::uint64_t seed = 1;
    // An infinite time would never run out, so it is refused here along with negative ones.
    if (!toFloat(c.args[0], s) || !std::isfinite(s) || s < 0 || (c.args.size() > 1 && !toSeed(c.args[1], seed))) {
      fail(c, "needs seconds and an optional whole-number seed");
      return false;
    }
    if (!monkey_) monkey_ = std::make_unique<ScriptMonkey>(seed);
    // Unscaled time, so a frozen game (time scale 0) still ends the storm.
    if (e.clock().unscaledTime - startReal_ + 1e-6 >= s) {
      // Letting go must come before the monkey is dropped, since it alone knows which key it
      // holds. The next monkey command then starts with a fresh generator from its own seed.
      monkey_->letGo(input, *pointer_);
      monkey_.reset();
      next(e);
      return false;
    }
    monkey_->step(e, input, *pointer_);
    return false;
  }
  if (v == "quit") {
    // index_ stays on this command, and returning false keeps whatever follows quit from running
    // in this frame.
    quit_ = true;
    logLine("Script finished: quit");
    return false;
  }
  // Registered verbs come after the built-ins, so one that shares a built-in's name isn't reached.
  // The handler returns an error text, empty when it worked, and the next command may run in the
  // same frame.
  auto it = verbs_.find(v);
  if (it != verbs_.end()) {
    std::string err = it->second(c);
    if (!err.empty()) {
      fail(c, err);
      return false;
    }
    next(e);
    return true;
  }
  fail(c, "unknown command");
  return false;
}

}  // namespace bc
