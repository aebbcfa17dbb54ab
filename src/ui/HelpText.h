#pragma once

#include <QString>

// The caption of the help box, the same in both languages.
inline const QString helpCaption = QStringLiteral("Velquint Help");

// The help text in Chinese or English: fixed lines joined with LF (no CR), a
// blank line between the topics.
QString helpText(bool chinese);
