#pragma once
// The rating popup's way to the in-app review: asks the review service for a ticket when it first
// starts, so the sheet is ready by the time a player submits five stars.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class InAppReviewController : public engine::Component {
public:
    void StartReview();

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;
};
