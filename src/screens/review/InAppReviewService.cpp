/*
 * Runs the review in two sequences joined by _requesting and _playReviewInfo. RequestTicket stores
 * the ticket and clears the flag; LaunchReview waits for the flag, then spends the ticket or falls
 * back to the store page. Initialize should run well before StartReview, since the player
 * otherwise waits for the request.
 */
#include "screens/review/InAppReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/system/AppInfo.h"

InAppReviewService* InAppReviewService::Instance() {
    // Once the object is destroyed the reference is empty, and the next call builds a new one.
    if (InAppReviewService* live = s_instance.Get()) return live;
    engine::World& world = engine::World::Current();
    engine::SceneObject* object = world.CreateObject("InAppReviewService");
    // A scene change would otherwise destroy the object along with its ticket and any running
    // sequence.
    world.KeepAcrossScenes(object);
    s_instance = object->AddComponent<InAppReviewService>();
    return s_instance.Get();
}

void InAppReviewService::Initialize() {
    _reviewManager = &sdk::StoreReviewService::Get();
    // Set before the sequence starts, so a StartReview in the same frame already waits.
    _requesting = true;
    StartSequence(RequestTicket(_reviewManager->RequestReviewFlow()));
}

// Takes the shared pointer by value, so the operation stays alive while the sequence is suspended.
engine::Sequence InAppReviewService::RequestTicket(std::shared_ptr<sdk::ReviewInfoOperation> request) {
    co_await engine::Wait::Async(request);
    if (request->IsSuccessful())
        _playReviewInfo = request->Result();
    else
        engine::Log::Warning("InAppReviewService: no review ticket (",
                             sdk::StoreUpdateErrorName(request->Error()), ")");
    // Cleared after failure as well; LaunchReview would otherwise wait forever.
    _requesting = false;
}

void InAppReviewService::StartReview() {
    StartSequence(LaunchReview());
}

engine::Sequence InAppReviewService::LaunchReview() {
    while (_requesting)
        co_await engine::Wait::NextFrame{};
    // Also reached when Initialize was never called: nothing is being requested and there is no
    // ticket, so the store page opens at once.
    if (!_playReviewInfo || !_reviewManager) {
        OpenGooglePlay();
        co_return;
    }
    auto sheet = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await engine::Wait::Async(sheet);
    // The ticket is spent whether or not the sheet succeeded, so another StartReview goes to the
    // store page unless Initialize has fetched a new one.
    _playReviewInfo.reset();
    if (!sheet->IsSuccessful()) {
        engine::Log::Warning("InAppReviewService: the review sheet failed (",
                             sdk::StoreUpdateErrorName(sheet->Error()), "); opening the store page");
        OpenGooglePlay();
    }
}

void InAppReviewService::OpenGooglePlay() {
    sdk::StoreReviewService::Get().OpenStorePage(StorePagePrefix + engine::AppInfo::PackageId());
}

void InAppReviewService::OnDestroy() {
    // Only the registered instance clears the reference; destroying another copy leaves the live
    // one reachable.
    if (s_instance.Get() == this) s_instance.Reset();
}

void InAppReviewService::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, InAppReviewService)
        .Method("Initialize", &InAppReviewService::Initialize)
        .Method("StartReview", &InAppReviewService::StartReview)
        .Method("OpenGooglePlay", &InAppReviewService::OpenGooglePlay);
    engine::StaticState::AddReset("InAppReviewService", [] { s_instance.Reset(); });
}
