/*
 * Passes both calls on to the review service, which Instance creates if needed: starting requests
 * the ticket, and StartReview uses it.
 */
#include "screens/review/InAppReviewController.h"

#include "engine/core/Registry.h"
#include "screens/review/InAppReviewService.h"

void InAppReviewController::OnStart() {
    InAppReviewService::Instance()->Initialize();
}

void InAppReviewController::StartReview() {
    InAppReviewService::Instance()->StartReview();
}

void InAppReviewController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, InAppReviewController).Method("StartReview", &InAppReviewController::StartReview);
}
