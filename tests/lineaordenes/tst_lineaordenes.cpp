// The command line that every program declares: what its help, version and
// errors say, and that each program's man page names every option of its help.
#include "lineaordenes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Checks LineaOrdenes in two ways: in process, by handing argument lists to lee() and comparing
// the outcome and text it returns, and from outside, by running built programs with QProcess and
// reading their output, exit code and man page. Qt Test runs each private slot as a test, and a
// slot whose name ends in _data first fills the table of rows for its namesake, which QFETCH reads
// by column name. In-process tests start from a fresh Ejemplo or their own LineaOrdenes, so no
// parsing state passes from one row to the next.
class TestLineaOrdenes : public QObject
{
    Q_OBJECT

private slots:
    void ayuda();
    void ayudaAjustada();
    void errores_data();
    void errores();
    void cita_data();
    void cita();
    void valores();
    void carpeta_data();
    void carpeta();
    void paginaDeManual_data();
    void paginaDeManual();
    void ayudaDeCadaPrograma_data();
    void ayudaDeCadaPrograma();
};

namespace {

// A program of each kind of option: without value, with one, and an argument.
struct Ejemplo
{
    // Has to stay the first member: members are initialised in order of declaration, and the two
    // options below call linea.opcion() while the object is being built.
    LineaOrdenes linea{QStringLiteral("ferivo-ejemplo"), QStringLiteral("Hace lo que hace.")};
    // The option returned by opcion() is kept because activa() and valor() are later asked with
    // it, not with a name.
    const QCommandLineOption rapido =
        linea.opcion({QStringLiteral("r"), QStringLiteral("rapido")}, QStringLiteral("Deprisa.\nSin mirar."));
    const QCommandLineOption salida = linea.opcion({QStringLiteral("o"), QStringLiteral("salida")},
                                                   QStringLiteral("Escribe en FICHERO."), QStringLiteral("FICHERO"));
    // Declaring the folder is what puts [CARPETA] in the usage line and adds the Argumentos
    // section; ayudaAjustada() leaves it out and expects neither in the usage line.
    Ejemplo() { linea.carpeta(QStringLiteral("La carpeta.")); }
};

} // namespace

void TestLineaOrdenes::ayuda()
{
    Ejemplo e;
    // The first element stands for the program's own name, as in argv. Its "x" appears nowhere in
    // the output, which uses the name given to the constructor.
    const LineaOrdenes::Lectura lectura = e.linea.lee({QStringLiteral("x"), QStringLiteral("-h")});
    QCOMPARE(lectura.accion, LineaOrdenes::Accion::Ayuda);
    // Descriptions line up after the widest entry: "-o, --salida FICHERO" takes 20 columns, plus 2
    // of indent and 2 of gap, so every description, its second line and the argument's text start
    // after 24 columns.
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
    // FERIVO_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time. The same object is parsed a second time here, so lee() has to accept repeated calls.
    QCOMPARE(e.linea.lee({QStringLiteral("x"), QStringLiteral("--version")}).texto,
             QStringLiteral("ferivo-ejemplo " FERIVO_VERSION "\n"));
    // The order is part of the check: help and version first, then the options as declared, each
    // with its short name before the long one.
    QCOMPARE(e.linea.nombresOpciones(),
             (QStringList{"-h", "--help", "-v", "--version", "-r", "--rapido", "-o", "--salida"}));
}

void TestLineaOrdenes::ayudaAjustada()
{
    // A paragraph with a line past 80 columns is filled again; one whose lines
    // fit stays as written, and so does an option's short description.
    const QString largo = QStringLiteral("Una descripción de programa que pasa de las ochenta columnas del terminal, "
                                         "acentos incluidos, y sigue.");
    // Holds both cases at once, with a blank line between the paragraphs. The first breaks after
    // "terminal," at 74 columns, because " acentos" would take it to 82.
    LineaOrdenes linea(QStringLiteral("ferivo-ejemplo"), largo + QStringLiteral("\n\nCorta.\nDe dos líneas."));
    linea.opcion({QStringLiteral("lugar")},
                 QStringLiteral("Dónde valen los precios: granja, pueblo o ciudad (si no se da) o\ntodos."),
                 QStringLiteral("LUGAR"));
    const QString ayuda = linea.lee({QStringLiteral("x"), QStringLiteral("-h")}).texto;
    QVERIFY2(
        ayuda.startsWith(QStringLiteral("Uso: ferivo-ejemplo [opciones]\n"
                                        "Una descripción de programa que pasa de las ochenta columnas del terminal,\n"
                                        "acentos incluidos, y sigue.\n"
                                        "\n"
                                        "Corta.\n"
                                        "De dos líneas.\n")),
        qPrintable(ayuda));
    QVERIFY2(ayuda.contains(
                 QStringLiteral("  --lugar LUGAR  Dónde valen los precios: granja, pueblo o ciudad (si no se da)\n"
                                "                 o todos.\n")),
             qPrintable(ayuda));
    // The built-in options share the column set by the widest entry, here 17 instead of the 24 of
    // the other test.
    QVERIFY(ayuda.contains(QStringLiteral("  -h, --help     Muestra esta ayuda y termina.\n")));
}

