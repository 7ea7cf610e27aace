#include "diseno.h"
#include "propiedades.h"

#include <QTest>

// The design engine without a window: multiplier, lines, order and total.
class TestDiseno : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data", and runs the test once for
    // each row added there. Renaming one of a pair without the other leaves the test without its
    // rows.
    void materialYPeso_data();
    void materialYPeso();
    void orden_data();
    void orden();
    void totalPonderado();
    void precioDeLinea_data();
    void precioDeLinea();
    void corte_data();
    void corte();
    void vacia();
    void entradasExisten();
};

void TestDiseno::materialYPeso_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("peso");
    QTest::addColumn<int>("lista"); // item of the weight list shown
    QTest::addColumn<QString>("multiplicador");
    QTest::addColumn<QString>("lineaMaterial");
    QTest::addColumn<QString>("lineaPeso");
    QTest::addColumn<bool>("aumento");
    QTest::addColumn<bool>("disminucion");
    QTest::addColumn<QString>("precio"); // of a base price of 10

    // The bonus is padded to three characters, sign included, hence the two blanks before "+0" and
    // the single one before "-50" or "+10".
    QTest::newRow("iron, normal") << 4 << int(PesoNormal) << 0 << "x 1.00"
                                  << "Bonificación de  +0 Hierro"
                                  << "Peso normal." << false << false << "10.0000 mo";
    QTest::newRow("stone") << 0 << int(PesoNormal) << 0 << "x 0.10"
                           << "Bonificación de -50 Piedra"
                           << "Peso normal." << false << false << "1.0000 mo";
    QTest::newRow("wood as stone") << 1 << int(PesoNormal) << 0 << "x 0.10"
                                   << "Bonificación de -30 Madera"
                                   << "Peso normal." << false << false << "1.0000 mo";
    QTest::newRow("bone") << 2 << int(PesoNormal) << 0 << "x 0.25"
                          << "Bonificación de -20 Hueso"
                          << "Peso normal." << false << false << "2.5000 mo";
    QTest::newRow("enchanted iron") << 9 << int(PesoNormal) << 0 << "x 10.00"
                                    << "Bonificación de  +5 Hierro encantado"
                                    << "Peso normal." << false << false << "100.0000 mo";
    // The increase list runs upwards: item 0 is 120%, 1 is 140% and 2 is 160%. Here the multiplier
    // of 25.00 turns the base of 10 into 250.
    QTest::newRow("high steel 140%") << 6 << int(AumentarPeso) << 1 << "x 25.00"
                                     << "Bonificación de +10 Acero alto (II)"
                                     << "Pesa el 140% del peso máximo. Bonificación +10, penalización dinámica -10."
                                     << true << false << "250.0000 mo";
    QTest::newRow("eog 120%") << 14 << int(AumentarPeso) << 0 << "x 10002.00"
                              << "Bonificación de +30 Eog"
                              << "Pesa el 120% del peso máximo. Bonificación +5, penalización dinámica -5." << true
                              << false << "100020.0000 mo";
    QTest::newRow("mithril 160%") << 12 << int(AumentarPeso) << 2 << "x 1010.00"
                                  << "Bonificación de +20 Aleación de Mithril"
                                  << "Pesa el 160% del peso máximo. Bonificación +15, penalización dinámica -15."
                                  << true << false << "10100.0000 mo";
    // The decrease list runs from the slightest reduction to the greatest: item 0 is 95%-100% and
    // item 5 is 0%-19%. Its multiplier grows along the way.
    QTest::newRow("iron 0%-19%") << 4 << int(DisminuirPeso) << 5 << "x 501.00"
                                 << "Bonificación de  +0 Hierro"
                                 << "Pesa entre el 0%-19% del peso mínimo." << false << true << "5010.0000 mo";
    QTest::newRow("bronze 80%-94%") << 3 << int(DisminuirPeso) << 1 << "x 4.50"
                                    << "Bonificación de -10 Bronce"
                                    << "Pesa entre el 80%-94% del peso mínimo." << false << true << "45.0000 mo";
    // Weight matters even for the cheapest material: stone is x 0.10 at normal weight and x 1.60
    // in this band.
    QTest::newRow("stone 95%-100%") << 0 << int(DisminuirPeso) << 0 << "x 1.60"
                                    << "Bonificación de -50 Piedra"
                                    << "Pesa entre el 95%-100% del peso mínimo." << false << true << "16.0000 mo";
    QTest::newRow("white alloy 20%-39%") << 7 << int(DisminuirPeso) << 4 << "x 200.00"
                                         << "Bonificación de +15 Aleación blanca"
                                         << "Pesa entre el 20%-39% del peso mínimo." << false << true << "2000.0000 mo";
}

