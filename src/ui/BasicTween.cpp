#include "ui/BasicTween.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"

namespace {
constexpr float kPi = 3.14159265f;

engine::Vec3 ReadVec3(const nlohmann::json& fields, const char* key, engine::Vec3 fallback) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array()) return fallback;
    auto number = [&](size_t i, float otherwise) {
        return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : otherwise;
    };
    return {number(0, fallback.x), number(1, fallback.y), number(2, fallback.z)};
}

// Reads an enum stored as its number; a number out of range is a layout mistake worth seeing.
template <class E>
E ReadEnum(const nlohmann::json& fields, const char* key, E fallback, int count) {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() >= count) {
        engine::Log::Warning(std::string("BasicTween: ") + key + " " + it->dump() + " is not 0.." +
                             std::to_string(count - 1));
        return fallback;
    }
    return static_cast<E>(it->get<int>());
}
}  // namespace

bool TweenCurve::FromName(const std::string& name, TweenCurve& out) {
    static const std::pair<const char*, Shape> kNames[] = {
        {"linear", Shape::Linear},
        {"easeIn", Shape::EaseIn},
        {"easeOut", Shape::EaseOut},
        {"easeInOut", Shape::EaseInOut},
        {"pingpongSine", Shape::PingPongSine},
    };
    for (auto& [known, shape] : kNames)
        if (name == known) {
            out = TweenCurve(shape);
            return true;
        }
    return false;
}

TweenCurve TweenCurve::FromKeys(std::vector<engine::Vec2> keys) {
    TweenCurve curve(Shape::Keys);
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.x < b.x; });
    curve.keys_ = std::move(keys);
    if (curve.keys_.empty()) curve.shape_ = Shape::Linear;
    return curve;
}

float TweenCurve::Evaluate(float t) const {
    switch (shape_) {
        case Shape::Linear:
            return t;
        case Shape::EaseIn:
            return t * t;
        case Shape::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Shape::EaseInOut:
            return t * t * (3 - 2 * t);
        case Shape::PingPongSine:
            return std::sin(kPi * t);
        case Shape::Keys: {
            if (keys_.empty()) return t;
            if (t <= keys_.front().x) return keys_.front().y;
            for (size_t i = 1; i < keys_.size(); ++i) {
                const engine::Vec2 a = keys_[i - 1], b = keys_[i];
                if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
            }
            return keys_.back().y;
        }
    }
    return t;
}

float BasicTween::Progress(TweenType type, float elapsed, float length) {
    // A tween without length is at its end at once (and a division by zero is no answer).
    if (!(length > 0)) return 1;
    if (elapsed < 0) elapsed = 0;
    switch (type) {
        case TweenType::Once:
            return std::min(elapsed / length, 1.0f);
        case TweenType::Loop:
            return std::fmod(elapsed, length) / length;
        case TweenType::PingPong: {
            const float rest = std::fmod(elapsed, length);
            const long passes = static_cast<long>(std::floor(elapsed / length));
            return passes % 2 == 0 ? rest / length : (length - rest) / length;
        }
    }
    return 1;
}

void BasicTween::Configure(const nlohmann::json& fields) {
    tweenType = ReadEnum(fields, "tweenType", tweenType, 3);
    objType = ReadEnum(fields, "objType", objType, 3);
    from = ReadVec3(fields, "from", from);
    to = ReadVec3(fields, "to", to);
    if (auto it = fields.find("timeLength"); it != fields.end() && it->is_number()) timeLength = it->get<float>();
    playOnEnable = fields.value("playOnEnable", playOnEnable);
    if (auto it = fields.find("curve"); it != fields.end()) {
        if (it->is_string()) {
            if (!TweenCurve::FromName(it->get<std::string>(), curve))
                engine::Log::Warning("BasicTween: unknown curve \"" + it->get<std::string>() + "\", using linear");
        } else if (it->is_array()) {
            std::vector<engine::Vec2> keys;
            for (auto& key : *it)
                if (key.is_array() && key.size() >= 2 && key[0].is_number() && key[1].is_number())
                    keys.push_back({key[0].get<float>(), key[1].get<float>()});
            curve = TweenCurve::FromKeys(std::move(keys));
        }
    }
}

void BasicTween::Awake() {
    startPos = node()->WorldPosition();
    startRotation = node()->WorldRotation();
    startScale = node()->localScale();
}

void BasicTween::OnEnable() {
    if (!playOnEnable) return;
    frame = 0;
    Play();
}

void BasicTween::Play() {
    node()->SetLocalScale(startScale);
    isStart = true;
    stepPending_ = true;
}

void BasicTween::Clear() {
    frame = 0;
    isStart = false;
    node()->SetLocalScale(startScale);
}

void BasicTween::Update(float deltaTime) {
    if (isStart) Step(deltaTime);
}

engine::WakeUp BasicTween::NextUpdate() const {
    const bool finishedOnce = tweenType == TweenType::Once && Frame() >= 1 && !OnFinished;
    const bool moving = isStart && (stepPending_ || !finishedOnce);
    return moving ? engine::WakeUp::Now() : engine::WakeUp::Never();
}

void BasicTween::Step(float deltaTime) {
    stepPending_ = false;
    frame += deltaTime;
    const float progress = Frame();
    const float factor = std::clamp(curve.Evaluate(progress), 0.0f, 1.0f);
    Apply(from + (to - from) * factor);
    if (tweenType != TweenType::Once || progress < 1 || !OnFinished) return;
    isStart = false;
    GameEvent<> finished = OnFinished;  // a copy: the callback may set a new one
    finished.Invoke();
    if (!IsAlive()) return;  // the callback closed the screen this tween was on
    Clear();
    OnFinished = {};
}

void BasicTween::Apply(engine::Vec3 value) {
    switch (objType) {
        case TweenObjType::Rotation:
            node()->SetWorldRotation(value.z);
            break;
        case TweenObjType::Position:
            node()->SetWorldPosition(value);
            break;
        case TweenObjType::Scale:
            node()->SetLocalScale(value);
            break;
    }
}
