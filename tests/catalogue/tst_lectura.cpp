// The catalogue folder's reader, the start-up's and the reload's policies over
// it, and the folder's watcher, on real folders: files cut short, renamed
// over, removed, made folders or unreadable.
#include "catalogo.h"

#include "../support/usuario.h"
#include "vigia.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

namespace {

// Every line gets its CR LF, the last one too, so a file's final line is always ended. The byte
// count at the cut in recarga() relies on this.
QByteArray crlf(std::initializer_list<const char *> lineas)
{
    QByteArray texto;
    for (const char *linea : lineas)
        texto.append(linea).append("\r\n");
    return texto;
}

// One small entry per family, two accessories.
QByteArray contenido(Familia familia)
{
    // There is no default case, so a compiler can warn of a family left out; the empty return
    // after the switch is for a value outside the enumeration.
    switch (familia) {
    case Familia::accesorios:
        return crlf({"Odre               1 h   0.5 kg", "1|2|3|", "Yesca              1 h   0.1 kg", "4|5|6|"});
    case Familia::transportes:
        return crlf({"Carro                    2 t", "10|20|30|"});
    case Familia::armaduras:
        return crlf({"Cota de malla     |13 |10 min | 12/ 16 |  45 |-10|Camisa de anillas.|", "120|"});
    case Familia::armas:
        return crlf({"Daga               |1 as.  |0.4/0.6 |  10| +0 |01    |FILO|", "2|"});
    case Familia::plantas:
        // The plant takes four lines, the others two for each entry.
        return crlf({"Salvialba     | t-D-3   |hoja   |masticar|  3|Aturdimiento|", "Hojas plateadas.",
                     "Anula 1 asalto de aturdimiento.", "8|"});
    }
    return {};
}

// True only when the file opened and every byte was accepted.
bool escribe(const QString &ruta, const QByteArray &bytes)
{
    // WriteOnly empties an existing file and writes it in place, so the path keeps the same file,
    // unlike the renames below. The destructor closes it on return, and callers can read the bytes
    // at once.
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly) && fichero.write(bytes) == bytes.size();
}

// A folder with the five files, reachable by any user.
std::unique_ptr<QTemporaryDir> carpetaCompleta()
{
    // The X's are replaced to make a unique name. The folder is deleted with the QTemporaryDir, so
    // whoever holds the pointer decides how long the files exist.
    auto carpeta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tst_lectura-XXXXXX"));
    if (!carpeta->isValid())
        qFatal("cannot make a temporary folder");
    // QTemporaryDir makes its folder for the owner alone. Group and others are given reading and
    // entering here, but not writing.
    QFile::setPermissions(carpeta->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (Familia familia : todasLasFamilias) {
        if (!escribe(carpeta->filePath(nombreFichero(familia)), contenido(familia)))
            qFatal("cannot write %s", qPrintable(nombreFichero(familia)));
    }
    return carpeta;
}

QStringList lineasDe(const FamiliaCatalogo &familia)
{
    QStringList texto;
    for (const LineaCatalogo &l : familia.lineas)
        texto << l.linea;
    return texto;
}

} // namespace

