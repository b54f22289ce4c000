#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Routine.h"

namespace engine::http {
class Get;
}
namespace remote_params {
struct Refusal;
}

// The remote parameters: asked for once after login from the server of the settings, through
// the system's HTTPS client; the answer is taken up on the main thread, by a routine that
// looks for it between frames (so an idle game still wakes for it). A good reply fills the dictionary and
// copies QXVersion, QXIrate and QXBug into the save, in one commit; anything else (no server, no
// network, an error status or code, a malformed, slow or oversized reply, a parameter that is
// no value of its kind) is logged and changes nothing.
// The application key is never written to the log.
class MacGetParam : public engine::Behaviour {
public:
    enum class FetchState { Off, Pending, Applied, Failed };

    static MacGetParam* Instance();

    std::string macQxKey;  // the application key (setting applicationKey)
    std::map<std::string, std::string> paramDict;

    // Raised once a fetch has ended with a good reply, after the save was updated.
    GameEvent<> onParamsReceived;

    // Starts the one fetch of this run; later calls do nothing.
    void Init();
    std::string getParamOf(const std::string& key) const;
    // Copies the dictionary's QXVersion, QXIrate and QXBug into the save, all or none.
    void InitParam();
    void MacUpdateTips() const;

    FetchState state() const { return state_; }
    // The fetch's state and the values in the save, for the script driver's dump.
    static nlohmann::json DumpState();

    void Awake() override;
    void OnDestroy() override;
    MacGetParam();
    ~MacGetParam() override;

private:
    engine::Routine PostOnlineParam();
    void TakeReply();
    void LogRefusal(const remote_params::Refusal& refusal, const char* outcome) const;
    // The text with every occurrence of the application key masked, for the log.
    std::string WithoutKey(std::string text) const;

    FetchState state_ = FetchState::Off;
    bool started_ = false;
    std::unique_ptr<engine::http::Get> request_;
};
