#include "support/ApplicationTestMain.h"
// A random player: thousands of steps through every path a player has (mouse presses,
// clicks and double clicks, keys held or tapped, assistive tools' press actions, the
// boxes' buttons) in random interleavings, with the picture files vanishing, turning bad
// and coming back, and the lanes that read and decode them beside the window held back
// for a while and let go, so that what they find wrong comes up between any two steps.
// After every step the window is held to a small model of the game.
// A failure prints its seed and the shortest list of steps found that repeats it.
#include "Varo_Unit.h"
#include "controls/CoverPanel.h"
#include "controls/OpaqueLabel.h"
#include "controls/PictureBox.h"
#include "controls/PositionedBox.h"
#include "controls/SpeedButton.h"
#include "intents/Gate.h"
#include "rules/RandomSource.h"
#include "support/JpegFixtures.h"
#include "support/Keyboard.h"
#include "support/LaneLatch.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <random>

namespace {

const QColor goatColor(90, 160, 60);
const QColor carColor(30, 60, 200);
const QColor coverGreen(192, 220, 192);
const QColor coverRed(255, 0, 0);
const QColor cream(255, 251, 240);

// ---- the steps ----

// What a step acts on: a door's cover, a button of the window, or the box that is up.
enum class Target { Door1, Door2, Door3, Reset, Exit, BoxOk, Count };

enum class Action {
    MouseClick,        // a press and a release on the target
    MouseDoubleClick,  // two quick clicks
    MouseDraggedOff,   // pressed on the target, released on another
    KeyTap,            // a key pressed and let go
    KeyDown,           // a key pressed and kept down
    KeyRepeat,         // the keyboard repeats a key that is down: flagged as a repeat, or, as X
                       // sends it where the toolkit cannot tell, a release and a press alike in time
    KeyUp,             // a key that is down let go
    KeyToBlockedWindow,// a key sent to the game window even while a box is up
    AccessiblePress,   // an assistive tool's press action on the target
    CloseBox,          // the box's frame close button
    FileVanishes,      // "varo.jpeg" (which 0) or "car.jpeg" (1) is removed
    FileTurnsBad,      //   ... or overwritten with bytes that are no picture
    FileComesBack,     //   ... or written back whole
    FileTurnsEmpty,    //   ... or emptied: it loads, and fails when its picture is first drawn
    LanesHeld,         // reading and decoding beside the window are held, as for a slow file
    LanesLetGo,        //   ... and go on
};

enum class Key { One, Two, Three, E, Return, Space, Escape, Count };

struct Step {
    Action action;
    int which = 0; // a Target, a Key or a file, by the action
    bool keypad = false;
    bool flagged = false; // a repeat the toolkit knows as one
};

const char* actionName(Action action)
{
    switch (action) {
    case Action::MouseClick: return "mouse click";
    case Action::MouseDoubleClick: return "mouse double click";
    case Action::MouseDraggedOff: return "mouse press dragged off";
    case Action::KeyTap: return "key tap";
    case Action::KeyDown: return "key down";
    case Action::KeyRepeat: return "key repeat";
    case Action::KeyUp: return "key up";
    case Action::KeyToBlockedWindow: return "key to the game window";
    case Action::AccessiblePress: return "press action";
    case Action::CloseBox: return "close the box";
    case Action::FileVanishes: return "file vanishes";
    case Action::FileTurnsBad: return "file turns bad";
    case Action::FileComesBack: return "file comes back";
    case Action::FileTurnsEmpty: return "file turns empty";
    case Action::LanesHeld: return "lanes held";
    case Action::LanesLetGo: return "lanes let go";
    }
    return "?";
}

bool actsOnKey(Action action)
{
    return action == Action::KeyTap || action == Action::KeyDown || action == Action::KeyRepeat ||
           action == Action::KeyUp || action == Action::KeyToBlockedWindow;
}

bool actsOnFile(Action action)
{
    return action == Action::FileVanishes || action == Action::FileTurnsBad || action == Action::FileComesBack ||
           action == Action::FileTurnsEmpty;
}

QString describe(const Step& step)
{
    static const char* targets[] = {"Door1", "Door2", "Door3", "Reset Statistics", "Exit", "the box's OK"};
    static const char* keys[] = {"1", "2", "3", "E", "Return", "Space", "Escape"};
    static const char* files[] = {"varo.jpeg", "car.jpeg"};
    QString what;
    if (actsOnKey(step.action))
        what = QString::fromLatin1(keys[step.which]) + (step.keypad ? " (keypad)" : "") +
               (step.action == Action::KeyRepeat ? (step.flagged ? ", flagged" : ", as a release and a press") : "");
    else if (actsOnFile(step.action))
        what = QString::fromLatin1(files[step.which]);
    else if (step.action != Action::CloseBox)
        what = QString::fromLatin1(targets[step.which]);
    return QString::fromLatin1(actionName(step.action)) + (what.isEmpty() ? QString() : u' ' + what);
}

// Steps drawn from a seed, weighted so that games go on: picks and dismissals come often,
// exits rarely.
std::vector<Step> randomSteps(std::uint32_t seed, int count)
{
    std::mt19937 engine(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
    const std::vector<std::pair<Action, int>> weights = {
        {Action::MouseClick, 14},   {Action::MouseDoubleClick, 4},  {Action::MouseDraggedOff, 3},
        {Action::KeyTap, 14},       {Action::KeyDown, 6},           {Action::KeyRepeat, 10},
        {Action::KeyUp, 6},         {Action::KeyToBlockedWindow, 3}, {Action::AccessiblePress, 14},
        {Action::CloseBox, 2},      {Action::FileVanishes, 1},      {Action::FileTurnsBad, 1},
        {Action::FileComesBack, 4},     {Action::FileTurnsEmpty, 1},    {Action::LanesHeld, 2},
        {Action::LanesLetGo, 3},
    };
    int total = 0;
    for (const auto& [action, weight] : weights)
        total += weight;
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        int pick = below(total);
        Action action = weights.front().first;
        for (const auto& [candidate, weight] : weights) {
            if (pick < weight) {
                action = candidate;
                break;
            }
            pick -= weight;
        }
        Step step{action};
        if (actsOnKey(action)) {
            // E ends the game when it is taken: rarer than the other keys.
            step.which = below(40) == 0 ? int(Key::E) : std::vector{0, 1, 2, 4, 5, 6}[below(6)];
            step.keypad = step.which <= int(Key::Three) && below(2) == 0;
            step.flagged = below(2) == 0;
        } else if (actsOnFile(action)) {
            step.which = below(2);
        } else {
            step.which = below(60) == 0 ? int(Target::Exit) : std::vector{0, 1, 2, 3, 5, 5}[below(6)];
        }
        steps.push_back(step);
    }
    return steps;
}

// ---- what the window shows ----

QDialog* visibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

int visibleBoxCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QDialog*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}

