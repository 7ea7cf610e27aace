// The shops: reading their file, what each carries from a small catalogue
// loaded by the real loaders, its prices and its stock.
#include "cargadores.h"
#include "cp1252.h"
#include "textos.h"
#include "lectura.h"
#include "surtido.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <map>

// Checks the shop rules from text to priced rows. Rule text is encoded to code page 1252, read by
// leeTiendas into shops and findings, checked by revisaTiendas against a catalogue, then turned
// into rows by filasTienda and into a drawn stock by existenciasTienda. The catalogue comes from
// small article files written here and passed through cargaDatos; it is built on first use and
// then only read, so the tests do not depend on their order. Two tests build catalogues of their
// own: one with an extra weapon, one from the sample folder.
Q_DECLARE_METATYPE(FalloTienda)

namespace {

// In the sheet's order: 0 Antorcha, 1 Cuerda; 2 Hacha de mano (Filo), 3 Daga,
// 4 Maza, 5 Hacha de mano (Arrojadizas), 6 Lanza; 7 Peto de cuero; 8 Árnica,
// 9 Ajo de víbora, 10 Tembladera (Veneno › Muscular), 11 Cicuta (Veneno ›
// Respiratorio); 12 Mula de carga. The files list them in an order of their own.
const std::map<Familia, QStringList> &ficheros()
{
    // Accessories and transports carry three prices, in the order farm, village, city: Cuerda's
    // 1|2|3| gives 1 in a granja and 3 in a ciudad. The two Hacha de mano have different prices, 4
    // and 9, on purpose for the cases below: both rows are expected at 4, the price that comes
    // first in the file, so a lookup by row instead of by name would show up as 9.
    static const std::map<Familia, QStringList> f = {
        {Familia::accesorios,
         {"Antorcha           1 h   0.5 kg", "0.02|0.02|0.03|", "Cuerda             -     2 kg", "1|2|3|"}},
        {Familia::transportes, {"Mula de carga            50", "20|25|30|"}},
        {Familia::armaduras, {"Peto de cuero|1|1|5/8|0|0|Cuero hervido|", "15|"}},
        {Familia::armas,
         {"Lanza        |1|2/2|5|+5|02|ASTA|", "2|", "Hacha de mano|1|1/1|5|+0|02|FILO|", "4|",
          "Maza         |1|2/2|5|+5|02|CONTUNDENTE|", "6|", "Hacha de mano|1|1/1|5|+0|02|ARROJADIZA|", "9|",
          "Daga         |1|1/1|5|+0|01|FILO|", "2|"}},
        {Familia::plantas,
         {"Cicuta|-c-A-1|Hoja|Ingerir|9|Respiratorios|", "Ahoga.", "", "400|",
          "Tembladera|-s-Z-4|Raíz|Hervir|4|Musculares|", "Paraliza.", "", "90|",
          "Ajo de víbora|-m-F-3|Bulbo|Ingerir|5|Antidotos|", "Contra venenos.", "", "18|",
          "Árnica|-m-M-5|Hoja|Mascar|5|Aturdimiento|", "Despeja.", "", "12.5|"}},
    };
    return f;
}

QByteArray en1252(const QString &texto)
{
    // encode() gives a lazy result that still refers to the encoder. The QByteArray return type
    // makes the conversion happen here, while codifica exists; with an auto return type the caller
    // would convert after it is gone.
    QStringEncoder codifica("windows-1252");
    return codifica.encode(texto);
}

// The loaded lists and line records that a catalogue is built from. Wherever one is used here it
// outlives its catalogue: it is either a static finished earlier or a local declared earlier. Keep
// that order when adding another.
struct Cargado
{
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;

