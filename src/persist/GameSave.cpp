#include "persist/GameSave.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "persist/GameLimits.h"
#include "persist/PreferenceStore.h"
#include "persist/StoredValues.h"

namespace {
std::unique_ptr<GameSave>& Holder() {
    static std::unique_ptr<GameSave> holder;
    return holder;
}
constexpr size_t kSpecialKinds = 15;
}  // namespace

GameSave& GameSave::Instance() {
    if (!Holder()) Holder().reset(new GameSave());
    return *Holder();
}

void GameSave::Reload() {
    std::unique_ptr<GameSave> fresh(new GameSave());
    if (Holder()) {
        fresh->onChangeGold = std::move(Holder()->onChangeGold);
        fresh->onSavedRoundCleared = std::move(Holder()->onSavedRoundCleared);
    }
    Holder() = std::move(fresh);
}

GameSave::GameSave() {
    LoadFarm();
    LoadRemoteParams();
}

int GameSave::PlatformId() const { return engine::ParseNumber<int>(m_strPlatformID).value_or(1); }

void GameSave::LoadFarm() {
    for (int type = 0; type < 4; ++type)
        mySeeds[type] =
            StoredValues::ReadIntWithin("ManorSeedType_" + std::to_string(type), 0, 0, GameLimits::kMaxSeeds);
    for (int plot = 0; plot < 12; ++plot) {
        const std::string index = std::to_string(plot);
        manorLandState[plot] = PreferenceStore::GetInt("ManorLandState_" + index, manorLandState[plot]);
        manorLandTime[plot] = PreferenceStore::GetString("ManorLandTime_" + index, manorLandTime[plot]);
        landSeedType[plot] = PreferenceStore::GetInt("ManorLandSeedType_" + index, landSeedType[plot]);
        manorSpeedUpState[plot] = PreferenceStore::GetInt("ManorSpeedUpState_" + index, manorSpeedUpState[plot]);
    }
}

void GameSave::LoadRemoteParams() {
    QXVersion = PreferenceStore::GetString("QXVersion", QXVersion);
    QXIrate = PreferenceStore::GetInt("QXIrate", QXIrate);
    QXBug = PreferenceStore::GetInt("QXBug", QXBug);
}

void GameSave::SetRemoteParams(const std::optional<std::string>& version, std::optional<int32_t> irate,
                               std::optional<int32_t> bug) {
    if (version) PreferenceStore::SetString("QXVersion", QXVersion = *version);
    if (irate) PreferenceStore::SetInt("QXIrate", QXIrate = *irate);
    if (bug) PreferenceStore::SetInt("QXBug", QXBug = *bug);
    PreferenceStore::Save();
}

void GameSave::SetIntKey(const std::string& key, int32_t value) {
    PreferenceStore::SetInt(key, value);
    PreferenceStore::Save();
}

void GameSave::SetListKey(const std::string& key, const std::vector<int>& list) {
    PreferenceStore::SetString(key, StoredValues::EncodeIntList(list));
    PreferenceStore::Save();
}

bool GameSave::SaveInit(GameModel gameType, bool challenge) {
    saveIsChallenge_ = challenge;
    const std::string record = GameModelName(gameType);  // the records are the mode's
    const std::string mode = (challenge ? "Challenge" : "") + record;
    const std::string apart = challenge ? "_Challenge" : "";
    SaveMapKey = "SaveMap_" + mode;
    SaveBallKey = "SaveBall_" + mode;
    SaveSaveScoreKey = "SaveScore_" + mode;
    SaveHighScoreKey = "HighScore_" + record;
    SaveHighComboKey = "HighCombo_" + mode;
    SaveHisHighComboKey = "HisHighCombo_" + record;
    SaveLevelKey = "SaveLevel_" + mode;
    SaveLevelEliBallsKey = "SaveLevelEliBallsKey" + mode;
    SaveTempPropKey = "SaveTempProp_" + mode;
    SaveMapTypeKey = "SaveMapType_" + mode;
    SaveBallTypeKey = "SaveBallType_" + mode;
    SaveSpecialBallCount = "SaveSpecialBallCount" + mode;
    SaveFreezeStepsKey = "SaveFreezeSteps_" + mode;
    SaveLostKey = "SaveLost_" + mode;
    SaveMapStepKey = "SaveMapStep_" + mode;
    SaveSeedKey = "SaveSeed_" + mode;
    SaveDrawsKey = "SaveDraws_" + mode;
    SaveBallBombKey = "SaveBallBomb_" + mode;
    SaveStepKey = "qx_kolu_sp_setp_count" + apart;
    SaveLastSpecialStepKey = "qx_kolu_sp_last_spball_count" + apart;
    SaveBombKeyPrefix = "kolu_save_bomb_type_" + std::string(challenge ? "Challenge_" : "");
    SaveRelivePrefix = "qx_kolu_relive_count" + apart;
    // Any stored board is a saved round, even one that cannot be read whole: the continue
    // screen tells the player, and nothing is erased before a new round is chosen.
    return !PreferenceStore::GetString(SaveMapKey, "").empty();
}

