/*
 * Checks the catalogue loaders by feeding them small fixtures and comparing the records, shown
 * lines, box numbers and error text that come back. Most tests pass bytes straight to cargaDatos;
 * the file tests write into one shared temporary directory and go through cargaFichero, which adds
 * the outcome of opening and reading. Each "_data" function fills a table whose rows Qt Test hands
 * one by one to the function of the same name. A load leaves two parallel results, the
 * ListaArticulos and the lines in ResultadoCarga, and the tests compare both because they can
 * differ after a failed read.
 */
#include "cargadores.h"

#include "cp1252.h"
#include "../support/usuario.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <unistd.h>

// Qt Test keeps table cells as meta types, so Familia is registered here for the tables that have
// a Familia column and for the QFETCH calls that read it back.
Q_DECLARE_METATYPE(Familia)

namespace {

// The lines of a fixture, each followed by CR LF.
QByteArray crlf(std::initializer_list<const char *> lineas)
{
    QByteArray bytes;
    // append(const char *) stops at the first null, so a fixture built here cannot contain one.
    // The last line is closed as well; tests that need an open last line spell out their bytes.
    for (const char *linea : lineas)
        bytes.append(linea).append("\r\n");
    return bytes;
}

// Drops the box numbers so that one QCOMPARE against a QStringList checks the text, the count and
// the order of the shown lines together.
QStringList lineasDe(const ResultadoCarga &resultado)
{
    QStringList lineas;
    for (const LineaCatalogo &l : resultado.lineas)
        lineas << l.linea;
    return lineas;
}

// "nombre=preciociudad" of every record, in list order.
QStringList registros(const ListaArticulos &lista)
{
    QStringList textos;
    // For accessories and transports preciociudad is the third price field, so "Vela  a" followed
    // by "1|2|3|" becomes "Vela=3". QString::number prints six significant digits by default,
    // which keeps small whole prices free of decimals.
    for (int i = 0; i < lista.size(); ++i) {
        const TArticulo *a = lista.buscaposicion(i);
        textos << a->nombre + u'=' + QString::number(double(a->preciociudad));
    }
    return textos;
}

// Gives the list one earlier record before a load, so a test can tell a list that the loader
// emptied from one that it left alone. Its prices are not set, and the untouched record prints as
// "Previo=0".
void llena(ListaArticulos &lista)
{
    TArticulo previo;
    previo.nombre = QStringLiteral("Previo");
    lista.anadearticulo(previo);
}

// Two complete accessory entries of two lines each. A name ends at two spaces and registros shows
// the third price, so a full load gives "Vela=3" and "Tiza=6", the pair that several tables
// expect.
const QByteArray dosAccesorios = crlf({"Vela  a", "1|2|3|", "Tiza  b", "4|5|6|"});

} // namespace

// Qt Test runs the private slots on a single object, initTestCase first, so m_dir exists before
// the data functions and tests that build paths from it. The lists are local to each test and
// nothing loaded passes from one to the next.
class TestCargadores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void lineEnds_data();
    void lineEnds();
    void longLines_data();
    void longLines();
    void accesorios_data();
    void accesorios();
    void armaduras_data();
    void armaduras();
    void armas_data();
    void armas();
    void plantas();
    void categorias_data();
    void categorias();
    void entryCutShort_data();
    void entryCutShort();
    void readFailure_data();
    void readFailure();

    void fileErrors_data();
    void fileErrors();
    void fileAccessDenied();
    void readsFile();
    void textoError_data();
    void textoError();

    void hundredThousandArticles();
    void shippedCatalogue_data();
    void shippedCatalogue();
    void malformedInput();

private:
    // Shared by the file tests, which write under different names (fichero, cerrado.eng,
    // cosas.eng) so that none depends on what another left. The directory and its contents are
    // removed when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestCargadores::initTestCase()
{
    // A failure here makes Qt Test run none of the test functions, so the file tests don't work
    // with a directory that was not created.
    QVERIFY(m_dir.isValid());
}

void TestCargadores::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("esperado");

    // The line-end rows hold the same two entries, so they share one expected result. If CR LF
    // counted as two ends, an empty line would stand where the price line belongs and Vela would
    // read 0 instead of 3.
    const QStringList dos = {"Vela=3", "Tiza=6"};
    QTest::newRow("CR LF") << dosAccesorios << dos;
    QTest::newRow("CR") << QByteArray("Vela  a\r1|2|3|\rTiza  b\r4|5|6|\r") << dos;
    QTest::newRow("lone LF") << QByteArray("Vela  a\n1|2|3|\nTiza  b\n4|5|6|\n") << dos;
    QTest::newRow("mixed") << QByteArray("Vela  a\r\n1|2|3|\nTiza  b\r4|5|6|\r\n") << dos;
    QTest::newRow("no end after the last line") << QByteArray("Vela  a\r\n1|2|3|\r\nTiza  b\r\n4|5|6|") << dos;
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // Byte 0x1A ends the text wherever it stands, so as the first byte it leaves a file with no
    // entries and no error.
    QTest::newRow("only Ctrl-Z") << QByteArray("\x1a") << QStringList();
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n") << QStringList();
    // The literal is split after "\x1a" because a hex escape takes as many hex digits as follow,
    // and the C of Cuerda is one. A complete entry after the mark shows that nothing beyond it is
    // loaded.
    QTest::newRow("Ctrl-Z after the entries") << dosAccesorios
                                                     + "\x1a"
                                                       "Cuerda  c\r\n7|8|9|\r\n"
                                              << dos;
    // The price line is cut to "1|2|", so its third field is missing and the city price is 0. Tiza
    // comes after the mark and yields no record.
    QTest::newRow("Ctrl-Z inside a line") << QByteArray("Vela  a\r\n1|2|\x1a"
                                                        "3|\r\nTiza  b\r\n")
                                          << QStringList{"Vela=0"};
    // Blank lines are skipped only where an entry may start. Inside an entry an empty line counts
    // as one of its lines, as the empty price line in accesorios and the empty descriptions in
    // plantas show.
    QTest::newRow("blank lines between entries")
        << QByteArray("\r\nVela  a\r\n1|2|3|\r\n\r\n   \r\n\t\r\nTiza  b\r\n4|5|6|\r\n\r\n") << dos;
    // Vertical tab, form feed and the no-break space (0xA0) are white space too;
    // a line that holds anything else starts an entry.
    QTest::newRow("every kind of white space")
        << QByteArray("\v\r\n\f\r\n\xa0\r\n \t\xa0\f\r\nVela  a\r\n1|2|3|\r\n\xa0\r\nTiza  b\r\n4|5|6|\r\n") << dos;
    // The dot is enough to make the line start an entry. With neither a bar nor two spaces to end
    // it, the name is the whole line, and the white space at both ends stays in it.
    QTest::newRow("white space around a character")
        << QByteArray("\xa0.\v\r\n1|2|3|\r\n") << QStringList{QStringLiteral("\u00a0.\v=3")};
}

