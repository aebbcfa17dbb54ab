/*
 * Looks a launcher option up in a fixed table, giving main() the method to call on a running
 * player.
 */
#include "app/DesktopActions.h"

namespace DesktopActions {

std::optional<QString> methodOfOption(const QString &argument)
{
    static const QList<std::pair<QString, QString>> options{
        {QStringLiteral("--play-pause"), QStringLiteral("PlayPause")},
        {QStringLiteral("--stop"), QStringLiteral("Stop")},
        {QStringLiteral("--next"), QStringLiteral("Next")},
        {QStringLiteral("--previous"), QStringLiteral("Previous")},
    };
    for (const auto &[option, method] : options) {
        // Whole-string, case-sensitive match: "--Next" finds nothing, and main() keeps it as an
        // ordinary argument.
        if (argument == option)
            return method;
    }
    return std::nullopt;
}

} // namespace DesktopActions
