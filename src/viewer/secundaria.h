#pragma once

class QDialogButtonBox;
class QWidget;

// What the main window's own windows share, those that stand beside it
// without blocking it (the problems, the guide).

// A row with the one button "&Cerrar", which closes the window; Escape and
// Ctrl+W close it too. For the bottom of the window's layout.
QDialogButtonBox *botonCerrar(QWidget &ventana);

// Places the window centred over sobre's window, inside the screen's
// available area: for its first showing.
void centraSobre(QWidget &ventana, const QWidget &sobre);
