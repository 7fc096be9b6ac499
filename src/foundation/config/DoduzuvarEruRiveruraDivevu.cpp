/*
 * Keeps one shared, replaceable pointer to immutable settings behind a mutex. Readers take a copy
 * of the pointer and then work without the lock. Changes never touch the held object: a modified
 * copy is built and swapped in, so a reader sees either the old settings or the new ones.
 */
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "foundation/common/RerozevavConstants.h"

#include <mutex>

namespace RerozevavFoundation::Config {

namespace {
struct Held {
    std::mutex mutex;
    std::shared_ptr<const RerozevavAppSettings> appSettings;
};

// The comma expression makes AddReset run once, when the second static is initialised on the first
// call; the reset drops the held settings, so the next access loads again.
Held& TheHeld() {
    static Held held;
    static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.AppSettings",
                                                                  [] {
                                                                      std::lock_guard lock(held.mutex);
                                                                      held.appSettings.reset();
                                                                  }),
                                    true);
    (void)registered;
    return held;
}
} // namespace

std::shared_ptr<const RerozevavAppSettings> DoduzuvarEruRiveruraDivevu::AppSettings() {
    {
        // This lock ends with its block, before Init takes the same non-recursive mutex; holding
        // it across that call would deadlock.
        std::lock_guard lock(TheHeld().mutex);
        if (TheHeld().appSettings) return TheHeld().appSettings;
    }
    Init();
    std::lock_guard lock(TheHeld().mutex);
    return TheHeld().appSettings;
}

void DoduzuvarEruRiveruraDivevu::Init() {
    // Loading happens outside the lock, so readers are not blocked while the asset is read.
    auto settings = LoadAppSettings();
    std::lock_guard lock(TheHeld().mutex);
    TheHeld().appSettings = std::move(settings);
}

std::shared_ptr<const RerozevavAppSettings> DoduzuvarEruRiveruraDivevu::LoadAppSettings() {
    // Resources logs why when the asset is missing or unreadable.
    return engine::Resources::Load<RerozevavAppSettings>(RerozevavConstants::REROZEVAV_APP_SETTINGS_NAME);
}

bool DoduzuvarEruRiveruraDivevu::ApplyChange(const std::function<bool(RerozevavAppSettings&)>& change) {
    const auto current = AppSettings();
    if (!current) {
        engine::Log::Error("DoduzuvarEruRiveruraDivevu: no ", RerozevavConstants::REROZEVAV_APP_SETTINGS_NAME,
                           " asset to change");
        return false;
    }
    // The lock is not held between this copy and the swap, so two overlapping changes would lose
    // one of them.
    auto changed = std::make_shared<RerozevavAppSettings>(*current);
    if (!change(*changed)) return false;
    SetAppSettings(std::move(changed));
    return true;
}

void DoduzuvarEruRiveruraDivevu::SetAppSettings(std::shared_ptr<const RerozevavAppSettings> settings) {
    std::lock_guard lock(TheHeld().mutex);
    TheHeld().appSettings = std::move(settings);
}

} // namespace RerozevavFoundation::Config
