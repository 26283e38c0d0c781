#pragma once

#include "rules/GameState.h"

#include <QWidget>

#include <array>

namespace platform {
class CoverPanel;
class OpaqueLabel;
class PictureBox;
class SpeedButton;
} // namespace platform

namespace Ui {
class TZodov;
}

// The game's one window: three door covers over three door pictures, the
// prompts, the tallies and two buttons. Its layout lives in Varo_Unit.ui.
class TZodov : public QWidget {
    Q_OBJECT

public:
    explicit TZodov(QWidget* parent = nullptr);
    ~TZodov() override;

    // The controls, built from the layout.
    platform::PictureBox* pic_door1;
    platform::PictureBox* pic_door2;
    platform::PictureBox* pic_door3;
    platform::CoverPanel* door1;
    platform::CoverPanel* door2;
    platform::CoverPanel* door3;
    platform::OpaqueLabel* Choose_text;
    platform::SpeedButton* SpeedButton1;
    platform::OpaqueLabel* Label1;
    platform::OpaqueLabel* a_text;
    platform::OpaqueLabel* info_a;
    platform::OpaqueLabel* change_text;
    platform::OpaqueLabel* info_b;
    platform::OpaqueLabel* b_text;
    platform::OpaqueLabel* total;
    platform::OpaqueLabel* c_text;
    platform::SpeedButton* reset;

    // The game in progress and the tallies, for a look from outside.
    const rules::GameState& game() const { return game_; }

public slots:
    void SpeedButton1Click();
    void FormCreate();
    void door1Click();
    void door2Click();
    void door3Click();
    void resetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void doorClick(int door);
    void newGame();
    void loadCarPicture();
    void markPicked(int door);
    void askChange();
    void openVaroDoor(int door);
    void finishGame(int door);
    void openChosenDoor(int door);
    void nextGame();

    void showTallies(const QString& won, const QString& lost, const QString& totalText);
    platform::CoverPanel* cover(int door) const { return covers_[static_cast<std::size_t>(door)]; }
    platform::PictureBox* picture(int door) const { return pictures_[static_cast<std::size_t>(door)]; }

    Ui::TZodov* ui_;
    std::array<platform::CoverPanel*, 3> covers_{};
    std::array<platform::PictureBox*, 3> pictures_{};
    rules::GameState game_;
};

// The main window, once it is built. The window's design names its one main window
// Zodov, and the entry point sets it; nothing in the program reads it today.
extern TZodov* Zodov;
