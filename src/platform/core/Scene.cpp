/*
 * Owns a scene's root objects and finds, adopts, detaches and walks them. A walk first collects
 * Refs to the objects and only then calls out, which lets the callback change the tree. Walk
 * buffers form a stack indexed by nesting depth, so walks must end in the reverse order of their
 * start.
 */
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
      // A miss goes on to the next root of the same name: with two roots "A", "A/B" is found under
      // the second if the first has no B.
      if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
  TreeWalk walk;
  walk.addScene(*this);
  walk.visit(fn);
}

namespace {
// One buffer per nesting depth, kept for the next walk at that depth.
std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> gWalkBuffers;
std::size_t gWalkDepth = 0;

std::vector<Ref<GameObject>>& takeWalkBuffer() {
  // Each vector sits behind its own pointer, so growing the outer list doesn't move buffers that
  // outer walks still refer to.
  if (gWalkDepth == gWalkBuffers.size()) gWalkBuffers.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
  std::vector<Ref<GameObject>>& buffer = *gWalkBuffers[gWalkDepth++];
  buffer.clear();
  return buffer;
}
}  // namespace

TreeWalk::TreeWalk() : objects_(takeWalkBuffer()) {}
TreeWalk::~TreeWalk() {
  objects_.clear();
  --gWalkDepth;
}

void TreeWalk::addScene(const Scene& scene) {
  for (const auto& root : scene.roots()) addSubtree(*root);
}

void TreeWalk::addSubtree(GameObject& root) {
  objects_.emplace_back(&root);
  for (const auto& child : root.children()) addSubtree(*child);
}

void TreeWalk::visit(const std::function<void(GameObject&)>& fn) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* o = objects_[i].get()) fn(*o);
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
  root->setParentPointer(nullptr);
  root->setSceneRecursive(this);
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      // Moved out before the erase, which would otherwise destroy the object; the caller now owns
      // it.
      std::unique_ptr<GameObject> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

}  // namespace bc