    explicit Cargado(const std::map<Familia, QByteArray> &bytes)
    {
        // listas[familia] creates the empty list that cargaDatos fills, and the line records it
        // returns go under the same key. Both maps therefore end with the same keys, which
        // fuentes() relies on: its at() would throw for a family without lines.
        for (const auto &[familia, datos] : bytes)
            lineas[familia] = cargaDatos(familia, datos, listas[familia]).lineas;
    }
    QList<FuenteTienda> fuentes() const
    {
        QList<FuenteTienda> f;
        // A std::map is walked by key, so the sources come in the order of Familia's values,
        // whatever order the files were written or loaded in.
        for (const auto &[familia, lista] : listas)
            f.append({familia, lista, lineas.at(familia)});
        return f;
    }
};

std::map<Familia, QByteArray> bytesFixture()
{
    std::map<Familia, QByteArray> b;
    // Joining leaves the last line open, so one more CR LF is added. The suggestion test needs it:
    // it appends another weapon straight after these bytes.
    for (const auto &[familia, lineas] : ficheros())
        b[familia] = en1252(lineas.join("\r\n") + "\r\n");
    return b;
}

const Cargado &fixture()
{
    // A function-local static: loaded at the first call, then shared. As catalogo() calls this
    // while building its own static, this one is finished first and destroyed last.
    static const Cargado c(bytesFixture());
    return c;
}

const CatalogoTiendas &catalogo()
{
    static const CatalogoTiendas c(fixture().fuentes());
    return c;
}

// The one shop of a file that begins with it.
Tienda unaTienda(const QString &reglas)
{
    const LecturaTiendas l = leeTiendas(en1252("[Tienda]\n" + reglas));
    if (l.tiendas.size() != 1 || !l.hallazgos.isEmpty())
        qFatal("unaTienda: the rules do not read whole");
    // A bad rule text stops the whole program above through qFatal, because QVERIFY returns
    // without a value and cannot be used in a function that returns a Tienda.
    return l.tiendas.first();
}

// Each row as "name (place) price", or "name" alone.
QStringList filas(const QList<FilaTienda> &f, bool conPrecio = false)
{
    QStringList texto;
    for (const FilaTienda &fila : f) {
        // The row holds an article's index, looked up here in the shared catalogue. Rows made from
        // another catalogue would get the wrong names, so the tests with their own catalogue do
        // not use this helper.
        QString t = catalogo().nombre(fila.articulo);
        if (conPrecio)
            t += QStringLiteral(" (%1) %2").arg(catalogo().lugar(fila.articulo), textoPrecioFila(fila.precio));
        texto << t;
    }
    return texto;
}

QStringList todosLosNombres()
{
    // Thirteen names, with Hacha de mano twice: the blade and the thrown one are separate rows, at
    // indexes 2 and 5. A change to ficheros() that adds, removes or moves an article must be
    // repeated here.
    return {"Antorcha",      "Cuerda", "Hacha de mano", "Daga",       "Maza",   "Hacha de mano", "Lanza",
            "Peto de cuero", "Árnica", "Ajo de víbora", "Tembladera", "Cicuta", "Mula de carga"};
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data runs first and fills the table
// for the slot of the same name, which then runs once per row. A new test must be declared here as
// a slot to be run.
class TestTiendas : public QObject
{
    Q_OBJECT

private slots:
    void lectura();
    void hallazgos_data();
    void hallazgos();
    void sugerencia_data();
    void sugerencia();
    void loQueVende_data();
    void loQueVende();
    void objetivos_data();
    void objetivos();
    void precios_data();
    void precios();
    void recargoDemasiado();
    void existencias();
    void existenciasMasQueLasQueVende();
    void nadaQueVender();
    void descripcion_data();
    void descripcion();
    void unMillonDeLineasEnBlanco();
    void nombreDe255();
    void muestra();
};

// A hex escape swallows all the hex digits after it, so the literals are cut before an "a" that
// follows \xed, and the c and a of Recargo are escapes themselves. Joining those pieces would
// change the bytes.
void TestTiendas::lectura()
{
    // Code page 1252, CR LF, LF and CR, comments, keys without case or
    // accents, blanks around everything, a ':' inside the target, Ctrl-Z.
    const QByteArray bytes = "# Mercaderes\r\n"
                             "  [ Herrer\xed"
                             "a del Puente ]  \r\n"
                             "LUGAR : Pueblo\r\n"
                             "   # no vende: Armas\n"
                             "V\xc9NDE: Armas, Hierbas \x9b Ant\xed"
                             "dotos\r"
                             "No  Vende: Lanza\n"
                             "R\xe9\x63\x61rgo: +20 %\n"
                             "recargo Armas > Filo: -15,5%\n"
                             "precio Gu\xed"
                             "a: del viajero: 12,5 MO\n"
                             "existencias: 3\n"
                             "\n"
                             "[Herbolario]\n"
                             "vende: Hierbas\n"
                             "\x1a";
    const LecturaTiendas l = leeTiendas(bytes);
    QVERIFY(l.hallazgos.isEmpty());
    QCOMPARE(l.tiendas.size(), 2);
    const Tienda &t = l.tiendas[0];
    QCOMPARE(t.nombre, "Herrería del Puente");
    QCOMPARE(t.linea, 2);
    QCOMPARE(t.lugar, Lugar::pueblo);
    QCOMPARE(t.vende.size(), 2);
    QCOMPARE(t.vende[1].texto, "Hierbas › Antídotos");
    QCOMPARE(t.vende[1].linea, 5);
    // Columns count from 1 in the line as written: "VÉNDE:" takes 1 to 6, a blank 7, "Armas" 8 to
    // 12, the comma 13, a blank 14, so Hierbas starts at 15.
    QCOMPARE(t.vende[1].columna, 15);
    QCOMPARE(t.noVende.size(), 1);
    QCOMPARE(t.noVende[0].texto, "Lanza");
    QCOMPARE(t.recargos.size(), 2);
    // recargo() gives the markup without a target, the shop's own; recargos holds that one and
    // those with a target, hence two. The target's text keeps the '>' as typed, since it is
    // matched to a list later, against the catalogue.
    QCOMPARE(t.recargo().value(), 20.0);
    QCOMPARE(t.recargos[1].objetivo.texto, "Armas > Filo");
    QCOMPARE(t.recargos[1].porcentaje.value(), -15.5);
    QCOMPARE(t.precios.size(), 1);
    // The line has two colons. The first belongs to the article's name and the last one separates
    // the price, so splitting at the first would leave "del viajero: 12,5 MO" as the value.
    QCOMPARE(t.precios[0].articulo.texto, "Guía: del viajero");
    QCOMPARE(t.precios[0].precio.value(), 12.5);
    QCOMPARE(t.existencias.value_or(0), 3);
    QCOMPARE(l.tiendas[1].nombre, "Herbolario");
    // A shop that names no place is in the city, and one without a stock rule has no value there,
    // which is different from a stock of some default size.
    QCOMPARE(l.tiendas[1].lugar, Lugar::ciudad);
    QVERIFY(!l.tiendas[1].existencias);
    // buscaTienda returns a pointer into the list it was given, so the addresses can be compared.
    // This works because l is const: operator[] on a shared, non-const QList could detach it and
    // move the shops. The next check shows that the beginning of a name does not match; the whole
    // name is needed.
    QCOMPARE(buscaTienda(l.tiendas, u"  herreria DEL puente"), &l.tiendas[0]);
    QVERIFY(!buscaTienda(l.tiendas, u"Herrería"));

    // A later rule replaces an earlier one; vende and no vende add up.
    const Tienda otra = unaTienda("lugar: granja\nlugar: ciudad\nexistencias: 2\nexistencias: 5\n"
                                  "vende: Daga\nvende: Maza, Lanza\nrecargo: 5\nrecargo: 7\n");
    QCOMPARE(otra.lugar, Lugar::ciudad);
    QCOMPARE(otra.existencias.value_or(0), 5);
    QCOMPARE(otra.vende.size(), 3);
    QCOMPARE(otra.recargo().value(), 7.0);
    QCOMPARE(leeTiendas({}).tiendas.size(), 0);

    // Names fold character by character, those beyond Latin-1 too.
    const LecturaTiendas plegadas = leeTiendas(en1252("[Gro\u00dfe Stra\u00dfe]\n[\u0152uvre Mar\u00eda]\n"));
    QCOMPARE(plegadas.tiendas.size(), 2);
    // The ß stays one character in both texts. QString::toUpper would make "SS" of it and change
    // the length, which folding character by character avoids. The other name tests Œ against œ,
    // which lies outside Latin-1 but inside code page 1252.
    QCOMPARE(buscaTienda(plegadas.tiendas, u"GRO\u00dfE STRA\u00dfE"), &plegadas.tiendas[0]);
    QCOMPARE(buscaTienda(plegadas.tiendas, u"\u0153uvre maria"), &plegadas.tiendas[1]);
}

// One broken file per row, with the finding it must give: kind, line, column and quoted text, then
// the shops that remain. The values are streamed in the order of the columns. FalloTienda can be a
// column because it is declared a metatype above.
void TestTiendas::hallazgos_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<FalloTienda>("fallo");
    QTest::addColumn<int>("linea");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    // What the shops read around the finding: their names, "-" for one left out.
    QTest::addColumn<QStringList>("tiendas");

    using F = FalloTienda;
    // A 1 and 40 zeros, 1e40, too large for a price or a markup. The 3 with 38 zeros further down
    // still reads as a number and fails only once it is applied to a price.
    const QString grande = "1" + QString(40, u'0');
    QTest::newRow("a line without a colon") << "[A]\nvende Armas\n"
                                            << F::sinDosPuntos << 2 << 1 << "vende Armas" << QStringList{"A"};
    QTest::newRow("an unknown key") << "[A]\n  recargos: 5\n"
                                    << F::claveDesconocida << 2 << 3 << "recargos" << QStringList{"A"};
    QTest::newRow("a target to a rule that takes none") << "[A]\nlugar Armas: pueblo\n"
                                                        << F::conObjetivo << 2 << 7 << "Armas" << QStringList{"A"};
    // With nothing to quote, the column marks where the target was expected: just after the key
    // "precio", which ends at 6, so 7. In the next row it is the place after the colon, also 7.
    QTest::newRow("a fixed price without its article") << "[A]\nprecio : 5\n"
                                                       << F::sinObjetivo << 2 << 7 << "" << QStringList{"A"};
    QTest::newRow("an empty list") << "[A]\nvende:  \n" << F::sinObjetivo << 2 << 7 << "" << QStringList{"A"};
    // The column is that of the second comma, 15: the blank after the first comma is skipped and
    // no text is found before the next. Armas and Hierbas stay in the rule.
    QTest::newRow("an empty target between commas") << "[A]\nvende: Armas, , Hierbas\n"
                                                    << F::sinObjetivo << 2 << 15 << "" << QStringList{"A"};
    QTest::newRow("a rule before the first shop") << "recargo: 5\n[A]\n"
                                                  << F::antesDeTienda << 1 << 1 << "recargo: 5" << QStringList{"A"};
    // The rules under a rejected heading go with it. "recargo: 5" must neither join shop A nor be
    // reported as a rule before the first shop, so the heading's finding is the only one.
    QTest::newRow("a name without its bracket, with its rules")
        << "[A]\n[B\nrecargo: 5\n[C]\n"
        << F::sinCorchete << 2 << 1 << "[B" << QStringList{"A", "C"};
    QTest::newRow("an empty name, with its rules") << "[ ]\nrecargo: 5\n[C]\n"
                                                   << F::nombreVacio << 1 << 1 << "[ ]" << QStringList{"C"};
    QTest::newRow("a repeated name: the later shop left out")
        << "[Herrería]\n[Otra]\n[ HERRERIA ]\nrecargo: 5\n"
        << F::tiendaRepetida << 3 << 3 << "HERRERIA" << QStringList{"Herrería", "Otra"};
    QTest::newRow("a place that is none of the three") << "[A]\nlugar: aldea\n"
                                                       << F::lugar << 2 << 8 << "aldea" << QStringList{"A"};
    QTest::newRow("a markup that is no number") << "[A]\nrecargo: veinte\n"
                                                << F::numero << 2 << 10 << "veinte" << QStringList{"A"};
    QTest::newRow("a markup with two marks") << "[A]\nrecargo: 1,5.2\n"
                                             << F::numero << 2 << 10 << "1,5.2" << QStringList{"A"};
    QTest::newRow("a price in percent") << "[A]\nprecio Daga: 12 %\n"
                                        << F::numero << 2 << 14 << "12 %" << QStringList{"A"};
    QTest::newRow("a markup below -100 %") << "[A]\nrecargo: -100,5 %\n"
                                           << F::recargoBajo << 2 << 10 << "-100,5 %" << QStringList{"A"};
    QTest::newRow("a negative price") << "[A]\nprecio Daga: -2\n"
                                      << F::precioNegativo << 2 << 14 << "-2" << QStringList{"A"};
    QTest::newRow("a price too large") << "[A]\nprecio Daga: " + grande + " mo\n"
                                       << F::demasiadoGrande << 2 << 14 << grande + " mo" << QStringList{"A"};
    QTest::newRow("a markup too large") << "[A]\nrecargo Armas: -" + grande + "\n"
                                        << F::demasiadoGrande << 2 << 16 << "-" + grande << QStringList{"A"};
    // The percentage reads well, but Cicuta costs 400: 400 × (100 + 3e38) / 100 is about 1.2e39,
    // too large for a price. It takes the catalogue to see this. The text names the target, while
    // the column, 17, points at the percentage.
    QTest::newRow("a markup that makes a price too large")
        << "[A]\nrecargo Cicuta: 3" + QString(38, u'0') + "\n"
        << F::recargoDesborda << 2 << 17 << "Cicuta" << QStringList{"A"};
    QTest::newRow("a stock of 0") << "[A]\nexistencias: 0\n" << F::existencias << 2 << 14 << "0" << QStringList{"A"};
    QTest::newRow("a stock with decimals") << "[A]\nexistencias: 2,5\n"
                                           << F::existencias << 2 << 14 << "2,5" << QStringList{"A"};
    QTest::newRow("a negative stock") << "[A]\nexistencias: -1\n"
                                      << F::existencias << 2 << 14 << "-1" << QStringList{"A"};
    // 99999999999 is beyond 2147483647, the largest 32-bit int; it must be reported and not wrap
    // round to some other stock.
    QTest::newRow("a stock beyond a whole number's range")
        << "[A]\nexistencias: 99999999999\n"
        << F::existencias << 2 << 14 << "99999999999" << QStringList{"A"};
    QTest::newRow("a target that names nothing") << "[A]\n\nno vende: Armas, Xilófono\n"
                                                 << F::objetivo << 3 << 18 << "Xilófono" << QStringList{"A"};
    QTest::newRow("a fixed price for a list") << "[A]\nprecio Armas › Filo: 3\n"
                                              << F::precioSinArticulo << 2 << 8 << "Armas › Filo" << QStringList{"A"};
    // Reading ends at the Ctrl-Z, in column 12 just after Daga, so shop B is not among the shops
    // expected. A Ctrl-Z with nothing after it gives no finding, as the reading test shows.
    QTest::newRow("text after a Ctrl-Z") << "[A]\nvende: Daga\x1a\r\n[B]\n"
                                         << F::trasCtrlZ << 2 << 12 << "" << QStringList{"A"};
    // The two characters written here encode to the bytes C3 AD, which are the UTF-8 form of í.
    // The finding points at the first of them, column 11.
    QTest::newRow("a UTF-8 file") << "[A]\nvende: Ant\u00c3\u00addotos\n"
                                  << F::utf8 << 2 << 11 << "" << QStringList{"A"};
}

void TestTiendas::hallazgos()
{
    QFETCH(QString, fichero);
    QFETCH(FalloTienda, fallo);
    QFETCH(int, linea);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(QStringList, tiendas);

    const LecturaTiendas l = leeTiendas(en1252(fichero));
    // The result holds the reader's findings as well as those that need the catalogue, so one list
    // serves both kinds of row.
    QList<HallazgoTienda> h = revisaTiendas(l, catalogo());
    // A UTF-8 file also reads its target wrong.
    if (fallo == FalloTienda::utf8)
        h.removeIf([](const HallazgoTienda &x) { return x.fallo == FalloTienda::objetivo; });
    // Exactly one finding: a mistake must not bring others after it. QCOMPARE leaves the test when
    // it fails, so h[0] below is not reached with an empty list.
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].fallo, fallo);
    QCOMPARE(h[0].linea, linea);
    QCOMPARE(h[0].columna, columna);
    QCOMPARE(h[0].texto, texto);
    if (fallo == FalloTienda::tiendaRepetida)
        QCOMPARE(h[0].otraLinea, 1);
    QStringList nombres;
    for (const Tienda &t : l.tiendas)
        nombres << t.nombre;
    QCOMPARE(nombres, tiendas);
    // What is left out leaves the shop as it was without the rule.
    for (const Tienda &t : l.tiendas) {
        // The kinds excepted here leave rules in the shop. Targets and overflowing markups are
        // judged against the catalogue, after the reader has stored them, and the Ctrl-Z and UTF-8
        // rows have a "vende" that stays. A new row whose shop keeps some rule needs its kind
        // excepted too.
        if (fallo != FalloTienda::objetivo && fallo != FalloTienda::precioSinArticulo
            && fallo != FalloTienda::recargoDesborda && fallo != FalloTienda::trasCtrlZ && fallo != FalloTienda::utf8) {
            // An empty target drops only itself, so "vende: Armas, , Hierbas" keeps two targets;
            // in the other kinds checked here "vende" must be empty.
            QVERIFY(t.vende.isEmpty() || fallo == FalloTienda::sinObjetivo);
            QVERIFY(t.recargos.isEmpty() && t.precios.isEmpty() && !t.existencias);
            QCOMPARE(t.lugar, Lugar::ciudad);
        }
    }
}

