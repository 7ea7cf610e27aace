// What the program tells in a box when it cannot do what it was asked, for a
// user who started it from the desktop and has no terminal: a folder it
// cannot start on, and a folder no file manager opens. And the program itself,
// given such a folder, exits with status 2 and its message on stderr, with no
// box where nobody would see it (Qt's offscreen platform) or with no display.
#include "../hoja/muestra.h"
#include "arranque.h"
#include "aspecto.h"
#include "manejo.h"
#include "ventanas.h"

#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's file manager.
class Gestor : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void abre(const QUrl &url) { abiertas << url; }
    QList<QUrl> abiertas;
};

class TestAvisos : public QObject
{
    Q_OBJECT

private slots:
    void sinCarpeta_data();
    void sinCarpeta();
    void programa_data();
    void programa();
    void gestor_data();
    void gestor();

private:
    // The one box that comes while abre runs, with its texts checked; closed
    // by its only button.
    void unaCaja(const std::function<void()> &abre, QMessageBox::Icon icono, const QString &nombre,
                 const QString &texto);
};

void TestAvisos::unaCaja(const std::function<void()> &abre, QMessageBox::Icon icono, const QString &nombre,
                         const QString &texto)
{
    const int cajas = sobreModales(abre, [&](QWidget &ventana) {
        auto *caja = qobject_cast<QMessageBox *>(&ventana);
        QVERIFY(caja);
        QCOMPARE(caja->objectName(), nombre);
        QCOMPARE(caja->windowTitle(), tituloAplicacion());
        QCOMPARE(caja->icon(), icono);
        QCOMPARE(caja->text(), texto);
        QCOMPARE(caja->buttons().size(), 1);
        QCOMPARE(caja->buttons().constFirst()->text(), QStringLiteral("Aceptar"));
        QTest::mouseClick(caja->buttons().constFirst(), Qt::LeftButton);
    });
    QCOMPARE(cajas, 1);
}

void TestAvisos::sinCarpeta_data()
{
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("missing folder") << "no existe la carpeta «/no/hay»"
                                    << "No existe la carpeta «/no/hay».";
    QTest::newRow("a file") << "«/etc/passwd» no es una carpeta"
                            << "«/etc/passwd» no es una carpeta.";
    QTest::newRow("menu, no catalogue")
        << "no hay catálogo propio en «/casa/ferivo/catalogo» ni catálogo de muestra instalado"
        << "No hay catálogo propio en «/casa/ferivo/catalogo» ni catálogo de muestra instalado.";
}

void TestAvisos::sinCarpeta()
{
    QFETCH(QString, motivo);
    QFETCH(QString, texto);
    unaCaja([&] { avisaSinCarpeta(motivo); }, QMessageBox::Critical, QStringLiteral("sinCarpeta"), texto);
}

void TestAvisos::programa_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("pantalla"); // Qt's offscreen platform, else no display at all
    QTest::addColumn<QString>("error"); // how the first line of stderr begins

    const QString sinCarpeta = QStringLiteral("ferivo: no existe la carpeta «/no/hay»");
    QTest::newRow("missing folder, offscreen") << QStringList{"/no/hay"} << true << sinCarpeta;
    QTest::newRow("missing folder, no display") << QStringList{"/no/hay"} << false << sinCarpeta;
    // A wrong command line is typed in a terminal: no box, display or not.
    QTest::newRow("unknown option, offscreen")
        << QStringList{"--carpeta"} << true << QStringLiteral("ferivo: opción desconocida «--carpeta»");
}

void TestAvisos::programa()
{
    QFETCH(QStringList, argumentos);
    QFETCH(bool, pantalla);
    QFETCH(QString, error);

    QProcess ferivo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QLatin1String(variable));
    if (pantalla)
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ferivo.setProcessEnvironment(entorno);
    ferivo.start(QStringLiteral(FERIVO_PROGRAMA), argumentos);
    // A box nobody sees would keep it waiting.
    QVERIFY(ferivo.waitForFinished(30000));
    QCOMPARE(ferivo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ferivo.exitCode(), 2);
    const QString primera = QString::fromLocal8Bit(ferivo.readAllStandardError()).section(u'\n', 0, 0);
    QVERIFY2(primera.startsWith(error), qPrintable(primera));
    QCOMPARE(ferivo.readAllStandardOutput(), QByteArray());
}

void TestAvisos::gestor_data()
{
    QTest::addColumn<bool>("hayGestor");
    QTest::newRow("no file manager") << false;
    QTest::newRow("a file manager") << true;
}

void TestAvisos::gestor()
{
    QFETCH(bool, hayGestor);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString carpeta = dir.filePath(QStringLiteral("mesa «1»"));
    QVERIFY(QDir().mkdir(carpeta));
    QVERIFY(muestra::escribe(carpeta));
    Tform2 form2;
    form2.setCarpeta(carpeta);
    QVERIFY(activa(form2));
    QAction &accion = *form2.findChild<QAction *>(QStringLiteral("accionGestor"));

    Gestor gestor;
    if (hayGestor) {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &gestor, "abre");
        accion.trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(gestor.abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta)});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        return;
    }
    // Qt's offscreen platform opens no URL, as a desktop without a file manager.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    unaCaja([&] { accion.trigger(); }, QMessageBox::Warning, QStringLiteral("sinGestor"),
            QStringLiteral("No se ha podido abrir la carpeta «%1» en el gestor de ficheros: "
                           "no hay ninguno configurado.")
                .arg(carpeta));
    QVERIFY(gestor.abiertas.isEmpty());
}

QTEST_MAIN(TestAvisos)
#include "tst_avisos.moc"
