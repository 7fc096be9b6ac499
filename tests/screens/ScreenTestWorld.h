#pragma once
// A UI test world with the screen templates of assets/Screens at hand, a recorder for sounds and
// a bus recorder, so a test can follow what a screen did, frame by frame.

#include "engine/ui/UiTestWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Audio.h"
#include "engine/system/AudioRecorder.h"
#include "foundation/analytics/FirebaseManager.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/UIAnimation.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// Writes what happened, in order, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void PopupClosed(const std::any&) { lines.push_back("PopupClose"); }
};

class ScreenTestWorld : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        // Screens report analytics; each test starts with a fresh manager holding nothing queued.
        RerozevavFoundation::Firebase::FirebaseManager::ResetForTests();
        engine::Audio::SetBackend(audio);
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        RerozevavFoundation::Firebase::FirebaseManager::ResetForTests();
        UiTestWorld::TearDown();
    }

    // The screen made from assets/Screens/<path>.json, kept in `instance`.
    BaseBox* Screen(engine::Ref<BaseBox>& instance, const std::string& path) {
        BaseBox* box = BaseBox::FindOrCreate(instance, path);
        EXPECT_NE(box, nullptr) << "no screen from Screens/" << path;
        return box;
    }
    BaseBox* TestScreen() { return Screen(testScreen, "TestScreen"); }
    BaseBox* TestPopup() { return Screen(testPopup, "TestPopup"); }

    // Shows the screen and runs frames until its fade-in is over.
    void ShowAndSettle(BaseBox* box) {
        box->Show();
        StepSeconds(0.5f);
    }
    void CloseAndSettle(BaseBox* box) {
        box->Close();
        StepSeconds(0.5f);
    }

    template <typename T> static T* Find(BaseBox* box, const std::string& path) {
        engine::Transform* t = box->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << "no object " << path;
        return t ? t->Owner().GetComponent<T>() : nullptr;
    }
    static engine::Vec2 CenterOf(BaseBox* box, const std::string& path) {
        auto* rt = Find<engine::RectTransform>(box, path);
        return rt ? rt->ScreenRect().Center() : engine::Vec2{};
    }

    void ListenForPopupClose() {
        EventDispatcher::Instance()->RegisterListener(EventID::PopupClose, &journal, &Journal::PopupClosed);
    }

    std::shared_ptr<engine::AudioRecorder> audio = std::make_shared<engine::AudioRecorder>();
    Journal journal;
    engine::Ref<BaseBox> testScreen;
    engine::Ref<BaseBox> testPopup;
};
