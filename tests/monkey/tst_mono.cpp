// A monkey in front of the program's five windows and the windows of the main
// window's menus: a seeded pseudo-random sequence of user actions (tab
// clicks, list clicks and arrow keys, radio, combo and check box choices,
// typed rolls and property values, opening and closing every dialog and
// designer; queries in the search window, the problems and the guide
// scrolled and copied, the price sheet's options and preview, folders typed
// in the folder dialog), each followed by the checks a user would make of
// what is shown, while the catalogue files are saved again behind its back.
// It runs on the sample catalogue and on broken ones. FERIVO_MONKEY_SEED and
// FERIVO_MONKEY_ACTIONS (actions per catalogue) select another run than the
// default one; scripts/mono runs many of them.
#include "manejo.h"
#include "mono.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int accionesPorDefecto = 2000;

int numeroDeEntorno(const char *nombre, int porDefecto)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(nombre, &ok);
    return ok ? n : porDefecto;
}

// Edits the catalogue behind the monkey's back, as a game master does with
// Ferivo open: every few actions one file is saved again, in place, by a new
// file renamed over it or by removing and writing it again, now and then with
// one more entry; or F5 is pressed while no dialog is open.
class Editor : public QObject
{
public:
    Editor(Tform2 &form2, const QString &carpeta) : m_form2(form2), m_carpeta(carpeta)
    {
        connect(&m_reloj, &QTimer::timeout, this, &Editor::cambia);
        m_reloj.start(120);
    }
    int cambios() const { return m_cambios; }

private:
    void cambia()
    {
        const int paso = m_cambios++;
        if (paso % 5 == 4) {
            if (!QApplication::activeModalWidget())
                m_form2.recarga();
            return;
        }
        const QString nombre = paso % 3 ? QStringLiteral("cosas.eng") : QStringLiteral("armas.eng");
        QFile fichero(m_carpeta + u'/' + nombre);
        if (!QFileInfo(fichero).isFile() || !fichero.open(QIODevice::ReadOnly))
            return;
        QByteArray bytes = fichero.readAll();
        fichero.close();
        const QByteArray extra = nombre == QLatin1String("cosas.eng")
                                     ? QByteArray("Piedra de afilar  |1 h|\r\n1|2|3|\r\n")
                                     : QByteArray("Honda  |1 as.|0.1/0.2|  5| +0 |01 |PROYECTIL|\r\n1|\r\n");
        if (bytes.endsWith(extra))
            bytes.chop(extra.size());
        else if (paso % 2)
            bytes += extra;
        const QString ruta = fichero.fileName();
        const QString nueva = paso % 4 == 1 ? ruta + QStringLiteral(".nuevo") : ruta;
        if (paso % 4 == 2)
            QFile::remove(ruta);
        QFile salida(nueva);
        if (salida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            salida.write(bytes);
        salida.close();
        if (nueva != ruta)
            ::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(ruta).constData());
    }

    Tform2 &m_form2;
    QString m_carpeta;
    QTimer m_reloj;
    int m_cambios = 0;
};

} // namespace

using mono::Mono;

class TestMono : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { callaPlataforma(); }
    void mono_data();
    void mono();
};

void TestMono::mono_data()
{
    // How the sample catalogue is broken: files left out, a folder in place of
    // a file, every file cut short in the middle of an entry.
    QTest::addColumn<QStringList>("faltan");
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<bool>("cortados");
    QTest::newRow("muestra") << QStringList() << QString() << false;
    QTest::newRow("sin cosas.eng") << QStringList{QStringLiteral("cosas.eng")} << QString() << false;
    QTest::newRow("sin plantas.eng ni armas.eng")
        << QStringList{QStringLiteral("plantas.eng"), QStringLiteral("armas.eng")} << QString() << false;
    QTest::newRow("armadura.eng es una carpeta") << QStringList() << QStringLiteral("armadura.eng") << false;
    QTest::newRow("entradas cortadas") << QStringList() << QString() << true;
}

void TestMono::mono()
{
    QFETCH(QStringList, faltan);
    QFETCH(QString, carpeta);
    QFETCH(bool, cortados);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir muestra(qEnvironmentVariable("FERIVO_CATALOGUE"));
    for (const QString &nombre : muestra.entryList(QDir::Files)) {
        if (faltan.contains(nombre))
            continue;
        if (nombre == carpeta) {
            QVERIFY(QDir(dir.path()).mkdir(nombre));
            continue;
        }
        QFile entrada(muestra.filePath(nombre));
        QVERIFY(entrada.open(QIODevice::ReadOnly));
        QByteArray bytes = entrada.readAll();
        if (cortados) {
            // In the middle of the line after the middle of the file.
            const qsizetype linea = bytes.indexOf('\n', bytes.size() / 2) + 1;
            bytes.truncate(linea + (bytes.indexOf('\r', linea) - linea) / 2);
        }
        QFile salida(dir.filePath(nombre));
        QVERIFY(salida.open(QIODevice::WriteOnly));
        QCOMPARE(salida.write(bytes), bytes.size());
    }

    // What else is typed in the folder dialog: a folder without the catalogue
    // and one that does not exist.
    QTemporaryDir otra;
    QVERIFY(otra.isValid());
    const QStringList carpetas = {otra.path(), otra.filePath(QStringLiteral("no-existe"))};

    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto semilla = quint64(numeroDeEntorno("FERIVO_MONKEY_SEED", 1));
    const int acciones = numeroDeEntorno("FERIVO_MONKEY_ACTIONS", accionesPorDefecto);
    QString fallo;
    {
        Ventanas ventanas;
        ventanas.form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventanas.form2));
        // The catalogue loads once the window is shown.
        QCoreApplication::processEvents();
        Mono mono(ventanas, semilla, acciones, carpetas);
        Editor editor(ventanas.form2, dir.path());
        fallo = mono.corre();
        qInfo("%d catalogue changes or reloads", editor.cambios());
        // The default run on the sound catalogue reaches every window and page.
        if (faltan.isEmpty() && carpeta.isEmpty() && !cortados && acciones >= accionesPorDefecto && fallo.isEmpty()) {
            const QStringList sinVer = mono::sinVisitar(mono.visitadas()) + mono.paginasSinVer();
            if (!sinVer.isEmpty())
                fallo = QStringLiteral("nothing done in %1").arg(sinVer.join(QStringLiteral(", ")));
        }
        cierraMensajes();
    }
    QDir::setCurrent(antes);
    // Whole: a test message is cut at a thousand characters.
    if (!fallo.isEmpty())
        std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(semilla), qPrintable(fallo));
    QVERIFY2(fallo.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(semilla).arg(fallo)));
}

QTEST_MAIN(TestMono)
#include "tst_mono.moc"
