#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "meta/ChallengeCode.h"
#include "ui/AUIBase.h"

// Takes a friend's challenge code: typed on the dialog's keys (a phone shows no keyboard over
// the game), on a keyboard, or pasted whole (a link pasted gives its code). The entry shows
// what was typed in groups of four, as it is read aloud; below it the dialog says what to do,
// why what was typed is no code (a look-alike letter, a stray sign, a wrong length, a slip
// the check catches), or, once it reads, which round it is and the score to beat. Only a
// code that reads can be played.
class UI_Challenge : public AUIBase {
public:
    static constexpr const char* kName = "UI_Challenge";
    // More than a code, so a code typed too long is shown as it was typed and told as such.
    static constexpr size_t kMostTyped = ChallengeCode::kLength + 4;

    // The way to play the code's round; called at most once.
    void SetEvent(GameEvent<ChallengeCode::Round> play);
    // What the entry holds, in place of what was typed (a link's code, a round to continue).
    void SetTyped(const std::string& text);

    void Type(const std::string& text);
    void Erase();
    void Clear();
    void Play();
    void Close() override;

    // The characters typed so far, upper case, without spaces and dashes.
    const std::string& typed() const { return typed_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::string typed_;
    OneShotSlot<ChallengeCode::Round> play_;
};
