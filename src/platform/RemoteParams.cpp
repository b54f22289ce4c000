#include "platform/RemoteParams.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/ParseNumber.h"
#include "persist/GameSave.h"

namespace remote_params {
namespace {

constexpr const char* kParamPath = "/QXGameServer/app/v1/gameParam/";

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsPathCharacter(char c) { return IsHostCharacter(c) || c == '/' || c == '_' || c == '~' || c == '%'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A host name or IPv4 address, then an optional port.
bool IsAuthority(std::string_view authority) {
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    const std::string_view port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), IsHostCharacter);
    const bool digits = port.size() <= 5 && std::all_of(port.begin(), port.end(), IsDigit);
    const std::optional<int> number = digits ? engine::ParseNumber<int>(port) : std::nullopt;
    const bool portOk = colon == std::string_view::npos || (number && *number <= 65535);
    return hostOk && portOk;
}

// A parameter's value as text: texts as they are, numbers and booleans as written.
std::optional<std::string> ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

}  // namespace

Address BuildAddress(const std::string& serverUrl, const std::string& applicationKey) {
    Address address;
    if (serverUrl.empty()) {
        address.whyNot = "no server set";
        return address;
    }
    if (applicationKey.empty()) {
        address.whyNot = "no application key set";
        return address;
    }
    if (!std::all_of(applicationKey.begin(), applicationKey.end(), IsKeyCharacter)) {
        address.whyNot = "the application key holds characters other than letters, digits, '-', '_' and '.'";
        return address;
    }
    constexpr std::string_view kScheme = "https://";
    std::string lowered = serverUrl.substr(0, kScheme.size());
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered != kScheme) {
        address.whyNot = "the server address is not an https address";
        return address;
    }
    const std::string_view rest = std::string_view(serverUrl).substr(kScheme.size());
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // Sign-in details in the address would end up in the log and in memory dumps.
    if (authority.find('@') != std::string_view::npos) {
        address.whyNot = "the server address carries a user name or password";
        return address;
    }
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const bool pathIsPlain = std::all_of(path.begin(), path.end(), IsPathCharacter);
    if (!IsAuthority(authority) || !pathIsPlain) {
        address.whyNot = "the server address is not a plain https://host[:port][/path] address";
        return address;
    }
    address.url = std::string(kScheme) + std::string(authority) + std::string(path) + kParamPath + applicationKey;
    return address;
}

Decoded Decode(const std::string& body) {
    Decoded decoded;
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded()) {
        decoded.problem = "the reply is not JSON";
        return decoded;
    }
    if (!reply.is_object() || !reply.contains("code")) {
        decoded.problem = "the reply has no \"code\"";
        return decoded;
    }
    const nlohmann::json& code = reply["code"];
    if (!code.is_number_integer()) {
        decoded.problem = "the reply's \"code\" is not a whole number";
        return decoded;
    }
    if (code.is_number_unsigned() && code.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        decoded.problem = "the reply's \"code\" is out of range";
        return decoded;
    }
    decoded.code = code.get<int64_t>();
    if (decoded.code != 0) {
        decoded.kind = Decoded::Kind::ErrorCode;
        return decoded;
    }
    if (!reply.contains("dataList") || !reply["dataList"].is_array()) {
        decoded.problem = "the reply has no \"dataList\" list";
        return decoded;
    }
    for (const nlohmann::json& item : reply["dataList"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("value"))
            continue;
        if (auto value = ValueText(item["value"])) decoded.params[item["name"].get<std::string>()] = *value;
    }
    decoded.kind = Decoded::Kind::Parameters;
    return decoded;
}

std::optional<int32_t> ToInt32(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return engine::ParseNumber<int32_t>(std::string_view(text).substr(begin, end - begin), {.leadingPlus = true});
}

std::optional<Refusal> CopyToSave(const std::map<std::string, std::string>& params, GameSave& save) {
    const auto sent = [&params](const char* name) -> std::optional<std::string> {
        const auto found = params.find(name);
        if (found == params.end()) return std::nullopt;
        return found->second;
    };
    // Every value is checked before any is kept.
    std::optional<int32_t> irate, bug;
    for (auto [name, number] : {std::pair{"QXIrate", &irate}, std::pair{"QXBug", &bug}}) {
        const std::optional<std::string> text = sent(name);
        if (!text) continue;
        *number = ToInt32(*text);
        if (!*number) return Refusal{name, *text};
    }
    save.SetRemoteParams(sent("QXVersion"), irate, bug);
    return std::nullopt;
}

}  // namespace remote_params
