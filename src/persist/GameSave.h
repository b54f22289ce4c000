#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameEvent.h"
#include "persist/GameModel.h"

// Words of the save that come from the game's first builds (the stored keys keep them):
//   qx_kolu_…      the prefix of the game's own stored keys
//   g_b…, g_…      values that were once process-wide flags
//   Relive         revival: one more go at a lost round, for a video or gold
//   Manor          the farm; seeds, plots and its level are kept under its names
//   …_SetUp        the settings' switches, stored as 0 for on
//
// Everything the player keeps between launches, through typed accessors over the store.
// A getter reads its key with the in-memory copy as the default and refreshes the copy.
class GameSave {
public:
    static GameSave& Instance();
    // A fresh copy read from the store as it is now (tests, and a new data directory). Who
    // listens to the save goes on listening: each subscriber goes with its own owner.
    static void Reload();

    // Remote parameters and share texts. The three fetched parameters are stored under their
    // own names and read when the save is created, so a run without the server has the last
    // ones received.
    std::string QXVersion = "1.0.0";
    int32_t QXIrate = 1, QXBug = 1, QXAdgame = 1;
    // Keeps the fetched parameters given, all in one commit; one not given keeps its value.
    void SetRemoteParams(const std::optional<std::string>& version, std::optional<int32_t> irate,
                         std::optional<int32_t> bug);
    std::string ShareImgUrl, ShareText, ShareRightTopUrl, ShareRightTopText;

    // What the host reported
    std::string m_strAccountID = "myID";
    std::string m_strPlatformID = "1";
    int PlatformId() const;  // the platform id as a number; 1 when it is no number

