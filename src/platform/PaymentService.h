#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Takes the player's money for a commodity of the store. The phone's store answers later; the
// desktop has no payment service and confirms at once. `confirmed` runs once, on the main
// thread, only when the payment went through; a refused or cancelled payment never calls it.
class PaymentService {
public:
    virtual ~PaymentService() = default;
    virtual void Pay(const std::string& commodityId, int32_t priceYuan, std::function<void()> confirmed) = 0;

    // The service in use: the desktop's stand-in unless another was installed.
    static PaymentService& Instance();
    // Tests install a scripted one; null puts the desktop's back.
    static void Install(std::unique_ptr<PaymentService> service);
};

// The desktop's stand-in: every payment goes through at once.
class DesktopPayment final : public PaymentService {
public:
    void Pay(const std::string& commodityId, int32_t priceYuan, std::function<void()> confirmed) override;
};
