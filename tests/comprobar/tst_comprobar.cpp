/*
 * Checks the catalogue checker at two levels. The first calls its functions on bytes in memory and
 * compares findings, report lines, summaries and exit status; the second writes files to a
 * temporary folder, runs the program there as a child process and compares what it prints. Both
 * levels build on the same well-formed entries, one constant per family, joined or altered to
 * provoke one finding at a time. The shops' rules are checked against a catalogue loaded from
 * those entries. No test needs another to have run before it.
 */
#include "informe.h"

#include "../support/usuario.h"
#include "surtido.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>
#include <tuple>

#include <unistd.h>

// Needed so that the tables can hold the enum in a QVariant.
Q_DECLARE_METATYPE(Familia)

namespace {

// Line, column and kind of a finding.
using Esperado = QList<std::tuple<int, int, Fallo>>;

// This and the next overload bring expected and found to the same plain type, without the rest of
// a finding's fields. The lists are compared item by item, so the order of the findings counts
// too.
QList<std::tuple<int, int, int>> comparable(const Esperado &esperado)
{
    QList<std::tuple<int, int, int>> lista;
    for (const auto &[linea, columna, fallo] : esperado)
        lista.append({linea, columna, int(fallo)});
    return lista;
}

QList<std::tuple<int, int, int>> comparable(const QList<Hallazgo> &hallazgos)
{
    QList<std::tuple<int, int, int>> lista;
    for (const Hallazgo &h : hallazgos)
        lista.append({h.linea, h.columna, int(h.fallo)});
    return lista;
}

// Ends each line with CR LF, the last one included: two arguments give two complete lines. An
// entry that has to stop without a line end is written as a plain QByteArray instead.
QByteArray crlf(std::initializer_list<const char *> lineas)
{
    QByteArray bytes;
    for (const char *linea : lineas)
        bytes.append(linea).append("\r\n");
    return bytes;
}

// Every field of every record and every display line with its box.
QStringList cargado(Familia familia, QByteArrayView bytes, QList<Hallazgo> *hallazgos)
{
    // A new list for each call keeps two loads of the same bytes independent, so their results can
    // be compared.
    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(familia, bytes, lista, 0, hallazgos);
    QStringList textos;
    for (const LineaCatalogo &l : resultado.lineas)
        textos << QStringLiteral("%1 -> %2").arg(l.linea).arg(l.caja);
    for (int i = 0; i < lista.size(); ++i) {
        const TArticulo *a = lista.buscaposicion(i);
        textos << QStringList{a->nombre,
                              a->desc1,
                              a->desc2,
                              QString::number(double(a->preciogranja)),
                              QString::number(double(a->preciopueblo)),
                              QString::number(double(a->preciociudad)),
                              QString::number(double(a->peso1)),
                              QString::number(double(a->peso2))}
                      .join(u'|');
    }
    // The error goes last, so that two loads that differ only there still compare as different.
    textos << resultado.error;
    return textos;
}

// The checks return from this function only: a failed write marks the test as failed, but its
// caller goes on. The file is closed when fichero goes out of scope, so the bytes are there before
// anything else reads them.
void escribe(const QString &ruta, const QByteArray &bytes)
{
    QFile fichero(ruta);
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    QCOMPARE(fichero.write(bytes), bytes.size());
}

const QByteArray accesorioBueno = crlf({"Antorcha           1 h   0.5 kg", "0.02|0.02|0.03|"});
const QByteArray armaBuena = crlf({"Daga               |1 as.  |0.4/0.6 |  10| +0 |01    |FILO|", "2|"});
const QByteArray armaduraBuena =
    crlf({"Cota de malla     |13 |10 min | 12/ 16 |  45 |-10|Camisa de anillas.|", "120|"});
const QByteArray hierbaBuena = crlf({"Salvialba     | t-D-3   |hoja   |masticar|  3|Aturdimiento|", "Hojas plateadas.",
                                     "Anula 1 asalto de aturdimiento.", "8|"});

// The shops' texts are written here as QString with accents, and this gives the bytes of such a
// file. Each character becomes one byte, so the columns of the findings count characters.
QByteArray en1252(const QString &texto)
{
    QStringEncoder codifica("windows-1252");
    return codifica.encode(texto);
}

// The good lines of each family, loaded, as the shops look them up: "Antorcha",
// "Daga" (Armas › Filo), "Cota de malla" (120), "Salvialba"; no transport.
const CatalogoTiendas &catalogoTiendas()
{
    // Holds what the shops' catalogue is built from. It is a static object made before the
    // catalogue, so it is also destroyed after it.
    struct Cargado
    {
        std::array<ListaArticulos, numeroFamilias> listas;
        std::array<LineasCarga, numeroFamilias> lineas;
        QList<FuenteTienda> fuentes;
        Cargado()
        {
            const std::map<Familia, QByteArray> bytes = {{Familia::accesorios, accesorioBueno},
                                                         {Familia::armas, armaBuena},
                                                         {Familia::armaduras, armaduraBuena},
                                                         {Familia::plantas, hierbaBuena},
                                                         {Familia::transportes, {}}};
            for (const auto &[familia, datos] : bytes) {
                // The family's number is the index in both arrays, so it has to stay below
                // numeroFamilias.
                const auto i = std::size_t(familia);
                // The load fills the record list and returns the lines that go with it; the source
                // is added only once both are complete.
                lineas[i] = cargaDatos(familia, datos, listas[i], 0).lineas;
                fuentes.append({familia, listas[i], lineas[i]});
            }
        }
    };
    static const Cargado cargado;
    static const CatalogoTiendas catalogo(cargado.fuentes);
    return catalogo;
}

// Holds the result of one run. The -1 stays when the program did not end normally, and matches
// none of the statuses the tests expect.
struct Salida
{
    int estado = -1;
    QStringList lineas;
    QString errores;
};

// Runs the checker and waits for its end. Without a folder it starts in the test's own working
// directory; programa gives one instead of an argument, to check that the program then reads where
// it stands.
Salida ejecuta(const QStringList &argumentos, const QString &carpeta = {})
{
    QProcess proceso;
    if (!carpeta.isEmpty())
        proceso.setWorkingDirectory(carpeta);
    proceso.start(QStringLiteral(FERIVO_COMPROBAR), argumentos);
    Salida salida;
    // After a minute, or if the program crashes, the default result goes back; the destructor of
    // QProcess ends a child that still runs.
    if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit)
        return salida;
    salida.estado = proceso.exitCode();
    // Skipping empty parts drops the piece after the last line end, but it also hides blank lines
    // in the output.
    salida.lineas = QString::fromLocal8Bit(proceso.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    salida.errores = QString::fromLocal8Bit(proceso.readAllStandardError());
    return salida;
}

} // namespace

