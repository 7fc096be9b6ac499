#pragma once
// The push-messaging part of the service: the registration token, incoming messages and topic
// subscriptions. Listeners are called on the main thread. Tests play the server with DeliverMessage.

#include "sdk/analytics/TaskResult.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class AnalyticsService;

struct RemoteMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

class MessagingClient {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const RemoteMessage& message)>;

    explicit MessagingClient(AnalyticsService& service) : _service(service) {}

    // The device registers with the server when the first listener comes; each new token listener is
    // then told the token. Both return an id for RemoveListener.
    int AddTokenReceivedListener(TokenListener listener);
    int AddMessageReceivedListener(MessageListener listener);
    void RemoveListener(int id);
    // Topic names are 1 to 900 of the characters a-z, A-Z, 0-9 and "-_.~%". Fails, subscribing to
    // nothing, when the scenario says the server refuses subscriptions.
    void SubscribeToTopic(const std::string& topic, std::function<void(const TaskResult&)> onMainThread = {});
    // A message from the server, handed to the message listeners on the main thread.
    void DeliverMessage(RemoteMessage message);

    // Subscribed topics in order of subscription.
    std::vector<std::string> Topics() const;
    // Empty until the device has registered.
    std::string Token() const;

private:
    friend class AnalyticsService;
    void Reset();

    AnalyticsService& _service;
    mutable std::mutex _mutex;
    std::map<int, TokenListener> _tokenListeners;
    std::map<int, MessageListener> _messageListeners;
    int _nextId = 1;
    std::vector<std::string> _topics;
    std::string _token;
};

} // namespace sdk
