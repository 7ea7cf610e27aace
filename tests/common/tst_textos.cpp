/*
 * Checks the conversions between text and numbers, the 40-bit Real, the code page 1252 decoding,
 * the tables for daily items and the messages for system errors. The reading functions are fed
 * good and malformed texts, and the writing ones values that sit on rounding and grouping limits.
 * Tests with a _data function run once per row of its table; the others hold their cases in the
 * body. They share no state and can run in any order.
 */
#include "cp1252.h"
#include "magia.h"
#include "real.h"
#include "textos.h"

#include <QTest>

#include <cerrno>
#include <cmath>
#include <limits>

// Several slots are named like the function they test, so their bodies call it with a leading
// "::"; without it the name would find the slot itself.
class TestTextos : public QObject
{
    Q_OBJECT

private slots:
    void numero_data();
    void numero();
    void entero_data();
    void entero();
    void numeroDePrecio_data();
    void numeroDePrecio();
    void textoFijo_data();
    void textoFijo();
    void precios();
    void cuenta_data();
    void cuenta();
    void realKeepsFortyBits();
    void realRange();
    void codePage();
    void dailyItemTables();
    void systemErrors_data();
    void systemErrors();
};

void TestTextos::numero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "5" << 5.0;
    QTest::newRow("decimal") << "5.25" << 5.25;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("leading blanks") << "   1.5" << 1.5;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("exponent") << "2E1" << 20.0;
    QTest::newRow("small exponent") << "25e-1" << 2.5;
    QTest::newRow("signed exponent") << "1.5E+2" << 150.0;
    // A malformed text counts as 0 as a whole: "1,5" does not give the 1 before the comma.
    QTest::newRow("comma") << "1,5" << 0.0;
    // Blanks are skipped only in front; one behind the number spoils it, and a tab is not skipped
    // even in front.
    QTest::newRow("trailing blank") << "1.5 " << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("exponent without digits") << "5E" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("hex") << "0x10" << 0.0;
    QTest::newRow("tab before") << "\t5" << 0.0;
    // Beyond the range the result is 0, not infinity, and a value too small to hold is 0 too.
    QTest::newRow("out of range") << "1E39" << 0.0;
    QTest::newRow("too small") << "1E-40" << 0.0;
    QTest::newRow("largest order") << "1E38" << 1e38;
}

// The tolerance is relative: 20 may be off by 2e-10, while a row that expects 0 has no margin and
// must get exactly 0.
void TestTextos::numero()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const long double got = ::numero(text);
    // 40 significant bits: compare to the relative precision a Real keeps.
    QVERIFY2(std::fabs(got - value) <= std::fabs(value) * 1e-11L, qPrintable(QString::number(double(got), 'g', 17)));
}

// The valid column separates a real 0 from a text that is no integer, which numero above cannot
// tell apart. In invalid rows the value is not looked at.
void TestTextos::entero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "50" << true << 50;
    QTest::newRow("blanks and sign") << "  -7" << true << -7;
    QTest::newRow("plus") << "+12" << true << 12;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("trailing letter") << "1a" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("decimal") << "2.5" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
}

void TestTextos::entero()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<int> got = leeEntero(text);
    QCOMPARE(got.has_value(), valid);
    QCOMPARE(esEntero(text), valid);
    // An empty optional must not be dereferenced.
    if (valid)
        QCOMPARE(*got, value);
}

void TestTextos::numeroDePrecio_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("price text") << "150.0000 mo" << 150.0;
    QTest::newRow("whole price") << "61 mo" << 61.0;
    QTest::newRow("no blank") << "12.5" << 12.5;
    QTest::newRow("empty") << "" << 0.0;
    // The blank that ends the number is the one after it; a blank in front does not cut the text
    // to nothing.
    QTest::newRow("leading blank skipped") << " 5 mo" << 5.0;
    QTest::newRow("not a number") << "abc mo" << 0.0;
}

void TestTextos::numeroDePrecio()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(double(::numeroDePrecio(text)), value);
}

