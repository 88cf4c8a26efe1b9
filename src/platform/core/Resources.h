#pragma once
// Resources by path ("Fish/2", "FishRodModel/1", "Environment/OceanHeavy"): a registry maps a
// path to a prefab (a function that builds a subtree) or to an asset (a picture, a clip). content/
// registers the built-in procedural content at start. A missing path is one logged line and an
// empty result, never a crash.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace bc::Resources {

// Builds the prefab's objects under `parent` (a root of the current scene when null) and
// returns its root object.
using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

void registerPrefab(std::string_view path, PrefabBuilder builder);
bool hasPrefab(std::string_view path);
// Builds a copy; its behaviours wake together once the whole subtree exists.
GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);

namespace detail {
using AnyLoader = std::function<std::shared_ptr<void>()>;
void registerAsset(std::type_index type, std::string_view path, AnyLoader loader);
std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path, const char* typeName, bool quiet);
void registerFileLoader(std::type_index type, std::string_view extension,
                        std::function<std::shared_ptr<void>(const std::string& file)> loader);
}  // namespace detail

// An asset made on first use (the result is kept).
template <typename T>
void registerAsset(std::string_view path, std::function<std::shared_ptr<T>()> make) {
  detail::registerAsset(typeid(T), path, [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
}
template <typename T>
void registerAsset(std::string_view path, std::shared_ptr<T> asset) {
  detail::registerAsset(typeid(T), path, [asset]() -> std::shared_ptr<void> { return asset; });
}
// The asset at `path`, or null with a log line when there is none.
template <typename T>
std::shared_ptr<T> load(std::string_view path) {
  return std::static_pointer_cast<T>(detail::loadAsset(typeid(T), path, typeid(T).name(), false));
}
// The same without the log line, for optional assets.
template <typename T>
std::shared_ptr<T> tryLoad(std::string_view path) {
  return std::static_pointer_cast<T>(detail::loadAsset(typeid(T), path, typeid(T).name(), true));
}

// A folder whose files override built-in assets of the same path: "<folder>/<path>.<ext>",
// read by the loader registered for that asset type and extension.
void setContentFolder(std::string folder);
template <typename T>
void registerFileLoader(std::string_view extension, std::function<std::shared_ptr<T>(const std::string&)> loader) {
  detail::registerFileLoader(typeid(T), extension,
                             [loader = std::move(loader)](const std::string& f) -> std::shared_ptr<void> { return loader(f); });
}

// Forgets every registration and cached asset (tests).
void clear();

}  // namespace bc::Resources