QPushButton* okButtonOf(QDialog* box)
{
    if (auto* result = qobject_cast<controls::PositionedMessageBox*>(box))
        return result->okButton();
    if (auto* error = qobject_cast<QMessageBox*>(box))
        return qobject_cast<QPushButton*>(error->button(QMessageBox::Ok));
    return nullptr;
}

// Everything of the game a step could change.
struct Snapshot {
    int won, lost, carDoor, chosenDoor;
    rules::Phase phase;
    bool changeAsked, windowShown, choosePrompt, changePrompt;
    QStringList covers; // each cover: shown or not, and its colour
    QStringList tallies;
    const QDialog* box;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const TZodov& window)
{
    Snapshot shot{window.game().wonGames, window.game().lostGames, window.game().carDoor, window.game().chosenDoor,
                  window.game().phase, window.game().changeAsked(), window.isVisible(), window.ui().Choose_text->isVisible(),
                  window.ui().change_text->isVisible(), {}, {}, visibleBox()};
    for (int door = 0; door < 3; ++door)
        shot.covers << QString("%1 %2").arg(window.cover(door)->isVisible()).arg(window.cover(door)->color().name());
    shot.tallies << window.ui().a_text->caption() << window.ui().b_text->caption() << window.ui().c_text->caption();
    return shot;
}

QString text(const Snapshot& shot)
{
    return QString("won %1 lost %2 car %3 chosen %4 change %5 shown %6 covers [%7] tallies [%8] box %9")
        .arg(shot.won).arg(shot.lost).arg(shot.carDoor).arg(shot.chosenDoor).arg(shot.changeAsked)
        .arg(shot.windowShown).arg(shot.covers.join(", ")).arg(shot.tallies.join(", "))
        .arg(shot.box ? shot.box->objectName() : QString("none"));
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
}

