#pragma once

class QWidget;

// The program's start-up, shared by main() and the test driver that runs the
// program under strace. Once the QApplication exists: Qt's texts in Spanish,
// the program's name, version and desktop entry, icon (from the executable's
// resources), style and font.
void preparaAplicacion();
// Shows the main window in the middle of its screen.
void muestraCentrada(QWidget &ventana);

