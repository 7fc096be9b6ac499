#pragma once
// The app's handle to the store's in-app update service, as the store library hands one out.

#include "sdk/store/StoreUpdateService.h"

#include <memory>

namespace sdk {

class AppUpdateManager {
public:
    std::shared_ptr<AppUpdateInfoOperation> GetAppUpdateInfo() {
        return StoreUpdateService::Get().RequestAppUpdateInfo();
    }
    std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                    const AppUpdateOptions& options) {
        return StoreUpdateService::Get().StartUpdate(info, options);
    }
};

} // namespace sdk
