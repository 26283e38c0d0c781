#pragma once

#include <QtTest>

#include <utility>

// How long a test waits for what the program must do: as long as a machine with every core
// busy may take, so that no verdict depends on the machine's speed or load. A wait returns as
// soon as its condition holds; only a program that never gets there waits it out.
namespace patience {

constexpr int milliseconds = 120'000;

template <typename Predicate>
[[nodiscard]] bool waitFor(Predicate predicate, int timeout = milliseconds)
{
    return QTest::qWaitFor(std::move(predicate), timeout);
}

} // namespace patience
