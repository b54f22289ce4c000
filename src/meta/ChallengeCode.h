#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persist/GameModel.h"

// The code that names a round for a friend: its mode, the seed of its draws and, once the round
// is over, the score to beat. Sixteen characters of 32 that cannot be taken for one another
// (the digits and the letters without I, L, O and U), read aloud in four groups of four:
// "7K3P-QX2M-0D9V-ZT4B".
//
// The first fifteen characters carry 75 bits, most significant first: a format number (3
// bits), the mode (2), the score to beat plus one (30; 0 when there is none) and the seed
// (40); the first 35 over a mask drawn from the seed, so that codes do not all begin alike.
// The sixteenth is a check character: the code read through a totally anti-symmetric
// quasigroup of order 32 (Damm's scheme, over the field of 32 elements) must end at 0. That
// catches every single wrong character and every swap of two neighbours, the two slips a
// player makes copying a code, so a mistyped code is refused rather than opened as another
// round.
namespace ChallengeCode {

inline constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr int kLength = 16;      // characters, without the dashes
inline constexpr int kGroup = 4;        // characters read aloud together
inline constexpr int kFormat = 1;       // the format this build writes and reads
inline constexpr int kSeedBits = 40;    // a seed is below 2^40
inline constexpr int kTargetBits = 30;  // the score to beat plus one is below 2^30
inline constexpr uint64_t kSeedLimit = uint64_t{1} << kSeedBits;

// What a code says. Only the four modes a player starts from the lobby have codes.
struct Round {
    GameModel mode = GameModel::Classic9x9;
    uint64_t seed = 0;              // below kSeedLimit
    std::optional<int32_t> target;  // the score to beat; nothing while the round runs
    bool operator==(const Round&) const = default;
};

// Whether a mode has codes.
bool HasCodes(GameModel mode);

// The code of a round, grouped with dashes; empty (with a log line) for a mode without codes,
// a seed of 2^40 or more, or a score outside 0..GameLimits::kMaxScore.
std::string Format(const Round& round);

// Why a text is not a code. What was typed is never read as something else: the look-alike
// letters I, L, O and U are refused with a word on what codes use instead.
enum class Problem {
    Empty,      // nothing but spaces and dashes
    LookAlike,  // I, L, O or U, which codes leave out
    Character,  // another character that is in no code
    Length,     // not 16 characters
    Check,      // a character is wrong or two are swapped
    Unknown,    // passes the check but names nothing this build plays (another format)
};

struct Refusal {
    Problem problem = Problem::Empty;
    std::string character;  // LookAlike and Character: the character as typed
    int length = 0;         // Length: how many characters were typed
};

struct Reading {
    std::optional<Round> round;  // the round, or nothing and why in `refusal`
    Refusal refusal;
};

// Reads a code as a player types or pastes it: lower case reads as upper case, spaces and
// dashes anywhere are left out, and a whole link ("…#challenge=7K3P-…") reads as its code.
Reading Parse(std::string_view typed);

// The characters of a typed text that belong to a code, upper case, in order; spaces, dashes
// and anything else left out.
std::string CodeCharacters(std::string_view typed);

// What follows "challenge=" in a link (the whole text when it holds none): the code part.
std::string_view LinkedCode(std::string_view typed);

// Whether a character is only there to make a code readable (a space, a dash, a tab or a line
// break), which reading leaves out.
bool IsSeparator(char c);

// One step of the check: the quasigroup's product of the value so far and the next symbol
// (both 0..31), 2·interim + symbol in the field of 32 elements. A code checks when its sixteen
// steps from 0 end at 0.
int CheckStep(int interim, int symbol);

// The player's text saying why a code was refused, in the language of the texts.
std::string RefusalText(const Refusal& refusal);

}  // namespace ChallengeCode
