#pragma once
// Every save test starts from a fresh install: an empty store, a newly read save and the
// board settings of a fresh process.
#include <gtest/gtest.h>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace save_test {

class FreshInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        GameDefine::Reset();
        Round::Instance().Reset();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        GameDefine::Reset();
        Round::Instance().Reset();
    }
    GameSave& save() { return GameSave::Instance(); }
};

}  // namespace save_test
