#include "Varo_Unit.h"

#include "controls/PositionedBox.h"
#include "app/DesignFonts.h"
#include "app/WindowFrame.h"
#include "intents/Gate.h"
#include "reporting/ErrorBox.h"
#include "rules/RandomSource.h"

#include <QCloseEvent>

#include <array>
#include <exception>

TZodov* Zodov = nullptr;

namespace {

const QString varoPictureFile = QStringLiteral("varo.jpeg");
const QString carPictureFile = QStringLiteral("car.jpeg");
const QPoint resultBoxPosition(600, 450);
const QString tallyPlaceholder = QStringLiteral("?");
const QColor pickedCoverColor(255, 0, 0);
const QColor coverColor(192, 220, 192);

// The texts are asked for each time they are shown, in the player's language.
QString wonText()
{
    return TZodov::tr("You win!");
}
QString lostText()
{
    return TZodov::tr("You loose!");
}
// What assistive technology reads of an opened door's picture, and of the picked cover.
QString goatPictureName()
{
    return TZodov::tr("Goat", "what a screen reader reads of an opened door's picture");
}
QString carPictureName()
{
    return TZodov::tr("Car", "what a screen reader reads of an opened door's picture");
}
QString pickedCoverDescription()
{
    return TZodov::tr("Picked", "a screen reader's description of the door the player picked first");
}
// What a screen reader is told as a game goes on.
QString doorOpenedText(const QString& door, const QString& shown)
{
    return TZodov::tr("%1 opened: %2.", "%1 is the door's caption, %2 what it shows (Goat or Car)").arg(door, shown);
}
QString emptyDoorOpenedText(const QString& door)
{
    return TZodov::tr("%1 opened.", "%1 is the door's caption; its picture could not be loaded").arg(door);
}
QString talliesClearedText()
{
    return TZodov::tr("Statistics reset.", "told to a screen reader when Reset Statistics is clicked");
}

} // namespace

TZodov::TZodov(QWidget* parent) : Form(parent)
{
    form::prepareForm(this, [this] { ui_.setupUi(this); });
    // Each tally is read with its label: "Won games 3".
    ui_.info_a->setLabelFor(ui_.a_text);
    ui_.info_b->setLabelFor(ui_.b_text);
    ui_.total->setLabelFor(ui_.c_text);
    // Keys 1, 2 and 3, on the main row or the keypad, pick a door as a click on its cover
    // does, so that a player without a mouse can play.
    for (int door = 0; door < 3; ++door)
        cover(door)->setClickKeys({QKeySequence(QKeyCombination(static_cast<Qt::Key>(Qt::Key_1 + door)))});
    announcer_ = new accessibility::Announcer(this);
    intents::watchGame(&game_);
    // Not an event: an error while the window is built is shown here, and the window still shows.
    reporting::guarded([this] { FormCreate(); });
}

TZodov::~TZodov()
{
    intents::unwatchGame(&game_);
}

bool TZodov::readingPictures() const
{
    return pictures_ && pictures_->reading();
}

controls::CoverPanel* TZodov::cover(int door) const
{
    static constexpr std::array doors{&Ui::TZodov::door1, &Ui::TZodov::door2, &Ui::TZodov::door3};
    return ui_.*doors.at(static_cast<std::size_t>(door));
}

controls::PictureBox* TZodov::picture(int door) const
{
    static constexpr std::array pictures{&Ui::TZodov::pic_door1, &Ui::TZodov::pic_door2, &Ui::TZodov::pic_door3};
    return ui_.*pictures.at(static_cast<std::size_t>(door));
}