bool anyPixelNear(const QImage& image, QRect area, QColor color)
{
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (near(image.pixelColor(x, y), color))
                return true;
    return false;
}

// ---- one run of steps against one window at a time ----

class Run : public QObject {
public:
    Run(std::uint32_t seed, std::vector<Step> steps) : steps_(std::move(steps)), source_(seed), scoped_(source_)
    {
        writeFile(0, true);
        writeFile(1, true);
        openWindow();
        QTimer::singleShot(0, this, &Run::onTick);
    }

    ~Run() override
    {
        window_.reset();
        LaneLatch::the().reset();
    }

    bool finished() const { return finished_; }
    // The first broken rule, with the step that broke it; empty when none.
    const QString& failure() const { return failure_; }
    std::size_t failedAt() const { return failedAt_; }
    int gamesPlayed() const { return gamesPlayed_; }

private:
    void openWindow()
    {
        window_ = std::make_unique<TZodov>();
        window_->show();
        previousWon_ = previousLost_ = 0;
    }

    void writeFile(int which, bool good, bool empty = false)
    {
        const QString name = which == 0 ? "varo.jpeg" : "car.jpeg";
        if (empty)
            fixtures::writeFile(name, QByteArray());
        else if (good)
            fixtures::writeFile(name, fixtures::solidJpeg(which == 0 ? 300 : 200, which == 0 ? 200 : 300,
                                                          which == 0 ? goatColor : carColor));
        else
            fixtures::writeFile(name, QByteArray("these bytes are no picture at all"));
    }

    // The driver runs from timers, so that it goes on inside the modal boxes' own loops:
    // a step that brings up a box waits inside it while the next steps run. Each turn
    // sets the next one going first, with a timer of its own: a timer never fires again
    // while its own turn is still running.
    void onTick()
    {
        observeBoxes();
        if (finished_) {
            // The lanes let go at the end may still find a file wrong and bring up an error
            // box, whose loop the run's own wait is then inside: it is dismissed, so that the
            // run returns. (The run ends with its window.)
            if (visibleBox())
                dismissAtTheEnd();
            QTimer::singleShot(10, this, &Run::onTick);
            return;
        }
        QTimer::singleShot(0, this, &Run::onTick);
        // A step may run while another is under way only when that one waits in a box it
        // brought up; a box dismissed but not yet returned from is no such wait.
        QWidget* box = QApplication::activeModalWidget();
        if (!running_.empty() && (!box || box == running_.back()))
            return;
        if (!failure_.isEmpty() || next_ >= steps_.size()) {
            windUp();
            return;
        }
        const std::size_t index = next_++;
        running_.push_back(box);
        runStep(index);
        running_.pop_back();
    }

    void runStep(std::size_t index)
    {
        if (!window_->isVisible() && !visibleBox())
            openWindow(); // the last step ended the game: a player starts it again
        const Step& step = steps_[index];
        const bool underBox = visibleBox() != nullptr;
        const bool repeatOfHeldKey = step.action == Action::KeyRepeat && held_.contains(step.which);
        const bool dismissal = dismisses(step) && (!repeatOfHeldKey || releaseMayDismiss(step));
        const Snapshot before = snapshot(*window_);
        const Must must = predict(step, before);
        const QPointer<QDialog> boxBefore = visibleBox();
        const int gamesBefore = gamesPlayed_;
        const int errorBoxesBefore = errorBoxesSeen_;
        perform(step);
        settle();
        // An error box that came up while the step ran (a file found wrong beside the window)
        // may have stood there when a press action's queued click was asked at the gate.
        const bool errorBoxCameBetween = errorBoxesSeen_ != errorBoxesBefore;
        if (must == Must::Finish && failure_.isEmpty() && !errorBoxCameBetween)
            checkNextGameLaid(index, step, gamesBefore);
        if (!failure_.isEmpty())
            return;
        observeBoxes();
        const Snapshot after = snapshot(*window_);
        if (!errorBoxCameBetween)
            checkActed(index, step, must, boxBefore);
        if (!failure_.isEmpty())
            return;
        // (c) Under a box nothing acts but the box, and even its dismissal changes nothing of
        // the game until the box is gone; only a step aimed at the box takes it away. A held
        // key's repeat is no press at all: it changes nothing, nor does it dismiss a box.
        Snapshot kept = after;
        if (underBox && dismissal)
            kept.box = before.box; // it may go
        if ((underBox || repeatOfHeldKey) && !(kept == before))
            fail(index, QString("(c) %1 changed the game (%2)\n  before: %3\n  after:  %4")
                            .arg(describe(step), repeatOfHeldKey ? "a repeat of a held key" : "a box was up", text(before),
                                 text(after)));
        checkWindow(index);
    }

