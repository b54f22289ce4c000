#pragma once
// A fresh scene with the clock at zero for every test, and a behaviour that writes each of
// its hooks into a journal so tests can compare the order things happened in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace scene_test {

using Journal = std::vector<std::string>;

class Probe : public engine::Behaviour {
public:
    Probe(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    ~Probe() override {
        if (noteFreed) Note("freed");
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        if (noteUpdates) Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        if (noteFixedSteps) Note("FixedUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }

    bool noteUpdates = true;
    bool noteFixedSteps = false;
    bool noteFreed = false;
    std::function<void()> onUpdate;

private:
    Journal* journal_;
    std::string tag_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::ClearRecent();
        scene_ = std::make_unique<engine::Scene>();
    }
    void TearDown() override {
        scene_.reset();
        engine::Time::Reset();
    }

    engine::Scene& scene() { return *scene_; }
    engine::Node* root() { return scene_->root(); }
    // Quarter-second frames keep game time exact in binary floating point.
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) scene_->Frame(seconds);
    }
    // Hooks only: the journal without the lines a test did not ask about.
    Probe* AddProbe(engine::Node* node, const std::string& tag, bool noteUpdates = true) {
        auto* probe = node->AddComponent<Probe>(&journal, tag);
        probe->noteUpdates = noteUpdates;
        return probe;
    }

    Journal journal;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace scene_test