// Each file is one rule with a slip, and the second column is the name that must be offered. It is
// given in its proper spelling: "Armas > Fil" is answered with "Armas › Filo". An empty text means
// that no name is to be offered.
void TestTiendas::sugerencia_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QString>("sugerencia");

    QTest::newRow("a key") << "recargos: 5"
                           << "recargo";
    QTest::newRow("a key of two words") << "no vemde: Daga"
                                        << "no vende";
    QTest::newRow("a place") << "lugar: puebla"
                             << "pueblo";
    QTest::newRow("a list") << "vende: Armas > Fil"
                            << "Armas › Filo";
    QTest::newRow("a list without its accent") << "vende: Hierbas › Antidoto"
                                               << "Hierbas › Antídotos";
    QTest::newRow("a family") << "recargo Armass: 5"
                              << "Armas";
    QTest::newRow("an article") << "recargo hacha de mamo: 5"
                                << "Hacha de mano";
    QTest::newRow("an article for a fixed price") << "precio Dagas: 5"
                                                  << "Daga";
    QTest::newRow("nothing near") << "vende: Catapulta"
                                  << "";
    QTest::newRow("two as near") << "vende: Moza"
                                 << "";
}

void TestTiendas::sugerencia()
{
    QFETCH(QString, fichero);
    QFETCH(QString, sugerencia);

    // With "Mosa", "Moza" is one letter from two names: neither is suggested.
    static const Cargado conMaxa([] {
        // The extra weapon goes into a copy of the bytes, so the shared catalogue keeps its 13
        // articles. The lambda runs once, for the first row, because its result is held in a
        // static.
        std::map<Familia, QByteArray> b = bytesFixture();
        b[Familia::armas] += "Mosa         |1|1/1|5|+0|01|FILO|\r\n1|\r\n";
        return b;
    }());
    static const CatalogoTiendas c(conMaxa.fuentes());
    // The rule has no line end after it, so these rows also show that a last line left open is
    // read.
    const QList<HallazgoTienda> h = revisaTiendas(leeTiendas(en1252("[A]\n" + fichero)), c);
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].sugerencia, sugerencia);
}

