/*
 * Writes "label.Hook" lines to a journal that a test sets, then runs the test's callback for that
 * hook if there is one. Frames and physics steps are counted instead of noted, so stepping adds no
 * lines. The label is read at each call, so lines carry whatever label is set at that moment.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal, for the core tests.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines)
            n += l == s;
        return n;
    }
};

class Probe : public engine::Component {
public:
    // Not owned, and shared by all probes. The test that sets it must clear it before its journal
    // goes away.
    static Journal* journal;
    std::string label = "probe";
    int frames = 0;
    int physicsSteps = 0;
    int calls = 0;
    std::function<void(Probe&)> onCreate, onEnable, onDisable, onStart, onFrame;
    // Starts as true and is overwritten in OnDisable, so false proves that the hook ran and
    // already saw its object as inactive.
    bool activeInHierarchyInDisable = true;

    void Ping() {
        ++calls;
        Note("Ping");
    }
    void Note(const std::string& what) {
        if (journal) journal->Add(label + "." + what);
    }

    static void Register() {
        engine::Registry::Instance()
            .Component<Probe>("Probe")
            .Field("label", &Probe::label)
            .Method("Ping", &Probe::Ping);
    }

protected:
    void OnCreate() override {
        Note("OnCreate");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnStart() override {
        Note("OnStart");
        if (onStart) onStart(*this);
    }
    void OnFrame() override {
        // Counted before the callback, which therefore sees 1 in its first frame.
        ++frames;
        if (onFrame) onFrame(*this);
    }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDisable() override {
        activeInHierarchyInDisable = Owner().ActiveInHierarchy();
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }
};
