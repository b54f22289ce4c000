// Writes rows of any type into a store file, opens it as the game does, and reads every key
// through the typed reads, the stored-value decoders and the save's getters: each answers
// within the game's bounds, a list that decodes encodes back to itself, and what the game
// holds after reading survives a save and a second opening unchanged.
//
// Input: one row a line, its columns key, kind, ival, fval, sval separated by tabs. A column
// "#N" binds an integer, "%X" a real, "!" (or a missing column) NULL, anything else text; a
// key "@N" names the game's N-th key (see GameKeys), so rows land where the getters look.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "StoredFields.h"
#include "StoredTextChecks.h"
#include "engine/Log.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"
#include "persist/StoredValues.h"

namespace {
namespace fs = std::filesystem;

fs::path& StoreFile() {
    static fs::path file;
    return file;
}

void RemoveStoreFiles() {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(StoreFile().string() + suffix, ignored);
}

const std::vector<std::string>& GameKeys() {
    static const std::vector<std::string> keys = [] {
        GameSave::Reload();
        GameSave& save = GameSave::Instance();
        save.SaveInit(GameModel::Classic9x9);
        std::vector<std::string> all = {save.SaveMapKey,       save.SaveBallKey,          save.SaveSaveScoreKey,
                                        save.SaveHighScoreKey, save.SaveHighComboKey,     save.SaveHisHighComboKey,
                                        save.SaveLevelKey,     save.SaveLevelEliBallsKey, save.SaveTempPropKey,
                                        save.SaveMapTypeKey,   save.SaveBallTypeKey};
        save.SaveInit(GameModel::Special);
        all.push_back(save.SaveSpecialBallCount);
        for (const char* key :
             {"Gold", "GameTime", "LastGameTime", "UseSkinIDKey", "BGMMusic_SetUp", "EffSound_SetUp", "Vibration_SetUp",
              "Manor_Level", "Manor_Exp", "ManorLandState_0", "ManorLandTime_0", "ManorSeedType_0"})
            all.emplace_back(key);
        all.push_back(SavedRound::BombKey(0, 0));
        return all;
    }();
    return keys;
}

std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    size_t start = 0;
    while (columns.size() < 5) {
        const size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    columns.resize(5, "!");
    return columns;
}

void Bind(sqlite3_stmt* insert, int index, const std::string& column) {
    if (column == "!") {
        sqlite3_bind_null(insert, index);
    } else if (!column.empty() && column[0] == '#') {
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(column.c_str() + 1, &end, 10);
        if (errno == 0 && end != column.c_str() + 1 && *end == '\0')
            sqlite3_bind_int64(insert, index, number);
        else
            sqlite3_bind_text(insert, index, column.c_str() + 1, -1, SQLITE_TRANSIENT);
    } else if (!column.empty() && column[0] == '%') {
        sqlite3_bind_double(insert, index, std::strtod(column.c_str() + 1, nullptr));
    } else {
        sqlite3_bind_text(insert, index, column.data(), static_cast<int>(column.size()), SQLITE_TRANSIENT);
    }
}

void WriteRows(const std::vector<std::string>& lines) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(StoreFile().c_str(), &db) == SQLITE_OK);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
    for (const std::string& line : lines) {
        std::vector<std::string> columns = Columns(line);
        if (columns[0].size() > 1 && columns[0][0] == '@')
            columns[0] = GameKeys()[std::strtoul(columns[0].c_str() + 1, nullptr, 10) % GameKeys().size()];
        for (int i = 0; i < 5; ++i) Bind(insert, i + 1, columns[static_cast<size_t>(i)]);
        sqlite3_step(insert);  // a row the table refuses (a NULL kind) is simply not there
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

bool SameReal(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A key's value as the store holds it, told apart through the typed reads alone.
struct Held {
    enum Kind { None, Integer, Real, Text } kind = None;
    int64_t integer = 0;
    float real = 0;
    std::string text;
    // Reals by value: SQLite keeps a whole-numbered real as an integer, so -0 comes back as 0,
    // which no comparison of the game tells apart.
    bool operator==(const Held& other) const {
        return kind == other.kind && integer == other.integer && SameReal(real, other.real) && text == other.text;
    }
};

Held Hold(const std::string& key) {
    Held held;
    if (!PreferenceStore::HasKey(key)) return held;
    if (PreferenceStore::GetInt64(key, 1) == PreferenceStore::GetInt64(key, 2)) {
        held.kind = Held::Integer;
        held.integer = PreferenceStore::GetInt64(key);
    } else if (const float real = PreferenceStore::GetFloat(key, 1);
               SameReal(real, PreferenceStore::GetFloat(key, 2))) {
        held.kind = Held::Real;
        held.real = real;
    } else {
        held.kind = Held::Text;
        held.text = PreferenceStore::GetString(key, "unused default");
    }
    return held;
}

void CheckTypedReads(const std::string& key) {
    const Held held = Hold(key);
    const int asInt = PreferenceStore::GetInt(key, 7);
    if (held.kind != Held::Integer) {
        FUZZ_CHECK(asInt == 7);
        return;
    }
    FUZZ_CHECK(asInt == std::clamp<int64_t>(held.integer, INT32_MIN, INT32_MAX));
}

void CheckGetters() {
    GameSave::Reload();
    GameSave& save = GameSave::Instance();
    FUZZ_CHECK(save.Gold() >= 0 && save.Gold() <= GameLimits::kMaxGold);
    FUZZ_CHECK(save.GetStaticModeHighScore() >= 0 && save.GetStaticModeHighScore() <= GameLimits::kMaxScore);
    for (GameModel mode : {GameModel::Classic9x9, GameModel::Special}) {
        save.SaveInit(mode);
        FUZZ_CHECK(save.HighScore() >= 0 && save.HighScore() <= GameLimits::kMaxScore);
        FUZZ_CHECK(save.SaveScore() >= 0 && save.SaveScore() <= GameLimits::kMaxScore);
        FUZZ_CHECK(save.SaveLevel() >= 0 && save.SaveLevel() <= GameLimits::kMaxLevel);
        FUZZ_CHECK(save.SaveSpecialCount().size() == 15);
        for (const std::vector<int>& list :
             {save.SaveMap(), save.SaveBall(), save.SaveMapType(), save.SaveBallType(), save.SaveTempProp()})
            FUZZ_CHECK(StoredValues::DecodeIntList(StoredValues::EncodeIntList(list)) == list);
        save.HighCombo();
        save.HisHighCombo();
        save.SaveLevelEliBallCount();
    }
    save.GameTime();
    save.LastGameTime();
    save.UseSkinID();
    save.ManorLevel();
    save.ManorExp();
    for (int plot = 0; plot < 12; ++plot) save.GetLandTime(plot);
}

// Every key again as it is held now, so that the save writes all of them.
void Rewrite(const std::string& key, const Held& held) {
    switch (held.kind) {
        case Held::None:
            break;
        case Held::Integer:
            PreferenceStore::SetInt64(key, held.integer);
            break;
        case Held::Real:
            PreferenceStore::SetFloat(key, held.real);
            break;
        case Held::Text:
            PreferenceStore::SetString(key, held.text);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed where there is such a folder: the store syncs at every save, and a disk
    // would make that the fuzzer's whole time.
    std::error_code failed;
    const fs::path base = fs::is_directory("/dev/shm", failed) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / "lineup-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    StoreFile() = fs::path(folder) / "preferences.sqlite";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(StoreFile().parent_path(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RemoveStoreFiles();
    WriteRows(fuzz::Lines(data, size));

    FUZZ_CHECK(PreferenceStore::Open(StoreFile().string()));
    FUZZ_CHECK(PreferenceStore::TakeNotice() == engine::StoreNotice::None);  // the file is ours and whole
    for (const std::string& key : GameKeys()) {
        CheckTypedReads(key);
        fuzz::CheckDecoders(PreferenceStore::GetString(key, ""));
    }
    CheckGetters();

    std::vector<Held> before;
    for (const std::string& key : GameKeys()) {
        before.push_back(Hold(key));
        Rewrite(key, before.back());
    }
    PreferenceStore::Close();
    FUZZ_CHECK(PreferenceStore::Open(StoreFile().string()));
    for (size_t i = 0; i < GameKeys().size(); ++i) FUZZ_CHECK(Hold(GameKeys()[i]) == before[i]);

    PreferenceStore::Close();
    PreferenceStore::OpenInMemory();
    engine::Log::ClearRecent();
    return 0;
}