void TestDiseno::materialYPeso()
{
    QFETCH(int, material);
    QFETCH(int, peso);
    QFETCH(int, lista);
    QFETCH(QString, multiplicador);
    TDiseno diseno;
    diseno.preciobase = 10;
    EleccionMaterial eleccion;
    eleccion.material = material;
    eleccion.peso = peso;
    // Only the list that belongs to the choice counts.
    eleccion.aumento = peso == AumentarPeso ? lista : 2;
    // The list that does not belong gets its last item, not 0. An engine that read it by mistake
    // would take iron at normal weight for a 160% or a 0%-19% piece, and the expected x 1.00 would
    // fail.
    eleccion.disminucion = peso == DisminuirPeso ? lista : 5;
    const ResultadoDiseno r = diseno.actualizaprecio(eleccion);
    QCOMPARE(r.multiplicador, multiplicador);
    QFETCH(QString, lineaMaterial);
    QFETCH(QString, lineaPeso);
    // Comparing the whole list also proves that a design without properties has exactly these two
    // lines, in this order.
    QCOMPARE(r.lineas, QStringList({lineaMaterial, lineaPeso}));
    QTEST(r.muestraAumento, "aumento");
    QTEST(r.muestraDisminucion, "disminucion");
    // The base part is the base price times the multiplier.
    QTEST(r.preciofinal, "precio");
}

void TestDiseno::orden_data()
{
    QTest::addColumn<QList<double>>("precios"); // in the order of addition
    QTest::addColumn<QStringList>("lineas");    // the property lines, in list order
    QTest::addColumn<QString>("total");

    // The nth dearest property counts n times: 500 + 2 × 200 = 900, whichever was added first.
    QTest::newRow("dearer second") << QList<double>{200, 500} << QStringList{"p2 +500 mo.", "p1 +200 mo."}
                                   << "900.0000 mo";
    QTest::newRow("dearer first") << QList<double>{500, 200} << QStringList{"p1 +500 mo.", "p2 +200 mo."}
                                  << "900.0000 mo";
    // 1000 + 2 × 300 + 3 × 300 = 2500. The two equal prices keep their order of addition, p1
    // before p3, so the sort has to be stable.
    QTest::newRow("300 1000 300") << QList<double>{300, 1000, 300}
                                  << QStringList{"p2 +1000 mo.", "p1 +300 mo.", "p3 +300 mo."} << "2500.0000 mo";
    QTest::newRow("equal prices") << QList<double>{100, 100, 100}
                                  << QStringList{"p1 +100 mo.", "p2 +100 mo.", "p3 +100 mo."} << "600.0000 mo";
    QTest::newRow("equal after cheaper") << QList<double>{100, 50, 100}
                                         << QStringList{"p1 +100 mo.", "p3 +100 mo.", "p2 +50 mo."} << "450.0000 mo";
    // The weights go on growing past the third: 30 + 2 × 20 + 3 × 10 + 4 × 5 = 120.
    QTest::newRow("cheapest last") << QList<double>{10, 20, 30, 5}
                                   << QStringList{"p3 +30 mo.", "p2 +20 mo.", "p1 +10 mo.", "p4 +5 mo."}
                                   << "120.0000 mo";
    // A free property still gets its line, though it adds nothing to the total.
    QTest::newRow("free ones") << QList<double>{0, 7, 0} << QStringList{"p2 +7 mo.", "p1 +0 mo.", "p3 +0 mo."}
                               << "7.0000 mo";
}

void TestDiseno::orden()
{
    QFETCH(QList<double>, precios);
    TDiseno diseno;
    for (qsizetype i = 0; i < precios.size(); ++i)
        diseno.anade(TPropiedad(QStringLiteral("p%1").arg(i + 1), precios[i]));
    // preciobase is left at its default, and the expected totals hold the properties' sum alone.
    const ResultadoDiseno r = diseno.actualizaprecio({});
    QTEST(r.lineas.mid(2), "lineas");
    QTEST(r.preciofinal, "total");
}

void TestDiseno::totalPonderado()
{
    // 100 on high steel at 140%: 2500, then the dearest property once and the
    // next one twice.
    TDiseno diseno;
    diseno.preciobase = 100;
    diseno.anade(TPropiedad(QStringLiteral("Crítico extra máxima severidad C."), 300));
    // The dearer one is added last on purpose: 2500 + 1000 + 2 × 300 = 4100, while weighting by
    // order of addition would give 2500 + 300 + 2 × 1000 = 4800.
    diseno.anade(TPropiedad(QStringLiteral("Objeto sagrado."), 1000));
    EleccionMaterial eleccion;
    eleccion.material = 6;
    eleccion.peso = AumentarPeso;
    eleccion.aumento = 1;
    ResultadoDiseno r = diseno.actualizaprecio(eleccion);
    QCOMPARE(r.preciofinal, QStringLiteral("4100.0000 mo"));

    // Decimals of the base part and of the properties are kept.
    diseno.vacia();
    // vacia drops the properties but keeps preciobase, so the 100 from above has to be replaced
    // here.
    diseno.preciobase = 0.3;
    diseno.anade(TPropiedad(QStringLiteral("a"), 42.5));
    diseno.anade(TPropiedad(QStringLiteral("b"), 0.25));
    // Clears the increased weight too; otherwise bone would not be at its plain x 0.25.
    eleccion = {};
    eleccion.material = 2;
    r = diseno.actualizaprecio(eleccion);
    QCOMPARE(r.multiplicador, QStringLiteral("x 0.25"));
    QCOMPARE(r.preciofinal, QStringLiteral("43.0750 mo")); // 0.075 + 42.5 + 2 × 0.25
}

