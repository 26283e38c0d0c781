// Prints how loading and first drawing a picture compare with their natural
// references, measured side by side and interleaved: medians of several runs.
//   bench_pictures FILE.jpeg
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
        std::fprintf(stderr, "usage: bench_pictures FILE.jpeg [RUNS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::string djpeg = std::string("djpeg -dct float -outfile /dev/null '") + argv[1] + "'";

    std::vector<double> loadOurs, loadReference, drawOurs, drawReference, firstTouch;
    QSize pictureSize;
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
        // The program keeps the whole bitmap, which djpeg never holds: the first
        // touch of every one of its pages is a cost only the program pays.
        const auto& picture = dynamic_cast<pictures::JpegPicture&>(*control.graphic());
        pictureSize = QSize(picture.width(), picture.height());
        firstTouch.push_back(seconds([&] {
            QImage bitmap(pictureSize, QImage::Format_RGB888);
            for (qsizetype at = 0; at < bitmap.sizeInBytes(); at += 4096)
                bitmap.bits()[at] = 1;
        }));
    }
    report("load", loadOurs, loadReference);
    report("first drawing", drawOurs, drawReference);
    std::printf("  of which the first touch of the kept %d x %d bitmap (%.1f MB): %.4f s\n", pictureSize.width(),
                pictureSize.height(), pictureSize.width() * pictureSize.height() * 3 / 1e6, median(firstTouch));
    return 0;
}
