#include "PictureBox.h"

#include "pictures/PictureLanes.h"
#include "reporting/ErrorBox.h"

#include <QPainter>

namespace controls {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox()
{
    stopDecoding();
}

void PictureBox::setGraphic(std::unique_ptr<Graphic> graphic)
{
    stopDecoding();
    graphic_ = std::move(graphic);
    update();
}

void PictureBox::setPicture(std::unique_ptr<Graphic> graphic, const QString& name)
{
    pictureName_ = name;
    setGraphic(std::move(graphic));
}

void PictureBox::clear()
{
    setPicture(nullptr, QString());
}

// Painted only where no cover stands over it: a covered picture is never decoded (see
// TZodov in Varo_Unit.h).
void PictureBox::paintEvent(QPaintEvent*)
{
    if (!graphic_)
        return;
    // An error must not unwind through the toolkit's paint machinery: what could
    // be drawn is drawn, and the error box comes up once the paint is over.
    reporting::reportAfterwards([this] { startDecoding(); });
    if (decoding_)
        return; // the empty door until its picture is ready
    QPainter painter(this);
    reporting::reportAfterwards([&] { graphic_->draw(painter, rect()); });
}

void PictureBox::startDecoding()
{
    if (decoding_)
        return;
    std::shared_ptr<pictures::Decoding> decoding = graphic_->takeDecoding(rect());
    if (!decoding)
        return;
    try {
        pictures::decodeBeside(decoding, this, [this, done = decoding] {
            if (done != decoding_)
                return; // a graphic since replaced: what it came to reaches no door
            decoding_.reset();
            reporting::reportAfterwards([&] { graphic_->finishDecoding(*done); });
            update(); // drawn now, and what the decoding came to told
        });
    } catch (...) {
        graphic_->finishDecoding(*decoding); // never run: the next paint tries again
        throw;
    }
    decoding_ = decoding;
}

void PictureBox::stopDecoding()
{
    if (!decoding_)
        return;
    decoding_->stop().requestStop();
    decoding_.reset();
}

} // namespace controls
