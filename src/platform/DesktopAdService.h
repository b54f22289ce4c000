#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/QXAGConfig.h"

// Plays the advertising service that runs inside the phone's host, on the desktop: it serves
// the zones of assets/Platform/AdZones.json, shows its ads and its rating dialog as pages over
// the game, and answers the game's "SDKTool" object by method name a moment later, in order,
// as the service would.
class DesktopAdService : public engine::Behaviour {
public:
    bool Call(const std::string& method, const std::vector<std::string>& arguments);
    std::optional<std::string> CallText(const std::string& method, const std::vector<std::string>& arguments);

    void Awake() override;

    static constexpr float kAnswerDelaySeconds = 0.2f;

private:
    void Answer(const std::string& method, const std::string& argument = {});
    void DeliverNext();
    std::string ZoneJson(const std::string& zoneName) const;
    void ShowAdPage(const std::string& zoneName, bool skippable);
    void ShowRateDialog(const std::string& object, const std::vector<std::string>& texts);

    QXAGGlobalConfig zones_;
    std::deque<std::pair<std::string, std::string>> answers_;  // method, argument
};