void TestLineaOrdenes::errores_data()
{
    // The rows leave out the program name, which errores() puts in front. In each row + binds
    // tighter than <<, so the closing hint is joined to the message before the cell is stored.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("texto");

    const QString vease = QStringLiteral(" (véase «ferivo-ejemplo --help»)");
    QTest::newRow("unknown long option") << QStringList{"--lento"} << "opción desconocida «--lento»" + vease;
    QTest::newRow("unknown one-letter long option") << QStringList{"--x"} << "opción desconocida «--x»" + vease;
    QTest::newRow("unknown short option") << QStringList{"-x"} << "opción desconocida «-x»" + vease;
    QTest::newRow("value to an option without one")
        << QStringList{"--rapido=2"} << "la opción «--rapido» no lleva valor" + vease;
    QTest::newRow("value missing") << QStringList{"--salida"} << "falta el valor de la opción «--salida»" + vease;
    // Only the name is quoted, without "=3". When nothing stands before the '=', as in the next
    // two rows, the whole argument is quoted instead.
    QTest::newRow("unknown option with a value") << QStringList{"--lento=3"} << "opción desconocida «--lento»" + vease;
    QTest::newRow("no name before '='") << QStringList{"--=3"} << "opción desconocida «--=3»" + vease;
    QTest::newRow("no letter before '='") << QStringList{"-=3"} << "opción desconocida «-=3»" + vease;
    QTest::newRow("unknown short option with a value") << QStringList{"-x=1"} << "opción desconocida «-x»" + vease;
    QTest::newRow("after a positional argument")
        << QStringList{"mesa", "--lento"} << "opción desconocida «--lento»" + vease;
    // An option that takes a value takes the next argument even if it begins with a hyphen: "-x"
    // becomes the value of --salida, and the first unknown option is "-y".
    QTest::newRow("after an option's value")
        << QStringList{"--salida", "-x", "-y"} << "opción desconocida «-y»" + vease;
    // Short options written together.
    QTest::newRow("value missing after short options")
        << QStringList{"-vo"} << "falta el valor de la opción «-o»" + vease;
    // In the row above, the missing value of -o turns the whole reading into an error, although -v
    // comes earlier in the same group.
    QTest::newRow("value to a short option") << QStringList{"-r=2"} << "la opción «-r» no lleva valor" + vease;
    // Within a group the message names both the letter at fault and the argument it came from,
    // since "-x" alone does not appear in what was typed.
    QTest::newRow("unknown among short options") << QStringList{"-rx"} << "opción desconocida «-x» en «-rx»" + vease;
    QTest::newRow("a long option run into a short one")
        << QStringList{"-h--salida"} << "opción desconocida «-h--salida»" + vease;
    // Each character whole, and on one line.
    QTest::newRow("character beyond U+FFFF") << QStringList{"-😀"} << "opción desconocida «-😀»" + vease;
    QTest::newRow("character beyond U+FFFF among short options")
        << QStringList{"-r😀"} << "opción desconocida «-😀» en «-r😀»" + vease;
    // The expected text holds a backslash and an n, two characters, where the argument holds a
    // real line break.
    QTest::newRow("line break") << QStringList{"--sal\nida"} << "opción desconocida «--sal\\nida»" + vease;
    QTest::newRow("line break among short options")
        << QStringList{"-r\n"} << "opción desconocida «-\\n» en «-r\\n»" + vease;
}

void TestLineaOrdenes::errores()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, texto);
    Ejemplo e;
    const LineaOrdenes::Lectura lectura = e.linea.lee(QStringList{QStringLiteral("x")} + argumentos);
    QCOMPARE(lectura.accion, LineaOrdenes::Accion::Error);
    // The text is the reason with the program's name in front, and has no line break at the end,
    // unlike the help and version texts.
    QCOMPARE(lectura.texto, QStringLiteral("ferivo-ejemplo: ") + texto);
    QCOMPARE(lectura.motivo, texto);
}