    // ---- what a step must do ----

    enum class Must { Nothing, FirstPick, Finish, Dismiss, Reset };

    // From the model: what a click or an assistive press must do, given the game before it.
    Must predict(const Step& step, const Snapshot& before) const
    {
        if (step.action != Action::MouseClick && step.action != Action::AccessiblePress)
            return Must::Nothing;
        if (!before.windowShown)
            return Must::Nothing;
        const auto target = Target(step.which);
        if (before.box) {
            // A space bar held down on the box's button keeps it down: the click waits for it.
            const bool spaceHeld = held_.contains(int(Key::Space));
            return target == Target::BoxOk && !spaceHeld ? Must::Dismiss : Must::Nothing;
        }
        if (target == Target::Reset)
            return Must::Reset;
        if (target > Target::Door3 || !window_->cover(int(target))->isVisible())
            return Must::Nothing;
        if (before.phase == rules::Phase::FirstPick)
            return Must::FirstPick;
        if (before.phase == rules::Phase::SecondPick)
            return Must::Finish;
        return Must::Nothing;
    }

    // (h) A step that must act did: a first pick marks its door and the host opens a goat
    // door; the box's OK takes the box away; Reset shows "?".
    void checkActed(std::size_t index, const Step& step, Must must, const QPointer<QDialog>& boxBefore)
    {
        const TZodov& window = *window_;
        switch (must) {
        case Must::Nothing:
        case Must::Finish:
            return;
        case Must::FirstPick: {
            const int door = step.which;
            int open = 0;
            for (int other = 0; other < 3; ++other)
                open += window.cover(other)->isVisible() ? 0 : 1;
            if (window.game().phase != rules::Phase::SecondPick || window.cover(door)->color() != coverRed ||
                !window.cover(door)->isVisible() || open != 1 || !window.ui().change_text->isVisible())
                fail(index, QString("(h) %1 was no first pick: %2").arg(describe(step), text(snapshot(window))));
            return;
        }
        case Must::Dismiss:
            if (boxBefore && boxBefore->isVisible())
                fail(index, QString("(h) %1 left the box up").arg(describe(step)));
            return;
        case Must::Reset:
            if (snapshot(window).tallies != QStringList{"?", "?", "?"} || window.game().wonGames != 0 ||
                window.game().lostGames != 0)
                fail(index, QString("(h) %1 did not reset the tallies: %2").arg(describe(step), text(snapshot(window))));
            return;
        }
    }

    // (h) A second pick shows one result, and once its box is gone the next game is laid:
    // every cover back and green, the prompt to choose up, the doors taking a first pick.
    void checkNextGameLaid(std::size_t index, const Step& step, int gamesBefore)
    {
        const TZodov& window = *window_;
        if (gamesPlayed_ != gamesBefore + 1)
            return fail(index, QString("(h) %1 was a second pick, and %2 results came up")
                                   .arg(describe(step)).arg(gamesPlayed_ - gamesBefore));
        bool laid = window.game().phase == rules::Phase::FirstPick && window.ui().Choose_text->isVisible() &&
                    !window.ui().change_text->isVisible();
        for (int door = 0; door < 3; ++door)
            laid = laid && window.cover(door)->isVisible() && window.cover(door)->color() == coverGreen;
        if (!laid)
            fail(index, QString("(h) no next game was laid after %1: %2").arg(describe(step), text(snapshot(window))));
    }

    // X's repeat as a release and a press cannot be told from a real release when it comes:
    // a space bar held down on a box's button lets the button go, as its real release would.
    bool releaseMayDismiss(const Step& step) const
    {
        return !step.flagged && step.which == int(Key::Space) && heldOn_.value(step.which) == visibleBox();
    }

