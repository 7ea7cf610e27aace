#pragma once

#include "hoja.h"

#include <QPageSize>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QTextDocument;

// The sheet on paper: one QTextDocument for the print preview and the PDF,
// in the metric-compatible Liberation faces, sizes in points. Each list is
// a table whose heading row repeats on every page; a row's name and price
// stay on one line, the columns between them wrap where they must, so nothing
// runs past the page's edge. Printing it numbers the pages.

enum class Papel { a4, carta };

QPageSize tamanoPapel(Papel papel);

std::unique_ptr<QTextDocument> documentoHoja(const Hoja &hoja);

// Paginates the document onto the device (a QPdfWriter, a QPrinter) with
// page numbers at the foot.
void imprimeHoja(const QTextDocument &documento, QPagedPaintDevice &dispositivo);

// The sheet as a PDF with its fonts embedded, written to destino (open for
// writing; a QSaveFile tells on commit whether it failed).
void escribePdf(const Hoja &hoja, Papel papel, QIODevice &destino);
