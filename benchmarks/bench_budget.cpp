// Prints, for each picture file given, what the decoding budget foresees and how long the
// first drawing really takes with the budget off (the slowest of RUNS runs), so that the
// costs the budget counts with can be checked against this machine:
//   bench_budget RUNS FILE.jpeg...
// Each line: file, foreseen ms (entropy + output), measured ms, measured/foreseen, the answer.
#include "Figures.h"
#include "errors/Exception.h"
#include "pictures/DecodeBudget.h"
#include "pictures/JpegPicture.h"
#include "pictures/LoadPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The defaults cover what a run leaves unset: after a failed load the time stays 0, and the
// foreseen work and the walk stay as constructed.
struct Answer {
    double seconds = 0;
    std::string message = "drawn";
    pictures::DecodeWork foreseen;
    pictures::ScanWalk walk;
};

// Loads the picture anew on each call, so that every timed drawing is a first one; the loading
// itself is not timed.
Answer firstDrawing(const QString& file, bool enforced)
{
    // The setting outlives this call, so each call sets it before loading and none relies on the
    // run before.
    pictures::setBudgetEnforced(enforced);
    Answer answer;
    try {
        const std::unique_ptr<pictures::Graphic> graphic = pictures::loadPicture(file);
        QImage canvas(129, 145, QImage::Format_RGB32);
        QPainter painter(&canvas);
        answer.seconds = seconds([&] {
            // Caught inside the timed work: an exception leaving it would skip the assignment to
            // answer.seconds, and the time taken to refuse would be lost.
            try {
                graphic->draw(painter, canvas.rect());
            } catch (const errors::Exception& error) {
                answer.message = error.message();
            }
        });
        // Reached after a refused drawing too, so a refusal still reports its foreseen work. The
        // comma keeps both assignments under the one condition.
        if (const auto* jpeg = dynamic_cast<const pictures::JpegPicture*>(graphic.get()))
            answer.foreseen = jpeg->foreseenWork(), answer.walk = jpeg->scanWalk();
    } catch (const errors::Exception& error) {
        answer.message = "load: " + error.message();
    }
    return answer;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_budget RUNS FILE.jpeg...\n");
        return 2;
    }
    // Text that is no number gives 0 from atoi, which is raised to one run.
    const int runs = std::max(1, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        pictures::DecodeWork foreseen;
        pictures::ScanWalk walk;
        double slowestOff = 0, slowestOn = 0;
        std::string off, on;
        for (int run = 0; run < runs; ++run) {
            const Answer unlimited = firstDrawing(file, false);
            const Answer budgeted = firstDrawing(file, true);
            slowestOff = std::max(slowestOff, unlimited.seconds);
            slowestOn = std::max(slowestOn, budgeted.seconds);
            // Times keep the maximum over the runs, while messages and work are those of the last
            // run.
            off = unlimited.message;
            foreseen = unlimited.foreseen;
            walk = unlimited.walk;
            on = budgeted.message;
        }
        // Foreseen work is in nanoseconds, measured time in seconds: 40e6 foreseen and 0.05 s
        // measured print as 40 ms, 50 ms and ratio 1.25. With nothing foreseen the ratio prints as
        // 0, avoiding a division by zero.
        std::printf("%s: foreseen %.0f ms (entropy %.0f, output %.0f), unlimited %.0f ms (%s), ratio %.2f; "
                    "answered in %.0f ms: %s\n",
                    argv[i], foreseen.total() / 1e6, foreseen.entropy / 1e6, foreseen.output / 1e6,
                    slowestOff * 1e3, off.c_str(), foreseen.total() > 0 ? slowestOff * 1e9 / foreseen.total() : 0.0,
                    slowestOn * 1e3, on.c_str());
        std::printf("  %d scans, %llu coded bytes, %llu units in scans, %llu units\n", walk.scans,
                    static_cast<unsigned long long>(walk.codedBytes), static_cast<unsigned long long>(walk.scanUnits),
                    static_cast<unsigned long long>(walk.frameUnits));
    }
    return 0;
}