// The slots up to tiendas call the checker's functions directly, and those whose names begin with
// programa, like catalogoDeMuestra, start the executable. ficheroIlegible is between the two: it
// reads real files without a child process.
class TestComprobar : public QObject
{
    Q_OBJECT

private slots:
    void hallazgos_data();
    void hallazgos();
    void mismaCarga_data();
    void mismaCarga();
    void informe();
    void citas_data();
    void citas();
    void ficheroIlegible_data();
    void ficheroIlegible();
    void tiendas_data();
    void tiendas();

    void catalogoDeMuestra();
    void programa();
    void programaSinFichero();
    void programaTiendas_data();
    void programaTiendas();
    void programaOpciones_data();
    void programaOpciones();
};

// Each row breaks one rule, or stands just inside its limit and expects nothing. Columns count
// from 1 and point at the start of the faulty field or at the place where something is lacking;
// column 0 marks a finding on a line as a whole.
void TestComprobar::hallazgos_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Esperado>("esperado");

    const Familia acc = Familia::accesorios;
    const Familia tra = Familia::transportes;
    const Familia arm = Familia::armaduras;
    const Familia armas = Familia::armas;
    const Familia plantas = Familia::plantas;

    // Well formed, whatever the line ends and the number forms.
    QTest::newRow("well formed, CR LF") << acc << accesorioBueno + accesorioBueno << Esperado{};
    // A CR alone ends a line too, and the last line needs no end.
    QTest::newRow("well formed, CR") << tra << QByteArray("Mula  200\r20|25|30|\rPoni  5\r1|2|3|") << Esperado{};
    QTest::newRow("well formed, LF") << arm << QByteArray(armaduraBuena).replace("\r\n", "\n") << Esperado{};
    // The same forms that the number reader accepts: blanks in front, exponents, a point at either
    // end, and signs.
    QTest::newRow("number forms") << acc << crlf({"Odre  x", "  2E1|.5|5.|", "Odre  y", "-3|+4|1e-2|"}) << Esperado{};
    QTest::newRow("weapon, herb well formed") << armas << armaBuena << Esperado{};
    QTest::newRow("herb well formed") << plantas << hierbaBuena << Esperado{};
    // The name field has 38 letters and spaces plus two trailing blanks, 40 in total. The limit is
    // inclusive, and the trailing blanks count.
    QTest::newRow("name of 40 characters")
        << armas << crlf({"Espada bastarda de los reyes del norte  |1|2/3|20|+5|01|FILO|", "2|"}) << Esperado{};
    QTest::newRow("Ctrl-Z before line ends only") << acc << accesorioBueno + "\x1a\r\n \r\n" << Esperado{};
    QTest::newRow("code page 1252 accents") << acc << crlf({"L\xe1mpara  3 h", "1|2|3|"}) << Esperado{};

    // Numbers that read as 0.
    QTest::newRow("price with a comma") << acc << crlf({"Odre  x", "1,5|2|3|"}) << Esperado{{2, 1, Fallo::numero}};
    // The second field starts at column 3. The blank behind the 2 makes it no number, although
    // blanks in front are accepted.
    QTest::newRow("price with a trailing space")
        << tra << crlf({"Odre  x", "1|2 |3|"}) << Esperado{{2, 3, Fallo::numero}};
    QTest::newRow("price with letters") << arm << crlf({"Cota|4|1|7/9|20|+5|Malla.|", "diez|"})
                                        << Esperado{{2, 1, Fallo::numero}};
    // Each faulty price has its own finding: the first field is at column 1 and the second, after
    // one bar, at column 2.
    QTest::newRow("empty prices") << acc << crlf({"Odre  x", "||3|"})
                                  << Esperado{{2, 1, Fallo::numero}, {2, 2, Fallo::numero}};
    QTest::newRow("weight half with a comma")
        << arm << crlf({"Cota|4|1|7,5/9|20|+5|Malla.|", "1|"}) << Esperado{{1, 10, Fallo::numero}};
    // The half that fails is the one after the slash, yet the column is 7, where the whole weight
    // field begins.
    QTest::newRow("weight half empty") << armas << crlf({"Hoz|1|2/ |20|+5|01|FILO|", "5|"})
                                       << Esperado{{1, 7, Fallo::numero}};

    // Fields.
    QTest::newRow("last field not closed") << acc << crlf({"Odre  x", "1|2|3"}) << Esperado{{2, 6, Fallo::sinCierre}};
    // The 31 characters of the line end inside the category, so column 32, just past the end, is
    // where the bar should stand.
    QTest::newRow("category not closed") << armas << crlf({"Maza|1|2/3|20|+5|01|CONTUNDENTE", "5|"})
                                         << Esperado{{1, 32, Fallo::sinCierre}};
    QTest::newRow("price line without its bar")
        << plantas << crlf({"Menta|-m-M-2|hoja|masticar|2|Vida|", "A", "B", "4.5"})
        << Esperado{{4, 4, Fallo::sinCierre}};
    // Here the line ends right after a bar, so the third price is not unclosed but absent, which
    // is another kind of finding.
    QTest::newRow("too few fields") << acc << crlf({"Odre  x", "1|2|"}) << Esperado{{2, 5, Fallo::pocosCampos}};
    QTest::newRow("weapon without category")
        << armas << crlf({"Hoz|1|2/3|20|+5|01|", "5|"}) << Esperado{{1, 20, Fallo::pocosCampos}};
    // A blank line is skipped only where an entry may begin. In the place of the price line it is
    // taken as that line and lacks its fields.
    QTest::newRow("empty price line") << arm << crlf({"Cota|4|1|7/9|20|+5|Malla.|", ""})
                                      << Esperado{{2, 1, Fallo::pocosCampos}};
    QTest::newRow("empty armour description")
        << arm << crlf({"Cota|4|1|7/9|20|+5||", "1|"}) << Esperado{{1, 20, Fallo::campoVacio}};
    QTest::newRow("empty category") << plantas << crlf({"Menta|-m-M-2|hoja|masticar|2||", "A", "B", "4|"})
                                    << Esperado{{1, 30, Fallo::campoVacio}};
    // A weight of blanks alone counts as an empty field, not as a faulty number or a weight
    // without its slash.
    QTest::newRow("empty weight") << armas << crlf({"Hoz|1|  |20|+5|01|FILO|", "5|"})
                                  << Esperado{{1, 7, Fallo::campoVacio}};
    QTest::newRow("name field empty") << armas << crlf({"|Rara|2/3|20|+5|01|FILO|", "5|"})
                                      << Esperado{{1, 1, Fallo::campoVacio}};

    // Names.
    QTest::newRow("accessory name without an end")
        << acc << crlf({"Vela de sebo", "1|2|3|"}) << Esperado{{1, 13, Fallo::nombreSinFin}};
    // These names end at two blanks. A single one belongs to the name, which then runs to the end
    // of the line: 7 characters, so column 8.
    QTest::newRow("transport name before one space")
        << tra << crlf({"Carro 5", "1|2|3|"}) << Esperado{{1, 8, Fallo::nombreSinFin}};
    QTest::newRow("weapon name of 41 characters")
        << armas << crlf({"Espada bastarda de los reyes del norte   |1|2/3|20|+5|01|FILO|", "2|"})
        << Esperado{{1, 41, Fallo::nombreLargo}};
    // The column is that of the first character that does not fit, 41, and does not depend on how
    // far the name goes on.
    QTest::newRow("herb name of 45 characters")
        << plantas << crlf({"Raiz de las cuevas profundas de los enanos   |-m-M-2|h|m|2|Vida|", "A", "B", "4|"})
        << Esperado{{1, 41, Fallo::nombreLargo}};
    QTest::newRow("weapon name twice") << armas << armaBuena + armaBuena << Esperado{{3, 1, Fallo::nombreRepetido}};
    // The name alone identifies a herb; another category does not make it a different one.
    QTest::newRow("herb under two categories")
        << plantas << hierbaBuena + QByteArray(hierbaBuena).replace("Aturdimiento|", "Vida|")
        << Esperado{{5, 1, Fallo::nombreRepetido}};
    // The record keeps 40 characters: a 40-character key finds the longer name.
    QTest::newRow("key equal to a longer name cut")
        << armas
        << crlf({"Espada bastarda de los reyes del norte  antigua|1|2/3|20|+5|01|FILO|", "2|",
                 "Espada bastarda de los reyes del norte  |1|2/3|20|+5|01|FILO|", "3|"})
        << Esperado{{1, 41, Fallo::nombreLargo}, {3, 1, Fallo::nombreRepetido}};
    // Accessories are not looked up by name, so a repeated one is no finding.
    QTest::newRow("same name in accessories") << acc << accesorioBueno + accesorioBueno << Esperado{};

    // Categories, weights, codes.
    QTest::newRow("weapon category in lower case")
        << armas << crlf({"Sable|1|2/3|20|+5|01|Filo|", "2|"}) << Esperado{{1, 22, Fallo::categoria}};
    QTest::newRow("herb category unknown") << plantas << crlf({"Menta|-m-M-2|hoja|masticar|2|Veneno|", "A", "B", "4|"})
                                           << Esperado{{1, 30, Fallo::categoria}};
    // The blanks around the 7 do not matter; the finding is the slash that would part the two
    // halves.
    QTest::newRow("weight without slash")
        << arm << crlf({"Cota|4|1| 7 |20|+5|Malla.|", "1|"}) << Esperado{{1, 10, Fallo::pesoSinBarra}};
    QTest::newRow("terrain without text")
        << plantas << crlf({"Menta|-m-E-2|h|m|2|Vida|", "A", "B", "4|"}) << Esperado{{1, 10, Fallo::codigo}};
    // The codes sit at fixed places in their field, the 2nd, 4th and 6th characters. After the 6
    // of "Menta|" those are columns 8, 10 and 12, and two wrong codes give two findings.
    QTest::newRow("upper-case climate, digit 0") << plantas << crlf({"Menta|-M-M-0|h|m|2|Vida|", "A", "B", "4|"})
                                                 << Esperado{{1, 8, Fallo::codigo}, {1, 12, Fallo::codigo}};
    // The field ends after the climate. The other two codes are reported at columns 10 and 12,
    // where they would stand, although the line has other fields there.
    QTest::newRow("codes field too short") << plantas << crlf({"Menta|-m|h|m|2|Vida|", "A", "B", "4|"})
                                           << Esperado{{1, 10, Fallo::codigo}, {1, 12, Fallo::codigo}};

    // Lines.
    QTest::newRow("line of 300 characters") << acc << "Cuerda  " + QByteArray(292, 'x') + "\r\n1|2|3|\r\n"
                                            << Esperado{{1, 256, Fallo::lineaLarga}};
    // 8 characters and 247 more make 255, the longest line accepted. The row above has 300 and is
    // reported at 256, the first one too many.
    QTest::newRow("line of 255 characters") << acc << "Cuerda  " + QByteArray(247, 'x') + "\r\n1|2|3|\r\n"
                                            << Esperado{};
    // The limit is 78 here, so the 79th character is the one reported, and the line is 3 because
    // the second description is the long one.
    QTest::newRow("description of 79 characters")
        << plantas << crlf({"Menta|-m-M-2|h|m|2|Vida|", "A", QByteArray(79, 'b').constData(), "4|"})
        << Esperado{{3, 79, Fallo::descripcionLarga}};
    // Space, tab, vertical tab, form feed and the no-break space of code page 1252 make a line
    // blank too. Each such line is reported by its own number, and the entries between them still
    // load.
    QTest::newRow("blank lines") << acc
                                 << "\r\n" + accesorioBueno + " \t\r\n\v\r\n\f\r\n\xa0\r\n" + accesorioBueno + "\r\n"
                                 << Esperado{{1, 0, Fallo::lineaBlanca}, {4, 0, Fallo::lineaBlanca},
                                             {5, 0, Fallo::lineaBlanca}, {6, 0, Fallo::lineaBlanca},
                                             {7, 0, Fallo::lineaBlanca}, {10, 0, Fallo::lineaBlanca}};
    QTest::newRow("entry cut short") << armas << armaBuena + "Maza|1|2/3|20|+5|01|FILO|"
                                     << Esperado{{3, 0, Fallo::entradaCortada}};
    QTest::newRow("herb cut short after a line end")
        << plantas << hierbaBuena + crlf({"Menta|-m-M-2|h|m|2|Vida|", "A"}) << Esperado{{5, 0, Fallo::entradaCortada}};
    // The literal is split because a hexadecimal escape takes as many digits as follow: the C of
    // "Cuerda" would become part of the character's number. The same goes for the 4 and the a in
    // the next two rows.
    QTest::newRow("text after Ctrl-Z") << acc
                                       << accesorioBueno
                                              + "\x1a"
                                                "Cuerda  c\r\n"
                                       << Esperado{{3, 1, Fallo::trasCtrlZ}};
    // The column is that of the Ctrl-Z itself. The three prices before it are complete, so nothing
    // else is reported.
    QTest::newRow("text after Ctrl-Z inside a line") << acc
                                                     << QByteArray("Odre  x\r\n1|2|3|\x1a"
                                                                   "4|")
                                                     << Esperado{{2, 7, Fallo::trasCtrlZ}};
    QTest::newRow("UTF-8, reported once") << acc
                                          << crlf({"Odre  x", "1|2|3|", "L\xc3\xa1mpara  3 h", "1|2|3|",
                                                   "Ca\xc3\xb1"
                                                   "a  x",
                                                   "1|2|3|"})
                                          << Esperado{{3, 2, Fallo::utf8}};
}

