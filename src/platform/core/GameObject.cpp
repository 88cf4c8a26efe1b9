/*
 * Keeps a tree of named objects, each owning its children and components, and works out world
 * transforms on demand by walking up to the root. Transforms store only local values, so moving a
 * parent moves its subtree with nothing to update. Reparenting detaches and then adopts, passing
 * ownership along as a unique_ptr. Changes of active state and requests to destroy go to the
 * current engine, which runs the hooks and frees objects later.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace bc {

// --- Transform -------------------------------------------------------------------------------

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return owner_.childCount(); }
Transform* Transform::child(int index) const {
  GameObject* c = owner_.child(index);
  return c ? &c->transform() : nullptr;
}
Transform* Transform::find(std::string_view path) const {
  GameObject* o = owner_.find(path);
  return o ? &o->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation_ = eulerToQuat(d); }

// Scaling the rotation's columns gives translation * rotation * scale. With no rotation, scale
// (2,1,1) and position (5,0,0), the local point (1,0,0) lands on (7,0,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  // Each ancestor multiplies from the left, so the nearest parent applies first. Nothing is
  // cached, and the cost grows with depth.
  for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  // Only the ancestors matter here; the object's own rotation and scale do not move its origin.
  Transform* p = parent();
  return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
void Transform::setPosition(const glm::vec3& world) {
  Transform* p = parent();
  localPosition_ = p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}
glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
  return q;
}
void Transform::setRotation(const glm::quat& world) {
  Transform* p = parent();
  // World rotation is parent * local, so the local one is inverse(parent) * world. Normalizing
  // keeps rounding errors from building up over repeated calls.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}
glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }
// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// object sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) s *= p->transform().localScale_;
  return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (glm::length(d) < 1e-9f) return;
  setRotation(lookRotation(d, worldUp));
}

// A local delta is turned by the world rotation but not scaled: under a parent scaled by 2, a move
// of 1 still covers one world unit.
void Transform::translate(const glm::vec3& delta, bool inWorldSpace) {
  setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
  glm::quat r = eulerToQuat(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (inWorldSpace) setRotation(r * rotation());
  else localRotation_ = glm::normalize(localRotation_ * r);
}

// --- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string_view name) : name_(name), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components, so nothing sees a half-dead parent.
  children_.clear();
  components_.clear();
}

// The tree owns the new object and the caller gets a plain pointer. Without a parent it becomes a
// root of the scene being built, else of the active scene, else of the persistent one.
GameObject* GameObject::create(std::string_view name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  if (parent) {
    parent->adoptChild(std::move(object));
    return raw;
  }
  Engine* engine = Engine::current();
  assert(engine && "GameObject::create needs a current Engine: construct one first");
  Scene* scene = engine->buildTarget() ? engine->buildTarget() : engine->activeScene();
  if (!scene) scene = &engine->persistentScene();
  scene->adoptRoot(std::move(object));
  return raw;
}

GameObject* GameObject::create(std::string_view name, Scene& scene) {
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  scene.adoptRoot(std::move(object));
  return raw;
}

bool GameObject::lookOnly() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->lookOnly_) return true;
  return false;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Hooks hear only of a change in the effective state, so flipping the flag under an inactive
// parent notifies nobody.
void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now)
    if (Engine* e = Engine::current()) e->objectActiveChanged(*this, now);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
  // With neither parent nor scene, the object's own children stand in as a list that cannot
  // contain it, which yields -1.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  auto it = std::find_if(list.begin(), list.end(), [this](const std::unique_ptr<GameObject>& o) { return o.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. A negative
  // or too large index puts the object last.
  if (index < 0 || index >= static_cast<int>(list.size())) list.push_back(std::move(self));
  else list.insert(list.begin() + index, std::move(self));
}

// A null parent makes the object a root of its current scene. With worldPositionStays, world
// position and rotation are restored but the local scale is kept as it is; without it, the local
// values are simply read against the new parent.
void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Walks up from the new parent, because a cycle would cut the subtree off from its scene and
  // make the upward walks endless.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      logLine("setParent: " + name_ + " cannot become a child of its own descendant");
      return;
    }
  // Read before detaching, while the old ancestors still count.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  bool was = activeInHierarchy();
  std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : (scene_ ? scene_->detachRoot(this) : nullptr);
  if (!self) return;
  if (newParent) newParent->adoptChild(std::move(self));
  else if (scene_) scene_->adoptRoot(std::move(self));
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  bool now = activeInHierarchy();
  if (was != now)
    if (Engine* e = Engine::current()) e->objectActiveChanged(*this, now);
}

// Takes the first child that matches each segment and does not go back to try a sibling of the
// same name. An empty path returns this object, and inactive objects are found too.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Bound and stored before onAttach, so that hook can already reach its object and appear in the
  // component list.
  raw->bind(this);
  components_.push_back(std::move(component));
  raw->onAttach();
}

// The caller becomes the owner, and dropping the result destroys the subtree. The scene pointer is
// left as it was, which setParent relies on when it turns a child into a root.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  // The whole subtree changes scene, so descendants do not keep pointing at the old one.
  child->setSceneRecursive(scene_);
  if (index < 0 || index >= childCount()) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

// Marks only the children present now; one attached later is not marked, though it is still
// destroyed if it is in the tree at that time.
void GameObject::markForDestroy() {
  markedForDestroy_ = true;
  for (auto& c : children_) c->markForDestroy();
}

void GameObject::removeComponent(const Component* component) {
  std::erase_if(components_, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

// Only queues the object, so it stays usable until the engine's destruction step; without a
// current engine nothing happens.
void destroy(GameObject* object) {
  if (!object) return;
  if (Engine* e = Engine::current()) e->queueDestroy(object);
}
void destroy(Component* component) {
  if (!component) return;
  if (Engine* e = Engine::current()) e->queueDestroy(component);
}
void dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (Engine* e = Engine::current()) e->moveToPersistent(object);
}

}  // namespace bc
