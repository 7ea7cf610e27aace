/*
 * Checks the haggling rules against fixed numbers: which band a roll falls in, which class a price
 * falls in, and how actualizatotal turns a dialog's state into a modifier, a multiplier and a
 * total. States come mainly from porDefecto, which fills in what the buy or sell dialog would
 * hold; a test then changes the fields it cares about and runs the state against the tables picked
 * by tablas. A total can be a price or a message, so expected values are compared as text. Nothing
 * is carried from one test to the next.
 */
#include "regateo.h"
#include "textos.h"

#include <QTest>

#include <algorithm>

// Names a set of tables in a data row.
enum class Trato { Compra, Venta };
// QTest stores the cells of a data table by metatype, so both types are declared here, outside the
// unnamed namespace, for addColumn and QFETCH to use them.
Q_DECLARE_METATYPE(Trato)
Q_DECLARE_METATYPE(EstadoRegateo)

namespace {

const TablasMercado &tablas(Trato trato)
{
    return trato == Trato::Compra ? tablasCompra : tablasVenta;
}

// The form defaults of each dialog with a roll and a price text.
EstadoRegateo porDefecto(Trato trato, const QString &tirada, const QString &precio = QStringLiteral("150.0000 mo"))
{
    EstadoRegateo e;
    // The market item with multiplier 1.0 is at position 1 in the buying list and at 2 in the
    // selling one, so the default total depends on the roll and the price alone.
    e.tipomer = trato == Trato::Compra ? 1 : 2;
    // The class and the text come from the same price and agree here: 150 gives class 2. They are
    // separate inputs of actualizatotal, so a test that changes precioreal must also refresh
    // precio if it wants them to match.
    e.precio = clasePrecio(numeroDePrecio(precio));
    e.precioreal = precio;
    e.tirada = tirada;
    return e;
}

} // namespace

// QTest runs the private slots in the order they are declared, and each slot ending in _data fills
// the rows for the slot of the same name without the ending.
class TestRegateo : public QObject
{
    Q_OBJECT

private slots:
    void bandas_data();
    void bandas();
    void clasesDePrecio_data();
    void clasesDePrecio();
    void resultado_data();
    void resultado();
    void tiradaNoValida_data();
    void tiradaNoValida();
    void multiplicador_data();
    void multiplicador();
    void alcanceModificador_data();
    void alcanceModificador();
    void letraDesconocida();
};

void TestRegateo::bandas_data()
{
    QTest::addColumn<int>("tirada");
    QTest::addColumn<int>("esperada");
    // Pairs on both sides of the band edges. Between 6 and 95 a band spans five rolls, so 50 falls
    // in 46 to 50, band 11; from 96 on the bands widen, and 201 opens the last one. The two final
    // pairs are the extremes of buying: -99 with the lowest modifier -265 gives -364, and 999 with
    // the highest, 100, gives 1099.
    const std::pair<int, int> filas[] = {
        {-99, 1},  {-51, 1},  {-50, 2},  {0, 2},    {5, 2},    {6, 3},    {10, 3},    {11, 4},   {50, 11},
        {91, 20},  {95, 20},  {96, 21},  {120, 21}, {121, 22}, {140, 22}, {141, 23},  {160, 23}, {161, 24},
        {180, 24}, {181, 25}, {200, 25}, {201, 26}, {999, 26}, {-364, 1}, {1099, 26},
    };
    for (const auto &[tirada, esperada] : filas)
        QTest::addRow("%d", tirada) << tirada << esperada;
}

void TestRegateo::bandas()
{
    QFETCH(int, tirada);
    QFETCH(int, esperada);
    QCOMPARE(banda(tirada), esperada);
}

void TestRegateo::clasesDePrecio_data()
{
    // Each class starts exactly at its lower limit: 9.9999 is still class 0 and 10 is class 1. A
    // negative price shares class 0 with zero.
    QTest::addColumn<double>("precio");
    QTest::addColumn<int>("clase");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("9.9999") << 9.9999 << 0;
    QTest::newRow("10") << 10.0 << 1;
    QTest::newRow("99.9999") << 99.9999 << 1;
    QTest::newRow("100") << 100.0 << 2;
    QTest::newRow("499.9999") << 499.9999 << 2;
    QTest::newRow("500") << 500.0 << 3;
    QTest::newRow("999.9999") << 999.9999 << 3;
    QTest::newRow("1000") << 1000.0 << 4;
    QTest::newRow("negative") << -5.0 << 0;
}

void TestRegateo::clasesDePrecio()
{
    QFETCH(double, precio);
    QFETCH(int, clase);
    QCOMPARE(clasePrecio(Real(precio)), clase);
}

