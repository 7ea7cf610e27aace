#pragma once

#include <QStringList>

// ferivo-precios: the price sheet of a catalogue folder from the command line,
// as Markdown on standard output or as a .pdf, .html or .md file.
//
// Exit status: 0 when the sheet was written, whatever the loaders mended in
// the catalogue; 1 when --estricto stopped it for findings; 2 for
// a wrong option or value, a catalogue file that cannot be read or an output
// that cannot be written. No sheet is written but whole: the output file is
// replaced at once, or left as it was.

// Runs the program on its arguments (the program's name first): --help,
// --version and the errors of its command line as every Ferivo program gives
// them. Needs a QGuiApplication, for the PDF's fonts.
int ejecutaPrecios(const QStringList &argumentos);
