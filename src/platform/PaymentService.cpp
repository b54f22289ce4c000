#include "platform/PaymentService.h"

#include "engine/Log.h"

namespace {
std::unique_ptr<PaymentService>& Installed() {
    static std::unique_ptr<PaymentService> service;
    return service;
}
}  // namespace

PaymentService& PaymentService::Instance() {
    static DesktopPayment desktop;
    return Installed() ? *Installed() : desktop;
}

void PaymentService::Install(std::unique_ptr<PaymentService> service) { Installed() = std::move(service); }

void DesktopPayment::Pay(const std::string& commodityId, int32_t priceYuan, std::function<void()> confirmed) {
    engine::Log::Info("desktop payment: " + commodityId + " for " + std::to_string(priceYuan) +
                      " yuan confirmed without a store");
    if (confirmed) confirmed();
}
