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
  // Every object in tree order (depth first, children in order).
  void forEachObject(const std::function<void(GameObject&)>& fn) const;

  // --- engine side ---------------------------------------------------------------------------
  void adoptRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> detachRoot(GameObject* root);
  bool unloading = false;

 private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace bc
