#include "platform/AdServiceCall.h"

#include "engine/Log.h"
#include "platform/HostBridge.h"

bool CallAdService(const std::string& method, const std::vector<std::string>& arguments) {
    HostBridge* host = HostBridge::Current();
    if (host && host->CallStaticWith(method, arguments)) return true;
    engine::Log::Warning("ad service call " + method +
                         " failed: " + (host ? "the host has no such method" : "no host"));
    return false;
}