void TestLineaOrdenes::cita_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("citado");
    QTest::newRow("plain") << "armas, hierbas ñ ü €"
                           << "«armas, hierbas ñ ü €»";
    // The backslash is not doubled, though a line break is written as a backslash and an n, so
    // quoted text is meant for reading and cannot be reliably turned back into the original.
    QTest::newRow("backslash stays") << "C:\\mesa"
                                     << "«C:\\mesa»";
    QTest::newRow("line breaks and tab") << "armas\nhierbas\r\t"
                                         << "«armas\\nhierbas\\r\\t»";
    QTest::newRow("other controls") << "a\x1b[2Jb\x7f\u0085"
                                    << "«a\\x1b[2Jb\\x7f\\u0085»";
    QTest::newRow("separators and reordering") << "a\u2028b\u2029c\u202Ed"
                                               << "«a\\u2028b\\u2029c\\u202ed»";
    QTest::newRow("format character beyond U+FFFF") << QString::fromUcs4(U"a\U000E0001") << "«a\\U000e0001»";
    // Built from a QChar because a string literal cannot name a surrogate. In the result the code
    // is "d800" and the final "a" is the letter that follows it.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u'a' << "«\\ud800a»";
    QTest::newRow("character beyond U+FFFF") << "😀"
                                             << "«😀»";
}

void TestLineaOrdenes::cita()
{
    QFETCH(QString, texto);
    QFETCH(QString, citado);
    // The leading :: is needed: inside this class plain cita names the slot, which takes no
    // arguments and hides the free function.
    QCOMPARE(::cita(texto), citado);
    // Messages are one line whatever they hold.
    Ejemplo e;
    // error() receives the raw text and escapes it by itself. The expected value is the quoted
    // form with its first and last characters, « and », cut off.
    QCOMPARE(e.linea.error(QStringLiteral("no vale ") + texto),
             QStringLiteral("ferivo-ejemplo: no vale ") + citado.sliced(1).chopped(1));
}

void TestLineaOrdenes::valores()
{
    Ejemplo e;
    const QStringList argumentos = {"x", "-r", "--salida=hoja.pdf", "mesa"};
    QCOMPARE(e.linea.lee(argumentos).accion, LineaOrdenes::Accion::Seguir);
    QVERIFY(e.linea.activa(e.rapido));
    QCOMPARE(e.linea.valor(e.salida), QStringLiteral("hoja.pdf"));
    // Neither the program name nor the options and their values are left among the arguments.
    QCOMPARE(e.linea.argumentos(), QStringList{"mesa"});
}

void TestLineaOrdenes::carpeta_data()
{
    QTest::addColumn<QStringList>("argumentos"); // '@' stands for a temporary folder
    QTest::addColumn<QString>("error");          // of lee(), after the program's name
    QTest::addColumn<QString>("motivo");         // motivoCarpeta()

    // An empty error cell means that lee() must succeed. A folder that is missing or of the wrong
    // kind still passes lee(), and is reported only by motivoCarpeta().
    QTest::newRow("none") << QStringList{} << ""
                          << "";
    QTest::newRow("a folder") << QStringList{"@"} << ""
                              << "";
    QTest::newRow("a folder, after an option") << QStringList{"-r", "@/"} << ""
                                               << "";
    QTest::newRow("missing") << QStringList{"@/no/hay"} << ""
                             << "no existe la carpeta «@/no/hay»";
    // An empty argument counts as a folder given and not found, whereas no argument at all, in the
    // first row, gives no reason.
    QTest::newRow("empty") << QStringList{""} << ""
                           << "no existe la carpeta «»";
    QTest::newRow("a file") << QStringList{"@/armas.eng"} << ""
                            << "«@/armas.eng» es un fichero, no una carpeta";
    QTest::newRow("a device") << QStringList{"/dev/null"} << ""
                              << "«/dev/null» no es una carpeta";
    QTest::newRow("control character") << QStringList{"@/a\x1b[2J"} << ""
                                       << "no existe la carpeta «@/a\\x1b[2J»";
    // The message points at the second argument, the one in excess, with its line break escaped.
    QTest::newRow("two") << QStringList{"@", "@/no\nhay"} << "sobra el argumento «@/no\\nhay»: se lee una sola carpeta"
                         << "";
}

void TestLineaOrdenes::carpeta()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, error);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile fichero(dir.filePath(QStringLiteral("armas.eng")));
    // Opening for writing creates the file on disk, which the "a file" row needs to find. The
    // temporary folder is removed with its contents when dir goes out of scope.
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    // The real path is known only now, so '@' is replaced in the input and in both expected texts.
    // QFETCH made local copies, so the table itself is untouched.
    for (QString &a : argumentos)
        a.replace(u'@', dir.path());
    error.replace(u'@', dir.path());
    motivo.replace(u'@', dir.path());

    Ejemplo e;
    const LineaOrdenes::Lectura lectura = e.linea.lee(QStringList{QStringLiteral("x")} + argumentos);
    if (!error.isEmpty()) {
        QCOMPARE(lectura.accion, LineaOrdenes::Accion::Error);
        QCOMPARE(lectura.texto, QStringLiteral("ferivo-ejemplo: ") + error);
        QCOMPARE(lectura.motivo, error);
        return;
    }
    QCOMPARE(lectura.accion, LineaOrdenes::Accion::Seguir);
    // Rows must keep the folder as their last argument. It comes back just as typed, including the
    // final slash of "@/".
    QCOMPARE(e.linea.carpetaDada(), argumentos.isEmpty() ? QString() : argumentos.constLast());
    QCOMPARE(e.linea.motivoCarpeta(), motivo);
}