void TestRegateo::resultado_data()
{
    QTest::addColumn<Trato>("trato");
    QTest::addColumn<EstadoRegateo>("estado");
    QTest::addColumn<QString>("modtirada");
    QTest::addColumn<QString>("multiplicaprecio");
    QTest::addColumn<QString>("preciototal");

    // These shorten the rows below: the dialog's defaults with a price of 150, where only the roll
    // varies.
    const auto compra = [](const char *tirada) { return porDefecto(Trato::Compra, QString::fromLatin1(tirada)); };
    const auto venta = [](const char *tirada) { return porDefecto(Trato::Venta, QString::fromLatin1(tirada)); };

    // Defaults of the buy dialog: "130" on the bare roll, "175" on the modified one.
    QTest::newRow("buy 50") << Trato::Compra << compra("50") << "-15"
                            << "1.0"
                            << "262.5000 mo";
    // A roll is read twice, first bare and then with the modifier added. A starred message met by
    // the bare roll settles the matter and carries the "SM:" mark, as 3 does here.
    QTest::newRow("buy starred on bare roll") << Trato::Compra << compra("3") << "-15"
                                              << "1.0"
                                              << "SM:No tengo.";
    // The bare 15 lies in band 4 and settles nothing; 15 - 15 = 0 lies in band 2, whose starred
    // message now appears without the mark.
    QTest::newRow("buy starred on modified roll") << Trato::Compra << compra("15") << "-15"
                                                  << "1.0"
                                                  << "No tengo.";
    // Only a starred cell stops the bare roll. 20 meets an unstarred message and goes on to the
    // modified roll, 5, which gives the text.
    QTest::newRow("buy plain message on bare roll passes") << Trato::Compra << compra("20") << "-15"
                                                           << "1.0"
                                                           << "No tengo.";
    // A blank or a plus sign before the digits is accepted; a blank after them is refused in
    // tiradaNoValida.
    QTest::newRow("buy leading blank") << Trato::Compra << compra(" 50") << "-15"
                                       << "1.0"
                                       << "262.5000 mo";
    QTest::newRow("buy plus sign") << Trato::Compra << compra("+50") << "-15"
                                   << "1.0"
                                   << "262.5000 mo";
    // 999 - 15 = 984 is in the last band, which pays 60 % when buying: 150 × 0.60 = 90.
    QTest::newRow("buy 999") << Trato::Compra << compra("999") << "-15"
                             << "1.0"
                             << "90.0000 mo";

    // Defaults of the sell dialog give no modifier: every roll meets its own band.
    QTest::newRow("sell 50") << Trato::Venta << venta("50") << "0"
                             << "1.0"
                             << "52.5000 mo";
    QTest::newRow("sell 3") << Trato::Venta << venta("3") << "0"
                            << "1.0"
                            << "SM:No tengo.";
    QTest::newRow("sell 201") << Trato::Venta << venta("201") << "0"
                              << "1.0"
                              << "225.0000 mo";
    QTest::newRow("sell -99") << Trato::Venta << venta("-99") << "0"
                              << "1.0"
                              << "SM:Te intentan estafar.";
    QTest::newRow("sell -51") << Trato::Venta << venta("-51") << "0"
                              << "1.0"
                              << "SM:Te intentan estafar.";
    QTest::newRow("sell -50") << Trato::Venta << venta("-50") << "0"
                              << "1.0"
                              << "SM:No tengo.";
    QTest::newRow("sell 5") << Trato::Venta << venta("5") << "0"
                            << "1.0"
                            << "SM:No tengo.";
    QTest::newRow("sell 6") << Trato::Venta << venta("6") << "0"
                            << "1.0"
                            << "7.5000 mo";
    QTest::newRow("sell 10") << Trato::Venta << venta("10") << "0"
                             << "1.0"
                             << "7.5000 mo";
    QTest::newRow("sell 11") << Trato::Venta << venta("11") << "0"
                             << "1.0"
                             << "15.0000 mo";
    QTest::newRow("sell 95") << Trato::Venta << venta("95") << "0"
                             << "1.0"
                             << "90.0000 mo";
    QTest::newRow("sell 96") << Trato::Venta << venta("96") << "0"
                             << "1.0"
                             << "105.0000 mo";
    QTest::newRow("sell 120") << Trato::Venta << venta("120") << "0"
                              << "1.0"
                              << "105.0000 mo";
    QTest::newRow("sell 121") << Trato::Venta << venta("121") << "0"
                              << "1.0"
                              << "112.5000 mo";
    QTest::newRow("sell 200") << Trato::Venta << venta("200") << "0"
                              << "1.0"
                              << "180.0000 mo";

    // The multiplier here is 0.25, shown as "0.3" with one decimal. The total uses the unrounded
    // value: 100 × 1.50 × 0.25 = 37.5, where 0.3 would give 45.
    EstadoRegateo saturado = porDefecto(Trato::Venta, QStringLiteral("201"), QStringLiteral("100.0000 mo"));
    saturado.tipomer = 0;
    QTest::newRow("sell saturated") << Trato::Venta << saturado << "0"
                                    << "0.3"
                                    << "37.5000 mo";

    // With modifier 0 both readings of the roll meet the same cell, so the missing "SM:" shows
    // that the bare roll passed it over and the second reading gave the message.
    EstadoRegateo calle = venta("28");
    calle.donde = 1;
    QTest::newRow("sell two-zero message cell") << Trato::Venta << calle << "0"
                                                << "1.0"
                                                << "No tengo.";

    // For the seasonal item the multiplier is otro plus one, so 11 gives 12: 150 × 1.75 × 12 =
    // 3150.
    EstadoRegateo estacional = compra("50");
    estacional.tipomer = mercadoEstacional;
    estacional.otro = 11;
    QTest::newRow("buy seasonal 12") << Trato::Compra << estacional << "-15"
                                     << "12.0"
                                     << "3150.0000 mo";

    EstadoRegateo ilegal = compra("-60");
    ilegal.donde = 3;
    QTest::newRow("buy armed robbery") << Trato::Compra << ilegal << "-15"
                                       << "1.0"
                                       << "Robo a mano armada.";

    // A price text that is no number still gives a valid result with a total of zero. Its class is
    // worked out again too, which moves the modifier from -15 to 25.
    EstadoRegateo malPrecio = compra("50");
    malPrecio.precioreal = QStringLiteral("gratis");
    malPrecio.precio = clasePrecio(numeroDePrecio(malPrecio.precioreal));
    QTest::newRow("price that does not convert") << Trato::Compra << malPrecio << "25"
                                                 << "1.0"
                                                 << "0.0000 mo";

    // Granja, Enorme, Único, Imprescindible: the lowest buying modifier.
    EstadoRegateo peor = compra("300");
    // The class is set to 4 while the price text stays at 150: the class only steers the modifier.
    // 300 - 265 = 35 meets the same "175" as the default roll of 50, hence the same total.
    peor.lugar = 0;
    peor.precio = 4;
    peor.rareza = 0;
    peor.utilidad = 0;
    QTest::newRow("buy lowest modifier") << Trato::Compra << peor << "-265"
                                         << "1.0"
                                         << "262.5000 mo";
}

