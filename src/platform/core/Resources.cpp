/*
 * Keeps one process-wide registry of prefab builders, asset loaders and file loaders.
 * Instantiating runs a builder between the engine's beginBuild and endBuild. Loading an asset
 * tries the cache, then the content folder, then the registered loader, and caches what it gets.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc::Resources {
namespace {
struct AssetEntry {
  // Empty when the entry was created by loadAsset for an asset that exists only as a content file.
  detail::AnyLoader loader;
  std::shared_ptr<void> cached;
};
struct FileLoader {
  std::type_index type;
  std::string extension;
  std::function<std::shared_ptr<void>(const std::string&)> load;
};
struct Registry {
  std::map<std::string, PrefabBuilder, std::less<>> prefabs;
  std::map<std::pair<std::type_index, std::string>, AssetEntry> assets;
  std::vector<FileLoader> fileLoaders;
  std::string contentFolder;
};
Registry& reg() {
  static Registry r;
  return r;
}
}  // namespace

void registerPrefab(std::string_view path, PrefabBuilder builder) { reg().prefabs[std::string(path)] = std::move(builder); }

bool hasPrefab(std::string_view path) { return reg().prefabs.find(path) != reg().prefabs.end(); }

GameObject* instantiate(std::string_view path, GameObject* parent) {
  auto it = reg().prefabs.find(path);
  if (it == reg().prefabs.end()) {
    logLine("Resource not found: " + std::string(path));
    return nullptr;
  }
  Engine* engine = Engine::current();
  if (engine) engine->beginBuild();
  GameObject* root = nullptr;
  try {
    root = it->second(parent);
  } catch (const std::exception& ex) {
    logLine("Error while building " + std::string(path) + ": " + ex.what());
  }
  // Reached after a caught std::exception too, so beginBuild still gets its match; root is then
  // null.
  if (engine) engine->endBuild();
  return root;
}

namespace detail {
void registerAsset(std::type_index type, std::string_view path, AnyLoader loader) {
  // Replaces the whole entry, so registering a path again drops the cached asset and the next load
  // makes a new one.
  reg().assets[{type, std::string(path)}] = AssetEntry{std::move(loader), nullptr};
}

void registerFileLoader(std::type_index type, std::string_view extension,
                        std::function<std::shared_ptr<void>(const std::string&)> loader) {
  reg().fileLoaders.push_back({type, std::string(extension), std::move(loader)});
}

std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path, const char* typeName, bool quiet) {
  Registry& r = reg();
  // The type is part of the key, so one path can hold assets of several types.
  auto key = std::make_pair(type, std::string(path));
  auto it = r.assets.find(key);
  if (it != r.assets.end() && it->second.cached) return it->second.cached;
  // A file in the content folder wins over the built-in asset.
  if (!r.contentFolder.empty()) {
    // Loaders are tried in registration order. One whose file is absent or unreadable gives way to
    // the next, and finally to the built-in asset.
    for (const auto& fl : r.fileLoaders) {
      if (fl.type != type) continue;
      std::string file = r.contentFolder + "/" + std::string(path) + "." + fl.extension;
      // With an error code, exists() reports a file system error as false instead of throwing.
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) continue;
      if (auto asset = fl.load(file)) {
        r.assets[key].cached = asset;
        return asset;
      }
      logLine("Resource file could not be read: " + file);
    }
  }
  if (it == r.assets.end()) {
    if (!quiet) logLine("Resource not found: " + std::string(path) + " (" + typeName + ")");
    return nullptr;
  }
  // A null result isn't treated as cached, so the next load calls the loader again.
  it->second.cached = it->second.loader ? it->second.loader() : nullptr;
  if (!it->second.cached && !quiet) logLine("Resource could not be made: " + std::string(path));
  return it->second.cached;
}
}  // namespace detail

// Assets already cached are still returned from the cache; the new folder counts only for those
// not yet loaded.
void setContentFolder(std::string folder) { reg().contentFolder = std::move(folder); }

void clear() {
  Registry& r = reg();
  r.prefabs.clear();
  r.assets.clear();
  r.fileLoaders.clear();
  r.contentFolder.clear();
}

}  // namespace bc::Resources
