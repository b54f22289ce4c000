// The remote parameters against a real HTTPS server on loopback: what each kind of reply
// leaves in the save, that the application key never reaches the log, and that the
// address and the reply's numbers are checked before anything is sent or kept.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/System.h"
#include "engine/backend/desktop/CurlLibrary.h"
#include "engine/backend/desktop/DesktopSystem.h"
#include "persist/GameSave.h"
#include "platform/MacGetParam.h"
#include "platform/ParamServer.h"
#include "platform/RemoteParams.h"
#include "support/CountingStorage.h"
#include "support/TestGame.h"

namespace {

constexpr const char* kSecret = "5f0e3c9a7b2d4e6f8a1c3e5b7d9f0a2c";

struct Values {
    std::string version;
    int irate, bug;
};
const Values kDefaults{"1.0.0", 1, 1};
void ExpectValues(const Values& want) {
    const GameSave& save = GameSave::Instance();
    EXPECT_EQ(save.QXVersion, want.version);
    EXPECT_EQ(save.QXIrate, want.irate);
    EXPECT_EQ(save.QXBug, want.bug);
}

class RemoteParamsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        missing = param_server::MissingTools();
        if (!missing.empty()) return;
        certs = new param_server::Certificates();
        if (!certs->made()) return;
        trusted = new param_server::Server(*certs, "server.pem");
        wrongName = new param_server::Server(*certs, "wrongname.pem");
        selfSigned = new param_server::Server(*certs, "selfsigned.pem");
        silent = new param_server::Server(*certs, "server.pem", true);
    }
    static void TearDownTestSuite() {
        for (param_server::Server* server : {trusted, wrongName, selfSigned, silent}) delete server;
        delete certs;
    }
    void SetUp() override {
        if (!missing.empty())
            GTEST_SKIP() << "no HTTPS test server: " << missing << " (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(certs->made()) << "openssl could not make the test certificates";
        for (param_server::Server* server : {trusted, wrongName, selfSigned, silent})
            ASSERT_NE(server->port(), 0) << "a test server did not start";
        // The game's own HTTPS client, as the desktop game has it; other tests keep the
        // recording stand-in, which fetches nothing.
        engine::System::Install(std::make_unique<engine::desktop::DesktopSystem>());
    }
    void TearDown() override { engine::System::Install(std::make_unique<engine::RecordingSystem>()); }

    // A game whose parameters come from server, asked for with the key CASE-secret.
    static TestGame::Setup Against(const param_server::Server& server, const std::string& replyCase) {
        TestGame::Setup setup;
        setup.settings = {{"serverUrl", server.url()},
                          {"applicationKey", replyCase + "-" + kSecret},
                          {"serverCaFile", certs->File("ca.pem")},
                          {"serverTimeoutMs", "1500"}};
        return setup;
    }
    // Plays frames until the fetch has ended, for at most half a minute of wall time.
    static std::string FetchOutcome(TestGame& game) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (game.Dump()["remote_params"]["state"] == "pending" && std::chrono::steady_clock::now() < giveUp)
            game.Advance(0.05);
        return game.Dump()["remote_params"]["state"].get<std::string>();
    }

    static inline std::string missing;
    static inline param_server::Certificates* certs = nullptr;
    static inline param_server::Server *trusted = nullptr, *wrongName = nullptr, *selfSigned = nullptr,
                                       *silent = nullptr;
};

struct ReplyCase {
    const char* name;
    param_server::Server** server;  // null: the trusted one
    const char* state;
    Values values;
    const char* logged;  // a part of the line that says what happened
};

TEST_F(RemoteParamsTest, EachReplyLeavesTheSaveAsItShould) {
    const Values fetched{"2.3.1", 0, 7};
    const ReplyCase cases[] = {
        {"good", nullptr, "applied", fetched, "received"},
        // A parameter a good reply does not send keeps its value.
        {"onlyirate", nullptr, "applied", {"1.0.0", 0, 1}, "received"},
        // One value that is no number refuses the whole reply, the version sent with it too.
        {"notanumber", nullptr, "failed", kDefaults, "QXIrate \"many\" is not a 32-bit whole number"},
        {"errorcode", nullptr, "failed", kDefaults, "error code 5"},
        {"status500", nullptr, "failed", kDefaults, "HTTP status 500"},
        {"malformed", nullptr, "failed", kDefaults, "not JSON"},
        {"echo", nullptr, "failed", kDefaults, "gameParam/***"},
        {"nolist", nullptr, "failed", kDefaults, "no \"dataList\""},
        {"stringcode", nullptr, "failed", kDefaults, "not a whole number"},
        {"slow", nullptr, "failed", kDefaults, "imeout"},
        {"oversized", nullptr, "failed", kDefaults, "larger than"},
        {"oversizedstream", nullptr, "failed", kDefaults, "larger than"},
        {"good", &wrongName, "failed", kDefaults, "not fetched"},
        {"good", &selfSigned, "failed", kDefaults, "not fetched"},
        {"good", &silent, "failed", kDefaults, "imeout"},
    };
    for (const ReplyCase& c : cases) {
        param_server::Server* server = c.server ? *c.server : trusted;
        SCOPED_TRACE(std::string(c.name) + " on port " + std::to_string(server->port()));
        TestGame game(Against(*server, c.name));
        game.AcceptAgreementAndLogIn();
        EXPECT_EQ(FetchOutcome(game), c.state);
        ExpectValues(c.values);
        const std::string log = engine::Log::Recent();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find(kSecret), std::string::npos) << "the application key was logged:\n" << log;
        EXPECT_EQ(game.Dump()["remote_params"]["values"]["QXVersion"], c.values.version);
    }
}

