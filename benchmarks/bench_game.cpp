// Prints what a game's goat costs when both goat doors open: the processor time until the
// first door is drawn, its decoding beside the window included, and what the second door adds.
//   bench_game FILE.jpeg [LABEL]
#include "controls/PictureBox.h"
#include "pictures/GamePictures.h"

#include <QApplication>
#include <QCoreApplication>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

namespace {

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void waitUntil(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The door drawn as the window draws it, once its picture is there.
double drawnAfter(controls::PictureBox& door)
{
    const double start = processorSeconds();
    door.grab();
    waitUntil([&] { return !door.decoding(); });
    door.grab();
    return processorSeconds() - start;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_game FILE.jpeg [LABEL]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const std::string label = argc > 2 ? std::string(" (") + argv[2] + ")" : std::string();
    pictures::GamePictures game([](pictures::GamePictures::File) {});
    game.read(pictures::GamePictures::goat, file);
    game.read(pictures::GamePictures::car, file);
    waitUntil([&] { return !game.reading(); });
    if (!game.hasPicture(pictures::GamePictures::goat)) {
        std::fprintf(stderr, "bench_game: the file could not be read\n");
        return 1;
    }
    std::array<controls::PictureBox, 2> doors;
    for (controls::PictureBox& door : doors) {
        door.resize(129, 145);
        door.setGraphic(game.doorPicture(pictures::GamePictures::goat));
    }
    const double first = drawnAfter(doors[0]);
    const double second = drawnAfter(doors[1]);
    std::printf("both goat doors opened%s: first door %.4f s, second door %.4f s of processor time, ratio %.3f, "
                "%d decoding\n",
                label.c_str(), first, second, second / first, game.picture(pictures::GamePictures::goat)->decodings());
    return 0;
}
