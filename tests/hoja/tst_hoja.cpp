// The price sheet's model, its Markdown and its HTML, on the small catalogue
// of muestra.h loaded by the real loaders.
#include "columnas.h"
#include "hoja.h"
#include "hojatienda.h"
#include "muestra.h"
#include "texto.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

// cells_data() has a column of this type, and QTest stores the values of its columns as meta
// types.
Q_DECLARE_METATYPE(Familia)

namespace {

// Copies the views into strings, so that a test can compare them with a QStringList in one
// QCOMPARE and have both lists printed when they differ.
QStringList textos(const QList<QStringView> &vistas)
{
    QStringList t;
    for (QStringView v : vistas)
        t << v.toString();
    return t;
}

// The five families of muestra.h, loaded.
struct Cargado
{
    // A sheet keeps its cells as QStringViews, which own no text. Each test therefore holds its
    // Cargado in a local declared before the sheet, so that it's destroyed after it.
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;

    Cargado()
    {
        // The loader gets the bytes straight from memory, so these tests write no catalogue to
        // disk. It fills the list that listas[familia] has just created, and the lines it returns
        // are kept under the same key.
        for (const auto &[familia, texto] : muestra::ficheros())
            lineas[familia] = cargaDatos(familia, muestra::bytes(texto), listas[familia]).lineas;
    }
    // An empty familias means all five, so this can't be used to ask for none. The order within
    // familias has no effect: the loop below fixes the order of the result.
    QList<FuenteHoja> fuentes(const QList<Familia> &familias = {}) const
    {
        QList<FuenteHoja> f;
        // Handed over in an order of their own: the sheet keeps the tabs'.
        for (Familia familia :
             {Familia::transportes, Familia::plantas, Familia::armas, Familia::armaduras, Familia::accesorios}) {
            if (familias.isEmpty() || familias.contains(familia))
                f.append({familia, listas.at(familia), lineas.at(familia)});
        }
        return f;
    }
};

// The pointer goes into hoja and lasts no longer than it. A family that isn't on the sheet gives
// nullptr, so a test may dereference the result at once only where it handed that family over.
const FamiliaHoja *familia(const Hoja &hoja, Familia f)
{
    for (const FamiliaHoja &fh : hoja.familias) {
        if (fh.familia == f)
            return &fh;
    }
    return nullptr;
}

// Each list as "caption: name price price…" per row.
QStringList resumen(const Hoja &hoja)
{
    QStringList filas;
    for (const FamiliaHoja &f : hoja.familias) {
        for (const ListaHoja &l : f.listas) {
            // A list without pages goes by its family's title alone, as in "Accesorios: …"; one
            // with pages adds them, as in "Armas › Filo: …". Expected rows in the tests must be
            // written in this same form.
            const QString lista = l.paginas.isEmpty() ? f.titulo : f.titulo + QStringLiteral(" › ") + tituloLista(l);
            // value(0) gives an empty view where a row has no cells, so a malformed row shows up
            // as a difference between lists instead of stopping the test on an index.
            for (const FilaHoja &fila : l.filas)
                filas << lista + QStringLiteral(": ") + fila.celdas.value(0).toString() + QLatin1Char(' ')
                             + fila.precios.join(QLatin1Char(' '));
        }
    }
    return filas;
}

// The cells of a Markdown table row, escapes undone: "| a \| b | c |" gives
// {"a | b", "c"}.
QStringList celdasMarkdown(const QString &fila)
{
    // The scan starts after the opening bar, and a cell is stored only when its closing bar comes.
    // Text after the last bar is dropped, so a row that lacks its final bar comes out one cell
    // short, which the tests' counts of cells can show.
    QStringList celdas;
    QString celda;
    for (qsizetype i = 1; i < fila.size(); ++i) {
        const QChar c = fila[i];
        // The character after a backslash is taken as it is, so an escaped bar doesn't end the
        // cell and a doubled backslash gives one. A backslash at the very end of the row has
        // nothing to escape and is kept as text.
        if (c == QLatin1Char('\\') && i + 1 < fila.size()) {
            celda.append(fila[++i]);
        } else if (c == QLatin1Char('|')) {
            celdas << celda.trimmed();
            celda.clear();
        } else {
            celda.append(c);
        }
    }
    return celdas;
}

// A sheet of one armour row: its name and description are views of the
// given texts, under the folder's name carpeta.
Hoja hojaDeUnaFila(QStringView nombre, QStringView descripcion, const QString &carpeta)
{
    // The row holds views of nombre and descripcion, not copies, so the caller must keep both
    // texts alive for as long as it uses the sheet.
    FilaHoja fila;
    fila.celdas = {nombre, u"4"};
    fila.precios = {QStringLiteral("80.5000 mo")};
    // An article without a description has an empty list, which is different from a list holding
    // one empty line.
    if (!descripcion.isEmpty())
        fila.descripcion = {descripcion};
    FamiliaHoja familia;
    familia.familia = Familia::armaduras;
    familia.titulo = QStringLiteral("Armaduras");
    familia.encabezados = {QStringLiteral("Name"), QStringLiteral("AT")};
    familia.encabezadosPrecio = {QStringLiteral("Precio")};
    // The empty page list leaves the list without a heading of its own. markdownText() relies on
    // this: a further heading would move the article's row away from the line where that test
    // looks for it.
    familia.listas = {ListaHoja{{}, {fila}}};
    return {tituloHoja({Lugar::ciudad}), carpeta, {familia}, QString()};
}

// Whether every code point of texto is a character of XML 1.0: tab, LF, CR,
// U+0020 to U+D7FF, U+E000 to U+FFFD, or a surrogate pair.
bool caracteresXml(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // A high surrogate followed by a low one is one character beyond U+FFFF, which XML 1.0
        // allows, so both units are stepped over together.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // A surrogate that reaches this line has no partner; it lies between the two ranges and
        // fails. The upper bound leaves out U+FFFE and U+FFFF, which XML 1.0 doesn't allow either.
        if (!(c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE)))
            return false;
    }
    return true;
}

