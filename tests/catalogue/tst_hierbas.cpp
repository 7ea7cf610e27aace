/*
 * Table-driven checks of the text that a herb's catalogue line gives for its climate, terrain and
 * difficulty codes. Each row pairs a raw line with the expected result, three texts joined by
 * hyphens, where a code without text leaves its place empty but keeps its hyphen. The test
 * function then asks the checker's view of the same line, so both readings must agree on which
 * codes have text.
 */
#include "hierbas.h"

#include <QTest>

class TestHierbas : public QObject
{
    Q_OBJECT

private slots:
    void lineaCodigos_data();
    void lineaCodigos();
};

void TestHierbas::lineaCodigos_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("codigos");

    QTest::newRow("temperate mountain hard") << "Arnica|-m-M-5|Hoja|Infusion|+2|"
                                             << "Clima templado-Montaña-Difícil";
    // E has no terrain text, so the middle part is empty and two hyphens meet.
    QTest::newRow("terrain without text") << "Arnica|-m-E-5|Hoja|Infusion|+2|"
                                          << "Clima templado--Difícil";
    QTest::newRow("upper-case climate") << "Arnica|-A-M-5|Hoja|"
                                        << "-Montaña-Difícil";
    // Case matters: m is a climate, but only M is a terrain.
    QTest::newRow("lower-case terrain") << "Arnica|-m-m-5|Hoja|"
                                        << "Clima templado--Difícil";
    QTest::newRow("digit 0") << "Arnica|-m-M-0|Hoja|"
                             << "Clima templado-Montaña-";
    QTest::newRow("nothing known") << "Arnica|-x-x-x|Hoja|"
                                   << "--";
    QTest::newRow("first of every table") << "Raiz|-a-A-1|"
                                          << "Arido-Alpino-Rutina";
    QTest::newRow("last of every table") << "Raiz|-t-Z-9|"
                                         << "Clima fresco-Desierto-Absurdo";
    QTest::newRow("accented texts") << "Raiz|-h-B-2|"
                                    << "Caliente y humedo-Cañadas/uadis-Fácil";
    QTest::newRow("more accents") << "Raiz|-e-C-7|"
                                  << "Frios eternos-Bosque de coníferas (hoja perenne)-Extremadamente difícil";
    // Codes are found by position after the bar: of amZM95 the characters at 1, 3 and 5 are read,
    // giving m, M and 5.
    QTest::newRow("odd characters not read") << "Arnica|amZM95|Hoja|"
                                             << "Clima templado-Montaña-Difícil";
    QTest::newRow("no difficulty in line") << "Ortiga|-m-M"
                                           << "Clima templado-Montaña-";
    QTest::newRow("climate only") << "Ortiga|-m"
                                  << "Clima templado--";
    QTest::newRow("line ends at bar") << "Ortiga|"
                                      << "--";
    QTest::newRow("no bar") << "Ortiga -m-M-5"
                            << "--";
    QTest::newRow("empty line") << ""
                                << "--";
    // The search for the bar starts at the second character, so the codes come from -c-V-8.
    QTest::newRow("leading bar is part of name") << "|-m-M-5|-c-V-8|Hoja|"
                                                 << "Frio-Volcánico-Locura completa";
    QTest::newRow("leading bar only") << "|-m-M-5"
                                      << "--";
    QTest::newRow("bar as second character") << "R|-f-G-6|"
                                             << "Frio intenso (helado)-Glaciares y campos nevados-Muy difícil";
}

void TestHierbas::lineaCodigos()
{
    QFETCH(QString, linea);
    QFETCH(QString, codigos);
    // The :: is needed because the slot of the same name hides the function under test.
    QCOMPARE(::lineaCodigos(linea), codigos);

    // The codes that the checker reports are the ones this line leaves blank.
    const QStringList partes = codigos.split(u'-');
    // Splitting keeps empty parts, so even "--" gives three to compare, as long as no text holds a
    // hyphen itself.
    const auto codigosLinea = codigosHierba(linea);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(codigosLinea[i].conTexto, !partes[i].isEmpty());
}

QTEST_GUILESS_MAIN(TestHierbas)
#include "tst_hierbas.moc"