    // Farm state (loaded when created)
    int32_t manorLevel = 1, manorExp = 0;
    std::array<int32_t, 4> mySeeds{};
    std::array<int32_t, 12> manorLandState{0, 0, 0, -2, -2, -2, -2, -2, -2, -2, -2, -2};
    std::array<int32_t, 12> manorSpeedUpState{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, 12> landSeedType{};
    std::array<std::string, 12> manorLandTime{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

    // Kept in memory only: the time of the last free-gold reward, shared by the lobby and the round.
    engine::DateTime g_lastShareTime = engine::DateTime::MinValue();

    // The gold balance changed (SetGold), already stored; the in-game display shows it.
    GameEvent<int> onChangeGold;
    bool g_bIsLoadGame = false;

    // The per-mode key names, formed by SaveInit.
    std::string SaveMapKey, SaveBallKey, SaveSaveScoreKey, SaveHighScoreKey, SaveHighComboKey, SaveHisHighComboKey,
        SaveLevelKey, SaveLevelEliBallsKey, SaveTempPropKey, SaveMapTypeKey, SaveBallTypeKey, SaveSpecialBallCount,
        SaveFreezeStepsKey, SaveMapStepKey, SaveLostKey, SaveSeedKey, SaveDrawsKey, SaveBallBombKey;
    // The round's keys that carry no mode's name: the special mode's step counters, the start of
    // the bomb variant keys and of the revival keys. A challenge's are apart from the others.
    std::string SaveStepKey = "qx_kolu_sp_setp_count";
    std::string SaveLastSpecialStepKey = "qx_kolu_sp_last_spball_count";
    std::string SaveBombKeyPrefix = "kolu_save_bomb_type_";
    std::string SaveRelivePrefix = "qx_kolu_relive_count";

    int32_t saveScore = 0, highScore = 0;
    int32_t gold = 10;
    int32_t gameTime = 0, lastGameTime = 0;

    // Names the keys of a mode; true when that mode has a saved round. A challenge round keeps
    // its board, its counters and its revival under keys of its own, the "Challenge" family
    // ("SaveMap_ChallengeClassic9x9", "qx_kolu_sp_setp_count_Challenge"), so it never touches
    // the mode's saved round, and a kill leaves both to continue; its records (the best score
    // and the best combo ever) are the mode's, as any round's.
    bool SaveInit(GameModel gameType, bool challenge = false);
    // Whether the keys named last are a challenge's.
    bool SaveIsChallenge() const { return saveIsChallenge_; }
    // The code of the challenge whose round the mode's challenge keys hold (empty: none yet).
    std::string SavedChallengeCode(GameModel mode) const;
    void SetSavedChallengeCode(GameModel mode, const std::string& code);
    // The code of the challenge started last, whatever its mode.
    std::string LastChallengeCode() const;
    // Whether a mode's round, or its challenge's, is saved, without naming its keys.
    bool HasSavedRound(GameModel mode, bool challenge) const;

    std::vector<int> SaveMap() const;
    void SetSaveMap(const std::vector<int>& list);
    std::vector<int> SaveBall() const;
    void SetSaveBall(const std::vector<int>& list);
    std::vector<int> SaveMapType() const;
    void SetSaveMapType(const std::vector<int>& list);
    // The step at which each board ball got its special kind, so its life goes on where it was.
    std::vector<int> SaveMapStep() const;
    void SetSaveMapStep(const std::vector<int>& list);
    // The variant of each bomb waiting in the preview (−1 for a ball that is no bomb).
    std::vector<int> SaveBallBomb() const;
    void SetSaveBallBomb(const std::vector<int>& list);
    std::vector<int> SaveBallType() const;
    void SetSaveBallType(const std::vector<int>& list);
    std::vector<int> SaveTempProp() const;
    void SetSaveTempProp(const std::vector<int>& list);
    int32_t SaveScore();
    void SetSaveScore(int32_t value);
    int32_t HighScore();
    void SetHighScore(int32_t value);
    int32_t HighCombo() const;
    void SetHighCombo(int32_t value);
    int32_t HisHighCombo() const;
    void SetHisHighCombo(int32_t value);
    int32_t SaveLevel() const;
    void SetSaveLevel(int32_t value);
    // The drops the saved round still skips.
    int32_t SaveFreezeSteps() const;
    void SetSaveFreezeSteps(int32_t value);
    // Whether the saved round ended on its board (saved on its game-over screen).
    bool SaveLost() const;
    void SetSaveLost(bool lost);
    // The seed of the saved round and the state of its draws then, as decimal texts.
    std::string SaveSeed() const;
    std::string SaveDraws() const;
    void SetSaveSeedAndDraws(uint64_t seed, uint64_t draws);
    int32_t SaveLevelEliBallCount() const;
    void SetSaveLevelEliBallCount(int32_t value);
    std::vector<int> SaveSpecialCount() const;  // always 15 entries
    void SetSaveSpecialCount(const std::vector<int>& counts);

    int32_t GetStaticModeHighScore() const;

    int32_t Gold();
    void SetGold(int32_t value);
    // A gain (or, negative, a cost) that stays within 0..GameLimits::kMaxGold.
    void AddGold(int32_t amount);
    int32_t GameTime();
    void SetGameTime(int32_t minutes);
    int32_t LastGameTime();
    void SetLastGameTime(int32_t minutes);
    int32_t UseSkinID() const;
    void SetUseSkinID(int32_t id);
    // The three switches of the settings; the store keeps 0 for on, as the first builds did.
    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool SoundEffectsOn() const;
    void SetSoundEffectsOn(bool on);
    bool VibrationOn() const;
    void SetVibrationOn(bool on);
    bool IsSignInGetSkin() const { return true; }

    // The revival of a mode's round (nMode is the mode's value minus one): 0 none yet, 1 the
    // player chose to revive, 2 the revived round is running, 3 the revival is spent.
    int32_t ReliveState(int32_t nMode) const;
    void SetReliveState(int32_t nMode, int32_t state);

    // Erases the saved round of the mode named by the last SaveInit. The round's counters in
    // memory (combo, steps, level) and the steps' keys are the round's: Round::ClearSavedRound
    // erases through this and starts them again.
    void ClearGameSaveFile();
    // Raised once the saved round is erased: other owners of round state (the special-ball
    // counters) clear theirs with it.
    GameEvent<> onSavedRoundCleared;

    // Farm
    void SaveNewSeed(int32_t nType, int32_t nCount);
    int32_t GetLandState(int32_t nIndex);
    void ChangeLandState(int32_t nIndex, int32_t nState);
    int32_t GetSpeedUpState(int32_t nIndex);
    void ChangeSpeedUpState(int32_t nIndex, int32_t nState);
    int32_t GetLandSeedType(int32_t nIndex);
    void ChangeLandSeedType(int32_t nIndex, int32_t nType);
    std::string GetLandTime(int32_t nIndex);
    void SetRipeTime(int32_t nIndex, int32_t nHour);
    void UpdateLandRipeTime(int32_t nIndex, const std::string& newRipeTime);
    int32_t ManorLevel();
    void SetManorLevel(int32_t value);
    int32_t ManorExp();
    void SetManorExp(int32_t value);

private:
    GameSave();
    void LoadFarm();
    void LoadRemoteParams();
    static bool ValidPlot(int32_t nIndex);
    bool saveIsChallenge_ = false;
    void SetIntKey(const std::string& key, int32_t value);
    void SetListKey(const std::string& key, const std::vector<int>& list);
};