    // Whether the step is aimed at the box that is up: its button, its keys, its frame.
    bool dismisses(const Step& step) const
    {
        switch (step.action) {
        case Action::MouseClick:
        case Action::MouseDoubleClick:
        case Action::AccessiblePress:
            return step.which == int(Target::BoxOk);
        case Action::KeyTap:
        case Action::KeyDown:
        case Action::KeyUp:
        case Action::KeyRepeat:
            return step.which == int(Key::Return) || step.which == int(Key::Space) || step.which == int(Key::Escape);
        case Action::CloseBox:
            return true;
        default:
            return false;
        }
    }

    // ---- performing a step ----

    void perform(const Step& step)
    {
        switch (step.action) {
        case Action::MouseClick:
        case Action::MouseDoubleClick:
        case Action::MouseDraggedOff:
            mouse(step);
            break;
        case Action::KeyTap:
            if (held_.contains(step.which))
                break; // a key that is down cannot be tapped
            key(step, QEvent::KeyPress, focusWindow());
            key(step, QEvent::KeyRelease, focusWindow());
            break;
        case Action::KeyDown:
            if (held_.contains(step.which))
                break; // a key already down cannot go down again
            held_.insert(step.which, step.keypad);
            heldOn_.insert(step.which, visibleBox());
            key(step, QEvent::KeyPress, focusWindow());
            break;
        case Action::KeyRepeat:
        case Action::KeyUp: {
            if (!held_.contains(step.which))
                break;
            Step down = step; // the key as it went down
            down.keypad = held_.value(step.which);
            if (step.action == Action::KeyUp) {
                held_.remove(step.which);
                keyboard_.release(focusWindow(), keyOf(down));
            } else {
                keyboard_.repeat(focusWindow(), keyOf(down), step.flagged);
            }
            break;
        }
        case Action::KeyToBlockedWindow:
            if (held_.contains(step.which))
                break;
            key(step, QEvent::KeyPress, window_->windowHandle());
            key(step, QEvent::KeyRelease, window_->windowHandle());
            break;
        case Action::AccessiblePress:
            if (QWidget* target = targetWidget(Target(step.which))) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
                if (!accessible || !accessible->actionInterface())
                    break;
                // A box's button pressed so shows its press for a moment and clicks after it,
                // even when a space bar holds it down: the step lasts until that click.
                auto* button = qobject_cast<QAbstractButton*>(target);
                if (button && button->isEnabled()) {
                    animatedPress_ = button;
                    connect(button, &QAbstractButton::clicked, this, [this] { animatedPress_ = nullptr; },
                            Qt::SingleShotConnection);
                }
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            break;
        case Action::CloseBox:
            if (QDialog* box = visibleBox())
                box->close();
            break;
        case Action::FileVanishes:
            QFile::remove(step.which == 0 ? "varo.jpeg" : "car.jpeg");
            break;
        case Action::FileTurnsBad:
            writeFile(step.which, false);
            break;
        case Action::FileComesBack:
            writeFile(step.which, true);
            break;
        case Action::FileTurnsEmpty:
            writeFile(step.which, false, true);
            break;
        case Action::LanesHeld:
            LaneLatch::the().closeAll();
            break;
        case Action::LanesLetGo:
            LaneLatch::the().reset();
            break;
        }
    }

    QWidget* targetWidget(Target target) const
    {
        switch (target) {
        case Target::Door1:
        case Target::Door2:
        case Target::Door3:
            return window_->cover(int(target));
        case Target::Reset:
            return window_->ui().reset;
        case Target::Exit:
            return window_->ui().SpeedButton1;
        case Target::BoxOk:
            return okButtonOf(visibleBox());
        case Target::Count:
            break;
        }
        return nullptr;
    }

