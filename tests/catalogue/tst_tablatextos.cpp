#include "tablatextos.h"

#include <QTest>

class TestTablaTextos : public QObject
{
    Q_OBJECT

private slots:
    void numbersInOrder();
};

void TestTablaTextos::numbersInOrder()
{
    // Far more texts than the table starts with, so that it grows many times;
    // texts that are prefixes of one another, and the empty one.
    TablaTextos tabla;
    QStringList textos = {QString(), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ba")};
    for (int i = 0; i < 2000; ++i)
        textos << QStringLiteral("palabra %1").arg(i);
    for (qsizetype n = 0; n < textos.size(); ++n)
        QCOMPARE(tabla.anade(textos[n]), n);
    QCOMPARE(tabla.size(), textos.size());
    for (qsizetype n = 0; n < textos.size(); ++n) {
        QCOMPARE(tabla.anade(textos[n]), n);
        QCOMPARE(tabla.busca(textos[n]), n);
        QCOMPARE(tabla.texto(n), textos[n]);
    }
    QCOMPARE(tabla.size(), textos.size());
    QCOMPARE(tabla.busca(u"b"), -1);
    QCOMPARE(tabla.busca(u"palabra 2000"), -1);
    QCOMPARE(tabla.textos(), textos.join(QString()));
}

QTEST_APPLESS_MAIN(TestTablaTextos)
#include "tst_tablatextos.moc"
