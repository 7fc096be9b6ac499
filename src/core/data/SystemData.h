#pragma once
// Saved app opens, level progress, tutorial count and the countable resources, with a change
// event per resource kind. Every read and write goes straight to the preferences store.
// Main thread only.

#include "core/data/ResourceType.h"
#include "core/data/ResourceTypeEvent.h"
#include "engine/system/DateTime.h"

#include <map>
#include <optional>
#include <string>

class SystemData {
public:
    static int CountOpenInOneDay();
    static void SetCountOpenInOneDay(int value);
    // Saved in the round-trip text form; empty or unreadable text reads as the minimum date.
    static engine::DateTime LastOpenDate();
    static void SetLastOpenDate(const engine::DateTime& value);
    static int CountAppOpen();
    static void SetCountAppOpen(int value);
    // The next normal level to play; 1 on a fresh install.
    static int Level();
    // Also sends the user property "level_max".
    static void SetLevel(int value);
    static int CountTutorialFinish();
    static void SetCountTutorialFinish(int value);
    static int Money();
    // Also sends the user property "total_money", then stores the total like SetTotalResource.
    static void SetMoney(int value);

    static std::string GetResourceKey(ResourceType kind);
    static int GetTotalResource(ResourceType kind, int defaultValue);
    // Stores the total; only when it differs from the stored one, then calls the kind's listeners.
    static void SetTotalResource(ResourceType kind, int total);

    template <typename T>
    static void RegisterResourceListener(ResourceType kind, T* object, void (T::*method)()) {
        if (!resourceListeners) resourceListeners.emplace();
        (*resourceListeners)[kind].Add(object, method);
    }
    template <typename T>
    static void RemoveResourceListener(ResourceType kind, T* object, void (T::*method)()) {
        if (!resourceListeners) return;
        auto it = resourceListeners->find(kind);
        if (it != resourceListeners->end()) it->second.Remove(object, method);
    }

    // Registers the reset of the in-memory state for tests.
    static void Register();

protected:
    // Flags are stored as 1 or 0 and read as true only when 1.
    static bool GetFlag(const std::string& key, bool defaultValue);
    static void SetFlag(const std::string& key, bool value);

    // Created on the first registration.
    static std::optional<std::map<ResourceType, ResourceTypeEvent>> resourceListeners;
};
