#pragma once

class QString;
class QWidget;

// Whether the program has a display to open on: DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM is set. Asked before the application object is made.
bool hayPantalla();

// The program's start-up, shared by main() and the test driver that runs the
// program under strace. Once the QApplication exists: Qt's texts in Spanish,
// the program's name, version and desktop entry, icon (from the executable's
// resources), style and font.
void preparaAplicacion();
// Shows the main window in the middle of its screen.
void muestraCentrada(QWidget &ventana);

// Whether the windows the program shows reach a screen: not on Qt's offscreen
// and minimal platforms, where a box nobody sees would never be closed.
bool ventanasVisibles();
// Why the command line names no folder to open (motivo()), in an error
// box over no window: started from the desktop's menu, the program has no
// terminal for its stderr. Returns once the box is closed.
void avisaSinCarpeta(const QString &motivo);
