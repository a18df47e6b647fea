#pragma once

#include <utility>

// Runs its action when it goes, on every path out of a scope.
template <typename TAction>
class TAtExit {
public:
    explicit TAtExit(TAction action) : FAction(std::move(action)) {}
    ~TAtExit() { FAction(); }
    TAtExit(const TAtExit&) = delete;
    TAtExit& operator=(const TAtExit&) = delete;

private:
    TAction FAction;
};