void TestCargadores::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, esperado);

    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(Familia::accesorios, bytes, lista);
    // QString compares null and empty as equal, so this asks for an empty error text, whichever of
    // the two the loader returns.
    QCOMPARE(resultado.error, QString());
    QCOMPARE(registros(lista), esperado);
    // registros looks only at the list; this adds that the loader shows one line for each record,
    // with none for the blank lines it skipped.
    QCOMPARE(resultado.lineas.size(), esperado.size());
}

void TestCargadores::longLines_data()
{
    QTest::addColumn<int>("largo");
    QTest::addColumn<char>("caracter");

    // The limit is 255 characters: the first row just fits, the second is one over and the third
    // leaves 45 to skip. The accented row repeats that length with a byte above 0x7F, which is
    // still one character in this encoding.
    QTest::newRow("255 characters") << 255 << 'x';
    QTest::newRow("256 characters") << 256 << 'x';
    QTest::newRow("300 characters") << 300 << 'x';
    QTest::newRow("300 accented characters") << 300 << '\xf1';
}

void TestCargadores::longLines()
{
    QFETCH(int, largo);
    QFETCH(char, caracter);

    // "Cuerda  " takes 8 characters, so the filler brings the line to exactly largo.
    const QByteArray larga = "Cuerda  " + QByteArray(largo - 8, caracter);
    ListaArticulos lista;
    // The long line comes once with CR LF and once with a lone LF, so skipping the excess must
    // stop at either end. Were the 45 spare characters of a 300 character line taken as the next
    // line, they would stand in for "1|2|3|" and the price would be lost.
    const ResultadoCarga resultado =
        cargaDatos(Familia::accesorios, larga + "\r\n1|2|3|\r\n" + larga + "\n4|5|6|", lista);
    QCOMPARE(resultado.error, QString());

    // The rest of a long line is skipped, never read as the next line.
    const QString leida = desde1252(larga.first(qMin(largo, 255)));
    QCOMPARE(lineasDe(resultado), QStringList({leida, leida}));
    QCOMPARE(registros(lista), QStringList({"Cuerda=3", "Cuerda=6"}));
}

