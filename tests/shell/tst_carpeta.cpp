/*
 * Checks how leeOrden() turns a command line into an Orden: the action to take, the folder and the
 * text for the user. The two table-driven cases take their rows from the function with the _data
 * suffix and have preparaDatos() lay out the catalogues before they call leeOrden(). init() must
 * have set the current folder and the environment by then, as relative arguments and the catalogue
 * search depend on them. cleanup() leaves the temporary folder afterwards, so that the next init()
 * can delete it.
 */
#include "carpeta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Every case starts afresh in a temporary folder: a current folder "partida"
// with a folder "mesa" in it, the user's data folder "casa" ($XDG_DATA_HOME)
// and the installed data folders "vacio" and "sistema" ($XDG_DATA_DIRS),
// the catalogues in these made as a case needs them.
class TestCarpeta : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void carpeta_data();
    void carpeta();
    void error_data();
    void error();
    void ayudaYVersion();

private:
    QString ruta(const QString &relativa) const { return m_raiz.path() + u'/' + relativa; }
    void crea(const QString &relativa) const { QVERIFY(QDir().mkpath(ruta(relativa))); }
    void preparaDatos(bool usuario, bool muestra) const;

    QTemporaryDir m_raiz;
    QString m_actualAntes;
};

void TestCarpeta::init()
{
    QVERIFY(m_raiz.isValid());
    // Clears what the case before left. This deletes the root itself too; m_raiz keeps its path,
    // and mkpath() in crea() makes it again.
    QVERIFY(QDir(m_raiz.path()).removeRecursively());
    m_actualAntes = QDir::currentPath();
    crea(QStringLiteral("partida/mesa"));
    QVERIFY(QDir::setCurrent(ruta(QStringLiteral("partida"))));
    qputenv("XDG_DATA_HOME", ruta(QStringLiteral("casa")).toLocal8Bit());
    // "vacio" is never created, so the search for the sample has to go on past a missing folder to
    // reach "sistema".
    qputenv("XDG_DATA_DIRS", (ruta(QStringLiteral("vacio")) + u':' + ruta(QStringLiteral("sistema"))).toLocal8Bit());
}

void TestCarpeta::cleanup()
{
    QVERIFY(QDir::setCurrent(m_actualAntes));
}

void TestCarpeta::preparaDatos(bool usuario, bool muestra) const
{
    if (usuario) {
        crea(QStringLiteral("casa/ferivo/catalogo"));
    } else {
        // A file of that name is no catalogue.
        crea(QStringLiteral("casa/ferivo"));
        QFile fichero(ruta(QStringLiteral("casa/ferivo/catalogo")));
        QVERIFY(fichero.open(QIODevice::WriteOnly));
    }
    if (muestra)
        crea(QStringLiteral("sistema/ferivo/catalogo"));
}

void TestCarpeta::carpeta_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("usuario");
    QTest::addColumn<bool>("muestra");
    QTest::addColumn<QString>("carpeta"); // relative to the temporary root

    const QString menu = QStringLiteral("--catalogo-usuario");
    QTest::newRow("current folder") << QStringList{} << true << true << "partida";
    // Qt Test builds the rows before init() runs, so ruta() gives only a path here; the folder is
    // made later.
    QTest::newRow("absolute argument") << QStringList{ruta("partida/mesa")} << true << true << "partida/mesa";
    QTest::newRow("relative argument") << QStringList{"mesa"} << false << false << "partida/mesa";
    // From "partida", ".." goes up to the root and "partida/./mesa/" comes down again to "mesa".
    QTest::newRow("argument with dots") << QStringList{"../partida/./mesa/"} << false << false << "partida/mesa";
    QTest::newRow("menu: user's own catalogue") << QStringList{menu} << true << true << "casa/ferivo/catalogo";
    // The user's place holds a plain file here, so the search must reject it, pass "vacio" and end
    // in "sistema".
    QTest::newRow("menu: sample without one") << QStringList{menu} << false << true << "sistema/ferivo/catalogo";
}