void TestLineaOrdenes::paginaDeManual_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("pagina");
    // FERIVO_PROGRAMAS: program|man page|program|man page...
    const QStringList pares = QStringLiteral(FERIVO_PROGRAMAS).split(u'|');
    // Takes the list two by two and drops a last entry without a partner. For "/b/uno|/m/uno.1" it
    // adds one row, called "uno" after the last part of the path.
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
    // Keeps what lies between the Opciones heading and the next blank line, so dashes in the
    // description or in the arguments are not taken for options.
    const QString opciones = ayuda.section(QStringLiteral("\nOpciones:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression nombre(QStringLiteral("^  ((-[^ ,]+)(, -[^ ,]+)*)"),
                                           QRegularExpression::MultilineOption);
    QStringList nombres;
    // The pattern wants exactly two spaces before the dash, which leaves out the deeper-indented
    // continuation lines. From "  -o, --salida FICHERO" it captures "-o, --salida", stopping at
    // the space, and the split gives both names.
    for (const QRegularExpressionMatch &m : nombre.globalMatch(opciones))
        nombres << m.captured(1).split(QStringLiteral(", "));
    // Guards the loop below: if the help's layout changed and nothing matched, an empty list would
    // pass without checking a single name.
    QVERIFY2(nombres.contains(QStringLiteral("--help")), qPrintable(ayuda));

    QFile fichero(pagina);
    QVERIFY(fichero.open(QIODevice::ReadOnly));
    // roff writes a minus sign as "\-".
    const QString manual = QString::fromUtf8(fichero.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const QString &n : std::as_const(nombres)) {
        // The name must not touch a hyphen or a word character on either side, so "-r" is not
        // found inside "--rapido". A font escape stuck to the option, as in "\fB\-r", leaves a B
        // before it and does not count; ".B \-r" does.
        const QRegularExpression aparece(QStringLiteral("(^|[^-\\w])") + QRegularExpression::escape(n)
                                         + QStringLiteral("($|[^-\\w])"));
        QVERIFY2(manual.contains(aparece), qPrintable(QStringLiteral("%1 does not name %2").arg(pagina, n)));
    }
}

void TestLineaOrdenes::ayudaDeCadaPrograma_data()
{
    // Runs over the same programs; the page column comes along, but the test fetches only the
    // program.
    paginaDeManual_data();
}

void TestLineaOrdenes::ayudaDeCadaPrograma()
{
    QFETCH(QString, programa);
    // The file name of the executable has to match the name the program puts before its errors,
    // compared further down.
    const QString nombre = programa.section(u'/', -1);

    QProcess proceso;
    proceso.start(programa, {QStringLiteral("--help")});
    QVERIFY(proceso.waitForFinished());
    QCOMPARE(proceso.exitCode(), 0);
    for (const QString &linea : QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n')) {
        // Counts code points, not bytes or UTF-16 units, so an accented letter such as "ó" takes
        // one column of the 80.
        const qsizetype columnas = linea.toUcs4().size();
        QVERIFY2(columnas <= 80, qPrintable(QStringLiteral("%1 columns: %2").arg(columnas).arg(linea)));
    }

    // Help and version on a full device: the failure is said, and the status
    // is not 0.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    // Writing to /dev/full fails as if the disk had no space left. The skip above comes after the
    // width check, so that part runs on systems without the device too.
    for (const auto &[opcion, que] : {std::pair{"--help", "la ayuda"}, std::pair{"--version", "la versión"}}) {
        // Has to be set before start() to take effect. Only standard output is redirected, so the
        // error text can still be read through the pipe.
        proceso.setStandardOutputFile(QStringLiteral("/dev/full"));
        proceso.start(programa, {QString::fromLatin1(opcion)});
        QVERIFY(proceso.waitForFinished());
        // Tells an ordinary exit from a crash, for which the exit code means nothing.
        QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proceso.exitCode(), salidaOrdenErronea);
        // Compares all of standard error, so a single extra line or warning from the program fails
        // the test.
        QCOMPARE(
            QString::fromUtf8(proceso.readAllStandardError()),
            QStringLiteral("%1: no se puede escribir %2 en la salida estándar\n").arg(nombre, QString::fromUtf8(que)));
    }
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc included after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestLineaOrdenes)
#include "tst_lineaordenes.moc"
