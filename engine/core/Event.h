#pragma once
// A class-wide event: subscribers are called in subscription order. Subscribe returns a token for
// Unsubscribe; a subscriber removed during a raise is not called afterwards.
#include <functional>
#include <map>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    int Subscribe(Handler h) { handlers_[++last_] = std::move(h); return last_; }
    void Unsubscribe(int token) { handlers_.erase(token); }
    void Raise(Args... args) {
        auto copy = handlers_;
        for (auto& [token, h] : copy)
            if (handlers_.count(token)) h(args...);
    }
    int count() const { return static_cast<int>(handlers_.size()); }
    void Clear() { handlers_.clear(); }

private:
    std::map<int, Handler> handlers_;
    int last_ = 0;
};

}  // namespace engine
