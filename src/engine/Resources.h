#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Node;

// Makes components by the type names that prefabs use. The game registers its Behaviours
// once at start-up; the engine registers its widgets.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register(const std::string& type) {
        Register(type, [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& type);
    static bool Has(const std::string& type);
};

// Resources by path, searched in each root in turn: "UI/UI_Lobby" is the prefab
// <root>/UI/UI_Lobby.json, "Sprites/BallImg/PiFu0_1" a sprite .svg or .png, "Sound/bgm/x" a clip.
class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    static const nlohmann::json* LoadPrefab(const std::string& path);
    static bool HasPrefab(const std::string& path) { return LoadPrefab(path) != nullptr; }
    // Builds the prefab's nodes under parent and attaches the components it names; the new
    // subtree wakes up (Awake, OnEnable) once it is complete.
    static Node* Instantiate(const nlohmann::json& prefab, Node* parent);
    static Node* Instantiate(const std::string& path, Node* parent);
    static Node* Instantiate(const char* path, Node* parent) { return Instantiate(std::string(path), parent); }

    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static std::optional<std::string> SpriteFile(const std::string& path);
    static std::optional<Vec2> SpriteSize(const std::string& path);
    static std::optional<std::string> ClipFile(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);  // "settings.json" etc.

    static void ClearCache();
};

}  // namespace engine