void TestTiendas::loQueVende_data()
{
    QTest::addColumn<QString>("reglas");
    QTest::addColumn<QStringList>("nombres");

    // Without a "vende" the shop carries the whole catalogue. The last row is its counterpart: a
    // "vende" whose target matches nothing carries nothing, and must not fall back to everything.
    QTest::newRow("everything by default") << "" << todosLosNombres();
    QTest::newRow("repeated vende adds up, in the sheet's order")
        << "vende: Mula de carga\nvende: Hierbas › Antídotos, Armaduras\n"
        << QStringList{"Peto de cuero", "Ajo de víbora", "Mula de carga"};
    // The exclusion comes first in the file and still wins: the five weapons less Hacha de mano
    // and Daga of Filo leave three. The thrown Hacha de mano stays, since the list is excluded and
    // not the name.
    QTest::newRow("no vende after vende, wherever it stands") << "no vende: Armas › Filo\nvende: Armas\n"
                                                              << QStringList{"Maza", "Hacha de mano", "Lanza"};
    QTest::newRow("no vende out of the whole catalogue") << "no vende: Armas, Hierbas, Accesorios\n"
                                                         << QStringList{"Peto de cuero", "Mula de carga"};
    QTest::newRow("a vende that names nothing carries nothing") << "vende: Catapulta\n" << QStringList{};
}