// The one shop of a file.
Tienda unaTienda(const QString &fichero)
{
    // The text is handed over as Latin-1, so the shops written in these tests can only use
    // characters which that encoding has.
    const LecturaTiendas l = leeTiendas(fichero.toLatin1());
    // qFatal() ends the whole program, not just the running test: a shop that reads with findings
    // is a mistake in the test's own data, and results built on it would mean nothing.
    if (l.tiendas.size() != 1 || !l.hallazgos.isEmpty())
        qFatal("unaTienda: the file does not read whole");
    return l.tiendas.first();
}

const QList<Familia> todas = {familiasEnPestanas.begin(), familiasEnPestanas.end()};

} // namespace

// QTest runs each slot as a test, once for every row of the slot of the same name ending in _data
// where there is one. The class has no fields and each test builds the data it needs, so tests can
// be run alone or in another order. A new test has to be declared here to be run.
class TestHoja : public QObject
{
    Q_OBJECT

private slots:
    void titles_data();
    void titles();
    void cells_data();
    void cells();
    void listsInTabOrder();
    void placesAndColumns();
    void descriptions();
    void chosenFamiliesOnly();
    void markdownTables();
    void markdownText_data();
    void markdownText();
    void htmlPage();
    void notesAndEmptyFamilies_data();
    void notesAndEmptyFamilies();
    void htmlCharacters_data();
    void htmlCharacters();
    void shopSheet_data();
    void shopSheet();
    void shopStockFromEveryFamily();
    void shopThatSellsNothing_data();
    void shopThatSellsNothing();
};

// The title is built from the places asked for: one place is named alone, and all three are joined
// by a comma and "y".
void TestHoja::titles_data()
{
    QTest::addColumn<QList<Lugar>>("lugares");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("farm") << QList<Lugar>{Lugar::granja} << QStringLiteral("Precios en la granja");
    QTest::newRow("village") << QList<Lugar>{Lugar::pueblo} << QStringLiteral("Precios en el pueblo");
    QTest::newRow("city") << QList<Lugar>{Lugar::ciudad} << QStringLiteral("Precios en la ciudad");
    QTest::newRow("all three") << todosLosLugares() << QStringLiteral("Precios en la granja, el pueblo y la ciudad");
}

// The folder's name must reach the sheet unchanged; escaping is left to hojaMarkdown() and
// hojaHtml(), each for its own format.
void TestHoja::titles()
{
    QFETCH(QList<Lugar>, lugares);
    QFETCH(QString, titulo);
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), lugares, QStringLiteral("mi catálogo"));
    QCOMPARE(hoja.titulo, titulo);
    QCOMPARE(hoja.carpeta, QStringLiteral("mi catálogo"));
}

void TestHoja::cells_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QStringList>("celdas");
    // The fixture pads the first three fields to 19, 6 and 19 characters, so the cells start at
    // columns 0, 19, 25 and 44. The '|' in the last one is plain text, since this family's lines
    // are cut by column.
    QTest::newRow("accessory at the headings' columns")
        << Familia::accesorios << muestra::cosas()[0]
        << QStringList{QStringLiteral("Cuerda de cáñamo"), QStringLiteral("3 h"), QStringLiteral("2 kg"),
                       QStringLiteral("Quince metros | trenzada")};
    // The cut at column 19 falls between the "n" and the "d" of "grande". The line then stays
    // whole in the first cell, and the other three are empty so that the row still has a cell for
    // each heading.
    QTest::newRow("a cut that splits a word keeps the rest whole")
        << Familia::accesorios << muestra::cosas()[2]
        << QStringList{QStringLiteral("Saco de dormir grande 1 h   3 kg"), QString(), QString(), QString()};
    // "blanca" starts at column 43, so the cut at 44 would split it. The cuts at 19 and 25 are
    // good and still apply; only the text from 25 on stays together.
    QTest::newRow("a cut further on that splits a word")
        << Familia::accesorios << QStringLiteral("Tiza               1 h   0.1 kg            blanca")
        << QStringList{QStringLiteral("Tiza"), QStringLiteral("1 h"), QStringLiteral("0.1 kg            blanca"),
                       QString()};
    // At 15 characters the line ends before the first cut at 19, so there is nothing to separate,
    // even though it reads like a name and a time.
    QTest::newRow("short line") << Familia::accesorios << QStringLiteral("Vela  0 asaltos")
                                << QStringList{QStringLiteral("Vela  0 asaltos"), QString(), QString(), QString()};
    // The description takes columns 44 to 254, which makes 211 characters: "Pergamino " 21 times
    // and a final "P". Losing a single character at the limit of 255 would change the last cell.
    QTest::newRow("line of 255") << Familia::accesorios << muestra::accesorioLargo()
                                 << QStringList{QStringLiteral("Mapa del reino"), QStringLiteral("0 h"),
                                                QStringLiteral("0.2 kg"), muestra::accesorioLargo().mid(44).trimmed()};
    // The fixture's widths of 25, 8, 9, 4, 9 and 8 put the starts of the cells at 0, 25, 33, 42,
    // 46, 55 and 63.
    QTest::newRow("transport") << Familia::transportes << muestra::transportes()[0]
                               << QStringList{QStringLiteral("Mula de carga"),
                                              QStringLiteral("50"),
                                              QStringLiteral("3"),
                                              QStringLiteral("+0"),
                                              QStringLiteral("1.2/300"),
                                              QStringLiteral("150 kg"),
                                              QStringLiteral("+5")};
    // These lines are split at '|' instead of by column. The seventh field isn't a cell:
    // descriptions() finds it in the row's descripcion.
    QTest::newRow("armour: six fields, the description apart")
        << Familia::armaduras << muestra::armaduras()[0]
        << QStringList{QStringLiteral("Cota de mallas"), QStringLiteral("4"),  QStringLiteral("2"),
                       QStringLiteral("30/40"),          QStringLiteral("-5"), QStringLiteral("+10")};
    QTest::newRow("weapon") << Familia::armas << QStringLiteral("Espada corta      |1|3/4|5|+5|02|")
                            << QStringList{QStringLiteral("Espada corta"), QStringLiteral("1"),
                                           QStringLiteral("3/4"),          QStringLiteral("5"),
                                           QStringLiteral("+5"),           QStringLiteral("02")};
    // Missing fields become empty cells, so that the prices that follow in a table don't slide
    // under the wrong headings.
    QTest::newRow("weapon line with fewer fields")
        << Familia::armas << QStringLiteral("Daga|1|")
        << QStringList{QStringLiteral("Daga"), QStringLiteral("1"), QString(), QString(), QString(), QString()};
    // A bar at the very start belongs to the name instead of closing an empty one; splitting
    // begins at the next bar.
    QTest::newRow("name that starts with '|'")
        << Familia::plantas << QStringLiteral("|rara|-a-B-1|Hoja|Mascar|1|")
        << QStringList{QStringLiteral("|rara"), QStringLiteral("-a-B-1"), QStringLiteral("Hoja"),
                       QStringLiteral("Mascar"), QStringLiteral("1")};
}