void TestTextos::textoFijo_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // 0.03125 is 1/32, exact in binary, so it is a true tie at the fourth decimal and goes away
    // from zero, to 0.0313; its negative goes to -0.0313.
    QTest::newRow("half up at the fifth decimal") << 0.03125 << 4 << "0.0313";
    QTest::newRow("half") << 0.5 << 4 << "0.5000";
    QTest::newRow("whole") << 150.0 << 4 << "150.0000";
    QTest::newRow("negative") << -3.0 << 4 << "-3.0000";
    QTest::newRow("negative half away") << -0.03125 << 4 << "-0.0313";
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("negative rounding to zero") << -0.00001 << 4 << "0.0000";
    // The carry runs through the nines and adds a digit in front.
    QTest::newRow("carry") << 9.99995 << 4 << "10.0000";
    QTest::newRow("one decimal, quarter") << 0.25 << 1 << "0.3";
    QTest::newRow("one decimal, whole") << 12.0 << 1 << "12.0";
    QTest::newRow("two decimals") << 25.0 << 2 << "25.00";
    QTest::newRow("whole, half away") << 42.5 << 0 << "43";
    QTest::newRow("whole, negative half") << -2.5 << 0 << "-3";
    QTest::newRow("whole, below half") << 4248.49 << 0 << "4248";
    // The rounding works on the stored value: the double nearest to 0.15 is slightly less than
    // 0.15, so it is no tie and goes down to 0.1.
    QTest::newRow("binary just below half") << 0.15 << 1 << "0.1";
    QTest::newRow("large") << 11682400.0 << 4 << "11682400.0000";
}

void TestTextos::textoFijo()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(::textoFijo(value, decimals), text);
}

void TestTextos::precios()
{
    QCOMPARE(textoPrecio(Real(12.5)), QStringLiteral("12.5000 mo"));
    QCOMPARE(textoPrecio(Real(0.05)), QStringLiteral("0.0500 mo"));
    QCOMPARE(textoPrecioEntero(Real(42.5)), QStringLiteral("43 mo"));
    QCOMPARE(textoPrecioEntero(Real(4)), QStringLiteral("4 mo"));
}

void TestTextos::cuenta_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
    QTest::newRow("one") << qint64(1) << QStringLiteral("1");
    QTest::newRow("three digits") << qint64(999) << QStringLiteral("999");
    QTest::newRow("four digits") << qint64(1234) << QStringLiteral("1.234");
    QTest::newRow("six digits") << qint64(500000) << QStringLiteral("500.000");
    QTest::newRow("seven digits") << qint64(1234567) << QStringLiteral("1.234.567");
    QTest::newRow("negative") << qint64(-12345) << QStringLiteral("-12.345");
    // The sign does not count as a digit, so three digits get no point after it.
    QTest::newRow("negative, three digits") << qint64(-123) << QStringLiteral("-123");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QStringLiteral("9.223.372.036.854.775.807");
}

void TestTextos::cuenta()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(::cuenta(n), text);
    // Only exactly 1 takes the singular; 0 and the negative numbers take the plural.
    const QString avisos = QLatin1String(n == 1 ? " aviso" : " avisos");
    QCOMPARE(::cuenta(n, u"aviso", u"avisos"), text + avisos);
    QCOMPARE(cuentaAvisos(n), text + avisos);
    // Ungrouped, for the checker's summary lines.
    const QString digitos = QString::number(n);
    QCOMPARE(::cuenta(n, Miles::sinAgrupar), digitos);
    QCOMPARE(cuentaAvisos(n, Miles::sinAgrupar), digitos + avisos);
}