void TestDiseno::precioDeLinea_data()
{
    QTest::addColumn<double>("precio");
    QTest::addColumn<QString>("linea");
    QTest::newRow("whole") << 1000.0 << "x +1000 mo.";
    // Halves go up: rounding to the even neighbour would give 42 here and 0 for the next row.
    QTest::newRow("half up") << 42.5 << "x +43 mo.";
    QTest::newRow("one half") << 0.5 << "x +1 mo.";
    QTest::newRow("below half") << 2.4999 << "x +2 mo.";
    // Eight digits must come out in full, not in exponent form.
    QTest::newRow("large") << 11682400.0 << "x +11682400 mo.";
}

void TestDiseno::precioDeLinea()
{
    QFETCH(double, precio);
    TDiseno diseno;
    diseno.anade(TPropiedad(QStringLiteral("x"), precio));
    // value gives an empty string if the line is missing, so the comparison fails instead of
    // reading past the end.
    QTEST(diseno.actualizaprecio({}).lineas.value(2), "linea");
}

void TestDiseno::corte_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("guardado");
    const QString a79(79, u'a');
    QTest::newRow("79") << a79 << a79;
    QTest::newRow("80") << a79 + u'b' << a79 + u'b';
    // The limit is 80 characters: the "b" is the 80th and stays, the "c" is cut.
    QTest::newRow("81") << a79 + QStringLiteral("bc") << a79 + u'b';
    // Characters, not bytes: accented letters count once.
    const QString acentos =
        QString(16, u'á') + QString(16, u'é') + QString(16, u'í') + QString(16, u'ó') + QString(16, u'ú');
    QTest::newRow("accents") << acentos + QStringLiteral("ñ") << acentos;
    // A character outside the basic plane is one character and stays whole.
    const QString cara = QStringLiteral("\U0001F600");
    // The face takes two UTF-16 units, so the kept text is 81 units long but 80 characters. A cut
    // at 80 units would leave half a surrogate pair.
    QTest::newRow("astral at the end") << a79 + cara + u'z' << a79 + cara;
    QTest::newRow("astral past the end") << QString(80, u'b') + cara << QString(80, u'b');
    QTest::newRow("empty") << QString() << QString();
}

void TestDiseno::corte()
{
    QFETCH(QString, texto);
    const TPropiedad p(texto, 5);
    // The text is already cut when the property is built, before any design holds it.
    QTEST(p.texto, "guardado");
    TDiseno diseno;
    diseno.anade(p);
    QFETCH(QString, guardado);
    QCOMPARE(diseno.actualizaprecio({}).lineas.value(2), guardado + QStringLiteral(" +5 mo."));
}

void TestDiseno::vacia()
{
    TDiseno diseno;
    diseno.preciobase = 7;
    diseno.anade(TPropiedad(QStringLiteral("a"), 1));
    diseno.anade(TPropiedad(QStringLiteral("b"), 2));
    diseno.vacia();
    QVERIFY(diseno.listapropiedades().empty());
    const ResultadoDiseno r = diseno.actualizaprecio({});
    QCOMPARE(r.lineas.size(), 2);
    // The base price survives the emptying, and the default choice multiplies it by one.
    QCOMPARE(r.preciofinal, QStringLiteral("7.0000 mo"));
}

// Every input a property shows is one its designer has.
void TestDiseno::entradasExisten()
{
    for (const TablaPropiedades *tabla : {&propiedadesArma, &propiedadesArmadura}) {
        // Inputs are bits of a mask: a bit set for row i but absent from todas makes the result
        // nonzero. The failure message gives the row's index.
        for (int i = 0; i < int(tabla->filas.size()); ++i)
            QVERIFY2((entradasDe(*tabla, i) & ~tabla->todas) == 0, qPrintable(QString::number(i)));
    }
    // Pins both ends of the name list, so a name put before the first or after the last is
    // noticed.
    QCOMPARE(nombreEntrada(0), QStringLiteral("Label5"));
    QCOMPARE(nombreEntrada(numeroEntradas - 1), QStringLiteral("inteligente"));
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDiseno)
#include "tst_diseno.moc"
