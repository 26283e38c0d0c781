#pragma once

#include <QtTest>

#include <utility>

// How long a test waits for what the program must do: as long as a machine with every core
// busy may take, so that no verdict depends on the machine's speed or load. A wait returns as
// soon as its condition holds; only a program that never gets there waits it out.
namespace patience {

// A mutation run (scripts/mutate) may shorten it with VELNARY_PATIENCE_SECONDS, so that a fault
// that makes a test wait in vain fails sooner; its run without a fault shows the suites pass
// with that patience on its machine.
inline const int milliseconds = [] {
    const int seconds = qEnvironmentVariableIntValue("VELNARY_PATIENCE_SECONDS");
    return seconds > 0 ? seconds * 1000 : 120'000;
}();

template <typename Predicate>
[[nodiscard]] bool waitFor(Predicate predicate, int timeout = milliseconds)
{
    return QTest::qWaitFor(std::move(predicate), timeout);
}

} // namespace patience