void TestTiendas::loQueVende()
{
    QFETCH(QString, reglas);
    QFETCH(QStringList, nombres);

    const LecturaTiendas l = leeTiendas(en1252("[A]\n" + reglas));
    QCOMPARE(l.tiendas.size(), 1);
    QCOMPARE(filas(filasTienda(l.tiendas[0], catalogo())), nombres);
}

void TestTiendas::objetivos_data()
{
    QTest::addColumn<QString>("objetivo");
    QTest::addColumn<QStringList>("filas");

    // These shops name no place, so they are in the city; weapons have a single price anyway. The
    // thrown Hacha de mano shows 4, the first price under its name in the file, and not the 9 of
    // its own entry.
    QTest::newRow("a family by its tab") << "Armas"
                                         << QStringList{"Hacha de mano (Armas › Filo) 4.0000 mo",
                                                        "Daga (Armas › Filo) 2.0000 mo",
                                                        "Maza (Armas › Contundentes) 6.0000 mo",
                                                        "Hacha de mano (Armas › Arrojadizas) 4.0000 mo",
                                                        "Lanza (Armas › De asta) 2.0000 mo"};
    QTest::newRow("a list, '>' for '›', any case")
        << "  armas>FILO " << QStringList{"Hacha de mano (Armas › Filo) 4.0000 mo", "Daga (Armas › Filo) 2.0000 mo"};
    QTest::newRow("a herb page without accents")
        << "HIERBAS › ANTIDOTOS" << QStringList{"Ajo de víbora (Hierbas › Antídotos) 18.0000 mo"};
    QTest::newRow("the poison pages together") << "Hierbas › Veneno"
                                               << QStringList{"Tembladera (Hierbas › Veneno › Muscular) 90.0000 mo",
                                                              "Cicuta (Hierbas › Veneno › Respiratorio) 400.0000 mo"};
    QTest::newRow("one poison page") << "hierbas > veneno > muscular"
                                     << QStringList{"Tembladera (Hierbas › Veneno › Muscular) 90.0000 mo"};
    QTest::newRow("an article") << "arnica" << QStringList{"Árnica (Hierbas › Alivio aturdimiento) 12.5000 mo"};
    QTest::newRow("a repeated article: every line, the first one's price")
        << "HACHA DE MANO"
        << QStringList{"Hacha de mano (Armas › Filo) 4.0000 mo", "Hacha de mano (Armas › Arrojadizas) 4.0000 mo"};
    // The place shown is the family alone, with no list after it, and the prices are the third
    // column, the city's: 0.03 and 3.
    QTest::newRow("a family with one list")
        << "Accesorios" << QStringList{"Antorcha (Accesorios) 0.0300 mo", "Cuerda (Accesorios) 3.0000 mo"};
}