void TestCargadores::accesorios_data()
{
    // Accessories and transports share one format: a first line whose start is the name, then a
    // line with the farm, village and city prices in that order, separated by bars. The rows
    // switch between both families to cover the common rules.
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QByteArray>("primera");
    QTest::addColumn<QByteArray>("precios");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<double>("granja");
    QTest::addColumn<double>("pueblo");
    QTest::addColumn<double>("ciudad");

    const Familia acc = Familia::accesorios;
    const Familia tra = Familia::transportes;
    QTest::newRow("name before two spaces") << acc << QByteArray("Antorcha           1 h   0.5 kg")
                                            << QByteArray("0.02|0.02|0.03|") << "Antorcha" << 0.02 << 0.02 << 0.03;
    // One space does not end a name, two do: "Caballo de silla    300  8" gives "Caballo de
    // silla".
    QTest::newRow("single space inside the name")
        << tra << QByteArray("Caballo de silla    300  8") << QByteArray("80|100|120|") << "Caballo de silla" << 80.0
        << 100.0 << 120.0;
    QTest::newRow("accented name") << acc
                                   << QByteArray("Cuerda de c\xe1\xf1"
                                                 "amo  3 h")
                                   << QByteArray("1|2|3|") << QStringLiteral("Cuerda de cáñamo") << 1.0 << 2.0 << 3.0;
    QTest::newRow("name before a bar") << tra << QByteArray("Mula|20|3|") << QByteArray("1|2|3|") << "Mula" << 1.0
                                       << 2.0 << 3.0;
    // The search for the end of the name begins after the first character, so a leading bar
    // becomes part of the name instead of leaving it empty.
    QTest::newRow("first character always belongs")
        << acc << QByteArray("|Odre  x") << QByteArray("1|2|3|") << "|Odre" << 1.0 << 2.0 << 3.0;
    // With neither two spaces nor a bar in the line, the name runs to its end.
    QTest::newRow("name without an end") << acc << QByteArray("Vela de sebo") << QByteArray("1|2|3|") << "Vela de sebo"
                                         << 1.0 << 2.0 << 3.0;
    QTest::newRow("rest after the third bar ignored")
        << tra << QByteArray("Barca  5") << QByteArray("1|2|3|99|x") << "Barca" << 1.0 << 2.0 << 3.0;
    QTest::newRow("leading spaces") << acc << QByteArray("Odre  x") << QByteArray("  1|   2| 3|") << "Odre" << 1.0
                                    << 2.0 << 3.0;
    // Spaces before a number are accepted but one after it is not: "  1|" in the row above reads
    // as 1, while "1 |" reads as 0. The other fields of the line keep their values.
    QTest::newRow("space before the bar")
        << acc << QByteArray("Odre  x") << QByteArray("1 |2|3|") << "Odre" << 0.0 << 2.0 << 3.0;
    // Numbers use a point and may have an exponent. "1,5" is not cut down to 1; the whole field
    // reads as 0, while "2E1" is 20.
    QTest::newRow("number forms") << acc << QByteArray("Odre  x") << QByteArray("1,5|1.5|2E1|") << "Odre" << 0.0 << 1.5
                                  << 20.0;
    QTest::newRow("negative") << acc << QByteArray("Odre  x") << QByteArray("-3|+4|.5|") << "Odre" << -3.0 << 4.0
                              << 0.5;
    QTest::newRow("empty fields") << acc << QByteArray("Odre  x") << QByteArray("||3|") << "Odre" << 0.0 << 0.0 << 3.0;
    QTest::newRow("missing third field") << acc << QByteArray("Odre  x") << QByteArray("1|2|") << "Odre" << 1.0 << 2.0
                                         << 0.0;
    // The last field is read even when no bar closes it, so "1|2|3" still gives 3 as the city
    // price.
    QTest::newRow("last field not closed")
        << tra << QByteArray("Odre  x") << QByteArray("1|2|3") << "Odre" << 1.0 << 2.0 << 3.0;
    QTest::newRow("empty price line") << tra << QByteArray("Odre  x") << QByteArray() << "Odre" << 0.0 << 0.0 << 0.0;
}

void TestCargadores::accesorios()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, primera);
    QFETCH(QByteArray, precios);
    QFETCH(QString, nombre);
    QFETCH(double, granja);
    QFETCH(double, pueblo);
    QFETCH(double, ciudad);

    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(familia, primera + "\r\n" + precios + "\r\n", lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(resultado.lineas.size(), 1);
    // For these families the shown line is the whole first line decoded from Windows-1252, not
    // just the name, and the box is 0.
    QCOMPARE(resultado.lineas[0].linea, desde1252(primera));
    QCOMPARE(resultado.lineas[0].caja, 0);
    QCOMPARE(lista.size(), 1);
    const TArticulo *a = lista.buscaposicion(0);
    QCOMPARE(a->nombre, nombre);
    // QCOMPARE wants the same type on both sides, so the expected double is converted to Real and
    // takes on whatever rounding that type applies to values such as 0.02.
    QCOMPARE(a->preciogranja, Real(granja));
    QCOMPARE(a->preciopueblo, Real(pueblo));
    QCOMPARE(a->preciociudad, Real(ciudad));
}

void TestCargadores::armaduras_data()
{
    // An armour line is split at its bars: the name comes first, the fourth field holds two
    // weights as "a/b" and the seventh is the description. The price line carries a single number,
    // read up to its bar.
    QTest::addColumn<QByteArray>("primera");
    QTest::addColumn<QByteArray>("precio");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<double>("peso1");
    QTest::addColumn<double>("peso2");
    QTest::addColumn<QString>("desc1");
    QTest::addColumn<double>("valor");

    QTest::newRow("full line") << QByteArray("Gambes\xf3n acolchado   | 3 |5 min  |  3/  4 |   5 | +0|Capas de lino.|")
                               << QByteArray("8|") << QStringLiteral("Gambesón acolchado") << 3.0 << 4.0
                               << "Capas de lino." << 8.0;
    // Spaces anywhere in the weight field are dropped before it is read, so "1 2 . 5 / 1 5" gives
    // 12.5 and 15. The price gets no such treatment: in the last row of this table "12 |" reads as
    // 0.
    QTest::newRow("spaces inside the weight")
        << QByteArray("Cota|4|1|1 2 . 5 / 1 5|20|+5|Malla.|") << QByteArray("150.5|resto") << "Cota" << 12.5 << 15.0
        << "Malla." << 150.5;
    // Without a slash the whole field is the first weight and the second is 0.
    QTest::newRow("weight without slash")
        << QByteArray("Cota|4|1|7|20|+5|Malla.|") << QByteArray("1|") << "Cota" << 7.0 << 0.0 << "Malla." << 1.0;
    // The halves are converted separately, so the comma turns "7,5" into 0 without harming the 9
    // after the slash.
    QTest::newRow("weight with a comma") << QByteArray("Cota|4|1|7,5/9|20|+5|Malla.|") << QByteArray("1|") << "Cota"
                                         << 0.0 << 9.0 << "Malla." << 1.0;
    QTest::newRow("empty description") << QByteArray("Cota|4|1|7/9|20|+5||") << QByteArray("1|") << "Cota" << 7.0 << 9.0
                                       << "" << 1.0;
    // Descriptions are cut at 78 characters: 90 go in and the first 78 are kept.
    QTest::newRow("description over 78 characters")
        << "Cota|4|1|7/9|20|+5|" + QByteArray(90, 'd') + "|" << QByteArray("1|") << "Cota" << 7.0 << 9.0
        << QString(78, u'd') << 1.0;
    // The name stops at two spaces even though a bar comes later. The line has too few bars to
    // reach the weight and the description, which therefore read as 0 and empty, and the price
    // line is still used.
    QTest::newRow("name before two spaces, bar later") << QByteArray("Cuero endurecido  x| 5 |") << QByteArray("2E1|")
                                                       << "Cuero endurecido" << 0.0 << 0.0 << "" << 20.0;
    QTest::newRow("price with space before the bar")
        << QByteArray("Cota|4|1|7/9|20|+5|M|") << QByteArray("12 |") << "Cota" << 7.0 << 9.0 << "M" << 0.0;
}

