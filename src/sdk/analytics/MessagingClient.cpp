/*
 * Plays the device side of push messaging: it makes a registration token, keeps listeners and
 * records topic subscriptions. Token and topic work runs as a job on the service's task thread,
 * and its answers are posted to the main thread; incoming messages are posted there directly. The
 * mutex guards the listeners, topics and token, and is released before any listener is called,
 * because it is not recursive and a listener may call back into this class.
 */
#include "sdk/analytics/MessagingClient.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/ServiceApp.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string_view>

namespace sdk {

namespace {

bool IsValidTopic(std::string_view topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("-_.~%").find(c) != std::string_view::npos;
    });
}

std::string NewToken() {
    std::random_device seed;
    // Each seed call gives 32 bits, so two are combined to fill the 64-bit seed.
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string token(11, ' ');
    for (char& c : token)
        c = Alphabet[random() % 64];
    token += ":APA91b";
    for (int i = 0; i < 140; ++i)
        token += Alphabet[random() % 64];
    return token;
}

} // namespace

int MessagingClient::AddTokenReceivedListener(TokenListener listener) {
    // Ids start at 1, so 0 tells the caller that nothing was registered.
    if (!listener) return 0;
    int id = 0;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        _tokenListeners[id] = std::move(listener);
    }
    if (!_service.App().Require("Messaging AddTokenReceivedListener")) return id;
    _service.RunTask([this, id] {
        std::string token;
        {
            std::lock_guard lock(_mutex);
            // Only the first job makes a token; later listeners are told the same one.
            if (_token.empty()) _token = NewToken();
            token = _token;
        }
        _service.PostToMain([this, id, token] {
            TokenListener listener;
            {
                std::lock_guard lock(_mutex);
                // Looked up again at delivery, so a listener removed while the answer was under
                // way is not called. The copy keeps the function alive if the listener removes
                // itself during the call.
                const auto it = _tokenListeners.find(id);
                if (it == _tokenListeners.end()) return;
                listener = it->second;
            }
            listener(token);
        });
    });
    return id;
}

int MessagingClient::AddMessageReceivedListener(MessageListener listener) {
    if (!listener) return 0;
    std::lock_guard lock(_mutex);
    const int id = _nextId++;
    _messageListeners[id] = std::move(listener);
    return id;
}

void MessagingClient::RemoveListener(int id) {
    // Both maps draw ids from one counter, so an id is in at most one of them and the other erase
    // does nothing.
    std::lock_guard lock(_mutex);
    _tokenListeners.erase(id);
    _messageListeners.erase(id);
}

void MessagingClient::SubscribeToTopic(const std::string& topic,
                                       std::function<void(const TaskResult&)> onMainThread) {
    const bool available = _service.App().Require("Messaging SubscribeToTopic");
    const bool valid = IsValidTopic(topic);
    if (available && !valid)
        engine::Log::Error("Messaging: invalid topic name \"", topic, "\"; not subscribed");
    // Read at the time of the call, so a later scenario change does not affect this request.
    const bool fails = _service.Scenario().topicSubscriptionFails;
    _service.RunTask([this, topic, available, valid, fails, onMainThread = std::move(onMainThread)] {
        TaskResult result;
        if (!available) {
            result = TaskResult::Failure("the service's app is not initialised");
        } else if (!valid) {
            result = TaskResult::Failure("invalid topic name: " + topic);
        } else if (fails) {
            result = TaskResult::Failure("the server did not take the subscription to " + topic);
        } else {
            std::lock_guard lock(_mutex);
            // Subscribing twice keeps the topic's first position and adds no second entry.
            if (std::find(_topics.begin(), _topics.end(), topic) == _topics.end()) _topics.push_back(topic);
        }
        if (onMainThread) _service.PostToMain([onMainThread, result] { onMainThread(result); });
    });
}

void MessagingClient::DeliverMessage(RemoteMessage message) {
    _service.PostToMain([this, message = std::move(message)] {
        std::vector<MessageListener> listeners;
        {
            std::lock_guard lock(_mutex);
            // The list is copied at delivery, in order of registration. A listener added during
            // delivery gets only later messages, and one removed during it may still get this one.
            for (const auto& [id, listener] : _messageListeners)
                listeners.push_back(listener);
        }
        // Outside the lock: a listener may add or remove listeners.
        for (const auto& listener : listeners)
            listener(message);
    });
}

std::vector<std::string> MessagingClient::Topics() const {
    std::lock_guard lock(_mutex);
    return _topics;
}

std::string MessagingClient::Token() const {
    std::lock_guard lock(_mutex);
    return _token;
}

void MessagingClient::Reset() {
    std::lock_guard lock(_mutex);
    _tokenListeners.clear();
    _messageListeners.clear();
    // Ids are handed out again from 1, so ids from before a reset must not be used afterwards.
    _nextId = 1;
    _topics.clear();
    _token.clear();
}

} // namespace sdk
