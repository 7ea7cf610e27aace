#pragma once

#include "hoja.h"

#include <QString>

class QIODevice;

// The sheet as text: Markdown for wikis and journals, and one HTML page.
// Both hold the catalogue's text as it is, but for the characters that XML 1.0
// or HTML forbid (the controls but tab and line breaks, lone surrogates,
// noncharacters), which become U+FFFD.

// GitHub-flavoured Markdown: the title under '#', the folder's name, each
// family under '##', each list of a family with several under '###', and one
// table per list. Every row has as many cells as its heading row. The text's
// marks are read as text: '\', '`', '*', '_', '[', ']', '<', '>', '#', '|', '~'
// and '$' get a backslash, '&' is written "&amp;", a "1." or "-" that would
// open a list at the head of a line is escaped, and a line break becomes a
// blank. A row's description follows the name in its first cell, after
// "<br>", in italics.
QString hojaMarkdown(const Hoja &hoja);
// The same written to destino as UTF-8, a block at a time; false if a write failed.
bool escribeMarkdown(const Hoja &hoja, QIODevice &destino);

// One self-contained UTF-8 page: its styles in the page and no outside
// resource, a <table> per list with its <thead>. A row's description is the
// row after it, across the whole table. The markup is also well-formed XML.
QString hojaHtml(const Hoja &hoja);