void TestHoja::cells()
{
    QFETCH(Familia, familia);
    QFETCH(QString, linea);
    QFETCH(QStringList, celdas);
    QCOMPARE(textos(celdasDeLinea(familia, linea)), celdas);
    // Checks the expected list against the family's headings. Together with the comparison above,
    // it shows that the line gives exactly one cell per heading.
    QCOMPARE(celdas.size(), qsizetype(encabezadosFamilia(familia).size()));
}

void TestHoja::listsInTabOrder()
{
    // The village's price is the second of the three in the file: 1|2|3| shows 2.0000 and
    // 0.5|0.75|1| shows 0.7500. The "Espada corta" under "De asta" has 999 in its own line, yet
    // must show the 125 of the one before it.
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), {Lugar::pueblo}, QString());
    // Tab order, the weapons and herbs by their pages, file order inside a
    // list; the weapon in no list is left out; the repeated name has the
    // first one's price; the one-price families show it whatever the place.
    const QStringList esperado = {
        QStringLiteral("Accesorios: Cuerda de cáñamo 2.0000 mo"),
        QStringLiteral("Accesorios: Saco de dormir grande 1 h   3 kg 0.7500 mo"),
        QStringLiteral("Accesorios: Mapa del reino 0.0400 mo"),
        QStringLiteral("Armas › Filo: Espada corta 125.0000 mo"),
        QStringLiteral("Armas › Contundentes: Maza 12.0000 mo"),
        QStringLiteral("Armas › De asta: Espada corta 125.0000 mo"),
        QStringLiteral("Armaduras: Cota de mallas 80.5000 mo"),
        QStringLiteral("Armaduras: Peto de cuero 15.0000 mo"),
        QStringLiteral("Hierbas › Alivio aturdimiento: Árnica 12.5000 mo"),
        QStringLiteral("Hierbas › Huesos: Huesaria 40.0000 mo"),
        QStringLiteral("Hierbas › Veneno › Muscular: Tembladera 90.0000 mo"),
        QStringLiteral("Transportes: Mula de carga 25.0000 mo"),
    };
    QCOMPARE(resumen(hoja), esperado);
    const FamiliaHoja *armas = familia(hoja, Familia::armas);
    QVERIFY(armas);
    QCOMPARE(armas->encabezados, (QStringList{QStringLiteral("Name"), QStringLiteral("Time"), QStringLiteral("Weight"),
                                              QStringLiteral("Str"), QStringLiteral("Bf"), QStringLiteral("Fumble")}));
    QCOMPARE(armas->encabezadosPrecio, QStringList{QStringLiteral("Precio")});
}

void TestHoja::placesAndColumns()
{
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), todosLosLugares(), QString());
    const QStringList tres = {QStringLiteral("Granja"), QStringLiteral("Pueblo"), QStringLiteral("Ciudad")};
    for (Familia f : {Familia::accesorios, Familia::transportes})
        QCOMPARE(familia(hoja, f)->encabezadosPrecio, tres);
    for (Familia f : {Familia::armaduras, Familia::armas, Familia::plantas})
        QCOMPARE(familia(hoja, f)->encabezadosPrecio, QStringList{QStringLiteral("Precio")});
    // The third row's farm price is 0.03125, exactly halfway between two numbers of four decimals,
    // and must be shown as 0.0313. Rounding halves to the even digit would give 0.0312 instead.
    QCOMPARE(familia(hoja, Familia::accesorios)->listas[0].filas[2].precios,
             (QStringList{QStringLiteral("0.0313 mo"), QStringLiteral("0.0400 mo"), QStringLiteral("0.0500 mo")}));
    QCOMPARE(familia(hoja, Familia::transportes)->listas[0].filas[0].precios,
             (QStringList{QStringLiteral("20.0000 mo"), QStringLiteral("25.0000 mo"), QStringLiteral("30.0000 mo")}));
    // Armour shows the price its tab shows, whatever the place.
    QCOMPARE(familia(hoja, Familia::armaduras)->listas[0].filas[0].precios, QStringList{QStringLiteral("80.5000 mo")});
}