void TestCarpeta::carpeta()
{
    QFETCH(QStringList, argumentos);
    QFETCH(bool, usuario);
    QFETCH(bool, muestra);
    QFETCH(QString, carpeta);
    preparaDatos(usuario, muestra);

    const Orden orden = leeOrden(QStringList{QStringLiteral("ferivo")} + argumentos);
    QCOMPARE(orden.texto, QString());
    QCOMPARE(orden.accion, Orden::Accion::Abrir);
    // Checked apart, since canonicalFilePath() below would resolve a relative path against the
    // current folder and let it pass.
    QVERIFY2(QDir::isAbsolutePath(orden.carpeta), qPrintable(orden.carpeta));
    // Canonical paths compare equal even where the temporary folder is reached through a symbolic
    // link. A missing path gives an empty string, so the expected folder has to exist.
    QCOMPARE(QFileInfo(orden.carpeta).canonicalFilePath(), QFileInfo(ruta(carpeta)).canonicalFilePath());
}

void TestCarpeta::error_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("motivo");
    // SinCarpeta for a right command line without a folder to open, which the
    // start-up also shows in a box; Error for a wrong command line.
    QTest::addColumn<Orden::Accion>("accion");

    const Orden::Accion sin = Orden::Accion::SinCarpeta;
    const Orden::Accion mal = Orden::Accion::Error;
    QTest::newRow("missing folder") << QStringList{"no/hay"} << "no existe la carpeta «no/hay»" << sin;
    // The text shows the break as a backslash and an n, which keeps the message on one line.
    QTest::newRow("line break in the folder") << QStringList{"no\nhay"} << "no existe la carpeta «no\\nhay»" << sin;
    QTest::newRow("a file") << QStringList{"fichero"} << "«fichero» es un fichero, no una carpeta" << sin;
    // An empty argument counts as a missing folder, whereas no argument at all means the current
    // one.
    QTest::newRow("empty argument") << QStringList{""} << "no existe la carpeta «»" << sin;
    QTest::newRow("two folders") << QStringList{"mesa", "."} << "sobra el argumento «.»: se lee una sola carpeta"
                                 << mal;
    QTest::newRow("folder and menu option")
        << QStringList{"mesa", "--catalogo-usuario"} << "indique una carpeta o --catalogo-usuario" << mal;
    // The beginning of a known option is not taken as short for it.
    QTest::newRow("unknown option") << QStringList{"--catalogo"} << "opción desconocida «--catalogo»" << mal;
    QTest::newRow("unknown short option") << QStringList{"-x"} << "opción desconocida «-x»" << mal;
    QTest::newRow("value to an option") << QStringList{"--version=2"} << "la opción «--version» no lleva valor" << mal;
    QTest::newRow("menu: no catalogue at all")
        << QStringList{"--catalogo-usuario"} << "ni catálogo de muestra instalado" << sin;
}

void TestCarpeta::error()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, motivo);
    QFETCH(Orden::Accion, accion);
    preparaDatos(false, false);
    QFile fichero(ruta(QStringLiteral("partida/fichero")));
    QVERIFY(fichero.open(QIODevice::WriteOnly));

    const Orden orden = leeOrden(QStringList{QStringLiteral("ferivo")} + argumentos);
    QCOMPARE(orden.accion, accion);
    QVERIFY2(orden.texto.startsWith(u"ferivo: ") && orden.texto.contains(motivo), qPrintable(orden.texto));
    QVERIFY(!orden.texto.contains(u'\n'));
    QCOMPARE(orden.carpeta, QString());
    // motivo carries the same message without the program's name in front.
    QCOMPARE(QStringLiteral("ferivo: ") + orden.motivo, orden.texto);
}

void TestCarpeta::ayudaYVersion()
{
    // Help wins over a folder given before it.
    const Orden ayuda = leeOrden({QStringLiteral("ferivo"), QStringLiteral("mesa"), QStringLiteral("--help")});
    QCOMPARE(ayuda.accion, Orden::Accion::Ayuda);
    QVERIFY(ayuda.texto.startsWith(u"Uso: ferivo [opciones] [CARPETA]\n"));
    // The two blanks after CARPETA match its line in the list of arguments, not the usage line,
    // where a bracket follows the word.
    for (const char *opcion : {"-h, --help", "-v, --version", "--catalogo-usuario", "CARPETA  "})
        QVERIFY2(ayuda.texto.contains(QLatin1StringView(opcion)), opcion);
    for (const QString &linea : ayuda.texto.split(u'\n'))
        QVERIFY2(linea.size() <= 80, qPrintable(linea));

    const Orden version = leeOrden({QStringLiteral("ferivo"), QStringLiteral("-v")});
    QCOMPARE(version.accion, Orden::Accion::Version);
    QCOMPARE(version.texto, QStringLiteral("ferivo " FERIVO_VERSION "\n"));
}

QTEST_GUILESS_MAIN(TestCarpeta)
#include "tst_carpeta.moc"
