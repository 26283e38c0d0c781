// Prints how loading and first drawing a picture compare with their natural
// references, measured side by side and interleaved: medians of several runs.
//   bench_pictures FILE.jpeg [RUNS [LABEL]]
#include "Figures.h"
#include "controls/PictureBox.h"
#include "errors/Exception.h"
#include "pictures/JpegPicture.h"
#include "pictures/LoadPicture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_pictures FILE.jpeg [RUNS [LABEL]]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::string label = argc > 3 ? std::string(" (") + argv[3] + ")" : std::string();
    const std::string djpeg = std::string("djpeg -dct float -outfile /dev/null '") + argv[1] + "' 2>/dev/null";

    std::vector<double> loadOurs, loadReference, drawOurs, drawReference;
    std::string refusal;
    for (int i = 0; i < runs; ++i) {
        controls::PictureBox control;
        loadOurs.push_back(seconds([&] { control.setGraphic(pictures::loadPicture(file)); }));
        loadReference.push_back(seconds([&] {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().isEmpty())
                std::abort();
        }));
        drawOurs.push_back(seconds([&] {
            QImage canvas(129, 145, QImage::Format_RGB32);
            QPainter painter(&canvas);
            try {
                control.graphic()->draw(painter, canvas.rect());
            } catch (const errors::Exception& error) {
                refusal = error.message(); // an answer too: what the player is told
            }
        }));
        drawReference.push_back(seconds([&] {
            // djpeg's exit status 2 tells of warnings: damaged or missing data.
            const int status = std::system(djpeg.c_str());
            if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2))
                std::abort();
        }));
    }
    report(("load" + label).c_str(), loadOurs, loadReference);
    report(("first drawing" + label + (refusal.empty() ? "" : ", refused: " + refusal)).c_str(), drawOurs, drawReference);
    return 0;
}