void TestTiendas::objetivos()
{
    QFETCH(QString, objetivo);
    QFETCH(QStringList, filas);

    const Tienda t = unaTienda("vende: " + objetivo + "\n");
    QList<HallazgoTienda> h;
    // The local variable filas hides the helper of that name, so the call needs the "::". The
    // third argument of filasTienda collects findings, and the target must resolve without one.
    QCOMPARE(::filas(filasTienda(t, catalogo(), &h), true), filas);
    QVERIFY(h.isEmpty());
}

void TestTiendas::precios_data()
{
    QTest::addColumn<QString>("reglas");
    QTest::addColumn<QStringList>("filas");

    // The most specific markup replaces the wider ones; they do not add up. Daga takes its own 40:
    // 2 × 1.4 = 2.8. The blade Hacha de mano takes the list's 30: 4 × 1.3 = 5.2. Maza takes the
    // family's 20: 6 × 1.2 = 7.2. Cuerda takes the shop's 10: 3 × 1.1 = 3.3.
    QTest::newRow("the markup of the most specific target, in any order")
        << "recargo Daga: 40\nrecargo Armas › Filo: 30\nrecargo: 10\nrecargo Armas: 20\n"
           "recargo Hierbas › Veneno › Muscular: 60\nrecargo Hierbas › Veneno: 50\n"
        << QStringList{"Antorcha (Accesorios) 0.0330 mo",
                       "Cuerda (Accesorios) 3.3000 mo",
                       "Hacha de mano (Armas › Filo) 5.2000 mo",
                       "Daga (Armas › Filo) 2.8000 mo",
                       "Maza (Armas › Contundentes) 7.2000 mo",
                       "Hacha de mano (Armas › Arrojadizas) 4.8000 mo",
                       "Lanza (Armas › De asta) 2.4000 mo",
                       "Peto de cuero (Armaduras) 16.5000 mo",
                       "Árnica (Hierbas › Alivio aturdimiento) 13.7500 mo",
                       "Ajo de víbora (Hierbas › Antídotos) 19.8000 mo",
                       "Tembladera (Hierbas › Veneno › Muscular) 144.0000 mo",
                       "Cicuta (Hierbas › Veneno › Respiratorio) 600.0000 mo",
                       "Mula de carga (Transportes) 33.0000 mo"};
    QTest::newRow("the place's column for accessories and transports only")
        << "lugar: granja\nvende: Accesorios, Transportes, Armaduras, Daga\n"
        << QStringList{"Antorcha (Accesorios) 0.0200 mo", "Cuerda (Accesorios) 1.0000 mo",
                       "Daga (Armas › Filo) 2.0000 mo", "Peto de cuero (Armaduras) 15.0000 mo",
                       "Mula de carga (Transportes) 20.0000 mo"};
    // The place's column is chosen first and the markup applied to it: Cuerda is 2 in the village,
    // 2 × 0.85 = 1.7, and Mula de carga 25 × 0.85 = 21.25.
    QTest::newRow("a negative markup, in the village")
        << "lugar: pueblo\nvende: Cuerda, Mula de carga\nrecargo: -15%\n"
        << QStringList{"Cuerda (Accesorios) 1.7000 mo", "Mula de carga (Transportes) 21.2500 mo"};
    QTest::newRow("-100 % gives everything away") << "vende: Maza\nrecargo: -100\n"
                                                  << QStringList{"Maza (Armas › Contundentes) 0.0000 mo"};
    // 3 × 1.015625 = 3.046875, which rounds to 3.0469; cutting it off would give 3.0468.
    QTest::newRow("rounded at the fourth decimal") << "vende: Cuerda\nrecargo: +1,5625 %\n"
                                                   << QStringList{"Cuerda (Accesorios) 3.0469 mo"};
    // The later price for Daga, 7.25, replaces the 3. Neither the general 50 nor the article's own
    // 10 changes Hacha de mano, which costs 12.5 on both its lines.
    QTest::newRow("a fixed price, which no markup touches, on every line of its name")
        << "vende: Armas › Filo, Armas › Arrojadizas\nrecargo: 50\nrecargo Hacha de mano: 10\n"
           "precio hacha de mano: 12,5 mo\nprecio Daga: 3\nprecio Daga: 7.25\n"
        << QStringList{"Hacha de mano (Armas › Filo) 12.5000 mo", "Daga (Armas › Filo) 7.2500 mo",
                       "Hacha de mano (Armas › Arrojadizas) 12.5000 mo"};
}

void TestTiendas::precios()
{
    QFETCH(QString, reglas);
    QFETCH(QStringList, filas);

    const Tienda t = unaTienda(reglas);
    const QList<FilaTienda> f = filasTienda(t, catalogo());
    QCOMPARE(::filas(f, true), filas);
    // This compares each row's fijo with whether the shop has any fixed price at all. It holds
    // because the one case with fixed prices sets one for every article it carries; a case mixing
    // fixed and computed prices would need another check.
    for (const FilaTienda &fila : f)
        QCOMPARE(fila.fijo, !t.precios.isEmpty());
}

