#pragma once

// QTEST_MAIN, with the program's own application object, so that errors escaping
// events are caught and shown where the program catches and shows them, and its memory
// arranged as the program arranges it.

#include "app/Application.h"
#include "intents/Gate.h"
#include "support/Patience.h"
#include "support/ThreadChecks.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <chrono>

// A box that nobody dismisses would hold its test for ever: one still up after twice the
// tests' patience ends the test, saying which box it was. A box the gate knows as up counts
// too, shown or not: a box that never shows still holds its test in its loop.
class BoxWatchdog : public QObject {
public:
    BoxWatchdog()
    {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

private:
    void look()
    {
        QWidget* box = QApplication::activeModalWidget();
        const intents::Box up = intents::openBox();
        if (box != box_ || up != up_) {
            box_ = box;
            up_ = up;
            since_ = std::chrono::steady_clock::now();
            return;
        }
        if ((!box && up == intents::Box::None) ||
            std::chrono::steady_clock::now() - since_ < std::chrono::milliseconds(2 * patience::milliseconds))
            return;
        const auto* message = qobject_cast<QMessageBox*>(box);
        qFatal("a box was up for %d s with nobody to dismiss it: %s", 2 * patience::milliseconds / 1000,
               box ? qPrintable(message ? message->text() : box->objectName()) : "one the gate knows, not on the screen");
    }

    QTimer timer_;
    QPointer<QWidget> box_;
    intents::Box up_ = intents::Box::None;
    std::chrono::steady_clock::time_point since_;
};

#define VELNARY_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char* argv[])                                                                                    \
    {                                                                                                                   \
        app::allocateFromOneArena(); /* as the program does, before any thread */                                      \
        app::Application application(argc, argv);                                                                       \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                                \
        BoxWatchdog watchdog;                                                                                           \
        TestObject test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                                         \
    }
