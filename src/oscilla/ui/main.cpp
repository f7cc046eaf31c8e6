/*
 * Shows the main form and runs the Qt event loop until the application quits.
 */
#include "Tmainform.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Oscilla"));
  Tmainform mainform;
  mainform.show();
  return QApplication::exec();
}