std::vector<int> GameSave::SaveMap() const { return StoredValues::ReadIntList(SaveMapKey); }
void GameSave::SetSaveMap(const std::vector<int>& list) { SetListKey(SaveMapKey, list); }
std::vector<int> GameSave::SaveBall() const { return StoredValues::ReadIntList(SaveBallKey); }
void GameSave::SetSaveBall(const std::vector<int>& list) { SetListKey(SaveBallKey, list); }
std::vector<int> GameSave::SaveMapType() const { return StoredValues::ReadIntList(SaveMapTypeKey); }
void GameSave::SetSaveMapType(const std::vector<int>& list) { SetListKey(SaveMapTypeKey, list); }
std::vector<int> GameSave::SaveMapStep() const { return StoredValues::ReadIntList(SaveMapStepKey); }
void GameSave::SetSaveMapStep(const std::vector<int>& list) { SetListKey(SaveMapStepKey, list); }
std::vector<int> GameSave::SaveBallBomb() const { return StoredValues::ReadIntList(SaveBallBombKey); }
void GameSave::SetSaveBallBomb(const std::vector<int>& list) { SetListKey(SaveBallBombKey, list); }
std::vector<int> GameSave::SaveBallType() const { return StoredValues::ReadIntList(SaveBallTypeKey); }
void GameSave::SetSaveBallType(const std::vector<int>& list) { SetListKey(SaveBallTypeKey, list); }
std::vector<int> GameSave::SaveTempProp() const { return StoredValues::ReadIntList(SaveTempPropKey); }
void GameSave::SetSaveTempProp(const std::vector<int>& list) { SetListKey(SaveTempPropKey, list); }

int32_t GameSave::SaveScore() {
    return saveScore = StoredValues::ReadIntWithin(SaveSaveScoreKey, saveScore, 0, GameLimits::kMaxScore);
}
void GameSave::SetSaveScore(int32_t value) {
    saveScore = value;
    SetIntKey(SaveSaveScoreKey, value);
}
int32_t GameSave::HighScore() {
    return highScore = StoredValues::ReadIntWithin(SaveHighScoreKey, 0, 0, GameLimits::kMaxScore);
}
void GameSave::SetHighScore(int32_t value) {
    highScore = value;
    SetIntKey(SaveHighScoreKey, value);
}
int32_t GameSave::HighCombo() const { return PreferenceStore::GetInt(SaveHighComboKey, 1); }
void GameSave::SetHighCombo(int32_t value) { SetIntKey(SaveHighComboKey, value); }
int32_t GameSave::HisHighCombo() const { return PreferenceStore::GetInt(SaveHisHighComboKey, 1); }
void GameSave::SetHisHighCombo(int32_t value) { SetIntKey(SaveHisHighComboKey, value); }
int32_t GameSave::SaveLevel() const { return StoredValues::ReadIntWithin(SaveLevelKey, 0, 0, GameLimits::kMaxLevel); }
void GameSave::SetSaveLevel(int32_t value) { SetIntKey(SaveLevelKey, value); }
int32_t GameSave::SaveFreezeSteps() const {
    return StoredValues::ReadIntWithin(SaveFreezeStepsKey, 0, 0, GameLimits::kMaxFreezeSteps);
}
void GameSave::SetSaveFreezeSteps(int32_t value) { SetIntKey(SaveFreezeStepsKey, value); }
bool GameSave::SaveLost() const { return StoredValues::ReadIntWithin(SaveLostKey, 0, 0, 1) == 1; }
void GameSave::SetSaveLost(bool lost) { SetIntKey(SaveLostKey, lost ? 1 : 0); }
std::string GameSave::SaveSeed() const { return PreferenceStore::GetString(SaveSeedKey, ""); }
std::string GameSave::SaveDraws() const { return PreferenceStore::GetString(SaveDrawsKey, ""); }
void GameSave::SetSaveSeedAndDraws(uint64_t seed, uint64_t draws) {
    PreferenceStore::SetString(SaveSeedKey, std::to_string(seed));
    PreferenceStore::SetString(SaveDrawsKey, std::to_string(draws));
    PreferenceStore::Save();
}

