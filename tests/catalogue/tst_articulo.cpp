/*
 * Exercises ListaArticulos, a list of article records searched by position or by the name at the
 * start of a text line. Each test builds its own list through anadearticulo and then checks what
 * the searches return, a null pointer standing for no record. Between them they cover the empty
 * list, negative and too large positions, names that are cut or repeated, and use after
 * eliminalistas. The last one repeats the work with 100,000 records.
 */
#include "articulo.h"

#include <QTest>

namespace {

// The price doubles as a mark: the name searches tell records with equal or similar names apart by
// it.
TArticulo articulo(const QString &nombre, double precio = 0)
{
    TArticulo a;
    a.nombre = nombre;
    a.preciociudad = precio;
    return a;
}

} // namespace

class TestArticulo : public QObject
{
    Q_OBJECT

private slots:
    void emptyList();
    void buscaposicion_data();
    void buscaposicion();
    void buscanombre_data();
    void buscanombre();
    void anadearticuloCutsTexts();
    void appendAfterRelease();
    void longChain();
};

void TestArticulo::emptyList()
{
    ListaArticulos lista;
    QVERIFY(lista.isEmpty());
    QCOMPARE(lista.buscaposicion(-1), nullptr);
    QCOMPARE(lista.buscaposicion(0), nullptr);
    QCOMPARE(lista.buscanombre(u"Daga|"), nullptr);
    // Releasing a list that holds nothing must leave it empty and usable.
    lista.eliminalistas();
    QVERIFY(lista.isEmpty());
    QCOMPARE(lista.size(), 0);
}

void TestArticulo::buscaposicion_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("nombre"); // empty: no record

    // A negative position gives the first record, not null; only positions past the end find
    // nothing.
    QTest::newRow("no line selected") << -1 << "Mula";
    QTest::newRow("other negative") << -7 << "Mula";
    QTest::newRow("first") << 0 << "Mula";
    QTest::newRow("second") << 1 << "Carreta";
    QTest::newRow("third") << 2 << "Barca";
    QTest::newRow("just past the tail") << 3 << "";
    QTest::newRow("far past the tail") << 1000 << "";
}

void TestArticulo::buscaposicion()
{
    QFETCH(int, k);
    QFETCH(QString, nombre);

    ListaArticulos lista;
    for (const char *n : {"Mula", "Carreta", "Barca"})
        lista.anadearticulo(articulo(QString::fromLatin1(n)));
    QCOMPARE(lista.size(), 3);

    const TArticulo *encontrado = lista.buscaposicion(k);
    // An empty name in the table means that null is expected. Otherwise a missing record is
    // compared as an empty string, so the test fails without following a null pointer.
    if (nombre.isEmpty())
        QCOMPARE(encontrado, nullptr);
    else
        QCOMPARE(encontrado ? encontrado->nombre : QString(), nombre);
}

// The key is the line's text up to its first '|', or the whole line if there is none, and it must
// equal the stored name exactly, blanks and case included. A bar in the very first place is part
// of the key, as "|Rara|1 as.|" finds the record "|Rara".
void TestArticulo::buscanombre_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<double>("precio"); // -1: no record

    const QString largo = QStringLiteral("Espada bastarda de los reyes del norte antiguo"); // 46
    QTest::newRow("exact") << "Daga|M as.|0.4/0.6|" << 1.0;
    QTest::newRow("duplicate, first wins") << "Daga|otra|CONTUNDENTE|" << 1.0;
    QTest::newRow("other case") << "DAGA|" << -1.0;
    QTest::newRow("lower case record") << "espada|" << 3.0;
    QTest::newRow("key with seven spaces") << "Maza       |1 as.|" << 4.0;
    QTest::newRow("name without the spaces") << "Maza|1 as.|" << 5.0;
    QTest::newRow("two spaces match nothing") << "Maza  |" << -1.0;
    QTest::newRow("line starting with bar") << "|Rara|1 as.|" << 6.0;
    QTest::newRow("line without bar") << "espada" << 3.0;
    QTest::newRow("unknown name") << "Lanza|" << -1.0;
    QTest::newRow("empty line") << "" << -1.0;
    // The record keeps 40 of the 46 characters while the key keeps them all, so they differ; the
    // next row cuts the key to 40 and finds it.
    QTest::newRow("name over 40 characters") << largo + "|1 as.|" << -1.0;
    QTest::newRow("first 40 of a long name") << largo.first(40) + "|" << 7.0;
}

