// Prints how loading and first drawing a picture compare with their natural
// references, measured side by side and interleaved: medians of several runs.
//   bench_pictures FILE.jpeg [RUNS [LABEL]]
#include "Figures.h"
#include "pictures/JpegPicture.h"
#include "pictures/LoadPicture.h"
#include "platform/PictureBox.h"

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

namespace {

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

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
    const std::string djpeg = std::string("djpeg -dct float -outfile /dev/null '") + argv[1] + "'";

    std::vector<double> loadOurs, loadReference, drawOurs, drawReference;
    for (int i = 0; i < runs; ++i) {
        platform::PictureBox control;
        loadOurs.push_back(seconds([&] { pictures::loadPicture(control, file); }));
        loadReference.push_back(seconds([&] {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().isEmpty())
                std::abort();
        }));
        drawOurs.push_back(seconds([&] {
            QImage canvas(129, 145, QImage::Format_RGB32);
            QPainter painter(&canvas);
            control.graphic()->draw(painter, canvas.rect());
        }));
        drawReference.push_back(seconds([&] {
            if (std::system(djpeg.c_str()) != 0)
                std::abort();
        }));
    }
    report(("load" + label).c_str(), loadOurs, loadReference);
    report(("first drawing" + label).c_str(), drawOurs, drawReference);
    return 0;
}
