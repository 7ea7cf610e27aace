// The command line that every program declares: what its help, version and
// errors say, and that each program's man page names every option of its help.
#include "lineaordenes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestLineaOrdenes : public QObject
{
    Q_OBJECT

private slots:
    void ayuda();
    void errores_data();
    void errores();
    void valores();
    void paginaDeManual_data();
    void paginaDeManual();
};

namespace {

// A program of each kind of option: without value, with one, and an argument.
struct Ejemplo
{
    LineaOrdenes linea{QStringLiteral("ferivo-ejemplo"), QStringLiteral("Hace lo que hace.")};
    const QCommandLineOption rapido =
        linea.opcion({QStringLiteral("r"), QStringLiteral("rapido")}, QStringLiteral("Deprisa.\nSin mirar."));
    const QCommandLineOption salida = linea.opcion({QStringLiteral("o"), QStringLiteral("salida")},
                                                   QStringLiteral("Escribe en FICHERO."), QStringLiteral("FICHERO"));
    Ejemplo()
    {
        linea.argumento(QStringLiteral("CARPETA"), QStringLiteral("La carpeta."), QStringLiteral("[CARPETA]"));
    }
};

} // namespace

void TestLineaOrdenes::ayuda()
{
    Ejemplo e;
    const LineaOrdenes::Lectura lectura = e.linea.lee({QStringLiteral("x"), QStringLiteral("-h")});
    QCOMPARE(lectura.accion, LineaOrdenes::Accion::Ayuda);
    QCOMPARE(lectura.texto, QStringLiteral("Uso: ferivo-ejemplo [opciones] [CARPETA]\n"
                                           "Hace lo que hace.\n"
                                           "\n"
                                           "Opciones:\n"
                                           "  -h, --help            Muestra esta ayuda y termina.\n"
                                           "  -v, --version         Muestra la versión y termina.\n"
                                           "  -r, --rapido          Deprisa.\n"
                                           "                        Sin mirar.\n"
                                           "  -o, --salida FICHERO  Escribe en FICHERO.\n"
                                           "\n"
                                           "Argumentos:\n"
                                           "  CARPETA               La carpeta.\n"));
    QCOMPARE(e.linea.lee({QStringLiteral("x"), QStringLiteral("--version")}).texto,
             QStringLiteral("ferivo-ejemplo " FERIVO_VERSION "\n"));
    QCOMPARE(e.linea.nombresOpciones(),
             (QStringList{"-h", "--help", "-v", "--version", "-r", "--rapido", "-o", "--salida"}));
}

void TestLineaOrdenes::errores_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("texto");

    const QString vease = QStringLiteral(" (véase «ferivo-ejemplo --help»)");
    QTest::newRow("unknown long option") << QStringList{"--lento"} << "opción desconocida «--lento»" + vease;
    QTest::newRow("unknown one-letter long option") << QStringList{"--x"} << "opción desconocida «--x»" + vease;
    QTest::newRow("unknown short option") << QStringList{"-x"} << "opción desconocida «-x»" + vease;
    QTest::newRow("value to an option without one")
        << QStringList{"--rapido=2"} << "la opción «--rapido» no lleva valor" + vease;
    QTest::newRow("value missing") << QStringList{"--salida"} << "falta el valor de la opción «--salida»" + vease;
}

void TestLineaOrdenes::errores()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, texto);
    Ejemplo e;
    const LineaOrdenes::Lectura lectura = e.linea.lee(QStringList{QStringLiteral("x")} + argumentos);
    QCOMPARE(lectura.accion, LineaOrdenes::Accion::Error);
    QCOMPARE(lectura.texto, QStringLiteral("ferivo-ejemplo: ") + texto);
}

void TestLineaOrdenes::valores()
{
    Ejemplo e;
    const QStringList argumentos = {"x", "-r", "--salida=hoja.pdf", "mesa"};
    QCOMPARE(e.linea.lee(argumentos).accion, LineaOrdenes::Accion::Seguir);
    QVERIFY(e.linea.activa(e.rapido));
    QCOMPARE(e.linea.valor(e.salida), QStringLiteral("hoja.pdf"));
    QCOMPARE(e.linea.argumentos(), QStringList{"mesa"});
}

void TestLineaOrdenes::paginaDeManual_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("pagina");
    // FERIVO_PROGRAMAS: program|man page|program|man page...
    const QStringList pares = QStringLiteral(FERIVO_PROGRAMAS).split(u'|');
    for (qsizetype i = 0; i + 1 < pares.size(); i += 2)
        QTest::newRow(qPrintable(pares[i].section(u'/', -1))) << pares[i] << pares[i + 1];
}

void TestLineaOrdenes::paginaDeManual()
{
    QFETCH(QString, programa);
    QFETCH(QString, pagina);

    QProcess proceso;
    proceso.start(programa, {QStringLiteral("--help")});
    QVERIFY(proceso.waitForFinished());
    QCOMPARE(proceso.exitCode(), 0);
    const QString ayuda = QString::fromLocal8Bit(proceso.readAllStandardOutput());
    const QString opciones = ayuda.section(QStringLiteral("\nOpciones:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression nombre(QStringLiteral("^  ((-[^ ,]+)(, -[^ ,]+)*)"),
                                           QRegularExpression::MultilineOption);
    QStringList nombres;
    for (const QRegularExpressionMatch &m : nombre.globalMatch(opciones))
        nombres << m.captured(1).split(QStringLiteral(", "));
    QVERIFY2(nombres.contains(QStringLiteral("--help")), qPrintable(ayuda));

    QFile fichero(pagina);
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    // roff writes a minus sign as "\-".
    const QString manual = QString::fromUtf8(fichero.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const QString &n : std::as_const(nombres)) {
        const QRegularExpression aparece(QStringLiteral("(^|[^-\\w])") + QRegularExpression::escape(n)
                                         + QStringLiteral("($|[^-\\w])"));
        QVERIFY2(manual.contains(aparece), qPrintable(QStringLiteral("%1 does not name %2").arg(pagina, n)));
    }
}

QTEST_GUILESS_MAIN(TestLineaOrdenes)
#include "tst_lineaordenes.moc"