    // The mouse goes where the target stands on the screen, through the window it lies in:
    // a window under a box gets nothing, as the toolkit keeps a modal box's window alone.
    void mouse(const Step& step)
    {
        QWidget* target = targetWidget(Target(step.which));
        if (!target || !target->window()->windowHandle())
            return;
        QWindow* window = target->window()->windowHandle();
        const QPoint at = target->mapTo(target->window(), target->rect().center());
        switch (step.action) {
        case Action::MouseClick:
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case Action::MouseDoubleClick:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        default: {
            // Released elsewhere in the window: over the next door along, or off any control.
            const QRect inside = target->window()->rect().adjusted(1, 1, -1, -1);
            const QPoint off(std::clamp(at.x() + target->width(), inside.left(), inside.right()),
                             std::clamp(at.y() + target->height() / 2 + 2, inside.top(), inside.bottom()));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, off);
            break;
        }
        }
    }

    QWindow* focusWindow() const
    {
        if (QWindow* focused = QGuiApplication::focusWindow())
            return focused;
        return window_->windowHandle();
    }

    static Keyboard::Key keyOf(const Step& step)
    {
        switch (Key(step.which)) {
        case Key::One:
        case Key::Two:
        case Key::Three:
            return Keyboard::digit(step.which + 1, step.keypad);
        case Key::E:
            return Keyboard::letterE();
        case Key::Return:
            return Keyboard::enter();
        case Key::Space:
            return Keyboard::space();
        case Key::Escape:
        case Key::Count:
            break;
        }
        return Keyboard::escape();
    }

    void key(const Step& step, QEvent::Type type, QWindow* target)
    {
        if (type == QEvent::KeyPress)
            keyboard_.press(target, keyOf(step));
        else
            keyboard_.release(target, keyOf(step));
    }

    // Lets what the step set going run out: queued press actions, and the box button's
    // short press animation that an assistive press starts, until its click.
    void settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        const bool settled = patience::waitFor(
            [this] {
                if (animatedPress_)
                    return false;
                for (QWidget* widget : QApplication::allWidgets()) {
                    auto* button = qobject_cast<QAbstractButton*>(widget);
                    // A button under a space bar held down on it stays down.
                    const bool heldDown = held_.contains(int(Key::Space)) && heldOn_.value(int(Key::Space)) &&
                                          heldOn_.value(int(Key::Space)) == widget->window();
                    if (button && button->isDown() && !heldDown)
                        return false;
                }
                return true;
            },
            5000);
        if (!settled)
            fail(current(), "(f) a button stayed down for 5 s: the program does not answer");
        QCoreApplication::processEvents();
    }

    // ---- the model's rules ----

    // (a) and (b), at every turn of any event loop: each result box that comes up counts
    // exactly one game, won or lost as it says, and no more than one box is ever up.
    void observeBoxes()
    {
        if (!failure_.isEmpty() || !window_)
            return;
        if (visibleBoxCount() > 1)
            return fail(current(), "(b) two boxes are up at once");
        const rules::GameState& game = window_->game();
        QDialog* box = visibleBox();
        // (g) A box gone from the screen went through the gate, by whichever path: while its
        // loop winds down, the gate takes no second dismissal of it. (A refused one changes
        // nothing; only a gate that missed the first would take this.)
        if (const intents::Box open = intents::openBox();
            !box && open != intents::Box::None && intents::admit(intents::Intent::dismiss(open)))
            return fail(current(), "(g) a box went from the screen without its dismissal passing the gate");
        if (auto* error = qobject_cast<QMessageBox*>(box); error && !error->property("seen").toBool()) {
            error->setProperty("seen", true);
            ++errorBoxesSeen_;
        }
        auto* result = qobject_cast<controls::PositionedMessageBox*>(box);
        if (result && !result->property("counted").toBool()) {
            result->setProperty("counted", true);
            ++gamesPlayed_;
            const bool won = result->text() == "You win!";
            const int wonBefore = resetSeen_ ? 0 : previousWon_;
            const int lostBefore = resetSeen_ ? 0 : previousLost_;
            if (game.wonGames != wonBefore + (won ? 1 : 0) || game.lostGames != lostBefore + (won ? 0 : 1))
                return fail(current(), QString("(a) \"%1\" came up with the tallies at won %2 lost %3, after won %4 lost %5")
                                           .arg(result->text()).arg(game.wonGames).arg(game.lostGames)
                                           .arg(wonBefore).arg(lostBefore));
            resetSeen_ = false;
        } else if (game.wonGames != previousWon_ || game.lostGames != previousLost_) {
            // Between results the tallies only ever go back to nothing.
            if (game.wonGames != 0 || game.lostGames != 0)
                return fail(current(), QString("(a) the tallies moved to won %1 lost %2 with no result shown")
                                           .arg(game.wonGames).arg(game.lostGames));
            resetSeen_ = true;
        }
        previousWon_ = game.wonGames;
        previousLost_ = game.lostGames;
    }

    void checkWindow(std::size_t index)
    {
        const TZodov& window = *window_;
        if (!window.isVisible())
            return; // ended by Exit, with no box up, as the step before it had to check
        const rules::GameState& game = window.game();
        // (a) Once a game is laid, the tallies shown are the game's, total their sum, or
        // "?" after a reset. (Between a result and the next game they still show the last.)
        const QStringList shown = snapshot(window).tallies;
        const QStringList counted{QString::number(game.wonGames), QString::number(game.lostGames),
                                  QString::number(game.wonGames + game.lostGames)};
        if (!visibleBox() && !game.changeAsked() && shown != QStringList{"?", "?", "?"} && shown != counted)
            return fail(index, QString("(a) the tallies read %1 where the game counts %2")
                                   .arg(shown.join(' '), counted.join(' ')));
        // (d) The host's door is neither the player's first pick nor the car's.
        int hidden = 0, hiddenDoor = -1;
        for (int door = 0; door < 3; ++door)
            if (!window.cover(door)->isVisible()) {
                ++hidden;
                hiddenDoor = door;
            }
        if (game.changeAsked() && hidden == 1 && (hiddenDoor == game.chosenDoor || hiddenDoor == game.carDoor))
            return fail(index, QString("(d) the host opened Door%1, the first pick %2, the car %3")
                                   .arg(hiddenDoor + 1).arg(game.chosenDoor + 1).arg(game.carDoor + 1));
        // (e) No door shows or names the car before it opens: by the drawn pixels and by
        // what assistive technology reads.
        const QImage drawn = window_->grab().toImage();
        for (int door = 0; door < 3; ++door) {
            const QRect area = window.cover(door)->geometry();
            // A closed door's face, above its caption; an open door's middle.
            const bool open = !window.cover(door)->isVisible();
            const QColor middle = drawn.pixelColor(open ? area.center() : QPoint(area.center().x(), area.top() + area.height() / 4));
            QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(window.picture(door));
            const QString name = picture->text(QAccessible::Name);
            const bool carHere = door == game.carDoor;
            bool honest;
            if (!open)
                honest = (near(middle, coverGreen) || near(middle, coverRed)) && name.isEmpty() &&
                         (picture->state().invisible || picture->state().offscreen) &&
                         !anyPixelNear(drawn, area, carColor);
            else
                honest = (near(middle, carHere ? carColor : goatColor) || near(middle, cream)) &&
                         (name.isEmpty() || name == (carHere ? "Car" : "Goat"));
            if (!honest)
                return fail(index, QString("(e) Door%1 (%2, the car at Door%3) shows %4 and is named \"%5\"")
                                       .arg(door + 1).arg(open ? "open" : "closed").arg(game.carDoor + 1)
                                       .arg(middle.name(), name));
        }
    }

    // The step last begun: the one whose doing shows now.
    std::size_t current() const { return next_ == 0 ? 0 : next_ - 1; }

    void fail(std::size_t index, const QString& why)
    {
        if (failure_.isEmpty()) {
            failure_ = why;
            failedAt_ = index;
        }
    }

    // The steps are done, or a rule broke: keys let go, every box dismissed, and the run
    // ends once no step waits in a box any more.
    void windUp()
    {
        LaneLatch::the().reset();
        for (auto down = held_.cbegin(); down != held_.cend(); ++down)
            key(Step{Action::KeyUp, down.key(), down.value()}, QEvent::KeyRelease, focusWindow());
        held_.clear();
        if (visibleBox()) {
            dismissAtTheEnd();
            return;
        }
        if (running_.empty())
            finished_ = true;
    }

    void dismissAtTheEnd()
    {
        if (failure_.isEmpty())
            QTest::keyClick(visibleBox(), Qt::Key_Return);
        else
            visibleBox()->hide(); // a broken gate may refuse the box's own dismissal
    }

    std::vector<Step> steps_;
    rules::TwisterSource source_;
    rules::ScopedRandomSource scoped_;
    std::unique_ptr<TZodov> window_;
    std::size_t next_ = 0;
    std::vector<QWidget*> running_; // the box each running step started under
    QHash<int, bool> held_;         // keys down, and whether on the keypad
    QHash<int, QDialog*> heldOn_;   // the box each key went down on
    QPointer<QAbstractButton> animatedPress_; // a box's button pressed by its press action, until it clicks
    Keyboard keyboard_;
    int previousWon_ = 0, previousLost_ = 0;
    bool resetSeen_ = false;
    int gamesPlayed_ = 0;
    int errorBoxesSeen_ = 0;
    bool finished_ = false;
    QString failure_;
    std::size_t failedAt_ = 0;
};

