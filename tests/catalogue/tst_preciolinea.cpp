/*
 * Loads small catalogues from memory and checks which record, and so which price, belongs to each
 * displayed line, then how the price text depends on family and place. cargaDatos fills the record
 * list and returns the display lines, articulosDeLineas pairs lines with records, and
 * textoPrecioArticulo turns a record into text. Qt Test runs each test once per row of its _data
 * function, and each run builds its own list or record.
 */
#include "preciolinea.h"

#include <QTest>

// Lets a QVariant carry the enum, which is how addColumn and QFETCH pass it from the table to the
// test.
Q_DECLARE_METATYPE(Familia)
Q_DECLARE_METATYPE(Lugar)

class TestPrecioLinea : public QObject
{
    Q_OBJECT

private slots:
    void recordOfEachLine_data();
    void recordOfEachLine();
    void priceShown_data();
    void priceShown();
};

void TestPrecioLinea::recordOfEachLine_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<QByteArray>("bytes");
    // The city price of each line's record, "-" for none.
    QTest::addColumn<QStringList>("precios");

    // Both entries are named "Vela": a lookup by name would give 3 twice, so the 6 shows that the
    // position decides.
    QTest::newRow("accessories by position")
        << Familia::accesorios << QByteArray("Vela  0 asaltos\r\n1|2|3|\r\nVela  1 asalto\r\n4|5|6|\r\n")
        << QStringList{"3.0000 mo", "6.0000 mo"};
    QTest::newRow("an entry cut short reads its price as 0")
        << Familia::transportes << QByteArray("Mula  50\r\n1|2|3|\r\nCarro  30\r\n")
        << QStringList{"3.0000 mo", "0.0000 mo"};
    // The third line shows 2, the price of the first "Daga", and not the 9 of its own entry.
    QTest::newRow("weapons by name, the first of a repeated one")
        << Familia::armas
        << QByteArray("Daga|1|1/1|1|0|01|FILO|\r\n2|\r\nHacha|1|1/1|1|0|01|FILO|\r\n5|\r\n"
                      "Daga|2|2/2|2|0|02|ARROJADIZA|\r\n9|\r\n")
        << QStringList{"2.0000 mo", "5.0000 mo", "2.0000 mo"};
    QTest::newRow("herbs by name, a category in no box kept in order")
        << Familia::plantas
        << QByteArray("Salvia| t-D-3|hoja|masticar|3|Aturdimiento|\r\nuno\r\ndos\r\n8|\r\n"
                      "Ruda| t-D-3|hoja|masticar|3|Ninguna|\r\nuno\r\ndos\r\n4.5|\r\n")
        << QStringList{"8.0000 mo", "4.5000 mo"};
}

void TestPrecioLinea::recordOfEachLine()
{
    QFETCH(Familia, familia);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, precios);

    ListaArticulos lista;
    const ResultadoCarga carga = cargaDatos(familia, bytes, lista);
    const QList<const TArticulo *> articulos = articulosDeLineas(familia, lista, carga.lineas);
    // One entry per line, null where a line has no record, keeps the prices below in step with the
    // lines.
    QCOMPARE(articulos.size(), carga.lineas.size());
    QStringList obtenidos;
    for (const TArticulo *articulo : articulos)
        obtenidos << (articulo ? textoPrecioArticulo(articulo, familia, Lugar::ciudad) : QStringLiteral("-"));
    QCOMPARE(obtenidos, precios);
}

void TestPrecioLinea::priceShown_data()
{
    QTest::addColumn<Familia>("familia");
    QTest::addColumn<Lugar>("lugar");
    QTest::addColumn<QString>("precio");

    QTest::newRow("accessories at the farm") << Familia::accesorios << Lugar::granja << "1.0000 mo";
    QTest::newRow("transports in the village") << Familia::transportes << Lugar::pueblo << "2.0000 mo";
    QTest::newRow("accessories in the city") << Familia::accesorios << Lugar::ciudad << "3.0000 mo";
    // From here on the place asked for does not decide: armour asked for in the city gives 1,
    // weapons asked for at the farm give 3.
    QTest::newRow("armour shows its farm price") << Familia::armaduras << Lugar::ciudad << "1.0000 mo";
    QTest::newRow("weapons show their city price") << Familia::armas << Lugar::granja << "3.0000 mo";
    QTest::newRow("herbs show their city price") << Familia::plantas << Lugar::pueblo << "3.0000 mo";
}

void TestPrecioLinea::priceShown()
{
    QFETCH(Familia, familia);
    QFETCH(Lugar, lugar);
    QFETCH(QString, precio);

    // Three different prices let the text tell which field was read.
    TArticulo articulo;
    articulo.preciogranja = 1;
    articulo.preciopueblo = 2;
    articulo.preciociudad = 3;
    QCOMPARE(textoPrecioArticulo(&articulo, familia, lugar), precio);
    QCOMPARE(textoPrecioArticulo(nullptr, familia, lugar), QString());
}

QTEST_GUILESS_MAIN(TestPrecioLinea)
#include "tst_preciolinea.moc"