void TestComprobar::hallazgos()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, bytes);
    QFETCH(Esperado, esperado);

    // The file's usual name serves only as the path of the result; the bytes come from the table.
    const Comprobacion c = compruebaDatos(familia, bytes, nombreFichero(familia));
    QCOMPARE(comparable(c.hallazgos), comparable(esperado));
    // A finding has a message for a game master.
    for (const Hallazgo &h : c.hallazgos)
        QVERIFY(!mensaje(h, familia).isEmpty());
}

// Takes the same rows, so that the malformed inputs are loaded too. The column of expected
// findings stays unread.
void TestComprobar::mismaCarga_data()
{
    hallazgos_data();
}

void TestComprobar::mismaCarga()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, bytes);

    // What the program shows comes from these lines and records: asking for
    // findings changes none of them.
    QList<Hallazgo> hallazgos;
    QCOMPARE(cargado(familia, bytes, &hallazgos), cargado(familia, bytes, nullptr));
}

void TestComprobar::informe()
{
    // An accepted file gives no report line but does have a summary.
    const Comprobacion limpia = compruebaDatos(Familia::accesorios, accesorioBueno, "cosas.eng");
    QCOMPARE(lineasHallazgos(limpia), QStringList());
    QCOMPARE(resumen(limpia), QStringLiteral("cosas.eng — 1 entrada, 0 avisos"));

    // The path is repeated as it was given, folder included, in front of each line of the report
    // and of the summary.
    const Comprobacion uno = compruebaDatos(Familia::accesorios, crlf({"Odre  x", "1,5|2|3|"}), "cat/cosas.eng");
    QCOMPARE(lineasHallazgos(uno),
             QStringList{QStringLiteral("cat/cosas.eng:2:1: aviso: el precio de granja «1,5» no es un número "
                                        "(el decimal se escribe con punto); se lee como 0")});
    QCOMPARE(resumen(uno), QStringLiteral("cat/cosas.eng — 1 entrada, 1 aviso"));

    // A repeated name names both lines; a finding on a line as a whole has no column.
    const Comprobacion dos = compruebaDatos(Familia::armas, "\r\n" + armaBuena + armaBuena, "armas.eng");
    QCOMPARE(lineasHallazgos(dos),
             QStringList({QStringLiteral("armas.eng:1: aviso: línea en blanco donde empieza una entrada; se salta"),
                          QStringLiteral("armas.eng:4:1: aviso: «Daga» ya está en la línea 2; esta línea muestra "
                                         "el precio de aquella"),
                          QStringLiteral("armas.eng:2:1: nota: aquí está la primera «Daga»")}));
    // Three lines in the report but two findings: the note is not counted.
    QCOMPARE(resumen(dos), QStringLiteral("armas.eng — 2 entradas, 2 avisos"));

    QCOMPARE(estadoSalida({limpia, limpia}), 0);
    QCOMPARE(estadoSalida({limpia, uno}), 1);
    // Built by hand, since only the path and the error matter for a file that could not be read.
    Comprobacion sinLeer;
    sinLeer.ruta = QStringLiteral("armas.eng");
    sinLeer.error = QStringLiteral("es una carpeta, no un fichero");
    // The statuses are 0 for no findings, 1 for findings and 2 for a file that was not read. The
    // highest one wins, wherever it stands in the list.
    QCOMPARE(estadoSalida({uno, sinLeer, limpia}), 2);
    QCOMPARE(lineasHallazgos(sinLeer), QStringList{"armas.eng: error: es una carpeta, no un fichero"});
    QCOMPARE(resumen(sinLeer), QStringLiteral("armas.eng — sin leer"));
}

