/*
 * Implements the core's UserInterface with Qt: message boxes titled after the parent's window, the
 * frame-supplied address dialog, the gauge, the run-state label and event pumping. Widget members
 * are QPointers checked before use, so a part not built yet or already destroyed is skipped.
 * PumpDuringTransfer filters the whole application for one pass, swallowing user input and
 * reporting Esc.
 */
#include "QtUserInterface.h"

#include "DialogControls.h"
#include "UserInput.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Message boxes carry the frame's caption, as the program's own title.
QString Title(const QWidget* parent) {
  return parent ? parent->window()->windowTitle() : QApplication::applicationDisplayName();
}

// While a transfer pumps events: the user's input reaches no window, so no command starts
// in the middle of it, and Esc is noted as the wish to cancel.
class TransferInputFilter : public QObject {
public:
  bool Escaped = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Events that are not user input, such as paint and timer events, pass through, so windows
    // keep updating during a transfer.
    if (!IsUserInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      Escaped = true;
    // Returning true consumes the input event, Esc included, so no widget receives it.
    return true;
  }
};

} // namespace

void QtUserInterface::Message(std::string_view text) {
  QMessageBox::information(Parent, Title(Parent), Text(text));
}

bool QtUserInterface::AskYesNo(std::string_view text) {
  return QMessageBox::question(Parent, Title(Parent), Text(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QtUserInterface::Answer QtUserInterface::AskYesNoCancel(const QString& text) {
  switch (QMessageBox::question(Parent, Title(Parent), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
  case QMessageBox::Yes: return Answer::Yes;
  case QMessageBox::No: return Answer::No;
  // Any result other than Yes or No counts as Cancel.
  default: return Answer::Cancel;
  }
}

std::optional<QString> QtUserInterface::InputBox(const QString& caption, const QString& prompt,
                                                 const QString& text) {
  bool ok = false;
  QString answer = QInputDialog::getText(Parent, caption, prompt, QLineEdit::Normal, text, &ok);
  // ok is false when the user cancelled, so a cancel differs from confirming an empty text.
  if (!ok) return std::nullopt;
  return answer;
}

std::optional<uint16_t> QtUserInterface::AskAddress(uint16_t preset, bool withLabels) {
  if (!AddressDialog) return std::nullopt;
  return AddressDialog(preset, withLabels);
}

void QtUserInterface::Progress(int maximum, int position) {
  if (!Gauge) return;
  Gauge->setMaximum(maximum);
  Gauge->setValue(position);
  // repaint paints at once instead of waiting for the event loop, which is busy during a long
  // operation.
  Gauge->repaint();
}

void QtUserInterface::RunningChanged(bool running) {
  if (RunState) {
    SetLabelText(RunState, running ? RunningText : WaitingText);
    RunState->repaint();
  }
  if (FlagsChanged) FlagsChanged();
}

void QtUserInterface::PumpEvents() {
  // The 5 ms cap keeps each pump short, so a wait loop calling it stays responsive.
  QApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool QtUserInterface::PumpDuringTransfer() {
  TransferInputFilter filter;
  // The filter lives only for this one pass and is removed before returning, so normal input works
  // again afterwards.
  qApp->installEventFilter(&filter);
  QApplication::processEvents(QEventLoop::AllEvents, 5);
  qApp->removeEventFilter(&filter);
  return filter.Escaped;
}

void QtUserInterface::AutoSteppingChanged(bool) {
  if (FlagsChanged) FlagsChanged();
}