void TestCargadores::armaduras()
{
    QFETCH(QByteArray, primera);
    QFETCH(QByteArray, precio);
    QFETCH(QString, nombre);
    QFETCH(double, peso1);
    QFETCH(double, peso2);
    QFETCH(QString, desc1);
    QFETCH(double, valor);

    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(Familia::armaduras, primera + "\r\n" + precio, lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(lineasDe(resultado), QStringList{desde1252(primera)});
    QCOMPARE(resultado.lineas[0].caja, 0);
    QCOMPARE(lista.size(), 1);
    const TArticulo *a = lista.buscaposicion(0);
    QCOMPARE(a->nombre, nombre);
    QCOMPARE(a->peso1, Real(peso1));
    QCOMPARE(a->peso2, Real(peso2));
    QCOMPARE(a->desc1, desc1);
    // The single armour price is stored as farm, village and city price alike.
    QCOMPARE(a->preciogranja, Real(valor));
    QCOMPARE(a->preciopueblo, Real(valor));
    QCOMPARE(a->preciociudad, Real(valor));
}

void TestCargadores::armas_data()
{
    // Weapon names run up to the first bar and keep their padding. The shown line stops just after
    // the sixth bar, so the category that follows is not displayed; it only selects the box. The
    // weights are in the third field.
    QTest::addColumn<QByteArray>("primera");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<int>("caja");
    QTest::addColumn<double>("peso1");
    QTest::addColumn<double>("peso2");

    QTest::newRow("full line") << QByteArray("Daga               |M\xbd as.  |0.4/0.6 |  10| +0 |01    |FILO|")
                               << "Daga               "
                               << QStringLiteral("Daga               |M½ as.  |0.4/0.6 |  10| +0 |01    |") << 0 << 0.4
                               << 0.6;
    QTest::newRow("text after the category") << QByteArray("Lanza|1|2/3|20|+5|01|ASTA|larga") << "Lanza"
                                             << "Lanza|1|2/3|20|+5|01|" << 5 << 2.0 << 3.0;
    // The category is recognised without its closing bar, and in the row above the text after that
    // bar is ignored.
    QTest::newRow("category not closed") << QByteArray("Maza|1|2/3|20|+5|01|CONTUNDENTE") << "Maza"
                                         << "Maza|1|2/3|20|+5|01|" << 1 << 2.0 << 3.0;
    // Keywords match by exact case: "Filo" gives box -1, which means that the weapon is in no box,
    // although its record and its line are still produced.
    QTest::newRow("category in lower case") << QByteArray("Sable|1|2/3|20|+5|01|Filo|") << "Sable"
                                            << "Sable|1|2/3|20|+5|01|" << -1 << 2.0 << 3.0;
    // Only the name takes the leading '|'; the other fields are counted from
    // the start of the line.
    QTest::newRow("line starting with bar") << QByteArray("|Rara|2/3|20|+5|01|FILO|") << "|Rara"
                                            << "|Rara|2/3|20|+5|01|" << 0 << 2.0 << 3.0;
    // With nothing after the sixth bar the shown line equals the whole line. In the row below
    // there are no bars at all, so again the whole line is shown and the weights read as 0.
    QTest::newRow("no category") << QByteArray("Hoz|1|2/3|20|+5|01|") << "Hoz"
                                 << "Hoz|1|2/3|20|+5|01|" << -1 << 2.0 << 3.0;
    QTest::newRow("no bars") << QByteArray("Garrote") << "Garrote"
                             << "Garrote" << -1 << 0.0 << 0.0;
}

void TestCargadores::armas()
{
    QFETCH(QByteArray, primera);
    QFETCH(QString, nombre);
    QFETCH(QString, linea);
    QFETCH(int, caja);
    QFETCH(double, peso1);
    QFETCH(double, peso2);

    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(Familia::armas, primera + "\r\n15|\r\n", lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(lineasDe(resultado), QStringList{linea});
    QCOMPARE(resultado.lineas[0].caja, caja);
    QCOMPARE(lista.size(), 1);
    const TArticulo *a = lista.buscaposicion(0);
    QCOMPARE(a->nombre, nombre);
    QCOMPARE(a->peso1, Real(peso1));
    QCOMPARE(a->peso2, Real(peso2));
    QCOMPARE(a->preciociudad, Real(15));
    QCOMPARE(a->preciogranja, Real(15));
    // The line shown finds its own record.
    QCOMPARE(lista.buscanombre(linea), a);
}

// Covers the four-line herb entry: a first line with bars, two descriptions and one price. The
// fixture puts three entries in a row, so a line counted wrongly in one would shift all that
// follow.
void TestCargadores::plantas()
{
    const QByteArray bytes =
        "\r\n" // skipped: an entry starts after it
        + crlf({"Salvialba     | t-D-3   |hoja   |masticar|  3|Aturdimiento|", "Hojas plateadas de sabor amargo.",
                "Anula 1 asalto de aturdimiento; una segunda dosis el mismo d\xed"
                "a falla.",
                "8|",
                // Empty description lines belong to the entry.
                "Menta|m-M-2|hoja|masticar|2|Musculos|extra|", "", "", "4.5|"})
        + "Arnica|x|y|z|1|Musculares|\r\n" + QByteArray(100, 'a') + "\r\n" + QByteArray(79, '\xe9') + "\r\n1,5|\r\n";

    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(Familia::plantas, bytes, lista);
    QCOMPARE(resultado.error, QString());
    // Herb lines are shown up to and including the fifth bar; the category in the sixth field goes
    // to caja and anything after it is dropped.
    QCOMPARE(lineasDe(resultado), QStringList({"Salvialba     | t-D-3   |hoja   |masticar|  3|",
                                               "Menta|m-M-2|hoja|masticar|2|", "Arnica|x|y|z|1|"}));
    // The box is the position of the category in the keyword list of categorias_data: Aturdimiento
    // 0, Musculos 7, Musculares 17.
    QCOMPARE(resultado.lineas[0].caja, 0);
    QCOMPARE(resultado.lineas[1].caja, 7);
    QCOMPARE(resultado.lineas[2].caja, 17);

    QCOMPARE(lista.size(), 3);
    const TArticulo *salvia = lista.buscaposicion(0);
    // As with weapons, the name keeps the spaces before its bar.
    QCOMPARE(salvia->nombre, QStringLiteral("Salvialba     "));
    QCOMPARE(salvia->desc1, QStringLiteral("Hojas plateadas de sabor amargo."));
    QCOMPARE(salvia->desc2, QStringLiteral("Anula 1 asalto de aturdimiento; una segunda dosis el mismo día falla."));
    QCOMPARE(salvia->preciociudad, Real(8));
    QCOMPARE(salvia->preciogranja, Real(8));

    const TArticulo *menta = lista.buscaposicion(1);
    QCOMPARE(menta->nombre, QStringLiteral("Menta"));
    // Both empty lines were taken as descriptions. Had they been skipped like blank lines between
    // entries, "4.5|" would have become the first description and the price checked below would be
    // missing.
    QCOMPARE(menta->desc1, QString());
    QCOMPARE(menta->desc2, QString());
    QCOMPARE(menta->preciopueblo, Real(4.5));

    const TArticulo *arnica = lista.buscaposicion(2);
    // The 100 and 79 character descriptions are both cut to 78, counted in characters of the
    // source encoding, so the accented one keeps 78 letters too. The price "1,5|" has a comma and
    // reads as 0.
    QCOMPARE(arnica->desc1, QString(78, u'a'));
    QCOMPARE(arnica->desc2, QString(78, u'é'));
    QCOMPARE(arnica->preciociudad, Real(0));

    for (const LineaCatalogo &l : resultado.lineas)
        QVERIFY(lista.buscanombre(l.linea));
}

void TestCargadores::categorias_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<int>("caja");
    // The keyword that findings suggest for a category that names no box.
    QTest::addColumn<QString>("sugerencia");

    const Familia armas = Familia::armas;
    // The order matters: the loop uses each index as the expected box, so FILO is 0 and ASTA is 5.
    // These rows leave sugerencia empty because categorias reads it only when the box is -1.
    const QStringList claves = {"FILO", "CONTUNDENTE", "A 2 MANOS", "PROYECTIL", "ARROJADIZA", "ASTA"};
    for (int i = 0; i < claves.size(); ++i)
        QTest::addRow("weapon %s", qPrintable(claves[i])) << armas << claves[i] << i << QString();
    // A category that differs from a keyword in case, an outer blank or one letter gives no box
    // but does get a suggestion. "ASTOS" is two edits from ASTA, too far for so short a word, so
    // its suggestion stays empty.
    QTest::newRow("weapon Filo") << armas << "Filo" << -1 << "FILO";
    QTest::newRow("weapon with blank before") << armas << " FILO" << -1 << "FILO";
    QTest::newRow("weapon with blank after") << armas << "ASTA " << -1 << "ASTA";
    QTest::newRow("weapon A 2 manos") << armas << "A 2 manos" << -1 << "A 2 MANOS";
    QTest::newRow("weapon plural") << armas << "Contundentes" << -1 << "CONTUNDENTE";
    QTest::newRow("weapon far from all") << armas << "Hachas" << -1 << "";
    QTest::newRow("weapon two letters off a short one") << armas << "ASTOS" << -1 << "";
    QTest::newRow("weapon empty") << armas << "" << -1 << "";

    const Familia hierbas = Familia::plantas;
    const QStringList plantas = {
        "Aturdimiento", "Conmociones",   "Antidotos",  "Caracteristicas", "Alteracion", "Hemorragias", "Huesos",
        "Musculos",     "Nervios",       "Organos",    "Panes",           "General",    "Vida",        "Quemaduras",
        "Intoxicantes", "Circulatorios", "Conversion", "Musculares",      "Nerviosos",  "Reductores",  "Respiratorios"};
    for (int i = 0; i < plantas.size(); ++i)
        QTest::addRow("herb %s", qPrintable(plantas[i])) << hierbas << plantas[i] << i << QString();
    // Accents and case may differ together and the keyword is still suggested, as the ANTÍDOTOS
    // row shows, but the category itself is not accepted in that form.
    QTest::newRow("herb with accent") << hierbas << QStringLiteral("Músculos") << -1 << "Musculos";
    QTest::newRow("herb in lower case") << hierbas << "musculos" << -1 << "Musculos";
    QTest::newRow("herb in upper case") << hierbas << "VIDA" << -1 << "Vida";
    QTest::newRow("herb missing a letter") << hierbas << "Musculo" << -1 << "Musculos";
    QTest::newRow("herb accent and case") << hierbas << QStringLiteral("ANTÍDOTOS") << -1 << "Antidotos";
    // "Nervioso" is one letter away from both Nervios and Nerviosos. With a tie there is no clear
    // closest keyword, so none is suggested.
    QTest::newRow("herb as near two") << hierbas << "Nervioso" << -1 << "";
    QTest::newRow("herb tab caption") << hierbas << "Veneno" << -1 << "";
}

void TestCargadores::categorias()
{
    QFETCH(Familia, familia);
    QFETCH(QString, categoria);
    QFETCH(int, caja);
    QFETCH(QString, sugerencia);

    // The accented letters used in these rows have the same byte in Latin-1 and Windows-1252, so
    // toLatin1 gives what the loader decodes.
    const QByteArray cat = categoria.toLatin1();
    // Everything but the category is well formed, so any finding must come from the category.
    // Weapons need two lines per entry and herbs four, hence the two templates.
    const QByteArray bytes = familia == Familia::armas
                                 ? "Daga|1|1/2|10|+0|01|" + cat + "|\r\n2|\r\n"
                                 : "Salvia| t-D-3|hoja|masticar|3|" + cat + "|\r\nUna\r\nDos\r\n8|\r\n";
    ListaArticulos lista;
    QList<Hallazgo> hallazgos;
    // The fourth argument is the read error code, 0 for none; the fifth collects the findings.
    const ResultadoCarga resultado = cargaDatos(familia, bytes, lista, 0, &hallazgos);
    QCOMPARE(resultado.lineas.size(), 1);
    QCOMPARE(resultado.lineas[0].caja, caja);
    // Shown in a box or not, the article is in the list.
    QCOMPARE(lista.size(), 1);

    // A category that names no box is the one finding, with the keyword it
    // probably meant when one is clearly closest.
    QCOMPARE(hallazgos.size(), caja < 0 ? 1 : 0);
    if (caja < 0) {
        // An empty category is reported as an empty field and not as an unknown category, though
        // both findings point at the same Dato.
        QCOMPARE(hallazgos[0].fallo, categoria.isEmpty() ? Fallo::campoVacio : Fallo::categoria);
        QCOMPARE(hallazgos[0].dato, Dato::categoria);
        QCOMPARE(hallazgos[0].sugerencia, sugerencia);
    }
}

void TestCargadores::entryCutShort_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("desc1");

    // Each row ends the text at a different point of its last entry: after the line end of the
    // first line, in the first line with no line end, and after the first of two herb
    // descriptions.
    QTest::newRow("accessory without price line")
        << Familia::accesorios << QByteArray("Vela  a\r\n1|2|3|\r\nTiza  b\r\n") << "";
    QTest::newRow("weapon without price line")
        << Familia::armas << QByteArray("Daga|1|1/2|10|+0|01|FILO|\r\n2|\r\nMaza|1|1/2|10|+0|01|FILO|") << "";
    QTest::newRow("herb after its first description")
        << Familia::plantas << QByteArray("Salvia|t|h|m|3|Vida|\r\nA\r\nB\r\n8|\r\nMenta|t|h|m|3|Vida|\r\nHojas\r\n")
        << "Hojas";
}

