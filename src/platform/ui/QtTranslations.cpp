/*
 * Picks the locale for Qt's built-in texts and loads the matching "qt" translation from Qt's
 * translations directory into the application.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale QtTextLocale(const QLocale& system) {
  if (system.language() == QLocale::C) return QLocale(QLocale::Chinese, QLocale::China);
  return system;
}

QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  // On failure the translator is deleted and nothing is installed.
  if (!translator->load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}
