/*
 * Draws a one-line caption on a filled background and keeps the widget as large as that text. A
 * new caption or font leads to fitToText, which resizes the label unless its form's deferral
 * counter is above zero. buildThenFitLabels raises that counter around a build and fits the form's
 * labels once the outermost build is over.
 */
#include "OpaqueLabel.h"

#include "Form.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QScopeGuard>

namespace controls {

OpaqueLabel::OpaqueLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OpaqueLabel::setCaption(const QString& caption)
{
    // The text update event below needs the old text as well as the new, and an unchanged caption
    // is not announced.
    const QString before = caption_;
    caption_ = caption;
    fitToText();
    update();
    if (QAccessible::isActive() && before != caption_) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleTextUpdateEvent retold(this, 0, before, caption_);
        QAccessible::updateAccessibility(&retold);
    }
}

void OpaqueLabel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void OpaqueLabel::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

QSize OpaqueLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(caption_), metrics.height()};
}

void OpaqueLabel::fitToText()
{
    // Under a window that is not a Form the cast gives null, and the label fits at once.
    if (const auto* form = qobject_cast<const Form*>(window()); form && form->fittingDeferred())
        return;
    resize(sizeHint()); // resize keeps the top-left corner
}

void buildThenFitLabels(Form* form, const std::function<void()>& build)
{
    {
        // The hold ends however the build ends: only a counter, which cannot fail.
        ++form->fittingDeferrals_;
        const auto hold = qScopeGuard([form] { --form->fittingDeferrals_; });
        build();
    }
    // With one build inside another, the inner one leaves the counter at 1 and returns here; the
    // outer one brings it to 0 and goes on.
    if (form->fittingDeferred())
        return; // an outer build fits them when it is over
    for (OpaqueLabel* label : form->findChildren<OpaqueLabel*>())
        label->fitToText();
}

void OpaqueLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void OpaqueLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_.isValid() ? color_ : palette().color(QPalette::Active, QPalette::Window));
    painter.setPen(fontColor_.isValid() ? fontColor_ : palette().color(QPalette::Active, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace controls