void TestHoja::descriptions()
{
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), {Lugar::ciudad}, QString());
    QCOMPARE(textos(familia(hoja, Familia::armaduras)->listas[0].filas[0].descripcion),
             QStringList{QStringLiteral("Anillas de hierro remachadas")});
    // The lists follow the herbs' pages and not the file: 0 is "Alivio aturdimiento", 1 "Huesos"
    // and 2 "Veneno › Muscular", although Tembladera comes before Huesaria in the file.
    const FamiliaHoja *hierbas = familia(hoja, Familia::plantas);
    QCOMPARE(textos(hierbas->listas[0].filas[0].descripcion),
             (QStringList{QStringLiteral("Calma | despeja."), QStringLiteral("Una dosis al día.")}));
    // A blank second line is left out.
    QCOMPARE(textos(hierbas->listas[2].filas[0].descripcion), QStringList{QStringLiteral("Paraliza.")});
    // These three families have no description apart from their cells. The accessories' text, such
    // as "Quince metros | trenzada", is a cell like the others and must not be repeated here.
    for (Familia f : {Familia::accesorios, Familia::transportes, Familia::armas}) {
        for (const FilaHoja &fila : familia(hoja, f)->listas[0].filas)
            QVERIFY(fila.descripcion.isEmpty());
    }
}

void TestHoja::chosenFamiliesOnly()
{
    const Cargado c;
    // The herbs are named first in the request and the accessories second, but the sheet must show
    // them the other way round, as the tabs do.
    const Hoja hoja = hazHoja(c.fuentes({Familia::plantas, Familia::accesorios}), {Lugar::ciudad}, QString());
    QCOMPARE(hoja.familias.size(), 2);
    QCOMPARE(hoja.familias[0].titulo, QStringLiteral("Accesorios"));
    QCOMPARE(hoja.familias[1].titulo, QStringLiteral("Hierbas"));
    // A family with no line in any list stays on the sheet, and says so.
    ListaArticulos vacia;
    LineasCarga ninguna;
    const Hoja sola = hazHoja({{Familia::armas, vacia, ninguna}}, {Lugar::ciudad}, QString());
    QCOMPARE(sola.familias.size(), 1);
    QCOMPARE(sola.familias[0].titulo, QStringLiteral("Armas: ningún artículo"));
    QVERIFY(sola.familias[0].listas.isEmpty());
}

void TestHoja::markdownTables()
{
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), todosLosLugares(), QStringLiteral("catálogo_1"));
    const QStringList lineas = hojaMarkdown(hoja).split(QLatin1Char('\n'));
    QCOMPARE(lineas[0], QStringLiteral("# Precios en la granja, el pueblo y la ciudad"));
    QCOMPARE(lineas[2], QStringLiteral("catálogo\\_1"));

    QStringList encabezados;
    QStringList nombres;
    qsizetype columnas = 0;
    bool enTabla = false;
    // Walks the document with enTabla as its state. The first line with a bar is a table's heading
    // row and fixes the number of columns; the following bar lines are articles, until any other
    // line closes the table.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString &linea = lineas[i];
        if (linea.startsWith(QLatin1Char('#'))) {
            encabezados << linea;
            continue;
        }
        if (!linea.startsWith(QLatin1Char('|'))) {
            enTabla = false;
            continue;
        }
        const QStringList celdas = celdasMarkdown(linea);
        if (!enTabla) {
            // A heading row, then its delimiter row.
            enTabla = true;
            columnas = celdas.size();
            QVERIFY(lineas[i + 1].startsWith(QStringLiteral("| --- |")));
            // Steps over the delimiter row, which would otherwise be counted as an article named
            // "---".
            ++i;
            continue;
        }
        // Has to be checked apart, because celdasMarkdown() silently drops whatever follows the
        // last bar.
        QVERIFY2(linea.endsWith(QLatin1Char('|')), qPrintable(linea));
        QCOMPARE(celdas.size(), columnas);
        // The name's cell can also hold the description, as in "Árnica <br>*Calma…*"; only the
        // part before " <br>" is the name.
        nombres << celdas[0].section(QStringLiteral(" <br>"), 0, 0);
    }
    QCOMPARE(encabezados, (QStringList{
                              QStringLiteral("# Precios en la granja, el pueblo y la ciudad"),
                              QStringLiteral("## Accesorios"),
                              QStringLiteral("## Armas"),
                              QStringLiteral("### Filo"),
                              QStringLiteral("### Contundentes"),
                              QStringLiteral("### De asta"),
                              QStringLiteral("## Armaduras"),
                              QStringLiteral("## Hierbas"),
                              QStringLiteral("### Alivio aturdimiento"),
                              QStringLiteral("### Huesos"),
                              QStringLiteral("### Veneno › Muscular"),
                              QStringLiteral("## Transportes"),
                          }));
    // One row per article, the descriptions in the name's cell.
    QCOMPARE(nombres, (QStringList{"Cuerda de cáñamo", "Saco de dormir grande 1 h   3 kg", "Mapa del reino",
                                   "Espada corta", "Maza", "Espada corta", "Cota de mallas", "Peto de cuero", "Árnica",
                                   "Huesaria", "Tembladera", "Mula de carga"}));
    const QString md = hojaMarkdown(hoja);
    // For accessories the description has a column of its own before the three prices. In the
    // other families checked below it goes in emphasis under the name, with its two lines joined
    // by a space.
    QVERIFY(md.contains(QStringLiteral("| Name | Time | Weight | Description | Granja | Pueblo | Ciudad |")));
    QVERIFY(md.contains(QStringLiteral("| Quince metros \\| trenzada | 1.0000 mo | 2.0000 mo | 3.0000 mo |")));
    QVERIFY(md.contains(QStringLiteral("| Árnica <br>*Calma \\| despeja. Una dosis al día.* | -m-M-5 |")));
    QVERIFY(md.contains(QStringLiteral("| Cota de mallas <br>*Anillas de hierro remachadas* | 4 |")));
    // The long description must come through whole; nothing in it needs an escape, so the text can
    // be searched for as it is.
    QVERIFY(md.contains(muestra::accesorioLargo().mid(44).trimmed()));
}