void TestTextos::realKeepsFortyBits()
{
    // 1 + 2^-39 is held; 1 + 2^-41 rounds back to 1.
    QCOMPARE(double(Real(1.0L + std::ldexp(1.0L, -39))), double(1.0L + std::ldexp(1.0L, -39)));
    QCOMPARE(double(Real(1.0L + std::ldexp(1.0L, -41))), 1.0);
    // 0.1 is not exact in binary; a Real keeps fewer bits of it than a double.
    QVERIFY(Real(0.1L).value() != 0.1);
    // At 0.1 the last of 40 bits is worth 2^-43, so rounding to nearest is off by at most 2^-44,
    // about 5.7e-14, well inside the limit.
    QVERIFY(std::fabs(Real(0.1L).value() - 0.1) < 1e-12);
    // Arithmetic runs in long double and is rounded when stored.
    const Real third = 1.0L / 3.0L;
    // Rounded to 40 bits, a third is too large by 2^-41 / 3, so the long double sum is 1 + 2^-41.
    // That excess is dropped when the sum is stored.
    const Real sum = third + third + third;
    QCOMPARE(double(sum), 1.0);
}

// Out of range, a Real becomes 0 on either side of the scale, for both signs and for infinity.
// 1e38 still fits.
void TestTextos::realRange()
{
    QCOMPARE(double(Real(1e39L)), 0.0);
    QCOMPARE(double(Real(-1e39L)), 0.0);
    QCOMPARE(double(Real(1e-40L)), 0.0);
    QCOMPARE(double(Real(1e38L)) > 0, true);
    QCOMPARE(double(Real(std::numeric_limits<long double>::infinity())), 0.0);
}

void TestTextos::codePage()
{
    QCOMPARE(desde1252(QByteArrayView("Poci\xf3n \x80 a\xf1o")), QStringLiteral("Poción € año"));
    // One character per byte: lengths count characters.
    QCOMPARE(desde1252(QByteArrayView("\xc1\xc9\xcd")).size(), 3);
    // Decoding piece by piece gives what decoding the whole text gives, for
    // every byte.
    QByteArray todos;
    // The counter is an int because a char cannot reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const Decodificador1252 decodifica;
    QCOMPARE(decodifica(todos), desde1252(todos));
    QCOMPARE(decodifica(todos.sliced(200, 10)), desde1252(todos).sliced(200, 10));
}

void TestTextos::dailyItemTables()
{
    // The functions take a position in this list, not the level itself: position 2 is level 3 and
    // position 20 is level 25, as the texts below show.
    QCOMPARE(listaNiveles().size(), numeroNiveles);
    QCOMPARE(listaNiveles().last(), QStringLiteral("50"));
    QCOMPARE(precioNivel(0), 15);
    QCOMPARE(precioNivel(22), 10584);
    QCOMPARE(multiplicadorReino(0, false, 0), 1);
    QCOMPARE(multiplicadorReino(1, false, 0), 2);
    QCOMPARE(multiplicadorReino(0, true, 4), 20);
    QCOMPARE(multiplicadorReino(1, true, 10), 202);
    QCOMPARE(textoObjetoDiario(2, 2, false), QStringLiteral("Objeto diario, nivel 3, 2 veces al dia."));
    // One use a day changes "veces" to "vez".
    QCOMPARE(textoObjetoDiario(20, 1, true), QStringLiteral("Objeto diario, nivel 25, 1 vez al dia, es inteligente."));
}

void TestTextos::systemErrors_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("full disk") << ENOSPC << QStringLiteral("no queda espacio en el disco");
    QTest::newRow("file size limit") << EFBIG << QStringLiteral("el fichero pasa del tamaño máximo permitido");
    QTest::newRow("no such file") << ENOENT << QStringLiteral("no existe el fichero o la carpeta");
    QTest::newRow("permission") << EACCES << QStringLiteral("no hay permiso");
    QTest::newRow("read-only") << EROFS << QStringLiteral("el sistema de ficheros es de solo lectura");
    // 0 is no system error and gets its own text; a number without a known reason is shown as it
    // is, so that it can be looked up.
    QTest::newRow("none") << 0 << QStringLiteral("error desconocido");
    QTest::newRow("unknown") << 4321 << QStringLiteral("error del sistema n.º 4321");
}

void TestTextos::systemErrors()
{
    QFETCH(int, numero);
    QFETCH(QString, motivo);
    QCOMPARE(motivoSistema(numero), motivo);
}

QTEST_GUILESS_MAIN(TestTextos)
#include "tst_textos.moc"
