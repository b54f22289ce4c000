#include "meta/ChallengeCode.h"

#include <array>

#include "engine/Log.h"
#include "engine/TextTable.h"
#include "persist/GameLimits.h"

namespace ChallengeCode {
namespace {

constexpr size_t kPayloadSymbols = kLength - 1;
constexpr int kModeBits = 2;
constexpr int kFormatBits = 3;
// The first seven symbols carry the format, the mode and the target (35 bits), the next
// eight the seed (40 bits).
constexpr size_t kHeadSymbols = 7;
constexpr size_t kSeedSymbols = 8;
static_assert(kHeadSymbols + kSeedSymbols == kPayloadSymbols);
static_assert(kFormatBits + kModeBits + kTargetBits == 5 * static_cast<int>(kHeadSymbols));
static_assert(kSeedBits == 5 * static_cast<int>(kSeedSymbols));

// The field of 32 elements as polynomials over GF(2) modulo x^5 + x^2 + 1; doubling is a
// multiplication by x.
int Double(int value) {
    const int shifted = value << 1;
    return (shifted & 0x20) ? (shifted ^ 0x25) : shifted;
}

int SymbolOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// What codes use instead of a letter they leave out.
std::optional<char> LookAlikeOf(char upper) {
    switch (upper) {
        case 'O':
            return '0';
        case 'I':
        case 'L':
            return '1';
        case 'U':
            return 'V';
        default:
            return std::nullopt;
    }
}

// The whole character a byte starts (a UTF-8 sequence), so a refusal names what was typed.
std::string CharacterAt(std::string_view text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::string(text.substr(at, end - at));
}

void PutBits(std::array<int, kLength>& symbols, size_t first, size_t count, uint64_t bits) {
    for (size_t i = count; i-- > 0;) {
        symbols[first + i] = static_cast<int>(bits & 31);
        bits >>= 5;
    }
}

uint64_t GetBits(const std::array<int, kLength>& symbols, size_t first, size_t count) {
    uint64_t bits = 0;
    for (size_t i = 0; i < count; ++i) bits = (bits << 5) | static_cast<uint64_t>(symbols[first + i]);
    return bits;
}

// The head is written over a mask drawn from the seed, so that codes differ from their first
// character on rather than all beginning alike (the format and the mode change little). The
// seed is written plainly, so a reader takes the mask off again.
uint64_t HeadMask(uint64_t seed) {
    uint64_t mixed = seed + 0x9E3779B97F4A7C15ull;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    return mixed & ((uint64_t{1} << (5 * kHeadSymbols)) - 1);
}

Reading Refuse(Problem problem, std::string character = {}, int length = 0) {
    return Reading{std::nullopt, Refusal{problem, std::move(character), length}};
}

}  // namespace

int CheckStep(int interim, int symbol) { return Double(interim) ^ symbol; }

bool IsSeparator(char c) { return c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view LinkedCode(std::string_view typed) {
    constexpr std::string_view kMark = "challenge=";
    const size_t mark = typed.rfind(kMark);
    return mark == std::string_view::npos ? typed : typed.substr(mark + kMark.size());
}

bool HasCodes(GameModel mode) {
    return mode == GameModel::Arder9x9 || mode == GameModel::Classic9x9 || mode == GameModel::Classic7x7 ||
           mode == GameModel::Special;
}

std::string Format(const Round& round) {
    if (!HasCodes(round.mode) || round.seed >= kSeedLimit ||
        (round.target && (*round.target < 0 || *round.target > GameLimits::kMaxScore))) {
        engine::Log::Warning("challenge code: mode " + GameModelName(round.mode) + ", seed " +
                             std::to_string(round.seed) + " and score " +
                             (round.target ? std::to_string(*round.target) : std::string("none")) + " have no code");
        return {};
    }
    const uint64_t target = round.target ? static_cast<uint64_t>(*round.target) + 1 : 0;
    const uint64_t head =
        (uint64_t{kFormat} << (kModeBits + kTargetBits)) | (static_cast<uint64_t>(round.mode) << kTargetBits) | target;
    std::array<int, kLength> symbols{};
    PutBits(symbols, 0, kHeadSymbols, head ^ HeadMask(round.seed));
    PutBits(symbols, kHeadSymbols, kSeedSymbols, round.seed);
    int interim = 0;
    for (size_t i = 0; i < kPayloadSymbols; ++i) interim = CheckStep(interim, symbols[i]);
    symbols[kPayloadSymbols] = Double(interim);  // 2·interim + check = 0

    std::string code;
    for (int i = 0; i < kLength; ++i) {
        if (i > 0 && i % kGroup == 0) code += '-';
        code += kAlphabet[static_cast<size_t>(symbols[static_cast<size_t>(i)])];
    }
    return code;
}

std::string CodeCharacters(std::string_view typed) {
    std::string characters;
    for (char c : LinkedCode(typed))
        if (SymbolOf(Upper(c)) >= 0) characters += Upper(c);
    return characters;
}

Reading Parse(std::string_view typed) {
    const std::string_view text = LinkedCode(typed);
    std::array<int, kLength> symbols{};
    int length = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = Upper(text[at]);
        if (IsSeparator(c)) continue;
        if (LookAlikeOf(c)) return Refuse(Problem::LookAlike, std::string(1, text[at]));
        const int symbol = SymbolOf(c);
        if (symbol < 0) return Refuse(Problem::Character, CharacterAt(text, at));
        if (length < kLength) symbols[static_cast<size_t>(length)] = symbol;
        ++length;
    }
    if (length == 0) return Refuse(Problem::Empty);
    if (length != kLength) return Refuse(Problem::Length, {}, length);
    int interim = 0;
    for (int symbol : symbols) interim = CheckStep(interim, symbol);
    if (interim != 0) return Refuse(Problem::Check);

    const uint64_t seed = GetBits(symbols, kHeadSymbols, kSeedSymbols);
    const uint64_t head = GetBits(symbols, 0, kHeadSymbols) ^ HeadMask(seed);
    const uint64_t format = head >> (kModeBits + kTargetBits);
    const auto mode = static_cast<GameModel>((head >> kTargetBits) & ((1u << kModeBits) - 1));
    const uint64_t target = head & ((uint64_t{1} << kTargetBits) - 1);
    if (format != kFormat || target > static_cast<uint64_t>(GameLimits::kMaxScore) + 1) return Refuse(Problem::Unknown);
    Round round;
    round.mode = mode;
    round.seed = seed;
    if (target > 0) round.target = static_cast<int32_t>(target - 1);
    return Reading{round, {}};
}

std::string RefusalText(const Refusal& refusal) {
    using engine::TextTable;
    switch (refusal.problem) {
        case Problem::Empty:
            return TextTable::Get("challenge.hint");
        case Problem::LookAlike: {
            const std::optional<char> instead =
                LookAlikeOf(Upper(refusal.character.empty() ? ' ' : refusal.character[0]));
            return TextTable::Format(
                "challenge.refused_lookalike",
                {{"letter", refusal.character}, {"instead", std::string(1, instead.value_or('?'))}});
        }
        case Problem::Character:
            return TextTable::Format("challenge.refused_character", {{"character", refusal.character}});
        case Problem::Length:
            return TextTable::Format("challenge.refused_length", {{"count", std::to_string(refusal.length)}});
        case Problem::Check:
            return TextTable::Get("challenge.refused_check");
        case Problem::Unknown:
            return TextTable::Get("challenge.refused_unknown");
    }
    return TextTable::Get("challenge.refused_check");
}

}  // namespace ChallengeCode
