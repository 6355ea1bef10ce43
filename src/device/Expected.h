#pragma once

#include <QString>
#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>

// Why a command that reads brought back no answer.
enum class ReadError {
    Busy,      // another command kept the link for longer than a command may wait
    NoAnswer,  // the device did not answer within the command's deadline
    Failed,    // no device, a refused transfer, or a reply that was short or garbled
};

// A short English phrase for a log line or a message: "the device does not answer".
QString readErrorText(ReadError error);

// What a command that reads hands back: its value, or why there is none. The value can only
// be reached through a check, so no caller goes on with a value the device did not give.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Expected(ReadError error) : error_(error) {}     // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const {
        assert(value_);
        return *value_;
    }
    const T* operator->() const {
        assert(value_);
        return &*value_;
    }
    // Meaningful only when !ok().
    ReadError error() const { return error_; }

    // The value turned by `f`, or the same failure.
    template <class F>
    auto map(F&& f) const -> Expected<std::decay_t<decltype(f(std::declval<const T&>()))>> {
        if (!value_)
            return error_;
        return f(*value_);
    }

private:
    std::optional<T> value_;
    ReadError error_ = ReadError::Failed;
};
