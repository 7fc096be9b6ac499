#pragma once
// The game's side of the store's in-app review: asks for a review ticket ahead of time, launches the
// store's review sheet with it once, and opens the app's store page when there is no ticket or the
// sheet fails. Made on first use on an object of its own that stays for the whole run. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "sdk/store/StoreReviewService.h"

#include <memory>
#include <optional>

namespace engine {
class Registry;
}

class InAppReviewService : public engine::Component {
public:
    static constexpr const char* StorePagePrefix = "market://details?id=";

    static InAppReviewService* Instance();

    // Starts the ticket request.
    void Initialize();
    // Waits for a running ticket request, then shows the review sheet (or the store page).
    void StartReview();
    // The store's page of this app.
    void OpenGooglePlay();

    bool HasTicket() const { return _playReviewInfo.has_value(); }
    bool IsRequesting() const { return _requesting; }

    static void Register(engine::Registry& r);

protected:
    void OnDestroy() override;

private:
    engine::Sequence RequestTicket(std::shared_ptr<sdk::ReviewInfoOperation> request);
    engine::Sequence LaunchReview();

    static inline engine::Ref<InAppReviewService> s_instance;
    sdk::StoreReviewService* _reviewManager = nullptr;
    std::optional<sdk::ReviewInfo> _playReviewInfo;
    bool _requesting = false;
};
