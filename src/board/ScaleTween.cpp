/*
 * Runs a one-shot scale and fade on the component's node. Update adds up frame time and turns it
 * into a progress of 0 to 1, which Apply blends into both values. PlayForward only sets the tween
 * going and keeps the elapsed time, so after a finished run ResetToBeginning has to come first for
 * it to play again from the start.
 */
#include "board/ScaleTween.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace {
engine::Vec3 ReadScale(const nlohmann::json& fields, const char* key, engine::Vec3 fallback) {
    auto it = fields.find(key);
    // One bad element rejects the whole array, so a scale is never half read; [2, 3] is enough and
    // gets z = 1.
    if (it == fields.end() || !it->is_array() || it->size() < 2) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 1.0f};
}
float ReadFloat(const nlohmann::json& fields, const char* key, float fallback) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

void ScaleTween::Configure(const nlohmann::json& fields) {
    from = ReadScale(fields, "from", from);
    to = ReadScale(fields, "to", to);
    alphaFrom = ReadFloat(fields, "alphaFrom", alphaFrom);
    alphaTo = ReadFloat(fields, "alphaTo", alphaTo);
    duration = ReadFloat(fields, "duration", duration);
}

void ScaleTween::ResetToBeginning() {
    playing_ = false;
    elapsed_ = 0;
    Apply(0);
}

void ScaleTween::PlayForward() { playing_ = true; }

void ScaleTween::Update(float deltaTime) {
    if (!playing_) return;
    elapsed_ += deltaTime;
    // A zero or negative duration lands on the end values in the first Update.
    const float progress = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    Apply(progress);
    if (progress >= 1) playing_ = false;
}

void ScaleTween::Apply(float progress) {
    if (!node()) return;
    node()->SetLocalScale(from + (to - from) * progress);
    node()->SetAlpha(alphaFrom + (alphaTo - alphaFrom) * progress);
}