void TestCargadores::entryCutShort()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, desc1);

    // The last entry is shown and kept; what it lacks reads as empty.
    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(familia, bytes, lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(resultado.lineas.size(), 2);
    QCOMPARE(lista.size(), 2);
    const TArticulo *ultimo = lista.buscaposicion(1);
    QCOMPARE(ultimo->preciociudad, Real(0));
    QCOMPARE(ultimo->desc1, desc1);
    QCOMPARE(ultimo->desc2, QString());
    // The earlier entry is complete and must keep its price, which shows that the 0 above comes
    // from the missing line and not from the whole load.
    QVERIFY(lista.buscaposicion(0)->preciociudad != Real(0));
}

void TestCargadores::readFailure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Lines and articles are counted apart because a failed read can leave them different: a line
    // is shown once its first line is complete, but the record is added only when the whole entry
    // has been read.
    QTest::addColumn<int>("lineas");
    QTest::addColumn<int>("articulos");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing read") << QByteArray() << 0 << 0 << "I/O error 5";
    QTest::newRow("at an entry boundary") << dosAccesorios << 2 << 2 << "I/O error 5";
    // The partial "Cuer" is discarded, so both counts stay at 2. Once "Cuerda  c" is complete, as
    // in the next two rows, there are 3 lines and 2 articles. Without a read failure such a cut
    // entry would be kept, as entryCutShort checks.
    QTest::newRow("inside a first line") << dosAccesorios + "Cuer" << 2 << 2 << "I/O error 5";
    QTest::newRow("after a first line") << dosAccesorios + "Cuerda  c\r\n" << 3 << 2 << "I/O error 5";
    QTest::newRow("inside a price line") << dosAccesorios + "Cuerda  c\r\n7|8" << 3 << 2 << "I/O error 5";
    // Ctrl-Z has already ended the text, so the failure that comes after it is not reported and
    // "Cuer" is ignored.
    QTest::newRow("file ended by Ctrl-Z before") << dosAccesorios
                                                        + "\x1a"
                                                          "Cuer"
                                                 << 2 << 2 << "";
}

