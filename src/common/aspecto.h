#pragma once

#include <QFont>
#include <QSize>

class QWidget;

// The look every window of the program shares: a fixed client size, a dialog
// frame with a close button and no minimize or maximize box, and the window
// font. Fonts are the metric-compatible Liberation faces the program ships with.
// Called before the window creates its controls, so that they inherit it.
void fijaAspecto(QWidget &window, QSize clientSize);
// Results stand in read-only edits: dark text on the window's colour, as
// read-only edits look on the desktop, so they are told from the inputs.
// Called once the window's controls exist.
void fijaAspectoResultados(QWidget &window);
// The background of one control that only shows a result: the window's colour.
void fondoDeResultado(QWidget &control);
// The same font for the whole application, set at start-up before any window
// is made: the tab pages, which are made before they are placed in their
// window, then need no change either.
void fijaAspectoAplicacion();

QFont fuenteVentana();                // window text, 13 pixels
QFont fuenteFija(int pixelSize = 11); // fixed pitch
// The catalogue lines: fixed pitch, 11 pixels high, spaced to a cell of exactly
// anchoCeldaCatalogo pixels, so that the files' columns stand under headings
// placed at multiples of it.
inline constexpr int anchoCeldaCatalogo = 8;
QFont fuenteCatalogo();
QFont fuenteSans(int pixelSize, bool bold = false);
QFont fuenteSerif(int pixelSize, bool bold = false);

// The application's title, also the caption of its error boxes.
QString tituloAplicacion();
