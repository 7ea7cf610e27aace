#include "catalogo.h"

#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray bytesDe(const QString &ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(ruta));
    return fichero.readAll();
}

// Each sample file's text, up to its Ctrl-Z, repeated `veces` times.
void escribeRepetida(const QString &carpeta, int veces)
{
    for (Familia familia : todasLasFamilias) {
        QByteArray muestra = bytesDe(qEnvironmentVariable("FERIVO_CATALOGUE") + u'/' + nombreFichero(familia));
        if (const qsizetype fin = muestra.indexOf('\x1a'); fin >= 0)
            muestra.truncate(fin);
        QFile fichero(carpeta + u'/' + nombreFichero(familia));
        if (!fichero.open(QIODevice::WriteOnly) || !fichero.write(muestra.repeated(veces)))
            qFatal("cannot write %s", qPrintable(fichero.fileName()));
    }
}

QStringList lineasDe(const LineasCarga &lineas)
{
    QStringList texto;
    for (const LineaCatalogo &l : lineas)
        texto << l.linea;
    return texto;
}

// What the loader gives for the family's file on this thread alone.
struct Esperado
{
    QStringList lineas;
    qsizetype articulos = 0;
    qsizetype hallazgos = 0;
};

Esperado esperado(const QString &carpeta, Familia familia)
{
    ListaArticulos lista;
    QList<Hallazgo> hallazgos;
    const ResultadoCarga r = cargaFichero(familia, carpeta + u'/' + nombreFichero(familia), lista, &hallazgos);
    return {lineasDe(r.lineas), lista.size(), hallazgos.size()};
}

void comparaCon(const Catalogo &catalogo, const QString &carpeta)
{
    for (Familia familia : todasLasFamilias) {
        const Esperado e = esperado(carpeta, familia);
        QCOMPARE(lineasDe(catalogo[familia].lineas), e.lineas);
        QCOMPARE(catalogo[familia].articulos.size(), e.articulos);
        QCOMPARE(catalogo[familia].hallazgos.size(), e.hallazgos);
    }
}

} // namespace

// A catalogue big enough that its families are taken apart at once, on their
// threads: what they give must be what each loader gives alone.
class TestCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void cargaGrandeEnHilos()
    {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        escribeRepetida(carpeta.path(), 300);
        qint64 bytes = 0;
        for (Familia familia : todasLasFamilias)
            bytes += QFileInfo(carpeta.filePath(nombreFichero(familia))).size();
        QVERIFY2(bytes > 4 * 1024 * 1024, "the catalogue is too small to be read on threads");

        Catalogo catalogo = cargaCatalogo(carpeta.path());
        QVERIFY(catalogo.completo());
        comparaCon(catalogo, carpeta.path());

        // The reload takes the families apart on the same threads, again and
        // again, over the records it frees; then a smaller catalogue.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(recargaCatalogo(catalogo, carpeta.path()), std::nullopt);
            comparaCon(catalogo, carpeta.path());
        }
        escribeRepetida(carpeta.path(), 2);
        QCOMPARE(recargaCatalogo(catalogo, carpeta.path()), std::nullopt);
        comparaCon(catalogo, carpeta.path());
    }
};

QTEST_GUILESS_MAIN(TestCatalogo)
#include "tst_catalogo.moc"