void TestRegateo::resultado()
{
    QFETCH(Trato, trato);
    QFETCH(EstadoRegateo, estado);
    const ResultadoRegateo r = actualizatotal(tablas(trato), estado);
    QTEST(r.modtirada, "modtirada");
    QTEST(r.multiplicaprecio, "multiplicaprecio");
    QTEST(r.preciototal, "preciototal");
    // A roll that ends in a message is still a valid roll; only text that is no whole number
    // clears this flag.
    QVERIFY(r.tiradaValida);
    QCOMPARE(r.otroVisible, estado.tipomer == mercadoEstacional);
}

void TestRegateo::tiradaNoValida_data()
{
    QTest::addColumn<QString>("tirada");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("sign only") << "-";
    QTest::newRow("trailing letter") << "1a";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("decimal") << "1.5";
}

void TestRegateo::tiradaNoValida()
{
    QFETCH(QString, tirada);
    for (Trato trato : {Trato::Compra, Trato::Venta}) {
        // The modifier and the multiplier don't depend on the roll, so they are filled in even
        // when the roll is refused; only the total stays empty.
        const ResultadoRegateo r = actualizatotal(tablas(trato), porDefecto(trato, tirada));
        QVERIFY(!r.tiradaValida);
        QVERIFY(r.preciototal.isEmpty());
        QCOMPARE(r.modtirada, trato == Trato::Compra ? QStringLiteral("-15") : QStringLiteral("0"));
        QCOMPARE(r.multiplicaprecio, QStringLiteral("1.0"));
    }
}

void TestRegateo::multiplicador_data()
{
    QTest::addColumn<Trato>("trato");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("totales");
    // On a price of 100 a roll of 96 with Mercader meets "105" when buying
    // (modified roll 81) and "070" when selling (no modifier).
    QTest::newRow("buy") << Trato::Compra << QStringList{"0.5", "1.0", "2.0", "3.0", "4.0", "10.0", "1.0"}
                         << QStringList{"52.5000 mo",  "105.0000 mo",  "210.0000 mo", "315.0000 mo",
                                        "420.0000 mo", "1050.0000 mo", "105.0000 mo"};
    // The selling list starts with the rounded "0.3", but its total is 70 × 0.25 = 17.5.
    QTest::newRow("sell") << Trato::Venta << QStringList{"0.3", "0.5", "1.0", "1.5", "2.0", "3.0", "1.0"}
                          << QStringList{"17.5000 mo",  "35.0000 mo",  "70.0000 mo", "105.0000 mo",
                                         "140.0000 mo", "210.0000 mo", "70.0000 mo"};
}

