#pragma once

#include "hoja.h"

#include <QString>

class QIODevice;

// The sheet as text: Markdown for wikis and journals, and one HTML page.

// GitHub-flavoured Markdown: the title under '#', the folder's name, each
// family under '##', each list of a family with several under '###', and one
// table per list. Every row has as many cells as its heading row; '|' and the
// other marks inside a cell are escaped. A row's description is the row after
// it, in its first cell, in italics.
QString hojaMarkdown(const Hoja &hoja);
// The same written to destino as UTF-8, a block at a time; false if a write failed.
bool escribeMarkdown(const Hoja &hoja, QIODevice &destino);

// One self-contained UTF-8 page: its styles in the page and no outside
// resource, a <table> per list with its <thead>. A row's description is the
// row after it, across the whole table. The markup is also well-formed XML.
QString hojaHtml(const Hoja &hoja);