std::string GameSave::SavedChallengeCode(GameModel mode) const {
    return PreferenceStore::GetString("ChallengeCode_" + GameModelName(mode), "");
}
void GameSave::SetSavedChallengeCode(GameModel mode, const std::string& code) {
    PreferenceStore::SetString("ChallengeCode_" + GameModelName(mode), code);
    PreferenceStore::SetString("ChallengeLast", code);
    PreferenceStore::Save();
}
std::string GameSave::LastChallengeCode() const { return PreferenceStore::GetString("ChallengeLast", ""); }

bool GameSave::HasSavedRound(GameModel mode, bool challenge) const {
    return !PreferenceStore::GetString("SaveMap_" + std::string(challenge ? "Challenge" : "") + GameModelName(mode), "")
                .empty();
}

int32_t GameSave::SaveLevelEliBallCount() const { return PreferenceStore::GetInt(SaveLevelEliBallsKey, 0); }
void GameSave::SetSaveLevelEliBallCount(int32_t value) { SetIntKey(SaveLevelEliBallsKey, value); }

std::vector<int> GameSave::SaveSpecialCount() const {
    std::vector<int> counts = StoredValues::ReadJsonIntArray(SaveSpecialBallCount, std::vector<int>(kSpecialKinds, 0));
    if (counts.size() != kSpecialKinds) {
        engine::Log::Warning("stored " + SaveSpecialBallCount + " does not hold 15 counts; reading zeros");
        counts.assign(kSpecialKinds, 0);
    }
    return counts;
}

void GameSave::SetSaveSpecialCount(const std::vector<int>& counts) {
    PreferenceStore::SetString(SaveSpecialBallCount, StoredValues::EncodeJsonIntArray(counts));
    PreferenceStore::Save();
}

int32_t GameSave::GetStaticModeHighScore() const {
    return StoredValues::ReadIntWithin("HighScore_Classic9x9", 0, 0, GameLimits::kMaxScore);
}

int32_t GameSave::Gold() { return gold = StoredValues::ReadIntWithin("Gold", gold, 0, GameLimits::kMaxGold); }
void GameSave::AddGold(int32_t amount) { SetGold(GameLimits::AddWithin(Gold(), amount, GameLimits::kMaxGold)); }
void GameSave::SetGold(int32_t value) {
    value = std::clamp(value, 0, GameLimits::kMaxGold);
    gold = value;
    // Stored first, so a display that reads the balance back in the callback sees the new one.
    SetIntKey("Gold", value);
    onChangeGold.Invoke(value);
}
int32_t GameSave::GameTime() { return gameTime = PreferenceStore::GetInt("GameTime", gameTime); }
void GameSave::SetGameTime(int32_t minutes) {
    gameTime = minutes;
    SetIntKey("GameTime", minutes);
}
int32_t GameSave::LastGameTime() { return lastGameTime = PreferenceStore::GetInt("LastGameTime", lastGameTime); }
void GameSave::SetLastGameTime(int32_t minutes) {
    lastGameTime = minutes;
    SetIntKey("LastGameTime", minutes);
}
int32_t GameSave::UseSkinID() const { return PreferenceStore::GetInt("UseSkinIDKey", 0); }
void GameSave::SetUseSkinID(int32_t id) { PreferenceStore::SetInt("UseSkinIDKey", id); }
bool GameSave::MusicOn() const { return PreferenceStore::GetInt("BGMMusic_SetUp", 0) == 0; }
void GameSave::SetMusicOn(bool on) { PreferenceStore::SetInt("BGMMusic_SetUp", on ? 0 : 1); }
bool GameSave::SoundEffectsOn() const { return PreferenceStore::GetInt("EffSound_SetUp", 0) == 0; }
void GameSave::SetSoundEffectsOn(bool on) { PreferenceStore::SetInt("EffSound_SetUp", on ? 0 : 1); }
bool GameSave::VibrationOn() const { return PreferenceStore::GetInt("Vibration_SetUp", 0) == 0; }
void GameSave::SetVibrationOn(bool on) { PreferenceStore::SetInt("Vibration_SetUp", on ? 0 : 1); }

int32_t GameSave::ReliveState(int32_t nMode) const {
    return PreferenceStore::GetInt(SaveRelivePrefix + std::to_string(nMode), 0);
}
void GameSave::SetReliveState(int32_t nMode, int32_t state) {
    PreferenceStore::SetInt(SaveRelivePrefix + std::to_string(nMode), state);
}