TEST_F(RemoteParamsTest, TheDictionaryKeepsEveryParameterOfAGoodReply) {
    TestGame game(Against(*trusted, "good"));
    game.AcceptAgreementAndLogIn();
    ASSERT_EQ(FetchOutcome(game), "applied");
    ASSERT_NE(MacGetParam::Instance(), nullptr);
    EXPECT_EQ(MacGetParam::Instance()->getParamOf("Extra"), "x");
    EXPECT_EQ(MacGetParam::Instance()->getParamOf("Missing"), "");
}

TEST_F(RemoteParamsTest, TheFetchRunsOnceAndOnlyAfterLogin) {
    TestGame game(Against(*trusted, "good"));
    game.Advance(1);
    EXPECT_EQ(game.Dump()["remote_params"]["state"], "off");
    game.AcceptAgreementAndLogIn();
    ASSERT_EQ(FetchOutcome(game), "applied");
    GameSave::Instance().QXBug = 42;
    game.ReportLogin();  // a second report from the host asks nothing more
    game.Advance(1);
    EXPECT_EQ(game.Dump()["remote_params"]["state"], "applied");
    EXPECT_EQ(GameSave::Instance().QXBug, 42);
}

TEST_F(RemoteParamsTest, AScriptThatWaitsOnTheWallClockDumpsWhatTheFetchDid) {
    TestGame game(Against(*trusted, "good"));
    game.AcceptAgreementAndLogIn();
    ScriptDriver driver(game.app());
    std::istringstream script("wait 4\nrealwait 3\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(driver.Run(script, out, err), 0) << err.str();
    const nlohmann::json dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["remote_params"]["state"], "applied");
    EXPECT_EQ(dump["remote_params"]["values"], nlohmann::json({{"QXVersion", "2.3.1"}, {"QXIrate", 0}, {"QXBug", 7}}));
}

// The save's remote parameters over a storage that counts its commits, starting from the
// values an earlier reply left.
class RemoteParamsReply : public ::testing::Test {
protected:
    void TearDown() override {
        engine::PreferenceStore::OpenInMemory();
        GameSave::Reload();
    }
    void StartFromAnEarlierReply() {
        auto owned = std::make_unique<CountingStorage>();
        storage = owned.get();
        engine::OpenedStorage opened;
        opened.storage = std::move(owned);
        opened.values = {{"QXVersion", std::string(kEarlier.version)},
                         {"QXIrate", int64_t{kEarlier.irate}},
                         {"QXBug", int64_t{kEarlier.bug}}};
        ASSERT_TRUE(engine::PreferenceStore::Open(std::move(opened)));
        GameSave::Reload();
    }
    static std::string Reply(const std::string& dataList) { return R"({"code": 0, "dataList": [)" + dataList + "]}"; }

    static inline const Values kEarlier{"2.0", 3, 4};
    CountingStorage* storage = nullptr;
};