void TestComprobar::citas_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lineas");

    // What the report quotes from a line stays on the report's line and never
    // acts on the terminal: a control character is written as an escape.
    QTest::newRow("terminal escape in a price")
        << Familia::accesorios << crlf({"Odre  x", "\x1b[31m|2|3|"})
        << QStringList{"cosas.eng:2:1: aviso: el precio de granja «\\x1b[31m» no es un número; se lee como 0"};
    const QByteArray daga = crlf({"Da\aga              |1 as.  |0.4/0.6 |  10| +0 |01    |FILO|", "2|"});
    QTest::newRow("bell in a repeated name, and in its note")
        << Familia::armas << daga + daga
        << QStringList{
               "armas.eng:3:1: aviso: «Da\\x07ga» ya está en la línea 1; esta línea muestra el precio de aquella",
               "armas.eng:1:1: nota: aquí está la primera «Da\\x07ga»"};
}

void TestComprobar::citas()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lineas);
    QCOMPARE(lineasHallazgos(compruebaDatos(familia, bytes, nombreFichero(familia))), lineas);
}

// The three rows name a path that does not exist, a folder and a file without permissions. The
// test prepares the last two for every row, and the row only chooses which path to read.
void TestComprobar::ficheroIlegible_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << "nada.eng"
                             << "no se encuentra el fichero; Ferivo lo avisará al empezar";
    QTest::newRow("folder") << "carpeta"
                            << "es una carpeta, no un fichero";
    QTest::newRow("no permission") << "cerrado.eng"
                                   << "no hay permiso para leer el fichero";
}