void TestCargadores::readFailure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lineas);
    QFETCH(int, articulos);
    QFETCH(QString, error);

    ListaArticulos lista;
    // The earlier record must be gone even in the row where nothing was read, so the loader
    // empties the list before it adds entries.
    llena(lista);
    const ResultadoCarga resultado = cargaDatos(Familia::accesorios, bytes, lista, EIO);
    QCOMPARE(resultado.error, error);
    QCOMPARE(resultado.lineas.size(), lineas);
    QCOMPARE(lista.size(), articulos);
    QCOMPARE(registros(lista), QStringList({"Vela=3", "Tiza=6"}).first(articulos));
}

void TestCargadores::fileErrors_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("error");
    // True when the path can be opened, even if reading it then fails; the test uses it to tell
    // whether the list should have been emptied.
    QTest::addColumn<bool>("abierto");

    const QString dir = m_dir.path() + u'/';
    QTest::newRow("missing") << dir + "nada.eng"
                             << "File not found" << false;
    QTest::newRow("missing folder") << dir + "nada/cosas.eng"
                                    << "File not found" << false;
    QTest::newRow("empty name") << QString() << "File not found" << false;
    // A single name of 300 characters exceeds the usual limit of 255 for one path component, so
    // opening fails for its length and not because the file is missing.
    QTest::newRow("name too long") << dir + QString(300, u'n') << "Invalid filename" << false;
    // This path passes through a regular file as if it were a directory. fileErrors creates
    // "fichero" before it loads anything; without it the row would report a missing file.
    QTest::newRow("file used as folder") << dir + "fichero/cosas.eng"
                                         << "Invalid filename" << false;
    // The null is added as a QChar so that it stays inside the QString. In a C string the path
    // would end at "cosas".
    QTest::newRow("name with a null") << dir + QStringLiteral("cosas") + QChar(0) + ".eng"
                                      << "Invalid filename" << false;
    // A folder opens, and its first read fails with EISDIR.
    QTest::newRow("folder") << m_dir.path() << "I/O error 21" << true;
}