TEST_F(RemoteParamsReply, AReplyIsTakenWholeInOneCommitOrNotAtAll) {
    struct Case {
        const char* what;
        std::string body;
        Values after;    // in the save, and in the store for the next run
        size_t commits;  // 1: taken; 0: nothing changed
    };
    const Values earlier = kEarlier;
    const Case cases[] = {
        {"all three",
         Reply(R"({"name": "QXVersion", "value": "2.3.1"}, {"name": "QXIrate", "value": "0"},
                               {"name": "QXBug", "value": "7"})"),
         {"2.3.1", 0, 7},
         1},
        {"no QXVersion",
         Reply(R"({"name": "QXIrate", "value": "0"}, {"name": "QXBug", "value": "7"})"),
         {"2.0", 0, 7},
         1},
        {"only QXIrate", Reply(R"({"name": "QXIrate", "value": "0"})"), {"2.0", 0, 4}, 1},
        {"none of the three", Reply(R"({"name": "Extra", "value": "x"})"), earlier, 0},
        {"an empty list", Reply(""), earlier, 0},
        {"QXIrate no number", Reply(R"({"name": "QXVersion", "value": "9.0"}, {"name": "QXIrate", "value": "many"},
                                       {"name": "QXBug", "value": "5"})"),
         earlier, 0},
        {"QXBug empty", Reply(R"({"name": "QXVersion", "value": "9.0"}, {"name": "QXBug", "value": ""})"), earlier, 0},
        {"QXBug beyond 32 bits",
         Reply(R"({"name": "QXIrate", "value": "1"}, {"name": "QXBug", "value": "2147483648"})"), earlier, 0},
        {"QXIrate a fraction", Reply(R"({"name": "QXVersion", "value": "9.0"}, {"name": "QXIrate", "value": 1.5})"),
         earlier, 0},
        {"QXBug a boolean", Reply(R"({"name": "QXIrate", "value": 1}, {"name": "QXBug", "value": true})"), earlier, 0},
        {"JSON numbers",
         Reply(R"({"name": "QXVersion", "value": 3}, {"name": "QXIrate", "value": 5},
                                  {"name": "QXBug", "value": -2})"),
         {"3", 5, -2},
         1},
        // A value of no kind at all (null, a list, an object) is no value: as if not sent.
        {"values of no kind",
         Reply(R"({"name": "QXVersion", "value": "9.0"}, {"name": "QXIrate", "value": null},
                                       {"name": "QXBug", "value": {"n": 1}})"),
         {"9.0", 3, 4},
         1},
        {"a name that is no text",
         Reply(R"({"name": 5, "value": "1"}, {"value": "1"}, {"name": "QXBug", "value": "8"})"),
         {"2.0", 3, 8},
         1},
        {"extra keys",
         R"({"code": 0, "msg": "ok", "dataList": [{"name": "QXBug", "value": "6", "note": "x"},
                          {"name": "Extra", "value": "many"}], "more": [1]})",
         {"2.0", 3, 6},
         1},
        {"a later duplicate wins",
         Reply(R"({"name": "QXBug", "value": "x"}, {"name": "QXBug", "value": "9"})"),
         {"2.0", 3, 9},
         1},
        {"malformed JSON", R"({"code": 0, "dataList": [{"name": "QXVersion", "value": "3.0")", earlier, 0},
        {"no dataList", R"({"code": 0})", earlier, 0},
        {"an error code", R"({"code": 5, "dataList": [{"name": "QXBug", "value": "0"}]})", earlier, 0},
        {"a code as text", R"({"code": "0", "dataList": [{"name": "QXBug", "value": "0"}]})", earlier, 0},
        {"no object", R"([{"name": "QXBug", "value": "0"}])", earlier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromAnEarlierReply();
        ExpectValues(kEarlier);
        const remote_params::Decoded decoded = remote_params::Decode(c.body);
        if (decoded.kind == remote_params::Decoded::Kind::Parameters)
            remote_params::CopyToSave(decoded.params, GameSave::Instance());
        ExpectValues(c.after);
        EXPECT_EQ(storage->commits.size(), c.commits);
        GameSave::Reload();  // what the next run reads
        ExpectValues(c.after);
    }
}

// Answers every fetch at once with one reply, as a server (or the network) would.
class CannedSystem : public engine::System {
public:
    explicit CannedSystem(engine::http::Reply reply) : reply_(std::move(reply)) {}

protected:
    void OpenWebPage(const std::string& /*url*/) override {}
    std::unique_ptr<engine::http::Get> StartHttpsGet(engine::http::GetRequest /*request*/) override {
        return std::make_unique<Answer>(reply_);
    }

private:
    struct Answer : engine::http::Get {
        explicit Answer(engine::http::Reply reply) : answer(std::move(reply)) {}
        bool Done() override { return true; }
        const engine::http::Reply& reply() const override { return answer; }
        engine::http::Reply answer;
    };
    engine::http::Reply reply_;
};

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whatever a server sends, the log gets one line for it: the server's text quoted, its line
// breaks and terminal escapes written out, and cut short.
TEST(RemoteParamsLog, AServersTextReachesTheLogFileAsOneQuotedLine) {
    const std::string forged = "{\"code\": 0,\nW forged line\r\x1b[31m" + std::string(3000, 'x');
    const std::string escaped = R"(\nW forged line\r\x1b[31m)";
    struct Case {
        const char* what;
        engine::http::Reply reply;
        const char* line;  // how the line about it begins
    };
    const Case cases[] = {
        {"a body that is no JSON", engine::http::Answered(200, forged), "W remote parameters: the reply is not JSON"},
        {"a network error's text", engine::http::NetworkError("refused: " + forged),
         "W remote parameters: not fetched"},
        {"a value that is no number",
         engine::http::Answered(
             200, R"({"code": 0, "dataList": [{"name": "QXIrate", "value": )" + nlohmann::json(forged).dump() + "}]}"),
         "W remote parameters: QXIrate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::System::Install(std::make_unique<CannedSystem>(c.reply));
        TestGame::Setup setup;
        setup.settings = {{"serverUrl", "https://params.example"}, {"applicationKey", "abc"}};
        TestGame game(setup);
        game.AcceptAgreementAndLogIn();
        game.Advance(0.5);
        EXPECT_EQ(game.Dump()["remote_params"]["state"], "failed");
        const std::vector<std::string> lines = LinesOf(game.dataDir() / "lineup.log");
        size_t about = 0;
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.rfind("I ", 0) == 0 || line.rfind("W ", 0) == 0 || line.rfind("E ", 0) == 0) << line;
            EXPECT_EQ(line.find_first_of("\r\x1b"), std::string::npos) << line;
            if (line.find("forged") == std::string::npos) continue;
            ++about;
            EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
            EXPECT_NE(line.find(escaped), std::string::npos) << line;
            EXPECT_NE(line.find("more characters)"), std::string::npos) << line;
            EXPECT_LT(line.size(), engine::Log::kLineLimit);
        }
        EXPECT_EQ(about, 1u);
    }
    engine::System::Install(std::make_unique<engine::RecordingSystem>());
}

