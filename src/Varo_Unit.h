#pragma once

#include "accessibility/Announcer.h"
#include "controls/Form.h"
#include "pictures/GamePictures.h"
#include "rules/GameState.h"
#include "ui_Varo_Unit.h" // the form generated from Varo_Unit.ui: the controls by their names

#include <QWidget>

#include <array>
#include <memory>

// The game's one window: three door covers over three door pictures, the
// prompts, the tallies and two buttons. Its layout lives in Varo_Unit.ui.
//
// Nobody learns where the car is before its door opens: the places that keep it are told in
// docs/accessibility.md ("Where the car is").
//
// Every handler first asks the one gate (intents/Gate.h) whether its intent is taken
// now: mouse, keys, assistive tools and box buttons all come in through the handlers
// and the boxes, and none of them keeps a guard of its own.
class TZodov : public controls::Form {
    Q_OBJECT

public:
    explicit TZodov(QWidget* parent = nullptr);
    ~TZodov() override;

    // The seventeen controls, by the layout's names, built with the window and destroyed with it.
    const Ui::TZodov& ui() const { return ui_; }
    // A door's cover and picture, the doors counted from 0.
    controls::CoverPanel* cover(int door) const;
    controls::PictureBox* picture(int door) const;

    // The game in progress and the tallies, for a look from outside.
    const rules::GameState& game() const { return game_; }
    // Whether this game's picture files are still being read beside the window.
    bool readingPictures() const;

public slots:
    void SpeedButton1Click();
    void FormCreate();
    void door1Click();
    void door2Click();
    void door3Click();
    void resetClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void doorClick(int door);
    void newGame();
    void loadGoatPictures();
    void loadCarPicture();
    void pictureRead(pictures::GamePictures::File file);
    void showFile(pictures::GamePictures::File file);
    void markPicked(int door);
    void askChange();
    void openVaroDoor(int door);
    void finishGame(int door);
    void openChosenDoor(int door);
    void nextGame();

    void showTallies(const QString& won, const QString& lost, const QString& totalText);
    // What a screen reader is told: "Door2 opened: Goat.", and the tallies as read.
    QString openedDoorText(int door) const;
    QString talliesText() const;

    Ui::TZodov ui_;
    rules::GameState game_;
    // This game's, made by newGame. As the window goes (Exit) it goes before the controls do:
    // nothing is read or decoded on for a game nobody plays.
    std::unique_ptr<pictures::GamePictures> pictures_;
    accessibility::Announcer* announcer_ = nullptr; // a child of the window
};

// The main window, once it is built. The window's design names its one main window
// Zodov, and the entry point sets it; nothing in the program reads it today.
extern TZodov* Zodov;