void GameSave::ClearGameSaveFile() {
    engine::Log::Info("the saved round is cleared");
    SetSaveMap({});
    SetSaveBall({});
    saveScore = 0;
    SetIntKey(SaveSaveScoreKey, 0);
    SetSaveLevel(0);
    SetHighCombo(0);
    SetSaveTempProp({});
    SetSaveFreezeSteps(0);
    SetSaveLost(false);
    SetSaveBallType({});
    SetSaveBallBomb({});
    SetSaveMapType({});
    SetSaveMapStep({});
    // The round's draws go with it; its steps are the round's (Round::ClearSavedRound).
    PreferenceStore::SetString(SaveSeedKey, "");
    PreferenceStore::SetString(SaveDrawsKey, "");
    SetSaveSpecialCount(std::vector<int>(kSpecialKinds, 0));
    onSavedRoundCleared.Invoke();
}

bool GameSave::ValidPlot(int32_t nIndex) {
    if (nIndex >= 0 && nIndex < 12) return true;
    engine::Log::Warning("farm plot " + std::to_string(nIndex) + " does not exist");
    return false;
}

void GameSave::SaveNewSeed(int32_t nType, int32_t nCount) {
    if (nType < 0 || nType >= 4) {
        engine::Log::Warning("seed type " + std::to_string(nType) + " does not exist");
        return;
    }
    // Seeds won at the end of a round land here too: the count stays within what the farm holds.
    mySeeds[nType] = GameLimits::AddWithin(mySeeds[nType], nCount, GameLimits::kMaxSeeds);
    SetIntKey("ManorSeedType_" + std::to_string(nType), mySeeds[nType]);
}

int32_t GameSave::GetLandState(int32_t nIndex) {
    if (!ValidPlot(nIndex)) return -2;
    return manorLandState[nIndex] =
               PreferenceStore::GetInt("ManorLandState_" + std::to_string(nIndex), manorLandState[nIndex]);
}
void GameSave::ChangeLandState(int32_t nIndex, int32_t nState) {
    if (!ValidPlot(nIndex)) return;
    manorLandState[nIndex] = nState;
    SetIntKey("ManorLandState_" + std::to_string(nIndex), nState);
}
int32_t GameSave::GetSpeedUpState(int32_t nIndex) {
    if (!ValidPlot(nIndex)) return -1;
    return manorSpeedUpState[nIndex] =
               PreferenceStore::GetInt("ManorSpeedUpState_" + std::to_string(nIndex), manorSpeedUpState[nIndex]);
}
void GameSave::ChangeSpeedUpState(int32_t nIndex, int32_t nState) {
    if (!ValidPlot(nIndex)) return;
    manorSpeedUpState[nIndex] = nState;
    SetIntKey("ManorSpeedUpState_" + std::to_string(nIndex), nState);
}
int32_t GameSave::GetLandSeedType(int32_t nIndex) {
    if (!ValidPlot(nIndex)) return 0;
    return landSeedType[nIndex] =
               PreferenceStore::GetInt("ManorLandSeedType_" + std::to_string(nIndex), landSeedType[nIndex]);
}
void GameSave::ChangeLandSeedType(int32_t nIndex, int32_t nType) {
    if (!ValidPlot(nIndex)) return;
    landSeedType[nIndex] = nType;
    SetIntKey("ManorLandSeedType_" + std::to_string(nIndex), nType);
}
std::string GameSave::GetLandTime(int32_t nIndex) {
    if (!ValidPlot(nIndex)) return "0";
    return manorLandTime[nIndex] =
               PreferenceStore::GetString("ManorLandTime_" + std::to_string(nIndex), manorLandTime[nIndex]);
}
void GameSave::SetRipeTime(int32_t nIndex, int32_t nHour) {
    UpdateLandRipeTime(nIndex, engine::Clock::Now().AddHours(nHour).ToText());
}
void GameSave::UpdateLandRipeTime(int32_t nIndex, const std::string& newRipeTime) {
    if (!ValidPlot(nIndex)) return;
    manorLandTime[nIndex] = newRipeTime;
    PreferenceStore::SetString("ManorLandTime_" + std::to_string(nIndex), newRipeTime);
    PreferenceStore::Save();
}
int32_t GameSave::ManorLevel() { return manorLevel = PreferenceStore::GetInt("Manor_Level", manorLevel); }
void GameSave::SetManorLevel(int32_t value) {
    manorLevel = value;
    SetIntKey("Manor_Level", value);
}
int32_t GameSave::ManorExp() { return manorExp = PreferenceStore::GetInt("Manor_Exp", manorExp); }
void GameSave::SetManorExp(int32_t value) {
    manorExp = value;
    SetIntKey("Manor_Exp", value);
}