void TestHoja::markdownText_data()
{
    // Where texto goes: "carpeta", "nombre", "descripcion", or "sin nombre" (the
    // description of an article without a name).
    QTest::addColumn<QString>("donde");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linea"); // the folder's line, or the article's row

    // Builds the article's row around its first cell. The 4 and the 80.5000 mo are the fixed
    // values of hojaDeUnaFila(), so a change there has to be made here as well.
    const auto fila = [](const QString &celda) { return QStringLiteral("| %1 | 4 | 80.5000 mo |").arg(celda); };
    // What would open a block at the head of the folder's line.
    QTest::newRow("ordered list") << "carpeta"
                                  << "1. Mercado"
                                  << "1\\. Mercado";
    QTest::newRow("ordered list with a parenthesis") << "carpeta"
                                                     << "2026) Mercado"
                                                     << "2026\\) Mercado";
    QTest::newRow("list with a dash") << "carpeta"
                                      << "- Mercado"
                                      << "\\- Mercado";
    QTest::newRow("list with a plus") << "carpeta"
                                      << "+ Mercado"
                                      << "\\+ Mercado";
    QTest::newRow("heading") << "carpeta"
                             << "# Mercado"
                             << "\\# Mercado";
    QTest::newRow("quote") << "carpeta"
                           << "> Mercado"
                           << "\\> Mercado";
    // Four leading spaces would make the line a code block, so the spaces around the text are
    // removed instead of escaped.
    QTest::newRow("code block by its indent") << "carpeta"
                                              << "    Mercado  "
                                              << "Mercado";
    // Both breaks become spaces, which keeps the folder on one line. The '#' is escaped wherever
    // it stands, but the '-' stays bare because it's no longer at the head of the line.
    QTest::newRow("line break") << "carpeta"
                                << "Mercado\n# 2\r- 3"
                                << "Mercado \\# 2 - 3";
    // A number with a dot only starts a list at the head of a line, so further on it needs no
    // backslash.
    QTest::newRow("numbers further on stay") << "carpeta"
                                             << "Mercado 1. 2"
                                             << "Mercado 1. 2";
    // Inline marks, in a cell.
    QTest::newRow("entity") << "nombre"
                            << "&amp; &#42;" << fila("&amp;amp; &amp;\\#42;");
    QTest::newRow("ampersand") << "nombre"
                               << "Hoz & martillo" << fila("Hoz &amp; martillo");
    QTest::newRow("strike-through") << "nombre"
                                    << "~~Roto~~" << fila("\\~\\~Roto\\~\\~");
    QTest::newRow("pipe") << "nombre"
                          << "Arco|largo" << fila("Arco\\|largo");
    QTest::newRow("emphasis and code") << "nombre"
                                       << "*a* _b_ `c`" << fila("\\*a\\* \\_b\\_ \\`c\\`");
    // Escaping the square brackets is enough to stop a link, so the parentheses stay as they are.
    QTest::newRow("link and tag") << "nombre"
                                  << "[a](b) <b>" << fila("\\[a\\](b) \\<b\\>");
    QTest::newRow("backslash") << "nombre"
                               << "C:\\x\\" << fila("C:\\\\x\\\\");
    QTest::newRow("mathematics") << "nombre"
                                 << "$5$" << fila("\\$5\\$");
    QTest::newRow("control character") << "nombre"
                                       << "Daga\x01 fina" << fila("Daga\uFFFD fina");
    // The description's emphasis opens and closes next to its text.
    QTest::newRow("padded description") << "descripcion"
                                        << "  Cuero curtido " << fila("Peto <br>*Cuero curtido*");
    QTest::newRow("description with marks")
        << "descripcion"
        << "*fino* & ~~ligero~~" << fila("Peto <br>*\\*fino\\* &amp; \\~\\~ligero\\~\\~*");
    // With no name before it the description is the whole cell, so there is no " <br>" to separate
    // the two.
    QTest::newRow("description without a name") << "sin nombre"
                                                << "Cuero" << fila("*Cuero*");
}

void TestHoja::markdownText()
{
    QFETCH(QString, donde);
    QFETCH(QString, texto);
    QFETCH(QString, linea);
    // Only the field named by donde receives the text; the others keep plain fillers, "mesa" and
    // "Peto", or stay empty. Both the folder's line and the article's row are then checked in
    // every case, so a text that spills from one into the other is noticed.
    const bool enCarpeta = donde == u"carpeta";
    const QString nombre = donde == u"nombre" ? texto : donde == u"sin nombre" ? QString() : QStringLiteral("Peto");
    const QString descripcion = donde == u"descripcion" || donde == u"sin nombre" ? texto : QString();
    const QStringList lineas =
        hojaMarkdown(hojaDeUnaFila(nombre, descripcion, enCarpeta ? texto : QStringLiteral("mesa")))
            .split(QLatin1Char('\n'));
    // The title, the folder's line, the family, the heading row, the
    // delimiter row, the article's row.
    QCOMPARE(lineas.value(2), enCarpeta ? linea : QStringLiteral("mesa"));
    QCOMPARE(lineas.value(6), QStringLiteral("| Name | AT | Precio |"));
    QCOMPARE(lineas.value(8), enCarpeta ? QStringLiteral("| Peto | 4 | 80.5000 mo |") : linea);
    // The row must have three cells once its escapes are undone, so a bar inside the text can't
    // have added a column.
    QCOMPARE(celdasMarkdown(lineas.value(8)).size(), 3);
}