void TestTiendas::recargoDemasiado()
{
    // A markup that would make a price too large for one is passed over for
    // the next one, on that article only: Cicuta (400) gets the family's,
    // Tembladera (90) still takes it.
    const QString enorme = "3" + QString(38, u'0');
    const Tienda t =
        unaTienda("vende: Hierbas › Veneno\nrecargo Hierbas: 10\nrecargo Hierbas › Veneno: " + enorme + "\n");
    QList<HallazgoTienda> h;
    const QList<FilaTienda> f = filasTienda(t, catalogo(), &h);
    QCOMPARE(f.size(), 2);
    // Tembladera takes the huge markup: 90 × (100 + 3e38) / 100, about 2.7e38, still fits. The
    // expected text is worked out in long double and then narrowed to Real, so that it has the
    // same digits as the row.
    QCOMPARE(textoPrecioFila(f[0].precio), textoPrecio(Real(90.0L * (100.0L + 3e38L) / 100.0L)));
    QCOMPARE(textoPrecioFila(f[1].precio), "440.0000 mo");
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].fallo, FalloTienda::recargoDesborda);
    QCOMPARE(h[0].linea, 4);
    QCOMPARE(h[0].columna, 27);
}

void TestTiendas::existencias()
{
    // Drawn by hand from std::mt19937's outputs for seed 7 and the
    // distribution's reduction of each (its multiply-and-shift by i + 1): of
    // the 13 rows, the shuffle leaves these four in front.
    const Tienda t = unaTienda("existencias: 4\n");
    const QList<FilaTienda> todas = filasTienda(t, catalogo());
    const QStringList siete = filas(existenciasTienda(t, todas, 7));
    // These names depend on the 13 rows and their order as much as on the seed. After a change to
    // the articles in ficheros() they must be worked out again.
    QCOMPARE(siete, (QStringList{"Cuerda", "Lanza", "Tembladera", "Mula de carga"}));
    QCOMPARE(filas(existenciasTienda(t, todas, 7)), siete);
    // Other numbers draw other stocks, each of four in the window's order.
    QSet<QString> distintas;
    for (quint32 n : {1u, 2u, 3u, 999999u}) {
        const QList<FilaTienda> e = existenciasTienda(t, todas, n);
        QCOMPARE(e.size(), 4);
        // Strictly rising indexes prove two things at once: the drawn rows are back in the
        // catalogue's order, and no row was drawn twice.
        for (qsizetype i = 1; i < e.size(); ++i)
            QVERIFY(e[i - 1].articulo < e[i].articulo);
        distintas.insert(filas(e).join(u'/'));
    }
    // Different seeds may draw the same four rows, of the 715 sets possible among 13, so this asks
    // for more than one stock among the four seeds and not for four.
    QVERIFY(distintas.size() > 1);
}

void TestTiendas::existenciasMasQueLasQueVende()
{
    // The shop sells five weapons: a stock equal to that, one above it and one far above it must
    // each give all the rows in order, without reading past the end.
    for (const char *k : {"5", "6", "1000"}) {
        const Tienda t = unaTienda(QStringLiteral("vende: Armas\nexistencias: %1\n").arg(k));
        const QList<FilaTienda> todas = filasTienda(t, catalogo());
        QCOMPARE(filas(existenciasTienda(t, todas, 42)), filas(todas));
    }
    // Without a stock rule the seed has no effect and the five rows come back whole.
    const Tienda sin = unaTienda("vende: Armas\n");
    QCOMPARE(existenciasTienda(sin, filasTienda(sin, catalogo()), 1).size(), 5);
}

void TestTiendas::nadaQueVender()
{
    const Tienda t = unaTienda("vende: Armas\nno vende: Armas\nexistencias: 3\n");
    const QList<FilaTienda> f = filasTienda(t, catalogo());
    QVERIFY(f.isEmpty());
    QVERIFY(existenciasTienda(t, f, 1).isEmpty());
    // With 0 articles the line says "no vende nada" and leaves out the stock, though the shop has
    // a rule for 3.
    QCOMPARE(descripcionTienda(t, 0), "Ciudad · sin recargo · no vende nada");
    // An empty catalogue: every shop carries nothing.
    const CatalogoTiendas vacio({});
    QVERIFY(vacio.articulos().isEmpty());
    QVERIFY(filasTienda(unaTienda(""), vacio).isEmpty());
    QList<HallazgoTienda> h;
    filasTienda(unaTienda("vende: Armas, Daga\n"), vacio, &h);
    // Armas is a family, known even when the catalogue holds no articles, so it is no finding.
    // Daga can only be matched to an article, and here there is none.
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].texto, "Daga");
}

void TestTiendas::descripcion_data()
{
    QTest::addColumn<QString>("reglas");
    QTest::addColumn<int>("mostradas");
    QTest::addColumn<QString>("descripcion");

    // The count shown is the one passed in, not the rule's: the third row has a stock of 3 and 1
    // article shown. That row also sets "sin recargo general", used when there are markups for
    // targets only, apart from plain "sin recargo".
    QTest::newRow("place, markup, stock") << "lugar: pueblo\nrecargo: 20\nexistencias: 12\n"
                                          << 12 << "Pueblo · recargo +20 % · 12 artículos en existencias";
    QTest::newRow("a decimal markup below 0") << "lugar: granja\nrecargo: -12.5 %\n"
                                              << 1234 << "Granja · recargo -12,5 % · 1.234 artículos";
    QTest::newRow("markups of targets only") << "recargo Armas: 5\nexistencias: 3\n"
                                             << 1 << "Ciudad · sin recargo general · 1 artículo en existencias";
    QTest::newRow("no markup") << "" << 1 << "Ciudad · sin recargo · 1 artículo";
    // 0.1 has no exact binary form, so printing the stored value in full would show stray digits;
    // the text must be the short "+0,1 %".
    QTest::newRow("a markup no Real holds exactly") << "recargo: 0,1\n" << 2 << "Ciudad · recargo +0,1 % · 2 artículos";
}