TEST(RemoteParamsOff, WithoutAServerTheGamePlaysOnItsDefaultsAndSaysSoOnce) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Advance(1);
    EXPECT_EQ(game.Dump()["remote_params"]["state"], "off");
    const GameSave& save = GameSave::Instance();
    EXPECT_EQ(save.QXVersion, kDefaults.version);
    EXPECT_EQ(save.QXIrate, kDefaults.irate);
    const std::string log = engine::Log::Recent();
    const size_t line = log.find("remote parameters: not fetched, no server set");
    EXPECT_NE(line, std::string::npos) << log;
    EXPECT_EQ(log.find("remote parameters", line + 1), std::string::npos) << log;
}

TEST(RemoteParamsAddress, OnlyACleanHttpsAddressAndKeyAreAskedFor) {
    struct Case {
        const char* server;
        const char* key;
        const char* url;  // empty: nothing is fetched
    };
    const Case cases[] = {
        {"https://params.example", "abc123", "https://params.example/QXGameServer/app/v1/gameParam/abc123"},
        {"https://params.example:8443/base/", "abc",
         "https://params.example:8443/base/QXGameServer/app/v1/gameParam/abc"},
        {"", "abc", ""},
        {"https://params.example", "", ""},
        {"http://params.example", "abc", ""},
        {"ftp://params.example", "abc", ""},
        {"https://user:pass@params.example", "abc", ""},
        {"https://params.example?x=1", "abc", ""},
        {"https://params.example", "abc/../../admin", ""},
        {"https://params.example", "abc?debug=1", ""},
        {"HTTPS://Params.example", "abc", "https://Params.example/QXGameServer/app/v1/gameParam/abc"},
        {"https://params.example:99999", "abc", ""},
        {"https://params.example:", "abc", ""},
        {"https://params.example/a b", "abc", ""},
        {"https://params.example#top", "abc", ""},
        {"https://", "abc", ""},
        {"not an address", "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " + " + c.key);
        const remote_params::Address address = remote_params::BuildAddress(c.server, c.key);
        EXPECT_EQ(address.url, c.url);
        if (address.url.empty()) {
            EXPECT_FALSE(address.whyNot.empty());
            if (*c.key) {
                EXPECT_EQ(address.whyNot.find(c.key), std::string::npos);
            }
        }
    }
}

// libcurl is opened only when the fetch starts; a machine without it (or with something else
// under its name) gets a reason for the log, and the game goes on without parameters.
TEST(RemoteParamsLibrary, OnlyAWholeLibcurlIsTakenAndARefusalSaysWhy) {
    struct Case {
        const char* file;
        const char* reason;  // empty: it loads
    };
    const Case cases[] = {
        {engine::desktop::CurlLibrary::kFile, ""},
        {"libcurl-not-installed.so.0", "libcurl-not-installed.so.0 could not be loaded"},
        {"libm.so.6", "has no curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string whyNot;
        const std::unique_ptr<engine::desktop::CurlLibrary> curl = engine::desktop::CurlLibrary::Load(c.file, whyNot);
        EXPECT_EQ(curl != nullptr, *c.reason == '\0');
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
        if (curl) {
            EXPECT_NE(curl->easy_strerror(CURLE_OK), nullptr);
        }
    }
}

TEST(RemoteParamsNumbers, AParameterIsAWhole32BitNumberOrNothing) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {" 12 ", 12},
        {"+3", 3},
        {"-4", -4},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(remote_params::ToInt32(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