void TestHoja::htmlPage()
{
    const Cargado c;
    const Hoja hoja = hazHoja(c.fuentes(), {Lugar::granja}, QStringLiteral("<cat> & co"));
    // The page is read as XML, so it must be well formed: each element closed, as in <br/>, and
    // each special character escaped.
    QXmlStreamReader xml(hojaHtml(hoja));
    QStringList tablas;
    QStringList textos;
    QString texto;
    int tablasConCabecera = 0;
    int filas = 0;
    QString encabezado;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // No outside resource: nothing that links, loads or imports.
            for (const QXmlStreamAttribute &a : xml.attributes())
                QVERIFY2(a.name() != u"src" && a.name() != u"href", qPrintable(a.name().toString()));
            QVERIFY(xml.name() != u"link" && xml.name() != u"script" && xml.name() != u"img");
            if (xml.name() == u"thead")
                ++tablasConCabecera;
            if (xml.name() == u"table")
                tablas << encabezado;
            // Only rows without attributes are counted; one that carries an attribute is left out
            // of the total below.
            if (xml.name() == u"tr" && xml.attributes().isEmpty())
                ++filas;
            texto.clear();
        } else if (xml.isCharacters()) {
            texto += xml.text();
        } else if (xml.isEndElement()) {
            // Keeps the latest heading of either level, so a table is known by the nearest one
            // above it: "Filo" and not "Armas", but "Accesorios" where the family has no pages.
            if (xml.name() == u"h2" || xml.name() == u"h3")
                encabezado = texto;
            if (xml.name() == u"style")
                QVERIFY(!texto.contains(QStringLiteral("url(")) && !texto.contains(QStringLiteral("@import")));
            // texto is cleared at each tag, so every entry is the text between an end tag and the
            // tag before it. Text split by a <br/> is therefore in two entries, and the joined
            // form is looked for in the HTML itself further down.
            textos << texto;
            texto.clear();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(tablas, (QStringList{QStringLiteral("Accesorios"), QStringLiteral("Filo"), QStringLiteral("Contundentes"),
                                  QStringLiteral("De asta"), QStringLiteral("Armaduras"),
                                  QStringLiteral("Alivio aturdimiento"), QStringLiteral("Huesos"),
                                  QStringLiteral("Veneno › Muscular"), QStringLiteral("Transportes")}));
    QCOMPARE(tablasConCabecera, tablas.size());
    // The nine tables have a heading row each and the fixture puts twelve articles on the sheet,
    // so 21 rows are expected.
    QCOMPARE(filas, tablas.size() + 12); // each heading row and each article's row
    // The reader has already decoded the entities. Finding the raw name here shows that it was
    // escaped once: without escapes the page wouldn't parse, and escaped twice it would read
    // "&lt;cat&gt;".
    QVERIFY(textos.contains(QStringLiteral("<cat> & co")));
    QVERIFY(textos.contains(QStringLiteral("Precios en la granja")));
    QVERIFY(textos.contains(QStringLiteral("Quince metros | trenzada")));
    QVERIFY(textos.contains(QStringLiteral("1.0000 mo")));
    const QString html = hojaHtml(hoja);
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\"/>")));
    QVERIFY(html.contains(QStringLiteral("Calma | despeja.<br/>Una dosis al día.")));
}

void TestHoja::notesAndEmptyFamilies_data()
{
    QTest::addColumn<QList<Lugar>>("lugares");
    QTest::addColumn<QStringList>("familias"); // each caption, then its note
    // The note is for families with a single price, and only when the sheet has several price
    // columns elsewhere. Accessories and transports have a price for each place, so they never
    // need it.
    const QString nota = QStringLiteral("El mismo precio en la granja, el pueblo y la ciudad");
    const QString vacia = QStringLiteral("Transportes: ningún artículo");
    QTest::newRow("one place: no notes") << QList<Lugar>{Lugar::pueblo}
                                         << QStringList{QStringLiteral("Accesorios"),
                                                        QString(),
                                                        QStringLiteral("Armas"),
                                                        QString(),
                                                        QStringLiteral("Armaduras"),
                                                        QString(),
                                                        QStringLiteral("Hierbas"),
                                                        QString(),
                                                        vacia,
                                                        QString()};
    QTest::newRow("three places: one price holds in the three") << todosLosLugares()
                                                                << QStringList{QStringLiteral("Accesorios"),
                                                                               QString(),
                                                                               QStringLiteral("Armas"),
                                                                               nota,
                                                                               QStringLiteral("Armaduras"),
                                                                               nota,
                                                                               QStringLiteral("Hierbas"),
                                                                               nota,
                                                                               vacia,
                                                                               QString()};
}