void TestCargadores::fileErrors()
{
    QFETCH(QString, nombre);
    QFETCH(QString, error);
    QFETCH(bool, abierto);

    QFile fichero(m_dir.filePath("fichero"));
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.close();

    ListaArticulos lista;
    llena(lista);
    const ResultadoCarga resultado = cargaFichero(Familia::accesorios, nombre, lista);
    QCOMPARE(resultado.error, error);
    QVERIFY(resultado.lineas.isEmpty());
    // A file that did not open leaves the list as it was.
    QCOMPARE(lista.isEmpty(), abierto);
}

void TestCargadores::fileAccessDenied()
{
    // Permission bits do not normally stop root from opening a file, so the denial expected below
    // depends on the user that runs this.
    if (comoOtroUsuario())
        return;
    const QString nombre = m_dir.filePath("cerrado.eng");
    QFile fichero(nombre);
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.write(dosAccesorios);
    fichero.close();
    // The permissions go last, after the contents are written and closed, because without them the
    // file could not be opened for writing. The entries in it are valid, so a load that did get
    // through would replace the earlier record.
    QVERIFY(fichero.setPermissions({}));

    ListaArticulos lista;
    llena(lista);
    const ResultadoCarga resultado = cargaFichero(Familia::accesorios, nombre, lista);
    QCOMPARE(resultado.error, QStringLiteral("File access denied"));
    QCOMPARE(registros(lista), QStringList{"Previo=0"});
}

void TestCargadores::readsFile()
{
    // Enough entries to take several reads, then a Ctrl-Z and text never read.
    QByteArray bytes;
    // The entries add up to about 120 KB. Each number appears in the name and as the farm price,
    // so a lost, repeated or shifted entry shows in the count or in the last record, whose price
    // must be 4999.
    constexpr int total = 5000;
    for (int i = 0; i < total; ++i)
        bytes += "Vela " + QByteArray::number(i) + "  x\r\n" + QByteArray::number(i) + "|2|3|\r\n";
    // The entry after the mark is complete, so reading past Ctrl-Z would give 5001 records. T is
    // not a hex digit, so this literal needs no split.
    bytes += "\x1aTiza  b\r\n4|5|6|\r\n";
    const QString nombre = m_dir.filePath("cosas.eng");
    QFile fichero(nombre);
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes);
    // Closing flushes what QFile still holds in its buffer; the loader opens the file by name and
    // would otherwise see a shorter one.
    fichero.close();

    ListaArticulos lista;
    llena(lista);
    const ResultadoCarga resultado = cargaFichero(Familia::accesorios, nombre, lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(resultado.lineas.size(), total);
    QCOMPARE(lista.size(), total);
    QCOMPARE(lista.buscaposicion(0)->nombre, QStringLiteral("Vela 0"));
    QCOMPARE(lista.buscaposicion(total - 1)->preciogranja, Real(total - 1));
}

void TestCargadores::textoError_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto");

    // Several codes share a text, as EACCES and EPERM do. Codes without a text of their own, such
    // as EISDIR and EIO, give "I/O error" and the number, which the rows expect with its Linux
    // value.
    QTest::newRow("ENOENT") << ENOENT << "File not found";
    QTest::newRow("EACCES") << EACCES << "File access denied";
    QTest::newRow("EPERM") << EPERM << "File access denied";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
    QTest::newRow("EINVAL") << EINVAL << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << "Too many open files";
    QTest::newRow("ENFILE") << ENFILE << "Too many open files";
    QTest::newRow("ENOSPC") << ENOSPC << "Disk full";
    QTest::newRow("EISDIR") << EISDIR << "I/O error 21";
    QTest::newRow("EIO") << EIO << "I/O error 5";
}

