#pragma once

// Marks a fixed text that the window shows translated: Qt's lupdate collects every text so
// marked into the translation files under its context, and the window looks it up there
// with QCoreApplication::translate. The libraries know no Qt, so the marker is the text
// itself, spelled as Qt spells it so that both definitions may meet in one file.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