void TestRegateo::multiplicador()
{
    QFETCH(Trato, trato);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, totales);
    // 100 is in the same price class as the default 150, so the modifier stays at -15 when buying
    // and 0 when selling.
    EstadoRegateo e = porDefecto(trato, QStringLiteral("96"), QStringLiteral("100.0000 mo"));
    // Both lists are indexed by market item, so each needs an entry for every item up to
    // numeroMercados.
    for (int item = 0; item < numeroMercados; ++item) {
        e.tipomer = item;
        const ResultadoRegateo r = actualizatotal(tablas(trato), e);
        QCOMPARE(r.multiplicaprecio, textos[item]);
        QCOMPARE(r.preciototal, totales[item]);
        QCOMPARE(r.otroVisible, item == mercadoEstacional);
    }
    // "Producto estacional" multiplies by the item of otro plus one.
    e.tipomer = mercadoEstacional;
    for (int otro = 0; otro < 12; ++otro) {
        e.otro = otro;
        const ResultadoRegateo r = actualizatotal(tablas(trato), e);
        QCOMPARE(r.multiplicaprecio, textoFijo(otro + 1, 1));
        // The last total listed is the one for a multiplier of 1, so it serves as the unit: buying
        // with otro at 11 expects 105 × 12 = 1260.
        const Real uno = numeroDePrecio(totales.last());
        QCOMPARE(r.preciototal, textoPrecio(uno * (otro + 1)));
    }
}

void TestRegateo::alcanceModificador_data()
{
    QTest::addColumn<Trato>("trato");
    QTest::addColumn<int>("menor");
    QTest::addColumn<int>("mayor");
    QTest::newRow("buy") << Trato::Compra << -265 << 100;
    QTest::newRow("sell") << Trato::Venta << -270 << 50;
}

void TestRegateo::alcanceModificador()
{
    QFETCH(Trato, trato);
    QFETCH(int, menor);
    QFETCH(int, mayor);
    // Starting both at zero is enough because the expected ranges lie on both sides of it. A range
    // wholly above or below zero would need other starting values.
    int min = 0;
    int max = 0;
    EstadoRegateo e;
    for (e.lugar = 0; e.lugar < numeroLugares; ++e.lugar) {
        for (e.precio = 0; e.precio < numeroPrecios; ++e.precio) {
            for (e.rareza = 0; e.rareza < numeroRarezas; ++e.rareza) {
                for (e.utilidad = 0; e.utilidad < numeroUtilidades; ++e.utilidad) {
                    // The roll is left as the state starts, since the modifier is worked out
                    // whatever the roll is.
                    const int m = actualizatotal(tablas(trato), e).modtirada.toInt();
                    min = std::min(min, m);
                    max = std::max(max, m);
                }
            }
        }
    }
    QCOMPARE(min, menor);
    QCOMPARE(max, mayor);
}

// A letter the message table does not know shows nothing, starred or not.
void TestRegateo::letraDesconocida()
{
    TablaResultados resultados;
    // Every band gets the same row, so the roll doesn't matter: columns 0 and 1 hold the unknown
    // letter with and without a star, 2 and 3 a plain 100 %.
    for (auto &fila : resultados)
        fila = {"*x ", " x ", "100", "100"};
    // Empty modifier tables add nothing and the multipliers are all 1, so the total depends on the
    // result cell alone.
    const TablasMercado raras = {
        .lugarPorPrecio = {},
        .rareza = {},
        .utilidad = {},
        .multiplicador = {1, 1, 1, 1, 1, 1},
        .resultados = resultados,
    };
    EstadoRegateo e = porDefecto(Trato::Compra, QStringLiteral("50"));
    for (int donde : {0, 1}) {
        e.donde = donde;
        const ResultadoRegateo r = actualizatotal(raras, e);
        QVERIFY(r.tiradaValida);
        QVERIFY(r.preciototal.isEmpty());
    }
    // The same tables with a percentage column still give a price, 100 % of 150, so the empty
    // totals above come from the letter and not from the tables.
    e.donde = 2;
    QCOMPARE(actualizatotal(raras, e).preciototal, QStringLiteral("150.0000 mo"));
}

// The tests open no window, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestRegateo)
#include "tst_regateo.moc"