void TestComprobar::ficheroIlegible()
{
    QFETCH(QString, nombre);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    escribe(dir.filePath("cerrado.eng"), armaBuena);
    QVERIFY(QFile::setPermissions(dir.filePath("cerrado.eng"), {}));
    // Asked only for the row without permissions, because of the order of the condition. If the
    // answer is true the row ends here and the checks below are not run.
    if (nombre == "cerrado.eng" && comoOtroUsuario())
        return;
    const Comprobacion c = compruebaFichero(Familia::armas, dir.filePath(nombre));
    QCOMPARE(c.error, error);
    // With an error there are no entries to count.
    QCOMPARE(c.entradas, 0);
}

void TestComprobar::tiendas_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QStringList>("lineas");

    // Adds a row whose expected lines share the file's name, so that each text can begin with its
    // line and column.
    const auto fila = [](const char *nombre, const QString &fichero, const QStringList &avisos) {
        QStringList lineas;
        for (const QString &aviso : avisos)
            lineas << QStringLiteral("tiendas.eng:") + aviso;
        QTest::newRow(nombre) << fichero << lineas;
    };
    // The common ending of the findings that drop a single rule and keep the shop.
    const QString fuera = QStringLiteral("; la regla se deja fuera");
    fila("neither a name nor a rule", "[A]\nvende Armas\n",
         {"2:1: aviso: la línea no es un nombre entre corchetes ni una regla «clave: valor»; se deja fuera"});
    // A suggestion is added when a known word is close to the one written: "recarga" is one letter
    // away from "recargo".
    fila("an unknown key", "[A]\nrecarga: 5\n",
         {"2:1: aviso: «recarga» no es ninguna regla (lugar, vende, no vende, recargo, precio, existencias)" + fuera
          + " (¿quería decir «recargo»?)"});
    fila("a target where none goes", "[A]\nlugar Armas: pueblo\n",
         {"2:7: aviso: «lugar» no lleva nada entre la clave y «:»: sobra «Armas»" + fuera});
    // Column 15 is the second comma, the one that closes the gap. Only the gap is skipped; the
    // targets on both sides of it still count.
    fila("an empty target", "[A]\nvende: Armas, , Hierbas\n",
         {"2:15: aviso: falta un objetivo: «vende» lleva familias, listas o artículos separados por comas; el hueco "
          "se salta"});
    // Nothing stands between the key and the colon, so the colon's own column, 7, is reported.
    fila("a price without its article", "[A]\nprecio: 5\n",
         {"2:7: aviso: falta el artículo: se escribe «precio Nombre: valor»" + fuera});
    fila("a rule before the first shop", "recargo: 5\n[A]\n",
         {"1:1: aviso: la regla está antes de la primera tienda, que empieza con su nombre entre corchetes; se deja "
          "fuera"});
    fila("a name without its bracket", "[A]\n[B\n",
         {"2:1: aviso: «[B» empieza por «[» y no acaba en «]»; no empieza ninguna tienda y sus reglas se dejan "
          "fuera"});
    fila("an empty name", "[ ]\n",
         {"1:1: aviso: la tienda no tiene nombre entre los corchetes; se deja fuera con sus reglas"});
    // Names are compared without regard to case, accents or the blanks inside the brackets. The
    // column is that of the name, after "[ ".
    fila("a repeated shop, with a note at the first", "[Herrería]\n\n[ HERRERIA ]\n",
         {"3:3: aviso: la tienda «HERRERIA» ya está en la línea 1; esta se deja fuera con sus reglas",
          "1:1: nota: aquí empieza la primera tienda de ese nombre"});
    fila("a place that is none", "[A]\nlugar: pueblos\n",
         {"2:8: aviso: el lugar «pueblos» no es granja, pueblo ni ciudad" + fuera + " (¿quería decir «pueblo»?)"});
    fila("a markup that is no number", "[A]\nrecargo: veinte\n",
         {"2:10: aviso: el recargo «veinte» no es un porcentaje como «20», «+12,5 %» o «-15%»" + fuera});
    // A percent sign belongs to a markup and is refused in a price, while a decimal comma is
    // accepted in both, unlike in the catalogue's own files.
    fila("a price that is no number", "[A]\nprecio Daga: 12 %\n",
         {"2:14: aviso: el precio «12 %» no es un número de monedas de oro como «12», «12,5» o «12,5 mo»" + fuera});
    // At -100 % a price is exactly 0, so that is the lowest markup accepted; half a point lower
    // would give -0.5 % of it.
    fila("a markup below -100 %", "[A]\nrecargo: -100,5 %\n",
         {"2:10: aviso: el recargo «-100,5 %» baja de -100 % y daría precios negativos" + fuera});
    fila("a negative price", "[A]\nprecio Daga: -2\n", {"2:14: aviso: el precio «-2» es negativo" + fuera});
    // 10^40, too large by itself, so the number is refused before any price is worked out from it.
    const QString grande = "1" + QString(40, u'0');
    fila("a price too large", "[A]\nprecio Daga: " + grande + "\n",
         {"2:14: aviso: el precio «" + grande + "» es demasiado grande para un precio" + fuera});
    fila("a markup too large", "[A]\nrecargo: " + grande + "\n",
         {"2:10: aviso: el recargo «" + grande + "» es demasiado grande para un precio" + fuera});
    // 120 × (100 + 3e38) / 100 is too large; Daga's 2 is not.
    fila("a markup that makes a price too large", "[A]\nrecargo: 3" + QString(38, u'0') + "\n",
         {"2:10: aviso: el recargo de la tienda haría demasiado grande el precio de algún artículo; en esos se "
          "aplica el recargo siguiente que les toca"});
    // The only armour costs 120, and 120 × 3e38 / 100 is 3.6e38. The column is that of the number
    // and the message names the target, since this markup is not the whole shop's.
    fila("a target's markup that makes a price too large", "[A]\nrecargo Armaduras: 3" + QString(38, u'0') + "\n",
         {"2:20: aviso: el recargo de «Armaduras» haría demasiado grande el precio de algún artículo; en esos se "
          "aplica el recargo siguiente que les toca"});
    // An invalid stock does not leave the shop with nothing to sell: it is treated as one without
    // a limit.
    fila("a stock of 0", "[A]\nexistencias: 0\n",
         {"2:14: aviso: las existencias «0» no son un número entero desde 1; la regla se deja fuera y la tienda tiene "
          "todo lo que vende"});
    // In a list of targets only the unknown one is skipped, and "Armas" remains.
    fila("a target that names nothing", "[A]\nvende: Armas, Dagas\n",
         {"2:15: aviso: «Dagas» no es ninguna familia, lista ni artículo del catálogo; se salta (¿quería decir "
          "«Daga»?)"});
    // This rule has a single target, so nothing is left of it and the whole rule is dropped. There
    // is no suggestion, as nothing in the catalogue comes close.
    fila("a markup's target that names nothing", "[A]\nrecargo Xilófono: 5\n",
         {"2:9: aviso: «Xilófono» no es ninguna familia, lista ni artículo del catálogo" + fuera});
    fila("a fixed price's article that is none", "[A]\nprecio Salvialva: 5\n",
         {"2:8: aviso: ningún artículo del catálogo se llama «Salvialva»" + fuera + " (¿quería decir «Salvialba»?)"});
    // "Armas > Filo" is found, written with the plain sign instead of "›", but a fixed price needs
    // one article.
    fila("a fixed price for a list", "[A]\nprecio Armas > Filo: 3\n",
         {"2:8: aviso: «Armas > Filo» es una familia o una lista, y un precio fijo es de un artículo" + fuera});
    // The rule after the Ctrl-Z would be valid; it is reported because it is not read.
    fila("text after a Ctrl-Z", "[A]\x1a\nvende: Daga\n",
         {"1:4: aviso: el Ctrl-Z (carácter 26) acaba el fichero; el texto que lo sigue nunca se lee"});
}

