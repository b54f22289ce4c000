#pragma once
#include <string>

#include "ui/AUIBase.h"

// The about and test page, reached from the settings: it shares through the chat host, shares
// a screenshot, asks for a rating, plays the chat host's rewarded video and checks the
// network, and holds the two demonstrations of the advertising service. What happened last
// shows in its status line.
class UI_About : public AUIBase {
public:
    void Share();
    void ShareScreenshot();
    void Rate();
    void WatchVideo();
    void CheckNetwork();
    void Close() override;
    void Awake() override;

private:
    void ShowStatus(const std::string& text);
};
