#include "PictureBox.h"

#include "reporting/ErrorBox.h"

#include <QPainter>

namespace controls {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

void PictureBox::setGraphic(std::unique_ptr<Graphic> graphic)
{
    graphic_ = std::move(graphic);
    if (graphic_)
        graphic_->whenChanged([this] { update(); }); // the graphic goes before the box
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
    QPainter painter(this);
    reporting::reportAfterwards([&] { graphic_->draw(painter, rect()); });
}

} // namespace controls
