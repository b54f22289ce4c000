#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

// Shows the advertising service's zones at work: it starts the service, fetches the zone
// configuration, tells of every ad event in its output line and offers the ad buttons once
// their zone has an ad.
class QXAdAggregateExample : public engine::Behaviour {
public:
    std::string bannerZone, interstitialZone, videoZone;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    void Enable(const char* button, bool enabled);
    void OnParams();
    std::vector<std::function<void()>> detach_;
};

// Shows the advertising service's tools: full-screen and floating ads, the rating dialog and
// the review status, each answer in its output line.
class QXSDKExample : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    std::vector<std::function<void()>> detach_;
};
