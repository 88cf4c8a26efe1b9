#include "platform/core/Scene.h"

namespace bc {

Scene::~Scene() {
  // Last roots first: later objects may refer to earlier ones, never the other way.
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::root(int index) const {
  if (index < 0 || index >= rootCount()) return nullptr;
  return roots_[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_)
    if (r->name() == first) {
      if (slash == std::string_view::npos) return r.get();
      if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

namespace {
void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  // Index loop: fn may add children.
  for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn);
}
}  // namespace

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], fn);
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
  root->setParentPointer(nullptr);
  root->setSceneRecursive(this);
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

}  // namespace bc
