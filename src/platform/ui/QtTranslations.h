#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

// The language of Qt's own texts (the standard dialogs and buttons): the system's, and Chinese
// when the system names none (the C or POSIX locale), as the workbench's own texts are Chinese.
QLocale QtTextLocale(const QLocale& system);

// Installs Qt's translations of its own texts for that locale into app and returns them (app
// owns them); null when Qt has none for it (the texts stay English).
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale);
