#pragma once
// Scene objects: a tree of GameObjects, each with a Transform and components. Children keep
// their order (scene data addresses child N by position). Objects are created into a scene and
// destroyed at the end of the frame (step 11) after Destroy(); Refs to them read empty after.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"

namespace bc {

class Component;
class GameObject;
class Scene;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform* child(int index) const;
  Transform* find(std::string_view path) const;

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

  // Turns so that +z points at `target` (world), +y as near `worldUp` as possible.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void translate(const glm::vec3& delta, bool inWorldSpace = false);
  void rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

class GameObject final : public Object {
 public:
  // Creates an object under `parent`, or as a root of the engine's current scene (the scene
  // being built, else the active scene).
  static GameObject* create(std::string_view name, GameObject* parent = nullptr);
  static GameObject* create(std::string_view name, Scene& scene);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int siblingIndex() const;
  // Moves this object to position `index` among its siblings (clamped; -1 or past the end:
  // last). Scene data addresses children by position, so builders use this to place one.
  void setSiblingIndex(int index);
  // Moves this object under `newParent` (null: a root of its scene), as its last child.
  void setParent(GameObject* newParent, bool worldPositionStays = true);
  // A relative path of child names ("a/b/c"); the first match in child order at each level.
  GameObject* find(std::string_view path) const;
  // Path from the scene root, "Root/Child/Leaf".
  std::string path() const;
  Scene* scene() const { return scene_; }

  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attachComponent(std::move(component));
    return raw;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isMarkedForDestroy() const { return markedForDestroy_; }
  bool dontDestroyOnLoad() const { return dontDestroy_; }

  // A look-only object follows the game's state for the eye and feeds nothing back (a fish
  // breaking the surface, a float bobbing): it and its children stay out of the state hash, so
  // a change of looks leaves a replay's hash as it was.
  void setLookOnly(bool lookOnly) { lookOnly_ = lookOnly; }
  // Whether this object or one above it is look-only.
  bool lookOnly() const;

  // --- engine side ---------------------------------------------------------------------------
  explicit GameObject(std::string_view name);
  void attachComponent(std::unique_ptr<Component> component);
  void markForDestroy();
  void setDontDestroy() { dontDestroy_ = true; }

 private:
  // Ownership moves only through the engine and scenes, which keep the activation and the
  // destroy queue in step with the tree; the game uses setParent and setSiblingIndex.
  friend class Engine;
  friend class Scene;
  std::unique_ptr<GameObject> detachChild(GameObject* child);
  void adoptChild(std::unique_ptr<GameObject> child, int index = -1);
  void setSceneRecursive(Scene* scene);
  void setParentPointer(GameObject* p) { parent_ = p; }
  // Frees one component whose hooks have already run.
  void removeComponent(const Component* component);

  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool markedForDestroy_ = false;
  bool dontDestroy_ = false;
  bool lookOnly_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
 public:
  ~Component() override = default;
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  bool isMarkedForDestroy() const { return markedForDestroy_; }

  // --- engine side ---------------------------------------------------------------------------
  void bind(GameObject* owner) { gameObject_ = owner; }
  void markForDestroy() { markedForDestroy_ = true; }
  // Called once the component sits on its object, before any hook. Engine components register
  // with their systems here.
  virtual void onAttach() {}
  // Called when the object's active-in-hierarchy state flips (after behaviours are told).
  virtual void onHierarchyActiveChanged(bool /*active*/) {}

 private:
  GameObject* gameObject_ = nullptr;
  bool markedForDestroy_ = false;
};

// Marks an object (and its subtree) or a component for destruction at the end of the frame.
void destroy(GameObject* object);
void destroy(Component* component);
// The object survives single-mode scene loads; it moves to the persistent scene.
void dontDestroyOnLoad(GameObject* object);

}  // namespace bc