// Each test damages the folder in its own way, then checks what the reader, the loads or the
// watcher make of it. The expected counts, such as two accessories and one armour, come from
// contenido().
class TestLectura : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no case sees another's
    // damage. The assignment also deletes the previous folder.
    void init() { m_carpeta = carpetaCompleta(); }

    // One cause has several wordings, each in its own column. The cause travels as an int, so the
    // enumeration needs no registration as a column type.
    void motivos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("causa");
        QTest::addColumn<QString>("delFichero"); // as the checker and the sheet say it
        QTest::addColumn<QString>("enCarpeta");  // as the status bar says it
        QTest::addColumn<QString>("error");      // the error box's

        QTest::newRow("missing") << "falta" << int(MotivoLectura::Causa::falta) << "no se encuentra el fichero"
                                 << "falta armas.eng"
                                 << "File not found";
        QTest::newRow("no folder") << "sin carpeta" << int(MotivoLectura::Causa::sinCarpeta)
                                   << "no existe la carpeta del fichero"
                                   << "no existe la carpeta"
                                   << "File not found";
        // Same cause and same words as a missing folder, but the error box tells the two apart.
        QTest::newRow("a file for the folder")
            << "fichero por carpeta" << int(MotivoLectura::Causa::sinCarpeta) << "no existe la carpeta del fichero"
            << "no existe la carpeta"
            << "Invalid filename";
        QTest::newRow("a folder in its place")
            << "carpeta" << int(MotivoLectura::Causa::esCarpeta) << "es una carpeta, no un fichero"
            << "armas.eng es una carpeta"
            << "I/O error 21";
    }

    // Why a file cannot be read, from the reader to each program's words;
    // the start-up stops there, and what came before it is loaded.
    void motivos()
    {
        QFETCH(QString, caso);
        QFETCH(int, causa);
        QFETCH(QString, delFichero);
        QFETCH(QString, enCarpeta);
        QFETCH(QString, error);

        QString carpeta = m_carpeta->path();
        const QString armas = m_carpeta->filePath(QStringLiteral("armas.eng"));
        // The weapons file goes in every row. For "falta" that is the whole case; for "carpeta" it
        // frees the name for a folder.
        QVERIFY(QFile::remove(armas));
        if (caso == QLatin1String("sin carpeta")) {
            carpeta += QStringLiteral("/no-hay");
        } else if (caso == QLatin1String("fichero por carpeta")) {
            // A regular file is used as the folder, so the paths built from it lead through
            // cosas.eng as if it were a directory.
            carpeta = m_carpeta->filePath(QStringLiteral("cosas.eng"));
        } else if (caso == QLatin1String("carpeta")) {
            QVERIFY(QDir(m_carpeta->path()).mkdir(QStringLiteral("armas.eng")));
        }

        // With false the reader goes on after a failure, so every family is listed as read below,
        // even when the folder is missing and all of them fail.
        const LecturaCarpeta lectura = leeCarpeta(carpeta, {todasLasFamilias.begin(), todasLasFamilias.end()}, false);
        const MotivoLectura motivo = lectura[Familia::armas].motivo;
        QCOMPARE(int(motivo.causa), causa);
        QCOMPARE(textoMotivo(motivo), delFichero);
        QCOMPARE(textoMotivo(motivo, QStringLiteral("armas.eng")), enCarpeta);
        // With no folder every family fails, yet the message is the single folder text and not a
        // list of files.
        QCOMPARE(motivoFalloCarpeta(lectura), enCarpeta);
        QCOMPARE(lectura.leidas.size(), qsizetype(numeroFamilias));

        // The start-up reads weapons last, and stops at the first file that
        // fails: without a folder, the first of all.
        const bool enLaCarpeta = caso == QLatin1String("falta") || caso == QLatin1String("carpeta");
        const Catalogo catalogo = cargaCatalogo(carpeta);
        // With the folder present the first failure is weapons, and without it accessories, the
        // first in loading order.
        QCOMPARE(catalogo.fallo, std::optional<Familia>(enLaCarpeta ? Familia::armas : Familia::accesorios));
        if (enLaCarpeta) {
            // Weapons is included although its file failed: leida tells that the load reached the
            // family, not that its file could be read.
            for (Familia familia : ordenDeCarga)
                QCOMPARE(catalogo[familia].leida, true);
            QCOMPARE(catalogo[Familia::plantas].articulos.size(), 1);
            QCOMPARE(catalogo[Familia::armas].error, error);
            QCOMPARE(catalogo[Familia::armas].motivo, motivo);
        } else {
            // The load stopped at accessories, so transport was never reached and its leida stays
            // false.
            QCOMPARE(catalogo[Familia::accesorios].error, error);
            QVERIFY(!catalogo[Familia::transportes].leida);
        }
    }

    // The reader reads only the families asked for, in their order, and stops
    // after the first that fails when told.
    void familiasElegidas()
    {
        QVERIFY(QFile::remove(m_carpeta->filePath(QStringLiteral("transpor.eng"))));
        QVERIFY(QFile::remove(m_carpeta->filePath(QStringLiteral("plantas.eng"))));
        // The order differs from the loading order on purpose: weapons can be read, plants and
        // transport are missing, armour is present.
        const QList<Familia> elegidas = {Familia::armas, Familia::plantas, Familia::transportes, Familia::armaduras};
        // Stopping at the first failure gives weapons and plants only. The failed family counts
        // among those read.
        LecturaCarpeta hasta = leeCarpeta(m_carpeta->path(), elegidas, true);
        QCOMPARE(hasta.leidas, QList<Familia>({Familia::armas, Familia::plantas}));
        QCOMPARE(hasta.fallo, std::optional<Familia>(Familia::plantas));
        QCOMPARE(motivoFalloCarpeta(hasta), QStringLiteral("falta plantas.eng"));
        // Without stopping, fallo still names the first failure, plants, while the message gathers
        // both missing files in the order asked for.
        LecturaCarpeta todas = leeCarpeta(m_carpeta->path(), elegidas, false);
        QCOMPARE(todas.leidas, elegidas);
        QCOMPARE(todas.fallo, std::optional<Familia>(Familia::plantas));
        QCOMPARE(motivoFalloCarpeta(todas), QStringLiteral("faltan plantas.eng y transpor.eng"));

        // Without findings the same is loaded, and nothing is noted.
        QVERIFY(escribe(m_carpeta->filePath(QStringLiteral("armas.eng")), crlf({"Daga|1|2,5/3|", "2|"})));
        // This weapons line is malformed enough to give findings, which the next checks need: an
        // empty list would otherwise prove nothing.
        LecturaCarpeta armas = leeCarpeta(m_carpeta->path(), {Familia::armas}, true);
        // Each load gets its own copy of the reading, so the second does not depend on what the
        // first did with it.
        LecturaCarpeta otraVez = armas;
        Catalogo con;
        cargaCarpeta(con, armas, true);
        Catalogo sin;
        cargaCarpeta(sin, otraVez, false);
        QVERIFY(!con[Familia::armas].hallazgos.isEmpty());
        QVERIFY(sin[Familia::armas].hallazgos.isEmpty());
        QCOMPARE(lineasDe(sin[Familia::armas]), lineasDe(con[Familia::armas]));
        // Accessories was not in the reading and stays unread, yet the catalogue counts as
        // complete: completo() does not ask for all the families.
        QVERIFY(!sin[Familia::accesorios].leida);
        QVERIFY(sin.completo());
    }

    void recarga_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo"); // empty: the reload loads
        QTest::addColumn<QStringList>("lineas");

        // Only the rename brings a new accessory. A failed reload must leave the old lines, and
        // the cut file happens to give the same ones, since its second entry keeps its first line.
        const QStringList nuevas = {"Pedernal           1 h   0.1 kg"};
        const QStringList viejas = {"Odre               1 h   0.5 kg", "Yesca              1 h   0.1 kg"};
        QTest::newRow("cut short") << "truncado" << QString() << viejas;
        QTest::newRow("renamed over") << "renombrado" << QString() << nuevas;
        QTest::newRow("removed") << "borrado"
                                 << "falta cosas.eng" << viejas;
        // Both files are named, so the reload does not stop at the first one missing.
        QTest::newRow("two removed") << "dos borrados"
                                     << "faltan cosas.eng y armas.eng" << viejas;
        QTest::newRow("a folder in its place") << "carpeta"
                                               << "cosas.eng es una carpeta" << viejas;
        QTest::newRow("folder removed") << "sin carpeta"
                                        << "no existe la carpeta" << viejas;
    }

    // All or nothing: the catalogue changes only when every file was read.
    void recarga()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        QFETCH(QStringList, lineas);

        Catalogo catalogo = cargaCatalogo(m_carpeta->path());
        QVERIFY(catalogo.completo());
        // Armour goes from one entry to two in every row, as a witness: the count after the reload
        // is 2 if it was applied and 1 if it was refused, even though this file itself is
        // readable.
        QVERIFY(
            escribe(m_carpeta->filePath(QStringLiteral("armadura.eng")), contenido(Familia::armaduras).repeated(2)));
        const QString cosas = m_carpeta->filePath(QStringLiteral("cosas.eng"));
        // The last line is "4|5|6|" and its CR LF, 8 bytes. Cutting them leaves the line of Yesca
        // whole, with its line end, and no price line after it.
        if (caso == QLatin1String("truncado")) {
            // Inside the second entry, before its price line.
            QVERIFY(QFile::resize(cosas, contenido(Familia::accesorios).size() - 8));
        } else if (caso == QLatin1String("renombrado")) {
            QVERIFY(escribe(cosas + QStringLiteral(".nuevo"), crlf({"Pedernal           1 h   0.1 kg", "7|8|9|"})));
            // QFile::rename refuses to replace an existing file, while std::filesystem::rename
            // puts the new one in its place in a single step.
            std::filesystem::rename(QFile::encodeName(cosas + QStringLiteral(".nuevo")).toStdString(),
                                    QFile::encodeName(cosas).toStdString());
        } else if (caso == QLatin1String("borrado")) {
            QVERIFY(QFile::remove(cosas));
        } else if (caso == QLatin1String("dos borrados")) {
            QVERIFY(QFile::remove(cosas));
            QVERIFY(QFile::remove(m_carpeta->filePath(QStringLiteral("armas.eng"))));
        } else if (caso == QLatin1String("carpeta")) {
            QVERIFY(QFile::remove(cosas));
            QVERIFY(QDir(m_carpeta->path()).mkdir(QStringLiteral("cosas.eng")));
        } else if (caso == QLatin1String("sin carpeta")) {
            QVERIFY(m_carpeta->remove());
        }

        const std::optional<QString> fallo = recargaCatalogo(catalogo, m_carpeta->path());
        // Success is nullopt, turned here into the empty string that the rows use for a reload
        // that loads.
        QCOMPARE(fallo.value_or(QString()), motivo);
        // This holds after a refused reload too, because the catalogue still has everything from
        // the first load.
        QVERIFY(catalogo.completo());
        QCOMPARE(lineasDe(catalogo[Familia::accesorios]), lineas);
        // The other files too: all of them or none.
        QCOMPARE(catalogo[Familia::armaduras].articulos.size(), motivo.isEmpty() ? 2 : 1);
        if (caso == QLatin1String("truncado")) {
            // A cut entry is not a reading failure: the reload succeeds and the damage is noted as
            // one finding.
            QCOMPARE(catalogo[Familia::accesorios].hallazgos.size(), 1);
            QCOMPARE(catalogo[Familia::accesorios].hallazgos[0].fallo, Fallo::entradaCortada);
        }
    }

    void vigia_data()
    {
        // The number is how many times cambiado must be emitted for the row's change, however many
        // steps the change takes.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("cambios");

        QTest::newRow("cut short") << "truncado" << 1;
        QTest::newRow("renamed over") << "renombrado" << 1;
        QTest::newRow("removed") << "borrado" << 1;
        QTest::newRow("a folder in its place") << "carpeta" << 1;
        QTest::newRow("another file of the folder") << "otro" << 0;
    }

    // Each way a file changes is told once, after the wait; another file of
    // the folder is not. A file that went is watched again when it is back.
    void vigia()
    {
        QFETCH(QString, caso);
        QFETCH(int, cambios);

        VigiaCatalogo vigia;
        vigia.setEspera(100);
        // The spy is connected before watching starts, so that no signal can be missed.
        QSignalSpy cambiado(&vigia, &VigiaCatalogo::cambiado);
        vigia.vigila(m_carpeta->path());
        const QString cosas = m_carpeta->filePath(QStringLiteral("cosas.eng"));
        // The watcher may not have its paths yet when vigila() returns, so the test waits.
        // Changing the file earlier could go unnoticed.
        QTRY_VERIFY(vigia.vigilados().contains(cosas));
        // One path more than the family files.
        QCOMPARE(vigia.vigilados().size(), qsizetype(1 + numeroFamilias));

        if (caso == QLatin1String("truncado")) {
            QVERIFY(QFile::resize(cosas, 10));
        } else if (caso == QLatin1String("renombrado")) {
            // The bytes are the same as before, so a replaced file must be told even when its
            // content is equal.
            QVERIFY(escribe(cosas + QStringLiteral(".nuevo"), contenido(Familia::accesorios)));
            std::filesystem::rename(QFile::encodeName(cosas + QStringLiteral(".nuevo")).toStdString(),
                                    QFile::encodeName(cosas).toStdString());
        } else if (caso == QLatin1String("borrado")) {
            QVERIFY(QFile::remove(cosas));
        } else if (caso == QLatin1String("carpeta")) {
            // Removing the file and making the folder are two changes to the path, but must be
            // told as one.
            QVERIFY(QFile::remove(cosas));
            QVERIFY(QDir(m_carpeta->path()).mkdir(QStringLiteral("cosas.eng")));
        } else {
            QVERIFY(escribe(m_carpeta->filePath(QStringLiteral("notas.txt")), "nada"));
        }
        // With 0 expected this would pass at once and prove nothing, so that row relies on the
        // pause below.
        if (cambios > 0)
            QTRY_COMPARE(cambiado.size(), cambios);
        // Reaching the count is not enough: the pause lets a second, late signal arrive, which the
        // next comparison would catch.
        QTest::qWait(400);
        QCOMPARE(cambiado.size(), cambios);
        QVERIFY(!vigia.esperando());

        // Only these two rows leave the path without a file to watch. It is written again to see
        // the watcher find it, and for "carpeta" the folder must go first to free the name.
        if (caso == QLatin1String("borrado") || caso == QLatin1String("carpeta")) {
            QVERIFY(!vigia.vigilados().contains(cosas));
            if (caso == QLatin1String("carpeta"))
                QVERIFY(QDir(m_carpeta->path()).rmdir(QStringLiteral("cosas.eng")));
            QVERIFY(escribe(cosas, contenido(Familia::accesorios)));
            // The return is one more signal: 1 for the loss and 1 for the file coming back make 2.
            QTRY_COMPARE(cambiado.size(), cambios + 1);
            QTRY_VERIFY(vigia.vigilados().contains(cosas));
        }
        // The file that was renamed over is the one watched now.
        cambiado.clear();
        // Emptying the file and writing it again must give one signal. This runs for every row, so
        // a watch lost in any of them shows here.
        QVERIFY(escribe(cosas, contenido(Familia::accesorios).repeated(2)));
        QTRY_COMPARE(cambiado.size(), 1);
    }

    // A file that may not be read, as a user who is not root meets it: the
    // reader says so, the reload keeps the catalogue, and the watcher sees
    // the file made unreadable and readable again, also when it could not be
    // watched at first.
    void permisos()
    {
        // Permission bits do not stop root from reading, so the checks mean something only for
        // another user. When comoOtroUsuario() gives true, the rest is skipped.
        if (comoOtroUsuario())
            return;
        const QString cosas = m_carpeta->filePath(QStringLiteral("cosas.eng"));
        Catalogo catalogo = cargaCatalogo(m_carpeta->path());
        QVERIFY(catalogo.completo());

        // An empty set takes every permission away, the owner's too; the file stays in the folder,
        // so it is not a missing one.
        QVERIFY(QFile::setPermissions(cosas, {}));
        const LecturaCarpeta lectura = leeCarpeta(m_carpeta->path(), {ordenDeCarga.begin(), ordenDeCarga.end()}, false);
        QCOMPARE(lectura[Familia::accesorios].motivo.causa, MotivoLectura::Causa::sinPermiso);
        QCOMPARE(textoMotivo(lectura[Familia::accesorios].motivo),
                 QStringLiteral("no hay permiso para leer el fichero"));
        // Trying the single path must give the same reason as reading the folder.
        QCOMPARE(pruebaLectura(cosas), lectura[Familia::accesorios].motivo);
        QCOMPARE(recargaCatalogo(catalogo, m_carpeta->path()),
                 std::optional<QString>(QStringLiteral("no hay permiso para leer cosas.eng")));
        // The two accessories come from the load made before the permissions were removed.
        QCOMPARE(catalogo[Familia::accesorios].articulos.size(), 2);
        const Catalogo arranque = cargaCatalogo(m_carpeta->path());
        // Accessories is first in loading order, so a new start-up fails at once where the reload
        // kept what it had.
        QCOMPARE(arranque.fallo, std::optional<Familia>(Familia::accesorios));
        QCOMPARE(arranque[Familia::accesorios].error, QStringLiteral("File access denied"));

        // Unreadable from the start: not watched, but looked at until readable.
        VigiaCatalogo vigia;
        vigia.setEspera(100);
        QSignalSpy cambiado(&vigia, &VigiaCatalogo::cambiado);
        vigia.vigila(m_carpeta->path());
        // Seeing weapons watched first shows that the watcher has taken its paths. Without this
        // wait, the check that cosas.eng is not watched could pass just because nothing was yet.
        QTRY_VERIFY(vigia.vigilados().contains(m_carpeta->filePath(QStringLiteral("armas.eng"))));
        QVERIFY(!vigia.vigilados().contains(cosas));
        // Only the permissions change, not the bytes, and that alone must be told as a change.
        QVERIFY(QFile::setPermissions(cosas, QFile::ReadOwner | QFile::WriteOwner));
        QTRY_COMPARE_WITH_TIMEOUT(cambiado.size(), 1, 5000);
        QTRY_VERIFY(vigia.vigilados().contains(cosas));
        // The same catalogue that refused the reload above accepts it now.
        QCOMPARE(recargaCatalogo(catalogo, m_carpeta->path()), std::nullopt);

        // Watched, then made unreadable.
        QVERIFY(QFile::setPermissions(cosas, {}));
        // The spy was not cleared, so 2 is the earlier signal plus this one.
        QTRY_COMPARE_WITH_TIMEOUT(cambiado.size(), 2, 5000);
    }

private:
    // Owns the current test's folder; replacing or destroying it removes the files from disk.
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

// The main without a GUI still makes a QCoreApplication, whose event loop the watcher's signals
// and the QTRY waits need.
QTEST_GUILESS_MAIN(TestLectura)
#include "tst_lectura.moc"
