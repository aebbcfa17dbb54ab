#pragma once

#include "ui/Language.h"

#include <QString>

// The caption of the help box, the same in both languages.
inline const QString helpCaption = QStringLiteral("Velquint Help");

// The help text in `language`: fixed lines joined with LF (no CR), a blank
// line between the topics.
QString helpText(const Language &language);