void TestHoja::notesAndEmptyFamilies()
{
    QFETCH(QList<Lugar>, lugares);
    QFETCH(QStringList, familias);
    const Cargado c;
    // The transports asked for, from a file without articles.
    QList<FuenteHoja> fuentes = c.fuentes({Familia::accesorios, Familia::armas, Familia::armaduras, Familia::plantas});
    // An empty list and empty lines stand for a file that was read but held no articles. This
    // differs from leaving the family out of the sources, which would take it off the sheet
    // altogether.
    const ListaArticulos ninguno;
    const LineasCarga ninguna;
    fuentes.append({Familia::transportes, ninguno, ninguna});
    const Hoja hoja = hazHoja(fuentes, lugares, QString());
    QStringList vistas;
    for (const FamiliaHoja &f : hoja.familias)
        vistas << f.titulo << f.nota;
    QCOMPARE(vistas, familias);

    // In Markdown each caption is a heading and its note the paragraph under
    // it; in HTML an h2 and the paragraph after it.
    QStringList markdown;
    const QStringList lineas = hojaMarkdown(hoja).split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        // The space matters: "### Filo" has a third '#' in that position, so the headings of pages
        // are passed over.
        if (!lineas[i].startsWith(QStringLiteral("## ")))
            continue;
        // A blank line follows the caption, so two lines on stands either the note, a table,
        // another heading or nothing. Anything that isn't one of the last three is taken for the
        // note.
        const QString siguiente = lineas.value(i + 2);
        const bool nota = !siguiente.isEmpty() && !siguiente.startsWith(u'|') && !siguiente.startsWith(u'#');
        markdown << lineas[i].mid(3) << (nota ? siguiente : QString());
    }
    QCOMPARE(markdown, familias);
    QStringList html;
    QXmlStreamReader xml(hojaHtml(hoja));
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            texto.clear();
        else if (xml.isCharacters())
            texto += xml.text();
        else if (xml.isEndElement() && xml.name() == u"h2")
            html << texto << QString();
        else if (xml.isEndElement() && xml.name() == u"p" && !html.isEmpty())
            html.last() = texto;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(html, familias);
}

void TestHoja::htmlCharacters_data()
{
    QTest::addColumn<QString>("donde"); // "carpeta", "nombre" or "descripcion"
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("leido"); // the text as an XML reader reads it

    const QChar alta(0xD83D);
    const QChar baja(0xDE00);
    // The literals are split because a hexadecimal escape takes every hex digit that follows:
    // "\x01b" would be one character, not a control and a "b".
    QTest::newRow("C0 controls") << "nombre"
                                 << "a\x01"
                                    "b\x1b"
                                    "c\x0c"
                                 << "a\uFFFDb\uFFFDc\uFFFD";
    QTest::newRow("DEL and C1 controls") << "descripcion"
                                         << "a\x7f"
                                            "b\u0085c\u009f"
                                         << "a\uFFFDb\uFFFDc\uFFFD";
    QTest::newRow("tab and line breaks stay") << "carpeta"
                                              << "a\tb\nc"
                                              << "a\tb\nc";
    QTest::newRow("U+FFFE and U+FFFF") << "carpeta"
                                       << "a\uFFFE"
                                          "b\uFFFF"
                                       << "a\uFFFDb\uFFFD";
    // XML 1.0 allows both of these characters, so caracteresXml() would let them through; only the
    // comparison of the text shows that they were replaced. U+1FFFE takes two UTF-16 units but
    // must give a single U+FFFD.
    QTest::newRow("other noncharacters") << "carpeta" << QString::fromUcs4(U"a\uFDD0b\U0001FFFEc") << "a\uFFFDb\uFFFDc";
    // The low surrogate comes before the high one at the end, which is not a pair, so each of the
    // two is replaced on its own.
    QTest::newRow("lone surrogates") << "carpeta" << QString(alta) + u'a' + baja + alta << "\uFFFDa\uFFFD\uFFFD";
    QTest::newRow("surrogate pair stays") << "nombre" << QString(alta) + baja << QString(alta) + baja;
    QTest::newRow("markup") << "nombre"
                            << "<b>&amp;\""
                            << "<b>&amp;\"";
}

void TestHoja::htmlCharacters()
{
    QFETCH(QString, donde);
    QFETCH(QString, texto);
    QFETCH(QString, leido);
    const QString nombre = donde == u"nombre" ? texto : QStringLiteral("Peto");
    const QString descripcion = donde == u"descripcion" ? texto : QString();
    const QString html = hojaHtml(hojaDeUnaFila(nombre, descripcion, donde == u"carpeta" ? texto : QString()));
    // Has to look at the QString before toUtf8(), whose own handling of lone surrogates could hide
    // one that was left in the page.
    QVERIFY(caracteresXml(html));
    // Read as the programs write it.
    QXmlStreamReader xml(html.toUtf8());
    QStringList textos;
    while (!xml.atEnd()) {
        // A cell can hold other elements, so their text is included. The expected text must be the
        // whole of one cell or paragraph, not just a part of it.
        if (xml.readNext() == QXmlStreamReader::StartElement && (xml.name() == u"td" || xml.name() == u"p"))
            textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(textos.contains(leido), qPrintable(textos.join(u'/')));
}

void TestHoja::shopSheet_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QStringList>("filas");

    // The earlier "Espada corta" lends the later its price, as in the window.
    QTest::newRow("weapons and armour, its markups and a fixed price")
        << "[Herrería]\nlugar: pueblo\nvende: Armas, Armaduras\nrecargo: 20\nrecargo Maza: -50 %\n"
           "precio Peto de cuero: 9,5 mo\n"
        << QStringList{"Armas › Filo: Espada corta 150.0000 mo", "Armas › Contundentes: Maza 6.0000 mo",
                       "Armas › De asta: Espada corta 150.0000 mo", "Armaduras: Cota de mallas 96.6000 mo",
                       "Armaduras: Peto de cuero 9.5000 mo"};
    // Farm prices are the first of the three: 1, 0.5 and 20, which 10 % raises to 1.1, 0.55 and
    // 22.
    QTest::newRow("accessories and transports at the farm, in one column")
        << "[Carreta]\nlugar: granja\nvende: Accesorios, Transportes\nno vende: Mapa del reino\nrecargo: 10\n"
        << QStringList{"Accesorios: Cuerda de cáñamo 1.1000 mo",
                       "Accesorios: Saco de dormir grande 1 h   3 kg 0.5500 mo",
                       "Transportes: Mula de carga 22.0000 mo"};
    // The markup on "Veneno" reaches the pages under it: Tembladera is 90 × 1.5 = 135, while the
    // other herbs keep their price in the file.
    QTest::newRow("the poison pages at a markup of their own")
        << "[Botica]\nvende: Hierbas\nrecargo Hierbas > Veneno: 50\n"
        << QStringList{"Hierbas › Alivio aturdimiento: Árnica 12.5000 mo", "Hierbas › Huesos: Huesaria 40.0000 mo",
                       "Hierbas › Veneno › Muscular: Tembladera 135.0000 mo"};
}