struct Outcome {
    QString failure;
    std::size_t failedAt = 0;
    int games = 0;
};

Outcome play(std::uint32_t seed, const std::vector<Step>& steps)
{
    Run run(seed, steps);
    if (!patience::waitFor([&] { return run.finished(); }, 600'000))
        return {"(f) the run did not end within ten minutes", 0, run.gamesPlayed()};
    return {run.failure(), run.failedAt(), run.gamesPlayed()};
}

// The shortest list of steps found that still breaks a rule: chunks are taken out for as
// long as the rest still fails (delta debugging), for two minutes at most.
std::vector<Step> shorten(std::uint32_t seed, std::vector<Step> steps)
{
    QElapsedTimer spent;
    spent.start();
    auto mayGoOn = [&] { return spent.elapsed() < 120'000; };
    for (std::size_t chunk = steps.size() / 2; chunk >= 1 && mayGoOn(); chunk /= 2) {
        for (std::size_t start = 0; start < steps.size() && mayGoOn();) {
            std::vector<Step> fewer;
            fewer.insert(fewer.end(), steps.begin(), steps.begin() + std::ptrdiff_t(start));
            fewer.insert(fewer.end(), steps.begin() + std::ptrdiff_t(std::min(start + chunk, steps.size())), steps.end());
            const Outcome outcome = play(seed, fewer);
            if (!outcome.failure.isEmpty())
                steps.assign(fewer.begin(), fewer.begin() + std::ptrdiff_t(std::min(outcome.failedAt + 1, fewer.size())));
            else
                start += chunk;
        }
    }
    return steps;
}

int stepsPerSeed()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VELNARY_RANDOM_STEPS", &ok);
    return ok && asked > 0 ? asked : 3000;
}

} // namespace

class TestRandomPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false); // Exit ends one window here, not the test
        QVERIFY(dir_.isValid());
        QVERIFY(QDir::setCurrent(dir_.path()));
    }

    void keepsEveryRule_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    void keepsEveryRule()
    {
        QFETCH(quint32, seed);
        const std::vector<Step> steps = randomSteps(seed, stepsPerSeed());
        const Outcome outcome = play(seed, steps);
        qInfo("seed %u: %zu steps, %d games", seed, steps.size(), outcome.games);
        // A player that plays must finish games: about one in twenty steps does (150 or so
        // in 3,000), and a window that takes no pick would finish none.
        const int leastGames = int(steps.size()) / 30;
        if (outcome.failure.isEmpty()) {
            QVERIFY2(outcome.games >= leastGames, qPrintable(QString("seed %1: %2 games finished in %3 steps, fewer than %4")
                                                                  .arg(seed).arg(outcome.games).arg(steps.size()).arg(leastGames)));
            return;
        }
        qInfo("seed %u broke a rule at step %zu: %s; shortening the steps", seed, outcome.failedAt + 1,
              qPrintable(outcome.failure));
        std::vector<Step> failing(steps.begin(), steps.begin() + std::ptrdiff_t(std::min(outcome.failedAt + 1, steps.size())));
        const std::vector<Step> shortest = shorten(seed, failing);
        QString report = QString("seed %1 broke a rule at step %2: %3\nthe shortest list of steps found that repeats it "
                                 "(game draws from the same seed):")
                             .arg(seed).arg(outcome.failedAt + 1).arg(outcome.failure);
        for (std::size_t i = 0; i < shortest.size(); ++i)
            report += QString("\n  %1. %2").arg(i + 1).arg(describe(shortest[i]));
        const Outcome again = play(seed, shortest);
        report += QString("\nwhich breaks: %1").arg(again.failure.isEmpty() ? "nothing (the fault needs more)" : again.failure);
        QFAIL(qPrintable(report));
    }

private:
    QTemporaryDir dir_;
};

VELNARY_TEST_MAIN(TestRandomPlayer)
#include "tst_random_player.moc"
