/*
 * Draws simulated win rates into an in-memory picture and writes a finished picture to disk. Grid,
 * labels and curves all place themselves through the same two mappings from game count and rate to
 * pixels, which keeps them aligned. Painting goes in layers: the grid first, then for each result
 * the dashed exact line, the measured curve over it and a legend entry. Saving is a separate step
 * that reports failure as text.
 */
#include "Plot.h"

#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>

namespace sim {

namespace {

QColor colourOf(Strategy strategy)
{
    switch (strategy) {
    case Strategy::Stay:
        return {200, 40, 40};
    case Strategy::Switch:
        return {40, 120, 40};
    case Strategy::Random:
        return {40, 70, 200};
    }
    // Reached only by a value outside the three enumerators.
    return Qt::black;
}

} // namespace

QImage plotRates(const std::vector<Result>& results, const std::vector<std::int64_t>& checkpoints)
{
    QImage image(plotWidth, plotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);

    // The margins hold the title and the labels; the plotting area spans x 80 to 840 and y 40 to
    // 490.
    const QRectF area(80, 40, plotWidth - 140, plotHeight - 110);
    // At least 10, so that decades is at least 1 and xOf never divides by zero, even without
    // checkpoints.
    const double lastGames = checkpoints.empty() ? 10.0 : static_cast<double>(std::max<std::int64_t>(checkpoints.back(), 10));
    const double decades = std::ceil(std::log10(lastGames));
    // Counts below 1 land on the left edge, where the logarithm is 0. With 1000000 games there are
    // 6 decades, so 1000 games falls at 80 + 760 * 3 / 6 = 460.
    auto xOf = [&](double games) { return area.left() + area.width() * std::log10(std::max(games, 1.0)) / decades; };
    // Pixel rows grow downwards, so the rate is taken off the bottom: 0.5 gives 490 - 225 = 265.
    auto yOf = [&](double rate) { return area.bottom() - area.height() * rate; };

    // Axes, grid and labels.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (int d = 0; d <= static_cast<int>(decades); ++d)
        painter.drawLine(QPointF(xOf(std::pow(10.0, d)), area.top()), QPointF(xOf(std::pow(10.0, d)), area.bottom()));
    for (int tenth = 0; tenth <= 10; ++tenth)
        painter.drawLine(QPointF(area.left(), yOf(tenth / 10.0)), QPointF(area.right(), yOf(tenth / 10.0)));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(area);
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const QString label = d <= 6 ? QString::number(static_cast<qint64>(std::pow(10.0, d))) : QStringLiteral("1e%1").arg(d);
        painter.drawText(QRectF(xOf(std::pow(10.0, d)) - 50, area.bottom() + 6, 100, 20), Qt::AlignHCenter | Qt::AlignTop, label);
    }
    for (int tenth = 0; tenth <= 10; tenth += 2)
        painter.drawText(QRectF(area.left() - 60, yOf(tenth / 10.0) - 10, 52, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(tenth / 10.0, 'f', 1));
    painter.drawText(QRectF(area.left(), area.bottom() + 30, area.width(), 20), Qt::AlignHCenter,
                     QStringLiteral("games played (logarithmic)"));
    painter.drawText(QRectF(area.left(), 10, area.width(), 24), Qt::AlignHCenter,
                     QStringLiteral("Win rate of each strategy; dashed: the exact rate"));

    // The exact rates, dashed, then the measured ones.
    int legendRow = 0;
    for (const Result& result : results) {
        const QColor colour = colourOf(result.strategy);
        painter.setPen(QPen(colour, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(area.left(), yOf(exactRate(result.strategy))),
                         QPointF(area.right(), yOf(exactRate(result.strategy))));
        QPainterPath path;
        // Entry i of wonAt belongs to checkpoint i; stopping at the shorter list keeps both reads
        // in bounds.
        for (std::size_t i = 0; i < checkpoints.size() && i < result.wonAt.size(); ++i) {
            const auto games = static_cast<double>(checkpoints[i]);
            const QPointF point(xOf(games), yOf(static_cast<double>(result.wonAt[i]) / games));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(colour, 2));
        painter.drawPath(path);
        const QPointF legend(area.right() - 170, area.top() + 14 + 22 * legendRow++);
        painter.drawLine(legend, legend + QPointF(30, 0));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legend.x() + 38, legend.y() - 10, 140, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 (%2)").arg(QString::fromStdString(nameOf(result.strategy)),
                                                        QString::fromStdString(exactFraction(result.strategy))));
    }
    return image;
}

QString savePlot(const QImage& plot, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Returning before commit discards the temporary file, so an earlier file of that name stays
    // as it was.
    if (!plot.save(&file, "PNG"))
        return QStringLiteral("the picture could not be written");
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace sim
