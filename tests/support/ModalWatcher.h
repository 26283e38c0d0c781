#pragma once

#include "support/Patience.h"
#include "controls/PositionedBox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

// Watches for modal boxes and dismisses each one from a timer, after noting what
// it showed and running an optional look at the application while it is up.
class ModalWatcher {
public:
    struct Seen {
        QString name;   // the box's object name: "resultBox" or "errorBox"
        QString title;
        QString text;
        QPoint position;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat textFormat = Qt::AutoText;
        int textIndent = 0; // how far the text starts right of the box's left margin
    };

    explicit ModalWatcher(Qt::Key dismissKey = Qt::Key_Return) : dismissKey_(dismissKey)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // Runs while the next box is up, before it is dismissed.
    void whileUp(std::function<void(const Seen&)> look) { look_ = std::move(look); }

    // Waits, as long as patience allows, for `count` boxes to have been seen; returns how many were.
    // (Qt's QTRY_COMPARE narrows its timeout inside the macro on some Qt versions.)
    std::size_t waitUntilSeen(std::size_t count)
    {
        static_cast<void>(patience::waitFor([&] { return seen.size() >= count; }));
        return seen.size();
    }

    std::vector<Seen> seen;

private:
    void poll()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->property("watched").toBool())
            return;
        box->setProperty("watched", true);
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.push_back({box->objectName(), box->windowTitle(), message->text(), box->frameGeometry().topLeft(),
                            message->icon(), message->textFormat(),
                            textIndent(*box, box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))});
        } else if (auto* positioned = qobject_cast<controls::PositionedMessageBox*>(box)) {
            seen.push_back({box->objectName(), box->windowTitle(), positioned->text(), box->frameGeometry().topLeft(),
                            QMessageBox::NoIcon, positioned->textLabel()->textFormat(),
                            textIndent(*box, positioned->textLabel())});
        } else {
            seen.push_back({box->objectName(), box->windowTitle(), QString(), box->frameGeometry().topLeft()});
        }
        if (look_) {
            auto look = std::move(look_);
            look_ = nullptr;
            look(seen.back());
        }
        QTest::keyClick(box, dismissKey_);
    }

    static int textIndent(const QWidget& box, const QLabel* label)
    {
        if (!label || !box.layout())
            return -1;
        return label->mapTo(&box, QPoint(0, 0)).x() + label->contentsMargins().left() + std::max(label->indent(), 0) -
               box.layout()->contentsMargins().left();
    }

    QTimer timer_;
    Qt::Key dismissKey_;
    std::function<void(const Seen&)> look_;
};
