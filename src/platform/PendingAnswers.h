#pragma once
#include <map>
#include <string>

// What the game has asked a host for and not yet had answered. Each request the game makes
// expects one answer; an answer takes its request away, so a host that answers twice, or
// answers what nobody asked, is told apart from a real answer and can be ignored.
class PendingAnswers {
public:
    void Expect(const std::string& answer, int count = 1) { waiting_[answer] += count; }
    // Takes one waiting request for this answer; false when none waits.
    bool Take(const std::string& answer) {
        auto found = waiting_.find(answer);
        if (found == waiting_.end()) return false;
        if (--found->second <= 0) waiting_.erase(found);
        return true;
    }
    bool Waits(const std::string& answer) const { return waiting_.count(answer) > 0; }
    void Forget(const std::string& answer) { waiting_.erase(answer); }
    void Clear() { waiting_.clear(); }

    // Logs an answer that no request waits for: the host's text is cut short, never trusted.
    static void LogUnasked(const std::string& where, const std::string& method, const std::string& text = {});

private:
    std::map<std::string, int> waiting_;
};
