#pragma once

#include "rules/GameState.h"

#include <QWidget>

#include <array>

namespace controls {
class CoverPanel;
class OpaqueLabel;
class PictureBox;
class SpeedButton;
} // namespace controls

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
    controls::PictureBox* pic_door1;
    controls::PictureBox* pic_door2;
    controls::PictureBox* pic_door3;
    controls::CoverPanel* door1;
    controls::CoverPanel* door2;
    controls::CoverPanel* door3;
    controls::OpaqueLabel* Choose_text;
    controls::SpeedButton* SpeedButton1;
    controls::OpaqueLabel* Label1;
    controls::OpaqueLabel* a_text;
    controls::OpaqueLabel* info_a;
    controls::OpaqueLabel* change_text;
    controls::OpaqueLabel* info_b;
    controls::OpaqueLabel* b_text;
    controls::OpaqueLabel* total;
    controls::OpaqueLabel* c_text;
    controls::SpeedButton* reset;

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
    controls::CoverPanel* cover(int door) const { return covers_[static_cast<std::size_t>(door)]; }
    controls::PictureBox* picture(int door) const { return pictures_[static_cast<std::size_t>(door)]; }

    Ui::TZodov* ui_;
    std::array<controls::CoverPanel*, 3> covers_{};
    std::array<controls::PictureBox*, 3> pictures_{};
    rules::GameState game_;
};

// The main window, once it is built. The window's design names its one main window
// Zodov, and the entry point sets it; nothing in the program reads it today.
extern TZodov* Zodov;
