#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <new>
#include <optional>

namespace platform {

namespace {

// The message of whatever the step threw; nothing when it succeeded.
std::optional<QString> run(const std::function<void()>& step)
{
    try {
        step();
        return std::nullopt;
    } catch (const Exception& error) {
        return QString::fromStdString(error.message());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (...) {
        // A library's own text (a standard-library or toolkit exception) means nothing to a player.
        return QStringLiteral("The program met an unexpected error");
    }
}

} // namespace

QString errorBoxText(const QString& message)
{
    const QByteArray bytes = message.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString& message)
{
    // Owned by the active window, so that a window manager keeps it on top of it.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("errorBox"));
    box.setTextFormat(Qt::PlainText); // paths and file names are outside input, never markup
    box.exec();
}

bool guarded(const std::function<void()>& step)
{
    const auto failure = run(step);
    if (failure)
        showErrorBox(*failure);
    return !failure;
}

bool reportAfterwards(const std::function<void()>& step)
{
    const auto failure = run(step);
    if (failure)
        QTimer::singleShot(0, qApp, [message = *failure] { showErrorBox(message); });
    return !failure;
}

} // namespace platform
