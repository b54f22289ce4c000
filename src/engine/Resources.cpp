#include "engine/Resources.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Anchors.h"
#include "engine/Behaviour.h"
#include "engine/LayoutPass.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories = [] {
        std::map<std::string, ComponentRegistry::Factory> builtIn;
        builtIn["Image"] = [] { return std::make_unique<Image>(); };
        builtIn["Text"] = [] { return std::make_unique<Text>(); };
        builtIn["Button"] = [] { return std::make_unique<Button>(); };
        builtIn["Toggle"] = [] { return std::make_unique<Toggle>(); };
        builtIn["Slider"] = [] { return std::make_unique<Slider>(); };
        builtIn["GridLayout"] = [] { return std::make_unique<GridLayout>(); };
        return builtIn;
    }();
    return factories;
}

std::vector<std::string>& RootList() {
    static std::vector<std::string> roots;
    return roots;
}
std::map<std::string, std::unique_ptr<nlohmann::json>>& PrefabCache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
    return cache;
}
enum class FileKind { Sprite, Clip };
std::map<std::string, std::optional<std::string>>& FileCache(FileKind kind) {
    static std::map<std::string, std::optional<std::string>> sprites, clips;
    return kind == FileKind::Sprite ? sprites : clips;
}
std::map<std::string, std::optional<Vec2>>& SizeCache() {
    static std::map<std::string, std::optional<Vec2>> cache;
    return cache;
}

Vec3 ReadVec3(const nlohmann::json& node, const char* key, Vec3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() < 2) return fallback;
    auto number = [&](size_t i, float otherwise) {
        return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : otherwise;
    };
    return {number(0, fallback.x), number(1, fallback.y), number(2, fallback.z)};
}

// The value of a numeric attribute such as width="80" inside an opening tag.
std::optional<float> AttributeNumber(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char* start = tag.c_str() + i + 1;
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        if (end != start) return value;
    }
    return std::nullopt;
}

std::optional<Vec2> ReadSvgSize(const std::string& file) {
    std::ifstream in(file);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t start = head.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(start, head.find('>', start) - start);
    auto width = AttributeNumber(tag, "width"), height = AttributeNumber(tag, "height");
    if (!width || !height) return std::nullopt;
    return Vec2{*width, *height};
}

std::optional<Vec2> ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    return Vec2{be32(16), be32(20)};
}

Node* Build(const nlohmann::json& data, Node* parent, int depth);

void ApplyNodeFields(const nlohmann::json& data, Node& node) {
    if (data.contains("name") && data["name"].is_string()) node.SetName(data["name"].get<std::string>());
    const Vec3 pos = ReadVec3(data, "pos", node.localPosition());
    node.SetLocalPosition(pos);
    const Vec3 size = ReadVec3(data, "size", {node.size().x, node.size().y, 0});
    node.SetSize({size.x, size.y});
    if (auto layout = ReadNodeLayout(data, pos, {size.x, size.y}))
        node.SetLayout(*layout);
    else if (NodeLayout* inner = node.layout(); inner && data.contains("pos"))
        inner->tall.offset = {pos.x, pos.y};  // a placed prefab keeps its anchors, hung where this entry says
    node.SetLocalScale(ReadVec3(data, "scale", node.localScale()));
    if (data.contains("rot") && data["rot"].is_number()) node.SetLocalRotation(data["rot"].get<float>());
    if (data.contains("alpha") && data["alpha"].is_number()) node.SetAlpha(data["alpha"].get<float>());
}

