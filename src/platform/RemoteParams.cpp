#include "platform/RemoteParams.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "persist/GameSave.h"

namespace remote_params {
namespace {

constexpr const char* kParamPath = "/QXGameServer/app/v1/gameParam/";

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// One part of a parsed address, or nothing when it is not there.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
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
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, serverUrl.c_str(), 0) != CURLUE_OK) {
        address.whyNot = "the server address does not read as an address";
        return address;
    }
    if (UrlPart(url.get(), CURLUPART_SCHEME) != "https") {
        address.whyNot = "the server address is not an https address";
        return address;
    }
    // Sign-in details in the address would end up in the log and in memory dumps.
    if (!UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_PASSWORD).empty()) {
        address.whyNot = "the server address carries a user name or password";
        return address;
    }
    if (!UrlPart(url.get(), CURLUPART_QUERY).empty() || !UrlPart(url.get(), CURLUPART_FRAGMENT).empty()) {
        address.whyNot = "the server address has a query or a fragment";
        return address;
    }
    std::string path = UrlPart(url.get(), CURLUPART_PATH);
    while (!path.empty() && path.back() == '/') path.pop_back();
    curl_url_set(url.get(), CURLUPART_PATH, (path + kParamPath + applicationKey).c_str(), 0);
    address.url = UrlPart(url.get(), CURLUPART_URL);
    if (address.url.empty()) address.whyNot = "the server address does not read as an address";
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
    if (begin < end && text[begin] == '+' && ++begin < end && text[begin] == '-') return std::nullopt;
    if (begin == end) return std::nullopt;
    int32_t value = 0;
    const auto [last, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (error != std::errc() || last != text.data() + end) return std::nullopt;
    return value;
}

std::string CopyToSave(const std::map<std::string, std::string>& params, GameSave& save) {
    const auto valueOf = [&params](const char* name) {
        const auto found = params.find(name);
        return found == params.end() ? std::string() : found->second;
    };
    save.QXVersion = valueOf("QXVersion");
    for (auto [name, field] : {std::pair{"QXIrate", &save.QXIrate}, std::pair{"QXBug", &save.QXBug}}) {
        const std::string text = valueOf(name);
        const std::optional<int32_t> value = ToInt32(text);
        if (!value)
            return std::string(name) + " \"" + engine::Log::Shorten(text) + "\" is not a 32-bit whole number";
        *field = *value;
    }
    return {};
}

}  // namespace remote_params