void TestComprobar::tiendas()
{
    QFETCH(QString, fichero);
    QFETCH(QStringList, lineas);

    // Stands for a file already read, so no disk is involved; abierto marks it as one that could
    // be opened.
    LecturaFichero lectura;
    lectura.abierto = true;
    lectura.bytes = en1252(fichero);
    const Comprobacion c = compruebaTiendas(lectura, QStringLiteral("tiendas.eng"), &catalogoTiendas());
    QCOMPARE(lineasHallazgos(c), lineas);
    // Each row of the table has at least one finding, so the status is 1 for them all.
    QCOMPARE(estadoSalida({c}), 1);
    // Each finding's line on its own, as the problems window asks for it.
    QCOMPARE(lineaHallazgo(c, c.hallazgosTiendas.first()), lineas.first());
}

void TestComprobar::catalogoDeMuestra()
{
    const QString carpeta = qEnvironmentVariable("FERIVO_CATALOGUE");
    // The test needs a folder with a complete catalogue, named by the environment; without it the
    // test is skipped and does not fail.
    if (carpeta.isEmpty())
        QSKIP("FERIVO_CATALOGUE is not set");
    const Salida salida = ejecuta({carpeta});
    // Status 0 and the exact number of lines below together mean that no finding was printed.
    QCOMPARE(salida.estado, 0);
    // A line per family, then the shops'.
    QCOMPARE(salida.lineas.size(), qsizetype(numeroFamilias + 1));
    for (const QString &linea : salida.lineas.first(numeroFamilias)) {
        // cleanPath drops a trailing slash, as the program does with its argument, so that the
        // prefix has exactly one.
        QVERIFY2(linea.startsWith(QDir::cleanPath(carpeta) + u'/'), qPrintable(linea));
        QVERIFY2(linea.endsWith(QStringLiteral(" entradas, 0 avisos")), qPrintable(linea));
    }
    // The number of shops is fixed here: adding or removing one in the sample's file means
    // changing it.
    QCOMPARE(salida.lineas.last(), QDir::cleanPath(carpeta) + QStringLiteral("/tiendas.eng — 4 tiendas, 0 avisos"));
}

