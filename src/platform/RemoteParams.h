#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class GameSave;

// The remote parameters' rules, apart from any network: where the request goes, what a reply
// means, and which of its values reach the save.
namespace remote_params {

// Where the parameters are asked for, built from the settings serverUrl (an https address,
// without query or fragment) and applicationKey (letters, digits, '-', '_' or '.').
struct Address {
    std::string url;     // empty when there is nothing to fetch
    std::string whyNot;  // for the log when url is empty; never quotes the key
};
Address BuildAddress(const std::string& serverUrl, const std::string& applicationKey);

// What one reply body says.
struct Decoded {
    enum class Kind { Parameters, ErrorCode, Malformed };
    Kind kind = Kind::Malformed;
    std::map<std::string, std::string> params;  // Parameters: every named value, later names winning
    int64_t code = 0;                           // ErrorCode: what the server said
    std::string problem;                        // Malformed: what was wrong
};
Decoded Decode(const std::string& body);

// A parameter's value as a 32-bit integer: decimal digits with an optional sign, blanks around
// them allowed; nothing for anything else (the empty text included) or out of range.
std::optional<int32_t> ToInt32(const std::string& text);

// What refused a reply's parameters: the one that is no value of its kind, and what it said.
struct Refusal {
    std::string name;
    std::string value;
};

// Copies QXVersion, QXIrate and QXBug into the save, all of them in one commit or none: a
// parameter the reply did not send keeps its value, and a QXIrate or QXBug that is no 32-bit
// whole number refuses the whole reply, the version sent with it too. Half a reply would
// leave the save in a state no server ever sent.
std::optional<Refusal> CopyToSave(const std::map<std::string, std::string>& params, GameSave& save);

}  // namespace remote_params
