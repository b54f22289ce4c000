/*
 * Turns the anchoring keys of a prefab's JSON entry into a NodeLayout. The entry is read into the
 * tall anchors first; a "wide" object is then read by the same function over a copy of them, so it
 * needs to name only what differs. Malformed values do not stop the load: a bad anchor falls back
 * to the centre with a warning, and a bad number pair counts as absent. The optional sizes are
 * settled last, because they depend on whether the wide layout brings its own.
 */
#include "engine/Anchors.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// An axis whose two fractions are equal is hung, one whose fractions differ is stretched:
// "top-row" runs from 0 to 1 across and sits at 1 in height, so it stretches sideways and hangs
// from the top edge.
struct NamedAnchor {
    const char* name;
    Vec2 min, max;
};

// Names for the anchors prefabs use most; anything else is written as {"min": .., "max": ..}.
constexpr NamedAnchor kNamed[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}},
    {"top-row", {0, 1}, {1, 1}},
    {"bottom-row", {0, 0}, {1, 0}},
    {"row", {0, 0.5f}, {1, 0.5f}},
    {"left-column", {0, 0}, {0, 1}},
    {"right-column", {1, 0}, {1, 1}},
    {"column", {0.5f, 0}, {0.5f, 1}},
};

// Exactly two numbers make a pair; a missing key and a malformed one both give nothing, so callers
// keep the value they had.
std::optional<Vec2> ReadPair(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float Fraction(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The anchor lines of an entry's "anchor": a name, or {"min": [x, y], "max": [x, y]}.
bool ReadAnchorLines(const nlohmann::json& anchor, Anchors& into, const std::string& where) {
    if (anchor.is_string()) {
        const std::string name = anchor.get<std::string>();
        for (const NamedAnchor& named : kNamed)
            if (name == named.name) {
                into.min = named.min;
                into.max = named.max;
                return true;
            }
        Log::Warning("prefab: " + where + " has the unknown anchor \"" + name + "\"; it hangs at the centre");
        into.min = into.max = {0.5f, 0.5f};
        return false;
    }
    const auto min = anchor.is_object() ? ReadPair(anchor, "min") : std::nullopt;
    const auto max = anchor.is_object() ? ReadPair(anchor, "max") : std::nullopt;
    if (!min || !max) {
        Log::Warning("prefab: " + where +
                     " has an anchor that is neither a name nor {\"min\", \"max\"}; it hangs at the centre");
        into.min = into.max = {0.5f, 0.5f};
        return false;
    }
    // Swapped or outlying lines are put in order and clamped for each axis: min [1, 0.2] with max
    // [0, 1.4] gives (0, 0.2) and (1, 1). Two values beyond the same side clamp to one fraction,
    // which makes that axis hung.
    into.min = {Fraction(std::min(min->x, max->x)), Fraction(std::min(min->y, max->y))};
    into.max = {Fraction(std::max(min->x, max->x)), Fraction(std::max(min->y, max->y))};
    return true;
}

// Reads the anchoring keys an entry gives into `into`, leaving the others as they are.
void ReadAnchoring(const nlohmann::json& entry, Anchors& into, Vec2& size, const std::string& where) {
    if (auto it = entry.find("anchor"); it != entry.end()) ReadAnchorLines(*it, into, where);
    // Unlike the pairs, a position may have more than two elements; only the first two are used.
    if (auto pos = entry.find("pos");
        pos != entry.end() && pos->is_array() && pos->size() >= 2 && (*pos)[0].is_number() && (*pos)[1].is_number())
        into.offset = {(*pos)[0].get<float>(), (*pos)[1].get<float>()};
    // Set in both places: `size` carries on as the node's size, while `into.size` records that
    // this entry itself gave one.
    if (auto given = ReadPair(entry, "size")) {
        size = *given;
        into.size = *given;
    }
    if (auto it = entry.find("margins"); it != entry.end() && it->is_object()) {
        // A side that is missing or not a number keeps its earlier value, so a wide entry can
        // change one margin and inherit the other three.
        const auto side = [&](const char* key, float otherwise) {
            auto value = it->find(key);
            return value != it->end() && value->is_number() ? value->get<float>() : otherwise;
        };
        into.margins = {side("left", into.margins.left), side("bottom", into.margins.bottom),
                        side("right", into.margins.right), side("top", into.margins.top)};
    }
    if (auto it = entry.find("keepAspect"); it != entry.end()) {
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "contain")
            into.aspect = Anchors::Aspect::Contain;
        else if (mode == "cover")
            into.aspect = Anchors::Aspect::Cover;
        else
            Log::Warning("prefab: " + where +
                         " keeps an aspect that is neither \"contain\" nor \"cover\"; it stretches");
    }
    if (auto minimum = ReadPair(entry, "minSize"))
        into.minSize = {std::max(0.0f, minimum->x), std::max(0.0f, minimum->y)};
    if (auto it = entry.find("bleed"); it != entry.end() && it->is_boolean()) into.bleed = it->get<bool>();
    // The shape is a ratio of width to height, so a size with a zero or negative side leaves the
    // earlier shape in place.
    if (size.x > 0 && size.y > 0) into.shape = size;
}

}  // namespace

std::optional<NodeLayout> ReadNodeLayout(const nlohmann::json& entry, Vec3 pos, Vec2 size) {
    if (!entry.is_object() || !entry.contains("anchor")) return std::nullopt;
    const auto name = entry.find("name");
    const std::string where = "node " + (name != entry.end() && name->is_string() ? name->get<std::string>() : "?");
    NodeLayout layout;
    // The caller's position is the starting offset; a valid "pos" in the entry replaces it.
    layout.tall.offset = {pos.x, pos.y};
    ReadAnchoring(entry, layout.tall, size, where);
    layout.tall.size = size;
    if (auto it = entry.find("wide"); it != entry.end()) {
        if (it->is_object()) {
            Anchors wide = layout.tall;
            // Cleared so that after the read a size here can only have come from the wide entry,
            // not from the tall copy. With a tall size of 200 by 100 and a wide one of 300 by 100,
            // both are kept for switching either way.
            wide.size.reset();
            Vec2 wideSize = size;
            ReadAnchoring(*it, wide, wideSize, where + " (wide)");
            layout.wide = wide;
            // Turning back takes the tall size again only if the wide one changed it.
            if (!layout.wide->size) layout.tall.size.reset();
        } else {
            Log::Warning("prefab: " + where + " has a \"wide\" that is not an object; it keeps its anchors");
        }
    }
    // With no wide anchors the node never changes layouts, so there is no size to take back.
    if (!layout.wide) layout.tall.size.reset();
    return layout;
}

}  // namespace engine
