#pragma once

// QTEST_MAIN, with the program's own application object, so that errors escaping
// events are caught and shown where the program catches and shows them, and its memory
// arranged as the program arranges it.

#include "app/Application.h"
#include "support/Patience.h"
#include "support/ThreadChecks.h"

#include <QtTest>

#define VELNARY_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char* argv[])                                                                                    \
    {                                                                                                                   \
        app::allocateFromOneArena(); /* as the program does, before any thread */                                      \
        app::Application application(argc, argv);                                                                       \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                                \
        TestObject test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                                         \
    }