void TestTiendas::descripcion()
{
    QFETCH(QString, reglas);
    QFETCH(int, mostradas);
    QFETCH(QString, descripcion);

    QCOMPARE(descripcionTienda(unaTienda(reglas), mostradas), descripcion);
}

void TestTiendas::unMillonDeLineasEnBlanco()
{
    QByteArray bytes = "[A]\r\n";
    for (int i = 0; i < 500000; ++i)
        bytes += "\r\n \t\n";
    bytes += "recargo: x\r\n";
    QElapsedTimer reloj;
    reloj.start();
    const LecturaTiendas l = leeTiendas(bytes);
    // The two seconds are there to catch a reader whose time grows faster than the text, for
    // instance one that counts lines again from the start; the finding's line number below shows
    // that the count stayed right.
    QVERIFY2(reloj.elapsed() < 2000, "a million blank lines read slowly");
    QCOMPARE(l.tiendas.size(), 1);
    QCOMPARE(l.hallazgos.size(), 1);
    QCOMPARE(l.hallazgos[0].linea, 1000002);
}

void TestTiendas::nombreDe255()
{
    // One Ñ and 254 ñ make 255 characters, and 255 bytes in code page 1252. The search below is in
    // capitals and must still match the mostly lower-case name.
    QString nombre = QString(254, u'ñ');
    nombre.prepend(u'Ñ');
    const QByteArray bytes = en1252("[" + nombre + "]\nvende: " + nombre + "\n");
    const LecturaTiendas l = leeTiendas(bytes);
    QCOMPARE(l.tiendas.size(), 1);
    QCOMPARE(l.tiendas[0].nombre, nombre);
    QCOMPARE(buscaTienda(l.tiendas, nombre.toUpper()), &l.tiendas[0]);
    const QList<HallazgoTienda> h = revisaTiendas(l, catalogo());
    QCOMPARE(h.size(), 1);
    // The name is a shop's and not an article's, so "vende" cannot find it. The finding must quote
    // all 255 characters uncut, and nothing in the catalogue is near enough to suggest.
    QCOMPARE(h[0].fallo, FalloTienda::objetivo);
    QCOMPARE(h[0].texto, nombre);
    QCOMPARE(h[0].sugerencia, QString());
}

void TestTiendas::muestra()
{
    // The sample shops read whole against the sample catalogue, and use every rule.
    const QDir carpeta(qEnvironmentVariable("FERIVO_CATALOGUE"));
    // The article files come from the folder named by FERIVO_CATALOGUE. A missing one ends the
    // test at its QVERIFY, before a catalogue is built with a family short.
    std::map<Familia, QByteArray> bytes;
    for (Familia f :
         {Familia::accesorios, Familia::transportes, Familia::armaduras, Familia::armas, Familia::plantas}) {
        QFile fichero(carpeta.filePath(nombreFichero(f)));
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        bytes[f] = fichero.readAll();
    }
    const Cargado cargado(bytes);
    const CatalogoTiendas c(cargado.fuentes());
    QFile fichero(carpeta.filePath(nombreFicheroTiendas()));
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    const QByteArray datos = fichero.readAll();
    // Equal counts mean that no LF stands without its CR, so the sample file has CR LF line ends
    // throughout.
    QCOMPARE(datos.count('\n'), datos.count("\r\n"));
    const LecturaTiendas l = leeTiendas(datos);
    const QList<HallazgoTienda> h = revisaTiendas(l, c);
    // The findings are printed before the check that there are none, so that a failure tells which
    // line of the sample is wrong.
    for (const HallazgoTienda &x : h)
        qWarning("line %d column %d: %s", x.linea, x.columna, qPrintable(x.texto));
    QVERIFY(h.isEmpty());
    QVERIFY(l.tiendas.size() >= 3 && l.tiendas.size() <= 4);
    bool lugar = false, vende = false, noVende = false, propio = false, conObjetivo = false, precio = false,
         existencias = false;
    for (const Tienda &t : l.tiendas) {
        // A shop that writes "lugar: ciudad" looks the same as one with no such rule, so only a
        // place other than the city proves the rule is used.
        lugar |= t.lugar != Lugar::ciudad;
        vende |= !t.vende.isEmpty();
        noVende |= !t.noVende.isEmpty();
        // The conditional chooses which of the two flags to set: a markup with an empty target is
        // the shop's own, and the rest are for a target.
        for (const RecargoTienda &r : t.recargos)
            (r.objetivo.texto.isEmpty() ? propio : conObjetivo) = true;
        precio |= !t.precios.isEmpty();
        existencias |= t.existencias.has_value();
        QVERIFY(!filasTienda(t, c).isEmpty());
    }
    // The flags gather over the shops together, so one shop need not use them all. Selling
    // something, checked in the loop, is asked of each shop.
    QVERIFY(lugar && vende && noVende && propio && conObjetivo && precio && existencias);
}

// Makes a main with a QCoreApplication and no windows, so the tests run without a display. The moc
// file included after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTiendas)
#include "tst_tiendas.moc"
