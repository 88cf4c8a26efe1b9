/*
 * Keeps the enabled focus scopes in one shared stack, latest last, and tells the current UI
 * system's navigator whenever one opens or closes.
 */
#include "platform/ui/FocusScope.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
std::vector<Ref<FocusScope>>& stack() {
  static std::vector<Ref<FocusScope>> scopes = [] {
    std::vector<Ref<FocusScope>> v;
    v.reserve(32);  // panels open during play: no allocation there
    return v;
  }();
  return scopes;
}

// Also sweeps out refs that have become empty, wherever they sit in the stack.
void forget(FocusScope* scope) {
  auto& s = stack();
  s.erase(std::remove_if(s.begin(), s.end(), [scope](const Ref<FocusScope>& r) { return !r || r.get() == scope; }), s.end());
}
}  // namespace

void FocusScope::onEnable() {
  // Removing it first keeps a scope in the stack once, at the top.
  forget(this);
  stack().emplace_back(this);
  if (UiSystem* ui = UiSystem::current()) ui->focus().scopeOpened(*this);
}

void FocusScope::onDisable() {
  forget(this);
  if (UiSystem* ui = UiSystem::current()) ui->focus().scopeClosed(*this);
}

const std::vector<Ref<FocusScope>>& FocusScope::shown() { return stack(); }

// Trims empty refs only from the end, so those walking shown() must still check each.
FocusScope* FocusScope::top() {
  auto& s = stack();
  while (!s.empty() && !s.back()) s.pop_back();
  return s.empty() ? nullptr : s.back().get();
}

FocusScope* addFocusScope(GameObject& panel, Selectable* primary, Button* back) {
  auto* scope = panel.addComponent<FocusScope>();
  scope->primary = primary;
  scope->back = back;
  return scope;
}

}  // namespace bc