// Runs without arguments, so the paths in the output carry no folder. The findings of the files
// come first and the summaries after them, both in the order of the families. There is no shops'
// file, and that is neither an error nor worth a line.
void TestComprobar::programa()
{
    QTemporaryDir dir;
    escribe(dir.filePath("cosas.eng"), crlf({"Odre  x", "1|2|3", "Vela  y", "1|2|3|"}));
    // An empty file is accepted: no entries and no findings.
    escribe(dir.filePath("transpor.eng"), {});
    escribe(dir.filePath("armadura.eng"), armaduraBuena);
    escribe(dir.filePath("armas.eng"), crlf({"Sable|1|2/3|20|+5|01|Filo|", "2|"}));
    escribe(dir.filePath("plantas.eng"), hierbaBuena);

    const Salida salida = ejecuta({}, dir.path());
    QCOMPARE(salida.estado, 1);
    QCOMPARE(salida.lineas,
             QStringList({QStringLiteral("cosas.eng:2:6: aviso: falta la «|» que cierra el precio de ciudad; "
                                         "se lee hasta el final de la línea"),
                          QStringLiteral("armas.eng:1:22: aviso: la categoría «Filo» no es ninguna de las "
                                         "listas; el arma no sale en ninguna (¿quería decir «FILO»?)"),
                          QStringLiteral("cosas.eng — 2 entradas, 1 aviso"),
                          QStringLiteral("transpor.eng — 0 entradas, 0 avisos"),
                          QStringLiteral("armadura.eng — 1 entrada, 0 avisos"),
                          QStringLiteral("armas.eng — 1 entrada, 1 aviso"),
                          QStringLiteral("plantas.eng — 1 entrada, 0 avisos")}));
    // Findings belong to the report on standard output; the error output stays empty even when the
    // status is 1.
    QCOMPARE(salida.errores, QString());
}

void TestComprobar::programaSinFichero()
{
    // A missing file is named, the others are still checked, and the status says so.
    QTemporaryDir dir;
    escribe(dir.filePath("cosas.eng"), crlf({"Odre  x", "1,5|2|3|"}));
    escribe(dir.filePath("armadura.eng"), armaduraBuena);
    escribe(dir.filePath("armas.eng"), armaBuena);
    escribe(dir.filePath("plantas.eng"), hierbaBuena);

    const Salida salida = ejecuta({dir.path()});
    // The file that could not be read outweighs the finding in cosas.eng, which alone would give
    // 1.
    QCOMPARE(salida.estado, 2);
    const QString base = QDir::cleanPath(dir.path()) + u'/';
    // A finding, the missing file, then a summary line per file.
    QCOMPARE(salida.lineas.size(), qsizetype(2 + numeroFamilias));
    QVERIFY(salida.lineas[0].startsWith(base + "cosas.eng:2:1: aviso: "));
    QCOMPARE(salida.lineas[1], base + "transpor.eng: error: no se encuentra el fichero; Ferivo lo avisará al empezar");
    QCOMPARE(salida.lineas[2], base + "cosas.eng — 1 entrada, 1 aviso");
    // A file that was not read keeps its place among the summaries.
    QCOMPARE(salida.lineas[3], base + "transpor.eng — sin leer");
    QCOMPARE(salida.lineas[6], base + "plantas.eng — 1 entrada, 0 avisos");
}

