#pragma once

#include "app/Script.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vantaloo {

// What a player does, written as it would say it: a coroutine that yields the script commands of
// its next input (a batch: a tap, a stroke, a wait) and, resumed once the game has run them, looks
// at the scene again before it chooses the next. It may also yield another player's Moves, which
// run to their end before it goes on.
class Moves {
public:
    struct promise_type {
        std::vector<ScriptCommand> batch;
        std::unique_ptr<Moves> inner;

        Moves get_return_object() { return Moves(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        // A batch must take at least a frame, so that the game moves before the player looks again.
        std::suspend_always yield_value(std::vector<ScriptCommand> commands) {
            batch = std::move(commands);
            return {};
        }
        std::suspend_always yield_value(Moves moves) {
            inner = std::make_unique<Moves>(std::move(moves));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Moves(Moves&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Moves& operator=(Moves&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Moves(const Moves&) = delete;
    Moves& operator=(const Moves&) = delete;
    ~Moves() {
        if (handle_) handle_.destroy();
    }

    // The commands of the next input; nothing once the moves are over.
    std::optional<std::vector<ScriptCommand>> next() {
        for (;;) {
            if (!handle_) return std::nullopt;
            promise_type& p = handle_.promise();
            if (p.inner) {
                if (auto batch = p.inner->next()) return batch;
                p.inner.reset();
            }
            if (handle_.done()) return std::nullopt;
            handle_.resume();
            if (!p.batch.empty()) return std::exchange(p.batch, {});
        }
    }

private:
    explicit Moves(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace vantaloo