void TestHoja::shopSheet()
{
    QFETCH(QString, fichero);
    QFETCH(QStringList, filas);
    const Cargado c;
    const Tienda tienda = unaTienda(fichero);
    // The stock number 1 has no effect on these rows, because none of the shops sets existencias
    // and so nothing is drawn.
    const Hoja hoja = hazHojaTienda(c.fuentes(), todas, tienda, 1, lugarHojaTienda(tienda.lugar));
    QCOMPARE(hoja.titulo, QStringLiteral("Precios de ") + tienda.nombre);
    QCOMPARE(hoja.carpeta, lugarHojaTienda(tienda.lugar));
    QCOMPARE(hoja.aviso, QString());
    QCOMPARE(resumen(hoja), filas);
    for (const FamiliaHoja &f : hoja.familias) {
        // A shop stands in one place, so even accessories and transports have a single price
        // column, and no note is needed to say that a price holds elsewhere.
        QCOMPARE(f.encabezadosPrecio, QStringList{QStringLiteral("Precio")});
        QCOMPARE(f.nota, QString());
    }
    // Its Markdown: the title, the place, a cell under every heading.
    const QStringList lineas = hojaMarkdown(hoja).split(u'\n');
    QCOMPARE(lineas[0], QStringLiteral("# Precios de ") + tienda.nombre);
    QCOMPARE(lineas[2], lugarHojaTienda(tienda.lugar));
    qsizetype columnas = 0; // of the table at hand: its heading row's
    for (const QString &linea : lineas) {
        // A line without a bar ends the table, and the next bar line sets the width again. The
        // delimiter row isn't skipped here: it must have as many cells as the heading row too.
        if (!linea.startsWith(u'|'))
            columnas = 0;
        else if (columnas == 0)
            columnas = celdasMarkdown(linea).size();
        else
            QCOMPARE(celdasMarkdown(linea).size(), columnas);
    }
    QXmlStreamReader xml(hojaHtml(hoja));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

// A stock is drawn from all the shop carries, whatever families the sheet
// shows: showing only some shows those of the same stock.
void TestHoja::shopStockFromEveryFamily()
{
    const Cargado c;
    const Tienda tienda = unaTienda(QStringLiteral("[Bazar]\nexistencias: 5\n"));
    for (quint32 numero : {1u, 2u, 77u}) {
        const QStringList todo = resumen(hazHojaTienda(c.fuentes(), todas, tienda, numero, QString()));
        QCOMPARE(todo.size(), 5);
        QCOMPARE(resumen(hazHojaTienda(c.fuentes(), todas, tienda, numero, QString())), todo);
        QStringList armas;
        for (const QString &fila : todo) {
            // The prefix doesn't catch the armour: "Armaduras" differs from "Armas" at its fifth
            // letter.
            if (fila.startsWith(QStringLiteral("Armas")))
                armas << fila;
        }
        const Hoja soloArmas = hazHojaTienda(c.fuentes(), {Familia::armas}, tienda, numero, QString());
        QCOMPARE(resumen(soloArmas), armas);
        // The notice must appear exactly when the draw left no weapon. Without it, a stock with
        // none of the families shown would give a blank sheet.
        QCOMPARE(soloArmas.aviso.isEmpty(), !armas.isEmpty());
    }
    // Stock numbers give different stocks.
    QVERIFY(resumen(hazHojaTienda(c.fuentes(), todas, tienda, 1, QString()))
            != resumen(hazHojaTienda(c.fuentes(), todas, tienda, 2, QString())));
}

void TestHoja::shopThatSellsNothing_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QList<Familia>>("familias");
    QTest::addColumn<QString>("aviso");
    // "no vende" takes away all that "vende" put in, so the shop is empty whatever families are
    // shown. The next shop does sell weapons, just none of the families chosen, and its notice has
    // to say so.
    QTest::newRow("nothing at all") << "[Vacía]\nvende: Armas\nno vende: Armas\n"
                                    << todas << "Esta tienda no vende nada";
    QTest::newRow("nothing of the families chosen") << "[Armero]\nvende: Armas\n"
                                                    << QList<Familia>{Familia::plantas, Familia::transportes}
                                                    << "Esta tienda no vende nada de las familias elegidas";
}

void TestHoja::shopThatSellsNothing()
{
    QFETCH(QString, fichero);
    QFETCH(QList<Familia>, familias);
    QFETCH(QString, aviso);
    const Cargado c;
    const Hoja hoja = hazHojaTienda(c.fuentes(), familias, unaTienda(fichero), 1, QStringLiteral("En la ciudad"));
    QVERIFY(hoja.familias.isEmpty());
    QCOMPARE(hoja.aviso, aviso);
    const QStringList lineas = hojaMarkdown(hoja).split(u'\n');
    QCOMPARE(lineas.value(2), QStringLiteral("En la ciudad"));
    QCOMPARE(lineas.value(4), aviso);
    QStringList parrafos;
    QXmlStreamReader xml(hojaHtml(hoja));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"p")
            parrafos << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The whole list is compared, so the page can have no paragraph besides the place and the
    // notice, in that order.
    QCOMPARE(parrafos, (QStringList{QStringLiteral("En la ciudad"), aviso}));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHoja)
#include "tst_hoja.moc"
