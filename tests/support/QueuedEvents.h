#pragma once

#include "support/Patience.h"
#include <QTimer>
#include <QtTest>

// Runs the events already queued, and those they queue in turn, a few rounds deep. Where
// a test checks that something did not happen, it waits for the event loop to have run
// whatever could make it happen, not for the clock.
inline bool runQueuedEvents(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        if (!patience::waitFor([&ran] { return ran; }))
            return false;
    }
    return true;
}
