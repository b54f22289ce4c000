#include "platform/MacGetParam.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/Registered.h"
#include "engine/System.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "platform/RemoteParams.h"

namespace {

constexpr float kPollSeconds = 0.05f;  // how soon after its arrival a reply is taken up
constexpr int kDefaultTimeoutMs = 5000;
constexpr size_t kMaxReplyBytes = 64 * 1024;  // a few parameters fit many times over

const char* StateName(MacGetParam::FetchState state) {
    switch (state) {
        case MacGetParam::FetchState::Pending:
            return "pending";
        case MacGetParam::FetchState::Applied:
            return "applied";
        case MacGetParam::FetchState::Failed:
            return "failed";
        case MacGetParam::FetchState::Off:
            break;
    }
    return "off";
}

}  // namespace

MacGetParam* MacGetParam::Instance() { return engine::Registered<MacGetParam>::Get(); }

void MacGetParam::Awake() {
    engine::Registered<MacGetParam>::Offer(this);
    macQxKey = BuildSettings::Get("applicationKey");
}

void MacGetParam::OnDestroy() {
    request_.reset();
    engine::Registered<MacGetParam>::Withdraw(this);
}

MacGetParam::MacGetParam() = default;
MacGetParam::~MacGetParam() = default;

void MacGetParam::Init() {
    if (started_) return;
    started_ = true;
    const remote_params::Address address = remote_params::BuildAddress(BuildSettings::Get("serverUrl"), macQxKey);
    if (address.url.empty()) {
        engine::Log::Info("remote parameters: not fetched, " + address.whyNot + "; the game plays on its defaults");
        return;
    }
    engine::http::GetRequest request;
    request.url = address.url;
    request.caFile = BuildSettings::Get("serverCaFile");
    request.timeoutMs = std::clamp(BuildSettings::GetInt("serverTimeoutMs", kDefaultTimeoutMs), 100, 30000);
    request.maxBytes = kMaxReplyBytes;
    request_ = engine::System::Current().StartGet(std::move(request));
    state_ = FetchState::Pending;
    StartRoutine(PostOnlineParam());
}

engine::Routine MacGetParam::PostOnlineParam() {
    while (request_ && !request_->Done()) co_await engine::WaitRealtime{kPollSeconds};
    if (request_) TakeReply();
}

void MacGetParam::TakeReply() {
    const engine::http::Reply& reply = request_->reply();
    state_ = FetchState::Failed;
    if (!reply.ok()) {
        engine::Log::Warning("remote parameters: not fetched (" + engine::Quoted(WithoutKey(reply.error)) +
                             "); nothing changes");
    } else {
        remote_params::Decoded decoded = remote_params::Decode(reply.body);
        switch (decoded.kind) {
            case remote_params::Decoded::Kind::Malformed:
                engine::Log::Warning("remote parameters: " + decoded.problem +
                                     ", nothing changes: " + engine::Quoted(WithoutKey(reply.body)));
                break;
            case remote_params::Decoded::Kind::ErrorCode:
                engine::Log::Warning("remote parameters: the server answered error code " +
                                     std::to_string(decoded.code) + "; nothing changes");
                break;
            case remote_params::Decoded::Kind::Parameters:
                // A reply is taken whole or not at all: the dictionary too keeps the last good one.
                if (const auto refusal = remote_params::CopyToSave(decoded.params, GameSave::Instance())) {
                    LogRefusal(*refusal, "nothing changes");
                    break;
                }
                paramDict = std::move(decoded.params);
                engine::Log::Info("remote parameters: received " +
                                  engine::Quoted(WithoutKey(nlohmann::json(paramDict).dump())));
                state_ = FetchState::Applied;
                MacUpdateTips();
                break;
        }
    }
    request_.reset();
    if (state_ == FetchState::Applied) onParamsReceived.Invoke();
}

std::string MacGetParam::getParamOf(const std::string& key) const {
    const auto found = paramDict.find(key);
    return found == paramDict.end() ? std::string() : found->second;
}

void MacGetParam::InitParam() {
    if (const auto refusal = remote_params::CopyToSave(paramDict, GameSave::Instance()))
        LogRefusal(*refusal, "the save keeps its values");
}

void MacGetParam::LogRefusal(const remote_params::Refusal& refusal, const char* outcome) const {
    engine::Log::Warning("remote parameters: " + refusal.name + " " + engine::Quoted(WithoutKey(refusal.value)) +
                         " is not a 32-bit whole number; " + outcome);
}

void MacGetParam::MacUpdateTips() const {
    // No parameter turns the update hint on: the game has no update to offer.
    engine::Log::Info("remote parameters: update hint off");
}

std::string MacGetParam::WithoutKey(std::string text) const {
    if (macQxKey.empty()) return text;
    for (size_t at = text.find(macQxKey); at != std::string::npos; at = text.find(macQxKey, at + 3))
        text.replace(at, macQxKey.size(), "***");
    return text;
}

nlohmann::json MacGetParam::DumpState() {
    const GameSave& save = GameSave::Instance();
    const MacGetParam* params = Instance();
    return {{"state", StateName(params ? params->state() : FetchState::Off)},
            {"values", {{"QXVersion", save.QXVersion}, {"QXIrate", save.QXIrate}, {"QXBug", save.QXBug}}}};
}