void TZodov::showEvent(QShowEvent* event)
{
    form::keepFrameSize(this);
    Form::showEvent(event);
    // The window itself holds the keyboard's focus, its controls never do: each time the
    // window is active again (after a box), assistive technology is told where the focus
    // is, and a screen reader that took the window's activation for a key grab of its own
    // still follows it back from the box.
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

// ---- handlers ----

void TZodov::FormCreate()
{
    rules::seedFromClock();
    rules::endGame(game_);
    rules::clearTallies(game_);
    newGame();
}

void TZodov::door1Click()
{
    doorClick(0);
}

void TZodov::door2Click()
{
    doorClick(1);
}

void TZodov::door3Click()
{
    doorClick(2);
}

void TZodov::resetClick()
{
    if (!intents::admit(intents::Intent::reset()))
        return;
    rules::clearTallies(game_);
    showTallies(tallyPlaceholder, tallyPlaceholder, tallyPlaceholder);
    announcer_->announce(talliesClearedText());
}

void TZodov::SpeedButton1Click()
{
    if (!intents::admit(intents::Intent::exit()))
        return;
    close();
}

// The frame's close button, Alt+F4 and the window manager's request to close are an Exit
// too: under a box the gate refuses it, and the game goes on.
void TZodov::closeEvent(QCloseEvent* event)
{
    if (!intents::admit(intents::Intent::exit())) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

// ---- the steps of a game ----

void TZodov::doorClick(int door)
{
    if (!intents::admit(intents::Intent::pickDoor(door)))
        return;
    if (game_.changeAsked()) {
        finishGame(door);
        return;
    }
    markPicked(door);
    askChange();
    openVaroDoor(door);
}

void TZodov::newGame()
{
    // A picture that fails to load never stops the game: the car is placed anew and the
    // covers come on all the same, while the files are read beside the window.
    pictures_.reset(); // what the last game still reads or decodes is of no use now
    pictures_ = std::make_unique<pictures::GamePictures>([this](pictures::GamePictures::File file) {
        reporting::reportAfterwards([&] { pictureRead(file); });
    });
    loadGoatPictures();
    rules::startGame(game_);
    loadCarPicture();
    ui_.Choose_text->show();
    for (int door = 0; door < 3; ++door)
        cover(door)->setEnabled(true);
    rules::gameLaid(game_);
}

void TZodov::loadGoatPictures()
{
    // Every door starts the game empty: one whose picture fails to load shows nothing,
    // never an earlier game's goat or car (the car stays unknown: see TZodov).
    for (int door = 0; door < 3; ++door)
        picture(door)->setPicture(nullptr, goatPictureName());
    pictures_->read(pictures::GamePictures::goat, varoPictureFile);
}

void TZodov::loadCarPicture()
{
    // The goat that was to be here is not this door's picture: until the car comes, or if
    // it fails, the door shows nothing, and the goat is never decoded for it.
    picture(game_.carDoor)->setPicture(nullptr, carPictureName());
    pictures_->read(pictures::GamePictures::car, carPictureFile);
}

// Runs on the window's thread when a file of this game is read. What it came to changes
// only the doors of that file, and the error box, which waits for both files (the car
// stays unknown: see TZodov).
void TZodov::pictureRead(pictures::GamePictures::File file)
{
    showFile(file);
    if (const std::exception_ptr first = pictures_->firstFailure())
        std::rethrow_exception(first);
}

// The file's doors show it, all drawn from its one decoding; a file that failed empties them.
void TZodov::showFile(pictures::GamePictures::File file)
{
    const bool car = file == pictures::GamePictures::car;
    for (int door = 0; door < 3; ++door) {
        if ((door == game_.carDoor) != car)
            continue;
        if (pictures_->hasPicture(file))
            picture(door)->setGraphic(pictures_->doorPicture(file));
        else
            picture(door)->clear();
    }
}

void TZodov::markPicked(int door)
{
    cover(door)->setColor(pickedCoverColor);
    cover(door)->setAccessibleDescription(pickedCoverDescription());
}

void TZodov::askChange()
{
    ui_.change_text->show();
    ui_.Choose_text->hide();
}

void TZodov::openVaroDoor(int door)
{
    const int hostDoor = rules::firstPick(game_, door);
    cover(hostDoor)->hide();
    rules::hostOpened(game_);
    announcer_->announce(openedDoorText(hostDoor) + u' ' + ui_.change_text->caption());
}

void TZodov::finishGame(int door)
{
    openChosenDoor(door);
    const bool won = rules::secondPick(game_, door);
    announcer_->announce(openedDoorText(door) + u' ' + (won ? wonText() : lostText()));
    controls::showPositionedMessage(this, won ? wonText() : lostText(), resultBoxPosition);
    nextGame();
}

void TZodov::openChosenDoor(int door)
{
    cover(door)->hide();
}

void TZodov::nextGame()
{
    ui_.change_text->hide();
    ui_.Choose_text->hide();
    for (int door = 0; door < 3; ++door) {
        cover(door)->setColor(coverColor);
        cover(door)->setAccessibleDescription(QString());
    }
    for (int door = 0; door < 3; ++door)
        cover(door)->show();
    rules::endGame(game_);
    showTallies(QString::number(game_.wonGames), QString::number(game_.lostGames),
                QString::number(rules::totalGames(game_)));
    announcer_->announce(talliesText());
    newGame();
}

// Asked only for a door that is open (the car stays unknown: see TZodov).
QString TZodov::openedDoorText(int door) const
{
    const QString& shown = picture(door)->pictureName();
    return shown.isEmpty() ? emptyDoorOpenedText(cover(door)->caption()) : doorOpenedText(cover(door)->caption(), shown);
}

// "Won games 3, Lost games 2, Total games: 5", read off the window.
QString TZodov::talliesText() const
{
    const std::pair<controls::OpaqueLabel*, controls::OpaqueLabel*> tallies[] = {
        {ui_.info_a, ui_.a_text}, {ui_.info_b, ui_.b_text}, {ui_.total, ui_.c_text}};
    QStringList read;
    for (const auto& [label, number] : tallies)
        read << label->caption() + u' ' + number->caption();
    return read.join(QStringLiteral(", "));
}

void TZodov::showTallies(const QString& won, const QString& lost, const QString& totalText)
{
    ui_.a_text->setCaption(won);
    ui_.b_text->setCaption(lost);
    ui_.c_text->setCaption(totalText);
}
