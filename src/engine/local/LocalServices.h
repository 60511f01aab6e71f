#pragma once
// The local implementations of every service client: the house-ad network (mediation and direct
// network), analytics to a file, notifications in the save database and the device facilities.
// Each is made on first use. Installing it makes it the registry's provider; it removes itself
// when destroyed, after joining its workers, while the registry's queue still exists.
#include <memory>

#include "engine/local/HouseAdText.h"
#include "engine/services/ServiceProvider.h"

namespace pw {

class HouseAdNetwork;
class LocalAnalytics;
class LocalNotifications;
class LocalDevice;
class MainThreadQueue;

class LocalServices : public ServiceProvider {
public:
    LocalServices();
    ~LocalServices() override;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Makes this the registry's provider.
    void Install();
    // The words of the house ads' labels and controls (the app's text table); kept for every
    // house-ad network this provider makes.
    void SetHouseAdWords(HouseAdText words);

    MediationClient& Mediation() override;
    AdNetworkClient& AdNetwork() override;
    AnalyticsClient& Analytics() override;
    NotificationClient& Notifications() override;
    pw::Device& Device() override;
    void Reset() override;
    // The house network behind the two ad clients (the bot counts the ads it shows).
    HouseAdNetwork& House();

private:

    MainThreadQueue& queue_;
    std::unique_ptr<HouseAdNetwork> house_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<LocalDevice> device_;
    HouseAdText houseAdWords_;
};

}  // namespace pw
