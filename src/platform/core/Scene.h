#pragma once
// A loaded scene: its root objects in creation order. Scenes are built by registered builder
// functions (content/), by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace bc {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* root(int index) const;
  // "Root/Child/Leaf" from this scene's roots; the first match in order at each level.
  GameObject* find(std::string_view path) const;
  // Every object in tree order (depth first, children in order), over a TreeWalk snapshot.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;

  // --- engine side ---------------------------------------------------------------------------
  void adoptRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> detachRoot(GameObject* root);
  bool unloading = false;

 private:
  friend class GameObject;  // setSiblingIndex reorders the roots
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// A walk over a snapshot of the tree: the objects present when it was filled, in tree order, as
// handles. The walking function may create, move or destroy objects without changing what the
// walk visits; an object freed meanwhile is passed over. Buffers are reused (nested walks get
// their own), so a walk in steady play allocates nothing. Main thread only.
class TreeWalk {
 public:
  TreeWalk();
  ~TreeWalk();
  TreeWalk(const TreeWalk&) = delete;
  TreeWalk& operator=(const TreeWalk&) = delete;
  void addScene(const Scene& scene);
  void addSubtree(GameObject& root);
  void visit(const std::function<void(GameObject&)>& fn) const;

 private:
  std::vector<Ref<GameObject>>& objects_;
};

}  // namespace bc