void TestArticulo::buscanombre()
{
    QFETCH(QString, linea);
    QFETCH(double, precio);

    ListaArticulos lista;
    // The two "Daga" differ only in price: getting 1 rather than 2 shows that the search stops at
    // the earlier record.
    lista.anadearticulo(articulo(QStringLiteral("Daga"), 1));
    lista.anadearticulo(articulo(QStringLiteral("Daga"), 2));
    lista.anadearticulo(articulo(QStringLiteral("espada"), 3));
    lista.anadearticulo(articulo(QStringLiteral("Maza       "), 4));
    lista.anadearticulo(articulo(QStringLiteral("Maza"), 5));
    lista.anadearticulo(articulo(QStringLiteral("|Rara"), 6));
    lista.anadearticulo(articulo(QStringLiteral("Espada bastarda de los reyes del norte antiguo"), 7));

    const TArticulo *encontrado = lista.buscanombre(linea);
    if (precio < 0)
        QCOMPARE(encontrado, nullptr);
    else
        QCOMPARE(encontrado ? double(encontrado->preciociudad) : -1.0, precio);
}

// Names are cut to 40 characters and descriptions to 78. desc2 is exactly 78 long and must come
// back whole, and the accented letters show that characters are counted, not UTF-8 bytes.
void TestArticulo::anadearticuloCutsTexts()
{
    TArticulo a;
    a.nombre = QString(45, u'ñ');
    a.desc1 = QString(100, u'é');
    a.desc2 = QString(78, u'x');
    a.preciogranja = 1;
    a.preciopueblo = 2;
    a.preciociudad = 3;
    a.peso1 = 4;
    a.peso2 = 5;

    ListaArticulos lista;
    lista.anadearticulo(a);
    const TArticulo *guardado = lista.buscaposicion(0);
    QVERIFY(guardado);
    QCOMPARE(guardado->nombre, QString(40, u'ñ'));
    QCOMPARE(guardado->desc1, QString(78, u'é'));
    QCOMPARE(guardado->desc2, a.desc2);
    QCOMPARE(double(guardado->preciogranja), 1.0);
    QCOMPARE(double(guardado->preciopueblo), 2.0);
    QCOMPARE(double(guardado->preciociudad), 3.0);
    QCOMPARE(double(guardado->peso1), 4.0);
    QCOMPARE(double(guardado->peso2), 5.0);
}

void TestArticulo::appendAfterRelease()
{
    ListaArticulos lista;
    lista.anadearticulo(articulo(QStringLiteral("Vieja")));
    lista.anadearticulo(articulo(QStringLiteral("Vieja 2")));
    lista.eliminalistas();
    QVERIFY(lista.isEmpty());
    QCOMPARE(lista.buscaposicion(0), nullptr);

    // The tail link must not outlive the records it pointed into.
    lista.anadearticulo(articulo(QStringLiteral("Nueva")));
    // A second record checks that the link left by the first one after the release is good as
    // well.
    lista.anadearticulo(articulo(QStringLiteral("Nueva 2")));
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.buscaposicion(0)->nombre, QStringLiteral("Nueva"));
    QCOMPARE(lista.buscaposicion(1)->nombre, QStringLiteral("Nueva 2"));
    QCOMPARE(lista.buscaposicion(2), nullptr);
}

// A release that called itself once per record could run out of stack at this length. Both ways
// out are tried: eliminalistas on a full list, then the destructor on the same list filled again.
void TestArticulo::longChain()
{
    constexpr int total = 100000;
    {
        ListaArticulos lista;
        for (int i = 0; i < total; ++i)
            lista.anadearticulo(articulo(QString::number(i), i));
        QCOMPARE(lista.size(), total);
        QCOMPARE(lista.buscaposicion(total - 1)->nombre, QString::number(total - 1));
        // Each price equals its index, so it proves which record was found; whole numbers of this
        // size are exact even in single precision.
        QCOMPARE(lista.buscanombre(u"99998|")->preciociudad, Real(99998));
        lista.eliminalistas();
        QVERIFY(lista.isEmpty());

        for (int i = 0; i < total; ++i)
            lista.anadearticulo(articulo(QString::number(i)));
        // Released by the destructor at the end of the scope.
    }
}

QTEST_GUILESS_MAIN(TestArticulo)
#include "tst_articulo.moc"