void TestCargadores::textoError()
{
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    // The "::" is required: inside the class a plain textoError would find the test method, which
    // takes no argument and hides the function under test.
    QCOMPARE(::textoError(codigo), texto);
}

void TestCargadores::hundredThousandArticles()
{
    // No time is measured, so a loader or list whose cost per entry grew with the length would
    // show only as a slow run. The last record checks that the name keeps its ten padding spaces
    // and that Real holds 99999.5 with its half.
    constexpr int total = 100000;
    QByteArray bytes;
    for (int i = 0; i < total; ++i) {
        bytes += "Arma " + QByteArray::number(i) + "          |1 as.  |1.0/1.3 |  20| +0 |01-02 |FILO|\r\n"
                 + QByteArray::number(i) + ".5|\r\n";
    }
    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(Familia::armas, bytes, lista);
    QCOMPARE(resultado.error, QString());
    QCOMPARE(resultado.lineas.size(), total);
    QCOMPARE(lista.size(), total);
    const TArticulo *ultimo = lista.buscaposicion(total - 1);
    QCOMPARE(ultimo->nombre, QStringLiteral("Arma 99999          "));
    QCOMPARE(ultimo->preciociudad, Real(99999.5));
}

void TestCargadores::shippedCatalogue_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::newRow("accessories") << Familia::accesorios;
    QTest::newRow("transports") << Familia::transportes;
    QTest::newRow("armour") << Familia::armaduras;
    QTest::newRow("weapons") << Familia::armas;
    QTest::newRow("herbs") << Familia::plantas;
}

void TestCargadores::shippedCatalogue()
{
    QFETCH(Familia, familia);

    const QString carpeta = qEnvironmentVariable("FERIVO_CATALOGUE");
    // The catalogue is found through the environment. When the variable is unset or empty, QSKIP
    // leaves the function and each family is reported as skipped, not failed.
    if (carpeta.isEmpty())
        QSKIP("FERIVO_CATALOGUE is not set");
    ListaArticulos lista;
    const ResultadoCarga resultado = cargaFichero(familia, QDir(carpeta).filePath(nombreFichero(familia)), lista);
    QCOMPARE(resultado.error, QString());
    QVERIFY(!lista.isEmpty());
    // Equal sizes are needed before the loop, which uses one index for both the shown line and the
    // record.
    QCOMPARE(resultado.lineas.size(), lista.size());

    // Weapons and herbs are the families whose records are looked up from the shown line, so only
    // they are checked for a box and for the lookup.
    const bool porNombre = familia == Familia::armas || familia == Familia::plantas;
    for (int i = 0; i < lista.size(); ++i) {
        const LineaCatalogo &linea = resultado.lineas[i];
        const TArticulo *articulo = lista.buscaposicion(i);
        // The shown line is passed as the message, so a failure names the article concerned and
        // not just the condition.
        QVERIFY2(!articulo->nombre.trimmed().isEmpty(), qPrintable(linea.linea));
        QVERIFY2(articulo->preciociudad > 0, qPrintable(linea.linea));
        if (porNombre) {
            // Every article is shown in a box, and its line finds it.
            QVERIFY2(linea.caja >= 0, qPrintable(linea.linea));
            // Compares pointers, so finding some record is not enough. Two articles with the same
            // key would fail here, because the lookup can return only one of them.
            QCOMPARE(lista.buscanombre(linea.linea), articulo);
        }
    }
}

void TestCargadores::malformedInput()
{
    // Random text made of what matters to the formats: whatever it holds, no
    // loader reads outside a line, every line shown stands for an article, and
    // a name family's line finds a record by its key.
    const char alfabeto[] = {'|', '|', ' ', ' ', '\r', '\n', '\x1a', 'a', '1', '.', '/', 'E', '\xf1', '-'};
    // A fixed seed produces the same texts on each run, so a failure can be repeated.
    QRandomGenerator azar(20240611);
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        // bounded(600) gives 0 to 599, so empty input can occur too. The bytes start uninitialised
        // and the loop below fills them all before they are used.
        QByteArray bytes(azar.bounded(600), Qt::Uninitialized);
        for (char &c : bytes)
            c = alfabeto[azar.bounded(int(sizeof alfabeto))];
        for (Familia familia :
             {Familia::accesorios, Familia::transportes, Familia::armaduras, Familia::armas, Familia::plantas}) {
            // A new list for each family keeps the counts independent, while all five families
            // parse the same bytes.
            ListaArticulos lista;
            const ResultadoCarga resultado = cargaDatos(familia, bytes, lista);
            QCOMPARE(resultado.error, QString());
            QCOMPARE(resultado.lineas.size(), lista.size());
            for (const LineaCatalogo &linea : resultado.lineas) {
                QVERIFY(linea.linea.size() <= 255);
                QVERIFY(!linea.linea.trimmed().isEmpty());
                // The lookup is checked only for keys of up to 40 characters. It asks for some
                // record and not for a given one, because random entries can easily share a key.
                if ((familia == Familia::armas || familia == Familia::plantas)
                    && claveDeLinea(linea.linea).size() <= 40)
                    QVERIFY(lista.buscanombre(linea.linea));
            }
        }
    }
}

// The tests need no window system, so this main creates a QCoreApplication. The .moc include has
// to follow because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCargadores)
#include "tst_cargadores.moc"