// The first column is a key that the test turns into a state of the folder: a normal file, a
// folder in its place, a file without permissions, or no weapons.
void TestComprobar::programaTiendas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("lineas");

    // The families' summaries in the order printed, the same in the first three rows. The last row
    // takes four of them and replaces the one for weapons.
    const QStringList cinco = {"cosas.eng — 1 entrada, 0 avisos", "transpor.eng — 0 entradas, 0 avisos",
                               "armadura.eng — 1 entrada, 0 avisos", "armas.eng — 1 entrada, 0 avisos",
                               "plantas.eng — 1 entrada, 0 avisos"};
    QTest::newRow("two shops, one finding")
        << "fichero" << 1
        << QStringList{"tiendas.eng:7:8: aviso: «Armas > Filos» no es ninguna familia, lista ni artículo del "
                       "catálogo; se salta (¿quería decir «Armas › Filo»?)"}
               + cinco + QStringList{"tiendas.eng — 2 tiendas, 1 aviso"};
    // A shops' file that is absent passes in silence, but one that exists and cannot be read is an
    // error with status 2. The families are still checked and summed up.
    QTest::newRow("a folder in its place") << "carpeta" << 2
                                           << QStringList{"tiendas.eng: error: es una carpeta, no un fichero"} + cinco
                                                  + QStringList{"tiendas.eng — sin leer"};
    QTest::newRow("no permission") << "cerrado" << 2
                                   << QStringList{"tiendas.eng: error: no hay permiso para leer el fichero"} + cinco
                                          + QStringList{"tiendas.eng — sin leer"};
    // A family that cannot be read leaves the targets unchecked.
    QTest::newRow("a family missing") << "sinArmas" << 2
                                      << QStringList{"armas.eng: error: no se encuentra el fichero; Ferivo lo "
                                                     "avisará al empezar",
                                                     cinco[0],
                                                     cinco[1],
                                                     cinco[2],
                                                     "armas.eng — sin leer",
                                                     cinco[4],
                                                     "tiendas.eng — 2 tiendas, 0 avisos"};
}

void TestComprobar::programaTiendas()
{
    QFETCH(QString, caso);
    QFETCH(int, estado);
    QFETCH(QStringList, lineas);

    QTemporaryDir dir;
    escribe(dir.filePath("cosas.eng"), accesorioBueno);
    escribe(dir.filePath("transpor.eng"), {});
    escribe(dir.filePath("armadura.eng"), armaduraBuena);
    // Without weapons the catalogue is incomplete, so the wrong target "Armas > Filos" gives no
    // finding in that row, although the shops' file is the same as in the first one.
    if (caso != "sinArmas")
        escribe(dir.filePath("armas.eng"), armaBuena);
    escribe(dir.filePath("plantas.eng"), hierbaBuena);
    if (caso == "carpeta") {
        QVERIFY(QDir(dir.path()).mkdir("tiendas.eng"));
    } else {
        escribe(dir.filePath("tiendas.eng"),
                en1252("# Dos tiendas\r\n[Herrería]\r\nlugar: pueblo\r\nvende: Armas\r\n\r\n"
                       "[Botica]\r\nvende: Armas > Filos, Hierbas\r\n"));
    }
    // The permissions go only after the file has been written; in the other order the write itself
    // would fail.
    if (caso == "cerrado") {
        QVERIFY(QFile::setPermissions(dir.filePath("tiendas.eng"), {}));
        if (comoOtroUsuario())
            return;
    }
    const Salida salida = ejecuta({}, dir.path());
    // The lines are compared before the status because the first failed check ends the test, and
    // differing text says more than a number.
    QCOMPARE(salida.lineas, lineas);
    QCOMPARE(salida.estado, estado);
}

// The last two columns hold a part of what each stream must contain, not the whole of it. Wrong
// arguments end with status 2, the same as a file that cannot be read.
void TestComprobar::programaOpciones_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QString>("errores");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "Opciones:"
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "ferivo-comprobar " FERIVO_VERSION << "";
    QTest::newRow("unknown option") << QStringList{"--rapido"} << 2 << ""
                                    << "opción desconocida «--rapido»";
    QTest::newRow("missing folder") << QStringList{"/nada/de/nada"} << 2 << ""
                                    << "no existe la carpeta «/nada/de/nada»";
    // Both folders exist, so the complaint is about the second argument and not about a missing
    // path.
    QTest::newRow("two folders") << QStringList{".", ".."} << 2 << ""
                                 << "ferivo-comprobar: sobra el argumento «..»: se lee una sola carpeta\n";
    // The program's own path serves as a file that is sure to exist wherever the test runs.
    QTest::newRow("a file for the folder")
        << QStringList{FERIVO_COMPROBAR} << 2 << ""
        << "ferivo-comprobar: «" FERIVO_COMPROBAR "» es un fichero, no una carpeta\n";
}

void TestComprobar::programaOpciones()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, estado);
    QFETCH(QString, salida);
    QFETCH(QString, errores);

    const Salida s = ejecuta(argumentos);
    QCOMPARE(s.estado, estado);
    // On failure these checks show the complete output, not only that a part was missing from it.
    QVERIFY2(s.lineas.join(u'\n').contains(salida), qPrintable(s.lineas.join(u'\n')));
    QVERIFY2(s.errores.contains(errores), qPrintable(s.errores));
    if (argumentos == QStringList{"--help"}) {
        // The first line can be taken by index because the check above has already found
        // "Opciones:" in the output. Only its beginning and end are fixed; the way the program
        // names itself in between is left open.
        QVERIFY(s.lineas[0].startsWith(QStringLiteral("Uso: ")));
        QVERIFY(s.lineas[0].endsWith(QStringLiteral(" [opciones] [CARPETA]")));
    }
}

// A QCoreApplication is enough here: the tests use processes and files but no windows.
QTEST_GUILESS_MAIN(TestComprobar)
#include "tst_comprobar.moc"
