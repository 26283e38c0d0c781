#pragma once

#include "Simulation.h"

#include <QImage>
#include <QString>

namespace sim {

inline constexpr int plotWidth = 900;
inline constexpr int plotHeight = 560;

// The win rate of each strategy against the number of games played (logarithmic axis),
// with the exact rates as dashed lines. Needs a QGuiApplication for its text.
QImage plotRates(const std::vector<Result>& results, const std::vector<std::int64_t>& checkpoints);

// Writes the picture as PNG through a temporary file that is renamed at the end, so that
// nothing is left half written. Returns an error text, empty on success.
QString savePlot(const QImage& plot, const QString& fileName);

} // namespace sim