Node* Build(const nlohmann::json& data, Node* parent, int depth) {
    if (!data.is_object()) {
        Log::Warning("prefab: a node entry is not an object");
        return nullptr;
    }
    if (depth > 64) {
        Log::Error("prefab: nesting deeper than 64 levels (a prefab that includes itself?)");
        return nullptr;
    }
    Node* node = nullptr;
    if (data.contains("prefab") && data["prefab"].is_string()) {
        const nlohmann::json* inner = Resources::LoadPrefab(data["prefab"].get<std::string>());
        if (!inner) return nullptr;
        node = Build(*inner, parent, depth + 1);
        if (!node) return nullptr;
    } else {
        node = parent->CreateChild(data.value("name", std::string("Node")));
        node->SetActive(false);  // woken up as a whole once built
    }
    ApplyNodeFields(data, *node);
    if (auto it = data.find("components"); it != data.end() && it->is_array()) {
        for (auto& entry : *it) {
            const std::string type = entry.is_object() ? entry.value("type", std::string()) : std::string();
            auto component = ComponentRegistry::Create(type);
            if (!component) {
                Log::Warning("prefab: unknown component type '" + type + "' on node " + node->name());
                continue;
            }
            component->Configure(entry);
            if (entry.contains("enabled") && entry["enabled"].is_boolean())
                component->SetEnabled(entry["enabled"].get<bool>());
            node->Attach(std::move(component));
        }
    }
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (auto& child : *it) {
            Node* built = Build(child, node, depth + 1);
            if (built) built->SetActive(child.value("active", true));
        }
    return node;
}
}  // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& type) { return Factories().count(type) > 0; }

void Resources::SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
    ClearCache();
}
const std::vector<std::string>& Resources::Roots() { return RootList(); }

void Resources::ClearCache() {
    PrefabCache().clear();
    FileCache(FileKind::Sprite).clear();
    FileCache(FileKind::Clip).clear();
    SizeCache().clear();
    TextTable::Forget();
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    for (auto& root : RootList())
        for (auto& extension : extensions) {
            std::filesystem::path file = std::filesystem::path(root) / (path + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) return file.string();
        }
    return std::nullopt;
}

const nlohmann::json* Resources::LoadPrefab(const std::string& path) {
    auto& cache = PrefabCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::unique_ptr<nlohmann::json> prefab;
    if (auto file = FindFile(path, {".json"})) {
        std::ifstream in(*file);
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            Log::Error("prefab " + path + " is not valid JSON");
        else
            prefab = std::make_unique<nlohmann::json>(std::move(parsed));
    }
    const nlohmann::json* raw = prefab.get();
    cache[path] = std::move(prefab);
    return raw;
}

Node* Resources::Instantiate(const nlohmann::json& prefab, Node* parent) {
    if (!parent) return nullptr;
    Node* node = Build(prefab, parent, 0);
    if (!node) return nullptr;
    // Placed in its parent before it wakes, so its Awake already sees its final rectangle.
    LayoutPass::Subtree(*node);
    node->SetActive(prefab.value("active", true));
    return node;
}

Node* Resources::Instantiate(const std::string& path, Node* parent) {
    const nlohmann::json* prefab = LoadPrefab(path);
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

// Sprites and clips are looked up on every use (a sound on every button press); the answer
// for a path never changes while the roots stay, so it is kept.
static std::optional<std::string> CachedLookup(std::map<std::string, std::optional<std::string>>& cache,
                                               const std::string& path, const std::vector<std::string>& extensions) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    return cache[path] = Resources::FindFile(path, extensions);
}

std::optional<std::string> Resources::SpriteFile(const std::string& path) {
    return CachedLookup(FileCache(FileKind::Sprite), path, {".svg", ".png"});
}

std::optional<Vec2> Resources::SpriteSize(const std::string& path) {
    auto& cache = SizeCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = SpriteFile(path)) size = file->ends_with(".svg") ? ReadSvgSize(*file) : ReadPngSize(*file);
    cache[path] = size;
    return size;
}

// The desktop ships WAV; the browser build MP3, which every browser decodes.
std::optional<std::string> Resources::ClipFile(const std::string& path) {
    return CachedLookup(FileCache(FileKind::Clip), path, {".wav", ".ogg", ".mp3"});
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
    auto file = FindFile(path, {""});
    if (!file) return std::nullopt;
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
